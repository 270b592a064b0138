#pragma once
// UISystemMonthFund: the player's month funds (additive scene "MonthFund"), one tab per
// fund of LocalPlayer::monthFund() in id order, captioned with the fund's name (its
// MonthFundTypeTable row's name key; "month_fund_tab" with the id without one), with a
// bubble while the fund has days to claim. Opened by its type name from the resource
// panel's month fund button and the MonthFund action.
//
// A fund's day cells (one per MonthFundRewardTable row of the fund's type, from
// Template_mark for a highlighted day, else Template_day) are built on its first selection
// and kept. Day d shows its claimed overlay once d <= mDays, its open-day highlight while
// mDays < d <= the days passed on the server clock, and its dimmed look after that. The claim button sends 6042 with
// the fund type; the server pays the open days and sends the fund update (6041) before its reply, which lists the
// reward rows paid, shown in the collected-loot popup with equal amounts added up. A fund neither activated nor on sale
// hides the button and shows the notice. The countdown ticks every second: to the end of sale while not activated and
// on sale, else to the end of the claim window. Only tabs of funds in effect at the first draw are shown; the first one
// is selected. The header names the selected fund and says whether the account bought it. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class MerchInfo;
class NetReader;
class Text;
class UIModuleTabBar;

class UISystemMonthFund : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MonthFund";
  static constexpr float kCloseLinger = 2.0f;

  // One day cell: its row, the day label, the open-day marker, the highlight, the
  // claimed overlay and the dimming of days to come.
  struct RewardCell {
    int32_t keyId = 0;
    int32_t day = 0;
    Ref<GameObject> root, marker, effect, overlay, locked;
  };

  UISystemMonthFund();
  static void Show();
  static void Register();

  // The tab bar's change: the tab's fund becomes the current one.
  void OnFundSwitch(int32_t tab);
  void Refresh();
  void OnButtonPurchase();

  int32_t currentFund() const { return mCurFundId; }
  // The fund id of each tab, in tab order.
  const std::vector<int32_t>& tabFunds() const { return mTabFunds; }
  const std::vector<RewardCell>* cells(int32_t fundId) const;

  // The fund's name: its type row's name text, else "month_fund_tab" with the id.
  static std::string FundName(int32_t fundId);
  // The loot with the amounts of one kind added up, in first-seen order.
  static std::vector<MerchInfo> MergeLoot(const std::vector<MerchInfo>& loot);

  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void Tick(float deltaTime) override;
  Routine Preparation() override;

 private:
  void BuildCells(int32_t fundId);
  void RefreshCountdown();
  void HandleMonthFundReceived(NetReader& reader);
  void OnButtonClose();

  std::vector<int32_t> mTabFunds;
  std::map<int32_t, std::vector<RewardCell>> mCells;
  int32_t mCurFundId = 0;
  Ref<UIModuleTabBar> mTabBar;
  Ref<GameObject> mContent, mPlain, mMarked, mButton, mButtonBubble, mNotice, mDescriptions;
  Ref<Text> mCountdown, mTip, mButtonLabel;
};
