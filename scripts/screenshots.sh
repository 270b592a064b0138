#!/usr/bin/env bash
# Photographs every screen built so far, off-screen at 1280x720, into docs/screens/<folder>/
# (the source folder of the screen): one scripted run per way a player reaches them, each
# writing one picture per screen it passes once it has settled (client --screenshots DIR
# --per-screen). Needs a dev build of the client and the scripted server (the script
# builds them). Extra arguments go to every client run (for instance --size 1920x1080).
# Every run is seeded, its battles (--battle-seed, however they start) and the engine's
# cosmetic draws (--random-seed), so that two runs give the same pictures; a seed given
# as an extra argument comes later and wins.
set -euo pipefail
set -- --random-seed 3 --battle-seed 7 "$@"
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target client scripted_server >/dev/null
client=build/dev/app/client/client
server=build/dev/app/scripted_server/scripted_server
# Every scripted run checks challenge answers against the sample salt, and allows the
# client long silences: on a busy machine a headless client can take many seconds
# between requests, and the default limit would stop the server mid-run.
server_options=(--salt-file data/auth_salt.txt --idle-seconds 600)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every picture is taken anew: none is left from an earlier run of a screen that has gone.
rm -rf docs/screens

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
  "$server" "$transcript" "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --screenshots "$work/$name" --per-screen "$@" >/dev/null
}

login_tap=120:Canvas/LoginBase/OverlayCanvas/Tap

# The entrance, the login scene, and the popup a login without a server ends in.
run offline --frames 400 --tap "$login_tap" "$@"
# The login against the scripted server into the castle session and its popup chain.
scripted login data/transcripts/login.txt --frames 3000 --tap "$login_tap" "$@"
# A new account: the intro skipped, character creation, then a portrait picked.
sed 's/mGuideStep=99/mGuideStep=0/' data/transcripts/login.txt >"$work/new-account.txt"
scripted create "$work/new-account.txt" --frames 1500 --tap "$login_tap" --tap 300:Intro/Canvas/ButtonSkip \
  --tap '300:Intro/Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' \
  --tap '300:Intro/Canvas/CharacterCreate/Window/Portraits/Left' "$@" || true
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

# The reward notices and panels, opened one after another by the developer screen of
# the scene RewardNotices (a build other than release).
run rewards --scene RewardNotices --frames 1800 "$@"

# The feature locks and notification bubbles on sample buttons, put there by the
# developer screen of the scene FeatureLocks: photographed at frame 100, and at frame
# 300 once the guild bubble's marker has been set clean.
mkdir -p "$work/locks"
"$client" --data data --persistent "$work/locks.prefs" --headless --log-level warning \
  --scene FeatureLocks --screenshots "$work/locks" --every 100 --frames 301 "$@" >/dev/null

# The tab bars and the paged and scroll lists of the developer scene ListWidgets (a
# build other than release), tapped through: a tab, a new-style tab (its expansion),
# three turns of the paged list (wrapping to the first page), a tap on a scroll entry;
# a frame every 5, of which the first state, the last page and a strip are kept.
list_taps=(70:Canvas/ListWidgets/TabBar/Tab2 130:Canvas/ListWidgets/NewTabBar/Tab1)
for f in 190 250 310; do list_taps+=("$f:Canvas/ListWidgets/Paged/PageTurner/ButtonNext"); done
list_taps+=(370:Canvas/ListWidgets/ScrollGridList/Viewport/Content/Entry2)
mkdir -p "$work/lists"
"$client" --data data --persistent "$work/lists.prefs" --headless --log-level warning --scene ListWidgets \
  --screenshots "$work/lists" --every 5 --frames 430 $(printf -- '--tap %s ' "${list_taps[@]}") "$@" >/dev/null
# The fillers on their cards, then the loot list popup over them, shown by the
# developer screen of the scene FillerCards (a build other than release).
run fillers --scene FillerCards --frames 400 "$@"
# The list widgets of the developer scene ItemListings (a build other than release): the
# refine preview card, the merchandise grid and the item listing.
run items --scene ItemListings --frames 300 "$@"
# The hero picker popup over a sample roster, one hero preselected, shown by the
# developer screen of the scene HeroPickers (a build other than release); its cancel
# button closes it.
run pickers --scene HeroPickers --frames 200 --tap 120:Canvas/PawnSelector/Window/ButtonClose "$@"
# The gear picker of the developer scene GearSelectors over sample gear.
run gearpicker --scene GearSelectors --frames 200 "$@"
# The detailed hero picker of the developer scene DetailedHeroPicker over a sample
# roster, the first hero in the slot: its first state, the class order, the Knights only,
# and the slot after a swap.
mkdir -p "$work/detailedpicker" docs/screens/framework
"$client" --data data --persistent "$work/detailedpicker.prefs" --headless --log-level warning \
  --scene DetailedHeroPicker --screenshots "$work/detailedpicker" --every 50 --frames 300 \
  --tap 100:Canvas/PawnSelectorDetailed/Window/Frame/ButtonSort --tap 130:Canvas/PawnSelectorDetailed/Window/Frame/ButtonSort \
  --tap 160:Canvas/PawnSelectorDetailed/Window/Frame/ButtonFilter \
  --tap 220:Canvas/PawnSelectorDetailed/Window/Frame/Scroll/Viewport/Layout/Pawn_4/ButtonSwap "$@" >/dev/null
cp "$work/detailedpicker/frame-000050.png" docs/screens/framework/detailed-picker-first-state.png
cp "$work/detailedpicker/frame-000150.png" docs/screens/framework/detailed-picker-class-order.png
cp "$work/detailedpicker/frame-000200.png" docs/screens/framework/detailed-picker-knights.png
cp "$work/detailedpicker/frame-000300.png" docs/screens/framework/detailed-picker-slot-filled.png
# The multi-hero picker of the developer scene MultiHeroPickers over a sample roster, two
# heroes preselected; the second class tab is tapped, then the clear button.
run multipicker --scene MultiHeroPickers --frames 240 --tap 100:Canvas/MultiPawnSelector/Window/PawnListing/ClassFilter/Tab2 \
  --tap 160:Canvas/MultiPawnSelector/Window/ButtonLayout/ButtonCancel "$@"
# The rendering effects of the developer scene Backgrounds (a build other than release):
# motes over sample icons, then the popup over its blurred bokeh background.
run backgrounds --scene Backgrounds --frames 200 "$@"

# The ticket result and the round result headers, opened one after another by the
# developer screen of the scene BattleResults (a build other than release).
run battle-results --scene BattleResults --frames 900 "$@"

# A challenge victory's reward sequence on sample data, by the developer screen of the
# scene BattleRewards (a build other than release).
run battle-rewards --scene BattleRewards --frames 300 "$@"

# The lock messages of go-to actions (ActionHelper) for an account not yet loaded: the
# Arena's account level and the hero merge's chapter, opened by the developer build's
# --show-dialog action-N over the login screen.
run actions --frames 300 --show-dialog 60:action-5 \
  --tap '160:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' --show-dialog 220:action-30 "$@"

# The e-mail verification dialog, opened by the developer build's --show-dialog.
run email --frames 300 --show-dialog 60:email "$@"
# The real-name registration: its rules panel, then the entries once the panel's OK hid it.
run real-name --frames 300 --show-dialog 60:real-name --tap '200:RealNameRegistration/Window/Rule/Window/ButtonOK' "$@"
# The developer login (a build other than release): its register tab, then its agreement.
run debug-login --frames 300 --show-dialog 60:debug-login \
  --tap '200:DebugAuthenticate/Window/RegisterArea/Agreement/Agreement' "$@"

# The animators of the developer scene Animations (a build other than release), one
# picture every second frame: its first state, then frame strips of the carousel dragged
# past its locked entry and tapped, and of the reward grid fading out and stamping back in.
mkdir -p "$work/animations"
"$client" --data data --persistent "$work/animations.prefs" --headless --log-level warning --scene Animations \
  --screenshots "$work/animations" --every 2 --frames 461 "$@" >/dev/null

# strip NAME CROP FRAMES...: the frames' crop (ffmpeg's w:h:x:y at 1280x720), halved and
# tiled three across into docs/screens/framework/animations-NAME-strip.png.
strip() {
  local name=$1 crop=$2
  shift 2
  local dir="$work/strip-$name" i=0
  mkdir -p "$dir"
  for frame in "$@"; do
    i=$((i + 1))
    cp "$work/animations/frame-$(printf %06d "$frame").png" "$dir/$(printf %02d $i).png"
  done
  ffmpeg -loglevel error -y -framerate 1 -i "$dir/%02d.png" \
    -vf "crop=$crop,scale=iw/2:-1,tile=3x$(((i + 2) / 3)):padding=4:color=black" -frames:v 1 \
    "docs/screens/framework/animations-$name-strip.png"
}

# The hub's chrome after the scripted login (the login flow photographs it with both
# menus shut), one picture every 100 frames: both menus open (frame 900), then the
# Summon tab with the menus hidden (1100; the summon screen is not in this build).
mkdir -p "$work/hub"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/hub.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/hub" --every 100 --frames 1101 --tap "$login_tap" \
  --tap 600:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand \
  --tap 800:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand \
  --tap 1000:Canvas/SystemTray/ButtonLayout/ButtonSummon "$@" >/dev/null

# The hub's own panels after the scripted login, opened by the developer build's
# --show-dialog: the bulletin on a sample text (frame 800), the idle reward viewer on a
# sample collection (1000), the misc options menu (1200).
mkdir -p "$work/hubpanels"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/hubpanels.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/hubpanels" --every 100 --frames 1201 --tap "$login_tap" --show-dialog 700:bulletin \
  --tap '850:Canvas/Bulletin(Clone)/Window/ButtonLayout/ButtonOK' --show-dialog 900:idle-reward \
  --tap '1050:Canvas/Castle/MinorSystems/RewardViewer/Window/ButtonLayout/ButtonOK' \
  --show-dialog 1100:misc-options "$@" >/dev/null

