/*
 * Shows the title screen and decides whether the login may begin. Loading the tables comes first,
 * and a failure there blocks everything else behind a popup. A tap, or PostInit itself for one
 * pipeline, then starts a coroutine that waits for the server addresses, asks for the server's
 * status, compares versions and finally opens the pipeline's authenticate screen. mStarted keeps
 * that start from happening twice. Each check that fails ends the coroutine with a popup whose
 * answer decides what happens next.
 */
#include "login/UISystemLoginBase.h"

#include "core/AuthenticationPipline.h"
#include "core/ConfigManager.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "login/AuthenticationSalt.h"
#include "login/LocalAntiAddiction.h"
#include "login/LoginHooks.h"
#include "login/LoginLabels.h"
#include "login/LoginPopup.h"
#include "login/UISystemAnysdkAuthenticate.h"
#include "login/UISystemDebugAuthenticate.h"
#include "login/UISystemDefaultAuthenticate.h"
#include "login/UISystemOrsalinSDKAuthenticate.h"
#include "login/UISystemQuicksdkAuthenticate.h"
#include "login/UISystemSMSAuthenticate.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextParse.h"
#include "tables/Table.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemInputBlocker.h"

void UISystemLoginBase::Register() {
  auto registration = ComponentRegistry::Register<UISystemLoginBase>("UISystemLoginBase");
  UISystem::AddProperties(registration);
}

// Wires up the screen and loads the data the login needs. Each child object is looked up by path
// and skipped when absent.
void UISystemLoginBase::Init() {
  UIStatics::ResetCanvas();
  // The animator is taken from the parent, so the transition triggers play on the surrounding
  // canvas and not on this object.
  if (GameObject* parent = gameObject().parent()) mCanvasAnimator = parent->GetComponent<Animator>();
  GameObject& root = gameObject();
  if (GameObject* tap = root.Find("OverlayCanvas/Tap"))
    if (Button* button = tap->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this] { OnTapped(); });
  if (GameObject* copyright = root.Find("OverlayCanvas/Copyright"))
    copyright->SetActive(Localization::language() == SystemLanguage::ChineseSimplified);
  if (GameObject* overlay = root.Find("OverlayCanvas")) mBottomOverlay = overlay->GetComponent<CanvasGroup>();
  LoginLabels::Set(root, "OverlayCanvas/ButtonPrivacy/Label", "login_privacy");
  if (GameObject* privacy = root.Find("OverlayCanvas/ButtonPrivacy"))
    if (Button* button = privacy->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonPrivacyPolicy(); });
  if (GameObject* logo = root.Find("Logo")) {
    mLogo = logo;
    mLogoAnimator = logo->GetComponent<Animator>();
  }
  // Failures are just remembered here; PostInit reports them, and OnTapped reports them again if
  // the player taps on.
  mFailedTables = Table::LoadAll();
  LocalAntiAddiction::LoadData();
  // The challenge salt is read once at start-up; a missing one is reported now.
  AuthenticationSalt::Load();
}

// A table failure is handled first, so no pipeline can start without its tables. The OrsalinSDK
// pipeline needs no tap: its overlay, which contains the tap button, is hidden and the check
// starts at once.
void UISystemLoginBase::PostInit() {
  if (!mFailedTables.empty()) {
    ShowTableLoadError();
    return;
  }
  if (Defines::AuthPipeline != AuthenticationPipline::OrsalinSDK) return;
  if (GameObject* overlay = gameObject().Find("OverlayCanvas")) overlay->SetActive(false);
  if (!mStarted) StartCheck();
}

// Hides the logo for the first half second of the transition; RevealLogo then shows it and
// triggers its own animation.
void UISystemLoginBase::TransitionIn() {
  if (Animator* animator = mCanvasAnimator.Get()) animator->SetTrigger("TransitionIn");
  if (GameObject* logo = mLogo.Get()) logo->SetActive(false);
  TimerEvents::Add(0.5f, TimerEvents::Callback(this, &UISystemLoginBase::RevealLogo), false);
}

void UISystemLoginBase::RevealLogo() {
  if (GameObject* logo = mLogo.Get()) logo->SetActive(true);
  if (Animator* animator = mLogoAnimator.Get()) animator->SetTrigger("Refresh");
}

