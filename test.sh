#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# Source files are kept as .clang-format writes them; drift fails the run before the long build.
./scripts/check-format.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVC_SANITIZE=ON -DVC_BUILD_TESTS=ON >/dev/null
cmake --build build/test -j "$jobs"
# The game itself must start and run headless on a machine without a display.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/test/src/app/volleyclash --headless --frames 120 \
  --data-dir "$(mktemp -d)" >/dev/null
cd build/test
ctest --output-on-failure -j "$jobs"
