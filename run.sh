#!/usr/bin/env bash
# Builds the game (release) and starts it. Any arguments go to the game, e.g.
#   ./run.sh --headless --frames 120
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVC_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target volleyclash
exec ./build/release/src/app/volleyclash "$@"