# Each picture goes to the folder of the code that builds its screen.
folder_of() {
  case "$1" in
    *LoginBase* | *PopupBox* | *CharacterCreate* | *ServerSwitch* | *DefaultAuthenticate* | *Entrance* | *Splash*) echo login ;;
    *Castle* | *Fade*) echo hub ;;
    *BattleResult* | *Battle*) echo battle/screens ;;
    *Serverless* | *Pawn*) echo tools ;;
    *AlertViewer* | *TextInput* | *OptionPicker* | *ReceiveItems* | *RewardReceive* | *RewardNotices*) echo framework ;;
    *EmailVerification* | *RealNameRegistration* | *DebugAuthenticate*) echo login ;;
    *) echo "" ;;  # a battle stage: its stills are taken mid-fight below
  esac
}
login_kept=no
for flow in offline login create battles dialogs rewards \
  email real-name debug-login; do
  previous=""
  for picture in "$work/$flow"/*.png ""; do
    # The result screen reveals itself in steps (banner, hint buttons, window), each a
    # screen state of its own: only the last of a run of them, the settled screen, is kept.
    held=$previous
    previous=$picture
    case "$held" in *-BattleResult.png) case "$picture" in *-BattleResult.png) continue ;; esac ;; esac
    picture=$held
    [ -n "$picture" ] && [ -e "$picture" ] || continue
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
# An arena victory (a sub-tier pip fills, the point breakdown) and then an Xarena match
# won two rounds to one, played by the developer screen of the scene VersusResults.
for still in arena-result:300 xarena-result:600; do
  "$client" --data data --persistent "$work/${still%%:*}.prefs" --headless --log-level warning --scene VersusResults \
    --screenshot "docs/screens/battle/${still%%:*}.png" --at-frame "${still##*:}" --frames $((${still##*:} + 1)) "$@" >/dev/null
done
cp "$work/locks/frame-000100.png" docs/screens/framework/feature-locks.png
cp "$work/locks/frame-000300.png" docs/screens/framework/feature-locks-marker-clean.png
for i in "${!tips[@]}"; do
  cp "$work/tooltips/frame-$(printf %06d $(((i + 1) * 100))).png" "docs/screens/framework/tooltips-${tips[$i]}.png"
done
cp "$work/lists/frame-000060.png" docs/screens/framework/lists-first-state.png
cp "$work/lists/frame-000300.png" docs/screens/framework/lists-last-page.png
for f in 060 075 120 135 180 240 300 360 420; do echo "file '$work/lists/frame-000$f.png'"; done >"$work/lists.txt"
ffmpeg -loglevel error -y -f concat -safe 0 -i "$work/lists.txt" -vf "scale=426:240,tile=3x3:padding=4:color=black" \
  -frames:v 1 docs/screens/framework/lists-strip.png
for picture in "$work/actions"/*-PopupBox.png; do
  cp "$picture" "docs/screens/framework/actions-$(basename "$picture")"
done
cp "$work/animations/frame-000150.png" docs/screens/framework/animations-first-state.png
strip carousel 672:192:304:130 180 186 192 198 204 210 216 228 300 308 316 332
strip grid 600:150:334:384 390 394 398 402 406 410 414 418 422 430 440 460
# Stills of the 3-D battle mid-fight: the offline tool's PvP 4v4 and its PvE battle.
mkdir -p docs/screens/battle
for still in pvp:1050 pve:800; do
  mode=${still%%:*}
  "$client" --data data --persistent "$work/still-$mode.prefs" --headless --log-level warning \
    --init-config Config/InitConfigServerless --designer-root data/ServerlessTool --serverless-battles "$mode" \
    --screenshot "docs/screens/battle/$mode-battle.png" --at-frame "${still##*:}" "$@" >/dev/null
done
# The boss tag over the boss fight of campaign chapter 1005.
"$client" --data data --persistent "$work/still-boss.prefs" --headless --log-level warning \
  --init-config Config/InitConfigServerless --designer-root data/ServerlessTool --serverless-battles pve \
  --serverless-chapter 1005 --battle-seed 7 --screenshot docs/screens/battle/boss-tag.png --at-frame 1000 "$@" >/dev/null
# The result screen after the offline tool's campaign battle, reached by its mode switch and
# battle button: the reward sequence with the team's growth rows.
run campaign-result --init-config Config/InitConfigServerless --designer-root data/ServerlessTool --battle-seed 7 \
  --frames 3500 --tap 150:Canvas/ServerlessClient/Layout/ButtonSwitchMode \
  --tap 200:Canvas/ServerlessClient/Layout/ButtonBattle "$@"
cp "$work/campaign-result/04-BattleResult.png" docs/screens/battle/campaign-result.png
cp "$work/locks/frame-000100.png" docs/screens/framework/feature-locks.png
cp "$work/locks/frame-000300.png" docs/screens/framework/feature-locks-marker-clean.png
for picture in "$work/actions"/*-PopupBox.png; do
  cp "$picture" "docs/screens/framework/actions-$(basename "$picture")"
done
mkdir -p docs/screens/hub
cp "$work/hub/frame-000900.png" docs/screens/hub/chrome-menus-open.png
cp "$work/hub/frame-001100.png" docs/screens/hub/chrome-summon-tab.png
for picture in "$work/fillers"/*.png; do
  cp "$picture" "docs/screens/framework/fillers-$(basename "$picture")"
done
# The hero experience and silver icons flying when the reward viewer closes.
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/flight.prefs" --headless --log-level warning --await-network \
  --screenshot docs/screens/hub/idle-reward-flight.png --at-frame 1085 --frames 1090 --tap "$login_tap" \
  --show-dialog 900:idle-reward --tap '1050:Canvas/Castle/MinorSystems/RewardViewer/Window/ButtonLayout/ButtonOK' \
  "$@" >/dev/null
cp "$work/hubpanels/frame-000600.png" docs/screens/hub/hub-first-state.png
cp "$work/hubpanels/frame-000800.png" docs/screens/hub/bulletin.png
cp "$work/hubpanels/frame-001000.png" docs/screens/hub/idle-reward-viewer.png
cp "$work/hubpanels/frame-001200.png" docs/screens/hub/misc-options.png
# The world map opened by the hub's map button in frame 900, settled by frame 1000.
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/worldmap.prefs" --headless --log-level warning --await-network \
  --screenshot docs/screens/hub/world-map.png --at-frame 1000 --frames 1001 --tap "$login_tap" \
  --tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ButtonMap "$@" >/dev/null
# The map's unlock effect (opened in frame 700: moving at 900, the banner at 1100, the
# challenge-next button at 1300), then the campaign popups on the account's chapter.
mkdir -p "$work/campaign"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/campaign.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/campaign" --every 100 --frames 2101 --tap "$login_tap" --show-dialog 700:world-map-unlock \
  --tap 1400:Canvas/WorldMap/Window/Close --show-dialog 1500:clear-times \
  --tap 1650:Canvas/PurchaseClearTimesPopup/Window/ButtonLayout/ButtonCancel --show-dialog 1700:catalog-reward \
  --tap '1850:Canvas/CatalogRewardPopup(Clone)/Window/ButtonLayout/ButtonAccept' \
  --show-dialog 1900:chapter-complete "$@" >/dev/null
cp "$work/campaign/frame-000900.png" docs/screens/hub/world-map-unlock-moving.png
cp "$work/campaign/frame-001100.png" docs/screens/hub/world-map-unlock-banner.png
cp "$work/campaign/frame-001300.png" docs/screens/hub/world-map-unlock-challenge-next.png
cp "$work/campaign/frame-001600.png" docs/screens/hub/clear-times-purchase.png
cp "$work/campaign/frame-001800.png" docs/screens/hub/catalog-reward.png
cp "$work/campaign/frame-002100.png" docs/screens/hub/chapter-complete-result.png
# The campaign chapter browser opened from the hub's chapter path in frame 900: its first
# state, the catalog navigator (1050), the Hard tab's lock tapped (1180; the catalog has no
# Hard stage, and the tooltip says so) and the catalog chest's reward popup (1280).
mkdir -p "$work/chapters"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/chapters.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/chapters" --every 100 --frames 1401 --tap "$login_tap" \
  --tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ChapterRoot --tap 1050:Canvas/Campaign/CatalogSelector/NameFrame \
  --tap 1150:Canvas/Campaign/CatalogNavigator/Window/ButtonClose --tap 1180:Canvas/Campaign/ChapterSection/DifficultyTab/Tab2/LockRoot/Lock \
  --tap 1280:Canvas/Campaign/CatalogRewards/Rewards/Chest0 "$@" >/dev/null
cp "$work/chapters/frame-001000.png" docs/screens/hub/campaign-chapters.png
cp "$work/chapters/frame-001100.png" docs/screens/hub/campaign-catalog-navigator.png
cp "$work/chapters/frame-001200.png" docs/screens/hub/campaign-hard.png
cp "$work/chapters/frame-001400.png" docs/screens/hub/campaign-catalog-chest.png
for picture in "$work/pickers"/*.png; do
  cp "$picture" "docs/screens/framework/pickers-$(basename "$picture")"
done
find docs/screens -name '*.png' | sort
# The login screens of the two SDK pipelines at frame 540, waiting for their SDKs (the
# desktop stand-ins answer nothing without --sdk-script), and those of the two pipelines
# without a login in this client (a notice and its quit button), against the identify
# service.
printf 'status text="1"\nversion text="225"\nidentify server=7\n' >"$work/identify.txt"
for sdk in Quicksdk:aggregator OrsalinSDK:publisher SMS:sms Anysdk:anysdk; do
  "$server" "$work/identify.txt" "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/${sdk#*:}.prefs" --headless --log-level warning --await-network \
    --init-config "Config/InitConfig${sdk%%:*}" --frames 541 --tap "$login_tap" \
    --screenshot "docs/screens/login/${sdk#*:}-login.png" --at-frame 540 "$@" >/dev/null
done
# The spline graphics and the radar chart of the developer scene Splines (a build other
# than release): the first state at frame 60, and the chart after a tap on Shuffle.
mkdir -p docs/screens/framework
"$client" --data data --persistent "$work/splines.prefs" --headless --log-level warning --scene Splines \
  --screenshot docs/screens/framework/splines.png --at-frame 60 --frames 61 "$@" >/dev/null
"$client" --data data --persistent "$work/splines-shuffled.prefs" --headless --log-level warning --scene Splines \
  --tap 70:Canvas/Splines/Shuffle --screenshot docs/screens/framework/splines-shuffled.png --at-frame 90 --frames 91 \
  "$@" >/dev/null
# The developer scene Zone (a build other than release): the first zone of each map mode
# once it is built and its blocks are handed out around the camera, then the Realm's
# zone after 20 s of the camera's pan over it.
mkdir -p docs/screens/mapmode
for mode in realm maze explore; do
  "$client" --data data --persistent "$work/zone-$mode.prefs" --headless --log-level warning --scene Zone \
    --mode "$mode" --screenshot "docs/screens/mapmode/zone-$mode.png" --when-settled Zone/Built --frames 300 \
    "$@" >/dev/null
done
"$client" --data data --persistent "$work/zone-panned.prefs" --headless --log-level warning --scene Zone \
  --mode realm --screenshot docs/screens/mapmode/zone-realm-panned.png --at-frame 1200 --frames 1201 "$@" >/dev/null
# The Realm run of data/transcripts/realm.txt (docs/screens/mapmode/): the developer
# option enters the account's run from the castle hub and the map menu's auto button
# switches its auto-run on; the
# party at its saved cell, on its way to the first enemy group, the battle's wipe, the
# battle on the map, and the party back beside the group's loot chest. The run's first
# minute is kept for review as build/realm-videos/realm-run-first-minute.mp4.
mkdir -p build/realm-videos
scripted realm data/transcripts/realm.txt --frames 4201 --tap "$login_tap" --show-dialog 40:realm \
  --tap 800:MapUI/MainMenu/ButtonAutoArea/ButtonAuto --every 100 --record "$work/realm.mp4" "$@"
cp "$work/realm/frame-000800.png" docs/screens/mapmode/realm-run-start.png
cp "$work/realm/frame-001100.png" docs/screens/mapmode/realm-run-walking.png
cp "$work/realm/frame-001500.png" docs/screens/mapmode/realm-run-battle-wipe.png
cp "$work/realm/frame-002100.png" docs/screens/mapmode/realm-run-battle.png
cp "$work/realm/frame-003700.png" docs/screens/mapmode/realm-run-loot-chest.png
ffmpeg -v error -y -ss 12 -t 60 -i "$work/realm.mp4" -c:v libx264 -pix_fmt yuv420p -c:a aac \
  build/realm-videos/realm-run-first-minute.mp4
# The Maze run of data/transcripts/maze.txt (docs/screens/mapmode/): from the castle the
# adventure tab's world map opens the Maze entrance, whose participate enters the
# account's run; the main menu's auto button walks the party from the zone's west portal
# into the event group's room; the party where it entered, on its way, the battle
# entrance the enemy party opens, the battle the challenge starts on the map, and, after
# the result's continue, the treasure the enemy left in the group's room with the leader
# on it. The run's first minute is kept for review as
# build/maze-videos/maze-run-first-minute.mp4.
mkdir -p build/maze-videos
maze_way_in=(--tap 990:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1090:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonRealm/Button
  --tap 1300:Canvas/MazeEntrance/ButtonLayout/ButtonParticipate)
scripted maze data/transcripts/maze.txt --frames 4801 --tap "$login_tap" "${maze_way_in[@]}" \
  --tap 1600:MapUI/MainMenu/ButtonAutoArea/ButtonAuto --tap 2000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
  --tap 3700:BattleResult/ButtonLayout/ButtonConfirm --every 100 --record "$work/maze.mp4" "$@"
cp "$work/maze/frame-001200.png" docs/screens/mapmode/maze-entrance.png
cp "$work/maze/frame-001500.png" docs/screens/mapmode/maze-run-start.png
cp "$work/maze/frame-001500.png" docs/screens/mapmode/maze-main-menu.png
cp "$work/maze/frame-001700.png" docs/screens/mapmode/maze-run-walking.png
cp "$work/maze/frame-001900.png" docs/screens/mapmode/maze-run-entrance.png
cp "$work/maze/frame-002500.png" docs/screens/mapmode/maze-run-battle.png
cp "$work/maze/frame-004500.png" docs/screens/mapmode/maze-run-treasure.png
ffmpeg -v error -y -ss 18 -t 60 -i "$work/maze.mp4" -c:v libx264 -pix_fmt yuv420p -c:a aac \
  build/maze-videos/maze-run-first-minute.mp4
# Maze markers and zone facility (docs/screens/mapmode/maze-markers-*.png): the Maze run of
# maze.txt with its zone cleared (the camp's facility unlocked, its tutor teaching skill
# 30011, the group's enemy beaten), then data/transcripts/maze-facility.txt. A tap on the
# camp's edge pointer walks the party in and its marker shows; the marker's first tap opens
# the options (level up looks unusable: 240 currency for level 4's 300). Rest asks with the
# energy it restores and, once the server counts it, leaves the menu; reset asks and the
# zone is built again at level 9 with its camp.
sed -e 's/^MazeZoneUpdate mPlayer=4711 mZone=102 mZoneLevel=8 mRandomSeed=5/MazeZoneUpdate mPlayer=4711 mZone=102 mZoneLevel=8 mFacilityUnlocked=1 mTutorSkillKind=30011 mRandomSeed=5/' \
  -e '/^MazeEnemyUpdate records=\[{mPlayer=4711 mID=1 mZone=102/s/ mWorth=/ mState=1 mWorth=/' \
  -e '/^await BattleStart/,$d' data/transcripts/maze.txt >"$work/maze-cleared.txt"
mkdir -p "$work/maze-markers"
"$server" "$work/maze-cleared.txt" data/transcripts/maze-facility.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/maze-markers.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/maze-markers" --frames 2801 --tap "$login_tap" --show-dialog 140:maze \
  --tap "600:MapUI/MazeMarkers/Pointer/FacilityTemplate(Clone)" \
  --tap "1900:MapUI/MazeMarkers/FacilityTemplate(Clone)/Button" \
  --tap "2000:MapUI/MazeMarkers/FacilityTemplate(Clone)/Options/Layout/Slot0/ButtonRest" \
  --tap "2100:MapUI/PopupBox(Clone)/Window/ButtonLayout/ButtonOK" \
  --tap "2350:MapUI/MazeMarkers/FacilityTemplate(Clone)/Options/Layout/Slot1/ButtonReset" \
  --tap "2500:MapUI/PopupBox(Clone)/Window/ButtonLayout/ButtonOK" --every 50 "$@" >/dev/null
cp "$work/maze-markers/frame-001000.png" docs/screens/mapmode/maze-markers-pointers.png
cp "$work/maze-markers/frame-001850.png" docs/screens/mapmode/maze-markers-camp.png
cp "$work/maze-markers/frame-001950.png" docs/screens/mapmode/maze-markers-camp-options.png
cp "$work/maze-markers/frame-002050.png" docs/screens/mapmode/maze-markers-rest-confirm.png
cp "$work/maze-markers/frame-002300.png" docs/screens/mapmode/maze-markers-rested.png
cp "$work/maze-markers/frame-002400.png" docs/screens/mapmode/maze-markers-reset-confirm.png
cp "$work/maze-markers/frame-002750.png" docs/screens/mapmode/maze-markers-zone-raised.png
# Maze map viewer, run end, info and zone banner (docs/screens/mapmode/): the Maze run of
# maze.txt goes on with data/transcripts/maze-end.txt: after the first battle the main
# menu's map button opens the season map, a tap selects the visited zone 1 and its
# teleport asks first; the teleport granted, the banner names zone 1 over the rebuilt map;
# the menu's level button opens the run's info, whose give-up asks first and, confirmed,
# ends the run: the party goes to the castle. Then the run's end (its summary, and the
# options its first tap offers), which the developer dialog opens as a defeat that fells
# the whole team would, and the chapter-end window, as the chapter's last large treasure
# would open it.
cat data/transcripts/maze.txt data/transcripts/maze-end.txt >"$work/maze-end.txt"
scripted maze-end "$work/maze-end.txt" --frames 4901 --tap "$login_tap" \
  --show-dialog 140:maze --show-dialog 500:maze-auto --tap 1000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
  --tap 2700:BattleResult/ButtonLayout/ButtonConfirm --tap 3600:MapUI/MainMenu/SystemButtonLayout/AreaMap/ButtonMap \
  --tap 3700:MapUI/MazeMapViewer/Window/Viewport/PinchPanRoot/RotationRoot/Layout/Zone1 \
  --tap 3800:MapUI/MazeMapViewer/Window/Notation/ButtonTeleport \
  --tap "3900:MapUI/PopupBox(Clone)/Window/ButtonLayout/ButtonOK" --tap 4300:MapUI/MainMenu/BottomLeft/LevelRoot \
  --tap 4400:MazeInfo/Window/ButtonGiveUp --tap "4500:MapUI/PopupBox(Clone)/Window/ButtonLayout/ButtonOK" \
  --every 50 "$@"
cp "$work/maze-end/frame-003650.png" docs/screens/mapmode/maze-map-viewer-first.png
cp "$work/maze-end/frame-003750.png" docs/screens/mapmode/maze-map-viewer-selected.png
cp "$work/maze-end/frame-003850.png" docs/screens/mapmode/maze-map-viewer-teleport.png
cp "$work/maze-end/frame-004100.png" docs/screens/mapmode/maze-zone-banner-teleported.png
cp "$work/maze-end/frame-004350.png" docs/screens/mapmode/maze-info-window.png
cp "$work/maze-end/frame-004450.png" docs/screens/mapmode/maze-info-give-up.png
cp "$work/maze-end/frame-004900.png" docs/screens/mapmode/maze-game-over-castle.png
scripted maze-game-over data/transcripts/maze.txt --frames 801 --tap "$login_tap" --show-dialog 140:maze \
  --show-dialog 400:maze-game-over --tap 700:MapUI/MazeGameOver/InputDetector --every 50 "$@"
cp "$work/maze-game-over/frame-000650.png" docs/screens/mapmode/maze-game-over-summary.png
cp "$work/maze-game-over/frame-000800.png" docs/screens/mapmode/maze-game-over-options.png
scripted maze-finished data/transcripts/maze.txt --frames 601 --tap "$login_tap" --show-dialog 140:maze \
  --show-dialog 400:maze-finished --every 100 "$@"
cp "$work/maze-finished/frame-000600.png" docs/screens/mapmode/maze-finished-window.png

# Maze party screens
# The Maze's party screens and pickers (docs/screens/mapmode/): the Maze run of maze.txt
# through its won battle, then maze-party.txt (hero 12 fallen, two revive stones, a talent
# offer). The dashboard with the fallen hero, the barracks from the main menu with one
# faction's heroes, the revive's question and the barracks after the server's answer;
# the talent choice with a card chosen and the reward choice with a reward chosen, both
# from developer dialogs (no step of the sample run opens them).
barracks=MapUI/MazeBarracks/Window
mkdir -p "$work/maze-party"
"$server" data/transcripts/maze.txt data/transcripts/maze-party.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/maze-party.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/maze-party" --every 100 --frames 5001 --tap "$login_tap" \
  --show-dialog 140:maze --show-dialog 500:maze-auto --tap 1000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
  --tap 2700:BattleResult/ButtonLayout/ButtonConfirm \
  --tap 3600:MapUI/MainMenu/SystemButtonLayout/AreaBarracks/ButtonBarracks \
  --tap "3700:$barracks/Content/FactionFilter/Tab2" --tap "3850:$barracks/Content/FactionFilter/Tab0" \
  --tap "3900:$barracks/ButtonRevived" --tap "4050:MapUI/PopupBox(Clone)/Window/ButtonLayout/ButtonOK" \
  --tap "4250:$barracks/ButtonClose" --show-dialog 4300:maze-talent-picker \
  --tap 4450:MapUI/MazeTalentPicker/Window/Layout/Talent1 \
  --tap 4550:MapUI/MazeTalentPicker/Window/ButtonLayout/ButtonOK --show-dialog 4700:maze-obtainable-picker \
  --tap 4850:MapUI/MazeObtainablePicker/Window/Layout/Choice1 "$@" >/dev/null
cp "$work/maze-party/frame-003500.png" docs/screens/mapmode/maze-party-dashboard-fallen.png
cp "$work/maze-party/frame-003800.png" docs/screens/mapmode/maze-barracks-faction.png
cp "$work/maze-party/frame-004000.png" docs/screens/mapmode/maze-barracks-revive-notice.png
cp "$work/maze-party/frame-004200.png" docs/screens/mapmode/maze-barracks-revived.png
cp "$work/maze-party/frame-004500.png" docs/screens/mapmode/maze-talent-picker-chosen.png
cp "$work/maze-party/frame-005000.png" docs/screens/mapmode/maze-obtainable-picker-chosen.png
# Maze event groups, skill select and knapsack (docs/screens/mapmode/): maze.txt goes on
# with data/transcripts/maze-events.txt: the won battle's treasure offers three skills,
# the first is chosen, the server's new event group places its figure in the room and the
# party walks into it (the developer option maze-event-figure); the selection, the shop's
# info, the fight's info and, after its go-to, the battle entrance with the group's
# enemy party. A second run closes the selection and opens the knapsack from the menu.
maze_events=(data/transcripts/maze.txt data/transcripts/maze-events.txt)
maze_treasure=(--tap "$login_tap" --show-dialog 140:maze --show-dialog 500:maze-auto
  --tap 1000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge --tap 2700:BattleResult/ButtonLayout/ButtonConfirm)
mkdir -p "$work/maze-events" "$work/maze-knapsack"
"$server" "${maze_events[@]}" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/maze-events.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/maze-events" --every 50 --frames 3901 "${maze_treasure[@]}" \
  --tap 3000:MazeSkillSelect/Window/SkillGroup/Skill0 --show-dialog 3050:maze-event-figure \
  --tap 3200:MazeEventSelect/Window/EventGroup/Event2 --tap 3400:MazeEventInfo/Window/ButtonGroup/ButtonReturn \
  --tap 3450:MazeEventSelect/Window/EventGroup/Event0 --tap 3650:MazeEventInfo/Window/ButtonGroup/ButtonGoto \
  "$@" >/dev/null
cp "$work/maze-events/frame-002950.png" docs/screens/mapmode/maze-skill-select-offers.png
cp "$work/maze-events/frame-003150.png" docs/screens/mapmode/maze-event-select-fight-and-shop.png
cp "$work/maze-events/frame-003350.png" docs/screens/mapmode/maze-event-info-shop.png
cp "$work/maze-events/frame-003600.png" docs/screens/mapmode/maze-event-info-enemy.png
cp "$work/maze-events/frame-003900.png" docs/screens/mapmode/maze-event-goto-battle.png
"$server" "${maze_events[@]}" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/maze-knapsack.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/maze-knapsack" --every 50 --frames 3401 "${maze_treasure[@]}" \
  --tap 3000:MazeSkillSelect/Window/SkillGroup/Skill0 --show-dialog 3050:maze-event-figure \
  --tap 3150:MazeEventSelect/Window/ButtonClose \
  --tap 3250:MapUI/MainMenu/SystemButtonLayout/AreaInventory/ButtonInventory "$@" >/dev/null
cp "$work/maze-knapsack/frame-003400.png" docs/screens/mapmode/maze-knapsack-three-skills.png
# Maze entrance and main menu (docs/screens/mapmode/): the same run going on with
# data/transcripts/maze-loot.txt, whose loot the main menu counts up with flying icons
# once the party is back on the map.
mkdir -p "$work/maze-loot"
"$server" data/transcripts/maze.txt data/transcripts/maze-loot.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/maze-loot.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/maze-loot" --every 10 --frames 4601 --tap "$login_tap" "${maze_way_in[@]}" \
  --tap 1600:MapUI/MainMenu/ButtonAutoArea/ButtonAuto --tap 2000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
  --tap 3700:BattleResult/ButtonLayout/ButtonConfirm "$@" >/dev/null
cp "$work/maze-loot/frame-003950.png" docs/screens/mapmode/maze-main-menu-loot.png
# Explore run (docs/screens/mapmode/explore-run-*.png): the Explore run of
# data/transcripts/explore.txt, entered from the castle by the developer dialog "explore"
# (the entrance's save sync and load request): the party standing in zone 301, auto-run
# ("explore-auto") walking to the first standing enemy, the battle entrance with its
# party, the battle fought on the map, and the map again with the enemy's treasure in its
# room. Its first minute from the castle goes into
# build/explore-videos/explore-run-first-minute.mp4.
mkdir -p build/explore-videos
scripted explore data/transcripts/explore.txt --frames 3601 --tap "$login_tap" --show-dialog 140:explore \
  --show-dialog 500:explore-auto --tap 1100:BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
  --tap 2200:BattleResult/ButtonLayout/ButtonConfirm --every 100 --record "$work/explore.mp4" "$@"
cp "$work/explore/frame-000400.png" docs/screens/mapmode/explore-run-start.png
cp "$work/explore/frame-000700.png" docs/screens/mapmode/explore-run-walking.png
cp "$work/explore/frame-001000.png" docs/screens/mapmode/explore-run-entrance.png
cp "$work/explore/frame-001700.png" docs/screens/mapmode/explore-run-battle.png
cp "$work/explore/frame-003500.png" docs/screens/mapmode/explore-run-treasure.png
ffmpeg -v error -y -ss 2 -t 60 -i "$work/explore.mp4" -c:v libx264 -pix_fmt yuv420p -c:a aac \
  build/explore-videos/explore-run-first-minute.mp4
# Explore map viewer and party screens (docs/screens/mapmode/): explore.txt up to the
# run's start, then data/transcripts/explore-party.txt (heroes of four to six stars, one
# of the team and one new hero fallen), so that the party stands still. The season map
# from the main menu with the boss's zone selected (its level, no teleport: no
# other zone is visited), then the barracks with the second faction's tab, whose fallen
# heroes keep their marks.
explore_start=$(grep -n "^await ExploreLocationUpdate" data/transcripts/explore.txt | head -1 | cut -d: -f1)
{ head -n "$explore_start" data/transcripts/explore.txt; cat data/transcripts/explore-party.txt; } >"$work/explore-party.txt"
scripted explore-party "$work/explore-party.txt" --frames 1201 --tap "$login_tap" --show-dialog 140:explore \
  --tap 500:MapUI/MainMenu/SystemButtonLayout/AreaMap/ButtonMap --tap 650:MapUI/ExploreMapViewer/Window/Viewport/PinchPanRoot/RotationRoot/Layout/Zone304 \
  --tap 800:MapUI/ExploreMapViewer/Window/ButtonClose --tap 950:MapUI/MainMenu/SystemButtonLayout/AreaBarracks/ButtonBarracks \
  --tap 1050:MapUI/ExploreBarracks/Window/Content/FactionFilter/Tab2 --every 50 "$@"
cp "$work/explore-party/frame-000750.png" docs/screens/mapmode/explore-map-viewer-selected.png
cp "$work/explore-party/frame-001200.png" docs/screens/mapmode/explore-barracks-faction.png
# Explore entrance, main menu and run-end screens (docs/screens/mapmode/): the sample
# Explore run of data/transcripts/explore.txt. explore_shot NAME SETTLED [client
# options...]: one picture of the run once the object SETTLED has settled.
explore_shot() {
  local name=$1 settled=$2
  shift 2
  "$server" data/transcripts/explore.txt "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --frames 6000 --tap "$login_tap" --screenshot "docs/screens/mapmode/$name.png" \
    --when-settled "$settled" "$@" >/dev/null
}
# The run entered through the entrance's participate, auto-run switched on from the
# menu's auto button (its indicator lit) before the party reaches the first enemy.
explore_shot explore-main-menu-auto MapUI/MainMenu/AutoIndicator --show-dialog 900:explore-entrance \
  --tap 1100:Canvas/ExploreEntrance/ButtonLayout/ButtonParticipate --tap 1400:MapUI/MainMenu/ButtonAutoArea/ButtonAuto "$@"
# The run info's give-up question, asked before the run is given up.
explore_shot explore-info-give-up-question "PopupBox(Clone)" --show-dialog 40:explore \
  --tap 400:MapUI/MainMenu/BottomLeft/LevelRoot --tap 600:ExploreInfo/Window/ButtonGiveUp "$@"
# The run's end after the first tap: the revive and give-up choice popped up.
# (The choice is revealed by the tap's animation, which no settling object marks: the
# picture is the frame two seconds after the tap, as the Maze's is.)
scripted explore-game-over data/transcripts/explore.txt --frames 801 --tap "$login_tap" --show-dialog 40:explore \
  --show-dialog 400:explore-game-over --tap 600:MapUI/ExploreGameOver/InputDetector --every 50 "$@"
cp "$work/explore-game-over/frame-000800.png" docs/screens/mapmode/explore-game-over-options.png
# Explore map objects and markers
# Explore's doors (docs/screens/mapmode/explore-door-*.png): explore.txt with zone 301
# cleared (its enemies and boss beaten, its camp open), two door entries left and the
# party saved at the south door, without the battle, going on with
# data/transcripts/explore-doors.txt. The door's marker shows the treasure zone 303
# behind it (level 0: a treasure zone); its tap asks to use one of the two entries; OK
# enters zone 303.
sed -e 's/mMaxZoneId=301 mEntryTimes=3 mPositionX=15 mPositionY=18/mMaxZoneId=301 mEntryTimes=2 mPositionX=13 mPositionY=34/' \
  -e 's/mZone=301 mZoneLevel=1 mRandomSeed=5/mZone=301 mZoneLevel=1 mFacilityUnlocked=1 mRandomSeed=5/' \
  -e '/^ExploreEnemyUpdate records=\[{mPlayer=4711 mID=1 mZone=301 mType=0 mKind=1 mWorth/s/ mWorth=/ mState=1 mWorth=/g' \
  -e '/^await BattleStart/,$d' data/transcripts/explore.txt >"$work/explore-doors-base.txt"
mkdir -p "$work/explore-doors"
"$server" "$work/explore-doors-base.txt" data/transcripts/explore-doors.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/explore-doors.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/explore-doors" --every 50 --frames 801 --tap "$login_tap" --show-dialog 240:explore \
  --tap '500:MapUI/ExploreMarkers/PortalTemplate(Clone)/Button' \
  --tap '600:MapUI/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "$@" >/dev/null
cp "$work/explore-doors/frame-000450.png" docs/screens/mapmode/explore-door-marker-unlocked.png
cp "$work/explore-doors/frame-000550.png" docs/screens/mapmode/explore-door-confirm.png
cp "$work/explore-doors/frame-000800.png" docs/screens/mapmode/explore-door-entered.png
# Explore skill select, knapsack and pickers
# (docs/screens/mapmode/): explore.txt goes on with data/transcripts/explore-picks.txt
# (two skills chosen earlier in the season, a talent offer, the answer to the treasure's
# choice): after the won battle auto-run walks the party into the enemy's treasure, whose
# skill choice shows its three offers, and the second is chosen; then, from developer
# dialogs, the knapsack with the season's three skills, the talent choice with a card
# chosen and the reward choice with a reward chosen. A run of explore.txt alone leaves
# the treasure's choice and opens the knapsack before any skill is chosen.
explore_treasure=(--tap "$login_tap" --show-dialog 140:explore --show-dialog 500:explore-auto
  --tap 1000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge --tap 2700:BattleResult/ButtonLayout/ButtonConfirm
  --show-dialog 3000:explore-auto)
mkdir -p "$work/explore-picks"
"$server" data/transcripts/explore.txt data/transcripts/explore-picks.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/explore-picks.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/explore-picks" --every 50 --frames 4401 "${explore_treasure[@]}" \
  --tap 3200:ExploreSkillSelect/Window/SkillGroup/Skill1 --show-dialog 3300:explore-knapsack \
  --tap 3500:ExploreKnapsack/Window/ButtonClose --show-dialog 3700:explore-talent-picker \
  --tap 3850:MapUI/ExploreTalentPicker/Window/Layout/Talent1 \
  --tap 3950:MapUI/ExploreTalentPicker/Window/ButtonLayout/ButtonOK --show-dialog 4100:explore-obtainable-picker \
  --tap 4250:MapUI/ExploreObtainablePicker/Window/Layout/Choice1 "$@" >/dev/null
cp "$work/explore-picks/frame-003150.png" docs/screens/mapmode/explore-skill-select-offers.png
cp "$work/explore-picks/frame-003450.png" docs/screens/mapmode/explore-knapsack-three-skills.png
cp "$work/explore-picks/frame-003900.png" docs/screens/mapmode/explore-talent-picker-chosen.png
cp "$work/explore-picks/frame-004400.png" docs/screens/mapmode/explore-obtainable-picker-chosen.png
scripted explore-knapsack-empty data/transcripts/explore.txt --frames 3501 "${explore_treasure[@]}" \
  --tap 3150:ExploreSkillSelect/Window/ButtonClose --show-dialog 3250:explore-knapsack --every 50 "$@"
cp "$work/explore-knapsack-empty/frame-003500.png" docs/screens/mapmode/explore-knapsack-empty.png
# The Realm season leaderboard (docs/screens/mapmode/): the Realm login of realm.txt without
# its pushed top ten, then at the castle hub the developer dialog
# opens the leaderboard; the server answers with the player's standing (3), a top ten of
# six and the other five players' briefs. The top players, then the reward bands.
sed -e "/^# The Realm season's top ten/,/^\$/d" -e '/^# The map:/,$d' data/transcripts/realm.txt >"$work/realm-leaderboard.txt"
cat >>"$work/realm-leaderboard.txt" <<'LEADERBOARD'

await RealmLeaderboardQuery
RealmLeaderboardQuery part=1 standing=3
raw RealmLeaderboardQuery 0000501400000100000020c150690000000005001c07000000000000ec1300000100000020c15069000000000500c003000000000000671200000100000020c150690000000005009600000000000000b41400000100000020c150690000000005007800000000000000181500000100000020c1506900000000050050000000000000007c1500000100000020c1506900000000050028000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000
await AccountBriefLoad
AccountBriefLoad mServerID=7 mPlayerID=5200 mNickname="Bo" mLevel=41 mAvatar=104
await AccountBriefLoad
AccountBriefLoad mServerID=7 mPlayerID=5100 mNickname="Cyra <b>" mLevel=37 mAvatar=107
await AccountBriefLoad
AccountBriefLoad mServerID=7 mPlayerID=5300 mNickname="Dax" mLevel=28 mAvatar=103
await AccountBriefLoad
AccountBriefLoad mServerID=7 mPlayerID=5400 mNickname="Eln" mLevel=22 mAvatar=105
await AccountBriefLoad
AccountBriefLoad mServerID=7 mPlayerID=5500 mNickname="Fay" mLevel=19 mAvatar=102
LEADERBOARD
scripted realm-leaderboard "$work/realm-leaderboard.txt" --frames 1301 --tap "$login_tap" \
  --show-dialog 900:realm-leaderboard --tap 1150:Canvas/RealmLeaderboard/Window/Content/TabBar/Tab1 --every 100 "$@"
cp "$work/realm-leaderboard/frame-001100.png" docs/screens/mapmode/realm-leaderboard-top-players.png
cp "$work/realm-leaderboard/frame-001300.png" docs/screens/mapmode/realm-leaderboard-rewards.png
# The Realm map's markers (docs/screens/mapmode/realm-markers-*.png): the sample run with
# its first zone cleared (every encounter beaten, the camp open with a tutor). A tap on a
# portal's edge pointer sends the party north, the camp goes off screen and its pointer
# shows on the left border; a tap on that pointer walks the party into the camp, whose
# marker's first tap opens its options (rest, tutor, level up, reset).
sed -e 's/{mZone=101 mZoneLevel=1}/{mZone=101 mZoneLevel=1 mFacilityUnlocked=1 mTutorSkillKind=30011}/' \
  -e 's/mCurrentZoneProgress=0/mCurrentZoneProgress=3/' -e '/^RealmEncounterInstanceLoad/s/ mWorth=/ mState=1 mWorth=/g' \
  -e '/^await RealmBattleStart/,$d' data/transcripts/realm.txt >"$work/realm-cleared.txt"
scripted realm-markers "$work/realm-cleared.txt" --frames 2001 --tap "$login_tap" --show-dialog 40:realm \
  --tap "1090:MapUI/RealmMarkers/Pointer/PortalTemplate(Clone)" \
  --tap "1390:MapUI/RealmMarkers/Pointer/FacilityTemplate(Clone)" \
  --tap "1990:MapUI/RealmMarkers/FacilityTemplate(Clone)/Button" --every 10 "$@"
cp "$work/realm-markers/frame-001290.png" docs/screens/mapmode/realm-markers-portal-pointer.png
cp "$work/realm-markers/frame-002000.png" docs/screens/mapmode/realm-markers-facility-options.png
# The Realm map's party dashboard, zone banner and run information window (docs/screens/
# mapmode/): the banner naming the first zone over the live map with the party's four
# heroes below, the map once the banner has gone, the run information window as the
# main menu's level button opens it, and its give-up question.
scripted realm-dashboard data/transcripts/realm.txt --frames 801 --tap "$login_tap" --show-dialog 40:realm \
  --show-dialog 700:realm-info --tap 760:RealmInfo/Window/ButtonGiveUp --every 50 "$@"
cp "$work/realm-dashboard/frame-000300.png" docs/screens/mapmode/realm-zoneintro-banner.png
cp "$work/realm-dashboard/frame-000400.png" docs/screens/mapmode/realm-dashboard-party.png
cp "$work/realm-dashboard/frame-000750.png" docs/screens/mapmode/realm-info-window.png
cp "$work/realm-dashboard/frame-000800.png" docs/screens/mapmode/realm-info-give-up.png
# The same run with its second hero fallen and its third worn down: the fallen hero
# greyed out under the death mask, the tired one's energy low.
sed -e 's/\(mOriginalID=12 mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=1 mFlags=\)1/\13/' \
  -e 's/\(mOriginalID=13 mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=2 mFlags=1\)/\1 mLostEnergy=480/' \
  data/transcripts/realm.txt >"$work/realm-fallen.txt"
scripted realm-fallen "$work/realm-fallen.txt" --frames 401 --tap "$login_tap" --show-dialog 40:realm --every 400 "$@"
cp "$work/realm-fallen/frame-000400.png" docs/screens/mapmode/realm-dashboard-fallen-hero.png
# The Realm run's hero detail, gear change and gem change (docs/screens/mapmode/): the
# sample run at level 12 with more run weapons and gems; the first hero of the party
# dashboard tapped, its detail, its attributes' second page, the gear change from the
# gear panel's weapon with a new weapon picked, then the gem board and the gem change
# from the gem tooltip of its first socket with a gem picked.
sed -e 's/^\(RealmSaveStateUpdate mLevel=\)3\( .*mCurrentZoneProgress=0 \)/\112\2/' \
  -e 's/{mInstance={mID=952 mKind=50111 mLevel=1}}]/{mInstance={mID=952 mKind=50111 mLevel=1}}, {mInstance={mID=953 mKind=40201 mLevel=2}}, {mInstance={mID=955 mKind=40402 mLevel=3}}, {mInstance={mID=956 mKind=71071 mLevel=1} mEquipPawn=901 mEquipPlace=1}, {mInstance={mID=957 mKind=71071 mLevel=2}}]/' \
  data/transcripts/realm.txt >"$work/realm-hero-detail.txt"
scripted realm-hero-detail "$work/realm-hero-detail.txt" --frames 901 --tap "$login_tap" --show-dialog 40:realm \
  --tap 500:MapUI/PartyDashboard/Layout/Slot0/Thumbnail \
  --tap 560:MapUI/RealmPawn/Content/Attributes/PageTurner/ButtonNext \
  --tap "600:MapUI/RealmPawn/SubSection/Gear/Scroll/Viewport/Layout/Template(Clone)/ButtonChange" \
  --tap "640:MapUI/RealmChangeGear/Window/GearListing/Layout/Template(Clone)" \
  --tap 680:MapUI/RealmChangeGear/Window/ButtonClose \
  --tap 760:MapUI/RealmPawn/SubSection/Tab/Tab2 \
  --tap 800:MapUI/RealmPawn/SubSection/Constellation/Backdrop/Root/Sockets/Socket1 \
  --tap 820:TooltipsCanvas/Tooltips/Gem/ButtonChange \
  --tap "860:MapUI/RealmChangeGem/Window/GemListing/Layout/Template(Clone)" --every 10 "$@"
cp "$work/realm-hero-detail/frame-000550.png" docs/screens/mapmode/realm-pawn-first-state.png
cp "$work/realm-hero-detail/frame-000590.png" docs/screens/mapmode/realm-pawn-attributes-page.png
cp "$work/realm-hero-detail/frame-000670.png" docs/screens/mapmode/realm-changegear-picked.png
cp "$work/realm-hero-detail/frame-000790.png" docs/screens/mapmode/realm-pawn-gem-board.png
cp "$work/realm-hero-detail/frame-000850.png" docs/screens/mapmode/realm-changegem-first-state.png
cp "$work/realm-hero-detail/frame-000900.png" docs/screens/mapmode/realm-changegem-picked.png
# The Realm map's main menu over the live map: its first state, then its artifact panel
# opened by the artifact button (the three artifacts of the sample run, all ready).
scripted realm-menu data/transcripts/realm.txt --frames 901 --tap "$login_tap" --show-dialog 40:realm \
  --tap 800:MapUI/MainMenu/SystemButtonLayout/AreaArtifact/ButtonArtifact --every 100 "$@"
cp "$work/realm-menu/frame-000700.png" docs/screens/mapmode/realm-main-menu-first.png
cp "$work/realm-menu/frame-000900.png" docs/screens/mapmode/realm-main-menu-artifacts.png
# The Realm run's team settings (docs/screens/mapmode/realm-team-settings-*.png), opened
# as the run barracks' settings button opens it, over the sample run whose first and
# third heroes carry ultras: the first hero's strategy, its target policy list, then the
# third hero's heal ultra (its policy rewritten to the heal list's on showing), its one
# policy picked and the percentage asked for it, and the percentage taken.
sed 's/^RealmGearLoad records=\[/&{mInstance={mID=953 mKind=21011 mLevel=1} mEquipPawn=901}, {mInstance={mID=954 mKind=21061 mLevel=1} mEquipPawn=903}, /' \
  data/transcripts/realm.txt >"$work/realm-team-settings.txt"
scripted realm-team-settings "$work/realm-team-settings.txt" --frames 1501 --tap "$login_tap" --show-dialog 40:realm \
  --tap 500:MapUI/MainMenu/SystemButtonLayout/AreaBarracks/ButtonBarracks \
  --tap 600:RealmBarracks/Window/TeamSection/ButtonSettings \
  --tap 720:RealmTeamSettings/Window/StrategyArea/Layout/TargetPolicy/Policy1/ButtonChange \
  --tap "820:OptionPicker(Clone)/Window/ButtonClose" --tap 1000:RealmTeamSettings/Window/TeamArea/Layout/Slot2 \
  --tap 1100:RealmTeamSettings/Window/StrategyArea/Layout/UltraPolicy/Policy1/ButtonChange \
  --tap "1200:OptionPicker(Clone)/Window/Layout/Template(Clone)" \
  --tap "1350:OptionPicker(Clone)/Window/Layout/Template(Clone)" "$@"
cp "$work/realm-team-settings/04-RealmTeamSettings.png" docs/screens/mapmode/realm-team-settings-first.png
cp "$work/realm-team-settings/05-OptionPicker.png" docs/screens/mapmode/realm-team-settings-policy-picker.png
cp "$work/realm-team-settings/09-OptionPicker.png" docs/screens/mapmode/realm-team-settings-secondary-picker.png
cp "$work/realm-team-settings/10-RealmTeamSettings.png" docs/screens/mapmode/realm-team-settings-secondary-picked.png
# The Realm season screens after the login of data/transcripts/realm.txt, opened by their
# developer dialogs at the castle hub: the passport, its currency exchange panel, and the
# season shop.
scripted realm-passport data/transcripts/realm.txt --frames 601 --tap "$login_tap" \
  --show-dialog 400:realm-passport --tap 520:Canvas/RealmPassport/Currency/Exchange --every 100 "$@"
cp "$work/realm-passport/frame-000500.png" docs/screens/mapmode/realm-passport-first-state.png
cp "$work/realm-passport/frame-000600.png" docs/screens/mapmode/realm-passport-exchange.png
scripted realm-shop data/transcripts/realm.txt --frames 501 --tap "$login_tap" --show-dialog 400:realm-shop \
  --every 100 "$@"
cp "$work/realm-shop/frame-000500.png" docs/screens/mapmode/realm-shop-first-state.png

# The Realm's season map (docs/screens/mapmode/): the developer dialog opens it over the
# run as the main menu's map button does, centred on the party's zone; then a tap selects
# the zone east of it, whose notes panel shows its level.
scripted realm-map-viewer data/transcripts/realm.txt --frames 1201 --tap "$login_tap" --show-dialog 40:realm \
  --show-dialog 800:realm-map-viewer \
  --tap 1000:MapUI/RealmMapViewer/Window/Viewport/PinchPanRoot/RotationRoot/Layout/Zone102 --every 100 "$@"
cp "$work/realm-map-viewer/frame-000900.png" docs/screens/mapmode/realm-map-viewer-first.png
cp "$work/realm-map-viewer/frame-001200.png" docs/screens/mapmode/realm-map-viewer-selected.png

# The Realm run's barracks and brigade assembler (docs/screens/mapmode/): the run with a
# fifth recruited hero resting outside the party, its barracks opened from the map's main
# menu; the same run with the party fallen, whose barracks the mode opens by itself and
# whose close button is refused; then the run not saved, the entrance's participate
# button opening the assembler (three starters of a brigade of four), then the brigade
# filled (the second hero of the first pick's kind closed to taps).
sed -e 's/\(mPartyOrder=3 mFlags=1}\)\]/\1, {mInstance={mID=905 mKind=102 mRarity=3 mLevel=12} mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=-1 mFlags=1}]/' \
  data/transcripts/realm.txt >"$work/realm-bench.txt"
scripted realm-barracks "$work/realm-bench.txt" --frames 701 --tap "$login_tap" --show-dialog 40:realm \
  --tap 500:MapUI/MainMenu/SystemButtonLayout/AreaBarracks/ButtonBarracks --every 100 "$@"
cp "$work/realm-barracks/frame-000700.png" docs/screens/mapmode/realm-barracks-bench.png
sed -e 's/mPartyOrder=\([0-3]\) mFlags=1}/mPartyOrder=\1 mFlags=3}/g' "$work/realm-bench.txt" >"$work/realm-barracks-fallen.txt"
scripted realm-barracks-fallen "$work/realm-barracks-fallen.txt" --frames 901 --tap "$login_tap" \
  --show-dialog 40:realm --tap 700:MapUI/RealmBarracks/Window/ButtonClose --every 100 "$@"
cp "$work/realm-barracks-fallen/frame-000900.png" docs/screens/mapmode/realm-barracks-party-invalid.png
sed -e 's/RealmSaveStateUpdate mLevel=3 /RealmSaveStateUpdate mLevel=0 /' \
  -e 's/{mID=13 mKind=107 mRarity=4 mLevel=20}\]/{mID=13 mKind=107 mRarity=4 mLevel=20}, {mID=14 mKind=101 mRarity=2 mLevel=9}, {mID=15 mKind=102 mRarity=3 mLevel=14}, {mID=16 mKind=103 mRarity=3 mLevel=11}]/' \
  -e 's/^\(raw ServerConfigurationLoad .\{664\}\)......../\104000300/' \
  data/transcripts/realm.txt >"$work/realm-assembler.txt"
assembler=Canvas/RealmBrigadeAssembler/Window/Content/PawnListing/Grid
scripted realm-assembler "$work/realm-assembler.txt" --frames 1801 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure \
  --show-dialog 1000:realm-entrance \
  --tap 1200:Canvas/RealmEntrance/ButtonLayout/ButtonParticipate --tap "1400:$assembler/Pawn1" \
  --tap "1420:$assembler/Pawn0" --tap "1440:$assembler/Pawn5" --tap "1460:$assembler/Pawn2" --every 100 "$@"
cp "$work/realm-assembler/frame-001300.png" docs/screens/mapmode/realm-assembler-first-state.png
cp "$work/realm-assembler/frame-001800.png" docs/screens/mapmode/realm-assembler-starters.png

# The Realm entrance and game over (docs/screens/mapmode/): the Realm run with two
# tickets refilling in two days, entered as a player does (the adventure tab's world
# map, its Realm button); the entrance during the season, then the run continued and
# declared over (a developer dialog standing for the run info's give-up button): the
# summary and the options after the first tap. Then the same
# account after the playing period has ended: the entrance in its post-season state.
sed -e 's/ mGuideStep=99 mSubGuideStep=1 mCrystalLevel=12/ mRealmTicketCount=2 mRefreshTicketTimeStamp=1767180000&/' \
  -e 's/mPartyOrder=0 mFlags=1}/mPartyOrder=0 mFlags=1 mBattles=6 mKills=9}/' \
  -e 's/mPartyOrder=1 mFlags=1}/mPartyOrder=1 mFlags=1 mBattles=4 mKills=3}/' \
  -e 's/mPartyOrder=2 mFlags=1}/mPartyOrder=2 mFlags=1 mBattles=7 mKills=5}/' \
  -e 's/mPartyOrder=3 mFlags=1}/mPartyOrder=3 mFlags=1 mBattles=2 mKills=1}/' \
  data/transcripts/realm.txt >"$work/realm-entrance.txt"
mkdir -p "$work/realm-entrance"
"$server" "$work/realm-entrance.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/realm-entrance.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/realm-entrance" --every 100 --frames 2100 --tap "$login_tap" --battle-seed 7 \
  --tap 990:Canvas/SystemTray/ButtonLayout/ButtonAdventure \
  --show-dialog 1090:realm-entrance \
  --tap 1410:Canvas/RealmEntrance/ButtonLayout/ButtonParticipate --show-dialog 1700:realm-game-over \
  --tap 2010:MapUI/RealmGameOver/InputDetector "$@" >/dev/null
cp "$work/realm-entrance/frame-001400.png" docs/screens/mapmode/realm-entrance-season.png
cp "$work/realm-entrance/frame-002000.png" docs/screens/mapmode/realm-gameover-summary.png
cp "$work/realm-entrance/frame-002100.png" docs/screens/mapmode/realm-gameover-options.png
# The saved run is closed on the server as the entrance opens; the server answers.
sed -e 's/{mType=1002 mStartTime=1766900000 mEndTime=1767500000 mRepeat=1}/{mType=1002 mStartTime=1766900000 mEndTime=1766990000 mRepeat=1}/' \
  -e 's/^await RealmUpdateState zone=101$/await RealmGameOver\nraw RealmGameOver -\n&/' \
  "$work/realm-entrance.txt" >"$work/realm-entrance-ended.txt"
mkdir -p "$work/realm-entrance-ended"
"$server" "$work/realm-entrance-ended.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/realm-entrance-ended.prefs" --headless --log-level warning \
  --await-network --screenshots "$work/realm-entrance-ended" --every 100 --frames 1400 --tap "$login_tap" \
  --tap 990:Canvas/SystemTray/ButtonLayout/ButtonAdventure \
  --show-dialog 1090:realm-entrance "$@" >/dev/null
cp "$work/realm-entrance-ended/frame-001400.png" docs/screens/mapmode/realm-entrance-postseason.png
# The Realm camp's tutor and the revive spring's window (docs/screens/mapmode/): the
# sample run with its first zone cleared and its camp teaching the ultra 21101 (for base
# class 1), the third hero fallen and the second knowing the skill; the party walks into
# the camp, the tutor option opens the tutor (the first open hero picked, "learned",
# fallen and "cannot learn" marks), a lesson is learned and the server's updates and
# reply refresh it. Then the spring's window, opened by the developer option over the map
# (the sample run reaches no revive zone), with two heroes fallen and the run short of
# currency: its list, a pick with its price, and the shortage on OK.
sed -e 's/{mZone=101 mZoneLevel=1}/{mZone=101 mZoneLevel=1 mFacilityUnlocked=1 mTutorSkillKind=21101}/' \
  -e 's/mCurrentZoneProgress=0/mCurrentZoneProgress=3/' -e '/^RealmEncounterInstanceLoad/s/ mWorth=/ mState=1 mWorth=/g' \
  -e 's/\(mOriginalID=13 mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=2 mFlags=\)1/\13/' \
  -e 's/{mInstance={mID=952 mKind=50111 mLevel=1}}/&, {mInstance={mID=953 mKind=21101 mLevel=1} mEquipPawn=902}/' \
  -e '/^await RealmBattleStart/,$d' data/transcripts/realm.txt >"$work/realm-tutor.txt"
cat >>"$work/realm-tutor.txt" <<'TUTOR'
await RealmSkillLearn
raw RealmGearAdd ba0300006d5200000000000000000100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000008503000000000000
RealmZoneInstanceUpdate mZone=101 mZoneLevel=1 mFacilityUnlocked=1 mTutorSkillKind=21101 mTutorUse=1
RealmSaveStateUpdate mLevel=3 mExperience=40 mPreviousZone=0 mCurrentZone=101 mCurrentZoneRequirement=3 mCurrentZoneProgress=3 mPlayerSpecificSeed=1 mLocation=[27, 19] mTotalCurrency=380 mCurrency=40 mCredit=20
raw RealmSkillLearn -
TUTOR
scripted realm-tutor "$work/realm-tutor.txt" --frames 2301 --tap "$login_tap" --show-dialog 40:realm \
  --tap "1090:MapUI/RealmMarkers/Pointer/PortalTemplate(Clone)" \
  --tap "1390:MapUI/RealmMarkers/Pointer/FacilityTemplate(Clone)" \
  --tap "1990:MapUI/RealmMarkers/FacilityTemplate(Clone)/Button" \
  --tap "1991:MapUI/RealmMarkers/FacilityTemplate(Clone)/Options/Layout/Slot1/ButtonTutor" \
  --tap 2150:MapUI/RealmTutor/Window/Skill/ButtonLearn --every 50 "$@"
cp "$work/realm-tutor/frame-002100.png" docs/screens/mapmode/realm-tutor-first.png
cp "$work/realm-tutor/frame-002300.png" docs/screens/mapmode/realm-tutor-learned.png
sed -e 's/\(mOriginalID=12 mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=1 mFlags=\)1/\13/' \
  -e 's/\(mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=3 mFlags=\)1/\13/' \
  -e 's/^\(RealmSaveStateUpdate .*\) mCurrency=240/\1 mCurrency=20/' data/transcripts/realm.txt >"$work/realm-revive.txt"
scripted realm-revive "$work/realm-revive.txt" --frames 901 --tap "$login_tap" --show-dialog 40:realm \
  --show-dialog 500:realm-revive-ally \
  --tap "700:MapUI/RealmReviveAlly/Window/Content/PawnListing/Grid/Template(Clone)" \
  --tap 800:MapUI/RealmReviveAlly/Window/ButtonLayout/ButtonOK --every 50 "$@"
cp "$work/realm-revive/frame-000650.png" docs/screens/mapmode/realm-revive-ally-first.png
cp "$work/realm-revive/frame-000750.png" docs/screens/mapmode/realm-revive-ally-picked.png
cp "$work/realm-revive/frame-000900.png" docs/screens/mapmode/realm-revive-ally-short.png
# The requirement entry screen of the developer scene RequirementEntrance (a build other
# than release) on a sample roster: the active team short of its class and rarity
# needs, then the next saved team after a tap on the page turner.
mkdir -p docs/screens/battle
"$client" --data data --persistent "$work/reqentry.prefs" --headless --log-level warning --scene RequirementEntrance \
  --screenshot docs/screens/battle/requirement-entrance.png --at-frame 90 --frames 91 "$@" >/dev/null
"$client" --data data --persistent "$work/reqentry-next.prefs" --headless --log-level warning --scene RequirementEntrance \
  --tap 100:Canvas/BattleEntrance/Window/PageTurner/ButtonNext \
  --screenshot docs/screens/battle/requirement-entrance-next-team.png --at-frame 150 --frames 151 "$@" >/dev/null
# The team entry screen of the developer scene TeamEntry (a build other than release) over
# the sample roster and chapter 1001's enemies: its first state, the Grove heroes only,
# and the saved-team selector.
mkdir -p "$work/teamentry" docs/screens/battle
"$client" --data data --persistent "$work/teamentry.prefs" --headless --log-level warning \
  --scene TeamEntry --screenshots "$work/teamentry" --every 50 --frames 250 \
  --tap 110:Canvas/BattleEntrance2/Window/Content/FactionFilter/Tab2 \
  --tap 160:Canvas/BattleEntrance2/Window/ButtonLayout/ButtonTeamEditing "$@" >/dev/null
cp "$work/teamentry/frame-000100.png" docs/screens/battle/team-entry-first-state.png
cp "$work/teamentry/frame-000150.png" docs/screens/battle/team-entry-grove.png
cp "$work/teamentry/frame-000250.png" docs/screens/battle/team-entry-selector.png
# The barracks from the tray after the scripted login, its full popup from the capacity
# button, then the class filter on its second tab and the faction filter on its first
# faction, the popup closed (docs/screens/heroes/).
mkdir -p docs/screens/heroes
scripted barracks data/transcripts/login.txt --frames 1500 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks --tap 1100:Canvas/Barracks/Content/Capacity/ButtonExpand \
  --tap 1250:Canvas/BarracksFullPopup/Window/ButtonClose --tap 1350:Canvas/Barracks/Content/ClassFilter/Tab2 \
  --tap 1400:Canvas/Barracks/Content/FactionFilter/Tab1 "$@"
for picture in "$work/barracks"/*Barracks*.png; do
  cp "$picture" "docs/screens/heroes/barracks-$(basename "$picture")"
done
# The bounty board from the mode map's bounty button (the account moved on to chapter
# 1008, where the board opens, with six heroes and four task slots), then its level,
# refresh, dispatch (auto-filled) and dispatch-all panels, each closed before the next
# opens (docs/screens/hub/bounty-*.png).
{
  cat data/transcripts/login.txt
  echo 'pings count=2'
  echo 'PlayerLoad mNickname="Ann" mCreateTime=1700000000 mCurrentChapter=1008 mLastRewardReceiveTime=1766982000 mLevel=30 mExperience=12345 mAvatar=101 mActiveTeam=0 mMoney=[5000, 120] mGuideStep=99 mSubGuideStep=1'
  echo 'PawnLoad records=[{mID=11 mKind=101 mRarity=3 mLevel=20 mExperience=150}, {mID=12 mKind=104 mRarity=2 mLevel=12}, {mID=13 mKind=107 mRarity=4 mLevel=25}, {mID=14 mKind=109 mRarity=5 mLevel=18}, {mID=15 mKind=110 mRarity=4 mLevel=16}, {mID=16 mKind=112 mRarity=4 mLevel=14}]'
  echo 'BountyLevelUpdate mPlayer=4711 mLevel=2 mRefreshDays=20450 mFinishedTimes=[3, 1]'
  echo 'BountyTaskUpdate records=[{mPlayer=4711 mIndex=0 mTaskId=302 mRefDays=20450 mIsOpen=1}, {mPlayer=4711 mIndex=1 mTaskId=102 mRefDays=20450 mState=1 mIsOpen=1 mStartTime=1766999000 mPawn1=13}, {mPlayer=4711 mIndex=2 mTaskId=201 mRefDays=20450 mState=1 mIsOpen=1 mStartTime=1766980000 mPawn1=11}, {mPlayer=4711 mIndex=3 mTaskId=402 mRefDays=20450 mIsOpen=1}]'
} >"$work/bounty.txt"
board=Canvas/BountyTask
mkdir -p "$work/bounty" docs/screens/hub
"$server" "$work/bounty.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/bounty.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/bounty" --every 50 --frames 1901 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure \
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonBountyTask/Button \
  --tap "1110:$board/Window/MainGroup/ButtonLevel" --tap "1260:$board/LevelModule/Window/ButtonClose" \
  --tap "1310:$board/Window/MainGroup/ButtonRefresh" --tap "1460:$board/RefreshModule/Window/ButtonCancel" \
  --tap "1510:$board/Window/MainGroup/TaskList/Scroll/Viewport/Layout/Template(Clone)/ButtonDispatch" \
  --tap "1560:$board/TaskDispatchModule/Window/ButtonGroup/ButtonDispatchAll" \
  --tap "1660:$board/TaskDispatchModule/Window/ButtonClose" \
  --tap "1710:$board/Window/MainGroup/ButtonGroup/ButtonDispatchAll" "$@" >/dev/null
cp "$work/bounty/frame-001100.png" docs/screens/hub/bounty-board.png
cp "$work/bounty/frame-001250.png" docs/screens/hub/bounty-level.png
cp "$work/bounty/frame-001450.png" docs/screens/hub/bounty-refresh.png
cp "$work/bounty/frame-001650.png" docs/screens/hub/bounty-dispatch.png
cp "$work/bounty/frame-001850.png" docs/screens/hub/bounty-dispatch-all.png
# The team screens from the barracks after the scripted login (docs/screens/summon/): team
# settings with its synergy viewer and saved-team selector; the saved teams with the rename
# dialog; and the strategy screen of the developer scene TeamStrategyShowcase.
mkdir -p docs/screens/summon
scripted teamsettings data/transcripts/login.txt --frames 1600 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks --tap 1100:Canvas/Barracks/TeamSection/ButtonTeamSettings \
  --tap 1250:Canvas/TeamSettings/Window/PlayerTeam/SynergyIcon --tap 1400:Canvas/TeamSynergyViewer/Window/ButtonClose \
  --tap 1500:Canvas/TeamSettings/Window/ButtonLayout/ButtonTeamEditing "$@"
for picture in "$work/teamsettings"/*Team*.png; do
  cp "$picture" "docs/screens/summon/team-settings-$(basename "$picture")"
done
scripted teamediting data/transcripts/login.txt --frames 1400 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks --tap 1100:Canvas/Barracks/TeamSection/ButtonTeamEditing \
  --tap 1300:Canvas/TeamEditing/Content/Scroll/Viewport/Layout/Team1/Header/ButtonLayout/ButtonEdit "$@"
for picture in "$work/teamediting"/*-Team*.png "$work/teamediting"/*-TextInput.png; do
  cp "$picture" "docs/screens/summon/team-editing-$(basename "$picture")"
done
"$client" --data data --persistent "$work/teamstrategy.prefs" --headless --log-level warning --scene TeamStrategyShowcase \
  --screenshot docs/screens/summon/team-strategy-first-state.png --at-frame 90 --frames 91 "$@" >/dev/null
# The campaign's first chapter against the scripted campaign, by the taps of
# scripts/play-campaign.sh: the hub, the team entry, the loading screen, the chapter's
# opening dialogue (skipped), the battle, its ending dialogue (skipped), the result and
# the hub one chapter on (docs/screens/hub/campaign-road-*.png).
scripted road data/transcripts/campaign.txt --frames 3700 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap \
  --tap 600:Canvas/Castle/MinorSystems/LowerCanvas/Battle --tap 700:BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
  --tap 800:DialogueSequence/ButtonSkip --tap 1500:DialogueSequence/ButtonSkip \
  --tap 3200:BattleResult/ButtonLayout/ButtonConfirm "$@"
for picture in "$work/road"/*.png; do
  cp "$picture" "docs/screens/hub/campaign-road-$(basename "$picture")"
done
# The summon hall from the tray after the scripted login, today's free pull not yet
# taken (ready on the standard pool, where the hall opens; the summon runs below start
# from this copy too), then the appointment pool one page back, then the auto-salvage
# toggle ticked (docs/screens/summon/).
mkdir -p docs/screens/summon
sed 's/ mLastFreePullTime=[0-9]*//' data/transcripts/login.txt >"$work/free-pull.txt"
scripted summon "$work/free-pull.txt" --frames 1400 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1150:Canvas/Summon/SummonPoolViewer/ButtonPrev \
  --tap 1250:Canvas/Summon/ButtonRoot/ByproductExplain/Toggle --every 150 "$@"
