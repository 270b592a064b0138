#include "login/LoginHooks.h"

#include "core/GameExit.h"
#include "core/TimerEvents.h"
#include "login/LocalAntiAddiction.h"
#include "net/ConstantNetworkConnectionEnforcer.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace {
// The hook's function with the arguments when the hook holds one, else the fallback.
template <class Signature, class Fallback, class... Given>
auto CallOr(const Hook<Signature>& hook, Fallback&& fallback, Given&&... given) {
  return hook ? hook(std::forward<Given>(given)...) : fallback();
}
}  // namespace

void LoginHooks::LoadEntrance() {
  CallOr(loadEntrance, [] { SceneManager::LoadScene("Entrance"); });
}

void LoginHooks::ExitCastleSession() {
  CallOr(exitCastleSession, [] { TimerEvents::Clear(); });
}

void LoginHooks::EnterIntro() {
  CallOr(enterIntro, [] { SceneManager::LoadScene("Intro"); });
}

void LoginHooks::LoadCastleSession() {
  CallOr(loadCastleSession, [] { Log::Info("login finished; no castle session is installed, the login ends here"); });
}

bool LoginHooks::NeedRealNameRegistration() {
  return CallOr(needRealNameRegistration,
                [] { return LocalAntiAddiction::Instance && LocalAntiAddiction::NeedRealNameRegistration(); });
}

void LoginHooks::CheckRealNameRegistration(std::function<void()> onSuccess) {
  if (checkRealNameRegistration) {
    checkRealNameRegistration(std::move(onSuccess));
  } else if (LocalAntiAddiction* rules = LocalAntiAddiction::Instance.Get()) {
    rules->CheckRealNameRegistration(std::move(onSuccess));
  } else if (onSuccess) {
    onSuccess();
  }
}

void LoginHooks::Logout() {
  CallOr(logout, [] { GameExit::Logout(); });
}

float LoginHooks::OutOfFocusTime() {
  return CallOr(outOfFocusTime, [] { return ConstantNetworkConnectionEnforcer::outOfFocusTime(); });
}

void LoginHooks::QuitApplication() {
  CallOr(quitApplication, [] {
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
  });
}

void LoginHooks::OpenUrl(const std::string& url) {
  const auto logOnly = [&url] { Log::Info("open in the browser: {0}", Http::LogUrl(url)); };
  CallOr(openUrl, logOnly, url);
}

bool LoginHooks::OpenServerUrl(std::string_view url, std::string_view what) {
  // Spaces around the address are the text's layout; any other blank or control
  // character, at the ends too, refuses it.
  std::string_view trimmed = url;
  while (trimmed.starts_with(' ')) trimmed.remove_prefix(1);
  while (trimmed.ends_with(' ')) trimmed.remove_suffix(1);
  if (!Http::IsWebUrl(trimmed)) {
    Log::Warning("{0}: a link that is not an http or https address is not opened: {1}", what,
                 Http::LogUrlWithScheme(trimmed));
    return false;
  }
  OpenUrl(std::string(trimmed));
  return true;
}

void LoginHooks::OpenPlayerProfile() {
  CallOr(openPlayerProfile, [] { Log::Info("no player profile screen in this build"); });
}

void LoginHooks::Reset() {
  openPlayerProfile = nullptr;
  loadEntrance = nullptr;
  exitCastleSession = nullptr;
  enterIntro = nullptr;
  loadCastleSession = nullptr;
  needRealNameRegistration = nullptr;
  checkRealNameRegistration = nullptr;
  outOfFocusTime = nullptr;
  quitApplication = nullptr;
  logout = nullptr;
  openUrl = nullptr;
  runtimePlatform = kLinuxPlatform;
  quicksdkChannelType = 0;
}
