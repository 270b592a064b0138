#pragma once
// UIModuleArenaRewards: the Arena screen's reward viewer (child "Rewards"), a pop-up
// panel with three tabs: the daily rewards by standing band, the tier rewards of the
// season (one row per tier, each claimable once per season when the player's highest
// tier of the season has reached it) and the season rewards by standing band. Above the
// list the player's standing (or highest tier) and the time until the daily or season
// rewards are handed out, rewritten every 0.5 s of unscaled time.
//
// Every opening starts on the daily tab, rebuilt. The tier tab scrolls to the first
// reached tier whose reward is not claimed yet. A claim sends ArenaTierRewardClaim
// (121) with input blocked; its reply shows the tier's rewards in the collected-loot
// popup and masks the rows now claimed. A tier without a row in ArenaTierTable gets no
// row; a reply naming a tier outside 0 to 9 shows nothing and is logged.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class Button;
class GameObject;
class Image;
class MerchInfo;
class NetReader;
class ScrollRect;
class Text;
class UIModuleGridAnimation;
class UIModuleMerchandiseListing;
class UIRuntimeSpriteHolder;

class UIModuleArenaRewards : public UIPopupPanel {
 public:
  enum class Tab { Daily = 0, Tier = 1, Season = 2 };
  static constexpr float kTickInterval = 0.5f;
  static constexpr float kTierScrollAlignment = 0.2f;

  class RewardEntry {
   public:
    RewardEntry(GameObject& root, UIModuleArenaRewards& owner);
    // A standing band: its caption, its rewards; no claim.
    void SetupBand(const std::string& caption, const std::vector<MerchInfo>& rewards);
    // A tier: its emblem, its rewards, the Claim button and the claimed mask.
    void SetupTier(int16_t tier, const std::string& emblem, const std::vector<MerchInfo>& rewards, bool claimable,
                   bool claimed);
    // Shows the mask once the tier counts as claimed.
    void RefreshClaimed();

    GameObject* root() const { return mRoot.Get(); }
    int16_t tier() const { return mTier; }
    bool claimed() const { return mClaimed; }

   private:
    void OnButtonClaim();

    Ref<GameObject> mRoot;
    Ref<Text> mCaption;
    Ref<Image> mCaptionImage;
    Ref<UIModuleMerchandiseListing> mListing;
    Ref<Button> mButtonClaim;
    Ref<GameObject> mClaimedMask;
    UIModuleArenaRewards* mOwner;
    int16_t mTier = -1;
    bool mClaimed = false;
  };

  // ---- Set in the template ------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // The standing range of a band as the caption shows it, daily ("4 - 10", "> 11") or
  // season ("4-10", ">11"): the first standing alone when the band holds one, the open
  // form when its maximum is below 1.
  static std::string BandText(int32_t lower, int32_t upper, bool daily);

  void OnTabChange(int index) override;
  void HandleArenaTierRewardClaim(NetReader& reader);

  // ---- Read-outs ------------------------------------------------------------------------
  Tab currentTab() const { return mCurrentTab; }
  int64_t countdownDeadline() const { return mCountdownDeadline; }
  bool participated() const { return mParticipated; }
  const std::vector<std::unique_ptr<RewardEntry>>& rewardEntries() const { return mRewardEntries; }

  static void Register();

 protected:
  void InitPanel() override;
  void Opened() override;
  void Tick(float deltaTime) override;

 private:
  void RebuildRows();
  void AddBandRows(bool daily);
  void AddTierRows();
  RewardEntry* AddRow(const std::string& name);
  void RefreshInfo();
  void RefreshCountdown();
  std::string TierEmblem(int32_t tier) const;

  Ref<Text> mTimerCaption;
  Ref<GameObject> mTimerRoot;
  Ref<Text> mCountdown;
  Ref<Text> mValueCaption;
  Ref<Text> mValue;
  Ref<Image> mValueImage;
  Ref<ScrollRect> mScroll;
  Ref<GameObject> mRewardLayout;
  Ref<GameObject> mRewardEntryTemplate;
  Ref<UIModuleGridAnimation> mRewardAnimation;
  Tab mCurrentTab = Tab::Daily;
  std::vector<std::unique_ptr<RewardEntry>> mRewardEntries;
  int64_t mCountdownDeadline = 0;
  float mTickTimer = 0.0f;
  bool mParticipated = false;
};