for picture in "$work/summon"/*Summon*.png; do
  cp "$picture" "docs/screens/summon/summon-$(basename "$picture")"
done
cp "$work/summon/frame-001200.png" docs/screens/summon/summon-appointment-pool.png
cp "$work/summon/frame-001350.png" docs/screens/summon/summon-auto-salvage-ticked.png
# The summon result list and the single-hero reveal after the scripted login, opened by
# the developer dialogs as the hall's skip-all and a pull of one open them
# (docs/screens/summon/).
scripted summon-reveal data/transcripts/login.txt --frames 1500 --tap "$login_tap" \
  --show-dialog 900:summon-result --tap 1100:Canvas/SummonResult/Window/CloseButton \
  --show-dialog 1200:summon-showcase --every 100 "$@"
cp "$work/summon-reveal/frame-001000.png" docs/screens/summon/summon-result.png
cp "$work/summon-reveal/frame-001400.png" docs/screens/summon/summon-showcase.png
# The expedition screen after the scripted login (docs/screens/hub/): the chapter list of
# the expedition go-to action, the account's running expedition (the developer dialog),
# its booster panel, and the quick-loot menu the panel leads to.
mkdir -p "$work/expedition" docs/screens/hub
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/expedition.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/expedition" --every 100 --frames 1800 --tap "$login_tap" \
  --show-dialog 900:action-4 --show-dialog 1100:expedition \
  --tap 1420:Canvas/Expedition/Core/Page/Stage/BoostArea/ButtonBoost \
  --tap 1620:Canvas/Expedition/BoostApplier/Window/ScrollBg/ButtonQuickLoot "$@" >/dev/null
cp "$work/expedition/frame-001000.png" docs/screens/hub/expedition-chapter-list.png
cp "$work/expedition/frame-001400.png" docs/screens/hub/expedition-chapter.png
cp "$work/expedition/frame-001600.png" docs/screens/hub/expedition-booster.png
cp "$work/expedition/frame-001800.png" docs/screens/hub/expedition-quick-loot.png
# The hero detail screen from a tap on the barracks' first hero: its first state, its
# skill tab, its attribute list, then the next hero (docs/screens/heroes/).
mkdir -p "$work/herodetail"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/herodetail.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/herodetail" --every 50 --frames 1700 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' \
  --tap 1300:Canvas/Pawn/Content/Attributes/ButtonGroup/ButtonSkill \
  --tap 1400:Canvas/Pawn/Content/Attributes/ButtonInfo \
  --tap 1500:Canvas/Pawn/AbilityViewer/Window/ButtonClose \
  --tap 1600:Canvas/Pawn/Content/Attributes/PawnSwitch/ButtonNext "$@" >/dev/null
cp "$work/herodetail/frame-001250.png" docs/screens/heroes/hero-detail-first-state.png
cp "$work/herodetail/frame-001350.png" docs/screens/heroes/hero-detail-skills.png
cp "$work/herodetail/frame-001450.png" docs/screens/heroes/hero-detail-attributes.png
cp "$work/herodetail/frame-001700.png" docs/screens/heroes/hero-detail-next-hero.png
# The gear, jewellery and skill panels of the developer scene HeroPanels on a sample hero.
"$client" --data data --persistent "$work/heropanels.prefs" --headless --log-level warning --scene HeroPanels \
  --frames 91 --screenshot docs/screens/heroes/hero-panels.png --at-frame 90 "$@" >/dev/null
# The summon wish list from the hall's button, over wish lists of the three factions the
# sample pool has candidates for (docs/screens/summon/): its first state with the panel
# folded, unfolded on the Tide list by a tap on its hero, switched to the Dawn list, and
# a Dawn hero added by a tap on the candidate.
mkdir -p "$work/wishlist" docs/screens/summon
sed 's/^WishLoad .*/WishLoad wishes=[{mFaction=3 mCapacity=3 mPawnid=[109]}, {mFaction=4 mCapacity=2}, {mFaction=5 mCapacity=1}]/' \
  "$work/free-pull.txt" >"$work/wishlist.txt"
"$server" "$work/wishlist.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/wishlist.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/wishlist" --every 50 --frames 1600 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1150:Canvas/Summon/ButtonRoot/ButtonWishList \
  --tap 1300:Canvas/WishList/Window/Scroll/Viewport/Layout/Team0/Viewport/TeamLayout/Pawn0 \
  --tap 1400:Canvas/WishList/Window/Scroll/Viewport/Layout/Team1/Viewport/TeamLayout/Pawn0 \
  --tap 1500:Canvas/WishList/Window/Content/Scroll/Viewport/Layout/Template "$@" >/dev/null
cp "$work/wishlist/frame-001250.png" docs/screens/summon/wish-list-first-state.png
cp "$work/wishlist/frame-001350.png" docs/screens/summon/wish-list-tide-candidates.png
cp "$work/wishlist/frame-001450.png" docs/screens/summon/wish-list-dawn-candidates.png
cp "$work/wishlist/frame-001550.png" docs/screens/summon/wish-list-dawn-hero-added.png
# The batch card showcase (docs/screens/summon/): the summon hall's batch pull with ninety
# scrolls, the server's ten new heroes and the pull reply, the summon on the stage, then
# the cards dealt face down, one turned by a tap on its back, and reveal-all turning the
# rest. The run is recorded, and the part from the showcase's opening is kept for review
# as build/summon-videos/card-showcase-reveal.mp4.
sed 's/mMoney=\[5000, 120\]/& mSummon=[90, 0]/' "$work/free-pull.txt" >"$work/summon-batch.txt"
{
  echo 'await PawnPull'
  echo 'PawnLoad records=[{mID=51 mKind=101 mRarity=3 mLevel=1}, {mID=52 mKind=102 mRarity=2 mLevel=1}, {mID=53 mKind=103 mRarity=4 mLevel=1}, {mID=54 mKind=104 mRarity=5 mLevel=1}, {mID=55 mKind=105 mRarity=6 mLevel=1}, {mID=56 mKind=106 mRarity=7 mLevel=1}, {mID=57 mKind=107 mRarity=8 mLevel=1}, {mID=58 mKind=108 mRarity=9 mLevel=1}, {mID=59 mKind=110 mRarity=10 mLevel=1}, {mID=60 mKind=111 mRarity=3 mLevel=1}]'
  echo 'raw PawnPull 0a00330000003400000035000000360000003700000038000000390000003a0000003b0000003c000000'
} >>"$work/summon-batch.txt"
mkdir -p docs/screens/summon build/summon-videos
scripted showcase "$work/summon-batch.txt" --frames 2401 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1150:Canvas/Summon/ButtonRoot/ButtonBatchSummon \
  --tap '1250:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' \
  --tap 1900:Canvas/SummonShowcase2/Layout/Card9/Back/BackButton --tap 2050:Canvas/SummonShowcase2/RevealButton \
  --every 50 --record "$work/showcase.mp4" "$@"
cp "$work/showcase/frame-001850.png" docs/screens/summon/card-showcase-dealt.png
cp "$work/showcase/frame-002000.png" docs/screens/summon/card-showcase-one-turned.png
cp "$work/showcase/frame-002400.png" docs/screens/summon/card-showcase-all-face-up.png
ffmpeg -v error -y -ss 27 -i "$work/showcase.mp4" -c:v libx264 -pix_fmt yuv420p -c:a aac \
  build/summon-videos/card-showcase-reveal.mp4
# The summon hall's rate viewer and its appointment pool panels after the scripted
# login with an appointed hero (docs/screens/summon/): the rates of the standard pool,
# the appointment selector, the appointment helper.
mkdir -p "$work/summonpanels"
{ cat "$work/free-pull.txt"
  echo "SummonAppointLoad mSummonPoolKind=20000 mAppointPawnKind=109 mUsedCount=1 mTotalCount=3 mRarityCount=12 mStartTimeStamp=1766990000"
} >"$work/summonpanels.txt"
"$server" "$work/summonpanels.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/summonpanels.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/summonpanels" --every 50 --frames 1501 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1000:Canvas/Summon/SummonPoolViewer/ButtonViewRate \
  --tap 1120:Canvas/Summon/RateViewer/Window/ButtonClose --tap 1150:Canvas/Summon/SummonPoolViewer/ButtonPrev \
  --tap 1250:Canvas/Summon/SummonPoolViewer/ButtonAppointQuality/Template \
  --tap 1310:Canvas/Summon/AppointSelector/Window/ButtonClose \
  --tap 1400:Canvas/Summon/SummonPoolViewer/ButtonAppointQuality/AppointHelp/ChanceCount "$@" >/dev/null
cp "$work/summonpanels/frame-001100.png" docs/screens/summon/summon-rate-viewer.png
cp "$work/summonpanels/frame-001300.png" docs/screens/summon/summon-appoint-selector.png
cp "$work/summonpanels/frame-001500.png" docs/screens/summon/summon-appoint-helper.png
# The skin panel from the first barracks hero's skins button, with 50 shards of that
# hero's skin: the panel, the skin selected, its making (the reveal before and after its
# voice cue), the panel with the skin owned, then the skin shop (three offers; the
# second one's sale window closes in eleven hours) and its next page (docs/screens/heroes/).
{
  cat data/transcripts/login.txt
  echo 'ShardLoad records=[{mID=71 mType=1003 mKind=101071 mAmount=50}]'
  echo 'await ShardExchange'
  echo 'GearAdd mID=77 mKind=101071'
  echo 'ShardUpdate mID=71 mType=1003 mKind=101071 mAmount=0'
  echo 'raw ShardExchange 470000004d000000'
  echo 'await SkinshopLoad'
  echo 'raw SkinshopLoad 03000100000000000000000000000000000000000000000000000000000000000000030000000000000000000000000000000000000000000000b020526900e4526905000000000000000000000000000000000000000000000000e4526950a75369'
} >"$work/skins.txt"
skins=Canvas/Pawn/SkinViewer/Window
mkdir -p "$work/skins"
"$server" "$work/skins.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/skins.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/skins" --every 50 --frames 2251 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' \
  --tap 1300:Canvas/Pawn/Content/LeftButtonLayout/ButtonSkin \
  --tap "1355:$skins/Content/BottomSection/Scroll/Viewport/Layout/Slot1" \
  --tap "1455:$skins/ButtonLayout/ButtonMerge" --tap '1500:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' \
  --tap 1700:Canvas/SkinShowcase/Shade --tap "1900:$skins/ButtonLayout/ButtonShop" \
  --tap 2100:Canvas/MerchantSkinshop/Window/Content/RightCursor "$@" >/dev/null
cp "$work/skins/frame-001350.png" docs/screens/heroes/skin-viewer-first-state.png
cp "$work/skins/frame-001450.png" docs/screens/heroes/skin-viewer-skin.png
cp "$work/skins/frame-001550.png" docs/screens/heroes/skin-showcase-reveal.png
cp "$work/skins/frame-001650.png" docs/screens/heroes/skin-showcase-voice.png
cp "$work/skins/frame-001850.png" docs/screens/heroes/skin-viewer-owned.png
cp "$work/skins/frame-002050.png" docs/screens/heroes/skin-shop-first-state.png
cp "$work/skins/frame-002150.png" docs/screens/heroes/skin-shop-next.png
# The hero handbook from the barracks' handbook button: its hero page, its skill page with
# a skill's detail panel, then the handbook card of a hero and the next one
# (docs/screens/heroes/).
mkdir -p "$work/handbook"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/handbook.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/handbook" --every 50 --frames 1700 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap 1100:Canvas/Barracks/TeamSection/ButtonLayout/ButtonHandbook \
  --tap 1250:Canvas/PawnHandbook/Window/ButtonSkillsList \
  --tap '1300:Canvas/PawnHandbook/Window/SkillViewer/Scroll/Viewport/ScrollContent/ContentRarity1/Row/Skill30011' \
  --tap 1400:Canvas/PawnHandbook/Window/ButtonPawnsList \
  --tap '1450:Canvas/PawnHandbook/Window/PawnsViewer/Scroll/Viewport/ScrollContent/ContentRarity3/PawnEntry_109' \
  --tap 1600:Canvas/PawnHandbookDetail/FrontCanvas/BottomContainer/PawnSwitch/ButtonNext "$@" >/dev/null
cp "$work/handbook/frame-001200.png" docs/screens/heroes/hero-handbook.png
cp "$work/handbook/frame-001350.png" docs/screens/heroes/skill-handbook.png
cp "$work/handbook/frame-001550.png" docs/screens/heroes/handbook-card.png
cp "$work/handbook/frame-001700.png" docs/screens/heroes/handbook-card-next.png
# The tarot draw from the resource panel's bonus menu after the scripted login of
# data/transcripts/tarot.txt (docs/screens/summon/): its first state, the odds panel, the
# hero-card picker, a draw's confirmation, its effect and the prize popup.
mkdir -p "$work/tarot" docs/screens/summon
"$server" data/transcripts/tarot.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/tarot.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/tarot" --every 50 --frames 1750 --tap "$login_tap" \
  --tap 850:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand \
  --tap 900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/TarotCard \
  --tap 1000:Canvas/TarotCard/ButtonRoot/ButtonRatio --tap 1100:Canvas/TarotCard/RewardRatio/ButtonClose \
  --tap 1200:Canvas/TarotCard/ButtonRoot/ButtonSwitchPawn --tap 1300:Canvas/TarotCard/Content/Background/ButtonClose \
  --tap 1340:Canvas/TarotCard/ButtonRoot/ButtonSummon \
  --tap '1450:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "$@" >/dev/null
cp "$work/tarot/frame-000950.png" docs/screens/summon/tarot-first-state.png
cp "$work/tarot/frame-001050.png" docs/screens/summon/tarot-odds-panel.png
cp "$work/tarot/frame-001250.png" docs/screens/summon/tarot-hero-card-picker.png
cp "$work/tarot/frame-001400.png" docs/screens/summon/tarot-draw-confirmation.png
cp "$work/tarot/frame-001500.png" docs/screens/summon/tarot-draw-effect.png
cp "$work/tarot/frame-001700.png" docs/screens/summon/tarot-prize-popup.png
# The hero story popup (the last hero of the barracks, with an unclaimed handbook reward
# added to the sample login), the skill catalogue from the hub's button, its passive tab
# and the obtain redirector of its first entry (docs/screens/heroes/).
sed 's/^PlayerLoginFinish/PlayerPawnHandbookLoad records=[{mPawnKind=104 mEverPossess=1 mReward=0 mTotalNum=1}]\nPlayerLoginFinish/' \
  data/transcripts/login.txt >"$work/story-login.txt"
mkdir -p "$work/story" "$work/catalog"
"$server" "$work/story-login.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/story.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/story" --every 50 --frames 1500 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' \
  --tap 1250:Canvas/Pawn/Content/Attributes/PawnSwitch/ButtonPrev \
  --tap 1400:Canvas/Pawn/Content/RightCenterLayout/ButtonStory "$@" >/dev/null
cp "$work/story/frame-001500.png" docs/screens/heroes/story-popup.png
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/catalog.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/catalog" --every 50 --frames 1400 --tap "$login_tap" \
  --tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ButtonSkillCatalog \
  --tap 1100:Canvas/SkillCatalog/Scroll/Viewport/Layout/Entry0/ButtonDetails \
  --tap 1200:Canvas/SkillObtainRedirector/Window/ButtonClose \
  --tap 1300:Canvas/SkillCatalog/TabBar/TabPassive "$@" >/dev/null
cp "$work/catalog/frame-001050.png" docs/screens/heroes/skill-catalog.png
cp "$work/catalog/frame-001150.png" docs/screens/heroes/skill-obtain-redirector.png
cp "$work/catalog/frame-001400.png" docs/screens/heroes/skill-catalog-passive.png
# The compact hero preview of the roster's first hero, as the summon result opens it
# (the developer build's --show-dialog hero-preview) (docs/screens/heroes/).
mkdir -p "$work/preview"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/preview.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/preview" --every 50 --frames 1100 --tap "$login_tap" --show-dialog 900:hero-preview "$@" >/dev/null
cp "$work/preview/frame-001100.png" docs/screens/heroes/hero-preview.png
# The level reset from the barracks' reset button: its first state, then the first
# listed hero chosen with its preview (docs/screens/heroes/).
mkdir -p "$work/levelreset"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/levelreset.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/levelreset" --every 50 --frames 1400 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap 1100:Canvas/Barracks/TeamSection/ButtonLayout/ButtonLevelReset \
  --tap '1250:Canvas/PawnLevelResetor/Window/Content/ScrollView/Layout/Template(Clone)' "$@" >/dev/null
cp "$work/levelreset/frame-001200.png" docs/screens/heroes/level-reset.png
cp "$work/levelreset/frame-001400.png" docs/screens/heroes/level-reset-chosen.png
# The merge path preview of the barracks' first hero from its detail screen's merge
# preview button, and the rarity upgrade over the sample roster of the developer scene
# RarityUpgradeShowcase (a build other than release) (docs/screens/heroes/).
mkdir -p "$work/merge-preview"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/merge-preview.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/merge-preview" --every 50 --frames 1400 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' \
  --tap 1250:Canvas/Pawn/Content/Attributes/ButtonPawnMergePreview "$@" >/dev/null
cp "$work/merge-preview/frame-001400.png" docs/screens/heroes/merge-preview.png
"$client" --data data --persistent "$work/rarity-upgrade.prefs" --headless --log-level warning \
  --scene RarityUpgradeShowcase --frames 91 --screenshot docs/screens/heroes/rarity-upgrade.png --at-frame 90 "$@" >/dev/null
# The batch merge over the roster's same-hero merges after the scripted login of
# data/transcripts/batchmerge.txt, opened as the temple of ascension opens it (the
# developer build's --show-dialog batch-merge) (docs/screens/heroes/): its first state,
# a merge unticked, the raised heroes after the request, the items the fodder returned.
mkdir -p "$work/batch-merge" docs/screens/heroes
"$server" data/transcripts/batchmerge.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/batch-merge.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/batch-merge" --every 50 --frames 1500 --tap "$login_tap" --show-dialog 900:batch-merge \
  --tap '1050:Canvas/PawnBatchMergeConfirm/Window/Scroll/Viewport/Layout/Template(Clone)/Combine/CheckMark' \
  --tap '1150:Canvas/PawnBatchMergeConfirm/Window/Scroll/Viewport/Layout/Template(Clone)/Combine/CheckMark' \
  --tap 1200:Canvas/PawnBatchMergeConfirm/Window/ButtonProceed \
  --tap 1350:Canvas/PawnBatchMergeConfirm/Result "$@" >/dev/null
cp "$work/batch-merge/frame-001000.png" docs/screens/heroes/batch-merge.png
cp "$work/batch-merge/frame-001100.png" docs/screens/heroes/batch-merge-unticked.png
cp "$work/batch-merge/frame-001300.png" docs/screens/heroes/batch-merge-result.png
cp "$work/batch-merge/frame-001500.png" docs/screens/heroes/batch-merge-returned-items.png
# The temple of ascension from the barracks' batch-merge button after the scripted login
# of data/transcripts/temple.txt: its first state, a primary hero with both fodder slots
# filled, the confirm panel, the reveal under way and ended, then the returned items
# (docs/screens/heroes/).
mkdir -p "$work/temple"
temple_grid=Canvas/TempleOfAscension/Content/Scroll/Viewport/Content
"$server" data/transcripts/temple.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/temple.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/temple" --every 10 --frames 2000 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap 1100:Canvas/Barracks/TeamSection/ButtonLayout/ButtonBatchMerge \
  --tap 1300:$temple_grid/Entry0 --tap 1350:$temple_grid/Entry1 --tap 1400:$temple_grid/Entry2 \
  --tap 1450:Canvas/TempleOfAscension/ButtonMerge \
  --tap 1550:Canvas/TempleOfAscension/MergeConfirm/Window/ButtonLayout/ButtonOK \
  --tap 1900:Canvas/TempleOfAscension/MergeSuccess/Background "$@" >/dev/null
cp "$work/temple/frame-001250.png" docs/screens/heroes/temple-first-state.png
cp "$work/temple/frame-001440.png" docs/screens/heroes/temple-fodder-filled.png
cp "$work/temple/frame-001500.png" docs/screens/heroes/temple-merge-confirm.png
cp "$work/temple/frame-001650.png" docs/screens/heroes/temple-merge-reveal.png
cp "$work/temple/frame-001850.png" docs/screens/heroes/temple-merge-result.png
cp "$work/temple/frame-001950.png" docs/screens/heroes/temple-returned-items.png
# The single-hero merge screen of the roster's first hero (the developer build's
# --show-dialog hero-merge) (docs/screens/heroes/).
mkdir -p "$work/merge"
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/merge.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/merge" --every 50 --frames 1300 --tap "$login_tap" --show-dialog 900:hero-merge "$@" >/dev/null
cp "$work/merge/frame-001300.png" docs/screens/heroes/hero-merge.png
# The resonating crystal from the barracks' crystal button (docs/screens/heroes/advancement/):
# the login's transcript with the crystal's rules written into its configuration record
# (6 slots shown, 1 by default, a day's cooldown, 20 gold an hour, caps 100/140/180, growth
# from level 240; the rules start at byte 514 of the record) and two top heroes; its first
# state, the take-out confirmation of slot 1, the hero picker of slot 2 and the unlock offer
# of slot 4.
mkdir -p "$work/crystal" docs/screens/heroes/advancement
{
  sed -E 's/^(raw ServerConfigurationLoad .{1028}).{64}/\106000100805101000000000014000000640000008c000000b4000000f0000000/' \
    data/transcripts/login.txt
  echo 'ResonatingCrystalTopPawnsNotify pawns=[13, 11, 0, 0]'
} >"$work/crystal.txt"
"$server" "$work/crystal.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/crystal.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/crystal" --every 100 --frames 2000 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap 1000:Canvas/Barracks/TeamSection/ButtonLayout/ButtonResonate \
  --tap 1200:Canvas/ResonatingCrystal/Scroll/Viewport/Grid/Slot_1 \
  --tap '1400:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonCancel' \
  --tap 1600:Canvas/ResonatingCrystal/Scroll/Viewport/Grid/Slot_2 \
  --tap 1750:Canvas/PawnSelector/Window/ButtonClose \
  --tap 1900:Canvas/ResonatingCrystal/Scroll/Viewport/Grid/Slot_4 "$@" >/dev/null
cp "$work/crystal/frame-001200.png" docs/screens/heroes/advancement/crystal.png
cp "$work/crystal/frame-001300.png" docs/screens/heroes/advancement/crystal-take-out.png
cp "$work/crystal/frame-001700.png" docs/screens/heroes/advancement/crystal-hero-picker.png
cp "$work/crystal/frame-002000.png" docs/screens/heroes/advancement/crystal-unlock.png
# The limit-break screen of the roster's first hero (the developer build's --show-dialog
# limit-break) with its hero picker for the fodder, and the awakening screen from the hero
# detail's awaken button of the barracks' first hero, at its level cap
# (docs/screens/heroes/advancement/).
mkdir -p "$work/limit-break" "$work/awakening" docs/screens/heroes/advancement
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/limit-break.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/limit-break" --every 50 --frames 1500 --tap "$login_tap" --show-dialog 900:limit-break \
  --tap 1300:Canvas/PawnLimitBreak/Operation/Fodder "$@" >/dev/null
cp "$work/limit-break/frame-001250.png" docs/screens/heroes/advancement/limit-break.png
cp "$work/limit-break/frame-001500.png" docs/screens/heroes/advancement/limit-break-fodder-picker.png
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/awakening.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/awakening" --every 50 --frames 1500 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' \
  --tap 1250:Canvas/Pawn/Content/RightButtonLayout/ButtonAwaken "$@" >/dev/null
cp "$work/awakening/frame-001500.png" docs/screens/heroes/advancement/awakening.png
# The gem board panel of the roster's first hero (developer dialog gem-board;
# docs/screens/heroes/advancement/): the login's transcript with a Fire heart gem in its
# core socket and a Fire gem in socket 1; the board with the Fire harmonic steps, the
# change-gem screen its socket 1 tooltip opens and the gem reinforcement opened from there.
mkdir -p "$work/gemboard" docs/screens/heroes/advancement
sed -E -e 's/^GearLoad records=\[/GearLoad records=[{mID=81 mKind=71001 mQuality=2 mLevel=5}, {mID=82 mKind=71071 mLevel=3}, /' \
  -e 's/^LoadoutLoad records=\[\{mID=1 mPawnID=11 mGears=\[21, 22\]\}/LoadoutLoad records=[{mID=1 mPawnID=11 mGears=[21, 22, 81, 82] mGearPlaces=[0, 0, 0, 1]}/' \
  data/transcripts/login.txt >"$work/gemboard.txt"
"$server" "$work/gemboard.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/gemboard.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/gemboard" --every 50 --frames 1500 --tap "$login_tap" --show-dialog 900:gem-board \
  --tap '1000:Canvas/DeveloperGemBoard/PawnConstellation(Clone)/Backdrop/Root/Sockets/Socket1' \
  --tap 1100:TooltipsCanvas/Tooltips/Gem/ButtonChange \
  --tap 1300:Canvas/ChangeGem/Window/Current/ButtonLayout/ButtonReinforce "$@" >/dev/null
cp "$work/gemboard/frame-000950.png" docs/screens/heroes/advancement/gem-board.png
cp "$work/gemboard/frame-001250.png" docs/screens/heroes/advancement/change-gem.png
cp "$work/gemboard/frame-001500.png" docs/screens/heroes/advancement/gem-reinforce.png
# Change skill from the hero detail screen's ultra cell, then skill upgrade from its
# preview and the stacked item consume popup (docs/screens/heroes/advancement/): the
# login's transcript with a maximum skill level of 3 and a salvage ratio of 0.5 written
# into its configuration record (the rules start at byte 490), 120 stored skill
# experience, a few ultra and passive scrolls; change skill's first state, a previewed
# scroll, skill upgrade's first state, its automatic fill and the consume popup.
# The server's skill rules: level 3 the top of every rarity, scrolls salvaged at half their
# experience (the login's own configuration leaves them 0).
skill_rules='s/^(raw ServerConfigurationLoad .{980}).{48}/\103000000030000000300000003000000030000000000003f/'
mkdir -p "$work/skill" docs/screens/heroes/advancement
{
  sed -E -e "$skill_rules" \
    -e 's/ mGuideStep=99/ mSkillExp=120 mGuideStep=99/' -e '/^PlayerLoginFinish/,$d' data/transcripts/login.txt
  echo 'GearLoad records=[{mID=21 mKind=40101 mLevel=3}, {mID=22 mKind=50111}, {mID=23 mKind=60011}, {mID=24 mKind=21011 mLevel=1}, {mID=25 mKind=21042}, {mID=26 mKind=21072 mLevel=1}, {mID=27 mKind=21013}, {mID=28 mKind=21101 mExclusivePawnID=13 mLevel=2}, {mID=29 mKind=30011 mLevel=1}, {mID=30 mKind=30021}, {mID=31 mKind=30021}, {mID=32 mKind=30032}]'
  echo 'LoadoutLoad records=[{mID=1 mPawnID=11 mGears=[21, 22, 24]}, {mID=2 mPawnID=12 mGears=[23]}, {mID=3 mPawnID=13}]'
  sed -n '/^PlayerLoginFinish/,$p' data/transcripts/login.txt
} >"$work/skill.txt"
"$server" "$work/skill.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/skill.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/skill" --every 100 --frames 2100 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' \
  --tap 1250:Canvas/Pawn/Content/Attributes/ButtonGroup/ButtonSkill \
  --tap 1350:Canvas/Pawn/Content/Attributes/SkillPanel/Talent/Icon \
  --tap '1500:Canvas/ChangeSkill/Window/Lists/LearnedList/Layout/Template(Clone)' \
  --tap 1600:Canvas/ChangeSkill/Window/New/ButtonUpgrade \
  --tap 1800:Canvas/SkillUpgrade/Window/ButtonFill \
  --tap 1900:Canvas/SkillUpgrade/Window/Content/FoddersRoot/Scroll/Viewport/Layout/Fodder0 "$@" >/dev/null
cp "$work/skill/frame-001400.png" docs/screens/heroes/advancement/change-skill.png
cp "$work/skill/frame-001500.png" docs/screens/heroes/advancement/change-skill-preview.png
cp "$work/skill/frame-001700.png" docs/screens/heroes/advancement/skill-upgrade.png
cp "$work/skill/frame-001900.png" docs/screens/heroes/advancement/skill-upgrade-filled.png
cp "$work/skill/frame-002100.png" docs/screens/heroes/advancement/stacked-item-consume.png
# Skin reinforce and the growth guide (docs/screens/heroes/advancement/): the login's
# transcript with the first hero's skin 101071 at grade 2 and five of its shards; the skin
# viewer's reinforce button opens skin reinforce, whose autofill chooses the step's two
# shards and whose material card opens the shard selector. The hub's growth button opens
# the growth guide: its advice, the resources with the first entry folded open, the
# recommended squads and the answers.
mkdir -p "$work/skin" "$work/growth" docs/screens/heroes/advancement
sed 's/^PlayerLoginFinish/GearLoad records=[{mID=61 mKind=101071 mQuality=1}]\nShardLoad records=[{mID=71 mType=1003 mKind=101071 mAmount=5}]\nPlayerLoginFinish/' \
  data/transcripts/login.txt >"$work/skin.txt"
"$server" "$work/skin.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/skin.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/skin" --every 50 --frames 1800 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' \
  --tap 1250:Canvas/Pawn/Content/LeftButtonLayout/ButtonSkin \
  --tap 1350:Canvas/Pawn/SkinViewer/Window/Content/BottomSection/Scroll/Viewport/Layout/Slot1 \
  --tap 1400:Canvas/Pawn/SkinViewer/Window/ButtonLayout/ButtonReinforce \
  --tap 1550:Canvas/SkinReinforce/Window/ButtonLayout/ButtonAutofill \
  --tap '1650:Canvas/SkinReinforce/Window/Materials/Layout/Template(Clone)' "$@" >/dev/null
cp "$work/skin/frame-001500.png" docs/screens/heroes/advancement/skin-reinforce.png
cp "$work/skin/frame-001600.png" docs/screens/heroes/advancement/skin-reinforce-autofill.png
cp "$work/skin/frame-001800.png" docs/screens/heroes/advancement/shard-selector.png
growth=Canvas/CharacterGrowth/Window
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/growth.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/growth" --every 50 --frames 1600 --tap "$login_tap" \
  --tap 900:Canvas/Castle/MinorSystems/LowerCanvas/MiddleRightGroup/CharacterGrowth \
  --tap 1100:$growth/TabControl/Viewport/TabItems/Tab1/InActive \
  --tap 1150:$growth/Contents/Content1/Viewport/Layout/Entry0/Bg \
  --tap 1300:$growth/TabControl/Viewport/TabItems/Tab2/InActive \
  --tap 1450:$growth/TabControl/Viewport/TabItems/Tab3/InActive \
  --tap 1500:$growth/Contents/Content3/Viewport/Layout/Entry0/Icon "$@" >/dev/null
