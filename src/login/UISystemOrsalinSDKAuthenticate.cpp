/*
 * Carries a player's publisher SDK login into the game's own login. PostInit starts the SDK login,
 * and the SDK's answer arrives in RequestLogin, which keeps the user in mUserInfo and lets
 * EnterGame build the packet from it. The test login fills the same member from the configuration
 * and joins the path at EnterGame. The reply comes back through the subscription made in Init.
 */
#include "login/UISystemOrsalinSDKAuthenticate.h"

#include "core/ConfigManager.h"
#include "login/OrsalinSDK.h"
#include "login/OrsalinSdkHandler.h"
#include "login/SdkLoginReply.h"
#include "net/NetPacket.h"
#include "net/ServerProxyManager.h"
#include "net/StringHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"

using OrsalinSdk::OrsalinSDK;
using OrsalinSdk::OrsalinSdkHandler;

void UISystemOrsalinSDKAuthenticate::Register() {
  auto registration = ComponentRegistry::Register<UISystemOrsalinSDKAuthenticate>("UISystemOrsalinSDKAuthenticate");
  UISystem::AddProperties(registration);
}

void UISystemOrsalinSDKAuthenticate::Show() { SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemOrsalinSDKAuthenticate::Init() {
  InitScreen("publisher_login_waiting");
  WireTestLogin([this] { RequestLogin_Editor(); });
  // Subscribed in Init, ahead of the SDK call in PostInit, so the handler is in place before a
  // request can go out.
  ServerProxyManager::loginServerProxy().Subscribe(
      PlayerMessage::AccountAuthenticateOrsalinSDK, this,
      &UISystemOrsalinSDKAuthenticate::HandleAccountAuthenticateOrsalinSDK);
}

void UISystemOrsalinSDKAuthenticate::PostInit() { OrsalinSDK::getInstance().login(); }

void UISystemOrsalinSDKAuthenticate::RequestLogin(const OrsalinSdk::LoginCallbackInfo& info) {
  // EnterGame takes no argument and reads mUserInfo, so the user must be stored first.
  mUserInfo = info;
  EnterGame();
}

void UISystemOrsalinSDKAuthenticate::RequestLogin_Editor() {
#ifdef GAME_DEVELOPER_BUILD
  const InitConfig& config = ConfigManager::Common();
  OrsalinSdk::LoginCallbackInfo info;
  info.username = config.GetValue("debugOrsalinUsername");
  info.uid = config.GetValue("debugOrsalinUid");
  info.loginTime = config.GetValue("debugOrsalinLoginTime");
  info.gameSign = config.GetValue("debugOrsalinSign");
  // Only the uid and the signature are required; an empty user name or login time is still sent.
  if (info.uid.empty() || info.gameSign.empty()) {
    Log::Warning("no publisher test user in the configuration");
    return;
  }
  mUserInfo = std::move(info);
  EnterGame();
#else
  Log::Error("the publisher test login is in developer builds only");
#endif
}

// The order of the Push calls is the field order on the wire, so it must not change alone.
// UpdateHeader follows the last Push, and the packet is then moved into BeginLogin, so nothing can
// be added to it afterwards.
void UISystemOrsalinSDKAuthenticate::EnterGame() {
  NetPacket request = NetPacket::Create(PlayerMessage::AccountAuthenticateOrsalinSDK);
  request.Push(OrsalinSDK::getInstance().channelType());
  request.Push(mUserInfo.username);
  request.Push(mUserInfo.uid);
  request.Push(mUserInfo.loginTime, WireEncoding::Ascii);
  request.Push(mUserInfo.gameSign, WireEncoding::Ascii);
  request.Push(LocalPlayer::deviceHash(), WireEncoding::Ascii);
  request.UpdateHeader();
  BeginLogin(std::move(request), mUserInfo.uid);
  Log::Info("RequestLogin Message Sent already!");
}

void UISystemOrsalinSDKAuthenticate::HandleAccountAuthenticateOrsalinSDK(NetReader& reader) {
  if (HandleSdkReply(reader, OrsalinSdkHandler::CreateRole, "publisher") == SdkLoginReply::kSuccess)
    Log::Info("OrsalinSdk Authenticate Success!");
}
