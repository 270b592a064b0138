// The client executable: sets up folders and the log from the command line, loads the
// entrance scene and runs the frame loop headless (fixed step) or on the wall clock.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BattleJobs.h"
#include "ClientCapture.h"
#include "ClientComposition.h"
#include "ClientScript.h"
#ifdef GAME_DEVELOPER_BUILD
#include "DeveloperDialogs.h"
#endif
#include "core/ClientVersion.h"
#include "core/ConfigManager.h"
#include "core/Defines.h"
#include "core/GameExit.h"
#include "core/Localization.h"
#include "core/RunOnLoad.h"
#include "mapmode/showcase/ZoneShowcase.h"
#include "net/Addresses.h"
#include "platform/Animator.h"
#include "platform/AppFolders.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/DebugDraw.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/FontLibrary.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NativeBridge.h"
#include "platform/NativeStandIns.h"
#include "platform/Random.h"
#include "platform/RenderWorker.h"
#include "platform/Resources.h"
#include "platform/Runner.h"
#include "platform/SceneManager.h"
#include "platform/ShiftedClock.h"
#include "platform/TextParse.h"
#include "platform/render/Renderer.h"
#include "render/GlintpassPostProcess.h"
#include "tools/BattleSeeder.h"
#include "tools/PawnDebugTagManager.h"
#include "tools/ServerlessBattleRunner.h"
#include "tools/ServerlessCastle.h"
#include "ui/framework/UIStatics.h"