cp "$work/growth/frame-001050.png" docs/screens/heroes/advancement/growth-advice.png
cp "$work/growth/frame-001250.png" docs/screens/heroes/advancement/growth-resources.png
cp "$work/growth/frame-001400.png" docs/screens/heroes/advancement/growth-squads.png
cp "$work/growth/frame-001600.png" docs/screens/heroes/advancement/growth-answers.png
# The fetters from the barracks' fetter button (docs/screens/heroes/advancement/): the
# login's transcript with the fetter group of kind 3 (own hero 13, lent out in aid slot 0,
# and the lent hero 7001 of player 7001) and the answers to the list's two lent-hero loads;
# the list, the setting screen of fetter 3, its hero description after a portrait tap, and
# the hero aid screen.
mkdir -p "$work/fetter" docs/screens/heroes/advancement
{
  cat data/transcripts/login.txt
  echo 'PawnAidOwnerNotify slot=0 pawn=13 aid=4294972007'
  echo 'PawnFetterLoad aids=[4294972007, 0, 0, 0] groups=[{mKind=3 mApplyStep=1 mPawn=[{mPawnAidID=4294972007 mPawnKind=107 mPawnID=13 mPawnRarity=4 mPawnLevel=25}, {mPawnAidID=7001 mPawnKind=108 mPawnID=61 mPawnRarity=3 mPawnLevel=30}, {}]}]'
  for load in 1 2; do
    echo 'await PawnAidOtherLoad'
    echo 'PawnAidOtherLoad aids=[{mPlayerID=5100 mGuildID=9 mLastTimeStamp=1766990010 mBase={mPawnAidID=7001 mPawnKind=108 mPawnID=61 mPawnRarity=3 mPawnLevel=30}}]'
  done
} >"$work/fetter.txt"
"$server" "$work/fetter.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/fetter.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/fetter" --every 100 --frames 2000 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap 1000:Canvas/Barracks/TeamSection/ButtonLayout/ButtonFetter \
  --tap 1200:Canvas/PawnFetter/Content/FrameList/Scroll/Viewport/Layout/Fetter-3 \
  --tap 1400:Canvas/PawnFetterSetting/Content/PortraitFrame/Portrait-Slot2 \
  --tap 1600:Canvas/PawnFetterSetting/Content/Top/ButtonClose \
  --tap 1800:Canvas/PawnFetter/Bottom/ButtonPawnAid "$@" >/dev/null
cp "$work/fetter/frame-001100.png" docs/screens/heroes/advancement/fetter-list.png
cp "$work/fetter/frame-001300.png" docs/screens/heroes/advancement/fetter-setting.png
cp "$work/fetter/frame-001500.png" docs/screens/heroes/advancement/fetter-hero-description.png
cp "$work/fetter/frame-002000.png" docs/screens/heroes/advancement/hero-aid.png
# The star stones from the hero detail screen's star-stone button (docs/screens/heroes/advancement/):
# hero 11 made a hero of origin rarity 3 at level 45 (three of six sockets open) wearing a
# core and two common stones of its faction, two more in the inventory; the board with the
# core socket selected, socket 2 selected, and the reinforce screen with a target chosen.
# The account has seen the star stones' first-time guide, which would cover the board.
mkdir -p "$work/starstone" docs/screens/heroes/advancement
sed -e 's/^CompendiumLoad /GuideClearLoad records=[{type=1029 time=1766990000}]\nCompendiumLoad /' \
  -e 's/{mID=11 mKind=101 mRarity=3 mLevel=20 mExperience=150 mAwakeningTier=1}/{mID=11 mKind=109 mRarity=5 mLevel=45}/' \
  -e 's/{mID=23 mKind=60011}]/{mID=23 mKind=60011}, {mID=701 mKind=70300 mQuality=4}, {mID=702 mKind=70301 mQuality=3}, {mID=703 mKind=70303 mQuality=6}, {mID=704 mKind=70102 mQuality=2}, {mID=705 mKind=70302 mQuality=1}]/' \
  -e 's/{mID=1 mPawnID=11 mGears=\[21, 22\]}/{mID=1 mPawnID=11 mGears=[21, 22, 701, 702, 703] mGearPlaces=[0, 0, 0, 1, 2]}/' \
  data/transcripts/login.txt >"$work/starstone.txt"
"$server" "$work/starstone.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/starstone.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/starstone" --every 100 --frames 2200 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' \
  --tap 1400:Canvas/Pawn/Content/Attributes/GearPanel/ButtonStarStone \
  --tap 1600:Canvas/PawnStarStone/StarStoneMainPage/StarStonesConstellation/Sockets/Socket2 \
  --tap 1800:Canvas/PawnStarStone/ButtonLayout/ButtonUpgrade \
  --tap '2000:Canvas/StarStoneReinforce/StarStoneMaterials/Background/Materials/Layout/Template(Clone)' "$@" >/dev/null
cp "$work/starstone/frame-001500.png" docs/screens/heroes/advancement/star-stone.png
cp "$work/starstone/frame-001700.png" docs/screens/heroes/advancement/star-stone-socket.png
cp "$work/starstone/frame-002200.png" docs/screens/heroes/advancement/star-stone-reinforce.png
# gear_viewer_run NAME TRANSCRIPT FRAMES [client options...]: the transcript's login, the
# barracks' first hero, its weapon slot in the gear viewer and the first listed piece
# equipped by the viewer's alter button, then the options' taps, a picture every 100 frames.
gear_viewer_run() {
  local name=$1 transcript=$2 frames=$3
  shift 3
  mkdir -p "$work/$name" docs/screens/gear
  "$server" "$transcript" "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --screenshots "$work/$name" --every 100 --frames "$frames" --tap "$login_tap" \
    --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
    --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' \
    --tap 1250:Canvas/Pawn/Content/Attributes/GearPanel/GearWeapon \
    --tap '1400:Canvas/GearViewer/Window/GearListing/Layout/Template(Clone)' \
    --tap 1450:Canvas/GearViewer/Window/ButtonLayout/ButtonAlter "$@" >/dev/null
}
# The gear screens (docs/screens/gear/): the login's transcript with two unworn swords and
# some reinforce oil; the gear viewer with a listed sword equipped, then gear reinforce from
# its upgrade button, first as it opens and then with the oil chosen by autofill.
sed -e 's/^PlayerLoginFinish/GearAdd mID=91 mKind=40101\nGearAdd mID=92 mKind=41101\nPlayerLoginFinish/' \
  -e 's/^\(PlayerLoad .*\) mGuideStep=99/\1 mReinforceOils=[12, 2, 0, 0, 0] mHalidomReinforcePoint=20 mGuideStep=99/' \
  data/transcripts/login.txt >"$work/gear.txt"
gear_viewer_run gear "$work/gear.txt" 1900 \
  --tap 1600:Canvas/GearViewer/Window/ButtonLayout/ButtonUpgrade \
  --tap 1800:Canvas/GearReinforce/Window/ButtonLayout/ButtonAutofill "$@"
cp "$work/gear/frame-001500.png" docs/screens/gear/gear-viewer.png
cp "$work/gear/frame-001700.png" docs/screens/gear/gear-reinforce.png
cp "$work/gear/frame-001900.png" docs/screens/gear/gear-reinforce-autofill.png
# The gear upgrade screen (docs/screens/gear/): the login's transcript with more silver
# (200,000: one level costs 23,920 and the quick upgrade's four 179,860, past the 5,000),
# refining ore and an unworn sword of the highest rarity at level 3 with two rolled
# abilities; the viewer equips it and its refine button opens the screen on its refine
# tab; a refine proposal; the upgrade tab asks to discard it; the upgrade panel; then one
# level bought.
{
  sed -e 's/mMoney=\[5000, 120\]/mMoney=[200000, 120] mOres=[40]/' \
    -e 's/^PlayerLoginFinish/GearAdd mID=93 mKind=40501 mLevel=3 mRolledAbilities=[99001, 99005, 0]\nPlayerLoginFinish/' \
    data/transcripts/login.txt
  echo 'await GearRefine'
  # The proposal: one gear record (id 93, kind 40501, level 3) with three rolled abilities.
  echo "raw GearRefine 5d000000359e0000000000000000030000000000ba820100be820100bf820100$(printf '00000000%.0s' {1..9})"
  echo 'await GearRefineDecision'
  echo 'raw GearRefineDecision 5d000000'
  echo 'await GearUpgrade'
  echo 'GearUpdate mID=93 mKind=40501 mLevel=4 mRolledAbilities=[99001, 99005, 0]'
  echo 'MoneyUpdate index=0 amount=176080'
  echo 'raw GearUpgrade 5d000000'
} >"$work/gearupgrade.txt"
gear_viewer_run gearupgrade "$work/gearupgrade.txt" 2500 \
  --tap 1600:Canvas/GearViewer/Window/ButtonLayout/ButtonRefine \
  --tap 1750:Canvas/GearUpgrade/Window/Refine/Refinable/ButtonRefine \
  --tap '1950:Canvas/GearUpgrade/Window/TabBar/Template(Clone)' \
  --tap '2150:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' \
  --tap 2350:Canvas/GearUpgrade/Window/Upgrade/Upgradable/ButtonUpgrade "$@"
cp "$work/gearupgrade/frame-001700.png" docs/screens/gear/gear-upgrade.png
cp "$work/gearupgrade/frame-001900.png" docs/screens/gear/gear-upgrade-proposal.png
cp "$work/gearupgrade/frame-002100.png" docs/screens/gear/gear-upgrade-discard.png
cp "$work/gearupgrade/frame-002300.png" docs/screens/gear/gear-upgrade-upgrade-tab.png
cp "$work/gearupgrade/frame-002500.png" docs/screens/gear/gear-upgrade-levelled.png
# The player profile from the dashboard's account button and the talent tree from its
# talent button (docs/screens/heroes/advancement/): the login's transcript with the common
# talent at level 5 and a knight talent; the profile, its avatar selector, the tree, the
# common and the knight talent's panels and the list of every effect.
mkdir -p "$work/profile" docs/screens/heroes/advancement
{
  cat data/transcripts/login.txt
  echo 'TalentUpdate mKind=0 mLevel=5'
  echo 'TalentUpdate mKind=201 mLevel=3'
} >"$work/profile.txt"
"$server" "$work/profile.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/profile.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/profile" --every 100 --frames 2000 --tap "$login_tap" \
  --tap 900:Canvas/Dashboard/Account \
  --tap 1050:Canvas/Character/Window/ButtonChangePortrait \
  --tap 1200:Canvas/Character/Window/AvatarSelector/Frame/ButtonClose \
  --tap 1300:Canvas/Character/Window/ButtonTalent \
  --tap 1550:Canvas/TalentTree/ScrollView/Viewport/Content/Talents/CommonTalent \
  --tap 1700:Canvas/TalentTree/ScrollView/Viewport/Content/Talents/Talent201 \
  --tap 1850:Canvas/TalentTree/ButtonViewAll "$@" >/dev/null
cp "$work/profile/frame-001000.png" docs/screens/heroes/advancement/profile.png
cp "$work/profile/frame-001100.png" docs/screens/heroes/advancement/profile-avatars.png
cp "$work/profile/frame-001500.png" docs/screens/heroes/advancement/talent-tree.png
cp "$work/profile/frame-001600.png" docs/screens/heroes/advancement/talent-common.png
cp "$work/profile/frame-001800.png" docs/screens/heroes/advancement/talent-knight.png
cp "$work/profile/frame-002000.png" docs/screens/heroes/advancement/talent-effects.png
# The held-item detail screens (docs/screens/gear/): the login's transcript with a gem and
# a skill scroll added; the developer dialogs open the worn sword's, the gem's and the
# scroll's details in turn, then the scroll's salvage confirmation.
mkdir -p "$work/itemdetail" docs/screens/gear
sed -E -e "$skill_rules" \
  -e 's/^PlayerLoginFinish/GearAdd mID=95 mKind=70101 mLevel=2\nGearAdd mID=96 mKind=30011 mLevel=2\nPlayerLoginFinish/' \
  data/transcripts/login.txt >"$work/itemdetail.txt"
"$server" "$work/itemdetail.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/itemdetail.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/itemdetail" --every 100 --frames 2400 --tap "$login_tap" \
  --show-dialog 900:item-gear --tap 1150:Canvas/ItemDetailGear/Window/ButtonClose \
  --show-dialog 1400:item-gem --tap 1650:Canvas/ItemDetailGem/Window/ButtonClose \
  --show-dialog 1900:item-skill-scroll \
  --tap 2200:Canvas/ItemDetailSkillScroll/Window/ButtonSalvage "$@" >/dev/null
cp "$work/itemdetail/frame-001100.png" docs/screens/gear/item-detail-gear.png
cp "$work/itemdetail/frame-001600.png" docs/screens/gear/item-detail-gem.png
cp "$work/itemdetail/frame-002100.png" docs/screens/gear/item-detail-skill-scroll.png
cp "$work/itemdetail/frame-002400.png" docs/screens/gear/item-detail-skill-scroll-salvage.png
# The shard details (docs/screens/gear/): the login's transcript with 95 gear shards and
# 120 shards of one hero; the gear shard detail from its developer dialog, then the hero
# shard detail from its own, in single and then batch mode.
mkdir -p "$work/shards" docs/screens/gear
{
  sed '/PlayerLoginFinish/,$d' data/transcripts/login.txt
  echo 'ShardLoad records=[{mID=41 mType=1002 mKind=40101 mAmount=95}, {mID=42 mType=1001 mKind=104 mAmount=120}]'
  sed -n '/PlayerLoginFinish/,$p' data/transcripts/login.txt
} >"$work/shards.txt"
"$server" "$work/shards.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/shards.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/shards" --every 100 --frames 1700 --tap "$login_tap" \
  --show-dialog 900:gear-shard \
  --tap 1050:Canvas/ItemDetailShard/Window/ButtonClose \
  --show-dialog 1200:hero-shard \
  --tap 1450:Canvas/ItemDetailShardPawn/Window/ButtonLayout/ButtonBatch "$@" >/dev/null
cp "$work/shards/frame-001000.png" docs/screens/gear/gear-shard-detail.png
cp "$work/shards/frame-001400.png" docs/screens/gear/hero-shard-detail.png
cp "$work/shards/frame-001600.png" docs/screens/gear/hero-shard-batch.png

# resource detail (docs/screens/gear/): the login's account given two wooden chests for
# the key it holds, opened by the developer dialog as the inventory would; then the batch
# amount, as many crates as the key opens.
mkdir -p "$work/lootcrate" docs/screens/gear
sed 's/^LootcrateKeyLoad .*/LootcrateLoad records=[{mKind=1 mAmount=2}]\n&/' data/transcripts/login.txt >"$work/lootcrate.txt"
"$server" "$work/lootcrate.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/lootcrate.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/lootcrate" --every 100 --frames 1400 --tap "$login_tap" \
  --show-dialog 1100:lootcrate \
  --tap 1250:Canvas/ItemDetailResource/Window/ButtonLayout/ButtonBatch "$@" >/dev/null
cp "$work/lootcrate/frame-001200.png" docs/screens/gear/resource-lootcrate.png
cp "$work/lootcrate/frame-001400.png" docs/screens/gear/resource-lootcrate-batch.png

# inventory (docs/screens/gear/): the login's transcript with a few more pieces of gear, a
# gem, gear shards and two wooden chests; opened from the resource panel's bonus menu on the Gear tab, then
# the hero shard and Resource tabs.
mkdir -p "$work/inventory" docs/screens/gear
{
  sed '/PlayerLoginFinish/,$d' data/transcripts/login.txt
  echo 'GearLoad records=[{mID=21 mKind=40101 mLevel=3}, {mID=22 mKind=50111}, {mID=23 mKind=60011}, {mID=24 mKind=40201}, {mID=25 mKind=50211 mLevel=5}, {mID=26 mKind=51311}, {mID=27 mKind=41101}, {mID=28 mKind=70100}]'
  echo 'ShardLoad records=[{mID=32 mType=1002 mKind=40101 mAmount=12}]'
  echo 'LootcrateLoad records=[{mKind=1 mAmount=2}]'
  sed -n '/PlayerLoginFinish/,$p' data/transcripts/login.txt
} >"$work/inventory.txt"
"$server" "$work/inventory.txt" "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/inventory.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/inventory" --every 100 --frames 1500 --tap "$login_tap" \
  --tap 850:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand \
  --tap 900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/Inventory \
  --tap 1050:Canvas/Inventory/Window/TabBar/Tab4 \
  --tap 1250:Canvas/Inventory/Window/TabBar/Tab7 "$@" >/dev/null
cp "$work/inventory/frame-001000.png" docs/screens/gear/inventory-gear.png
cp "$work/inventory/frame-001200.png" docs/screens/gear/inventory-hero-shards.png
cp "$work/inventory/frame-001400.png" docs/screens/gear/inventory-resources.png

# workshop (docs/screens/gear/): the barracks' workshop button from the tray, the hero
# tab with the prompt; then the first hero selected with its salvage preview.
mkdir -p "$work/workshop" docs/screens/gear
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/workshop.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/workshop" --every 100 --frames 1500 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks \
  --tap 1100:Canvas/Barracks/TeamSection/ButtonLayout/ButtonWorkshop \
  --tap '1300:Canvas/Workshop/Content/PawnListing/Layout/Template(Clone)/Collider' "$@" >/dev/null
cp "$work/workshop/frame-001200.png" docs/screens/gear/workshop-heroes.png
cp "$work/workshop/frame-001500.png" docs/screens/gear/workshop-hero-selected.png

# The Realm run's inventory, loot choice, talent choice and talent viewer
# (docs/screens/mapmode/): a copy of data/transcripts/realm.txt whose run holds more loose
# gear and gems (one found, not yet taken) and three season talents, whose first chest
# offers a weapon, a gem or 30 currency with 10 energy for all, and which ends after the
# chest with three talents drawn. First the main menu's inventory with its two tabs; then
# the chest's choice, the weapon taken, the talent choice at the run's end; and the
# entrance's talent viewer, the entrance reached from the world map.
sed -e 's/^RealmGearLoad records=\[/&{mInstance={mID=953 mKind=40201 mQuality=1 mLevel=2}}, {mInstance={mID=954 mKind=41101 mLevel=1}}, {mInstance={mID=955 mKind=70101 mLevel=1}}, {mInstance={mID=956 mKind=70201 mLevel=2}}, {mInstance={mID=957 mKind=40301 mLevel=1} mObtainStatus=1}, /' \
  -e '/^RealmZoneInstanceLoad/i RealmTalentLoad records=[{mKind=101 mLevel=2}, {mKind=201 mLevel=1}, {mKind=202 mLevel=3}, {mKind=401 mLevel=1}]' \
  -e 's/^RealmObtainableTrigger encounter=1 .*/raw RealmObtainableTrigger 0100000003000100c0030000099d000000000000010002000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001000100c1030000d5110100000000000000010000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000010002001e000000010005000a000000/' \
  data/transcripts/realm.txt >"$work/realm-pickers.txt"