// Just sets the trigger and does not close the screen. The login automation calls it too, when it
// enters the castle.
void UISystemLoginBase::TransitionOut() {
  if (Animator* animator = mCanvasAnimator.Get()) animator->SetTrigger("TransitionOut");
}

// The table check comes before StartCheck sets mStarted, so after a failed load every tap brings
// the error popup back instead of being ignored.
void UISystemLoginBase::OnTapped() {
  if (mStarted) return;
  if (!mFailedTables.empty()) {
    ShowTableLoadError();
    return;
  }
  if (CanvasGroup* overlay = mBottomOverlay.Get()) Tweeners::TweenAlpha(*overlay, 0.0f, 0.3f, 0.0f);
  StartCheck();
}

// mStarted is set before the coroutine runs, so a second tap during the check is dropped. It is
// not cleared again here, and a repeated check therefore starts the coroutine directly.
void UISystemLoginBase::StartCheck() {
  mStarted = true;
  StartRoutine(VersionCheckAndBeginLogin());
}

// The address comes from the downloaded server list.
void UISystemLoginBase::OnButtonPrivacyPolicy() {
  (void)LoginHooks::OpenServerUrl(Addresses::privacyPolicyUrl(), "privacy policy");
}

// Called from popup callbacks that capture nothing, so it must stay static; the answer then works
// whether or not this screen still exists.
void UISystemLoginBase::OnConfirmRetry() { LoginHooks::LoadEntrance(); }

void UISystemLoginBase::OnConfirmExit() { LoginHooks::QuitApplication(); }

void UISystemLoginBase::ShowTableLoadError() {
  std::string names;
  // Joins the names with a separator before all but the first, so "a" and "b" become "a, b".
  for (const std::string& name : mFailedTables) names += (names.empty() ? "" : ", ") + name;
  Log::Error("the login stops: {0} table(s) did not load ({1})", mFailedTables.size(), names);
  LoginPopup::ShowDecision(Localization::Get("table_load_error"), [](bool ok) {
    if (ok) OnConfirmRetry();
    else OnConfirmExit();
  });
}

// A yes repeats the whole check, status included, and not just the version request. It bypasses
// StartCheck, since mStarted is already set.
void UISystemLoginBase::OnRecheckDecision(bool ok) {
  if (ok) StartRoutine(VersionCheckAndBeginLogin());
  else LoginHooks::QuitApplication();
}

// Only the Default pipeline leads to a store page. In the others the popup's OK does nothing
// further and the login stays stopped.
void UISystemLoginBase::OnConfirmVersionFail() {
  if (Defines::AuthPipeline == AuthenticationPipline::Default) LoginHooks::OpenUrl("market://details?id=squadclient");
}

// Opens the one screen that fits the configured pipeline. A pipeline without a screen is logged
// and the login goes no further.
void UISystemLoginBase::OpenPipelineScreen() {
  switch (Defines::AuthPipeline) {
    case AuthenticationPipline::Default:
      UISystemDefaultAuthenticate::Show();
      break;
    case AuthenticationPipline::Debug:
#ifdef GAME_DEVELOPER_BUILD
      UISystemDebugAuthenticate::Show();
#else
      Log::Error("the Debug login is in developer builds only; the configuration's Debug channel is refused");
#endif
      break;
    case AuthenticationPipline::SMS:
      UISystemSMSAuthenticate::Show();
      break;
    case AuthenticationPipline::Anysdk:
      UISystemAnysdkAuthenticate::Show();
      break;
    case AuthenticationPipline::Quicksdk:
      UISystemQuicksdkAuthenticate::Show();
      break;
    case AuthenticationPipline::OrsalinSDK:
      UISystemOrsalinSDKAuthenticate::Show();
      break;
    default:
      // The other pipelines' screens are not part of this client.
      Log::Warning("no authenticate screen for pipeline {0}", static_cast<int32_t>(Defines::AuthPipeline));
      break;
  }
}

// After trimming, the whole text must be one integer: "105 " gives 105, while "1.5" is refused.
bool UISystemLoginBase::ReadVersion(std::string_view text, int32_t& version) {
  return TextParse::TryParseExact(TextParse::Trim(text), version);
}

