#pragma once
// UISystemMilestone: the account's milestone (additive scene "Milestone"), opened by its
// type name from the player profile's milestone button and the Milestone go-to action.
//
// The main page shows the current milestone (MilestoneTable row of the account's
// mMilestone): name, icon, its four bonuses, the daily bonus with its claim (3030, once
// per day of service), the proceed rewards with a bar of the milestone's quests finished
// and rewarded, the mandatory quests as rows (the quest table's order) with a claim (3031)
// or a go-to each, and the proceed button (153), enabled while LocalPlayer's proceed
// check holds. At the last milestone the layout is capped: no proceed rewards, bar or
// button, and the quests are those of the milestone before. After a promotion the proceed
// page shows the new milestone with the avatar's hero; the preview page lists every
// milestone's proceed and daily rewards on two tabs.
//
// The screen holds the only subscriptions of 153, 3030 and 3031 while it lives; replies
// after it is gone are dropped. The server's quest and milestone updates come before
// each reply; the daily claim's day is written into the account record by the screen
// (the record's messages bring it only with the next record). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/MilestoneQuestTable.h"
#include "tables/MilestoneTable.h"
#include "tables/QuestTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class AudioClip;
class Button;
class GameObject;
class Image;
class NetReader;
class RawImage;
class RectTransform;
class Slider;
class Text;
class UIModuleMerchandiseListing;

class UISystemMilestone : public AnimatedScreen {
 public:
  static constexpr const char* kTypeName = "UISystemMilestone";
  static constexpr const char* kSceneName = "Milestone";
  static constexpr float kCloseLinger = 2.0f;
  // The capped layout's heights of the current-milestone panel and the quest list.
  static constexpr float kHitCapPanelHeight = 400.0f;
  static constexpr float kHitCapQuestsHeight = 935.0f;
  // The colour of the bonus figures in the buff rows.
  static constexpr const char* kBuffColor = "F2EB70FF";

  enum class Tab : int32_t { ProceedReward = 0, DailyReward = 1 };

  // One listed milestone quest.
  class QuestEntry {
   public:
    QuestEntry(GameObject& root, UISystemMilestone& owner);
    void Refresh(const MilestoneQuestTable::Data& row);
    void OnButtonOperate();

    GameObject* root() const { return mRoot.Get(); }
    int32_t questKind() const { return mQuestKind; }
    bool completed() const { return mCompleted; }
    bool rewarded() const { return mRewarded; }

   private:
    void GoOnQuest();

    Ref<GameObject> mRoot;
    Ref<UISystemMilestone> mOwner;
    std::shared_ptr<QuestTable::Data> mQuestData;
    int32_t mQuestKind = 0;
    bool mCompleted = false;
    bool mRewarded = false;
    Ref<Text> mDesc, mProgressValue, mOperateLabel;
    Ref<Slider> mProgress;
    Ref<UIModuleMerchandiseListing> mRewards;
    Ref<Button> mButtonOperate, mButtonInProgress;
    Ref<GameObject> mMask;
  };

  // One milestone of a preview list.
  struct PreviewEntry {
    int16_t index = 0;
    Ref<GameObject> root;
  };

  UISystemMilestone();
  ~UISystemMilestone() override;
  static void Show();
  static void Register();

  void RefreshMainPage();
  void RefreshPreviewPage();
  void RefreshProceedPage();
  // The proceed rules of LocalPlayer; with the popup flag a quest whose reward is still
  // to be taken says so.
  bool CheckProceedCondition(bool popup) const;

  void OnButtonClose();
  void OnButtonProceed();
  void OnBtnAcceptDailyBonus();
  void OnBtnPreviewClick();
  void OnBtnPreviewClose();
  void OnBtnProceedOK();
  void OnPreviewTabChange(int32_t tab);

  bool hitCap() const { return mHitCap; }
  int32_t totalQuests() const { return mTotalQuests; }
  int32_t completedQuests() const { return mCompletedQuests; }
  Tab tab() const { return mTab; }
  const std::vector<std::unique_ptr<QuestEntry>>& questEntries() const { return mQuestEntries; }
  const std::vector<PreviewEntry>& proceedPreview() const { return mProceedPreview; }
  const std::vector<PreviewEntry>& dailyPreview() const { return mDailyPreview; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  std::string promoteSfx;

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshBuffs();
  void RefreshQuestsAmount();
  void RefreshHitCap();
  void RefreshQuests();
  void RefreshDaily();
  void ShowMilestoneHeader(const std::string& path, int16_t index);
  void BuildPreviewList(std::vector<PreviewEntry>& entries, GameObject* list, bool proceed);
  void HandleMilestoneProceed(NetReader& reader);
  void HandleDailyRewardRedeem(NetReader& reader);
  void HandleQuestRewardRedeem(NetReader& reader);

  std::shared_ptr<MilestoneTable::Data> mMilestoneData;
  bool mHitCap = false;
  int32_t mTotalQuests = 1;
  int32_t mCompletedQuests = 0;
  Tab mTab = Tab::ProceedReward;
  std::vector<std::unique_ptr<QuestEntry>> mQuestEntries;
  std::vector<Ref<GameObject>> mBuffRows;
  std::vector<PreviewEntry> mProceedPreview, mDailyPreview;
  std::shared_ptr<AudioClip> mPromoteClip;
  Ref<GameObject> mMainPage, mPreviewPage, mProceedPage;
  Ref<GameObject> mQuestLayout, mQuestTemplate, mBuffLayout, mBuffTemplate;
  Ref<GameObject> mCurrentBorder, mProceedInfo, mDailyButton, mDailyClaimed, mProceedButton;
  Ref<GameObject> mProceedList, mDailyList, mPreviewTemplate;
  Ref<RectTransform> mCurrentPanel, mQuestScroll;
  Ref<Slider> mProgress;
  Ref<Text> mProgressValue, mTitle;
  Ref<UIModuleMerchandiseListing> mDailyRewards, mProceedRewards, mProceedPageRewards;
  Ref<RawImage> mPortrait;
  Ref<Image> mPortraitBg;
};
