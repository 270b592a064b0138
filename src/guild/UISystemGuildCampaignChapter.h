#pragma once
// UISystemGuildCampaignChapter: one guild boss chapter (additive scene
// "GuildCampaignChapter"): its title, banner and per-battle rewards, the boss's remaining
// hit points, today's battle cost and the challenge button, and the members' damage
// ranking. Opened by the selector and by the return from a chapter battle.
//
// The challenge opens the chapter first when the guild has none open (2052); the team
// entry (mode GuildChapter) opens after a successful reply once the chapter's history
// shows it open. A history update (2041) that comes after the reply is awaited (bounded)
// and then opens the team entry once; the open request is never sent twice for one tap.
// The day's battle count is the account's while its day equals the day of service; the
// tick refreshes the cost within a second of the day changing. The boss's hit points from
// the table are guarded: a chapter without any shows a full or an empty bar by whether it
// is cleared. The detail button opens the first-clear reward popup. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "guild/GuildDamageSection.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/GuildChapterTable.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class Slider;
class Text;
class UIModuleGuildChapterRewardPopup;
enum class BattleMode : int16_t;
enum class GuildLeaveCause : int16_t;
enum class NetErrorCode : int32_t;

class UISystemGuildCampaignChapter : public AnimatedScreen {
 public:
  using DamageSection = GuildDamageSection;

  static constexpr const char* kTypeName = "UISystemGuildCampaignChapter";
  static constexpr const char* kSceneName = "GuildCampaignChapter";
  static constexpr int16_t MaxGuildChapterDailyParticipateTimes = 4;
  static constexpr float kCloseLinger = 2.0f;

  // Set by Show.
  static inline int32_t mChapter = 0;
  static inline std::shared_ptr<GuildChapterTable::Data> mChapterData;
  static inline std::vector<std::shared_ptr<MerchInfo>> mRewardList;

  static void Show(int32_t chapter);
  static void Register();
  // The castle's return after a guild chapter battle: the hub, then the selector when the
  // chapter fell, else this screen for it.
  static void OnCastleSessionStart(int32_t from, int32_t toDest);

  // The account's chapter battles today (0 once the day of service moved on).
  static int16_t GetParticipateTimesToday();
  // The boss's remaining share of hit points for the chapter, 0 to 1.
  static float RemainingHitPoints(int32_t chapter);

  void OnButtonChallenge();
  void OnButtonClose();
  // Whether a chapter is open for battle; asks to open the next one when none is.
  bool ResolveChapterState();
  void TryChallenge();

  // ---- Read-outs ------------------------------------------------------------------------
  const DamageSection& damageSection() const { return mDamageSection; }
  UIModuleGuildChapterRewardPopup* rewardPopup() const { return mRewardPopup.Get(); }
  int32_t displayDay() const { return mDisplayDay; }

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void RefreshProgression();
  void RefreshChallengeSection();
  void HandleGuildOpenChapter(NetReader& reader);
  void OnLeaveGuild(GuildLeaveCause cause);
  void OnBattleStartFailed(BattleMode mode, NetErrorCode code);
  void PopupThenClose(const std::string& text);
  Routine AwaitOpenedChapter();

  Ref<GameObject> mInfo;
  Ref<Slider> mBossSlider;
  Ref<Text> mBossNumber;
  Ref<GameObject> mCost;
  Ref<Text> mCostLabel;
  Ref<GameObject> mChallengeExplain;
  Ref<Button> mChallengeButton;
  Ref<UIModuleGuildChapterRewardPopup> mRewardPopup;
  DamageSection mDamageSection;
  int32_t mDisplayDay = 0;
  bool mAwaitingOpen = false;
};
