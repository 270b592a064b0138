/*
 * Turns a channel user from the aggregator into a login request for the game's login server.
 * PostInit either finds a cached user or starts the aggregator's login; both ways, and the test
 * login, end in RequestLogin, which builds the packet and hands it to BeginLogin. The server's
 * reply returns through the subscription made in Init.
 */
#include "login/UISystemQuicksdkAuthenticate.h"

#include <string>

#include "core/ConfigManager.h"
#include "core/TextFormat.h"
#include "login/QuickSDKHandler.h"
#include "net/NetPacket.h"
#include "net/ServerProxyManager.h"
#include "net/StringHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"

void UISystemQuicksdkAuthenticate::Register() {
  auto registration = ComponentRegistry::Register<UISystemQuicksdkAuthenticate>("UISystemQuicksdkAuthenticate");
  UISystem::AddProperties(registration);
}

void UISystemQuicksdkAuthenticate::Show() { SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemQuicksdkAuthenticate::Init() {
  InitScreen("sdk_login_waiting");
  WireTestLogin([this] { RequestLogin_Editor(); });
  ServerProxyManager::loginServerProxy().Subscribe(PlayerMessage::AccountAuthenticateQuicksdk, this,
                                                   &UISystemQuicksdkAuthenticate::HandleAccountAuthenticateQuicksdk);
}

// With a cached user the request leaves from here, so the reply subscription must already exist;
// that is why it is made in Init.
void UISystemQuicksdkAuthenticate::PostInit() {
  // A channel login of this process is used again without the aggregator's dialog.
  if (const auto& user = QuickSDKHandler::CachedUserInfo()) RequestLogin(*user);
  else AggregatorSdk::Login();
}

void UISystemQuicksdkAuthenticate::RequestLogin(const AggregatorSdk::User& user) {
  // The offset channel number goes both into the packet and into the account key. With channel
  // type 15 and uid "abc", channel is 10015 and the key is "abc_10015", so equal uids from two
  // channels stay separate accounts.
  const int32_t channel = 10000 + QuickSDKHandler::channelType();
  NetPacket request = NetPacket::Create(PlayerMessage::AccountAuthenticateQuicksdk);
  request.Push(channel);
  request.Push(user.uid);
  request.Push(user.token, WireEncoding::Ascii);
  request.Push(LocalPlayer::deviceHash(), WireEncoding::Ascii);
  request.UpdateHeader();
  BeginLogin(std::move(request), TextFormat::Format("{0}_{1}", user.uid, channel));
  Log::Info("aggregator login request sent, channel {0}", channel);
}

void UISystemQuicksdkAuthenticate::RequestLogin_Editor() {
#ifdef GAME_DEVELOPER_BUILD
  AggregatorSdk::User user;
  user.uid = ConfigManager::Common().GetValue("debugQuicksdkUid");
  user.token = ConfigManager::Common().GetValue("debugQuicksdkToken");
  // Both values are needed; with either one empty nothing is sent and the screen keeps waiting.
  if (user.uid.empty() || user.token.empty()) {
    Log::Warning("no aggregator test user in the configuration");
    return;
  }
  RequestLogin(user);
#else
  Log::Error("the aggregator test login is in developer builds only");
#endif
}

// HandleSdkReply does the whole work here, so its result is dropped on purpose.
void UISystemQuicksdkAuthenticate::HandleAccountAuthenticateQuicksdk(NetReader& reader) {
  (void)HandleSdkReply(reader, QuickSDKHandler::CreateRole, "aggregator");
}