echo 'RealmTalentUnlock records=[{mKind=102 mLevel=1}, {mKind=203 mLevel=2}, {mKind=304 mLevel=1}]' >>"$work/realm-pickers.txt"
echo 'RealmGameOver' >>"$work/realm-pickers.txt"
# nth NAME SCREEN N: the N-th picture of the screen in the run's folder.
nth() { ls "$work/$1"/*-"$2".png | sed -n "$3p"; }
scripted realm-inventory "$work/realm-pickers.txt" --frames 1300 --tap "$login_tap" --show-dialog 40:realm \
  --tap 900:MapUI/MainMenu/SystemButtonLayout/AreaInventory/ButtonInventory \
  --tap 1100:RealmInventory/Window/TabBar/Tab1 "$@"
cp "$(nth realm-inventory RealmInventory 1)" docs/screens/mapmode/realm-inventory-gear.png
cp "$(nth realm-inventory RealmInventory 2)" docs/screens/mapmode/realm-inventory-gems.png
scripted realm-pickers "$work/realm-pickers.txt" --frames 2800 --tap "$login_tap" --show-dialog 40:realm \
  --show-dialog 700:realm-auto --tap 2300:RealmObtainablePicker/Window/Layout/Choice0 \
  --tap 2400:RealmObtainablePicker/Window/ButtonLayout/ButtonOK --tap 2550:RealmTalentPicker/Window/Layout/Talent1 \
  --tap 2650:RealmTalentPicker/Window/ButtonLayout/ButtonOK "$@"
cp "$(nth realm-pickers RealmObtainablePicker 1)" docs/screens/mapmode/realm-loot-choice.png
cp "$(nth realm-pickers RealmObtainablePicker 2)" docs/screens/mapmode/realm-loot-choice-weapon-chosen.png
cp "$(nth realm-pickers RealmTalentPicker 1)" docs/screens/mapmode/realm-talent-choice.png
cp "$(nth realm-pickers RealmTalentPicker 2)" docs/screens/mapmode/realm-talent-choice-chosen.png
scripted realm-talent-viewer "$work/realm-pickers.txt" --frames 1600 --tap "$login_tap" \
  --tap 1000:Canvas/SystemTray/ButtonLayout/ButtonAdventure \
  --show-dialog 1100:realm-entrance \
  --tap 1300:Canvas/RealmEntrance/ButtonTalent "$@"
cp "$(nth realm-talent-viewer RealmTalentViewer 1)" docs/screens/mapmode/realm-talent-viewer.png
# The same screens over the sample run as it stands, without talents and with one loose
# armour piece: the inventory's empty gem tab and the viewer's placeholder.
scripted realm-inventory-empty data/transcripts/realm.txt --frames 1300 --tap "$login_tap" --show-dialog 40:realm \
  --tap 900:MapUI/MainMenu/SystemButtonLayout/AreaInventory/ButtonInventory \
  --tap 1100:RealmInventory/Window/TabBar/Tab1 "$@"
cp "$(nth realm-inventory-empty RealmInventory 2)" docs/screens/mapmode/realm-inventory-no-gems.png
scripted realm-talent-viewer-empty data/transcripts/realm.txt --frames 1600 --tap "$login_tap" \
  --tap 1000:Canvas/SystemTray/ButtonLayout/ButtonAdventure \
  --show-dialog 1100:realm-entrance \
  --tap 1300:Canvas/RealmEntrance/ButtonTalent "$@"
cp "$(nth realm-talent-viewer-empty RealmTalentViewer 1)" docs/screens/mapmode/realm-talent-viewer-none-yet.png

# UISystemArena, UIModuleArenaEntrance
# The Arena's entrance from the mode selection (data/transcripts/arena.txt), and the
# notice a Challenge tap gives without a defence team (the same account with team 101
# left out).
mkdir -p docs/screens/modes
arena_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonArena/Button)
scripted arena-entrance data/transcripts/arena.txt --frames 1400 "${arena_taps[@]}" "$@"
cp "$(nth arena-entrance Arena 1)" docs/screens/modes/arena-entrance-season-open.png
sed 's/, {mID=101 mName="Defense" mMembers=\[13, 11, 14, 12\] mLoadouts=\[3, 1, 4, 2\]}//' data/transcripts/arena.txt \
  >"$work/arena-no-defense.txt"
scripted arena-entrance-no-defense "$work/arena-no-defense.txt" --frames 1500 "${arena_taps[@]}" \
  --tap 1300:Canvas/Arena/Entrance/ButtonLayout/ButtonChallenge "$@"
cp "$(nth arena-entrance-no-defense PopupBox 1)" docs/screens/modes/arena-entrance-no-defense-team.png
# Leaderboards: UISystemLeaderboard, UISystemLeaderboardRanging
# The rankings of leaderboard.txt: the front page from the mode selection's Rankings
# button, the campaign board's first page, the list dragged to its load-more row, the
# next page, the last page; then the first Ranging boss's board, its first row's team
# and the player's own team shown. Frames are the runs' own (every 50th kept).
mkdir -p docs/screens/modes
cat data/transcripts/leaderboard.txt data/transcripts/leaderboard-front.txt >"$work/leaderboard-front.txt"
cat data/transcripts/leaderboard.txt data/transcripts/leaderboard-ranging.txt >"$work/leaderboard-ranging.txt"
more=LeaderBoard/LeaderBoardContent/Window/Scroll/Viewport/Layout/LoadMore
scripted leaderboard-front "$work/leaderboard-front.txt" --frames 1700 --every 50 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure \
  --tap 1000:ModeSelection/Scroll/Viewport/WorldRoot/ButtonLeaderboard/Button \
  --tap 1100:LeaderBoard/Window/RankGroup/RankCell3 --show-dialog 1240:leaderboard-scroll-end \
  --tap 1300:"$more" --show-dialog 1340:leaderboard-scroll-end --tap 1400:"$more" \
  --show-dialog 1440:leaderboard-scroll-end "$@"
cp "$work/leaderboard-front/frame-001050.png" docs/screens/modes/leaderboard-front.png
cp "$work/leaderboard-front/frame-001200.png" docs/screens/modes/leaderboard-ranking.png
cp "$work/leaderboard-front/frame-001250.png" docs/screens/modes/leaderboard-load-more.png
cp "$work/leaderboard-front/frame-001350.png" docs/screens/modes/leaderboard-second-page.png
cp "$work/leaderboard-front/frame-001450.png" docs/screens/modes/leaderboard-last-page.png
scripted leaderboard-ranging "$work/leaderboard-ranging.txt" --frames 1400 --every 50 --tap "$login_tap" \
  --show-dialog 1000:leaderboard-ranging \
  --tap 1100:RangingLeaderBoard/Window/Scroll/Viewport/Layout/Rank1/ButtonShowExtension \
  --tap 1200:RangingLeaderBoard/Window/MyRank/Template/ButtonShowExtension "$@"
cp "$work/leaderboard-ranging/frame-001050.png" docs/screens/modes/leaderboard-ranging.png
cp "$work/leaderboard-ranging/frame-001150.png" docs/screens/modes/leaderboard-ranging-team.png
cp "$work/leaderboard-ranging/frame-001250.png" docs/screens/modes/leaderboard-ranging-own-team.png

# Arena challenge page
# The Arena's challenge page against arena.txt and arena-battle.txt, reached from the
# adventure tab's mode selection and the entrance's Challenge: the page, the refresh's
# cool-down on every Refresh button, the team entry against the new rival, its battle
# and result, and the page after the battle with the replaced rival.
cat data/transcripts/arena.txt data/transcripts/arena-battle.txt >"$work/arena-battle.txt"
# From the login to the challenge page, a refresh of the first rival and the battle
# against the new one, confirmed: the challenge run's taps, and the start of the replay's.
arena_battle_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonArena/Button
  --tap 1100:Canvas/Arena/Entrance/ButtonLayout/ButtonChallenge
  --tap 1200:Canvas/Arena/Challenge/Layout/Rival1/ButtonRefresh
  --tap 1300:Canvas/Arena/Challenge/Layout/Rival1/ButtonChallenge
  --tap 1400:Canvas/BattleEntrance2/Window/ButtonLayout/ButtonChallenge
  --tap 1500:BattleResult/ButtonLayout/ButtonConfirm)
scripted arena-challenge "$work/arena-battle.txt" --frames 3600 "${arena_battle_taps[@]}" "$@"
cp "$(nth arena-challenge Arena 3)" docs/screens/modes/arena-challenge-page.png
cp "$(nth arena-challenge Arena 4)" docs/screens/modes/arena-challenge-cooldown.png
cp "$(nth arena-challenge BattleEntrance2 1)" docs/screens/modes/arena-challenge-team-entry.png
cp "$(nth arena-challenge BossTag '$')" docs/screens/modes/arena-challenge-battle.png
cp "$(nth arena-challenge BattleResult '$')" docs/screens/modes/arena-challenge-result.png
cp "$(nth arena-challenge Arena '$')" docs/screens/modes/arena-challenge-after-battle.png
# Ranging boss screen
# (docs/screens/modes/): data/transcripts/ranging.txt on a Monday, reached from the mode
# selection's Ranging button. Dorian's catalog (open), the next catalog (closed today, its
# countdown in red) and the last one; the sweep's popup and its result, the loot of one
# kind added together; the recharge's popup; the boss battle the challenge starts; and,
# for an account below the sweep's VIP level, the lock tip naming that level.
mkdir -p docs/screens/modes
ranging_to_screen=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonRanging/Button)
# ranging_shot NAME TRANSCRIPT [client options...]: one picture, docs/screens/modes/NAME.png.
ranging_shot() {
  local name=$1 transcript=$2
  shift 2
  "$server" "$transcript" "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    "${ranging_to_screen[@]}" --screenshot "docs/screens/modes/$name.png" "$@" >/dev/null
}
ranging=data/transcripts/ranging.txt
ranging_shot ranging-catalog-0 "$ranging" --frames 1300 --when-settled Canvas/Ranging "$@"
ranging_shot ranging-catalog-1-closed "$ranging" --frames 1300 --tap 1100:Canvas/Ranging/ButtonNext \
  --at-frame 1250 "$@"
ranging_shot ranging-catalog-2 "$ranging" --frames 1300 --tap 1100:Canvas/Ranging/ButtonNext \
  --tap 1110:Canvas/Ranging/ButtonNext --at-frame 1250 "$@"
ranging_shot ranging-sweep-popup "$ranging" --frames 1400 --tap 1100:Canvas/Ranging/ButtonLayout/ButtonUseTicket \
  --when-settled Canvas/Ranging/UseTicketPopup/Window "$@"
ranging_shot ranging-sweep-result "$ranging" --frames 1500 --tap 1100:Canvas/Ranging/ButtonLayout/ButtonUseTicket \
  --tap 1150:Canvas/Ranging/UseTicketPopup/Window/ButtonLayout/ButtonOK --when-settled Canvas/BattleTicketResult "$@"
ranging_shot ranging-recharge-popup "$ranging" --frames 1400 --tap 1100:Canvas/Ranging/Remains/ButtonRecharge \
  --when-settled Canvas/Ranging/RechargePopup/Window "$@"
ranging_shot ranging-battle "$ranging" --frames 3300 --tap 1100:Canvas/Ranging/ButtonLayout/ButtonUseTicket \
  --tap 1150:Canvas/Ranging/UseTicketPopup/Window/ButtonLayout/ButtonOK \
  --tap 1300:Canvas/BattleTicketResult/Window/ButtonLayout/ButtonOK --tap 1450:Canvas/Ranging/Remains/ButtonRecharge \
  --tap 1500:Canvas/Ranging/RechargePopup/Window/ButtonLayout/ButtonOK --tap 1650:Canvas/Ranging/ButtonLayout/ButtonChallenge \
  --tap 1800:BattleEntrance2/Window/ButtonLayout/ButtonChallenge --at-frame 3200 "$@"
sed -e 's/^VipLoad level=3 point=300$/VipLoad level=1 point=10/' "$ranging" >"$work/ranging-vip1.txt"
ranging_shot ranging-sweep-locked "$work/ranging-vip1.txt" --frames 1300 --when-settled Canvas/Ranging "$@"

# UIModuleArenaRewards, UIModuleArenaLeaderboard, UIModuleArenaDefenseRecord
# The Arena's pop-up panels (data/transcripts/arena.txt, then arena-panels.txt): the
# reward viewer's three tabs and a tier claim's loot, the leaderboard's window around the
# player and its top ten, the defence records, and a record's Replay that the server
# cannot answer.
mkdir -p docs/screens/modes
arena_panel_taps=(--tap "$login_tap" --tap 990:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1090:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonArena/Button
  --tap 1400:Canvas/Arena/Entrance/ButtonRewards
  --tap 1520:Canvas/Arena/Rewards/Window/Content/TabBar/Tab1
  --tap 1640:Canvas/Arena/Rewards/Window/Content/TabBar/Tab2
  --tap 1760:Canvas/Arena/Rewards/Window/Content/TabBar/Tab1
  --tap 1800:Canvas/Arena/Rewards/Window/Content/Scroll/Viewport/Content/Tier3/ButtonClaim
  --tap 1960:Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK
  --tap 2040:Canvas/Arena/Rewards/Window/ButtonClose
  --tap 2100:Canvas/Arena/Entrance/ButtonLayout/ButtonLeaderboard
  --tap 2260:Canvas/Arena/Leaderboard/Window/Content/TabBar/Tab1
  --tap 2400:Canvas/Arena/Leaderboard/Window/ButtonClose
  --tap 2460:Canvas/Arena/Entrance/ButtonLayoutTop/ButtonRecord
  --tap 2620:Canvas/Arena/DefenseRecord/Window/Scroll/Viewport/Content/Record1/ButtonReplay)
mkdir -p "$work/arena-panels"
"$server" data/transcripts/arena.txt data/transcripts/arena-panels.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/arena-panels.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/arena-panels" --every 20 --frames 2760 "${arena_panel_taps[@]}" "$@" >/dev/null
for shot in rewards-daily:1500 rewards-tier:1620 rewards-season:1740 rewards-claim-loot:1940 \
  leaderboard-self:2240 leaderboard-top:2380 defense-record:2600 defense-record-replay-missing:2740; do
  cp "$work/arena-panels/frame-00${shot#*:}.png" "docs/screens/modes/arena-${shot%%:*}.png"
done
# The replay of a defence (data/transcripts/arena-replay.txt after the Arena battle of
# arena-battle.txt): the replay playing in the battle scene, and the Arena reopened on its
# defence records once its end notice is confirmed.
if [ -f data/transcripts/arena-battle.txt ]; then
  mkdir -p "$work/arena-replay"
  "$server" data/transcripts/arena.txt data/transcripts/arena-battle.txt data/transcripts/arena-replay.txt \
    "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/arena-replay.prefs" --headless --log-level warning --await-network \
    --screenshots "$work/arena-replay" --every 100 --frames 5500 "${arena_battle_taps[@]}" \
    --tap 3300:Canvas/Arena/Challenge/ButtonReturn --tap 3400:Canvas/Arena/Entrance/ButtonLayoutTop/ButtonRecord \
    --tap 3500:Canvas/Arena/DefenseRecord/Window/Scroll/Viewport/Content/Record1/ButtonReplay \
    --tap '4850:PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "$@" >/dev/null
  cp "$work/arena-replay/frame-004200.png" docs/screens/modes/arena-replay-playing.png
  cp "$work/arena-replay/frame-004800.png" docs/screens/modes/arena-replay-end.png
  cp "$work/arena-replay/frame-005500.png" docs/screens/modes/arena-replay-return-defense-record.png
fi

# Xarena entrance
# UISystemXarena, UIModuleXarenaEntrance, UIModuleXarenaSeasonRewards: the Xarena screen
# against data/transcripts/xarena.txt (then xarena-draw.txt for the draw), reached from the
# adventure tab's mode selection: the entrance with the top fifty and the player's row,
# the season rewards of every tier, and the honour draw's notice over the entrance.
mkdir -p docs/screens/modes
xarena_to_screen=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXarena/Button)
# Each line: the picture's name, then the options that reach its state; the picture is
# taken once the state has settled.
while read -r name options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/xarena.txt "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${xarena_to_screen[@]}" \
    --screenshot "docs/screens/modes/$name.png" $options "$@" </dev/null >/dev/null
done <<'SHOTS'
xarena-entrance --frames 1400 --when-settled Canvas/Xarena
xarena-season-rewards --frames 1500 --tap 1100:Canvas/Xarena/Entrance/ButtonSeasonReward --when-settled Canvas/Xarena/Rewards/Window/Content/Scroll/Viewport/Content/Tier1
SHOTS
# The draw's notice rises and fades: the frame 10 after the tap, the run going on until
# the transcript's end.
mkdir -p "$work/xarena-draw"
"$server" data/transcripts/xarena.txt data/transcripts/xarena-draw.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/xarena-draw.prefs" --headless --log-level warning --await-network \
  "${xarena_to_screen[@]}" --tap 1400:Canvas/Xarena/Entrance/ButtonDrawReward --frames 1600 \
  --screenshots "$work/xarena-draw" --every 10 "$@" >/dev/null
cp "$work/xarena-draw/frame-001410.png" docs/screens/modes/xarena-draw.png

# Xarena match
# UIModuleXarenaAttackSetting's start, the Xarena battle mode's rounds and the multi-team
# result (data/transcripts/xarena.txt, then xarena-match.txt): the attack setting against
# Saoirse and after hero 11 left the first attack team, the wait overlay counting (3 of
# 5), the first round fought, its round result, the second round's defeat, the match
# result settled and the Xarena reopened at the castle; then (xarena-refused.txt) the
# refused reservation's popup.
mkdir -p docs/screens/modes "$work/xarena-match"
xarena_attack_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXarena/Button
  --tap 1300:Canvas/Xarena/Entrance/ButtonChallenge
  --tap 1400:Canvas/Xarena/Challenge/Window/Content/Scroll/Viewport/Content/Rival1/ButtonChallenge)
"$server" data/transcripts/xarena.txt data/transcripts/xarena-match.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/xarena-match.prefs" --headless --log-level warning --await-network \
  --screenshots "$work/xarena-match" --every 20 --frames 7300 "${xarena_attack_taps[@]}" \
  --tap 1500:Canvas/Xarena/AttackSetting/SelfTeamSection/Layout/Slot1/Collider \
  --tap 1560:Canvas/Xarena/AttackSetting/ButtonAttack --tap 6900:BattleResultMultiTeam/Window/Main/ButtonQuit \
  "$@" >/dev/null
for shot in attack-setting:1480 attack-edited:1540 wait:1700 round-1:2400 round-1-result:3460 \
  round-2-result:5000 result:6860 back-to-the-xarena:7280; do
  cp "$work/xarena-match/frame-00${shot#*:}.png" "docs/screens/modes/xarena-match-${shot%%:*}.png"
done
"$server" data/transcripts/xarena.txt data/transcripts/xarena-refused.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/xarena-refused.prefs" --headless --log-level warning --await-network \
  --frames 2600 "${xarena_attack_taps[@]}" --tap 1500:Canvas/Xarena/AttackSetting/ButtonAttack \
  --screenshot docs/screens/modes/xarena-match-refused.png --when-settled 'PopupBox(Clone)/Window' "$@" >/dev/null

# Xarena challenge
# UIModuleXarenaChallenge, UIModuleXarenaTargetInfo, UIModuleXarenaDefenseRecord
# The Xarena's rival picker, target info and defence records (data/transcripts/xarena.txt,
# then xarena-challenge.txt): the rivals, the ticket purchase's confirmation and the
# tickets after it, Sable's defence teams and a bot's, the defence records empty and
# full, and the rivals refreshed once the 300 s cool-down has been counted down.
mkdir -p docs/screens/modes
xarena_challenge_taps=(--tap 30:Canvas/LoginBase/OverlayCanvas/Tap
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXarena/Button
  --tap 1300:Canvas/Xarena/Entrance/ButtonChallenge
  --tap 1400:Canvas/Xarena/Challenge/Window/Tickets/ButtonAdd)
xarena_challenge_more=(--tap '1500:PopupBox(Clone)/Window/ButtonLayout/ButtonOK'
  --tap 1600:Canvas/Xarena/Challenge/Window/ButtonClose
  --tap 1700:Canvas/Xarena/Entrance/RankList/Scroll/Viewport/Content/Rank1
  --tap 1900:Canvas/Xarena/TargetInfo/Window/ButtonClose
  --tap 2000:Canvas/Xarena/Entrance/ButtonRecord
  --tap 2150:Canvas/Xarena/DefenseRecord/Window/ButtonClose
  --tap 2300:Canvas/Xarena/Entrance/ButtonRecord
  --tap 2500:Canvas/Xarena/DefenseRecord/Window/ButtonClose
  --tap 2600:Canvas/Xarena/Entrance/ButtonChallenge
  --tap 2700:Canvas/Xarena/Challenge/Window/ButtonRefresh)
# xarena_challenge_shot NAME FRAMES [client options...]: docs/screens/modes/xarena-NAME.png.
xarena_challenge_shot() {
  local name=$1 frames=$2
  shift 2
  "$server" data/transcripts/xarena.txt data/transcripts/xarena-challenge.txt "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/xarena-$name.prefs" --headless --log-level warning --await-network \
    --frames "$frames" "${xarena_challenge_taps[@]}" --screenshot "docs/screens/modes/xarena-$name.png" "$@" >/dev/null
}
rival=Canvas/Xarena/Challenge/Window/Content/Scroll/Viewport/Content/Rival1
xarena_challenge_shot challenge 1390 --when-settled "$rival" "$@"
xarena_challenge_shot challenge-ticket-purchase 1490 --when-settled 'PopupBox(Clone)/Window' "$@"
xarena_challenge_shot challenge-tickets-bought 1590 "${xarena_challenge_more[@]}" --at-frame 1590 "$@"
xarena_challenge_shot target-info 1890 "${xarena_challenge_more[@]}" --when-settled Canvas/Xarena/TargetInfo/Window/Teams "$@"
# A bot's teams come from the bot tables (rank 3): no request, so the transcript stops there.
xarena_challenge_shot target-info-bot 1890 --tap '1500:PopupBox(Clone)/Window/ButtonLayout/ButtonOK' \
  --tap 1600:Canvas/Xarena/Challenge/Window/ButtonClose --tap 1700:Canvas/Xarena/Entrance/RankList/Scroll/Viewport/Content/Rank3 \
  --when-settled Canvas/Xarena/TargetInfo/Window/Teams "$@"
xarena_challenge_shot defense-record-empty 2140 "${xarena_challenge_more[@]}" \
  --when-settled Canvas/Xarena/DefenseRecord/Window/Placeholder "$@"
xarena_challenge_shot defense-record 2480 "${xarena_challenge_more[@]}" \
  --when-settled Canvas/Xarena/DefenseRecord/Window/Scroll/Viewport/Content/Record1 "$@"
xarena_challenge_shot challenge-refreshed 21000 "${xarena_challenge_more[@]}" --at-frame 20900 "$@"

# Xarena team settings
# The Xarena's defence setting and battle order (data/transcripts/xarena.txt, then
# xarena-defense.txt), reached from the adventure tab's mode selection and the entrance's
# Defence: the three defence teams over the hero list, team 1 after its edits and a drag
# between its slots, the battle order with team 1 moved below team 2, and the setting once
# the server confirmed the new order.
cat data/transcripts/xarena.txt data/transcripts/xarena-defense.txt >"$work/xarena-defense.txt"
xd=Canvas/Xarena/DefenseSetting
xd_slot=$xd/TeamSection/Layout/Slot
xd_order=Canvas/Xarena/Prepare/Window
scripted xarena-defense "$work/xarena-defense.txt" --frames 2600 --tap "$login_tap" \
  --tap 990:Canvas/SystemTray/ButtonLayout/ButtonAdventure \
  --tap 1090:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXarena/Button \
  --tap 1300:Canvas/Xarena/Entrance/ButtonDefense --tap 1400:${xd_slot}4/Collider \
  --tap 1420:$xd/TeamSection/ButtonLayout/ButtonTeam2 --tap 1440:${xd_slot}4/Collider \
  --tap 1460:$xd/TeamSection/ButtonLayout/ButtonTeam1 --tap 1480:$xd/Content/Scroll/Viewport/Content/Pawn12 \
  --drag "1500:${xd_slot}1/Collider>${xd_slot}3/Collider" --tap 1650:$xd/ButtonSave \
  --tap 1750:Canvas/Xarena/Entrance/ButtonDefense --tap 1850:$xd/ButtonTeam \
  --tap 1950:$xd_order/Teams/Team1/Move/Down --tap 2100:$xd_order/ButtonOK "$@"
cp "$(nth xarena-defense Xarena 2)" docs/screens/modes/xarena-defense-setting.png
cp "$(nth xarena-defense Xarena 3)" docs/screens/modes/xarena-defense-drag.png
cp "$(nth xarena-defense Xarena 7)" docs/screens/modes/xarena-prepare-order.png
cp "$(nth xarena-defense Xarena 8)" docs/screens/modes/xarena-defense-order-confirmed.png

# Xeno
# UISystemXeno: the Xeno chapters screen against data/transcripts/xeno.txt, reached from
# the adventure tab's mode selection: the first catalog with its 12 stars and chests (the
# first taken, the second to take, the third locked), a first visit (a fresh event), the
# second catalog's mixed map and its Nightmare chapter selected, a chest's reward popup
# the challenge's battle entrance with the chapter's team requirements, and the screen
# again after the second catalog's Normal chapter was fought and won.
mkdir -p docs/screens/modes
xeno_to_screen=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXeno/Button)
# A fresh event: no chapter records, no chests taken, no money earned.
sed -e 's/^XenoChapterRecordLoad /# &/' -e 's/^XenoChapterRewardLoad /# &/' \
  -e 's/^\(XenoRecordLoad .*\)mMoney=860 mMoneyTotal=2450/\1mMoney=0 mMoneyTotal=0/' \
  data/transcripts/xeno.txt >"$work/xeno-first.txt"
cat data/transcripts/xeno.txt data/transcripts/xeno-battle.txt >"$work/xeno-battle.txt"
xeno_map='Canvas/Xeno/ChapterSection/Xeno_Chapter_Map_1_2(Clone)'
while read -r name transcript options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" "$transcript" "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${xeno_to_screen[@]}" \
    --screenshot "docs/screens/modes/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
xeno-chests data/transcripts/xeno.txt --frames 1400 --when-settled Canvas/Xeno
xeno-first-visit $work/xeno-first.txt --frames 1400 --when-settled Canvas/Xeno
xeno-mixed-map data/transcripts/xeno.txt --frames 1400 --tap 1100:Canvas/Xeno/CatalogSelector/ButtonNext --when-settled $xeno_map/Point1
xeno-mixed-nightmare data/transcripts/xeno.txt --frames 1500 --tap 1100:Canvas/Xeno/CatalogSelector/ButtonNext --tap 1200:$xeno_map/Point3/Template(Clone) --at-frame 1300
xeno-chest-popup data/transcripts/xeno.txt --frames 1400 --tap 1100:Canvas/Xeno/CatalogRewards/Rewards/Chest1 --at-frame 1200
xeno-battle-entrance data/transcripts/xeno.txt --frames 1400 --tap 1100:Canvas/Xeno/ChapterSection/Xeno_Chapter_Map_1_1(Clone)/Point4/Template(Clone) --tap 1150:Canvas/Xeno/ButtonChallenge --at-frame 1300
xeno-after-battle $work/xeno-battle.txt --frames 3600 --tap 1100:Canvas/Xeno/CatalogSelector/ButtonNext --tap 1150:$xeno_map/Point1/Template(Clone) --tap 1200:Canvas/Xeno/ButtonChallenge --tap 1300:Canvas/BattleEntrance/Window/ButtonLayout/ButtonChallenge --tap 1400:BattleResult/ButtonLayout/ButtonConfirm --at-frame 3500
SHOTS
# Paralogue
# UISystemParalogue against data/transcripts/paralogue.txt (then paralogue-sweep.txt or
# paralogue-battle.txt), reached from the adventure tab's mode selection: catalog 1 at its
# first chapter (tickets 3/7, S1-4 free to clear first, S1-5 locked), catalog 2 after a tap
# on its picture (once catalog 1's mask shows and the glide has ended), S1-5's tab (once
# it shows selected), the sweep refused below VIP 4, the ticket result of a sweep at VIP 5
# (two portions of scrolls shown as one), a cleared chapter without tickets offering gold,
# and the screen back at S1-4 after its first clear was fought (once its tab shows the
# first-clear mark and the loading screen has gone).
mkdir -p docs/screens/modes
paralogue_to_screen=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonParalogue/Button)
paralogue_info=Canvas/Paralogue/Content/Bg/Info
# Each line: the picture's name, the transcripts after paralogue.txt (- for none), then the
# options that reach its state; the picture is taken once the state has settled.
while read -r name more options; do
  transcripts=(data/transcripts/paralogue.txt)
  [ "$more" = - ] || transcripts+=("data/transcripts/$more")
  # shellcheck disable=SC2086 # the options are words
  "$server" "${transcripts[@]}" "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${paralogue_to_screen[@]}" \
    --screenshot "docs/screens/modes/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
paralogue-catalog-1 - --frames 1500 --when-settled Canvas/Paralogue
paralogue-catalog-2 - --frames 1600 --tap 1200:Canvas/Paralogue/Chapters/Viewport/Content/Catalog2/Icon --when-settled Canvas/Paralogue/Chapters/Viewport/Content/Catalog1/Mask
paralogue-locked-chapter - --frames 1600 --tap 1200:Canvas/Paralogue/Catalog/Viewport/Content/Tab4/InActive --when-settled Canvas/Paralogue/Catalog/Viewport/Content/Tab4/Active
paralogue-sweep-refused - --frames 1700 --tap 1200:$paralogue_info/ButtonUseTicket --when-settled PopupBox(Clone)/Window
paralogue-sweep-result paralogue-sweep.txt --frames 1800 --tap 1300:$paralogue_info/ButtonUseTicket --when-settled BattleTicketResult/Window
paralogue-no-ticket paralogue-battle.txt --frames 1700 --tap 1300:$paralogue_info/ButtonChallenge --when-settled PopupBox(Clone)/Window
SHOTS
"$server" data/transcripts/paralogue.txt data/transcripts/paralogue-battle.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/paralogue-battle.prefs" --headless --log-level warning --await-network \
  "${paralogue_to_screen[@]}" --frames 6500 --tap 1300:Canvas/Paralogue/Catalog/Viewport/Content/Tab3/InActive \
  --tap 1400:$paralogue_info/ButtonChallenge --tap 1600:BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
  --tap 2500:BattleResult/ButtonLayout/ButtonConfirm \
  --screenshot docs/screens/modes/paralogue-back-after-battle.png --after-loading \
  --when-settled Canvas/Paralogue/Catalog/Viewport/Content/Tab3/FirstClear "$@" </dev/null >/dev/null

# Quest chain
# UISystemQuestChain against data/transcripts/questchain.txt, reached from the castle's
# achievement button: the three chains' current steps (the claimable one first), the
# rewards popup over the list after the claim (once it has settled), and chain 2's next
# step.
mkdir -p docs/screens/modes "$work/quest-chain"
quest_chain_taps=(--tap "$login_tap" --tap 900:Canvas/Castle/MinorSystems/LowerCanvas/RightGroup/ButtonAchievement)
"$server" data/transcripts/questchain.txt "${server_options[@]}" -- "$client" --data data \
  --persistent "$work/quest-chain-steps.prefs" --headless --log-level warning --await-network \
  "${quest_chain_taps[@]}" --frames 1100 --screenshot docs/screens/modes/quest-chain-steps.png \
  --when-settled Canvas/QuestChain "$@" </dev/null >/dev/null
"$server" data/transcripts/questchain.txt "${server_options[@]}" -- "$client" --data data \
  --persistent "$work/quest-chain-claimed.prefs" --headless --log-level warning --await-network \
  "${quest_chain_taps[@]}" --tap 1000:Canvas/QuestChain/Window/Scroll/Viewport/Layout/QuestContainer/ButtonOperate \
  --frames 1200 --screenshot docs/screens/modes/quest-chain-claimed.png --when-settled Canvas/ReceiveItems \
  "$@" </dev/null >/dev/null
# The list after the popup has closed by itself: no object appears then, so a late frame.
"$server" data/transcripts/questchain.txt "${server_options[@]}" -- "$client" --data data \
  --persistent "$work/quest-chain.prefs" --headless --log-level warning --await-network "${quest_chain_taps[@]}" \
  --tap 1000:Canvas/QuestChain/Window/Scroll/Viewport/Layout/QuestContainer/ButtonOperate --frames 1200 \
  --screenshots "$work/quest-chain" --every 1200 "$@" </dev/null >/dev/null
cp "$work/quest-chain/frame-001200.png" docs/screens/modes/quest-chain-advanced.png
# Challenge tower floors
# UISystemChallengeTower
# The tower's floors (data/transcripts/tower.txt), reached from the adventure tab's mode
# selection and the tower selection: the main tower at floor 21 with its enemies, the
# red tower at floor 7 with three victories left today, the blue tower refusing its
# challenge at its victory limit; then floor 21 won (tower-battle.txt) and the castle's
# return climbing: the gate of floor 21 opening, the list half-way up, the fog of floor
# 22 clearing and the climb done.
mkdir -p docs/screens/modes
tf_map=Canvas/ModeSelection/Scroll/Viewport/WorldRoot
tf_floors=Canvas/ChallengeTower/Towers/Viewport/Content
# tower_floors_taps KIND: the login, the map dragged up to its tower button, the tower.
tower_floors_taps() {
  echo --tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure \
    --drag "950:$tf_map/ButtonLegion/Button>$tf_map/ButtonRanging/Button" \
    --tap 1000:$tf_map/ButtonChallengeTower/Button --tap 1100:Canvas/ChallengeTowerSelection/Towers/Tower"$1"
}
# tower_floors_shot NAME FRAMES TRANSCRIPT... -- [client options...]: docs/screens/modes/tower-floors-NAME.png.
tower_floors_shot() {
  local name=$1 frames=$2 transcripts=()
  shift 2
  while [ "$1" != "--" ]; do
    transcripts+=("$1")
    shift
  done
  shift
  "$server" "${transcripts[@]}" "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/tower-floors-$name.prefs" --headless --log-level warning \
    --await-network --frames "$frames" --screenshot "docs/screens/modes/tower-floors-$name.png" "$@" >/dev/null
}
# shellcheck disable=SC2046 # the taps are words
tower_floors_shot main 1500 data/transcripts/tower.txt -- $(tower_floors_taps 0) \
  --when-settled Canvas/ChallengeTower "$@"
# shellcheck disable=SC2046
tower_floors_shot red 1500 data/transcripts/tower.txt -- $(tower_floors_taps 1) \
  --when-settled Canvas/ChallengeTower "$@"
# shellcheck disable=SC2046
tower_floors_shot limit 1600 data/transcripts/tower.txt -- $(tower_floors_taps 3) \
  --tap 1300:$tf_floors/Tower_9/ButtonChallenge --when-settled 'PopupBox(Clone)/Window' "$@"
tower_battle=(data/transcripts/tower.txt data/transcripts/tower-battle.txt --)
tower_fight=(--tap 1300:$tf_floors/Tower_21/ButtonChallenge
  --tap 1500:BattleEntrance2/Window/ButtonLayout/ButtonChallenge
  --tap 2600:BattleResult/ButtonLayout/ButtonConfirm)
# The climb runs on game time from the castle's return, with waits in which nothing moves:
# its pictures are taken at frames.
# shellcheck disable=SC2046
tower_floors_shot team-entry 1700 "${tower_battle[@]}" $(tower_floors_taps 0) "${tower_fight[@]}" \
  --when-settled BattleEntrance2/Window "$@"
# shellcheck disable=SC2046
tower_floors_shot gate 3850 "${tower_battle[@]}" $(tower_floors_taps 0) "${tower_fight[@]}" --at-frame 3850 "$@"
# shellcheck disable=SC2046
tower_floors_shot climb 3900 "${tower_battle[@]}" $(tower_floors_taps 0) "${tower_fight[@]}" --at-frame 3900 "$@"
# shellcheck disable=SC2046
tower_floors_shot climbed 4100 "${tower_battle[@]}" $(tower_floors_taps 0) "${tower_fight[@]}" --at-frame 4100 "$@"

# Challenge tower selection and rankings
# The tower's selection, rankings and chapter info (data/transcripts/tower.txt: main floor
# 20, the green tower closed on the login's weekday), reached from the adventure tab's mode
# selection, its map dragged to the tower: the selection, the selection of a newer climber
# (tower-locked.txt: main floor 6, the faction towers locked), the main tower's rankings
# from the floor screen (tower-rankings.txt) at their first ten rows and scrolled to their
# end twice, and the next floor's chapter info.
tower_map=Canvas/ModeSelection/Scroll/Viewport/WorldRoot
tower_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --drag "950:$tower_map/ButtonLegion/Button>$tower_map/ButtonArena/Button" --tap "1000:$tower_map/ButtonChallengeTower/Button")
tower_floors=(--tap 1100:Canvas/ChallengeTowerSelection/Towers/Tower0)
# tower_shot NAME FRAMES TRANSCRIPTS [client options...]: docs/screens/modes/tower-NAME.png.
tower_shot() {
  local name=$1 frames=$2 transcripts=$3
  shift 3
  # shellcheck disable=SC2086 # the transcripts are words
  "$server" $transcripts "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/tower-$name.prefs" --headless --log-level warning --await-network \
    --frames "$frames" "${tower_taps[@]}" --screenshot "docs/screens/modes/tower-$name.png" "$@" >/dev/null
}
tower_shot selection 1300 data/transcripts/tower.txt --when-settled Canvas/ChallengeTowerSelection "$@"
tower_shot selection-locked 1300 "data/transcripts/tower.txt data/transcripts/tower-locked.txt" \
  --when-settled Canvas/ChallengeTowerSelection "$@"
tower_rows=Canvas/ChallengeTowerRankings/Window/RankingList/Viewport/Content
tower_shot rankings 1700 "data/transcripts/tower.txt data/transcripts/tower-rankings.txt" "${tower_floors[@]}" \
  --tap 1300:Canvas/ChallengeTower/ButtonRankingList --when-settled $tower_rows/Rank10 "$@"
tower_shot rankings-end 1800 "data/transcripts/tower.txt data/transcripts/tower-rankings.txt" "${tower_floors[@]}" \
  --tap 1300:Canvas/ChallengeTower/ButtonRankingList --show-dialog 1500:leaderboard-scroll-end \
  --show-dialog 1600:leaderboard-scroll-end --show-dialog 1610:leaderboard-scroll-end --when-settled $tower_rows/Rank25 "$@"
tower_shot chapter-info 1600 data/transcripts/tower.txt "${tower_floors[@]}" \
  --tap 1300:Canvas/ChallengeTower/Towers/Viewport/Content/Tower_21/ButtonChapterInfo \
  --when-settled Canvas/ChallengeTowerChapterInfo/Window/Drops "$@"
# Legion entrance and map
# UISystemLegionEntrance and UISystemLegionMain against data/transcripts/legion.txt (then
# legion-enlist.txt, legion-battle.txt or legion-closed.txt), reached from the adventure
# tab's mode selection: the entrance of a participant in a running season (its banner,
# countdown, coins and class buffs), the hero selector a player who has not enlisted gets
# from the battle button, the season's map with the active team and the focus on the
# lowest open chapter, the map after that chapter was fought and won (the castle reopens
# the entrance and the map), and the "legion_closed" notice of a mode the server closed.
mkdir -p docs/screens/modes
legion_to_entrance=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonLegion/Button)
cat data/transcripts/legion.txt data/transcripts/legion-enlist.txt >"$work/legion-enlist.txt"
cat data/transcripts/legion.txt data/transcripts/legion-battle.txt >"$work/legion-battle.txt"
cat data/transcripts/legion.txt data/transcripts/legion-closed.txt >"$work/legion-closed.txt"
while read -r name transcript options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" "$transcript" "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${legion_to_entrance[@]}" \
    --screenshot "docs/screens/modes/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
legion-entrance-season-running data/transcripts/legion.txt --frames 1400 --when-settled Canvas/LegionEntrance/BuffSection/DebuffList
legion-entrance-enlist-selector $work/legion-enlist.txt --frames 1400 --tap 1100:Canvas/LegionEntrance/BattleButton --when-settled Canvas/MultiPawnSelector/Window/ButtonLayout/ButtonOK
legion-main-team-and-focus data/transcripts/legion.txt --frames 1400 --tap 1100:Canvas/LegionEntrance/BattleButton --when-settled Canvas/LegionMain/BottomPanel/TeamSection
legion-main-after-battle $work/legion-battle.txt --frames 3200 --tap 1100:Canvas/LegionEntrance/BattleButton --tap 1200:Canvas/LegionMain/BottomPanel/BattleButton --tap 1400:BattleResult/ButtonLayout/ButtonConfirm --at-frame 3100
legion-closed-popup $work/legion-closed.txt --frames 1300 --when-settled Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK
SHOTS

# Legion barracks
# The Legion barracks (data/transcripts/legion.txt: seven Legion heroes, 16 fallen, 14 at
# 15 % life, the team 11, 13, 15, 14), reached from the adventure tab's mode selection, the
# Legion entrance and the season map's team button: as opened, the Knights tab, hero 23
# refused on its kind's slot, and the team after hero 11 was rested and hero 23 sent out in
# its place.
legion_barracks=Canvas/LegionBarracks/Window
legion_barracks_taps=("${legion_to_entrance[@]}" --tap 1100:Canvas/LegionEntrance/BattleButton
  --tap 1200:Canvas/LegionMain/BottomPanel/TeamButton)
# legion_barracks_shot NAME FRAMES [client options...]: docs/screens/modes/legion-barracks-NAME.png.
legion_barracks_shot() {
  local name=$1 frames=$2
  shift 2
  "$server" data/transcripts/legion.txt "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/legion-barracks-$name.prefs" --headless --log-level warning \
    --await-network --frames "$frames" "${legion_barracks_taps[@]}" \
    --screenshot "docs/screens/modes/legion-barracks-$name.png" "$@" >/dev/null
}
legion_barracks_shot opened 1500 --when-settled $legion_barracks/Content/Grid/Pawn6 "$@"
# The Knights: the team's 11, 13 and 14 first; only there does the third entry (14, at
# 15 % life) carry the low life bar.
legion_barracks_shot class 1600 --tap 1300:$legion_barracks/Content/ClassFilter/Tab1 \
  --when-settled $legion_barracks/Content/Grid/Pawn2/Life/Low "$@"
legion_barracks_shot refused 1600 --drag "1300:$legion_barracks/Content/Grid/Pawn6>$legion_barracks/TeamSection/Layout/Slot0" \
  --when-settled "PopupBox(Clone)/Window/TextField" "$@"
legion_barracks_shot edited 1800 \
  --drag "1300:$legion_barracks/TeamSection/Layout/Slot0>$legion_barracks/Content/Grid/Pawn3" \
  --drag "1400:$legion_barracks/Content/Grid/Pawn6>$legion_barracks/TeamSection/Layout/Slot0" \
  --when-settled $legion_barracks/Content/Grid/Pawn6/OnDuty "$@"
# Legion hero page and skills
# UISystemLegionPawn and UISystemLegionChangeSkill against data/transcripts/legion.txt and
# legion-pawn.txt (hero 14 with both passive places open), after the adventure tab's mode
# selection has asked for the schedule, through the Legion entrance, the season's map and
# its team button, hero 14 tapped in the barracks:
# the page on each of its four panels (both attribute pages beside them), the ultra
# picker, an ultra of rarity 4 picked, the second passive's picker with a passive picked,
# and a second passive of a kind the first place holds refused (the level filter on: the
# list's first is that passive).
mkdir -p docs/screens/modes
legion_page=Canvas/LegionPawn
legion_picker=Canvas/LegionChangeSkill
legion_skill_tab=(--tap 1380:$legion_page/Window/SubSection/Tab/Tab1)
legion_first_skill="$legion_picker/Window/Lists/LearnedList/Layout/Template(Clone)"
while read -r name frames options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/legion.txt data/transcripts/legion-pawn.txt "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonLegion/Button \
    --tap 1100:Canvas/LegionEntrance/BattleButton --tap 1200:Canvas/LegionMain/BottomPanel/TeamButton \
    --tap 1300:Canvas/LegionBarracks/Window/Content/Grid/Pawn3 \
    --frames "$frames" --screenshot "docs/screens/modes/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
legion-pawn-gear 1600 --when-settled $legion_page
legion-pawn-skill 1700 ${legion_skill_tab[*]} --when-settled $legion_page/Window/SubSection/Skill/Group
legion-pawn-constellation 1700 --tap 1380:$legion_page/Window/SubSection/Tab/Tab2 --when-settled $legion_page/Window/SubSection/Constellation
legion-pawn-jewellery 1700 --tap 1380:$legion_page/Window/SubSection/Tab/Tab3 --when-settled $legion_page/Window/SubSection/Jewellery
legion-change-skill-ultra 1700 ${legion_skill_tab[*]} --tap 1410:$legion_page/Window/SubSection/Skill/Group/Ultra/ButtonChange --when-settled $legion_picker/Window
legion-change-skill-ultra-selected 1800 ${legion_skill_tab[*]} --tap 1410:$legion_page/Window/SubSection/Skill/Group/Ultra/ButtonChange --tap 1450:$legion_first_skill --when-settled $legion_picker/Window/New/ButtonEquip
legion-change-skill-passive-selected 1800 ${legion_skill_tab[*]} --tap 1410:$legion_page/Window/SubSection/Skill/Group/Slot1/ButtonChange --tap 1450:$legion_first_skill --when-settled $legion_picker/Window/New/ButtonEquip
legion-change-skill-refused 1900 ${legion_skill_tab[*]} --tap 1410:$legion_page/Window/SubSection/Skill/Group/Slot1/ButtonChange --tap 1450:$legion_picker/Window/Lists/LearnedList/ToggleLevel --tap 1480:$legion_first_skill --tap 1510:$legion_picker/Window/New/ButtonEquip --when-settled PopupBox(Clone)/Window
SHOTS
# Legion shop
# UISystemLegionShop against data/transcripts/legion.txt (then legion-shop.txt), reached
# from the adventure tab's mode selection and the Legion entrance's shop button: the shop
# as opened on the login's stock (860 coins, the third goods sold out), a trade's
# confirmation, the shortfall popup of an account holding 30 coins, and the shop after a
# stale stock was replaced on opening and its first slot bought (740 coins, 1 of 3).
mkdir -p docs/screens/modes
legion_shop_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonLegion/Button
  --tap 1100:Canvas/LegionEntrance/ShopButton)
legion_shop_trade=(--tap 1300:Canvas/LegionShop/Window/ScrollView/viewport/Content/Store_0/ButtonTrade)
legion_shop_ok=(--tap '1360:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK')
sed 's/mCoins=860/mCoins=30/' data/transcripts/legion.txt >"$work/legion-shop-poor.txt"
# legion_shop_shot NAME FRAMES TRANSCRIPTS [client options...]: docs/screens/modes/legion-shop-NAME.png.
legion_shop_shot() {
  local name=$1 frames=$2 files=$3
  shift 3
  # shellcheck disable=SC2086 # the transcript files are words
  "$server" $files "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/legion-shop-$name.prefs" --headless --log-level warning \
    --await-network --frames "$frames" "${legion_shop_taps[@]}" \
    --screenshot "docs/screens/modes/legion-shop-$name.png" "$@" >/dev/null
}
legion_shop_shot opened 1400 data/transcripts/legion.txt --when-settled Canvas/LegionShop "$@"
legion_shop_shot confirm 1500 data/transcripts/legion.txt "${legion_shop_trade[@]}" \
  --when-settled 'Canvas/PopupBox(Clone)' "$@"
legion_shop_shot shortfall 1600 "$work/legion-shop-poor.txt" "${legion_shop_trade[@]}" "${legion_shop_ok[@]}" \
  --at-frame 1540 "$@"
legion_shop_shot after-trade 1600 "data/transcripts/legion.txt data/transcripts/legion-shop.txt" \
  "${legion_shop_trade[@]}" "${legion_shop_ok[@]}" --at-frame 1540 "$@"

# Legion team settings
# UISystemLegionTeamSettings against data/transcripts/legion.txt, reached from the
# adventure tab's mode selection through the Legion entrance, the season's map, its team
# button and the barracks' settings button: the settings as opened (hero 11 on its first
# preset), hero 11's second preset, the target policy picker, hero 15 without an ultra
# (legion.txt with its ultra taken off): its card offers one and its ultra policy reads
# "-", and hero 15 after the skill picker gave it the first ultra of its list (taken once
# the picker has gone: no object appears then, so a frame of the run).
mkdir -p docs/screens/modes
legion_settings=LegionTeamSettings/Window
legion_settings_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonLegion/Button
  --tap 1100:Canvas/LegionEntrance/BattleButton --tap 1200:Canvas/LegionMain/BottomPanel/TeamButton
  --tap 1300:LegionBarracks/Window/TeamSection/ButtonSettings)
sed 's/mUltra=5131 /mUltra=0 /' data/transcripts/legion.txt >"$work/legion-no-ultra.txt"
while read -r name transcript options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" "$transcript" "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${legion_settings_taps[@]}" \
    --frames 1900 --screenshot "docs/screens/modes/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
legion-team-settings-first data/transcripts/legion.txt --when-settled $legion_settings
legion-team-settings-preset-2 data/transcripts/legion.txt --tap 1330:$legion_settings/StrategyArea/Tab/Preset2 --when-settled $legion_settings/StrategyArea/Layout
legion-team-settings-picker data/transcripts/legion.txt --tap 1400:$legion_settings/StrategyArea/Layout/TargetPolicy/Policy1/ButtonChange --when-settled OptionPicker(Clone)/Window
legion-team-settings-no-ultra $work/legion-no-ultra.txt --tap 1330:$legion_settings/TeamArea/Layout/Slot2 --when-settled $legion_settings/StrategyArea/Layout
legion-team-settings-ultra-given $work/legion-no-ultra.txt --tap 1400:$legion_settings/TeamArea/Layout/Slot2 --tap 1450:$legion_settings/TeamArea/Layout/Slot2/Ultra --tap 1600:Canvas/LegionChangeSkill/Window/Lists/LearnedList/Layout/Template(Clone) --tap 1650:Canvas/LegionChangeSkill/Window/New/ButtonEquip --tap 1700:Canvas/LegionChangeSkill/Window/ButtonClose --at-frame 1850
SHOTS

# UISystemMailbox, UISystemMailViewer
# The mailbox against data/transcripts/login.txt and social-mail.txt, reached from the
# castle's resource panel (its community menu's mailbox button): the mailbox as opened,
# the viewer on the unread Arena reward with its attachments, the viewer on the long
# maintenance notice, and the loot collector after collect all (social-mail-all.txt)
# with its finish popup closed.
mkdir -p docs/screens/social
mail_taps=(--tap "$login_tap" --tap 600:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand
  --tap 700:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/Mailbox)
mail_rows=Canvas/Mailbox/Window/Content/Scroll/Viewport/Layout
while read -r name transcripts options; do
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" data/transcripts/login.txt ${transcripts//,/ } "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${mail_taps[@]}" \
    --frames 1200 --screenshot "docs/screens/social/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
mailbox data/transcripts/social-mail.txt --when-settled Canvas/Mailbox
mail-viewer-attachments data/transcripts/social-mail.txt --tap 800:$mail_rows/Mail2 --when-settled Canvas/MailViewer
mail-viewer-text data/transcripts/social-mail.txt --tap 800:$mail_rows/Mail5 --when-settled Canvas/MailViewer
mailbox-after-accept-all data/transcripts/social-mail.txt,data/transcripts/social-mail-all.txt --tap 800:Canvas/Mailbox/Window/ButtonLayout/ButtonAcceptAll --tap 1000:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1100
SHOTS

# UISystemChat, UIModuleChatChannelViewer
# The chat against data/transcripts/login.txt and social-chat.txt (the world history of
# 22 lines, guild lines, the recruitment notice of "Elms"), opened from the castle's chat
# button: the world tab as opened, the guild tab, the popup of a fourth line within 15 s
# (sent, the window closed and opened again each time, since the send limit is the
# account's), the go-to-bottom button offered when a line from someone else arrives
# (social-chat-later.txt) while the list is scrolled up, and the recruitment line of a
# player without a guild (social-chat-noguild.txt) after his application
# (social-chat-join.txt).
mkdir -p docs/screens/social
chat_root=Canvas/Chat/Window
chat_view=$chat_root/ScrollAttachPoint/Channel0
chat_button=Canvas/Castle/MinorSystems/LowerCanvas/ButtonChat
chat_sends=()
chat_frame=1100
for chat_line in 1 2 3 4; do
  chat_sends+=(--type "$chat_frame:$chat_root/InputBar/InputField=line $chat_line"
    --tap "$((chat_frame + 20)):$chat_root/InputBar/ButtonOK")
  if [ "$chat_line" -lt 4 ]; then
    chat_sends+=(--tap "$((chat_frame + 40)):$chat_root/ButtonClose1" --tap "$((chat_frame + 190)):$chat_button")
  fi
  chat_frame=$((chat_frame + 240))
done
chat_scroll_up=()
for chat_frame in 1150 1200 1250; do chat_scroll_up+=(--drag "$chat_frame:$chat_view/Viewport>$chat_root/InputBar"); done
# chat_shot NAME FRAMES TRANSCRIPTS [client options...]: docs/screens/social/chat-NAME.png.
chat_shot() {
  local name=$1 frames=$2 files=$3
  shift 3
  # shellcheck disable=SC2086 # the transcript files are words
  "$server" $files "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/chat-$name.prefs" --headless --log-level warning \
    --await-network --frames "$frames" --tap "$login_tap" --tap "900:$chat_button" \
    --screenshot "docs/screens/social/chat-$name.png" "$@" >/dev/null
}
chat_base="data/transcripts/login.txt data/transcripts/social-chat.txt"
chat_shot world 1500 "$chat_base" --when-settled Canvas/Chat "$@"
chat_shot guild 1500 "$chat_base" --tap "1100:$chat_root/ChannelTabs/Tab1" --when-settled "$chat_root/ScrollAttachPoint/Channel1" "$@"
chat_shot too-quickly 2100 "$chat_base" "${chat_sends[@]}" --when-settled 'Canvas/PopupBox(Clone)' "$@"
chat_shot go-bottom 2200 "$chat_base data/transcripts/social-chat-later.txt" "${chat_scroll_up[@]}" \
  --when-settled "$chat_view/ButtonGoBottom" "$@"
chat_shot recruit-submitted 1500 \
  "data/transcripts/login.txt data/transcripts/social-chat-noguild.txt data/transcripts/social-chat.txt data/transcripts/social-chat-join.txt" \
  --tap "1100:$chat_view/Viewport/Layout/Template_Recruit(Clone)/buttonJoin" --at-frame 1300 "$@"

# MessageWidget_ShareTeam, MessageWidget_SharePawn
# The chat's shared teams and heroes (UISystemChat) against data/transcripts/login.txt
# then social-share.txt, reached from the castle's chat button: as opened, 5501's team
# and 5503's hero among plain lines, each drawn from its heroes' briefs; and a run whose
# server never answers the briefs of 5501 and 5503: their lines never show, and the list
# ends on 5504's team (its power summed from its heroes, not the line's claim), Ann's own
# hero from her roster and the plain lines.
mkdir -p docs/screens/social
cat data/transcripts/login.txt data/transcripts/social-share.txt >"$work/social-share.txt"
sed '/PawnsBriefLoad playerID=5501\|PawnsBriefLoad playerID=5503/d' "$work/social-share.txt" >"$work/social-share-waiting.txt"
while read -r name transcript; do
  "$server" "$transcript" "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network --tap "$login_tap" \
    --tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ButtonChat --frames 1300 \
    --screenshot "docs/screens/social/$name.png" --when-settled Canvas/Chat "$@" </dev/null >/dev/null
done <<SHOTS
chat-share-team $work/social-share.txt
chat-share-waiting $work/social-share-waiting.txt
SHOTS

# UISystemFriendList
# The friends window against data/transcripts/login.txt and social-friends.txt (five
# friends with gifts in every state, two players waiting, a request sent), reached from
# the resource panel's bonus menu: the friend tab as opened, the waiting tab
# (social-friends-waiting.txt gives the waiting players' briefs), the recommendation tab
# (social-friends-find.txt: a friend and a player already asked marked), a nickname
# search typed into it (social-friends-search.txt finds 風間) and the player info panel
# over Bram's row (social-friends-pinfo.txt gives his defence team).
mkdir -p docs/screens/social
friends_window=Canvas/FriendList/Window
friends_taps=(--tap "$login_tap" --tap 850:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand
  --tap 900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/FriendList)
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/social-friends.txt"
  for file in ${topic//,/ }; do [ "$file" = - ] || transcripts="$transcripts data/transcripts/$file"; done
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${friends_taps[@]}" \
    --frames 1400 --screenshot "docs/screens/social/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
friends-list - --when-settled $friends_window/FriendContent/Scroll/Viewport/Layout/Row5505
friends-waiting social-friends-waiting.txt --tap 1000:$friends_window/ClassFilter/Wait --when-settled $friends_window/FriendContent/Scroll/Viewport/Layout/Row5507
friends-recommended social-friends-find.txt --tap 1000:$friends_window/ClassFilter/Recommend --when-settled $friends_window/SearchContent/Scroll/Viewport/Layout/Row5300
friends-search social-friends-find.txt,social-friends-search.txt --tap 1000:$friends_window/ClassFilter/Recommend --type 1100:$friends_window/SearchContent/SearchObject/searchName=風間 --tap 1150:$friends_window/SearchContent/SearchObject/buttonSearch --when-settled $friends_window/SearchContent/Scroll/Viewport/Layout/Row5506
friends-player-info social-friends-pinfo.txt --tap 1000:$friends_window/FriendContent/Scroll/Viewport/Layout/Row5502 --when-settled Canvas/FriendList/PlayerInfoViewer/Window
SHOTS

# UIModulePlayerInfoViewer
# The player info panel against data/transcripts/login.txt and social-pinfo.txt, reached
# from the resource panel's bonus menu through the friends window, in one run: 月影's
# four heroes in the open (his recommendation row), <i>Quill</i>'s hidden team masked,
# Dorian Vale without a defence team, the friend 林小雨's hidden team shown to her friend,
# and the team entry that the panel's Challenge opens against her team (the friendly
# battle then fought and the friends window back after it). The run writes a picture of
# each state it passes; the friends window's are taken in the order the states come.
mkdir -p docs/screens/social
cat data/transcripts/login.txt data/transcripts/social-pinfo.txt >"$work/player-info.txt"
pinfo_window=Canvas/FriendList/Window
pinfo_panel=Canvas/FriendList/PlayerInfoViewer/Window
pinfo_rows=$pinfo_window/SearchContent/Scroll/Viewport/Layout
scripted player-info "$work/player-info.txt" --frames 7500 --tap "$login_tap" \
  --tap 1050:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand \
  --tap 1150:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/FriendList \
  --tap 1300:$pinfo_window/ClassFilter/Recommend --tap 1400:$pinfo_rows/Row5504 \
  --tap 1550:$pinfo_panel/ButtonClose --tap 1600:$pinfo_rows/Row5503 --tap 1750:$pinfo_panel/ButtonClose \
  --tap 1800:$pinfo_rows/Row5505 --tap 1950:$pinfo_panel/ButtonClose --tap 2000:$pinfo_window/ClassFilter/All \
  --tap 2100:$pinfo_window/FriendContent/Scroll/Viewport/Layout/Row5501 \
  --tap 2250:$pinfo_panel/ButtonLayout/ButtonChallenge \
  --tap 2400:Canvas/BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
  --tap 2600:BattleResult/ButtonLayout/ButtonConfirm "$@"
cp "$(nth player-info FriendList 3)" docs/screens/social/player-info-team.png
cp "$(nth player-info FriendList 4)" docs/screens/social/player-info-masked.png
cp "$(nth player-info FriendList 5)" docs/screens/social/player-info-no-team.png
cp "$(nth player-info FriendList 7)" docs/screens/social/player-info-friend.png
cp "$(nth player-info BattleEntrance2 1)" docs/screens/social/player-info-friendly-battle.png

# UISystemGuild
# The guild hub against data/transcripts/login.txt and guild-hub*.txt, reached from the
# tray's guild button: the check-in's popup over the hub lifted a level, the member tab
# with each row's controls for the guild master, and the history tab (a removal and a
# leaving on red, then a promotion, two joins and the founding, newest first).
mkdir -p docs/screens/guild
cat data/transcripts/login.txt data/transcripts/guild-hub.txt >"$work/guild-hub.txt"
scripted guild-hub "$work/guild-hub.txt" --frames 1300 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild --tap 1000:Canvas/Guild/top/buttonCheckIn "$@"
cp "$(nth guild-hub PopupBox 1)" docs/screens/guild/guild-hub-checked-in.png
cat data/transcripts/login.txt data/transcripts/guild-hub-members.txt >"$work/guild-hub-members.txt"
scripted guild-hub-members "$work/guild-hub-members.txt" --frames 1200 --tap "$login_tap" \
  --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild --tap 1000:Canvas/Guild/TabBar/Member "$@"
cp "$(nth guild-hub-members Guild 2)" docs/screens/guild/guild-hub-members.png
"$server" data/transcripts/login.txt data/transcripts/guild-hub-history.txt "${server_options[@]}" -- "$client" \
  --data data --persistent "$work/guild-hub-history.prefs" --headless --log-level warning --await-network \
  --tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild --tap 1000:Canvas/Guild/TabBar/History \
  --frames 1200 --screenshot docs/screens/guild/guild-hub-history.png --when-settled Canvas/Guild/Content_history \
  "$@" </dev/null >/dev/null

# UISystemGuildGuide
# The guild finder of a player without a guild, against login.txt,
# social-chat-noguild.txt (Ann's guild disbanded) and guild-finder.txt, reached from the
# tray's guild button: the creation page filled in (a name of two ideographs, reviewed
# applications, level 20), its badge picker, and the search page's result for "Oak".
mkdir -p docs/screens/guild
guide_window=Canvas/GuildGuide/Window
guide_top=$guide_window/CreateRoot/top
while read -r name transcripts options; do
  extra=""
  [ "$transcripts" = - ] || extra="data/transcripts/${transcripts//,/ data/transcripts/}"
  transcripts="data/transcripts/login.txt data/transcripts/social-chat-noguild.txt data/transcripts/guild-finder.txt $extra"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network --tap "$login_tap" \
    --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild \
    --frames 1600 --screenshot "docs/screens/guild/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
guild-guide-create - --tap 1000:$guide_window/TabBar/Create --type 1004:$guide_top/guildName=橡樹會 --type 1008:$guide_window/CreateRoot/introduction/Input=每晚一起打副本，歡迎新人！ --tap 1012:$guide_top/JoinPermission/bg/btnOn --tap 1014:$guide_top/LevelLimit/bg/btnPlus --tap 1016:$guide_top/LevelLimit/bg/btnPlus --when-settled $guide_window/CreateRoot/buttonCreate
guild-guide-badges - --tap 1000:$guide_window/TabBar/Create --tap 1004:$guide_top/buttonChangeIcon --tap 1008:$guide_window/BadgeSelection/Scrollview/Viewport/Content/Badge7 --when-settled $guide_window/BadgeSelection/buttonOK
guild-guide-search guild-finder-search.txt --tap 1000:$guide_window/TabBar/Seek --type 1050:$guide_window/SeekRoot/searchName=Oak --tap 1100:$guide_window/SeekRoot/buttonSearch --when-settled $guide_window/SeekRoot/Scrollview/Viewport/Content/Guild31
SHOTS

# UISystemGuildStore, UISystemGuildLeaderboard
# The guild store against data/transcripts/guild-store.txt (340 guild points, the second
# goods sold), reached from the tray's guild button through the hub's store entry: the
# store as opened (the restock button naming its price), a trade's confirmation and the
# paid restock's confirmation. The guild leaderboards against
# guild-leaderboard.txt, through the hub's leaderboard entry: the war board (scores 120,
# 80, 80, 50, the earlier 80 first).
mkdir -p docs/screens/guild
guild_store=Canvas/GuildStore/Window
guild_entry=Canvas/Guild/Content_activity/Scroll/Viewport/Content
# guild_store_shot NAME TRANSCRIPTS [client options...]: docs/screens/guild/NAME.png.
guild_store_shot() {
  local name=$1 files=$2
  shift 2
  # shellcheck disable=SC2086 # the transcript files are words
  "$server" data/transcripts/login.txt $files "${server_options[@]}" -- \
    "$client" --data data --persistent "$work/guild-$name.prefs" --headless --log-level warning \
    --await-network --frames 1700 --tap "$login_tap" \
    --screenshot "docs/screens/guild/$name.png" "$@" >/dev/null
}
guild_store_shot guild-store-stock data/transcripts/guild-store.txt --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild \
  --tap 1000:$guild_entry/Template_shop/buttonGOTO --when-settled Canvas/GuildStore "$@"
guild_store_shot guild-store-trade data/transcripts/guild-store.txt --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild \
  --tap 1000:$guild_entry/Template_shop/buttonGOTO \
  --tap 1100:$guild_store/ScrollView/viewport/Content/Store_0/ButtonTrade --when-settled 'Canvas/PopupBox(Clone)' "$@"
guild_store_shot guild-store-restock-confirm data/transcripts/guild-store.txt --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild \
  --tap 1000:$guild_entry/Template_shop/buttonGOTO \
  --tap 1100:$guild_store/buttonRefresh --when-settled 'Canvas/PopupBox(Clone)' "$@"
guild_store_shot guild-leaderboard-war data/transcripts/guild-leaderboard.txt --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild \
  --tap 1000:$guild_entry/Template_leaderboard/buttonGOTO \
  --tap 1100:Canvas/GuildLeaderboard/Window/Tabs/Tab1 --when-settled Canvas/GuildLeaderboard/Window/War "$@"

# UISystemGuildManagement
# The guild management window against data/transcripts/login.txt and guild-management.txt
# (five players asking to join Ann's guild), reached from the tray's guild button through
# the hub's manage button: the applications as opened, accept-all finished in a guild with
# two places left (guild-management-accept.txt), the list once its finish notice is closed
# (the guild full, the others' accept buttons look disabled), the recruit tab as opened and
# the recruit notice just posted (guild-management-recruit.txt).
mkdir -p docs/screens/guild
mgmt_window=Canvas/GuildManagement/Window
mgmt_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild
  --tap 1000:Canvas/Guild/top/layout/buttonManage)
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/guild-management.txt"
  [ "$topic" = - ] || transcripts="$transcripts data/transcripts/$topic"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${mgmt_taps[@]}" \
    --frames 1700 --screenshot "docs/screens/guild/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
guild-management-applications - --when-settled $mgmt_window/ApplicationRoot/Scroll/Viewport/Layout/Applicant5605
guild-management-accept-all guild-management-accept.txt --tap 1200:$mgmt_window/ApplicationRoot/buttonAcceptAll --when-settled PopupBox(Clone)/Window
guild-management-full guild-management-accept.txt --tap 1200:$mgmt_window/ApplicationRoot/buttonAcceptAll --tap 1400:PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1550
guild-management-recruit - --tap 1100:$mgmt_window/TabBar/Recruit --when-settled $mgmt_window/RecruitRoot/buttonSend
guild-management-recruit-posted guild-management-recruit.txt --tap 1100:$mgmt_window/TabBar/Recruit --type 1150:$mgmt_window/RecruitRoot/introduction/Input=橡樹公會招募活躍玩家！每日簽到，週末一起打公會戰。 --tap 1250:$mgmt_window/RecruitRoot/buttonSend --when-settled PopupBox(Clone)/Window
SHOTS


# UISystemGuildCampaignSelector, UISystemGuildCampaignChapter, UISystemGuildCampaignHistory, UIModuleGuildChapterRewardPopup
# The guild campaign against data/transcripts/login.txt and guild-campaign.txt (the first
# boss cleared by 林小雨, the second open), reached from the tray's guild button through
# the hub's campaign entry: the chapter's first-clear reward popup and the history of the
# cleared first boss (guild-campaign-history.txt).
mkdir -p docs/screens/guild
camp_entries=Canvas/GuildCampaignSelector/Window/Scroll/Viewport/Content
camp_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild
  --tap 1000:Canvas/Guild/Content_activity/Scroll/Viewport/Content/Template_pve/buttonGOTO)
while read -r name topics frames options; do
  transcripts="data/transcripts/login.txt data/transcripts/guild-campaign.txt"
  for topic in ${topics//,/ }; do transcripts="$transcripts data/transcripts/$topic"; done
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${camp_taps[@]}" \
    --frames "$frames" --screenshot "docs/screens/guild/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
guild-campaign-reward-popup guild-campaign-briefs.txt 1500 --tap 1100:$camp_entries/Chapter4001002 --tap 1200:Canvas/GuildCampaignChapter/Window/InfoSection/DetailButton --when-settled Canvas/GuildCampaignChapter/RewardPopup/Window
guild-campaign-history guild-campaign-history.txt,guild-campaign-briefs.txt 1500 --tap 1100:$camp_entries/Chapter4001001 --when-settled Canvas/GuildCampaignHistory
SHOTS

# UISystemGuildDelegation, UISystemGuildDelegationTeam, UISystemGuildDelegationLootViewer
# The guild delegations against data/transcripts/login.txt and guild-delegation.txt (five
# more heroes, the delegation rules, "Clear the Old Mine" out with 45 minutes left),
# reached from the tray's guild button through the hub's activities, dragged up to their
# last entry: the hurry confirmation at 20 gold, the team set-up before a hero is picked
# (its start dimmed) and filled by the quick set, the offer of a third team once both are
# out (guild-delegation-begin.txt) and the loot of a hurried delegation completed
# (guild-delegation-complete.txt).
mkdir -p docs/screens/guild
deleg_activities=Canvas/Guild/Content_activity/Scroll/Viewport/Content
deleg_rows=Canvas/GuildDelegation/Window/ScrollView/viewport/Content
deleg_team=Canvas/GuildDelegationTeam/Window
deleg_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild
  --drag "980:$deleg_activities/Template_pvp/buttonGOTO>$deleg_activities/Template_pve/buttonGOTO"
  --tap 1060:$deleg_activities/Template_delegation/buttonGOTO)
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/guild-delegation.txt"
  [ "$topic" = - ] || transcripts="$transcripts data/transcripts/$topic"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${deleg_taps[@]}" \
    --frames 1500 --screenshot "docs/screens/guild/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
guild-delegation-hurry-confirm - --tap 1120:$deleg_rows/Delegation3/ButtonAccelerate --when-settled PopupBox(Clone)/Window
guild-delegation-team-empty - --tap 1120:$deleg_rows/Delegation1/ButtonAccept --when-settled Canvas/GuildDelegationTeam/Window
guild-delegation-team-quick-set - --tap 1120:$deleg_rows/Delegation1/ButtonAccept --tap 1200:$deleg_team/ButtonQuickSet --at-frame 1290
guild-delegation-unlock-confirm guild-delegation-begin.txt --tap 1120:$deleg_rows/Delegation1/ButtonAccept --tap 1200:$deleg_team/ButtonQuickSet --tap 1260:$deleg_team/ButtonStart --tap 1380:$deleg_rows/Delegation2/ButtonAccept --when-settled PopupBox(Clone)/Window
guild-delegation-loot guild-delegation-complete.txt --tap 1120:$deleg_rows/Delegation1/ButtonComplete --when-settled Canvas/GuildDelegationLootViewer
SHOTS

# UISystemGuildWar, UIModuleGuildWarEntrance, UIModuleGuildWarParticipantManage
# The guild war screen against data/transcripts/login.txt, reached from the tray's guild
# button through the hub's war entry: season 2's sign-up (guild-war.txt) with the master's
# registration and two approved participants, participant management over it with all
# four entries (guild-war-manage.txt), the register confirmation, Ann's application
# confirmed (guild-war-apply.txt), and
# season 3's war (guild-war-battle.txt) with the score, the stamina and the Battle button.
mkdir -p docs/screens/guild
war_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild
  --tap 1000:Canvas/Guild/Content_activity/Scroll/Viewport/Content/Template_pvp/buttonGOTO)
war_entrance=Canvas/GuildWar/Entrance
while read -r name topics options; do
  transcripts="data/transcripts/login.txt"
  for topic in ${topics//,/ }; do transcripts="$transcripts data/transcripts/$topic"; done
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${war_taps[@]}" \
    --frames 1700 --screenshot "docs/screens/guild/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
guild-war-sign-up guild-war.txt --when-settled Canvas/GuildWar
guild-war-participants guild-war.txt,guild-war-manage.txt --tap 1200:$war_entrance/RegisterGroup/RegisterOperation/ButtonParticipantManage --when-settled Canvas/GuildWar/ParticipantManage
guild-war-register-confirm guild-war.txt --tap 1200:$war_entrance/RegisterGroup/RegisterOperation/ButtonRegister --when-settled PopupBox(Clone)/Window
guild-war-applied guild-war.txt,guild-war-apply.txt --tap 1200:$war_entrance/ParticipantGroup/ButtonApply --when-settled PopupBox(Clone)/Window
guild-war-battle guild-war-battle.txt --when-settled Canvas/GuildWar
SHOTS

# UIModuleGuildWarChallenge UIModuleGuildWarBattleHistory
# The guild war's rival list and records against data/transcripts/login.txt and
# guild-war-challenge.txt (season 3 at war, Oaks registered with Ann, 林小雨 and Bram
# approved), reached from the tray's guild button through the hub's guild war entry: the
# rival list with its hidden rival, the rival refresh's confirmation and the team entry
# against Mireille (guild-war-challenge-view.txt), the guild ladder, the member ranking
# and the battles sent in three parts (guild-war-history.txt, with the defenders' briefs
# of guild-war-history-briefs.txt).
mkdir -p docs/screens/guild
rivals_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild
  --tap 1000:Canvas/Guild/Content_activity/Scroll/Viewport/Content/Template_pvp/buttonGOTO)
records_tabs=Canvas/GuildWar/BattleHistory/Window/Content/TabBar
while read -r name topic options; do
  # A topic of several transcripts joins them with "+".
  transcripts="data/transcripts/login.txt data/transcripts/guild-war-challenge.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network "${rivals_taps[@]}" \
    --frames 1800 --screenshot "docs/screens/guild/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
guild-war-challenge guild-war-challenge-view.txt --tap 1150:Canvas/GuildWar/Entrance/BattleGroup/ButtonBattle --when-settled Canvas/GuildWar/Challenge/Layout/Rival2
guild-war-challenge-refresh guild-war-challenge-view.txt --tap 1150:Canvas/GuildWar/Entrance/BattleGroup/ButtonBattle --tap 1300:Canvas/GuildWar/Challenge/ButtonRefresh --when-settled PopupBox(Clone)/Window
guild-war-challenge-entry guild-war-challenge-view.txt --tap 1150:Canvas/GuildWar/Entrance/BattleGroup/ButtonBattle --tap 1300:Canvas/GuildWar/Challenge/Layout/Rival0/ButtonChallenge --when-settled Canvas/BattleEntrance2/Window
guild-war-history-ladder guild-war-history.txt --tap 1150:Canvas/GuildWar/Entrance/ParticipantGroup/ButtonBattleHistory --when-settled Canvas/GuildWar/BattleHistory/Window/Content/ScrollView_Ladder/Viewport/Content/Ladder4
guild-war-history-members guild-war-history.txt --tap 1150:Canvas/GuildWar/Entrance/ParticipantGroup/ButtonBattleHistory --tap 1300:$records_tabs/Tab1 --when-settled Canvas/GuildWar/BattleHistory/Window/Content/ScrollView_Reward/Viewport/Content/Member3
guild-war-history-battles guild-war-history.txt+guild-war-history-briefs.txt --tap 1150:Canvas/GuildWar/Entrance/ParticipantGroup/ButtonBattleHistory --tap 1300:$records_tabs/Tab1 --tap 1400:$records_tabs/Tab2 --when-settled Canvas/GuildWar/BattleHistory/Window/Content/ScrollView_BattleHistory/Viewport/Content/Battle3
SHOTS

# UISystemMerchant UISystemMerchantXarena UISystemMerchantXeno
# The currency merchants and the Xeno event shop against the scripted server. The black
# market against data/transcripts/login.txt and shop-merchant.txt (12,000 silver, 900 gold,
# a stock of nine that ran out before the login, the third goods sold), opened by its
# go-to action: its free restock as opened, a trade's confirmation, the fifth goods just
# bought (shop-merchant-trade.txt) and the stock the free restock brought
# (shop-merchant-restock.txt). The Arena merchant through its go-to action, which asks for
# its first stock (shop-merchant-arena.txt). The Xarena merchant against xarena.txt and
# shop-merchant-xarena.txt, from the Xarena entrance's store button. The Xeno event shop
# against xeno.txt and shop-xeno.txt, from the Xeno screen's trade button, as opened and
# with its first goody just bought (shop-xeno-trade.txt).
mkdir -p docs/screens/shop
bm=Canvas/MerchantBlackMarket/Window
bm_goods=$bm/ScrollView/viewport/Content
xarena_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXarena/Button --tap 1200:Canvas/Xarena/Entrance/ButtonStore)
xeno_taps=(--tap "$login_tap" --tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure
  --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXeno/Button --tap 1200:Canvas/Xeno/ButtonTrade)
while read -r name topics frames options; do
  transcripts=""
  for topic in ${topics//,/ }; do transcripts="$transcripts data/transcripts/$topic"; done
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/shop-$name.prefs" --headless --log-level warning --await-network \
    --frames "$frames" --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
merchant-black-market-free login.txt,shop-merchant.txt 1400 --tap $login_tap --show-dialog 900:action-6 --when-settled Canvas/MerchantBlackMarket
merchant-black-market-confirm login.txt,shop-merchant.txt 1500 --tap $login_tap --show-dialog 900:action-6 --tap 1100:$bm_goods/Store_4/ButtonTrade --when-settled PopupBox(Clone)/Window
merchant-black-market-bought login.txt,shop-merchant.txt,shop-merchant-trade.txt 1600 --tap $login_tap --show-dialog 900:action-6 --tap 1100:$bm_goods/Store_4/ButtonTrade --tap 1200:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1500
merchant-black-market-restocked login.txt,shop-merchant.txt,shop-merchant-restock.txt 1600 --tap $login_tap --show-dialog 900:action-6 --tap 1100:$bm/buttonRefresh --when-settled $bm/Countdown
merchant-arena login.txt,shop-merchant-arena.txt 1600 --tap $login_tap --show-dialog 900:action-7 --when-settled Canvas/MerchantArena
merchant-xarena xarena.txt,shop-merchant-xarena.txt 1700 ${xarena_taps[*]} --when-settled Canvas/MerchantXarena
xeno-shop-opened xeno.txt,shop-xeno.txt 1500 ${xeno_taps[*]} --when-settled Canvas/MerchantXenoShop
xeno-shop-bought xeno.txt,shop-xeno.txt,shop-xeno-trade.txt 1700 ${xeno_taps[*]} --tap 1350:Canvas/MerchantXenoShop/Window/ScrollView/viewport/Content/Goods_0/ButtonTrade --tap 1450:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1650
SHOTS

# UISystemPurchaseStaminaPopup, UISystemPurchaseArenaStaminaPopup, UISystemPurchaseTicketPopup,
# UISystemPurchaseSilverPopup, UISystemPurchaseSummonPopup
# The currency purchase popups. After login.txt and shop-purchase.txt (VIP 5, 120 gold, two
# stamina purchases made today): the stamina popup (a developer dialog: the resource panel
# shows no stamina button) asking 100 gold for the last purchase, and after that purchase
# (shop-purchase-stamina.txt) the popup opened again at its limit; the summon popup from
# the resource panel over the summon screen, an option's confirmation and the shortfall
# of the 3000-gold option with its way to the gold purchase, and a purchase's notice over
# the popup that stays open (shop-purchase-summon.txt); the silver popup (a developer
# dialog: no screen opens it). After arena.txt and shop-purchase-arena.txt: the arena
# attempts' popup from the resource panel over the Arena. After paralogue.txt and
# shop-purchase-ticket.txt: the ticket popup from the side-story screen's ticket button,
# and the notice of a purchase (shop-purchase-ticket-buy.txt).
mkdir -p docs/screens/shop
purchase_summon=Canvas/PurchaseSummonPopup/Window/Options
purchase_ok='PopupBox(Clone)/Window/ButtonLayout/ButtonOK'
to_arena="--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonArena/Button"
to_paralogue="--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonParalogue/Button"
# Each line: the picture's name, its transcripts joined by "+", then the options that
# reach its state; the picture is taken once the state has settled (at a frame, where an
# earlier state left the same object settled).
while read -r name topic options; do
  transcripts="data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network --tap "$login_tap" \
    --frames 1800 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<SHOTS
purchase-stamina login.txt+shop-purchase.txt --show-dialog 900:purchase-stamina --when-settled Canvas/PurchaseStaminaPopup
purchase-stamina-limit login.txt+shop-purchase.txt+shop-purchase-stamina.txt --show-dialog 900:purchase-stamina --tap 1050:Canvas/PurchaseStaminaPopup/Window/ButtonLayout/ButtonOK --tap 1200:$purchase_ok --show-dialog 1400:purchase-stamina --at-frame 1650
purchase-summon login.txt+shop-purchase.txt --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1050:Canvas/Dashboard/ResourcePanel/Summon --when-settled Canvas/PurchaseSummonPopup
purchase-summon-confirm login.txt+shop-purchase.txt --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1050:Canvas/Dashboard/ResourcePanel/Summon --tap 1200:$purchase_summon/Option_0/ButtonPurchase --when-settled PopupBox(Clone)/Window
purchase-summon-shortfall login.txt+shop-purchase.txt --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1050:Canvas/Dashboard/ResourcePanel/Summon --tap 1200:$purchase_summon/Option_2/ButtonPurchase --tap 1350:$purchase_ok --at-frame 1500
purchase-summon-bought login.txt+shop-purchase.txt+shop-purchase-summon.txt --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1050:Canvas/Dashboard/ResourcePanel/Summon --tap 1200:$purchase_summon/Option_0/ButtonPurchase --tap 1350:$purchase_ok --at-frame 1500
purchase-silver login.txt+shop-purchase.txt --show-dialog 900:purchase-silver --when-settled Canvas/PurchaseSilverPopup
purchase-arena-stamina arena.txt+shop-purchase-arena.txt $to_arena --tap 1150:Canvas/Dashboard/ResourcePanel/ArenaAttempt --when-settled Canvas/PurchaseArenaStaminaPopup
purchase-ticket paralogue.txt+shop-purchase-ticket.txt $to_paralogue --tap 1200:Canvas/Paralogue/Content/Bg/Info/ParalogueTicket/Icon --when-settled Canvas/PurchaseTicketPopup
purchase-ticket-bought paralogue.txt+shop-purchase-ticket.txt+shop-purchase-ticket-buy.txt $to_paralogue --tap 1200:Canvas/Paralogue/Content/Bg/Info/ParalogueTicket/Icon --tap 1350:Canvas/PurchaseTicketPopup/Window/ButtonLayout/ButtonOK --when-settled PopupBox(Clone)/Window
SHOTS

# UISystemMerchantSimple
# The summon shop against the scripted server, after login.txt and shop-summon.txt (1,240
# summon essence, the renewal time long past): opened from the summon screen's shop
# button, it asks for a renewal before it draws its goods (the summon resource sold out,
# two of Isolde's five shards bought, the rarity-5 hero not yet offered at Ann's chapter);
# a trade's confirmation, and the shop once the notice of the shard of Jorund just bought
# has been read (shop-summon-trade.txt).
mkdir -p docs/screens/shop
summon_shop_rows=Canvas/MerchantSummonShop/Window/Rows
summon_shop_ok='Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'
to_summon_shop="--tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1050:Canvas/Summon/ButtonRoot/ButtonShop"
# Each line: the picture's name, its transcripts joined by "+", then the options that
# reach its state after the shop has opened.
while read -r name topic options; do
  transcripts="data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network --tap "$login_tap" \
    --frames 1800 --screenshot "docs/screens/shop/$name.png" $to_summon_shop $options "$@" </dev/null >/dev/null
done <<SHOTS
summon-shop login.txt+shop-summon.txt --when-settled Canvas/MerchantSummonShop
summon-shop-confirm login.txt+shop-summon.txt --tap 1250:$summon_shop_rows/Row0/Layout/Goods_3/ButtonTrade --when-settled PopupBox(Clone)/Window
summon-shop-bought login.txt+shop-summon.txt+shop-summon-trade.txt --tap 1250:$summon_shop_rows/Row0/Layout/Goods_3/ButtonTrade --tap 1400:$summon_shop_ok --tap 1550:$summon_shop_ok --at-frame 1700
SHOTS

# UISystemMarketshop
# The market shop. After login.txt and shop-market.txt (900 gold; the period's counts ran
# out before the login): the shop from the castle's misc options on its materials, asking
# for the new counts at its first tick and drawing them (two small exp scroll bundles
# bought, the large ones sold out); a goods' confirmation; its purchase
# (shop-market-buy.txt: 100 gold, one bought more) with the server's notice over the
# redrawn goods; its items tab; and the shop from the resource panel's silver button, on
# its other goods.
mkdir -p docs/screens/shop
market_open="--show-dialog 900:misc-options --tap 1050:Canvas/MiscOptions/Right/Plate/Marketshop"
market_content=Canvas/MerchantMarketshop/Window/ScrollView/viewport/Content
market_ok='PopupBox(Clone)/Window/ButtonLayout/ButtonOK'
# Each line: the picture's name, its transcripts after login.txt joined by "+", then the
# options that reach its state.
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1800 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<MARKET
market-shop-materials shop-market.txt $market_open --when-settled Canvas/MerchantMarketshop
market-shop-confirm shop-market.txt $market_open --tap 1300:$market_content/Goods_0/ButtonTrade --when-settled PopupBox(Clone)/Window
market-shop-bought shop-market.txt+shop-market-buy.txt $market_open --tap 1300:$market_content/Goods_0/ButtonTrade --tap 1450:$market_ok --at-frame 1650
market-shop-items shop-market.txt $market_open --tap 1300:Canvas/MerchantMarketshop/Window/TabBar/Tab_1 --at-frame 1500
market-shop-other shop-market.txt --tap 1050:Canvas/Dashboard/ResourcePanel/Money_0 --when-settled Canvas/MerchantMarketshop
MARKET

# UISystemMonthFund
# The month fund screen. After login.txt and shop-month-fund.txt (the 30-day fund bought
# four days and an hour before the login, days 1 to 3 claimed): the screen from the
# resource panel with days 4 and 5 open and the days to come dimmed; and the claim
# (shop-month-fund-claim.txt: days 4 and 5 paid, the new gold sent first) with the paid
# gold as one amount in the collected-loot popup.
mkdir -p docs/screens/shop
fund_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap 900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/MonthFund"
# Each line: the picture's name, its transcripts after login.txt joined by "+", then the
# options that reach its state.
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1800 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<MONTHFUND
month-fund-open shop-month-fund.txt $fund_open --when-settled Canvas/MonthFund
month-fund-claimed shop-month-fund.txt+shop-month-fund-claim.txt $fund_open --tap 1150:Canvas/MonthFund/Window/ButtonClaim --at-frame 1450
MONTHFUND

# UISystemPurchaseGoldPopup
# The gold purchase popup. After login.txt and shop-gold-purchase.txt (VIP 5 with 300
# points, from the 300 gold pack bought once; the store's six packs and the gold shop's
# catalogue with their prices): the popup from the summon screen's gold button, and from
# the castle's, the same packs over the hub; and a tap on a pack on this desktop, which
# has no payment class without an SDK script: the notice that it cannot pay.
mkdir -p docs/screens/shop
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<GOLD
gold-purchase-packs shop-gold-purchase.txt --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1050:Canvas/Dashboard/ResourcePanel/Money_1 --when-settled Canvas/PurchaseGoldPopup
gold-purchase-castle shop-gold-purchase.txt --tap 900:Canvas/Dashboard/ResourcePanel/Money_1 --when-settled Canvas/PurchaseGoldPopup
gold-purchase-unavailable shop-gold-purchase.txt --tap 900:Canvas/Dashboard/ResourcePanel/Money_1 --tap 1150:Canvas/PurchaseGoldPopup/Window/Packs/Pack_0 --at-frame 1300
GOLD

# UISystemBundleFirstRecharge
# The first-recharge bonus screen. After login.txt and shop-first-recharge.txt (top-ups of
# 30: the first tier reached a day before the login, its first day claimed): the screen
# from the castle's first-recharge button with day 2 open; the second tier's tab, below
# its threshold, with the way to the gold popup; and the claim (shop-first-recharge-claim.txt:
# days 1 and 2 claimed), its notice read, over the redrawn rows.
mkdir -p docs/screens/shop
recharge_open="--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ButtonFirstRecharge"
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<FIRSTRECHARGE
first-recharge-open shop-first-recharge.txt $recharge_open --when-settled Canvas/BundleFirstRecharge
first-recharge-tier2 shop-first-recharge.txt $recharge_open --tap 1100:Canvas/BundleFirstRecharge/Window/TabBar/Tab_2 --at-frame 1250
first-recharge-claimed shop-first-recharge.txt+shop-first-recharge-claim.txt $recharge_open --tap 1100:Canvas/BundleFirstRecharge/Window/Buttons/ButtonClaim --tap 1200:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1350
FIRSTRECHARGE

# UISystemMonthCardTask
# The month-card task screen. After login.txt and shop-month-card-task.txt (the tasks
# run twelve days more; the login task received, the campaign task open, the month card
# task ready, the final task unfinished): the screen from the castle's month-card task
# button; and the claim of the month card task (shop-month-card-task-claim.txt: received,
# 200 gold granted) with the gold in the collected-loot popup.
mkdir -p docs/screens/shop
card_task_open="--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/MiddleRightGroup/MonthCardTask"
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<CARDTASK
month-card-task-open shop-month-card-task.txt $card_task_open --when-settled Canvas/MonthCardTask
month-card-task-claimed shop-month-card-task.txt+shop-month-card-task-claim.txt $card_task_open --tap 1150:Canvas/MonthCardTask/Window/Tasks/Task3/Button --at-frame 1450
CARDTASK


# UISystemMissionShop
# The mission shop. After login.txt and shop-mission-shop.txt (the Frost Festival runs;
# Ann topped up 1980 gold, claimed golden quests 3001 and 3002 and silver 3101): the
# screen from the developer dialog (the recharge events screen that opens it is not in
# this build) on its hero, skin and golden quest tabs; and the claim of quest 3003
# (shop-mission-shop-claim.txt): the list dragged to its foot, where the quest sits
# stamped claimed, and the top bar's gold raised by the quest's 200.
mkdir -p docs/screens/shop
mission_open="--show-dialog 900:mission-shop"
mission_tabs=Canvas/MissionShop/Window/TabBar
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<MISSIONSHOP
mission-shop-hero shop-mission-shop.txt $mission_open --at-frame 1250
mission-shop-skin shop-mission-shop.txt $mission_open --tap 1100:$mission_tabs/Tab_1 --at-frame 1250
mission-shop-golden shop-mission-shop.txt $mission_open --tap 1100:$mission_tabs/Tab_2 --at-frame 1250
mission-shop-claimed shop-mission-shop.txt+shop-mission-shop-claim.txt $mission_open --tap 1100:$mission_tabs/Tab_2 --tap 1150:Canvas/MissionShop/Window/Golden/Scroll/Viewport/Content/Quest_3003/ButtonRedeem --drag 1300:Canvas/MissionShop/Window/Golden/Scroll/Viewport>Canvas/Dashboard/ResourcePanel/ButtonVIP --at-frame 1500
MISSIONSHOP


# UISystemVIP
# The VIP screen. After login.txt and shop-vip.txt (VIP 5 with 300 points, the level's
# daily and level-up rewards both waiting): the screen from the dashboard's VIP badge on
# the VIP 5 page; the next page, VIP 6, above the player's level (no claims, its new
# privileges marked); and the daily claim (shop-vip-daily.txt) with its rewards in the
# collected-loot popup.
mkdir -p docs/screens/shop
vip_open="--tap 900:Canvas/Dashboard/ResourcePanel/ButtonVIP"
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<VIP
vip-open shop-vip.txt $vip_open --when-settled Canvas/VIP
vip-next shop-vip.txt $vip_open --tap 1150:Canvas/VIP/Window/Page/ButtonNext --at-frame 1350
vip-daily-claimed shop-vip.txt+shop-vip-daily.txt $vip_open --tap 1150:Canvas/VIP/Window/Page/Daily/ButtonClaim --at-frame 1450
VIP

# UISystemPopupBundle
# The popup offers screen. After login.txt and shop-popup-bundle.txt (the popup offer 1
# loaded at login; the chapter offer 3, four rewards, and the forge offer 4, six
# rewards, granted after it; the catalogue's prices put the dearest first): the screen
# from the resource panel on the forge offer, its rewards on two rows; the chapter
# offer's tab, its rewards on one row; and, after
# login.txt alone, the one offer bought through the payment stand-in (the SDK script
# below answers the purchase as succeeded): no offer is left, and the notice's OK closes
# the screen.
mkdir -p docs/screens/shop
popup_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap 900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/PopupBundle"
cat >"$work/popup-bundle.sdk" <<POPUPSDK
class org.squadclient.sdk.Payment
raise org.squadclient.sdk.Payment.purchase 30 PopupBundleScreen onPurchaseResult succeeded sample.popup.1
POPUPSDK
# Each line: the picture's name, its transcripts after login.txt joined by "+" ("-" for
# none), then the options that reach its state.
while read -r name topic options; do
  transcripts="data/transcripts/login.txt"
  [ "$topic" = "-" ] || transcripts="$transcripts data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<POPUPBUNDLE
popup-bundle-4-rewards shop-popup-bundle.txt $popup_open --tap 1150:Canvas/PopupBundleScreen/Window/TabBar/Tab_1 --at-frame 1350
popup-bundle-6-rewards shop-popup-bundle.txt $popup_open --when-settled Canvas/PopupBundleScreen
popup-bundle-overtime - $popup_open --sdk-script $work/popup-bundle.sdk --tap 1150:Canvas/PopupBundleScreen/Window/ButtonPurchase --at-frame 1350
POPUPBUNDLE



# UISystemPromoBundle
# The promotion bundles. After login.txt (Ann bought the Starter Pack) and shop-promo.txt
# (1200 gold): the screen from the developer dialog (the classic recharge list keeps its
# promotion entry hidden) with the Silver Trove, the Scholar's Crate and the Trainer's
# Kit on sale, the last two counting down; the confirmation of the Scholar's Crate; and
# its purchase (shop-promo-buy.txt) with the crate's entry turned unusable and the gold
# down by 680.
mkdir -p docs/screens/shop
promo_open="--show-dialog 900:promo-bundle"
promo_list=Canvas/EventPromoBundle/Window/Scroll/Viewport/Content
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<PROMOBUNDLE
promo-bundle-open shop-promo.txt $promo_open --when-settled Canvas/EventPromoBundle
promo-bundle-confirm shop-promo.txt $promo_open --tap 1100:$promo_list/Bundle_4 --at-frame 1250
promo-bundle-bought shop-promo.txt+shop-promo-buy.txt $promo_open --tap 1100:$promo_list/Bundle_4 --tap 1200:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1450
PROMOBUNDLE


# UISystemEventsRecharge
# The classic recharge list. After login.txt: the dashboard's community menu opened, its
# bundles button at the foot; and the list from that button, with its periodical and
# disparity entries (the promotion and mission entries with them).
mkdir -p docs/screens/shop
recharge_menu="--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand"
while read -r name options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/login.txt "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1400 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<EVENTSRECHARGE
events-recharge-menu $recharge_menu --at-frame 900
events-recharge-open $recharge_menu --tap 900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/EventsRecharge --when-settled Canvas/EventsRecharge
EVENTSRECHARGE


# UISystemNewEventsRecharge
# The recharge offers hub. After login.txt and shop-recharge-hub.txt (the free weekly gift
# last taken a week ago, the hero pack bought once, this week's gear crate pack taken):
# the hub from the resource panel's recharge button on its value packs (the hero pack sold
# out for good); the special offers' weekly list with the free gift, its red dot and the
# countdown to the weekly reset, and their monthly list; and the material packs with the
# gear crate pack sold out this week.
mkdir -p docs/screens/shop
hub_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap 900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/NewEventsRecharge"
hub_tabs=Canvas/NewEventsRecharge/Window/Tabs
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<RECHARGEHUB
recharge-hub-disparity shop-recharge-hub.txt $hub_open --when-settled Canvas/NewEventsRecharge
recharge-hub-weekly shop-recharge-hub.txt $hub_open --tap 1100:$hub_tabs/Tab_2 --at-frame 1300
recharge-hub-monthly shop-recharge-hub.txt $hub_open --tap 1100:$hub_tabs/Tab_2 --tap 1200:Canvas/NewEventsRecharge/Window/Content/General/Catagory/TabBar/Tab_2 --at-frame 1400
recharge-hub-material shop-recharge-hub.txt $hub_open --tap 1100:$hub_tabs/Tab_5 --at-frame 1300
RECHARGEHUB



# UISystemPurchasePeriodicalBundle, UISystemPurchaseMonthlyBundle, UISystemPurchaseDisparityBundle
# The bundle lists. After login.txt and shop-bundle-lists.txt (today's free daily gift
# still to take, the monthly bundle bought last month, the hero pack bought for good, the
# paid bundles priced by the catalogue): each alone from its developer dialog, the
# periodical bundles on their daily page (the free gift with its bubble and a paid
# pack), their weekly page (the free weekly gift taken this week, claimed) and
# their monthly page; the monthly bundles (on sale again, and bought this month after
# shop-bundle-lists-monthly-bought.txt); the disparity bundles (the
# hero pack sold out and shut for good, styles 1 and 2 of the sample's rows).
mkdir -p docs/screens/shop
bundle_tabs=Canvas/PurchasePeriodicalBundle/Window/TabBar
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<BUNDLELISTS
periodical-daily shop-bundle-lists.txt --show-dialog 900:periodical-bundle --at-frame 1250
periodical-weekly shop-bundle-lists.txt --show-dialog 900:periodical-bundle --tap 1100:$bundle_tabs/Tab1 --at-frame 1300
periodical-monthly shop-bundle-lists.txt --show-dialog 900:periodical-bundle --tap 1100:$bundle_tabs/Tab2 --at-frame 1300
monthly-bundle-open shop-bundle-lists.txt --show-dialog 900:monthly-bundle --at-frame 1250
monthly-bundle-bought shop-bundle-lists.txt+shop-bundle-lists-monthly-bought.txt --show-dialog 900:monthly-bundle --at-frame 1250
disparity-bundle-open shop-bundle-lists.txt --show-dialog 900:disparity-bundle --at-frame 1250
BUNDLELISTS



# UIModuleMonthCard, UIModuleGrowthPlan
# The recharge offers hub's month card and growth plan panels, reached as a player reaches
# them: the resource panel's recharge button opens the hub, then the panel's tab. After
# login.txt and shop-recharge-panels.txt (the month card bought three days ago, today's
# gold waiting; the royal card at 490 of its 980 points; the level plan bought with its
# level 10 reward claimed): the month card panel, then its receive
# (shop-recharge-panels-receive.txt) with the day's gold in the collected-loot popup; the
# growth plan's level tab with the claimed row last, its campaign tab (not bought: every
# row offers the plan), and the claim of the level 20 reward
# (shop-recharge-panels-claim.txt).
mkdir -p docs/screens/shop
panels_hub_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap 900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/NewEventsRecharge"
card_panel_open="$panels_hub_open --tap 1000:Canvas/NewEventsRecharge/Window/Tabs/Tab_3"
card_panel=Canvas/NewEventsRecharge/Window/Content/MonthCard
plan_panel_open="$panels_hub_open --tap 1000:Canvas/NewEventsRecharge/Window/Tabs/Tab_4"
plan_panel=Canvas/NewEventsRecharge/Window/Content/GrowthPlan
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<RECHARGEPANELS
recharge-month-card-open shop-recharge-panels.txt $card_panel_open --at-frame 1250
recharge-month-card-received shop-recharge-panels.txt+shop-recharge-panels-receive.txt $card_panel_open --tap 1150:$card_panel/Cards/Normal/ButtonReceive --at-frame 1450
recharge-growth-plan-level shop-recharge-panels.txt $plan_panel_open --at-frame 1250
recharge-growth-plan-chapter shop-recharge-panels.txt $plan_panel_open --tap 1100:$plan_panel/Tabs/TabBar/Tab_2 --at-frame 1300
recharge-growth-plan-claimed shop-recharge-panels.txt+shop-recharge-panels-claim.txt $plan_panel_open --tap 1150:$plan_panel/Rewards/Viewport/Layout/Reward_102/ButtonClaim --at-frame 1450
RECHARGEPANELS



# UIModuleSelectableProducts
# The recharge hub's selectable products panel and its chooser. After login.txt and
# shop-selectable.txt (the weekly gift taken, the weekly hero chest with its bonus slot
# empty, the monthly arsenal): the hub from the resource panel's recharge button on its
# selectable products tab, weekly and monthly; the chooser opened from the chest's
# button, on the empty slot with the summons chosen; and after the choice is stored
# (shop-selectable-choose.txt) and the free chest claimed (shop-selectable-claim.txt),
# the chest sold out.
mkdir -p docs/screens/shop
selectable_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap 900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/NewEventsRecharge --tap 950:Canvas/NewEventsRecharge/Window/Tabs/Tab_6"
selectable_panel=Canvas/NewEventsRecharge/Window/Content/SelectableProducts
selectable_chest=$selectable_panel/Products/Viewport/Layout/Product-3/ButtonAction
selectable_window=Canvas/SelectableProduct/Window
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<SELECTABLE
selectable-products-weekly shop-selectable.txt $selectable_open --at-frame 1250
selectable-products-monthly shop-selectable.txt $selectable_open --tap 1050:$selectable_panel/TabBar/TabMonthly --at-frame 1250
selectable-product-chosen shop-selectable.txt $selectable_open --tap 1050:$selectable_chest --tap 1150:$selectable_window/Choices/Viewport/Layout/Choice-302 --at-frame 1250
selectable-products-claimed shop-selectable.txt+shop-selectable-choose.txt+shop-selectable-claim.txt $selectable_open --tap 1050:$selectable_chest --tap 1150:$selectable_window/Choices/Viewport/Layout/Choice-302 --tap 1300:$selectable_window/Buttons/ButtonOK --tap 1450:$selectable_chest --at-frame 1650
SELECTABLE



# UISystemSelectableProductsTiming
# The timed selectable products carousel. After login.txt and shop-timing-products.txt
# (three timed products: the Flash Hero Crate with two of its three slots chosen, the
# Hourglass Arsenal with none, the Weekend Treasure with three of four): the castle with
# its carousel button counting down to the Arsenal's end; the carousel from that button
# on the Crate's page; and the next page, the Arsenal.
mkdir -p docs/screens/shop
timing_open="--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/TimingSelectableProducts"
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/shop/$name.png" $options "$@" </dev/null >/dev/null
done <<TIMINGPRODUCTS
timing-products-castle shop-timing-products.txt --at-frame 850
timing-products-open shop-timing-products.txt $timing_open --when-settled Canvas/TimingSelectableProducts
timing-products-next shop-timing-products.txt $timing_open --tap 1150:Canvas/TimingSelectableProducts/Window/ButtonNext --at-frame 1350
TIMINGPRODUCTS

# UISystemSettings
# The settings screen, from the player profile's settings button (the dashboard's account
# button, then Settings). After login.txt, as the sample company build (brasko) shows it,
# without e-mail rows: the screen, its language picker with the build's one language, and
# the low graphics level picked. Then a build for the other company (tarnvel), in the
# device's language: English and simplified Chinese (whose login asks for the account's
# real-name record, login-real-name.txt), with the linked address masked, and the
# logout's confirmation.
mkdir -p docs/screens/account
settings_open="--tap 900:Canvas/Dashboard/Account --tap 1050:Canvas/Character/Window/ButtonSettings"
while read -r name transcript company language options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" "data/transcripts/$transcript" "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --company "$company" --language "$language" \
    --tap "$login_tap" --frames 1500 --screenshot "docs/screens/account/$name.png" $options "$@" </dev/null >/dev/null
done <<SETTINGS
settings-open login.txt brasko chinese-traditional $settings_open --when-settled Canvas/SystemSettings
settings-language-picker login.txt brasko chinese-traditional $settings_open --tap 1250:Canvas/SystemSettings/Window/Language/ButtonChange --at-frame 1400
settings-graphics-low login.txt brasko chinese-traditional $settings_open --tap 1250:Canvas/SystemSettings/Window/Graphics/Group/0 --at-frame 1350
settings-english login.txt tarnvel english $settings_open --when-settled Canvas/SystemSettings
settings-chinese-simplified login-real-name.txt tarnvel chinese-simplified $settings_open --when-settled Canvas/SystemSettings
settings-logout login.txt tarnvel english $settings_open --tap 1250:Canvas/SystemSettings/Window/ButtonLogout --at-frame 1400
SETTINGS


# UISystemAccountLevelUp
# The account level-up popup. After login.txt and account-levelup.txt (the castle's
# idle-reward claim takes the account from level 7 to 10): the popup from the reward
# viewer's OK, its main panel with the rewards of levels 7 to 9 and the Side Stories due
# at 15; and, after a tap, the unlocks panel listing the Arena.
mkdir -p docs/screens/account
levelup_open="--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/Stage/RewardGroup --tap 1100:Canvas/Castle/MinorSystems/RewardViewer/Window/ButtonLayout/ButtonOK"
while read -r name options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/login.txt data/transcripts/account-levelup.txt "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/account/$name.png" $options "$@" </dev/null >/dev/null
done <<ACCOUNTLEVELUP
levelup-main $levelup_open --when-settled Canvas/AccountLevelUp
levelup-unlocks $levelup_open --tap 1250:Canvas/AccountLevelUp/Background --at-frame 1400
ACCOUNTLEVELUP


# UISystemAccountDetails
# The account details. After login.txt and account-details.txt (Ann, level 30, avatar 101,
# 84 of 115 stamina points, one back every six minutes, five heroes and a look in the
# compendium): the main page from the dashboard's name plate;
# the avatar picker from the avatar frame; the rename dialog from the rename button.
mkdir -p docs/screens/account
details_open="--tap 900:Canvas/Dashboard/NamePlate"
while read -r name options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/login.txt data/transcripts/account-details.txt "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1400 --screenshot "docs/screens/account/$name.png" $options "$@" </dev/null >/dev/null
done <<ACCOUNTDETAILS
details-main $details_open --when-settled Canvas/AccountDetails
details-avatar-picker $details_open --tap 1050:Canvas/AccountDetails/Main/Frame/AvatarFrame --at-frame 1250
details-rename $details_open --tap 1050:Canvas/AccountDetails/Main/Frame/ButtonRename --at-frame 1250
ACCOUNTDETAILS


# UISystemDailyQuests
# The daily quests screen. After login.txt and account-daily-quests.txt (the campaign
# quest finished and waiting, the forging quest claimed, the summon and duel quests under
# way, the chest at one of four): the screen from the resource panel's daily-quests button
# with the campaign quest claimable; the same after its claim (account-daily-quests-claim.txt)
# with the row in its place, done, and the chest at two; with every quest done
# (account-daily-quests-chest.txt) the chest's rewards in the collected-loot popup, ready to
# claim; and after that claim the chest open.
mkdir -p docs/screens/account
daily_open="--tap 900:Canvas/Dashboard/ResourcePanel/Bonus/DailyQuests"
daily_chest="--tap 1150:Canvas/DailyQuests/Window/Chest/ButtonChest"
# Each line: the picture's name, its transcripts after login.txt joined by "+", then the
# options that reach its state.
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1900 --screenshot "docs/screens/account/$name.png" $options "$@" </dev/null >/dev/null
done <<DAILYQUESTS
daily-quests-open account-daily-quests.txt $daily_open --when-settled Canvas/DailyQuests
daily-quests-claimed account-daily-quests.txt+account-daily-quests-claim.txt $daily_open --tap 1150:Canvas/DailyQuests/Window/Quests/Scroll/Viewport/Content/Quest_1001/ButtonAccept --at-frame 1500
daily-quests-loot account-daily-quests.txt+account-daily-quests-chest.txt $daily_open $daily_chest --at-frame 1450
daily-quests-chest-open account-daily-quests.txt+account-daily-quests-chest.txt $daily_open $daily_chest --tap 1500:Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK --at-frame 1800
DAILYQUESTS


# UISystemMilestone
# The account milestone screen, from the dashboard's account button and the profile's
# milestone button (docs/screens/account/). After milestone.txt (milestone 1, 2003 to
# claim, 2002 rewarded, the optional 2102 at twelve, the daily bonus open): the main page;
# the daily claim with its rewards popup; the rewards preview on its proceed tab and on
# its daily tab. Then two variants of the transcript: the last milestone (4) with the
# quests of milestone 3 and the daily bonus taken, in the capped layout; and milestone 1
# with every quest rewarded, whose proceed (153) the server answers with milestone 2:
# the proceed page with the avatar's hero and the rewards of the milestone reached.
mkdir -p docs/screens/account
milestone_open="--tap 900:Canvas/Dashboard/Account --tap 1050:Canvas/Character/Window/ButtonMilestone"
milestone_window=Canvas/Milestone/Main/Window
sed -e '/^# The daily bonus/,$d' \
  -e '/^PlayerLoad/ s/mMilestone=1/mMilestone=4/' -e '/^PlayerLoad/ s/mLastDailyMilestoneRewardDay=20449/mLastDailyMilestoneRewardDay=20450/' \
  -e 's/^QuestLoad .*/QuestLoad records=[{mKind=2006 mProgression=30 mStatus=1}, {mKind=2007 mProgression=0 mStatus=0}]/' \
  data/transcripts/milestone.txt >"$work/milestone-capped.txt"
{
  sed -e '/^# The daily bonus/,$d' \
    -e 's/^QuestLoad .*/QuestLoad records=[{mKind=2002 mProgression=10 mStatus=1}, {mKind=2003 mProgression=25 mStatus=1}, {mKind=2102 mProgression=30 mStatus=1}]/' \
    data/transcripts/milestone.txt
  echo 'await MilestoneProceed'
  echo 'raw MilestoneUpdate 0200'
  echo 'raw MilestoneProceed -'
  echo 'pings count=2'
} >"$work/milestone-proceed.txt"
# Each line: the picture's name, its transcript, then the options that reach its state.
while read -r name transcript options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" "$transcript" "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/account/$name.png" $milestone_open $options "$@" </dev/null >/dev/null
done <<MILESTONE
milestone-main data/transcripts/milestone.txt --when-settled Canvas/Milestone
milestone-daily-claimed data/transcripts/milestone.txt --tap 1300:$milestone_window/Daily/ButtonClaim --at-frame 1370
milestone-preview-proceed data/transcripts/milestone.txt --tap 1300:$milestone_window/ButtonPreview --at-frame 1450
milestone-preview-daily data/transcripts/milestone.txt --tap 1300:$milestone_window/ButtonPreview --tap 1400:Canvas/Milestone/Preview/Window/TabDaily --at-frame 1550
milestone-capped $work/milestone-capped.txt --when-settled Canvas/Milestone
milestone-proceed $work/milestone-proceed.txt --tap 1300:$milestone_window/ButtonProceed --at-frame 1500
MILESTONE



# UISystemAchievement
# The achievement records, from the rankings of leaderboard.txt. The campaign board's
# reward button (achievements.txt): stage 1-5 reached and its reward taken, 1-10 reached
# with its reward waiting, 2-5 open. The Ember might board's (achievements-faction.txt):
# 1000 and 3000 might reached, 6000 open; then the claim of the 1000 might reward, the
# row taken and the reward notice rising.
mkdir -p docs/screens/account
achievement_open="--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure --tap 1000:ModeSelection/Scroll/Viewport/WorldRoot/ButtonLeaderboard/Button"
achievement_reward="--tap 1200:LeaderBoard/LeaderBoardContent/Window/ButtonReward"
achievement_list=Canvas/Achievement/Window/Scroll/Viewport/Content
while read -r name topic options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/leaderboard.txt "data/transcripts/$topic" "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/account/$name.png" $achievement_open $options "$@" </dev/null >/dev/null
done <<ACHIEVEMENTS
achievement-chapter achievements.txt --tap 1100:LeaderBoard/Window/RankGroup/RankCell3 $achievement_reward --when-settled Canvas/Achievement
achievement-faction achievements-faction.txt --tap 1100:LeaderBoard/Window/RankGroup/RankCell0 $achievement_reward --when-settled Canvas/Achievement
achievement-faction-claimed achievements-faction.txt --tap 1100:LeaderBoard/Window/RankGroup/RankCell0 $achievement_reward --tap 1450:$achievement_list/Record_9/Button --at-frame 1490
ACHIEVEMENTS


# UIModuleMilestoneTips
# The castle hub's milestone panel under the banner: after login.txt, milestone 0 with
# its red dot (today's daily bonus not claimed, its quest done and not claimed); then,
# after milestone-tips.txt, 3 s after the hub came into view, the tip of milestone 1's
# unfinished summoning quest with its go-to button.
mkdir -p docs/screens/account
while read -r name transcript options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" "data/transcripts/$transcript" "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/account/$name.png" $options "$@" </dev/null >/dev/null
done <<MILESTONETIPS
milestone-panel login.txt --at-frame 700
milestone-panel-tip milestone-tips.txt --at-frame 1500
MILESTONETIPS


# UISystemNewEvents
# The events hub (every events run below takes a device clock in March 2027, so that the
# daily login tab shows March's hero). After login.txt and events-hub.txt (the free daily gift taken
# yesterday): the hub from the resource panel's events button on its first tab; the daily
# bundles with the free gift and its red dot, and the gift taken
# (events-daily-bundle-take.txt) with its loot over the row sold out.
mkdir -p docs/screens/events
events_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents"
events_tabs=Canvas/NewEvents/Window/Tabs
events_rows=Canvas/NewEvents/Window/Content/General
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/events/$name.png" $events_open $options "$@" </dev/null >/dev/null
done <<NEWEVENTS
hub-open events-hub.txt --when-settled Canvas/NewEvents
daily-bundle-open events-hub.txt --tap 1000:$events_tabs/Tab_6 --at-frame 1300
daily-bundle-taken events-hub.txt+events-daily-bundle-take.txt --tap 1000:$events_tabs/Tab_6 --tap 1200:$events_rows/Options1/Viewport/Layout/Option_0/Button --at-frame 1500
NEWEVENTS



# ModuleEventsCumulativeRecharge
# The events hub's top-up rewards tab, reached from the resource panel's events button.
# After login.txt and events-cumulative-recharge.txt (30 topped up today, 128 this week,
# 228 in the running limited window; today's first daily tier claimed, last week's first
# weekly tier claimed): the weekly list with last week's tier last and claimable again,
# the limited list counting down to the window's end, and, after
# events-cumulative-recharge-claim.txt, the daily tier of 30 claimed: its rewards in the
# loot popup, then the tier closed behind the open one of 6 and ahead of the tier of 1
# claimed before.
mkdir -p docs/screens/events
cumulative_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents --tap 1000:Canvas/NewEvents/Window/Tabs/Tab_5"
cumulative_tabs=Canvas/NewEvents/Window/Content/General/Catagory/TabBar
cumulative_rows=Canvas/NewEvents/Window/Content/General/Options/Viewport/Layout
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/events/$name.png" $cumulative_open $options "$@" </dev/null >/dev/null
done <<CUMULATIVERECHARGE
cumulative-weekly events-cumulative-recharge.txt --tap 1100:$cumulative_tabs/Tab_1 --at-frame 1300
cumulative-limit events-cumulative-recharge.txt --tap 1100:$cumulative_tabs/Tab_2 --at-frame 1300
cumulative-claim events-cumulative-recharge.txt+events-cumulative-recharge-claim.txt --tap 1100:$cumulative_rows/Option_1/Button --at-frame 1300
cumulative-claimed events-cumulative-recharge.txt+events-cumulative-recharge-claim.txt --tap 1100:$cumulative_rows/Option_1/Button --tap 1300:Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK --at-frame 1500
CUMULATIVERECHARGE


# UIModuleEventsEarlyStageQuest
# The events hub's early-stage quest tab. After login.txt and events-early-stage.txt (the
# account made on day 20448, the event's days 1 to 3 open, 170 points with the first chest
# taken): the tab as the resource panel's events button opens it, on day 1's Growth quests
# (claimable first, the quest without a go-to disabled, the claimed one last); day 1's
# Battle tab (a chapter to clear: no progress shown); day 2; the second chest's preview with
# its claim; and the claim of the hero quest (events-early-stage-claim.txt) with its silver
# in the collected-loot popup.
mkdir -p docs/screens/events
early_stage_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents"
early_stage=Canvas/NewEvents/Window/Content/EarlyStageQuest
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/events/$name.png" $early_stage_open $options "$@" </dev/null >/dev/null
done <<EARLYSTAGE
early-stage-growth events-early-stage.txt --at-frame 1000
early-stage-battle events-early-stage.txt --tap 1000:$early_stage/Tabs/Tab_2 --at-frame 1100
early-stage-day-2 events-early-stage.txt --tap 1000:$early_stage/Groups/Group_2/Button --at-frame 1100
early-stage-chest events-early-stage.txt --tap 1000:$early_stage/Tiers/Chests/Tier_1/Button --at-frame 1100
early-stage-claimed events-early-stage.txt+events-early-stage-claim.txt --tap 1000:$early_stage/Quests/Scroll/Viewport/Content/Quest_4103/ButtonOperate --at-frame 1150
EARLYSTAGE



# UIModuleEventsNewComerLogin, UISystemEventNewcomerDaily
# The newcomer login rewards: the events hub's newcomer tab, from the resource panel's
# events button (the hub opens on it during the newcomer week), and the classic newcomer
# screen, opened by its developer dialog (as the classic events list's entry opens it). After login.txt and events-newcomer.txt (two days claimed, the last
# yesterday): each view with the third day to claim under the seven-day banner (the hub's
# day with its own claim button, the classic screen's highlighted); the claim
# (events-newcomer-claim.txt) with the day's silver in the collected-loot popup; and the
# view after it, three days claimed and nothing left to claim today.
mkdir -p docs/screens/events
hub_open="--tap 900:Canvas/Dashboard/ResourcePanel/Community/NewEvents"
hub_claim="--tap 1150:Canvas/NewEvents/Window/Content/NewComerLogin/Days/Day2/ButtonReceive"
newcomer_open="--show-dialog 900:newcomer-daily"
newcomer_claim="--tap 1150:Canvas/EventNewcomerDaily/Window/ButtonClaim"
# Each line: the picture's name, its transcripts after login.txt joined by "+", then the
# options that reach its state.
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1900 --screenshot "docs/screens/events/$name.png" $options "$@" </dev/null >/dev/null
done <<NEWCOMERDAILY
newcomer-login-open events-newcomer.txt $hub_open --when-settled Canvas/NewEvents
newcomer-login-loot events-newcomer.txt+events-newcomer-claim.txt $hub_open $hub_claim --at-frame 1450
newcomer-login-claimed events-newcomer.txt+events-newcomer-claim.txt $hub_open $hub_claim --tap 1500:Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK --at-frame 1800
newcomer-daily-open events-newcomer.txt $newcomer_open --when-settled Canvas/EventNewcomerDaily
newcomer-daily-loot events-newcomer.txt+events-newcomer-claim.txt $newcomer_open $newcomer_claim --at-frame 1450
newcomer-daily-claimed events-newcomer.txt+events-newcomer-claim.txt $newcomer_open $newcomer_claim --tap 1500:Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK --at-frame 1800
NEWCOMERDAILY



# UIModuleEventsDailyLogin, UISystemDailyLogin
# The daily login views on a device clock in March 2027, after events-daily-login.txt
# (five days of March's cycle claimed, the last yesterday; three newcomer rewards claimed
# on earlier days): the events hub's daily login tab with day 6 waiting, its claim with
# the day's loot and the tab after it; the classic daily login screen from the bonus menu,
# its accept with the popup and the screen after it.
mkdir -p docs/screens/events
daily_login_hub="--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents --tap 900:Canvas/NewEvents/Window/Tabs/Tab_3"
daily_login_days=Canvas/NewEvents/Window/Content/DailyLogin/Days/Layout
daily_login_classic="--tap 800:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand --tap 900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/DailyLogin"
while read -r name claim options; do
  daily_login_transcripts=(data/transcripts/login.txt data/transcripts/events-daily-login.txt)
  [ "$claim" = - ] || daily_login_transcripts+=("data/transcripts/$claim")
  # shellcheck disable=SC2086 # the options are words
  "$server" "${daily_login_transcripts[@]}" "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --device-time 1804680000 --tap "$login_tap" --frames 1500 --screenshot "docs/screens/events/$name.png" \
    $options "$@" </dev/null >/dev/null
done <<DAILYLOGIN
daily-login-monthly - $daily_login_hub --when-settled Canvas/NewEvents/Window/Content/DailyLogin
daily-login-monthly-loot events-daily-login-monthly-claim.txt $daily_login_hub --tap 1100:$daily_login_days/Day_6 --at-frame 1250
daily-login-monthly-claimed events-daily-login-monthly-claim.txt $daily_login_hub --tap 1100:$daily_login_days/Day_6 --tap 1250:Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK --at-frame 1400
daily-login-classic - $daily_login_classic --when-settled Canvas/DailyLogin
daily-login-classic-popup events-daily-login-classic-claim.txt $daily_login_classic --tap 1100:Canvas/DailyLogin/Window/ButtonAccept --at-frame 1250
daily-login-classic-claimed events-daily-login-classic-claim.txt $daily_login_classic --tap 1100:Canvas/DailyLogin/Window/ButtonAccept --tap 1250:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1400
DAILYLOGIN



# UIModuleRedeemCode
# The events hub's redeem code tab, from the resource panel's events button: a gift code
# typed into the field; its redemption, which the service (events-redeem-code.txt) takes;
# and a code the service reports as already used ("-3").
mkdir -p docs/screens/events
printf 'redeem ret="-3"\n' >"$work/events-redeem-used.txt"
redeem_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents --tap 1000:Canvas/NewEvents/Window/Tabs/Tab_8"
redeem_panel=Canvas/NewEvents/Window/Content/RedeemCode/Window
redeem_type="--type 1100:$redeem_panel/CodeInput=GIFT-2027"
while read -r name transcript options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/login.txt "$transcript" "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1400 --screenshot "docs/screens/events/$name.png" $redeem_open $redeem_type $options "$@" </dev/null >/dev/null
done <<REDEEMCODE
redeem-code-typed data/transcripts/events-redeem-code.txt --at-frame 1150
redeem-code-success data/transcripts/events-redeem-code.txt --tap 1150:$redeem_panel/ButtonSubmit --at-frame 1250
redeem-code-used $work/events-redeem-used.txt --tap 1150:$redeem_panel/ButtonSubmit --at-frame 1250
REDEEMCODE



# UIModuleOnlineReward
# The events hub's online-time reward tab. From the castle's online-reward button while a
# reward is timing: after events-online-reward.txt (seven taken, the eighth framed with
# 49:59 to go) and events-online-reward-late.txt (twelve taken: the grid scrolled by a row
# so that the thirteenth's row is the second shown). A reward that is due is claimed by the castle's button itself, so the due one
# (events-online-reward-claim.txt: the ninth) is reached through the resource panel's
# events button and the hub's tab: the claim button lit, then its claim with the two
# summon scrolls in the collected-loot popup over the tab redrawn with the tenth framed.
mkdir -p docs/screens/events
online_castle="--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/OnlineReward/ButtonOnlineReward"
online_hub="--tap 900:Canvas/Dashboard/ResourcePanel/Community/NewEvents --tap 1000:Canvas/NewEvents/Window/Tabs/Tab_7"
online_panel=Canvas/NewEvents/Window/Content/OnlineReward
while read -r name topic options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/login.txt "data/transcripts/$topic" "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/events/$name.png" $options "$@" </dev/null >/dev/null
done <<ONLINEREWARD
online-reward-open events-online-reward.txt $online_castle --when-settled Canvas/NewEvents
online-reward-late events-online-reward-late.txt $online_castle --when-settled Canvas/NewEvents
online-reward-due events-online-reward-claim.txt $online_hub --at-frame 1250
online-reward-claimed events-online-reward-claim.txt $online_hub --tap 1150:$online_panel/Footer/ButtonAccept --at-frame 1450
ONLINEREWARD

# ModuleEventsConvene
# The events hub's convene tab, reached from the resource panel's events button. After
# login.txt and events-convene.txt (level 35, the convene window open with 9 days 5 hours
# left, 35 five-star heroes summoned, the tier of 10 claimed): the tier of 30 reached with
# its red dot and claim button, the tiers of 50 and 100 leading to the summon screen, the
# tier of 10 last with its sold mask; then, after events-convene-claim.txt, the tier of 30
# claimed: its rewards in the loot popup, then the list with both claimed tiers last.
mkdir -p docs/screens/events
convene_open="--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents --tap 1000:Canvas/NewEvents/Window/Tabs/Tab_4"
convene_rows=Canvas/NewEvents/Window/Content/General/Options/Viewport/Layout
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1800 --screenshot "docs/screens/events/$name.png" $convene_open $options "$@" </dev/null >/dev/null
done <<CONVENE
convene-open events-convene.txt --at-frame 1300
convene-claimed-loot events-convene.txt+events-convene-claim.txt --tap 1200:$convene_rows/Option_0/Button --at-frame 1450
convene-claimed events-convene.txt+events-convene-claim.txt --tap 1200:$convene_rows/Option_0/Button --tap 1500:Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK --at-frame 1700
CONVENE

# UISystemEventEarlyStageQuest
# The classic early-stage quest screen, opened by its developer dialog (the classic events
# screen opens it for the accounts of the early-stage event). After login.txt and
# events-early-stage.txt (the account made on day 20448, the event's days 1 to 3 open, 170
# points with the first chest taken): the screen on day 1's Growth quests; day 1's Summon
# tab; the second chest's preview with its claim; and the claim of the hero quest
# (events-early-stage-claim.txt), which the screen answers with "Reward claimed".
mkdir -p docs/screens/events
early_screen_open="--show-dialog 900:early-stage-quest"
early_screen=Canvas/EventEarlyStageQuest/Window
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/events/$name.png" $early_screen_open $options "$@" </dev/null >/dev/null
done <<EARLYSTAGESCREEN
early-stage-screen-open events-early-stage.txt --when-settled Canvas/EventEarlyStageQuest
early-stage-screen-summon events-early-stage.txt --tap 1150:$early_screen/Tabs/Tab_1 --at-frame 1250
early-stage-screen-chest events-early-stage.txt --tap 1150:$early_screen/Tiers/Chests/Tier_1/Button --at-frame 1250
early-stage-screen-claimed events-early-stage.txt+events-early-stage-claim.txt --tap 1150:$early_screen/Quests/Scroll/Viewport/Content/Quest_4103/ButtonOperate --at-frame 1300
EARLYSTAGESCREEN

# UISystemEventEarlyAdopter
# The classic early-adopter event screen, opened by its developer dialog (the classic
# events screen that lists it is not in this build). After login.txt and
# events-early-adopter.txt (the account made before the early-stage quest event began, 90
# points with the first chest taken): stage 1's quests (the claimable summon quest first
# with its glow, the quests in progress, the claimed level quest last under its mask) with
# the second chest to claim; stage 2; the second chest's preview with its claim; the claim
# of the summon quest (events-early-adopter-claim.txt) with its popup; and the list after
# it, the claimed quest in its place until a stage is tapped again.
mkdir -p docs/screens/events
adopter_open="--show-dialog 900:early-adopter"
adopter=Canvas/EventEarlyAdopter/Window
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/events/$name.png" $adopter_open $options "$@" </dev/null >/dev/null
done <<EARLYADOPTER
early-adopter-open events-early-adopter.txt --when-settled Canvas/EventEarlyAdopter
early-adopter-stage-2 events-early-adopter.txt --tap 1100:$adopter/Groups/Group_2/Button --at-frame 1250
early-adopter-chest events-early-adopter.txt --tap 1100:$adopter/Tiers/Chests/Tier_1/Button --at-frame 1250
early-adopter-claim events-early-adopter.txt+events-early-adopter-claim.txt --tap 1100:$adopter/Quests/Scroll/Viewport/Content/Quest_1102 --at-frame 1250
early-adopter-claimed events-early-adopter.txt+events-early-adopter-claim.txt --tap 1100:$adopter/Quests/Scroll/Viewport/Content/Quest_1102 --tap 1300:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1500
EARLYADOPTER



# UISystemEventRoyalSupply
# The royal supply screen, opened by its developer dialog (the classic events screen that
# lists it is not in this build). After login.txt and events-royal-supply.txt (the window
# open for 1 hour 30 minutes, the summon pack's free take spent): the spent free take
# beside its gold take and the silver pack's free take; the gold take's confirmation; the
# silver pack's free take (events-royal-supply-claim.txt) with its box and then the silver
# pack's gold take; and, after events-royal-supply-closed.txt, the cards closed until the
# next window opens.
mkdir -p docs/screens/events
royal_open="--show-dialog 900:royal-supply"
royal_cards=Canvas/EventRoyalSupply/Window
# Each line: the picture's name, its transcripts after login.txt joined by "+", then the
# options that reach its state.
while read -r name topic options; do
  transcripts="data/transcripts/login.txt data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1700 --screenshot "docs/screens/events/$name.png" $royal_open $options "$@" </dev/null >/dev/null
done <<ROYALSUPPLY
royal-supply-open events-royal-supply.txt --when-settled Canvas/EventRoyalSupply
royal-supply-purchase events-royal-supply.txt --tap 1150:$royal_cards/Supply0/Bought/Button --at-frame 1300
royal-supply-accepted events-royal-supply.txt+events-royal-supply-claim.txt --tap 1150:$royal_cards/Supply1/Free/Button --at-frame 1300
royal-supply-claimed events-royal-supply.txt+events-royal-supply-claim.txt --tap 1150:$royal_cards/Supply1/Free/Button --tap 1350:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1600
royal-supply-closed events-royal-supply-closed.txt --when-settled Canvas/EventRoyalSupply
ROYALSUPPLY

# UISystemFestivalEvent
# The festival screen, opened by its developer dialog (the classic events list opens
# it in a festival season; the dialog opens it alone). After login.txt and events-festival.txt (season 1
# running, 860 current and 2340 total points, three daily rewards claimed, the last
# yesterday): the daily tab with day 4 to claim; the quest tab on its first group (the
# summons done and waiting with the tab's and the group's red dots, the campaign battles
# at 4 of 10 with their go-to) and on its second (the spending quest at 120 of 500 first,
# the claimed top-up quest last).
mkdir -p docs/screens/events
festival_open="--show-dialog 900:festival-event"
festival_tabs=Canvas/FestivalEvent/Window/Tabs
festival_groups=Canvas/FestivalEvent/Window/Groups/Scroll/Viewport/Content
while read -r name options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/login.txt data/transcripts/events-festival.txt "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1500 --screenshot "docs/screens/events/$name.png" $festival_open $options "$@" </dev/null >/dev/null
done <<FESTIVAL
festival-daily --when-settled Canvas/FestivalEvent
festival-quest-group-1 --tap 1000:$festival_tabs/Tab_1 --at-frame 1250
festival-quest-group-2 --tap 1000:$festival_tabs/Tab_1 --tap 1100:$festival_groups/Group_1/Button --at-frame 1350
FESTIVAL

# UISystemEvents
# The classic events list, from the resource panel's bonus menu (its event list entry).
# After xeno.txt and events-classic.txt (inside the early-adopter window, the newcomer
# week, the festival season 1 and the Xeno event 2): every entry, the festival's with its
# picture from the season's bundle, in the client's language and in English (the
# tarnvel build); after login.txt alone (no festival, no Xeno, the early-adopter event
# over): the newcomer daily and the royal supply only. The royal supply's spans are in the device's time.
mkdir -p docs/screens/events
classic_events_open="--tap 800:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand --tap 900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/ClassicEvents"
while read -r name topic options; do
  transcripts="data/transcripts/${topic//+/ data/transcripts/}"
  # shellcheck disable=SC2086 # the transcripts and options are words
  "$server" $transcripts "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1400 --screenshot "docs/screens/events/$name.png" $classic_events_open $options "$@" </dev/null >/dev/null
done <<CLASSICEVENTS
classic-events-open xeno.txt+events-classic.txt --when-settled Canvas/Events
classic-events-english xeno.txt+events-classic.txt --company tarnvel --language english --when-settled Canvas/Events
classic-events-royal-supply-only login.txt --when-settled Canvas/Events
CLASSICEVENTS

# UISystemFestivalEvent: the point shop and the bundles
# The festival screen's last two tabs, opened by its developer dialog. After login.txt
# and events-festival-shop.txt (season 1 running, 150 current and 2340 total points, one
# of the three summon tickets bought, bundle 1 bought out and bundle 2 bought twice): the
# point shop with the hero shards waiting for 200 current points; the confirmation of a
# summon ticket for 100 points; the shards confirmed, refused for the current points; the
# bundle tab with bundle 1's completed mask.
mkdir -p docs/screens/events
festival_shop_tabs=Canvas/FestivalEvent/Window/Tabs
festival_shop_goods=Canvas/FestivalEvent/Window/ShopScroll/Viewport/Content/ShopGrid
while read -r name options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" data/transcripts/login.txt data/transcripts/events-festival-shop.txt "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network --device-time 1804680000 \
    --tap "$login_tap" --frames 1600 --screenshot "docs/screens/events/$name.png" --show-dialog 900:festival-event $options "$@" </dev/null >/dev/null
done <<FESTIVALSHOP
festival-shop --tap 1000:$festival_shop_tabs/Tab_2 --at-frame 1250
festival-shop-confirm --tap 1000:$festival_shop_tabs/Tab_2 --tap 1150:$festival_shop_goods/Goods_201/ButtonTrade --at-frame 1300
festival-shop-gated --tap 1000:$festival_shop_tabs/Tab_2 --tap 1150:$festival_shop_goods/Goods_202/ButtonTrade --tap 1300:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK --at-frame 1450
festival-bundle --tap 1000:$festival_shop_tabs/Tab_3 --at-frame 1250
FESTIVALSHOP

# The tutorial
# The first tutorial step against the tutorial transcript (a new account saved at step
# 1, sub-step 2): one run per pictured sub-step, each giving the inputs of the sub-steps
# before it and photographing the guide once the sub-step's window has settled. Every
# input goes through the guide's highlight icon, which sits on the lifted control and
# takes no touch itself, so it waits for its sub-step's window and lands on the control;
# sub-step 9 drags the first team slot (under the icon) onto the third. Input N (from 0)
# is sub-step N + 3's. The guide is no screen of its own, so --per-screen would miss its
# sub-steps: each picture waits on the icon.
mkdir -p docs/screens/tutorial
tutorial_icon=GuideCanvas/GuideWindow/Content/HighlightIcon
tutorial_third_slot=Canvas/BattleEntrance2/Window/PlayerTeam/TeamLayout/Layout/TeamMember3
# tutorial_inputs N: the inputs of the first N sub-steps of step 1, with the skip of each
# chapter dialogue of its four battles after the input that starts or ends the battle.
tutorial_inputs() {
  local i
  for ((i = 0; i < $1; i++)); do
    if [ "$i" -eq 6 ]; then echo "--drag 200:$tutorial_icon>$tutorial_third_slot"; else echo "--tap 200:$tutorial_icon"; fi
    case " 1 2 7 8 9 10 20 21 " in *" $i "*) echo "--tap 200:DialogueSequence/ButtonSkip" ;; esac
  done
}
while read -r name inputs options; do
  # shellcheck disable=SC2046,SC2086 # the inputs and options are words
  "$server" data/transcripts/tutorial.txt "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --tap "$login_tap" --frames 10000 $(tutorial_inputs "$inputs") --screenshot "docs/screens/tutorial/$name.png" \
    --when-settled "$tutorial_icon" $options "$@" </dev/null >/dev/null
