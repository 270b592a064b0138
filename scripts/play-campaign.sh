#!/usr/bin/env bash
# Builds the client and the scripted server and plays the sample campaign: the server
# plays data/transcripts/campaign.txt (a new account, then the battle start and end of
# every chapter of both catalogues) and starts the client against itself, which taps the
# login screen in frame 30 and so stands at the castle hub.
#
# With a display the client opens a window: press the hub's battle button, confirm the
# team, watch the battle, return from the result, and play on, chapter after chapter.
# Closing the window ends the run. Without a display (or with --headless) the same run
# plays the first chapter by scripted taps (the battle button, the team's confirm, the
# result's return) and writes a picture of each screen it passes into
# build/campaign/screens/ and a video of the whole run to build/campaign/campaign.mp4.
# Extra arguments go to the client (see `client --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
headless=0
if [ "${1:-}" = "--headless" ]; then
  headless=1
  shift
fi
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || headless=1
bash scripts/setup-debian.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target client scripted_server
server=(./build/dev/app/scripted_server/scripted_server data/transcripts/campaign.txt)
client=(./build/dev/app/client/client --data data --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap)
if [ "$headless" = 0 ]; then
  exec "${server[@]}" --idle-seconds 600 -- "${client[@]}" --window "$@"
fi
out=build/campaign
rm -rf "$out/screens"
mkdir -p "$out"
# The frames of the taps leave room for the battle: each tap waits until its button
# shows (the two skips, the chapter's opening and ending dialogues), and the result's return comes well after its reward sequence has ended. Drawn
# and recorded on the CPU, a frame can take long on a busy machine, so the server waits
# as long as for a player before it takes the client for silent.
exec "${server[@]}" --idle-seconds 600 -- "${client[@]}" --headless --frames 3700 \
  --tap 600:Canvas/Castle/MinorSystems/LowerCanvas/Battle \
  --tap 700:BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
  --tap 800:DialogueSequence/ButtonSkip --tap 1500:DialogueSequence/ButtonSkip \
  --tap 3200:BattleResult/ButtonLayout/ButtonConfirm \
  --screenshots "$out/screens" --per-screen --record "$out/campaign.mp4" "$@"
