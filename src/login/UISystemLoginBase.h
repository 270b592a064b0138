#pragma once
// UISystemLoginBase: the screen of the scene "LoginBase", the first after the
// entrance. Init loads every static table. When a table failed to load, the login goes
// no further with it: the popup "table_load_error" offers to start again from the
// entrance (OK, which starts the bundle manager anew) or to quit, and a tap shows it
// again. Otherwise the screen waits for a tap on "OverlayCanvas/Tap" (the OrsalinSDK
// pipeline starts by itself), checks over HTTP that the servers are up (server status)
// and that this client is recent enough (client version), and opens the authenticate
// screen of the build's pipeline. It stays beneath the authenticate screens and the
// login automation, which plays its closing transition when the game is entered.
//
// Server status text: a first and an optional second piece split at tabs or spaces;
// the first, a decimal, is 2 for maintenance, when the second is its end in seconds
// since 1970 UTC; any other number means the servers are up. Client version text: one
// decimal, the lowest client version the servers accept. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class CanvasGroup;
#include "platform/GameObject.h"

class UISystemLoginBase : public UISystem {
 public:
  // Each check (status, version) gives up after 3 attempts of 5 s: a silent server holds
  // the login 15 s, as long as every other wait of the login.
  static constexpr int kCheckAttempts = 3;
  static constexpr int kCheckTimeoutMs = 5000;
  static constexpr float kBlockerDelay = 3.0f;

  // Reads a server status text; true when the login may go on. Otherwise it has shown
  // the popup: "maintenance_note" with the end time (OK quits), or
  // "version_check_error" (OK restarts from the entrance).
  static bool SeverStatusCheck(std::string_view text);
  // The trimmed text as a decimal version, or false.
  static bool ReadVersion(std::string_view text, int32_t& version);
  // Opens the authenticate screen of the build's pipeline.
  static void OpenPipelineScreen();

  void OnTapped();
  void OnButtonPrivacyPolicy();
  bool started() const { return mStarted; }

  // Popup answers.
  static void OnConfirmRetry();
  static void OnConfirmExit();
  void OnRecheckDecision(bool ok);
  static void OnConfirmVersionFail();

  void TransitionOut() override;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;

 private:
  Routine VersionCheckAndBeginLogin();
  void StartCheck();
  void RevealLogo();
  // The popup of a failed table load (see above).
  void ShowTableLoadError();

  bool mStarted = false;
  std::vector<std::string> mFailedTables;  // from the table load in Init
  Ref<Animator> mCanvasAnimator;
  Ref<Animator> mLogoAnimator;
  Ref<GameObject> mLogo;
  Ref<CanvasGroup> mBottomOverlay;
};