done <<TUTORIAL
tutorial-03-castle-battle 0
tutorial-03-castle-battle-english 0 --company tarnvel --language english
tutorial-04-team-entry-battle 1
tutorial-05-ultimate 2
tutorial-06-result-return 3
tutorial-08-pick-a-hero 5
tutorial-09-drag-to-third-slot 6
tutorial-11-second-ultimate 8
tutorial-12-next-stage 9
tutorial-13-speed-toggle 10
tutorial-15-barracks 12
tutorial-16-roster-hero 13
tutorial-17-level-up 14
tutorial-18-wear-best 15
tutorial-20-castle-tab 17
tutorial-22-pick-a-hero 19
tutorial-24-manual-ultimate 21
TUTORIAL
# The guided steps
# The tutorial's guided steps 2 to 42 as a player meets them (docs/screens/tutorial/steps-*.png):
# each run logs in to a sample transcript with the account saved at the step before
# (a saved step at or past a step counts it done) and its campaign past the step's chapter,
# then taps the control each sub-step lifts, once its window has shown; one picture per
# settled sub-step. Step 2 from the summon tray button to the hall's summon; step 5 the
# tower (the map scrolled to its button, the tower selection); step 6 the Maze's button and
# entrance; step 7 the black market's entry and its two words; step 9 the bounty board's
# first task and the dispatch panel; step 20 the crystal's word and its hero picker (a
# crystal with no hero yet); step 25 the side stories; step 30 the arena's defence team;
# step 32 the Ranging word and the talents; step 35 the guild finder; step 40 the tarot
# switch and word; step 41 the Xarena defence; step 42 the selectable pick.
mkdir -p docs/screens/tutorial
guide_mask=GuideCanvas/GuideWindow/Mask
guide_window=GuideCanvas/GuideWindow
mode_map=Canvas/ModeSelection/Scroll/Viewport/WorldRoot
tray=Canvas/SystemTray/ButtonLayout
# guided NAME STEP CHAPTER [client options] < TRANSCRIPT
guided() {
  local name=steps-$1 step=$2 chapter=$3
  shift 3
  mkdir -p "$work/$name"
  sed -E -e "s/ mGuideStep=99 mSubGuideStep=[0-9]+/ mGuideStep=$step mSubGuideStep=24/" \
    -e "/mGuideStep=/s/ mLevel=/ mTutorialStep=1 mLevel=/" -e "s/ mCurrentChapter=[0-9]+/ mCurrentChapter=$chapter/" \
    >"$work/$name.txt"
  scripted "$name" "$work/$name.txt" --tap "$login_tap" "$@"
}
sed 's/ mLastFreePullTime=[0-9]*//' data/transcripts/login.txt |
  guided summon 1 1010 --frames 1500 --tap "900:$tray/ButtonSummon" --tap 1100:Canvas/Summon/ButtonRoot/ButtonSummon "$@"
