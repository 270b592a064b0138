#!/usr/bin/env bash
# Fails when a C++ source or header that git tracks differs from the style of .clang-format,
# naming each file. `bash scripts/check-format.sh --fix` formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 clang-format -i
  exit 0
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [[ -n ${bad} ]]; then
  echo "check-format: these files differ from .clang-format (bash scripts/check-format.sh --fix formats them):"
  echo "${bad}"
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
