#!/usr/bin/env bash
# Photographs every screen built so far, off-screen at 1280x720, into docs/screens/<folder>/
# (the source folder of the screen): one scripted run per way a player reaches them, each
# writing one picture per screen it passes once it has settled (client --screenshots DIR
# --per-screen). Needs a dev build of the client and the scripted server (the script
# builds them). Extra arguments go to every client run (for instance --size 1920x1080).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target client scripted_server >/dev/null
client=build/dev/app/client/client
server=build/dev/app/scripted_server/scripted_server
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME [client options...]: a headless run writing its pictures into $work/NAME.
run() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  "$client" --data data --persistent "$work/$name.prefs" --headless --log-level warning \
    --screenshots "$work/$name" --per-screen "$@" >/dev/null
}

# scripted NAME TRANSCRIPT [client options...]: the same against the scripted server.
scripted() {
  local name=$1 transcript=$2
  shift 2
  mkdir -p "$work/$name"
  "$server" "$transcript" --salt-file data/auth_salt.txt -- \
    "$client" --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --screenshots "$work/$name" --per-screen "$@" >/dev/null
}

login_tap=120:Canvas/LoginBase/OverlayCanvas/Tap

# The entrance, the login scene, and the popup a login without a server ends in.
run offline --frames 400 --tap "$login_tap" "$@"
# The login against the scripted server into the castle session and its popup chain.
scripted login data/transcripts/login.txt --frames 3000 --tap "$login_tap" "$@"
# A new account: character creation, then a portrait picked.
sed 's/mGuideStep=4/mGuideStep=0/' data/transcripts/login.txt >"$work/new-account.txt"
scripted create "$work/new-account.txt" --frames 1500 --tap "$login_tap" \
  --tap '300:Canvas/CharacterCreate/Window/Portraits/Left' "$@" || true
# The offline battle tool: its team lists of hero cards; its battle button starts a
# battle, whose result screen and then statistics panel are photographed (the taps wait
# until their button is shown; the battle takes about 3,500 frames).
run battles --init-config Config/InitConfigServerless --designer-root data/ServerlessTool --frames 5000 \
  --tap 60:Canvas/ServerlessClient/Layout/ButtonBattle --tap 4200:BattleResult/ButtonToggle "$@"
# The shared dialogs no screen opens yet, opened by the developer build's --show-dialog:
# the alert banner on a sample notice, the text input, a slim option grid and a scroll list.
run dialogs --frames 560 --show-dialog 60:banner --show-dialog 200:input \
  --tap 280:TextInput\(Clone\)/Window/ButtonLayout/ButtonCancel --show-dialog 340:picker \
  --tap 420:OptionPicker\(Clone\)/Window/ButtonClose --show-dialog 480:picker-scroll "$@"
# Every kind of tooltip, tapped on a sample widget by the developer build's
# --show-dialog tip-KIND, one every 100 frames and photographed at the next hundred,
# when it has settled (the tooltips screen sits in its slot: the per-screen pictures do
# not see it). Without player data the gem kinds show their empty socket.
tips=(caption content line skill menu gem legion-gem)
tip_args=()
for i in "${!tips[@]}"; do tip_args+=(--show-dialog "$((i * 100 + 40)):tip-${tips[$i]}"); done
mkdir -p "$work/tooltips"
"$client" --data data --persistent "$work/tooltips.prefs" --headless --log-level warning \
  --screenshots "$work/tooltips" --every 100 --frames $((${#tips[@]} * 100 + 1)) "${tip_args[@]}" "$@" >/dev/null

# The feature locks and notification bubbles on sample buttons, put there by the
# developer screen of the scene FeatureLocks: photographed at frame 100, and at frame
# 300 once the guild bubble's marker has been set clean.
mkdir -p "$work/locks"
"$client" --data data --persistent "$work/locks.prefs" --headless --log-level warning \
  --scene FeatureLocks --screenshots "$work/locks" --every 100 --frames 301 "$@" >/dev/null

# The reward notices and panels, opened one after another by the developer screen of
# the scene RewardNotices (a build other than release).
run rewards --scene RewardNotices --frames 1800 "$@"

# The lock messages of go-to actions (ActionHelper) for an account not yet loaded: the
# Arena's account level and the hero merge's chapter, opened by the developer build's
# --show-dialog action-N over the login screen.
run actions --frames 300 --show-dialog 60:action-5 \
  --tap '160:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' --show-dialog 220:action-30 "$@"

# The e-mail verification dialog, opened by the developer build's --show-dialog.
run email --frames 300 --show-dialog 60:email "$@"
# The real-name registration: its rules panel, then the entries once the panel's OK hid it.
run real-name --frames 300 --show-dialog 60:real-name --tap '200:RealNameRegistration/Window/Rule/Window/ButtonOK' "$@"

# Each picture goes to the folder of the code that builds its screen.
folder_of() {
  case "$1" in
    *LoginBase* | *PopupBox* | *CharacterCreate* | *ServerSwitch* | *DefaultAuthenticate* | *Entrance* | *Splash*) echo login ;;
    *Castle* | *Fade*) echo hub ;;
    *BattleResult* | *Battle*) echo battle/screens ;;
    *Serverless* | *Pawn*) echo tools ;;
    *AlertViewer* | *TextInput* | *OptionPicker* | *ReceiveItems* | *RewardReceive* | *RewardNotices*) echo framework ;;
    *EmailVerification* | *RealNameRegistration*) echo login ;;
    *) echo "" ;;  # a battle stage: the 3-D battle is not drawn yet
  esac
}
rm -rf docs/screens
login_kept=no
for flow in offline login create battles dialogs rewards \
  email real-name; do
  for picture in "$work/$flow"/*.png; do
    [ -e "$picture" ] || continue
    name=$(basename "$picture")
    folder=$(folder_of "$name")
    [ -n "$folder" ] || continue
    # Every login flow opens on the same login screen: it is kept from the first only.
    if [ "$name" = 01-LoginBase.png ]; then
      [ "$login_kept" = no ] || continue
      login_kept=yes
    fi
    mkdir -p "docs/screens/$folder"
    cp "$picture" "docs/screens/$folder/$flow-$name"
  done
done
mkdir -p docs/screens/framework
cp "$work/locks/frame-000100.png" docs/screens/framework/feature-locks.png
cp "$work/locks/frame-000300.png" docs/screens/framework/feature-locks-marker-clean.png
for i in "${!tips[@]}"; do
  cp "$work/tooltips/frame-$(printf %06d $(((i + 1) * 100))).png" "docs/screens/framework/tooltips-${tips[$i]}.png"
done
for picture in "$work/actions"/*-PopupBox.png; do
  cp "$picture" "docs/screens/framework/actions-$(basename "$picture")"
done
find docs/screens -name '*.png' | sort