namespace {

// What the command line asked for: Parse fills it in and checks it, and main hands it on. Where a
// string starts empty or an optional unset, that state means the option was not given, and main
// then leaves the matching setting alone. main moves several of the lists out, so a field must not
// be read again after the line that moves it.
struct Options {
  std::string dataPath = "data";
  std::string streamingAssets;
  std::string persistent;
  std::string scene = "Entrance";
  std::string initConfig = "Config/InitConfig";
  std::string deviceProfile;
  std::string sdkScript;
  // --headless, --wallclock and --window all write this, so the last of them on the command line
  // decides. It picks the runner and the render worker's mode, and it settles whether
  // --frame-clock has an effect and whether recording is accepted.
  bool wallClock = false;
  // Seconds in one step of the headless runner. The capture and the frame clock are given the same
  // value, so recordings and the device's time keep to the step the engine runs at.
  float fixedDelta = 1.0f / 60.0f;
  int frameRate = 60;
  RunLimits limits;
  LogLevel logLevel = LogLevel::Info;
  std::string logFile;
  bool dumpScreens = false;
  // --tap, --tap-top, --type, --drag and, in developer builds, --key all append here. They share
  // one list because they are played in frame order with each other.
  std::vector<ClientScript::Tap> taps;
  std::vector<std::string> serverLists;
  bool awaitNetwork = false;
  // 0 stands for no sync service, which is why the parser takes ports from 1. The port is read
  // only together with awaitNetwork, as the argument of NetworkAwait.
  int serverSync = 0;
  std::string designerRoot;
  std::vector<TestMode> serverlessBattles;
  // An optional rather than a plain number, because 0 is a valid seed and could not also mean "not
  // given".
  std::optional<int32_t> battleSeed;
  std::optional<int32_t> randomSeed;
  std::optional<int64_t> deviceTime;
  bool frameClock = false;
  bool noPostProcess = false;
  std::string battleTrace;
  // How many battle processes run at a time; 1 means that the battles are played in this process.
  // Parse lowers it to the length of the list, so main needs to test only for more than 1.
  int32_t battleJobs = 1;
  std::optional<int32_t> battleIndex;
  std::optional<int32_t> serverlessChapter;
  // The arguments as given, less --battle-jobs and --battle-trace: those of a battle's
  // own process.
  std::vector<std::string> relayed;
  // The picture, video and sound requests. Parse checks that they fit together; main adds the step
  // and the sound folder just before it starts the capture.
  ClientCapture::Options capture;
  std::optional<SystemLanguage> deviceLanguage;
#ifdef GAME_DEVELOPER_BUILD
  std::optional<Company> company;
  std::vector<DeveloperDialogs::Request> dialogs;
  ZoneShowcase::Request zone;
  bool debugDraw = false;
  bool battleOverlays = false;
#endif
};

void PrintHelp() {
  // The adjacent literals join into one string, so each line needs its own line break, apart from
  // the last, which gets one from puts. Nothing ties this text to Parse: an option added there has
  // to be described here by hand.
  std::puts(
      "usage: client [options]\n"
      "  --data DIR              application data folder (default: data)\n"
      "  --streaming-assets DIR  streaming assets folder (default: DATA/StreamingAssets)\n"
      "  --persistent DIR        persistent data folder (default: $XDG_DATA_HOME/SquadClient)\n"
      "  --scene NAME            first scene to load (default: Entrance)\n"
      "  --init-config PATH      start-up configuration resource (default: Config/InitConfig;\n"
      "                          the sample data also has Config/InitConfigServerless)\n"
      "  --device-profile FILE   device facts (JSON: uniqueIdentifier, model, operatingSystem)\n"
      "                          in place of the desktop defaults\n"
      "  --sdk-script FILE       answers of the desktop stand-ins of the phone's SDKs (the\n"
      "                          script format of NativeStandIns.h); without it they answer nothing\n"
      "  --language NAME         the device's language: english, chinese-simplified or\n"
      "                          chinese-traditional; the client starts in it when the build\n"
      "                          offers it and no language was picked in the settings\n"
      "  --server-list URL       a server list to read in place of those Config/ServerInfo\n"
      "                          names (app/scripted_server prints its own); repeatable\n"
      "  --headless              fixed-step run, as fast as the machine goes (default)\n"
      "  --wallclock             run on the wall clock at --fps frames per second\n"
      "  --fixed-delta SECONDS   headless step (default: 1/60)\n"
      "  --fps N                 wall-clock target frame rate (default: 60)\n"
      "  --await-network         a frame in which an HTTP request, a connect attempt, a ping\n"
      "                          or a request's awaited reply is under way waits for it to\n"
      "                          move on (at most 30 s), so that frame-timed waits and a frame\n"
      "                          limit are not spent while a server answers, and a reply is\n"
      "                          handled in the same frame however fast the server is\n"
      "  --server-sync PORT      with --await-network: the scripted server's sync service on\n"
      "                          127.0.0.1 (app/scripted_server appends it), asked after each\n"
      "                          frame until the server has answered all the client sent\n"
      "  --frames N              stop after N frames\n"
      "  --seconds S             stop after S seconds (simulated when headless)\n"
      "  --log-level LEVEL       debug, info, warning, error or off (default: info)\n"
      "  --log-file FILE         also append the log to FILE\n"
      "  --dump-screens          print the open screens and the top screen's texts and\n"
      "                          buttons to the standard output after each frame in\n"
      "                          which they changed\n"
      "  --tap N:PATH            tap the object at PATH (\"Canvas/NoticeButton\") in frame N,\n"
      "                          or later once it is shown and interactable; repeatable,\n"
      "                          taps go in frame order, one a frame\n"
      "  --tap-top N:PATH        the same, once nothing covers the object either (a tap at\n"
      "                          its centre reaches it first: no mask, fade or screen over it)\n"
      "  --drag N:FROM>TO        drag from the centre of the object at FROM to that of the\n"
      "                          object at TO in frame N, or later once FROM takes taps and\n"
      "                          TO is shown; in frame order with the taps\n"
      "  --type N:PATH=TEXT      tap the text input at PATH in frame N (or later, as --tap)\n"
      "                          and type TEXT into it in the next frame\n"
      "  --designer-root DIR     the offline battle client's folder (Ability/, Data/) in place\n"
      "                          of the data folder's parent (sample: data/ServerlessTool)\n"
      "  --serverless-battles L  in the Serverless pipeline, play the offline client's battles\n"
      "                          of the comma-separated list (\"pve,pvp\") one after another,\n"
      "                          print each state change, outcome and hero's statistics, and\n"
      "                          quit (exit code 1 when one could not be played)\n"
      "  --random-seed N         the engine's generator (cosmetic rolls) draws from seed N\n"
      "                          instead of the clock, so pictures of a run repeat\n"
      "  --device-time T         the device's clock starts at T (seconds since 1970, UTC) and\n"
      "                          runs on, so what follows the device's calendar repeats\n"
      "  --frame-clock           (headless) the device's clock moves only with the frames, one\n"
      "                          fixed step each, so the server time and its countdowns\n"
      "                          repeat in pictures whatever the machine's speed\n"
      "  --no-post-process       the scene cameras' post-process pass leaves their pictures\n"
      "                          as drawn (to compare a frame with and without it)\n"
      "  --battle-seed N         battle n (from 0) of the run, however it starts, draws its\n"
      "                          random sequence from N + n instead of the clock (with\n"
      "                          --serverless-battles, battle n of the list)\n"
      "  --battle-trace FILE     with --serverless-battles: write every state change, damage,\n"
      "                          battle effect and death of the battles, with the battle time,\n"
      "                          to FILE, one line each\n"
      "  --battle-jobs N         with --serverless-battles: play each battle in a process of\n"
      "                          its own, up to N (or \"all\": one a core) at a time; the\n"
      "                          output and trace are those of one process playing the list\n"
      "  --battle-index K        with --serverless-battles: play only battle K (from 0) of the\n"
      "                          list, with its number and seed in the list\n"
      "  --serverless-chapter N  with --serverless-battles: the PvE battles fight campaign\n"
      "                          chapter N (default: the offline client's stored chapter)\n"
      "  --window                draw into a window (resizable) and take the mouse, touch and\n"
      "                          keyboard from it (Escape is the back key); runs on the wall\n"
      "                          clock unless --headless follows\n"
      "  --size WxH              the screen size in pixels (default: 1280x720)\n"
      "  --screenshot FILE       with --at-frame N: write frame N as a PNG picture (drawn\n"
      "                          off-screen unless --window); with --when-settled PATH: write\n"
      "                          the frame in which the object at PATH (as --tap names it)\n"
      "                          has been shown, every count-up under it at its end, for 45\n"
      "                          frames running (a reveal begun by a reply in any frame is\n"
      "                          taken at the same moment of it)\n"
      "  --at-frame N            the frame --screenshot writes\n"
      "  --when-settled PATH     the object whose settling --screenshot waits for\n"
      "  --after-loading         with --when-settled: the object counts as settled only once\n"
      "                          no loading screen is up (a screen that opens behind one)\n"
      "  --screenshots DIR       write pictures into DIR: with --every N frames N, 2N...\n"
      "                          (frame-000120.png), with --per-screen one picture of each\n"
      "                          screen state the run passes (the screen dump changed, then\n"
      "                          stayed unchanged for 45 frames: 01-LoginBase.png)\n"
      "  --every N               see --screenshots\n"
      "  --per-screen            see --screenshots\n"
      "  --render-stats          print draw calls, triangles and the drawing time every 60\n"
      "                          frames and the average at the end\n"
      "  --record FILE.mp4|DIR   record the run off-screen (or from the window): a video with\n"
      "                          its sound through the ffmpeg program, or PNG frames and\n"
      "                          sound.wav in DIR; needs a fixed-step run\n"
      "  --record-battles DIR    with --serverless-battles: record each battle, from its start\n"
      "                          to its end, as DIR/battle-N-pve.mp4 (or -pvp)\n"
      "  --record-fps N          the recordings' frame rate: every round(1 / (step x N))-th\n"
      "                          step is a frame (default: 30)\n"
      "  --audio-out FILE.wav    write the run's sound mix (48 kHz stereo) to FILE.wav; a\n"
      "                          window also plays it\n"
      "  --help                  this text");
#ifdef GAME_DEVELOPER_BUILD
  // A second call, so that a release build, whose parser does not know these options, does not
  // list them either.
  std::puts(
      "developer build:\n"
      "  --debug-draw            draw the developers' wire boxes and lines (collider\n"
      "                          outlines) over the scenes\n"
      "  --battle-overlays       every battle shows the developers' overlays: a label over\n"
      "                          each pawn (keys 1 aggro of the tapped hero on it, red on\n"
      "                          its target; 2 keeps the numbers; 0 empties them) and a\n"
      "                          log of ultimates, final blows and poison at the right\n"
      "  --key N:KEY             press KEY (\"1\", \"Alpha1\", \"Space\", \"F2\") in frame N, or\n"
      "                          later after a waiting tap; in frame order with the taps\n"
      "  --company NAME          the build's company: tarnvel (every language, e-mail links\n"
      "                          and a logout confirmation) or brasko (the default:\n"
      "                          traditional Chinese and the publisher's account switcher)\n"
      "  --show-dialog N:KIND    open a dialog no screen opens yet in frame N: banner (the\n"
      "                          alert banner on a sample notice), input (the text input),\n"
      "                          picker (an option grid) or picker-scroll; or a tooltip\n"
      "                          tapped on a sample widget: tip-caption, tip-content,\n"
      "                          tip-line, tip-skill, tip-menu, tip-gem, tip-legion-gem;\n"
      "                          or action-N, the go-to action N (its lock message when\n"
      "                          the feature is locked); guide-N, the guide pages popup\n"
      "                          of guide type N; bulletin (the bulletin popup on a\n"
      "                          sample text), misc-options (the misc options menu),\n"
      "                          idle-reward (the hub's reward viewer on a sample\n"
      "                          collection), world-map-unlock, clear-times,\n"
      "                          catalog-reward, chapter-complete (the campaign's map and\n"
      "                          popups on the account's chapter), campaign (the chapter\n"
      "                          browser), expedition (the expedition screen at the\n"
      "                          account's expedition), summon-showcase (the summon\n"
      "                          reveal of the roster's rarest hero), summon-result (the\n"
      "                          pull result list of the roster's first ten heroes),\n"
      "                          hero-preview (the compact hero card of the roster's first\n"
      "                          hero), batch-merge (the batch merge of the roster's\n"
      "                          same-hero copies), limit-break-points (the point\n"
      "                          allocator of the hero with the most limit breaks),\n"
      "                          loadout-editor (the first hero's loadout templates),\n"
      "                          hero-merge (the single-hero merge screen of the\n"
      "                          roster's first hero), limit-break (the limit-break\n"
      "                          screen of the roster's first hero), gem-board (the gem\n"
      "                          board panel of the roster's first hero), item-gear,\n"
      "                          item-gem, item-skill-scroll (the detail screen of the\n"
      "                          inventory's first such piece), gear-shard (the detail\n"
      "                          of the first gear shard stack), hero-shard (the detail\n"
      "                          of the largest hero shard stack), lootcrate (the\n"
      "                          resource detail of the account's first loot crate),\n"
      "                          realm (the account's Realm run, entered from the\n"
      "                          castle hub once a saved run has loaded), realm-auto\n"
      "                          (the run's auto-run switched on once the map is live);\n"
      "                          purchase-stamina, purchase-silver (the stamina and\n"
      "                          silver purchase popups), mission-shop (the mission\n"
      "                          shop of the running recharge mission), promo-bundle\n"
      "                          (the promotion bundles), periodical-bundle, monthly-\n"
      "                          bundle, disparity-bundle (the bundle lists);\n"
      "                          newcomer-daily (the classic newcomer login screen);\n"
      "                          early-stage-quest (the classic early-stage quest\n"
      "                          screen);\n"
      "                          festival-event (the festival screen);\n"
      "                          early-adopter (the classic early-adopter event screen);\n"
      "                          royal-supply (the royal supply screen);\n"
      "                          repeatable\n"
      "  --mode MODE             the map mode (realm, maze or explore; default: realm) whose\n"
      "                          zone the scene Zone builds\n"
      "  --zone ID               that zone (default: the mode's first)\n"
      "  --seed S                the Realm player's seed (default: 1); Maze and Explore\n"
      "                          zones draw from 0 in the scene");
#endif
}

// Reads the whole text as a number. The copy gives strtod the closing zero that a string_view does
// not promise. "60" leaves end on that zero and passes, while "60fps" leaves it on the f and
// fails. Empty text needs its own test, since end would then stand on the closing zero as well. On
// failure, out may still have been written, so callers must look at the result first.
bool ParseNumber(std::string_view text, double& out) {
  std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

// Returns 0 to run, otherwise the exit code.
int Parse(int argc, char** argv, Options& o) {
  // Starts at 1 to pass over the program's name. One round handles an option together with its
  // value, because value() moves i on. Checks that involve two options wait until after the loop,
  // so that, for instance, --battle-index may stand before the list it refers to.
  for (int i = 1; i < argc; ++i) {
    // Remembers where the option began: by the time the arguments are copied into relayed, i may
    // already stand on the value.
    const int first = i;
    std::string_view arg = argv[i];
    // Takes the next argument as the option's value and steps i onto it, so that the loop does not
    // read it as an option. It does not look at the text: in "--frames --headless" the second word
    // is taken as the value and then refused as a number. With nothing left, it prints the message
    // while argv[i] is still the option's name, and the caller returns 2.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "client: %s needs a value\n", argv[i]);
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    double n = 0;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      // Negative, so that main can tell it from a usage error and exit with 0. Parsing ends here:
      // options after --help are not looked at, while a bad one before it has already returned 2.
      return -1;
    } else if (arg == "--headless") {
      o.wallClock = false;
    } else if (arg == "--wallclock") {
      o.wallClock = true;
    } else if (arg == "--await-network") {
      o.awaitNetwork = true;
    } else if (arg == "--server-sync") {
      if (!value(v)) return 2;
      if (!TextParse::TryParseInt32(v, o.serverSync) || o.serverSync < 1 || o.serverSync > 65535) {
        std::fprintf(stderr, "client: --server-sync needs a port from 1 to 65535\n");
        return 2;
      }
    } else if (arg == "--server-list") {
      if (!value(v)) return 2;
      o.serverLists.emplace_back(v);
    } else if (arg == "--data" || arg == "--streaming-assets" || arg == "--persistent" || arg == "--scene" ||
               arg == "--log-file" || arg == "--init-config" || arg == "--device-profile" || arg == "--sdk-script") {
      if (!value(v)) return 2;
      // Binds to the field that belongs to the option, so one assignment serves all eight. The
      // last arm has no test of its own: an option added to the condition above without an arm
      // here would overwrite logFile.
      std::string& target = arg == "--data"               ? o.dataPath
                            : arg == "--streaming-assets" ? o.streamingAssets
                            : arg == "--persistent"       ? o.persistent
                            : arg == "--scene"            ? o.scene
                            : arg == "--init-config"      ? o.initConfig
                            : arg == "--device-profile"   ? o.deviceProfile
                            : arg == "--sdk-script"       ? o.sdkScript
                                                          : o.logFile;
      target = std::string(v);
    } else if (arg == "--designer-root") {
      if (!value(v)) return 2;
      o.designerRoot = std::string(v);
    } else if (arg == "--serverless-battles") {
      if (!value(v)) return 2;
      if (!ServerlessBattleRunner::ParseModes(v, o.serverlessBattles)) {
        // The length is passed along with the text, as in the other messages that print v or arg,
        // because a string_view need not end in a zero.
        std::fprintf(stderr, "client: --serverless-battles takes pve and pvp, got \"%.*s\"\n",
                     static_cast<int>(v.size()), v.data());
        return 2;
      }
    } else if (arg == "--random-seed") {
      if (!value(v)) return 2;
      int32_t seed = 0;
      if (!TextParse::TryParseInt32(v, seed)) {
        std::fprintf(stderr, "client: --random-seed needs a 32-bit integer\n");
        return 2;
      }
      o.randomSeed = seed;
    } else if (arg == "--device-time") {
      if (!value(v)) return 2;
      int64_t seconds = 0;
      // Whole seconds from 0 on. main adds them to the ticks of the Unix epoch, so the start is
      // never before 1970.
      if (!TextParse::TryParseExact(v, seconds) || seconds < 0) {
        std::fprintf(stderr, "client: --device-time needs seconds since 1970\n");
        return 2;
      }
      o.deviceTime = seconds;
    } else if (arg == "--frame-clock") {
      o.frameClock = true;
    } else if (arg == "--no-post-process") {
      o.noPostProcess = true;
    } else if (arg == "--battle-seed") {
      if (!value(v)) return 2;
      int32_t seed = 0;
      if (!TextParse::TryParseInt32(v, seed)) {
        std::fprintf(stderr, "client: --battle-seed needs a 32-bit integer\n");
        return 2;
      }
      o.battleSeed = seed;
    } else if (arg == "--serverless-chapter") {
      if (!value(v)) return 2;
      int32_t chapter = 0;
      if (!TextParse::TryParseInt32(v, chapter)) {
        std::fprintf(stderr, "client: --serverless-chapter needs a chapter number\n");
        return 2;
      }
      o.serverlessChapter = chapter;
    } else if (arg == "--battle-trace") {
      if (!value(v)) return 2;
      o.battleTrace = std::string(v);
    } else if (arg == "--battle-jobs") {
      if (!value(v)) return 2;
      // The count cannot be compared with the list of battles yet, since --serverless-battles may
      // still follow; that happens after the loop.
      if (!BattleJobs::ParseJobs(v, o.battleJobs)) {
        std::fprintf(stderr, "client: --battle-jobs needs \"all\" or a count up to %d\n", BattleJobs::kMaxJobs);
        return 2;
      }
    } else if (arg == "--battle-index") {
      if (!value(v)) return 2;
      int32_t index = 0;
      // Refusing a negative index here lets the check after the loop cast it to an unsigned size
      // without wrapping round.
      if (!TextParse::TryParseInt32(v, index) || index < 0) {
        std::fprintf(stderr, "client: --battle-index needs a battle's index from 0\n");
        return 2;
      }
      o.battleIndex = index;
    } else if (arg == "--window") {
      o.capture.window = true;
      // A window runs on the wall clock unless a later --headless sets this back. "--window
      // --headless" therefore gives a fixed-step run in a window, which can be recorded, while
      // "--headless --window" does not.
      o.wallClock = true;
    } else if (arg == "--per-screen") {
      o.capture.perScreen = true;
    } else if (arg == "--after-loading") {
      o.capture.afterLoading = true;
    } else if (arg == "--render-stats") {
      o.capture.renderStats = true;
    } else if (arg == "--record" || arg == "--record-battles" || arg == "--audio-out") {
      // The chain of conditions below yields the field itself, not a copy, so the assignment at
      // its end writes into the capture options. Its last arm stands for --record-battles.
      if (!value(v)) return 2;
      (arg == "--record"      ? o.capture.record
       : arg == "--audio-out" ? o.capture.audioOut
                              : o.capture.recordBattles) = std::string(v);
    } else if (arg == "--screenshot" || arg == "--screenshots" || arg == "--when-settled") {
      // Works like the assignment for the recordings above; here the last arm stands for
      // --when-settled.
      if (!value(v)) return 2;
      (arg == "--screenshot"    ? o.capture.screenshot
       : arg == "--screenshots" ? o.capture.screenshotsDir
                                : o.capture.settledPath) = std::string(v);
    } else if (arg == "--size") {
      if (!value(v)) return 2;
      const size_t x = v.find('x');
      int32_t w = 0, h = 0;
      // The width stands before the first x and the height after it: for "1280x720" x is 4, so the
      // parts are "1280" and "720". The test for a missing x comes first, so the substrings are
      // taken only when there is one to split at. Both bounds are inclusive: 16x16 and 8192x8192
      // pass.
      if (x == std::string_view::npos || !TextParse::TryParseInt32(v.substr(0, x), w) ||
          !TextParse::TryParseInt32(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "client: --size needs WIDTHxHEIGHT (16 to 8192 each)\n");
        return 2;
      }
      o.capture.width = w;
      o.capture.height = h;
    } else if (arg == "--dump-screens") {
      o.dumpScreens = true;
    } else if (arg == "--tap" || arg == "--tap-top") {
      if (!value(v)) return 2;
      ClientScript::Tap tap;
      if (!ClientScript::ParseTap(std::string(v), tap)) {
        std::fprintf(stderr, "client: %.*s needs FRAME:PATH, got \"%.*s\"\n", static_cast<int>(arg.size()), arg.data(),
                     static_cast<int>(v.size()), v.data());
        return 2;
      }
      // The two options share their syntax and their parser; only this flag tells them apart, and
      // with it the tap also waits until nothing covers the object.
      tap.uncovered = arg == "--tap-top";
      o.taps.push_back(std::move(tap));
    } else if (arg == "--type") {
      if (!value(v)) return 2;
      ClientScript::Tap typing;
      if (!ClientScript::ParseType(std::string(v), typing)) {
        std::fprintf(stderr, "client: --type needs FRAME:PATH=TEXT, got \"%.*s\"\n", static_cast<int>(v.size()),
                     v.data());
        return 2;
      }
      // Goes into the same list as the taps, so a run with nothing but --type still gets a
      // ClientScript, and is refused with --battle-jobs just as a tap is.
      o.taps.push_back(std::move(typing));
    } else if (arg == "--drag") {
      if (!value(v)) return 2;
      ClientScript::Tap drag;
      if (!ClientScript::ParseDrag(std::string(v), drag)) {
        std::fprintf(stderr, "client: --drag needs FRAME:FROM>TO, got \"%.*s\"\n", static_cast<int>(v.size()),
                     v.data());
        return 2;
      }
      o.taps.push_back(std::move(drag));
#ifdef GAME_DEVELOPER_BUILD
    } else if (arg == "--show-dialog") {
      // This branch and the ones after it up to #endif belong to the else-if chain only in a
      // developer build. In a release build the same arguments fall through to the unknown option
      // at its end and stop the client with 2.
      if (!value(v)) return 2;
      DeveloperDialogs::Request request;
      if (!DeveloperDialogs::ParseRequest(std::string(v), request)) {
        std::fprintf(stderr,
                     "client: --show-dialog needs "
                     "FRAME:banner|input|picker|picker-scroll|bulletin|misc-options|idle-reward|world-map-unlock|clear-"
                     "times|catalog-reward|chapter-complete|campaign|expedition|hero-preview|batch-merge|limit-break-"
                     "points|loadout-editor|hero-merge|limit-break|gem-board|item-gear|item-gem|item-skill-scroll|gear-"
                     "shard|hero-shard|lootcrate|realm|realm-auto|mission-shop|promo-bundle|tip-KIND|action-N|guide-N, "
                     "got \"%.*s\"\n",
                     static_cast<int>(v.size()), v.data());
        return 2;
      }
      o.dialogs.push_back(std::move(request));
    } else if (arg == "--debug-draw") {
      o.debugDraw = true;
    } else if (arg == "--battle-overlays") {
      o.battleOverlays = true;
    } else if (arg == "--key") {
      if (!value(v)) return 2;
      ClientScript::Tap press;
      if (!ClientScript::ParseKey(std::string(v), press)) {
        std::fprintf(stderr, "client: --key needs FRAME:KEY (a digit or a key's name), got \"%.*s\"\n",
                     static_cast<int>(v.size()), v.data());
        return 2;
      }
      o.taps.push_back(std::move(press));
    } else if (arg == "--company") {
      if (!value(v)) return 2;
      // Compared exactly as written, in lower case. Without the option the field stays unset, and
      // main leaves the company the build was made for.
      if (v == "tarnvel") o.company = Company::Tarnvel;
      else if (v == "brasko") o.company = Company::Brasko;
      else {
        std::fprintf(stderr, "client: --company takes tarnvel or brasko, got \"%.*s\"\n", static_cast<int>(v.size()),
                     v.data());
        return 2;
      }
    } else if (arg == "--mode") {
      if (!value(v)) return 2;
      o.zone.mode = std::string(v);  // the scene logs a mode it does not know
    } else if (arg == "--zone" || arg == "--seed") {
      if (!value(v)) return 2;
      int32_t number = 0;
      if (!TextParse::TryParseInt32(v, number)) {
        std::fprintf(stderr, "client: %.*s needs a 32-bit integer\n", static_cast<int>(arg.size()), arg.data());
        return 2;
      }
      if (arg == "--zone") o.zone.zoneId = number;
      else o.zone.seed = number;
#endif
    } else if (arg == "--language") {
      if (!value(v)) return 2;
      // Also an exact comparison, so "English" with a capital is refused. The value stands in for
      // the device's language; it is not a choice made in the settings.
      if (v == "english") o.deviceLanguage = SystemLanguage::English;
      else if (v == "chinese-simplified") o.deviceLanguage = SystemLanguage::ChineseSimplified;
      else if (v == "chinese-traditional") o.deviceLanguage = SystemLanguage::ChineseTraditional;
      else {
        std::fprintf(stderr, "client: unknown language \"%.*s\"\n", static_cast<int>(v.size()), v.data());
        return 2;
      }
    } else if (arg == "--log-level") {
      if (!value(v)) return 2;
      if (!Log::ParseLevel(v, o.logLevel)) {
        std::fprintf(stderr, "client: unknown log level \"%.*s\"\n", static_cast<int>(v.size()), v.data());
        return 2;
      }
    } else if (arg == "--frames" || arg == "--seconds" || arg == "--fixed-delta" || arg == "--fps" ||
               arg == "--at-frame" || arg == "--every" || arg == "--record-fps") {
      if (!value(v)) return 2;
      // One check for seven options, so fractions pass for all of them. Counts of frames are cut
      // to whole numbers below: "--frames 2.5" stops after 2 frames. Because a negative number
      // cannot be given, a negative limit or atFrame can stand for "not given" in the checks after
      // the loop.
      if (!ParseNumber(v, n) || n < 0) {
        std::fprintf(stderr, "client: %.*s needs a non-negative number\n", static_cast<int>(arg.size()), arg.data());
        return 2;
      }
      if (arg == "--frames") o.limits.maxFrames = static_cast<int64_t>(n);
      if (arg == "--seconds") o.limits.maxSeconds = n;
      if (arg == "--fixed-delta") o.fixedDelta = static_cast<float>(n);
      if (arg == "--fps") o.frameRate = static_cast<int>(n);
      if (arg == "--at-frame") o.capture.atFrame = static_cast<int64_t>(n);
      if (arg == "--every") o.capture.every = static_cast<int64_t>(n);
      if (arg == "--record-fps") {
        // Written as a negated range so that a NaN, for which each comparison is false, is turned
        // away too. 1 and 240 themselves are accepted.
        if (!(n >= 1 && n <= 240)) {
          std::fprintf(stderr, "client: --record-fps needs a frame rate from 1 to 240\n");
          return 2;
        }
        o.capture.recordFps = n;
      }
    } else {
      // Also reached by a stray word after an option that takes no value: in "--headless yes" it
      // is the "yes" that is reported.
      std::fprintf(stderr, "client: unknown option \"%s\" (see --help)\n", argv[i]);
      return 2;
    }
    // Copies the option and its value for the processes of --battle-jobs. With "--data d
    // --battle-jobs 4" the first round copies "--data" and "d", and the second copies nothing. The
    // job count is for this process alone, and the trace path travels in the plan instead. arg
    // still names the option here, although i may have moved on.
    if (arg != "--battle-jobs" && arg != "--battle-trace")
      for (int j = first; j <= i; ++j) o.relayed.emplace_back(argv[j]);
  }
  // The picture needs exactly one moment. Both sides are true when neither option was given and
  // both false when both were, so equality catches the two cases with one test. With "--at-frame
  // 100" alone the left side is false and the right side true, and the run goes on.
  if (!o.capture.screenshot.empty() && (o.capture.atFrame < 0) == o.capture.settledPath.empty()) {
    std::fprintf(stderr, "client: --screenshot needs --at-frame N or --when-settled PATH\n");
    return 2;
  }
  // The flag only narrows what counts as settled, so without an object to wait for it would do
  // nothing; the client stops rather than ignore it.
  if (o.capture.afterLoading && o.capture.settledPath.empty()) {
    std::fprintf(stderr, "client: --after-loading needs --when-settled PATH\n");
    return 2;
  }
  // The opposite direction of the screenshot check: a path to wait for, but no file to write the
  // picture to.
  if (!o.capture.settledPath.empty() && o.capture.screenshot.empty()) {
    std::fprintf(stderr, "client: --when-settled needs --screenshot FILE\n");
    return 2;
  }
  // A folder alone does not say when to write. "--every 0" counts as not given, since an interval
  // of no frames names no frame; --per-screen is enough without it, and both may be given
  // together.
  if (!o.capture.screenshotsDir.empty() && o.capture.every <= 0 && !o.capture.perScreen) {
    std::fprintf(stderr, "client: --screenshots needs --every N or --per-screen\n");
    return 2;
  }
  // A recording takes its frames from steps of a fixed length, which a wall-clock run does not
  // have. --window switches the wall clock on, so recording from a window needs a --headless after
  // it.
  if ((!o.capture.record.empty() || !o.capture.recordBattles.empty()) && o.wallClock) {
    std::fprintf(stderr,
                 "client: --record and --record-battles need a fixed-step run (--headless, also after --window)\n");
    return 2;
  }
  if (!o.capture.recordBattles.empty() && o.serverlessBattles.empty()) {
    std::fprintf(stderr, "client: --record-battles needs --serverless-battles\n");
    return 2;
  }
  // With two battles, 0 and 1 pass and 2 is refused. Without --serverless-battles the list has
  // size 0 and each index fails, so this also makes sure that there is a list. main can then pass
  // the index to the runner unchecked.
  if (o.battleIndex && static_cast<std::size_t>(*o.battleIndex) >= o.serverlessBattles.size()) {
    std::fprintf(stderr, "client: --battle-index %d is not a battle of --serverless-battles\n", *o.battleIndex);
    return 2;
  }
  // A battle's own process plays nothing else; so does a list of one.
  if (o.battleIndex || o.serverlessBattles.size() <= 1) o.battleJobs = 1;
  else o.battleJobs = static_cast<int32_t>(std::min<std::size_t>(o.battleJobs, o.serverlessBattles.size()));
  // Battle videos are each battle's own: each battle's process records its battle.
  ClientCapture::Options runCapture = o.capture;
  // Cleared in a copy, so that the question below whether anything is to be drawn leaves out the
  // battle videos, while the real options keep their folder.
  runCapture.recordBattles.clear();
  // Uses the job count after it was lowered, so "--battle-jobs 4" with a single battle has become
  // 1 and may be combined with all of these. A limit of 0 or more counts as given, so "--frames 0"
  // is refused as well. The list of taps also stands for --type, --drag and --key.
  if (o.battleJobs > 1 && (o.limits.maxFrames >= 0 || o.limits.maxSeconds >= 0 || o.dumpScreens || !o.taps.empty() ||
                           ClientCapture::Wanted(runCapture))) {
    // Each process would count its own frames, dump its own screens and draw its own
    // pictures: the run would not be the one process's.
    std::fprintf(stderr,
                 "client: --battle-jobs cannot be used with --frames, --seconds, --dump-screens, --tap or drawing\n");
    return 2;
  }
  return 0;
}

}  // namespace

