/*
 * Forwards game events to the analytics SDK. Start hands the SDK its key and channel and then
 * subscribes the handlers, so no handler runs before the SDK has been started. The battle handlers
 * turn the event into a level name through LevelName and stay silent when there is none, while
 * sign-in and registration share the identity text of ServerAndPlayer.
 */
#include "login/UmengGameAnalytics.h"

#include "battle/EventParamsBattleInfo.h"
#include "core/ConfigManager.h"
#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/TextFormat.h"
#include "model/EventParamsGuide.h"
#include "net/Addresses.h"
#include "platform/AggregatorSdk.h"
#include "platform/AnalyticsSdk.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"

void UmengGameAnalytics::Register() { ComponentRegistry::Register<UmengGameAnalytics>("UmengGameAnalytics"); }

// Start, finish and fail all take their name from here, so the three reports of one battle carry
// the same text. Campaign chapter 3 gives "主线-3".
std::optional<std::string> UmengGameAnalytics::LevelName(const EventParams::BattleInfo& info) {
  switch (info.mode) {
    case BattleMode::Campaign:
      return "主线-" + std::to_string(info.chapter);
    case BattleMode::Paralogue:
      return "支线-" + std::to_string(info.chapter);
    case BattleMode::ChallengeTower:
      return "试炼-" + std::to_string(info.chapter);
    default:
      return std::nullopt;
  }
}

// Reads the linked server and the player at the moment of the call: server 12 and player 345 give
// "12-345". Both must therefore be set before Login or CreateRole is raised.
std::string UmengGameAnalytics::ServerAndPlayer() {
  return TextFormat::Format("{0}-{1}", Addresses::linkedSrvID(), LocalPlayer::guid());
}

std::string UmengGameAnalytics::ChannelText() {
  if (Defines::AuthPipeline == AuthenticationPipline::Quicksdk) return AggregatorSdk::ChannelName();
  return AuthenticationPiplineName(Defines::AuthPipeline);
}

void UmengGameAnalytics::Start() {
  const std::string channel = ChannelText();
  Log::Info("Umeng Init:{0}", channel);
  const std::string key = ConfigManager::Common().GetValue(kAppKeySetting);
  // An empty key only logs this warning; the SDK is still started and the events are still
  // subscribed.
  if (key.empty()) Log::Warning("no analytics application key in the configuration");
  AnalyticsSdk::Start(key, channel);
#ifdef GAME_DEVELOPER_BUILD
  AnalyticsSdk::SetLogEnabled(true);
#else
  AnalyticsSdk::SetLogEnabled(false);
#endif
  Events::Subscribe(EventEnum::Login, this, &UmengGameAnalytics::OnLogin);
  Events::Subscribe(EventEnum::Logout, this, &UmengGameAnalytics::OnLogout);
  Events::Subscribe(EventEnum::CreateRole, this, &UmengGameAnalytics::OnCreateRole);
  Events::Subscribe(EventEnum::BattleStart, this, &UmengGameAnalytics::OnBattleStart);
  Events::Subscribe(EventEnum::BattleSuccess, this, &UmengGameAnalytics::OnBattleSuccess);
  Events::Subscribe(EventEnum::BattleFail, this, &UmengGameAnalytics::OnBattleFail);
  Events::Subscribe(EventEnum::GuideStepUpdate, this, &UmengGameAnalytics::OnGuideStepUpdate);
}

void UmengGameAnalytics::OnLogin() {
  Log::Info("Umeng: login");
  AnalyticsSdk::ProfileSignIn(ServerAndPlayer());
}

void UmengGameAnalytics::OnLogout() { AnalyticsSdk::ProfileSignOff(); }

void UmengGameAnalytics::OnCreateRole() {
  Log::Info("Umeng: Register");
  AnalyticsSdk::Event("Register", ServerAndPlayer());
}

void UmengGameAnalytics::OnBattleStart(EventParams::BattleInfo info) {
  const auto level = LevelName(info);
  // Battles of other modes are left out of the level statistics.
  if (!level) return;
  Log::Info("Umeng BattleStart:{0}", *level);
  AnalyticsSdk::StartLevel(*level);
}

void UmengGameAnalytics::OnBattleSuccess(EventParams::BattleInfo info) {
  const auto level = LevelName(info);
  if (!level) return;
  Log::Info("Umeng BattleSuccess:{0}", *level);
  AnalyticsSdk::FinishLevel(*level);
}

void UmengGameAnalytics::OnBattleFail(EventParams::BattleInfo info) {
  const auto level = LevelName(info);
  if (!level) return;
  Log::Info("Umeng BattleFail:{0}", *level);
  AnalyticsSdk::FailLevel(*level);
}

void UmengGameAnalytics::OnGuideStepUpdate(EventParams::Guide guide) {
  // Step 3 with sub-step 2 is sent as "step" = "3" and "subStep" = "2". The map type is spelled
  // out because Event is also called with a plain string.
  AnalyticsSdk::Event("Guide", std::map<std::string, std::string>{{"step", std::to_string(guide.guideStep)},
                                                                  {"subStep", std::to_string(guide.subGuideStep)}});
}