// Reads a status number, optionally followed by an end time, and opens the fitting popup itself,
// so on false the caller just stops. "1" lets the login go on; "2 1700000000" shows the
// maintenance note with that time; an empty reply, such as one left by a failed request, gets the
// retry popup.
bool UISystemLoginBase::SeverStatusCheck(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start != std::string_view::npos) {
    const size_t end = text.find_first_of(" \t", start);
    const std::string_view first =
        TextParse::Trim(text.substr(start, end == std::string_view::npos ? end : end - start));
    int32_t status = 0;
    if (TextParse::TryParseExact(first, status)) {
      // Any readable number other than 2 counts as open, not just 1.
      if (status != 2) return true;
      const std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end);
      int64_t until = 0;
      // A missing end time is merely logged: status 2 keeps the player out either way.
      if (!TextParse::TryParseExact(TextParse::Trim(rest), until))
        Log::Warning("server status 2 without a readable end time");
      std::string note = Localization::Get("maintenance_note");
      const size_t at = note.find("{0}");
      // Replaces the three characters of the first placeholder; a translation without one is shown
      // as it is.
      if (at != std::string::npos) note.replace(at, 3, StringHelper::DateString(until, "yyy-MM-dd HH:mm"));
      LoginPopup::ShowOK(note, [] { OnConfirmExit(); });
      return false;
    }
  }
  Log::Info("unknown server status {0}, 1 - OK, 2 - maintaining", text);
  LoginPopup::ShowKeyOK("version_check_error", [] { OnConfirmRetry(); });
  return false;
}

Routine UISystemLoginBase::VersionCheckAndBeginLogin() {
  // Skips the whole check, so neither the addresses nor the maintenance status are looked at.
  if (Defines::SkipVersionCheck) {
    OpenPipelineScreen();
    co_return;
  }
  Ref<UISystem> blocker(UISystemInputBlocker::Show(true, kBlockerDelay));
  // Every way out below must call this, or the blocker would stay over the screen. It tolerates a
  // blocker that is already gone or closing.
  auto closeBlocker = [&blocker] {
    if (UISystem* b = blocker.Get())
      if (!b->closing()) b->Close(2.0f);
  };
  while (Addresses::preparing()) co_await NextFrame();
  // Preparation has ended by now, so not being ready means that it failed, and there is no address
  // to ask.
  if (!Addresses::ready()) {
    Log::Info("Addressed.ready == false");
    LoginPopup::ShowKeyOK("version_check_error", [] { OnConfirmRetry(); });
    closeBlocker();
    co_return;
  }
  std::string status;
  {
    // The response is read through a static call, not from this object, so it is copied before the
    // second request is begun. The block ends the first request's lifetime before that.
    NetHelper::Request http;
    co_await http.BeginRequest(Addresses::serverStatusUrl(), kCheckAttempts, kCheckTimeoutMs);
    status = NetHelper::lastResponse().value_or("");
    http.FinishRequest();
  }
  if (!SeverStatusCheck(status)) {
    closeBlocker();
    co_return;
  }
  std::string versionText;
  {
    NetHelper::Request http;
    co_await http.BeginRequest(Addresses::clientVersionUrl(), kCheckAttempts, kCheckTimeoutMs);
    versionText = NetHelper::lastResponse().value_or("");
    http.FinishRequest();
  }
  // Both requests are done, so input is released before the popup or the authenticate screen
  // opens.
  closeBlocker();
  int32_t serverVersion = 0;
  if (!ReadVersion(versionText, serverVersion)) {
    Log::Info("parse content of version.txt failed");
    // The player may answer the popup after this screen is gone; the Ref makes that answer do
    // nothing.
    Ref<UISystemLoginBase> self(this);
    LoginPopup::ShowDecision(Localization::Get("version_check_error"), [self](bool ok) {
      if (UISystemLoginBase* s = self.Get()) s->OnRecheckDecision(ok);
    });
    co_return;
  }
  Log::Info("client version: {0}; server version: {1}", Defines::ClientVersion, serverVersion);
  // Equal versions pass: 12 against 12 goes on, 11 against 12 gets the update popup. The value
  // compared is the configuration's CheckVersion, not the ClientVersion written to the log above.
  if (ConfigManager::Common().CheckVersion() >= serverVersion) {
    co_await WaitSeconds(0.5f);
    OpenPipelineScreen();
  } else {
    LoginPopup::ShowKeyOK("version_check_fail", [] { OnConfirmVersionFail(); });
  }
}
