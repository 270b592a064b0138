#!/usr/bin/env bash
# Builds the client and the scripted server (app/scripted_server, which the README's
# login commands run) and runs the client headless on the sample data in data/: the
# offline battle tool plays a PvE battle (campaign chapter 1001) and a PvP battle (two
# teams of test heroes) to their end, prints what happened and records a video of each
# battle, drawn off-screen with its sound, into build/battle-videos/ (the client prints
# each file's path, frames and seconds). Extra arguments go to the client (see
# `client --help`), for instance `--battle-seed 7 --battle-trace trace.txt`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target client scripted_server
./build/dev/app/client/client --data data --headless --init-config Config/InitConfigServerless \
  --designer-root data/ServerlessTool --serverless-battles pve,pvp --record-battles build/battle-videos "$@"
