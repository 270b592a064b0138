#!/usr/bin/env bash
# Builds the client and runs it headless on the sample data in data/.
# Extra arguments go to the client (see `client --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target client
./build/dev/app/client/client --data data --headless --frames 180 "$@"
