#pragma once
// UmengGameAnalytics: reports the player's progress to the analytics SDK, on the
// object "UmengSDK" that the SDK manager creates when the analytics switch is on. When
// it starts it starts the SDK with the application key (the configuration's
// "umengAppKey", never in the source and never logged) and the channel: the
// aggregator's channel name on the Quicksdk pipeline, the pipeline's name otherwise.
// Then: sign-in at login, sign-off at logout, "Register" for a new role, level start,
// finish and fail for campaign, side-story and tower battles, "Guide" for tutorial
// steps. Main thread only.

#include <optional>
#include <string>

#include "platform/Component.h"

namespace EventParams {
struct BattleInfo;
struct Guide;
}  // namespace EventParams

class UmengGameAnalytics : public Component {
 public:
  static constexpr const char* kAppKeySetting = "umengAppKey";

  // "主线-", "支线-" or "试炼-" and the chapter for Campaign, Paralogue and
  // ChallengeTower battles; none for every other mode.
  static std::optional<std::string> LevelName(const EventParams::BattleInfo& info);
  // "{linked server}-{player id}".
  static std::string ServerAndPlayer();
  static std::string ChannelText();

  void OnLogin();
  void OnLogout();
  void OnCreateRole();
  void OnBattleStart(EventParams::BattleInfo info);
  void OnBattleSuccess(EventParams::BattleInfo info);
  void OnBattleFail(EventParams::BattleInfo info);
  void OnGuideStepUpdate(EventParams::Guide guide);

  static void Register();

 protected:
  void Start() override;
};