// Runs in three stages. Process-wide settings come first: log, clock, random numbers, folders,
// device and language. Then the engine is created, the first scene asked for, and the helpers the
// options call for are set up: script, battle runner and capture. Last comes the frame loop, after
// which the results are turned into the exit code. The order matters, since later stages read what
// earlier ones have set. The exit code is 0 after a good run, 1 when the scene or a battle failed,
// and 2 for bad options or a failed set-up.
int main(int argc, char** argv) {
  Options options;
  // Any code but 0 ends the client here. Help gives -1, which becomes the exit code 0; a usage
  // error keeps its 2.
  if (int code = Parse(argc, argv, options)) return code < 0 ? 0 : code;

  // Comes first so that the messages of the whole set-up already follow the chosen level.
  Log::SetMinimumLevel(options.logLevel);
  // Before anything starts a thread: pictures drawn off-screen come from one thread.
  if (ClientCapture::Wanted(options.capture) && !options.capture.window) render::DrawOffscreenOnTheCallingThread();
  // More than 1 only for a list of at least two battles without --battle-index. This process then
  // only hands out the battles: it returns from this block and creates no engine, scene or capture
  // of its own.
  if (options.battleJobs > 1) {
    // Before anything starts a thread: the battles run in processes of their own.
    BattleJobs::Plan plan;
    plan.executable = argv[0];
    // The arguments can be moved out because nothing after this block runs any more. They include
    // the whole battle list and the seed, so each process can work out its battle's number and
    // seed as one process playing the list would.
    plan.arguments = std::move(options.relayed);
    // Keeps the order of the list, so the position in plan.battles is the battle's index.
    // "pvp,pve" gives the entries "pvp" and "pve" at 0 and 1.
    for (TestMode mode : options.serverlessBattles) plan.battles.emplace_back(mode == TestMode::PvP ? "pvp" : "pve");
    plan.jobs = options.battleJobs;
    plan.trace = options.battleTrace;
    return BattleJobs::Run(plan);
  }
  // Stays null unless --frame-clock is used in a fixed-step run. The pointer is shared, because
  // the clock is both installed for the client to read and moved on by the hook set up further
  // down.
  std::shared_ptr<FrameClock> frameClock;
  // On the wall clock --frame-clock is passed over, and a device time, if given, goes to the
  // shifted clock instead, which runs on by itself.
  if (options.frameClock && !options.wallClock) {
    // Starts at the given second, or at the present time when there is none. The time is in ticks:
    // "--device-time 60" gives the epoch's ticks plus 60 times the ticks of a second. The present
    // time is read before the new clock is installed, so it still comes from the previous one.
    frameClock = std::make_shared<FrameClock>(options.deviceTime ? DateTime::kUnixEpochTicks +
                                                                       *options.deviceTime * DateTime::kTicksPerSecond
                                                                 : Clock::UtcNowTicks());
    Clock::Install(frameClock);
  } else if (options.deviceTime) {
    Clock::Install(
        std::make_shared<ShiftedClock>(DateTime::kUnixEpochTicks + *options.deviceTime * DateTime::kTicksPerSecond));
  }
  // Installed before the engine exists, so that random draws made while the first scene loads
  // already come from the seed. Battles have a seed of their own, --battle-seed.
  if (options.randomSeed) Random::Install(std::make_shared<XorShiftRandom>(*options.randomSeed));
  Glintpass::GlintpassPostProcess::switchedOff = options.noPostProcess;
#ifdef GAME_DEVELOPER_BUILD
  DebugDraw::ShowGizmos(options.debugDraw);
  if (options.battleOverlays) PawnDebugTagManager::ShowInBattles();
#endif
  // A log file that cannot be opened costs only a warning and the run goes on, unlike a device
  // profile or SDK script, whose failure ends the client with 2.
  if (!options.logFile.empty() && !Log::OpenFile(options.logFile))
    Log::Warning("cannot open log file {0}", options.logFile);
  // Text whose script has no font shows as boxes: the log says which package is missing.
  (void)FontLibrary::ReportMissingScripts();

  // The folders are set before the client is composed and a scene is asked for, so that nothing is
  // looked up under the wrong root. The two folders below replace their defaults only when they
  // were named.
  AppFolders::SetDataPath(options.dataPath);
  if (!options.streamingAssets.empty()) AppFolders::SetStreamingAssetsPath(options.streamingAssets);
  if (!options.persistent.empty()) AppFolders::SetPersistentDataPath(options.persistent);
  // Resources and scenes have no options of their own; they follow --data. With the default these
  // are data/Resources and data/Scenes.
  Resources::SetRoot(std::filesystem::path(options.dataPath) / "Resources");
  SceneManager::SetSceneRoot(std::filesystem::path(options.dataPath) / "Scenes");
  if (!options.deviceProfile.empty() && !Device::LoadProfileFile(options.deviceProfile)) return 2;
  if (!options.sdkScript.empty()) {
    auto standIns = std::make_shared<NativeStandIns>();
    if (!standIns->LoadFile(options.sdkScript)) return 2;
    NativeBridge::SetRuntime(std::move(standIns));
  }

  // Like the company below, this is set before ComposeClient and the first scene, so that the
  // start-up finds the chosen value and not the default.
  if (options.deviceLanguage) Localization::SetSystemLanguage(*options.deviceLanguage);
#ifdef GAME_DEVELOPER_BUILD
  if (options.company) Defines::BuildForCompany = *options.company;
#endif
  ComposeClient();
  if (!options.designerRoot.empty()) ServerlessCastle::SetRootPath(options.designerRoot);
  // Names the start-up configuration before the first scene is asked for, so that whatever reads
  // it in that scene gets the file chosen with --init-config.
  ConfigManager::Common().Name = options.initConfig;

  // The audio call and animator records are for tests; the client reads none, so it keeps none.
  Audio::SetRecording(false);
  Animator::SetRecording(false);
  // Hair and particle fields simulate on their own threads in a run on the wall clock;
  // a fixed-step run steps them with its frames, so its pictures repeat exactly.
  RenderWorker::SetMode(options.wallClock ? RenderWorker::Mode::Threaded : RenderWorker::Mode::Inline);
  // Before anything starts a worker, so that every one is awaited.
  std::unique_ptr<NetworkAwait> networkAwait;
  // Declared before the engine, so it is destroyed after it. The hook further down keeps only a
  // plain pointer to it, which is valid because this object lives until main ends.
  if (options.awaitNetwork) networkAwait = std::make_unique<NetworkAwait>(options.serverSync);
  Engine engine;
  // Hooked up before the load below is asked for, so that the first scene is covered as well.
  RunOnLoad::Install(engine);
#ifdef GAME_DEVELOPER_BUILD
  // Has to be in place before the scene is loaded, because the scene Zone builds its zone from
  // this request.
  ZoneShowcase::SetRequest(std::move(options.zone));
#endif
  // Written by the callback below and read after the loop. The callback holds a reference, so the
  // variable must live as long as the run.
  bool sceneFailed = false;
  auto load = SceneManager::LoadScene(options.scene, LoadSceneMode::Single);
  load->OnCompleted([&](const SceneOperation& op) {
    // A failed load cannot leave main from inside the callback, so it notes the failure and asks
    // the engine to quit; the loop then ends and main returns 1.
    sceneFailed = !op.succeeded();
    if (sceneFailed) engine.RequestQuit();
    // The first scene has no set-up of its own yet that finds its canvas and camera.
    UIStatics::ResetCanvas();
  });
  if (!options.serverLists.empty()) {
    // Set before the component is added, so that it finds these addresses in place of the
    // configured ones from its first frame.
    Addresses::SetServerListUrls(options.serverLists);
    // No scene carries the discovery object yet: the client brings its own, kept across
    // scene loads, to read the named server lists.
    GameObject* discovery = GameObject::Create("Addresses");
    SceneManager::KeepAcrossScenes(discovery);
    (void)discovery->AddComponent<Addresses>();
  }
  // Needed for a dump without taps as well as for taps without a dump. The list is moved out here,
  // so options.taps must not be used further down.
  if (options.dumpScreens || !options.taps.empty()) ClientScript::Create(std::move(options.taps), options.dumpScreens);
#ifdef GAME_DEVELOPER_BUILD
  if (!options.dialogs.empty()) DeveloperDialogs::Create(std::move(options.dialogs));
#endif
  bool battlesFailed = false;
  // Declared outside the block below because the trace writer holds a reference to it and is
  // called during the run. The stream is closed when main ends.
  std::ofstream battleTrace;
  // Stays null unless battles were listed. Further down it decides who seeds the battles, the
  // runner or a BattleSeeder, and whether there are battles to record.
  ServerlessBattleRunner* battleRunner = nullptr;
  if (!options.serverlessBattles.empty()) {
    // The runner takes over the list, so what is needed from it was worked out in Parse. The first
    // callback prints the runner's lines and the second ends the run; both are called while the
    // loop below runs.
    ServerlessBattleRunner* runner = ServerlessBattleRunner::Create(
        std::move(options.serverlessBattles), options.battleSeed,
        [](const std::string& line) { std::puts(line.c_str()); },
        [&](bool allPlayed) {
          // One battle that could not be played is enough for the exit code 1. The callback only
          // notes this and asks for the end, so the loop stops in its usual way and the capture is
          // still closed.
          battlesFailed = !allPlayed;
          engine.RequestQuit();
        });
    battleRunner = runner;
    // The full list was passed above, so the battle keeps its number and seed: with "--battle-seed
    // 10 --battle-index 2" it draws from 12, as it does when the whole list is played.
    if (options.battleIndex) runner->PlayOnly(static_cast<std::size_t>(*options.battleIndex));
    if (options.serverlessChapter) runner->SetChapter(*options.serverlessChapter);
    if (!options.battleTrace.empty()) {
      // An earlier trace in the same file is replaced, not added to. A file that cannot be written
      // ends the client here, before a battle has been played without its trace.
      battleTrace.open(options.battleTrace, std::ios::out | std::ios::trunc);
      if (!battleTrace) {
        std::fprintf(stderr, "client: cannot write the battle trace to %s\n", options.battleTrace.c_str());
        return 2;
      }
      runner->SetTraceWriter([&battleTrace](const std::string& line) { battleTrace << line << '\n'; });
    }
  }
  // Battles started any other way (the offline tool's battle button, a campaign) are
  // seeded in the order they load.
  if (!battleRunner && options.battleSeed) (void)BattleSeeder::Create(*options.battleSeed);

  std::unique_ptr<ClientCapture> capture;
  // Empty unless a capture fills them. The network wait and the frame clock are then wrapped round
  // afterStep, one after the other.
  RunHooks hooks;
  if (ClientCapture::Wanted(options.capture)) {
    std::string error;
    // The recorder needs the step to choose its frames: a step of 1/60 s at 30 frames a second
    // gives round(1 / (1/60 x 30)) = 2, so each second step becomes a frame of the video.
    options.capture.fixedDelta = options.fixedDelta;
    options.capture.soundFolder = (std::filesystem::path(options.dataPath) / "Sounds").string();
    // Returns null when drawing cannot start, with the reason in error. The client then stops with
    // 2 instead of running on without the pictures it was asked for.
    capture = ClientCapture::Start(options.capture, &error);
    if (!capture) {
      std::fprintf(stderr, "client: cannot draw: %s\n", error.c_str());
      return 2;
    }
    // The loop calls into the capture through these, so the capture has to stay alive until the
    // loop has returned.
    hooks = capture->Hooks();
    if (!options.capture.recordBattles.empty() && battleRunner) {
      // Copied into the callback, while the recorder goes in as a plain pointer. That pointer
      // holds good because the capture is reset only after the loop, when no more battles begin or
      // end.
      const std::string folder = options.capture.recordBattles;
      ClientCapture* recorder = capture.get();
      battleRunner->SetBattleWatcher([folder, recorder](int32_t number, TestMode mode, bool begins) {
        // The watcher is called at both ends of a battle. The end closes the video, so each battle
        // gets a file of its own.
        if (!begins) {
          (void)recorder->EndRecording();
          return;
        }
        // Battle number 3 in PvP becomes battle-3-pvp.mp4 in the folder. The number keeps two
        // battles of the same mode from writing to the same file.
        const std::string name =
            "battle-" + std::to_string(number) + (mode == TestMode::PvP ? "-pvp" : "-pve") + ".mp4";
        (void)recorder->BeginRecording((std::filesystem::path(folder) / name).string());
      });
    }
  }
  if (networkAwait) {
    // After the step's pictures: the wait decides only what the next frame takes.
    hooks.afterStep = [after = std::move(hooks.afterStep), await = networkAwait.get()] {
      // The previous hook was moved into this one before being replaced, so it is called from
      // here. It is empty when nothing is captured, and calling an empty function would throw.
      if (after) after();
      await->AfterStep();
    };
  }
  if (frameClock) {
    // Wrapped last, so it runs last: the step's pictures are taken and the network wait is over
    // before the time moves. All work of a frame thus sees one and the same time, and the next
    // frame starts one step later.
    hooks.afterStep = [after = std::move(hooks.afterStep), clock = frameClock, delta = options.fixedDelta] {
      if (after) after();
      // Advances by the runner's own step: with the default of 1/60 s, 60 frames move the device's
      // clock by one second, however long the machine took for them.
      clock->Advance(delta);
    };
  }
  // Blocks until a limit is reached or something has asked the engine to quit. The wall-clock
  // runner aims at a frame rate, while the headless one steps by a fixed time without waiting.
  // Both get the same limits and hooks.
  RunResult result = options.wallClock ? WallClockRunner(engine, options.frameRate).Run(options.limits, hooks)
                                       : HeadlessRunner(engine, options.fixedDelta).Run(options.limits, hooks);
  // Called once after the loop, whatever ended it, and while the engine and the capture still
  // exist.
  GameExit::OnApplicationQuit();
  // Ends the capture here rather than at the end of main, so that it is finished before the
  // closing messages and on both ways out below.
  capture.reset();
  // Checked before the closing report, since a run without its scene has no frames or login worth
  // reporting.
  if (sceneFailed) {
    Log::Error("client: scene {0} could not be loaded", options.scene);
    return 1;
  }
  Log::Info("client: ran {0} frames, {1:.3f} s ({2}), {3}", result.frames, result.seconds,
            options.wallClock ? "wall clock" : "headless", result.quitRequested ? "quit requested" : "limit reached");
  Log::Info("client: login pipeline {0}, client version {1} \"{2}\"", AuthenticationPiplineName(Defines::AuthPipeline),
            ClientVersion::GetCheckVersion(), ClientVersion::GetDisplayVersion());
  // The loop's own result does not count here: running into a limit and being asked to quit both
  // give 0, unless the runner has reported a battle it could not play.
  return battlesFailed ? 1 : 0;
}