guided tower 2 2005 --frames 2200 --tap "900:$tray/ButtonAdventure" --tap "1000:$mode_map/ButtonChallengeTower/Button" \
  --tap 1200:Canvas/ChallengeTowerSelection/Towers/Tower0 \
  --tap 1400:Canvas/ChallengeTower/Towers/Viewport/Content/Tower_1/ButtonChapterInfo \
  --tap 1700:Canvas/ChallengeTowerChapterInfo/Window/ButtonClose "$@" <data/transcripts/tower.txt
guided maze 5 2008 --frames 1400 --tap "990:$tray/ButtonAdventure" --tap "1090:$mode_map/ButtonRealm/Button" \
  "$@" <data/transcripts/maze.txt
guided market 6 2010 --frames 1700 --tap 1000:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/BlackMarket \
  --tap "1300:$guide_mask" --tap "1500:$guide_mask" "$@" <data/transcripts/login.txt
guided bounty 7 3006 --frames 1700 --tap "900:$tray/ButtonAdventure" --tap "1000:$mode_map/ButtonBountyTask/Button" \
  --tap "1200:Canvas/BountyTask/Window/MainGroup/TaskList/Scroll/Viewport/Layout/Template(Clone)/ButtonDispatch" \
  --tap "1500:$guide_mask" "$@" <"$work/bounty.txt"
