#pragma once
// LoginHooks: the points where the login hands over to parts of the client that it
// does not own (the entrance, the intro with character creation, the castle session,
// the real-name check, the connection watchdog's focus clock, the device's platform).
// Each hook has a default that does the least the login needs; the owning part
// installs its own at start-up and tests install fakes. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Hook.h"

class LoginHooks {
 public:
  // Restarts the whole login from the scene "Entrance". Default: loads that scene.
  static inline Hook<void()> loadEntrance{"LoginHooks::loadEntrance", HookFill::TestSeam};
  // Leaves the castle session before a restart (drops its timers). Default: clears
  // every pending timer.
  static inline Hook<void()> exitCastleSession{"LoginHooks::exitCastleSession"};
  // A new account: the intro, where the character is created. Default: loads the
  // scene "Intro" alone.
  static inline Hook<void()> enterIntro{"LoginHooks::enterIntro"};
  // The castle session from the login (origin Login, no destination). Default: logs
  // that no castle session exists yet; the login ends there.
  static inline Hook<void()> loadCastleSession{"LoginHooks::loadCastleSession"};
  // The real-name check: whether it applies and, when it does, running it with the
  // callback that enters the game once it passed. Default: LocalAntiAddiction's, when
  // one is live; without one it never applies.
  static inline Hook<bool()> needRealNameRegistration{"LoginHooks::needRealNameRegistration", HookFill::TestSeam};
  static inline Hook<void(std::function<void()> onSuccess)> checkRealNameRegistration{
      "LoginHooks::checkRealNameRegistration", HookFill::TestSeam};
  // Total seconds the application has spent without focus. Default: the connection
  // watchdog's count.
  static inline Hook<float()> outOfFocusTime{"LoginHooks::outOfFocusTime", HookFill::TestSeam};
  // Logs out and returns to the entrance. Default: GameExit::Logout.
  static inline Hook<void()> logout{"LoginHooks::logout", HookFill::TestSeam};
  // Quits the application. Default: asks the running engine to quit.
  static inline Hook<void()> quitApplication{"LoginHooks::quitApplication", HookFill::TestSeam};
  // Opens an address in the system's browser or the store. Default: logs the host
  // and path.
  static inline Hook<void(const std::string& url)> openUrl{"LoginHooks::openUrl", HookFill::TestSeam};
  // The player profile screen, which the server-switch screen opens when it closes.
  // Default: logs that it is missing.
  static inline Hook<void()> openPlayerProfile{"LoginHooks::openPlayerProfile"};
  // The engine's runtime-platform number sent in PlayerLogin (11 Android, 13 Linux).
  static inline int32_t runtimePlatform = 13;
  // The aggregator SDK's channel type (the Quicksdk pipeline's platform field).
  static inline int32_t quicksdkChannelType = 0;

  static constexpr int32_t kAndroidPlatform = 11;
  static constexpr int32_t kLinuxPlatform = 13;

  // Run the hook or its default.
  static void LoadEntrance();
  static void ExitCastleSession();
  static void EnterIntro();
  static void LoadCastleSession();
  static bool NeedRealNameRegistration();
  static void CheckRealNameRegistration(std::function<void()> onSuccess);
  static float OutOfFocusTime();
  static void QuitApplication();
  static void Logout();
  static void OpenUrl(const std::string& url);
  // An address from a server's text (the bulletin, the server list), opened only
  // when it is an http or https address (Http::IsWebUrl; spaces at its ends are
  // dropped, any other blank refuses it); any other is logged with its scheme, `what`
  // naming where it came from, and not opened. True when it was opened.
  static bool OpenServerUrl(std::string_view url, std::string_view what);
  static void OpenPlayerProfile();

  // Every hook back to its default; for tests.
  static void Reset();
};
