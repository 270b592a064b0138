#!/usr/bin/env bash
# Records the profile the release build is optimised from: builds the benchmark battle
# counting its branches and calls (the `profile` preset, build/profile/), plays one
# benchmark battle in it and leaves the counts in build/profile-data/. Configure the
# release build after this (`cmake --preset release`): it finds the counts then. An
# earlier release build is cleaned, since its objects were compiled from other counts.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${jobs:-$(nproc)}
cmake --preset profile >/dev/null
cmake --build --preset profile -j "${jobs}"
rm -rf build/profile-data
./build/profile/bench/bench_battle --play-one-battle >/dev/null
if ! compgen -G "build/profile-data/*.gcda" >/dev/null; then
  echo "the benchmark battle left no profile in build/profile-data" >&2
  exit 1
fi
if [[ -f build/release/build.ninja ]]; then
  ninja -C build/release -t clean >/dev/null
fi
echo "profile recorded: $(find build/profile-data -name '*.gcda' | wc -l) files in build/profile-data"
