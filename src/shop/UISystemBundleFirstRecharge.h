#pragma once
// UISystemBundleFirstRecharge: the first-recharge bonus (additive scene
// "BundleFirstRecharge"), opened by its type name from the castle's first-recharge button
// and the FirstRecharge action. Two tiers, reached when the account's recharge total
// reaches 6 and 100; each gives three days of rewards (FirstRechargeTable rows of the tier
// and day 1..3), and once a tier is reached one more day opens on each calendar day of the
// device, counted from the day of the tier's reach time.
//
// The screen takes FirstRechargeStatusLoad (1407) over from the account cache while it is
// open (LocalPlayer::OpenFirstRechargeScreen: the statuses still land in the cache) and
// hands it back when it closes. It asks for the statuses before its first draw and is not
// drawn until they come. Day rows show the claimed mask over each reward of the days
// claimed and the highlight on the first reward of the days still to claim. Below the
// tier's threshold only the recharge button shows (it opens the gold purchase popup);
// else the claim button while a day is open, the claimed one otherwise. A claim asks for
// every open day at once (the highest day open, at most 3) and says "first_recharge_accepted";
// a tier without a reach time sends nothing and says so. While the next day of a reached
// tier opens on the next calendar day, a line under the rows says so. The portrait panel
// shows the tier's day-1 hero reward and names it (the showcase hero when the day has
// none). The close button and the background both close. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class RawImage;
class UIModuleTabBar;

// The first-recharge tiers by their wire values.
enum class FirstRechargeKind : int32_t { COST6 = 1, COST100 = 2 };

class UISystemBundleFirstRecharge : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "BundleFirstRecharge";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t kDays = 3;
  static constexpr std::size_t kRewardsPerDay = 3;

  // Which of the three buttons a tier shows.
  enum class Offer { Recharge, Claim, Claimed };

  // One day row: its reward cards, the claimed mask and the highlight of each card.
  struct DayRow {
    Ref<GameObject> root;
    std::array<Ref<GameObject>, kRewardsPerDay> cards, masks, highlights;
  };

  UISystemBundleFirstRecharge();
  static void Show();
  static void Register();

  // The recharge total a tier needs and the account's reach time of it (0 until reached).
  static int32_t Threshold(FirstRechargeKind kind);
  static int64_t ReachTime(FirstRechargeKind kind);
  // The tier's days claimed as the account cache holds them, kept to 0..3.
  static int32_t ClaimedDays(FirstRechargeKind kind);
  // The calendar days of the device from the reach time's date to the server clock's.
  static int32_t DaysSinceReach(FirstRechargeKind kind);
  static Offer OfferFor(FirstRechargeKind kind);
  // The day of the tier that opens on the next calendar day; 0 when none does (the tier
  // not reached, done, a day open now, or the next day further off).
  static int32_t DayOpeningTomorrow(FirstRechargeKind kind);
  // The hero kind of the tier's first day's first hero reward; 0 when the day has none.
  static int32_t DayOneHero(FirstRechargeKind kind);

  void ShowKind(FirstRechargeKind kind);
  void Refresh();
  void OnButtonAccept();
  void OnButtonRecharge();
  void OnButtonClose();

  FirstRechargeKind shownKind() const { return mKind; }
  bool loaded() const { return mLoaded; }
  const std::array<DayRow, kDays>& rows() const { return mRows; }
  // The hero the portrait panel shows (0 before the first draw).
  int32_t portraitHero() const { return mPortraitHero; }

  bool doTooltips = true;
  // The hero of the portrait panel for a tier whose first day gives none.
  int32_t showcaseHero = 21;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  Routine Preparation() override;
  void PostInit() override;
  void AboutToClose() override;

 private:
  void FillRow(DayRow& row, int32_t day);
  void ShowPortrait();
  void HandleFirstRechargeRecordLoad();

  FirstRechargeKind mKind = FirstRechargeKind::COST6;
  bool mLoaded = false;
  int32_t mPortraitHero = 0;
  std::array<DayRow, kDays> mRows;
  Ref<UIModuleTabBar> mTabBar;
  Ref<GameObject> mClaim, mClaimed, mRecharge, mCancel;
  Ref<RawImage> mPortrait;
};