sed -e 's/slots=\[{mSlot=1 mPawn=12 mLastResetTime=1766900000}\]/slots=[]/' "$work/crystal.txt" |
  guided crystal 9 3010 --frames 1900 --tap "900:$tray/ButtonBarracks" \
    --tap 1050:Canvas/Barracks/TeamSection/ButtonLayout/ButtonResonate --tap "1350:$guide_mask" \
    --tap 1600:Canvas/ResonatingCrystal/Scroll/Viewport/Grid/Slot_1 "$@"
guided paralogue 20 3020 --frames 1400 --tap "900:$tray/ButtonAdventure" --tap "1000:$mode_map/ButtonParalogue/Button" \
  "$@" <data/transcripts/paralogue.txt
guided arena 25 4010 --frames 1700 --tap "900:$tray/ButtonAdventure" --tap "1000:$mode_map/ButtonArena/Button" \
  --tap 1200:Canvas/Arena/Entrance/ButtonLayoutTop/ButtonDefenseTeam --tap "1450:$guide_window" "$@" <data/transcripts/arena.txt
guided ranging 30 4020 --frames 2100 --tap "900:$tray/ButtonAdventure" --tap "1000:$mode_map/ButtonRanging/Button" \
  --tap "1250:$guide_window" --tap 1400:Canvas/Ranging/ButtonReturn \
  --tap 1650:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/Talent --tap "1900:$guide_window" \
  "$@" <data/transcripts/ranging.txt
cat data/transcripts/login.txt data/transcripts/social-chat-noguild.txt data/transcripts/guild-finder.txt |
  guided guild 32 5030 --frames 1300 --tap "900:$tray/ButtonGuild" "$@"
guided tarot 35 3000 --frames 1700 --tap 1000:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/TarotCard \
  --tap 1250:Canvas/TarotCard/ButtonRoot/ButtonSwitchPawn --tap "1450:$guide_window" "$@" <data/transcripts/tarot.txt
guided xarena 40 2005 --frames 1700 --tap "900:$tray/ButtonAdventure" --tap "1000:$mode_map/ButtonXarena/Button" \
  --tap 1200:Canvas/Xarena/Entrance/ButtonDefense --tap "1450:$guide_window" "$@" <data/transcripts/xarena.txt
while read -r picture run screen n; do
  cp "$(nth "steps-$run" "$screen" "$n")" "docs/screens/tutorial/steps-$picture.png"
done <<GUIDEDSTEPS
2-tray-summon summon Castle 3
5-tower-on-the-map tower ModeSelection 1
5-tower-selection tower ChallengeTowerSelection 1
6-maze-on-the-map maze ModeSelection 1
6-maze-entrance maze MazeEntrance 1
7-black-market-entry market Castle 4
7-black-market-goods market MerchantBlackMarket 1
9-bounty-first-task bounty BountyTask 1
9-bounty-dispatch bounty BountyTask 2
20-crystal-word crystal ResonatingCrystal 1
20-crystal-picker crystal PawnSelector 1
25-paralogue-on-the-map paralogue ModeSelection 1
25-paralogue-challenge paralogue Paralogue 1
30-arena-defence-team arena Arena 1
30-arena-team-word arena TeamSettings 1
32-ranging-word ranging Ranging 1
32-ranging-talents ranging TalentTree 1
35-guild-finder guild GuildGuide 1
40-tarot-switch tarot TarotCard 1
40-tarot-word tarot TarotCard 2
41-xarena-defence xarena Xarena 1
41-xarena-defence-word xarena Xarena 2
GUIDEDSTEPS
# The sub-steps a screen's own pictures cannot catch (the guide changes no screen): one
# run each, every input through the guide (its highlight icon, or a dark band of a word
# sub-step, each waiting until its sub-step shows it), the picture taken once the guide's
# icon or tip has settled.
guide_icon=GuideCanvas/GuideWindow/Content/HighlightIcon
guide_tip=GuideCanvas/GuideWindow/Content/TipsContainer
guide_band=GuideCanvas/GuideWindow/ExtraMasks/ExtraMask
# guided_settled NAME STEP CHAPTER TRANSCRIPT SETTLE INPUT...: the picture steps-NAME.png.
guided_settled() {
  local name=$1 step=$2 chapter=$3 transcript=$4 settle=$5 input
  shift 5
  local inputs=()
  for input in "$@"; do inputs+=(--tap "200:$input"); done
  sed -E -e "s/ mGuideStep=99 mSubGuideStep=[0-9]+/ mGuideStep=$step mSubGuideStep=24/" \
    -e "/mGuideStep=/s/ mLevel=/ mTutorialStep=1 mLevel=/" -e "s/ mCurrentChapter=[0-9]+/ mCurrentChapter=$chapter/" \
    "$transcript" >"$work/settled-$name.txt"
  "$server" "$work/settled-$name.txt" "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/settled-$name.prefs" --headless --log-level warning --await-network --tap "$login_tap" \
    --frames 4000 "${inputs[@]}" --screenshot "docs/screens/tutorial/steps-$name.png" --when-settled "$settle" \
    "${guided_seeds[@]}" </dev/null >/dev/null
}
guided_seeds=("$@")
sed 's/ mLastFreePullTime=[0-9]*//' data/transcripts/login.txt >"$work/free-pull-guided.txt"
guided_settled 2-hall-summon 1 1010 "$work/free-pull-guided.txt" "$guide_icon" "$guide_icon"
guided_settled 7-black-market-restock 6 2010 data/transcripts/login.txt "$guide_tip" "$guide_icon" "$guide_band"
guided_settled 42-selectable-pick 41 10060 data/transcripts/login.txt "$guide_icon" "$guide_icon"
# The tutorial played through (docs/screens/tutorial/steps-*.png): the sub-steps the sample
# transcripts do not reach, photographed in the whole play-through (tests/app/
# TutorialScreenTests.cpp): data/transcripts/tutorial.txt's step 1 with its 22 inputs
# through the guide, then the parts data/transcripts/tutorial-steps-NN.txt in step order,
# each with its player's inputs ("#> " lines), stopped after the first K inputs of the
# step photographed; the picture is taken once the guide's icon (or tip) has settled.
tutorial_steps=(02 05 06 07 09 20 25 30 32 35 40 41 42)
# part_inputs PART [K]: the part's inputs as client options (the first K of them).
part_inputs() {
  local line count=0
  while IFS= read -r line; do
    [ -n "${2:-}" ] && [ "$count" -ge "$2" ] && break
    count=$((count + 1))
    line=${line#\#> }
    local option=${line%% *} target=${line#* }
    target=${target#\'}
    target=${target%\'}
    played_inputs+=("$option" "200:$target")
  done < <(grep '^#> ' "$1")
}
# played_through PICTURE STEP K SETTLE: the picture steps-PICTURE.png.
played_through() {
  local picture=$1 last=$2 inputs=$3 settle=$4 step i
  local parts=(data/transcripts/tutorial.txt)
  played_inputs=()
  for i in $(seq 0 21); do
    if [ "$i" = 6 ]; then
      played_inputs+=(--drag "200:$guide_icon>Canvas/BattleEntrance2/Window/PlayerTeam/TeamLayout/Layout/TeamMember3")
    else played_inputs+=(--tap "200:$guide_icon"); fi
    # The skips of step 1's chapter dialogues, as in tutorial_inputs.
    case " 1 2 7 8 9 10 20 21 " in *" $i "*) played_inputs+=(--tap "200:DialogueSequence/ButtonSkip") ;; esac
  done
  for step in "${tutorial_steps[@]}"; do
    parts+=("data/transcripts/tutorial-steps-$step.txt")
    if [ "$step" = "$last" ]; then
      part_inputs "data/transcripts/tutorial-steps-$step.txt" "$inputs"
      break
    fi
    part_inputs "data/transcripts/tutorial-steps-$step.txt"
  done
  "$server" "${parts[@]}" "${server_options[@]}" -- "$client" --data data --persistent "$work/played-$picture.prefs" \
    --headless --log-level warning --await-network --tap "$login_tap" --frames 60000 "${played_inputs[@]}" \
    --screenshot "docs/screens/tutorial/steps-$picture.png" --when-settled "$settle" "${guided_seeds[@]}" \
    </dev/null >/dev/null
}
played_through 2-tray-castle 02 4 "$guide_icon"
played_through 2-team-entry-word 02 6 "$guide_tip"
played_through 5-tower-floor-info 05 3 "$guide_icon"
played_through 5-tower-challenge 05 5 "$guide_icon"
played_through 6-maze-auto-run 06 4 "$guide_icon"
played_through 6-maze-event-choice 06 5 "$guide_tip"
played_through 20-crystal-picker-ok 20 5 "$guide_icon"
played_through 35-guild-create-tab 35 2 "$guide_icon"
played_through 42-selectable-word 42 2 "$guide_tip"

# UISystemGuide
# The guide pages popup, opened by its developer dialog after the login (login-real-name.txt
# for simplified Chinese, whose login asks for the real-name record): Battle Basics (two
# pages with pictures) fully typed on its first page, in English and in simplified and
# traditional Chinese; its second page with the OK button; the text-only Realm guide.
mkdir -p docs/screens/tutorial
guide_popup=Canvas/GuidePopup\(Clone\)
while read -r name transcript company language guide options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" "data/transcripts/$transcript" "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --company "$company" --language "$language" --tap "$login_tap" --frames 1500 \
    --screenshot "docs/screens/tutorial/$name.png" --show-dialog "900:guide-$guide" $options "$@" </dev/null >/dev/null
done <<GUIDEPOPUP
guide-pages-english login.txt tarnvel english 1001 --when-settled $guide_popup
guide-pages-chinese login-real-name.txt tarnvel chinese-simplified 1001 --when-settled $guide_popup
guide-pages-chinese-traditional login.txt brasko chinese-traditional 1001 --when-settled $guide_popup
guide-pages-last-page login.txt tarnvel english 1001 --tap 900:$guide_popup/Window/ButtonLayout/ButtonNext --when-settled $guide_popup
guide-pages-text-only login.txt tarnvel english 1101 --when-settled $guide_popup
GUIDEPOPUP
# UISystemHelpManual
# The help manual against data/transcripts/login.txt, opened by the options screen's
# Manual: its Battle tab as opened, its Misc tab, and the Battle tab in English; then the
# instruction popup of the bounty board's explain button (docs/screens/tutorial/).
mkdir -p docs/screens/tutorial
manual_open="--show-dialog 900:misc-options --tap 1050:Canvas/MiscOptions/Right/Plate/Manual"
bounty_explain="--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure --tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonBountyTask/Button --tap 1150:Canvas/BountyTask/Window/MainGroup/ButtonExplain"
while read -r name transcript options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" $transcript "${server_options[@]}" -- "$client" --data data --persistent "$work/$name.prefs" \
    --headless --log-level warning --await-network --tap "$login_tap" --frames 1600 \
    --screenshot "docs/screens/tutorial/$name.png" $options "$@" </dev/null >/dev/null
done <<MANUAL
help-manual data/transcripts/login.txt $manual_open --when-settled Canvas/HelpManual/Scroll/Viewport/Layout/Entry0
help-manual-misc data/transcripts/login.txt $manual_open --tap 1250:Canvas/HelpManual/TabBar/Tab3 --at-frame 1450
help-manual-english data/transcripts/login.txt $manual_open --company tarnvel --language english --when-settled Canvas/HelpManual/Scroll/Viewport/Layout/Entry0
instruction-bounty $work/bounty.txt $bounty_explain --when-settled Canvas/Instruction/Window/Content/Scroll/Viewport/Layout/Cell0
instruction-bounty-english $work/bounty.txt $bounty_explain --company tarnvel --language english --when-settled Canvas/Instruction/Window/Content/Scroll/Viewport/Layout/Cell0
MANUAL
# UISystemGotoGuide (docs/screens/tutorial/): the login's account holding 45 rarity-3
# summon shards, too few to exchange; their detail opened as the inventory opens it and
# its exchange tapped: two places open, the bounty board still locked. In the sample
# company's traditional Chinese, then in a build for the other company in English and in
# simplified Chinese (whose login asks for the real-name record). Then the go-to of the
# first place taken (the summon screen).
mkdir -p docs/screens/tutorial
while read -r language transcript company; do
  {
    sed '/PlayerLoginFinish/,$d' "data/transcripts/$transcript"
    echo 'ShardLoad records=[{mID=43 mType=1101 mKind=3 mAmount=45}]'
    sed -n '/PlayerLoginFinish/,$p' "data/transcripts/$transcript"
  } >"$work/gotoguide-$language.txt"
  scripted "gotoguide-$language" "$work/gotoguide-$language.txt" --frames 1700 --tap "$login_tap" \
    --company "$company" --language "$language" --show-dialog 900:hero-shard \
    --tap 1150:Canvas/ItemDetailShardPawn/Window/ButtonLayout/ButtonExchange \
    --tap "1400:Canvas/GotoGuide/Window/Scroll/Viewport/Layout/Template(Clone)/ButtonGoto" "$@" </dev/null
  cp "$(nth "gotoguide-$language" GotoGuide 1)" "docs/screens/tutorial/goto-guide-$language.png"
done <<GOTOGUIDE
chinese-traditional login.txt brasko
english login.txt tarnvel
chinese-simplified login-real-name.txt tarnvel
GOTOGUIDE
cp "$(nth gotoguide-chinese-traditional Summon 1)" docs/screens/tutorial/goto-guide-after-goto.png
# The intro (docs/screens/tutorial/): a new account's login (data/transcripts/intro.txt)
# plays the intro; its first panel in English, its second panel, the skip confirmation,
# and the first panel in simplified Chinese (whose login asks for the real-name record,
# answered as data/transcripts/login-real-name.txt answers it).
mkdir -p docs/screens/tutorial
{
  sed -n '1,/PlayerLoginFinish/p' data/transcripts/intro.txt
  grep -A1 '^await AntiAddictionLoad' data/transcripts/login-real-name.txt
  sed '1,/PlayerLoginFinish/d' data/transcripts/intro.txt
} >"$work/intro-real-name.txt"
while read -r name transcript company language options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" "$transcript" "${server_options[@]}" -- "$client" --data data --persistent "$work/$name.prefs" \
    --headless --log-level warning --await-network --company "$company" --language "$language" \
    --tap "$login_tap" --frames 900 --screenshot "docs/screens/tutorial/$name.png" $options "$@" </dev/null >/dev/null || true
done <<INTRO
intro-first-panel data/transcripts/intro.txt tarnvel english --when-settled Intro/Canvas/Panels/Panel1
intro-second-panel data/transcripts/intro.txt tarnvel english --when-settled Intro/Canvas/Panels/Panel2
intro-skip-confirm data/transcripts/intro.txt tarnvel english --tap 300:Intro/Canvas/ButtonSkip --when-settled PopupBox(Clone)/Window
intro-chinese $work/intro-real-name.txt tarnvel chinese-simplified --when-settled Intro/Canvas/Panels/Panel1
INTRO

# UISystemDialogueSequence
# The dialogue sequence: chapter 1-1's opening dialogue against the scripted campaign,
# before the fight (docs/screens/dialogue/*.png): the narration, Aldric on the left, then
# Brenna answering on the right with both heroes over the box, each line fully typed (the
# taps on the box complete a line or show the next once the loading screen has lifted);
# the two heroes again in English; and the developer scene
# "Prologue" at its second line.
mkdir -p docs/screens/dialogue
dialogue_shot() {
  local name=$1 taps=$2 i
  shift 2
  local inputs=()
  for ((i = 0; i < taps; i++)); do inputs+=(--tap-top 800:DialogueSequence/TapArea); done
  "$server" data/transcripts/campaign.txt "${server_options[@]}" -- "$client" --data data \
    --persistent "$work/$name.prefs" --headless --log-level warning --await-network --frames 2400 --tap "$login_tap" \
    --tap 600:Canvas/Castle/MinorSystems/LowerCanvas/Battle --tap 700:BattleEntrance2/Window/ButtonLayout/ButtonChallenge \
    "${inputs[@]}" --screenshot "docs/screens/dialogue/$name.png" --when-settled DialogueSequence/Box/TapNotifier \
    "$@" </dev/null >/dev/null
}
dialogue_shot dialogue-1-narration 1 "$@"
dialogue_shot dialogue-2-left-hero 3 "$@"
dialogue_shot dialogue-3-two-heroes 5 "$@"
dialogue_shot dialogue-3-two-heroes-english 5 --company tarnvel --language english "$@"
"$client" --data data --persistent "$work/prologue.prefs" --headless --log-level warning --scene Prologue \
  --frames 400 --tap 200:DialogueSequence/TapArea --tap 260:DialogueSequence/TapArea \
  --tap 330:DialogueSequence/TapArea --screenshot docs/screens/dialogue/prologue-2.png --at-frame 390 "$@" >/dev/null
# UISystemGuide: the features' guide buttons
# The help guides the features' guide buttons open (docs/screens/tutorial/), after the
# login: the campaign's guide from the campaign screen's guide button in traditional and
# simplified Chinese and in English (its first page with the close button and no previous
# button), and the star stones' first-time guide that opens by itself when the hero's
# star-stone panel first slides in.
mkdir -p docs/screens/tutorial
campaign_guide="--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ChapterRoot --tap 1100:Canvas/Campaign/ButtonGuide"
star_stone_guide="--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks --tap 1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone) --tap 1400:Canvas/Pawn/Content/Attributes/GearPanel/ButtonStarStone"
while read -r name transcript company language options; do
  # shellcheck disable=SC2086 # the options are words
  "$server" "data/transcripts/$transcript" "${server_options[@]}" -- "$client" \
    --data data --persistent "$work/$name.prefs" --headless --log-level warning --await-network \
    --company "$company" --language "$language" --tap "$login_tap" --frames 1700 \
    --screenshot "docs/screens/tutorial/$name.png" $options "$@" </dev/null >/dev/null
done <<GUIDEBUTTONS
guide-button-campaign login.txt brasko chinese-traditional $campaign_guide --when-settled $guide_popup
guide-button-campaign-chinese login-real-name.txt tarnvel chinese-simplified $campaign_guide --when-settled $guide_popup
guide-button-campaign-english login.txt tarnvel english $campaign_guide --when-settled $guide_popup
guide-button-star-stone-first login.txt brasko chinese-traditional $star_stone_guide --when-settled $guide_popup
GUIDEBUTTONS
# The castle's developer cheat console (developer builds), opened by three taps of its
# hot-spot in its rhythm (0.7 s, then 0.3 s: 42 and 18 frames at 60 a second).
mkdir -p docs/screens/tools
cheat_button=Canvas/Castle/CheatButton
"$server" data/transcripts/login.txt "${server_options[@]}" -- \
  "$client" --data data --persistent "$work/cheat.prefs" --headless --log-level warning --await-network \
  --screenshot docs/screens/tools/cheat_console_open.png --at-frame 1000 --frames 1001 --tap "$login_tap" \
  --tap "900:$cheat_button" --tap "942:$cheat_button" --tap "960:$cheat_button" "$@" >/dev/null
# The designers' editors (developer builds) on a copy of the sample designer folder, which
# they may write to: the gear editor after an import with the first weapon and its first
# ability focused, and the constellation editor with a board and its core socket selected.
mkdir -p "$work/designer"
cp -r data/ServerlessTool/Data "$work/designer/"
gear_tools=Canvas/GearTools
"$client" --data data --headless --log-level warning --scene GearTools --designer-root "$work/designer" --frames 400 \
  --tap "20:$gear_tools/TopSection/FileButtons/ButtonImport" --tap "40:$gear_tools/TopSection/ButtonLayoutSmall/ButtonFilterType" \
  --tap "60:$gear_tools/TopSection/Scroll View/Viewport/Content/Gear 40101" \
  --tap "80:$gear_tools/SecondSection/Scroll/Viewport/Content/MainAbility/Layout/Ability 40101" \
  --screenshot docs/screens/tools/gear_tools_weapon_selected.png \
  --when-settled "$gear_tools/LastSection/Scroll/Viewport/Fields/Type/Dropdown" "$@" >/dev/null
constellation_tools=ConstellationTools
"$client" --data data --headless --log-level warning --scene ConstellationTools --designer-root "$work/designer" \
  --size 540x960 --frames 400 --tap "20:$constellation_tools/Listing/ButtonLayout/ButtonLoad" \
  --tap "40:$constellation_tools/Listing/Scroll/Viewport/Content/Entry2" \
  --tap "60:$constellation_tools/Backdrop/Root/Sockets/Socket0" \
  --screenshot docs/screens/tools/constellation_tools_socket_selected.png \
  --when-settled "$constellation_tools/Controls/RightSide/Position" "$@" >/dev/null
