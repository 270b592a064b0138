#!/usr/bin/env bash
# Builds and runs every test: a normal build, then the fully optimised release build
# (-O3: it catches warnings only the optimiser finds), then an AddressSanitizer and
# UndefinedBehaviorSanitizer build (the test programs and the programs they run); then
# the threaded code's tests (platform and net) under ThreadSanitizer; last the fuzz
# targets (clang, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer), each
# run over its regression seeds and fuzzed for a few seconds. Each build has its own
# folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
jobs=$(nproc)
for preset in dev release asan tsan; do
  echo "== ${preset}: configure and build"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  echo "== ${preset}: tests"
  ctest --preset "${preset}" -j "${jobs}"
done
echo "== fuzz: configure and build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${jobs}"
echo "== fuzz: regression seeds and a short run of every target"
bash scripts/fuzz.sh --check 5
