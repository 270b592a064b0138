#include "login/OrsalinSdkHandler.h"

#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "login/LocalAntiAddiction.h"
#include "login/LoginHooks.h"
#include "login/OrsalinSDK.h"
#include "login/UISystemOrsalinSDKAuthenticate.h"
#include "model/AccountInfo.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UISystem.h"

namespace OrsalinSdk {

void OrsalinSdkHandler::Register() {
  auto registration = ComponentRegistry::Register<OrsalinSdkHandler>("OrsalinSdkHandler");
  AddEntryPoints(registration);
}

void OrsalinSdkHandler::Reset() {
  mInited = false;
  mCachedUserInfo.reset();
  CreateRole = false;
}

void OrsalinSdkHandler::Awake() {
  Instance = this;
  if (Defines::AuthPipeline != AuthenticationPipline::OrsalinSDK) {
    gameObject().SetActive(false);
    return;
  }
  OrsalinSDK::getInstance().setListener(gameObject().name());
}

void OrsalinSdkHandler::Start() {
  OrsalinSDK::getInstance().setListener(gameObject().name());
  Events::Subscribe(EventEnum::CreateRole, this, &OrsalinSdkHandler::OnCreateRole);
  Events::Subscribe(EventEnum::Login, this, &OrsalinSdkHandler::OnEnterGame);
  Events::Subscribe(EventEnum::Logout, this, &OrsalinSdkHandler::OnExitGame);
  Events::Subscribe(EventEnum::RoleLevelUp, this, &OrsalinSdkHandler::OnRoleLevelUp);
  Events::Subscribe(EventEnum::VipLevelUp, this, &OrsalinSdkHandler::OnVipLevelUp);
  Log::Info("OrsalinSdk Initialize");
}

void OrsalinSdkHandler::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

UpdateInfo OrsalinSdkHandler::MilestoneInfo() {
  UpdateInfo info;
  info.serverId.assign(1, '1');  // not = "1": g++ 12 at -O3 warns of a false overlap (bug 105329)
  info.roleId = std::to_string(LocalPlayer::guid());
  if (const DataStructure::AccountInfo* account = LocalPlayer::accountInfo()) {
    info.level = std::to_string(account->mLevel);
    info.uid = account->mName;
  }
  return info;
}

void OrsalinSdkHandler::OnCreateRole() { OrsalinSDK::getInstance().eventCreateRole(MilestoneInfo()); }
void OrsalinSdkHandler::OnEnterGame() { OrsalinSDK::getInstance().eventEnterGame(MilestoneInfo()); }
void OrsalinSdkHandler::OnRoleLevelUp(int) { OrsalinSDK::getInstance().eventRoleLevelUp(MilestoneInfo()); }
void OrsalinSdkHandler::OnVipLevelUp(int level) {
  if (level == 5) OrsalinSDK::getInstance().eventVip5(MilestoneInfo());
}

// The game is logging out (the bus's Logout is raised by the logout itself): the
// publisher session ends with it. The logout this asks for is the one running.
void OrsalinSdkHandler::OnExitGame() {
  mCachedUserInfo.reset();
  LoginHooks::Logout();
}

void OrsalinSdkHandler::onInitSuccess() {
  mInited = true;
  Log::Info("SDK init success, current SDK version is ");
}

void OrsalinSdkHandler::onInitFailed(const ErrorMsg&) { Log::Error("Failed to init Quick SDK."); }

void OrsalinSdkHandler::onLoginSuccess(const LoginCallbackInfo& info) {
  Log::Info("onLoginSuccess().");
  mCachedUserInfo = info;
  if (UISystemOrsalinSDKAuthenticate* screen = UISystem::Get<UISystemOrsalinSDKAuthenticate>()) {
    Log::Info("Request Login");
    screen->RequestLogin(info);
  } else {
    LoginHooks::Logout();
  }
}

void OrsalinSdkHandler::onChangeAccountSuccess(const ErrorMsg&) {
  Log::Info("onSwitchAccountSuccess");
  mCachedUserInfo.reset();
  ServerRequest::PlayerLogout();
  LoginHooks::Logout();
}

void OrsalinSdkHandler::onCloseChangeAccount(const ErrorMsg&) { Log::Info("onCloseChangeAccount"); }

void OrsalinSdkHandler::onLoginFailed(const ErrorMsg&) {
  Log::Error("QuickSDK failed to login, try again...");
  mCachedUserInfo.reset();
  LoginHooks::Logout();
}

void OrsalinSdkHandler::onLogoutSuccess() {
  mCachedUserInfo.reset();
  Log::Info("onLogoutSuccess");
  LoginHooks::Logout();
}

void OrsalinSdkHandler::onSucceed(const std::string& answer) { LocalAntiAddiction::OnSdkListenerAnswer(true, answer); }

void OrsalinSdkHandler::onFailed(const std::string& answer) { LocalAntiAddiction::OnSdkListenerAnswer(false, answer); }

void OrsalinSdkHandler::onExitSuccess() { Log::Info("onExitSuccess"); }

}  // namespace OrsalinSdk
