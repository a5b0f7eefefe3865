#!/usr/bin/env bash
# Fails when a C++ file in src/ or tests/ is not as clang-format (.clang-format) writes it, and
# names those files. `scripts/check-format.sh --fix` reformats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: scripts/install-deps.sh installs it" >&2
  exit 2
fi

mapfile -d '' files < <(find src tests \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)

if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" clang-format -i --style=file
  exit 0
fi

# One clang-format per file, side by side; a file that would change is named.
mapfile -t drift < <(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c \
  'clang-format --style=file --dry-run --Werror --ferror-limit=1 "$1" >/dev/null 2>&1 || echo "$1"' _ | sort)

if [ ${#drift[@]} -gt 0 ]; then
  echo "Not formatted (${#drift[@]} files; run scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${drift[@]}" >&2
  exit 1
fi
echo "Formatting: ${#files[@]} files as .clang-format writes them"
