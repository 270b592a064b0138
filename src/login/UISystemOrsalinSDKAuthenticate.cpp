#include "login/UISystemOrsalinSDKAuthenticate.h"

#include <optional>

#include "core/ConfigManager.h"
#include "login/LoginLabels.h"
#include "login/OrsalinSDK.h"
#include "login/OrsalinSdkHandler.h"
#include "login/SdkLoginReply.h"
#include "login/UISystemLoginAutomation.h"
#include "net/NetPacket.h"
#include "net/ServerProxyManager.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UIStatics.h"

using OrsalinSdk::OrsalinSDK;
using OrsalinSdk::OrsalinSdkHandler;

void UISystemOrsalinSDKAuthenticate::Register() {
  auto registration = ComponentRegistry::Register<UISystemOrsalinSDKAuthenticate>("UISystemOrsalinSDKAuthenticate");
  UISystem::AddProperties(registration);
}

void UISystemOrsalinSDKAuthenticate::Show() { SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemOrsalinSDKAuthenticate::Init() {
  UIStatics::ResetCanvas();
  mAnimator = gameObject().GetComponent<Animator>();
  LoginLabels::Set(gameObject(), "Window/Status", "publisher_login_waiting");
  ServerProxyManager::loginServerProxy().Subscribe(
      PlayerMessage::AccountAuthenticateOrsalinSDK, this,
      &UISystemOrsalinSDKAuthenticate::HandleAccountAuthenticateOrsalinSDK);
}

void UISystemOrsalinSDKAuthenticate::PostInit() { OrsalinSDK::getInstance().login(); }

void UISystemOrsalinSDKAuthenticate::RequestLogin(const OrsalinSdk::LoginCallbackInfo& info) {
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

void UISystemOrsalinSDKAuthenticate::EnterGame() {
  NetPacket request = NetPacket::Create(PlayerMessage::AccountAuthenticateOrsalinSDK);
  request.Push(OrsalinSDK::getInstance().channelType());
  request.Push(mUserInfo.username);
  request.Push(mUserInfo.uid);
  request.Push(mUserInfo.loginTime, WireEncoding::Ascii);
  request.Push(mUserInfo.gameSign, WireEncoding::Ascii);
  request.Push(LocalPlayer::deviceHash(), WireEncoding::Ascii);
  request.UpdateHeader();
  UISystemLoginAutomation::checkAccount = mUserInfo.uid;
  mLoginAutomation = UISystemLoginAutomation::Begin(std::move(request), false);
  Log::Info("RequestLogin Message Sent already!");
}

void UISystemOrsalinSDKAuthenticate::HandleAccountAuthenticateOrsalinSDK(NetReader& reader) {
  const std::optional<SdkLoginReply> reply = SdkLoginReply::Read(reader);
  if (!reply) return;
  Log::Info("publisher login reply {0}", reply->result);
  if (reply->result != SdkLoginReply::kSuccess && reply->result != SdkLoginReply::kDifferentServer) return;
  if (reply->newRole) OrsalinSdkHandler::CreateRole = true;
  if (reply->result == SdkLoginReply::kDifferentServer) {
    reply->HandleMove(mLoginAutomation.Get());
    mLoginAutomation = nullptr;
    return;
  }
  Log::Info("OrsalinSdk Authenticate Success!");
}

void UISystemOrsalinSDKAuthenticate::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemOrsalinSDKAuthenticate::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

UISystemLoginAutomation* UISystemOrsalinSDKAuthenticate::loginAutomation() const { return mLoginAutomation.Get(); }
