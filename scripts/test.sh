#!/usr/bin/env bash
# Builds and runs every test: first a check that the code keeps the style of
# .clang-format, then a normal build, then the fully optimised release build
# (-O3, optimised from a profile of the benchmark battle recorded first: it catches
# warnings only the optimiser finds), then an AddressSanitizer and
# UndefinedBehaviorSanitizer build with clang (the test programs and the programs they
# run, and the fuzz targets: libFuzzer over the same instrumented libraries), whose fuzz
# targets then run over their regression seeds and are fuzzed for a few seconds each;
# last the threaded code's tests (platform, net and render) under ThreadSanitizer. The AddressSanitizer
# build is the one built with clang, so the tree stays clean under both compilers. Each
# build has its own folder. At the end (also after a failure) it prints how long each
# stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

stage_names=()
stage_seconds=()
stage_cpu=()
run_start=$(date +%s)
times_file=$(mktemp)
# children_cpu VAR: sets VAR to the user and system seconds of every command this script
# has waited for (times must run in this shell, not in a command substitution).
children_cpu() {
  times >"${times_file}"
  printf -v "$1" '%s' "$(tail -n 1 "${times_file}" | awk '{
    n = 0
    for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); n += t[1] * 60 + t[2] }
    printf "%d", n
  }')"
}
report_times() {
  local i total_cpu
  children_cpu total_cpu
  echo "== time per stage (wall, and CPU: user and system of all its processes)"
  for i in "${!stage_names[@]}"; do
    printf '%-18s %6d s wall %7d s CPU\n' "${stage_names[$i]}" "${stage_seconds[$i]}" "${stage_cpu[$i]}"
  done
  printf '%-18s %6d s wall %7d s CPU\n' "total" "$(($(date +%s) - run_start))" "${total_cpu}"
  rm -f "${times_file}"
}
trap report_times EXIT

# stage NAME COMMAND...: runs the command and records how long it took, also when it fails.
stage() {
  local name=$1 start cpu_before cpu_after status=0
  shift
  echo "== ${name}"
  start=$(date +%s)
  children_cpu cpu_before
  "$@" || status=$?
  children_cpu cpu_after
  stage_names+=("${name}")
  stage_seconds+=("$(($(date +%s) - start))")
  stage_cpu+=("$((cpu_after - cpu_before))")
  return "${status}"
}

configure() { cmake --preset "$1" >/dev/null; }

stage "setup" bash scripts/setup-debian.sh
stage "format" bash scripts/check-format.sh
for preset in dev release asan tsan; do
  # The release build is optimised from a profile of the benchmark battle.
  if [[ ${preset} == release ]]; then stage "release profile" env jobs="${jobs}" bash scripts/profile-release.sh; fi
  stage "${preset} configure" configure "${preset}"
  stage "${preset} build" cmake --build --preset "${preset}" -j "${jobs}"
  stage "${preset} tests" ctest --preset "${preset}" -j "${jobs}"
  # Regression seeds and a short run of every fuzz target, built in the asan tree.
  if [[ ${preset} == asan ]]; then stage "fuzz run" env GAME_FUZZ_BUILD=build/asan bash scripts/fuzz.sh --check 5; fi
done
