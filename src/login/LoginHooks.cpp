#include "login/LoginHooks.h"

#include "core/GameExit.h"
#include "core/TimerEvents.h"
#include "login/LocalAntiAddiction.h"
#include "net/ConstantNetworkConnectionEnforcer.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

void LoginHooks::LoadEntrance() {
  if (loadEntrance) {
    loadEntrance();
    return;
  }
  SceneManager::LoadScene("Entrance");
}

void LoginHooks::ExitCastleSession() {
  if (exitCastleSession) {
    exitCastleSession();
    return;
  }
  TimerEvents::Clear();
}

void LoginHooks::EnterIntro() {
  if (enterIntro) {
    enterIntro();
    return;
  }
  SceneManager::LoadScene("Intro");
}

void LoginHooks::LoadCastleSession() {
  if (loadCastleSession) {
    loadCastleSession();
    return;
  }
  Log::Info("login finished; no castle session is installed, the login ends here");
}

bool LoginHooks::NeedRealNameRegistration() {
  if (needRealNameRegistration) return needRealNameRegistration();
  return LocalAntiAddiction::Instance && LocalAntiAddiction::NeedRealNameRegistration();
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
  if (logout) {
    logout();
    return;
  }
  GameExit::Logout();
}

float LoginHooks::OutOfFocusTime() {
  return outOfFocusTime ? outOfFocusTime() : ConstantNetworkConnectionEnforcer::outOfFocusTime();
}

void LoginHooks::QuitApplication() {
  if (quitApplication) {
    quitApplication();
    return;
  }
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void LoginHooks::OpenUrl(const std::string& url) {
  if (openUrl) {
    openUrl(url);
    return;
  }
  Log::Info("open in the browser: {0}", Http::LogUrl(url));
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
  if (openPlayerProfile) {
    openPlayerProfile();
    return;
  }
  Log::Info("no player profile screen in this build");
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
