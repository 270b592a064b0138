#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (built by the fuzz preset; see docs/fuzzing.md).
#
#   scripts/fuzz.sh TARGET SECONDS   fuzzes one target ("tables" or "fuzz_tables") for
#                                    that long, then stops; new inputs go to
#                                    BUILD/corpus/TARGET, crashes to BUILD/crashes/TARGET/
#   scripts/fuzz.sh --check SECONDS  for every target: runs each regression seed once,
#                                    then fuzzes it for SECONDS; fails on the first crash
#   scripts/fuzz.sh --list           names the targets
#
# BUILD is the build folder of the targets: build/fuzz (the fuzz preset, optimised for
# long runs), or another one named by GAME_FUZZ_BUILD (CI runs them from build/asan).
# Build first: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=$(realpath -m "${GAME_FUZZ_BUILD:-build/fuzz}")
bin_dir=$build_dir/fuzz
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

targets() {
  for dir in fuzz/corpus/*/; do basename "$dir"; done
}

# fuzz TARGET SECONDS: the seeds and the regression seeds start a working corpus that
# the run extends; the seed folders themselves stay as committed.
fuzz() {
  local target=${1#fuzz_} seconds=$2
  local bin=$bin_dir/fuzz_$target
  [ -x "$bin" ] || { echo "fuzz: no $bin (build the fuzz preset first, or name its build in GAME_FUZZ_BUILD)" >&2; return 2; }
  local work=$build_dir/corpus/$target crashes=$build_dir/crashes/$target
  mkdir -p "$work" "$crashes"
  local seeds=("$root/fuzz/corpus/$target")
  [ -d "$root/fuzz/regressions/$target" ] && seeds+=("$root/fuzz/regressions/$target")
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$work" "${seeds[@]}"
}

# regressions TARGET: every regression seed once; a crash fails.
regressions() {
  local target=$1 dir=$root/fuzz/regressions/$1
  [ -d "$dir" ] || return 0
  local files=("$dir"/*)
  echo "== fuzz_$target: ${#files[@]} regression seed(s)"
  mkdir -p "$build_dir/crashes/$target"
  "$bin_dir/fuzz_$target" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build_dir/crashes/$target/" \
    "${files[@]}" 2>&1 | tail -n 40
  return "${PIPESTATUS[0]}"
}

case "${1:-}" in
  --list) targets ;;
  --check)
    seconds=${2:-5}
    failed=()
    for target in $(targets); do
      if ! regressions "$target"; then failed+=("fuzz_$target (regression seed)"); continue; fi
      echo "== fuzz_$target: ${seconds} s"
      if ! fuzz "$target" "$seconds" >"$build_dir/fuzz_$target.log" 2>&1; then
        tail -n 60 "$build_dir/fuzz_$target.log"
        failed+=("fuzz_$target")
      else
        grep -E '^stat::number_of_executed_units' "$build_dir/fuzz_$target.log" || true
      fi
    done
    total=$(targets | wc -l)
    if ((${#failed[@]})); then
      echo "fuzz: crashes in ${failed[*]} (inputs under ${build_dir}/crashes/)" >&2
      echo "fuzz: $((total - ${#failed[@]})) passed, ${#failed[@]} failed"
      exit 1
    fi
    echo "every target passed its regression seeds and ${seconds} s of fuzzing"
    echo "fuzz: ${total} passed, 0 failed"
    ;;
  ""|-h|--help) sed -n '2,13p' "$0"; exit 2 ;;
  *)
    [ $# -eq 2 ] || { sed -n '2,13p' "$0"; exit 2; }
    fuzz "$1" "$2"
    ;;
esac
