#pragma once
// UISystemExpedition: the idle-loot screen of the expedition chapters, the additive
// scene "Expedition". The player wins the levels of a chapter one after another and may
// send a team of up to four heroes to idle at a level already won; while it idles,
// money accrues at the chapter's money formula and loot is rolled once a minute, for at
// most 12 hours, collected on request.
//
// The screen shows the chapter list ("ChapterList") until a chapter is chosen, then the
// chapter view ("Core"): the path map of the page's ten levels, the stage in which the
// team runs (a UIModuleMiniBattleground on "Core/Page/Stage"), the loot the selected
// level can give, the money rate, the money and loot waiting, and the bottom section
// for the selected level (challenge, send a team, or collect, quick loot and stop). The
// booster panel ("BoostApplier") and the quick-loot menu ("QuickLoot") are children.
//
// The expedition record is looked up in the cache by chapter whenever it is read, so the
// screen always sees the cache's current record and never holds one across frames.
// Requests: ExpeditionBegin (105), ExpeditionCollect (106), ExpeditionLootPurchase
// (1006); their replies are handled here. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

namespace DataStructure {
class ChapterRecord;
class ExpeditionInstance;
}  // namespace DataStructure
namespace UIInfoFiller {
class Pawn;
}
namespace Wrapper {
class Pawn;
}
class MerchInfo;
class Animator;
class AudioSource;
class Button;
class ExpeditionStage;
class GameObject;
class NetReader;
class RawImage;
class RectTransform;
class Text;
class UIModuleExpeditionBoostApplier;
class UIModuleExpeditionChapterList;
class UIModuleExpeditionQuickLoot;
class UIModuleGridAnimation;
class UIModuleMerchandiseListing;
class UIModuleMiniBattleground;
class UIModulePageTurner;
class UIRuntimeSpriteHolder;
class UISystemExpeditionLootCollector;
class UISystemInputBlocker;

class UISystemExpedition : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using Team = std::array<PawnPtr, 4>;
  using Expedition = DataStructure::ExpeditionInstance;

  enum class LevelStatus : int32_t { Unreachable = 0, OnExpedition = 1, ChallengePassed = 2, CanChallenge = 3 };

  static constexpr const char* kSceneName = "Expedition";
  static constexpr int moneyType = 0;
  static constexpr int mPathCount = 8;
  static constexpr int mPageLevelCount = 10;
  static constexpr int kPageCount = 30;  // ExpeditionMaxLevel / mPageLevelCount
  static constexpr int64_t kMaxIdleSeconds = 43200;

  // One level button of the page.
  class LevelEntry {
   public:
    Ref<GameObject> mRoot;
    Ref<Text> mLabel;
    Ref<GameObject> mOnExpeditionNote;
    Ref<GameObject> mUnlocked;
    Ref<GameObject> mLockImage;
    Ref<GameObject> mOpened;
    Ref<GameObject> mHighlight;  // "OnGoing"
    int32_t mLevel = 0;
    LevelStatus mStatus = LevelStatus::Unreachable;
    bool mHighlighted = false;
  };

  // Opens the screen at the chapter list.
  static void Show();
  // Opens the screen at the chapter, or switches the open screen to it.
  static void Show(int32_t chapter);
  static int32_t preSelectedChapter() { return mPreSelectedChapter; }

  // Runs the chapter switch; offset < 0 and > 0 animate the page out backward and forward.
  void GotoChapter(int32_t chapter, bool fromChapterList, int offset);
  bool ready() const { return mReady; }
  // The booster panel closed or its effect changed: the boost section and countdown.
  void OnBoosterEffectChanged();
  void OpenQuickLootMenu();
  // The quick loot of the main screen: option 1 at today's price factor.
  void QuickLootConfirm(int32_t chapter);

  float tickInterval() const override { return 0.3f; }
  void AskForClose(std::function<void(bool)> onMakeDicision) override;

  // ---- Rules ---------------------------------------------------------------------------
  // The status of a level from the chapter's campaign record (null: none) and the
  // chapter's ongoing expedition level (0: none).
  static LevelStatus StatusOf(int32_t level, const DataStructure::ChapterRecord* record, int32_t expeditionLevel);
  // The page a chapter opens on.
  static int PageOf(const Expedition* expedition, const DataStructure::ChapterRecord* record);
  // The chapter selector's animation offset from index current to next of count,
  // wrapping around the ends.
  static int SelectorOffset(int current, int next, int count);
  // The hero picker's order: higher limit break, rarity, level, then lower class and
  // hero kind first; negative when a comes first.
  static int TeamCompare(const PawnPtr& a, const PawnPtr& b);
  // The chapter's money per hour for a level and a crew's summed rarity and level; 0
  // without the chapter's description.
  static float MoneyRateOf(int32_t chapter, int32_t level, int64_t rarityTotal, int64_t levelTotal);
  // The waiting money of a span: span / 3600 x rate plus the booster's share.
  static float WaitingMoney(int64_t span, float rate, int32_t boostSeconds, float moneyBoost);

  // ---- Read back by the panels and by tests --------------------------------------------
  int32_t chapter() const { return mChapter; }
  const std::vector<int32_t>& chapterKinds() const { return mChapterKinds; }
  const Expedition* currentExpedition() const;
  const Team& cachedTeam() const { return mCachedTeam; }
  const std::vector<LevelEntry>& levelEntries() const { return mLevelEntries; }
  int curPage() const { return mCurPage; }
  int curPath() const { return mCurPath; }
  int32_t selectedLevel() const { return mSelectedLevel; }
  LevelStatus selectedLevelStatus() const { return mSelectedLevelStatus; }
  float moneyRate() const { return mMoneyRate; }
  float moneyRateForSelectedLevel() const { return mMoneyRateForSelectedLevel; }
  int lastChecks() const { return mLastChecks; }
  int32_t nextExpeditionLevel() const { return mNextExpeditionLevel; }
  bool atCoreMenu() const { return mAtCoreMenu; }
  UIModuleExpeditionBoostApplier* boostApplier() const;
  UIModuleExpeditionChapterList* chapterList() const;
  UIModuleExpeditionQuickLoot* quickLoot() const;
  UIModuleMiniBattleground* stageView() const;
  ExpeditionStage* stage() const;
  // The loot popup the last collection or purchase opened (null when none is open).
  UISystemExpeditionLootCollector* lootPopup() const;
  // Replies to ExpeditionCollect seen so far (the booster panel waits on it).
  int collectReplies() const { return mCollectReplies; }

  // ---- Controls ------------------------------------------------------------------------
  void OnButtonReturn();
  void OnButtonClose();
  void OnButtonPrev();
  void OnButtonNext();
  void OnButtonChallenge();
  void OnButtonStart();
  void OnButtonStop();
  void OnButtonCollect();
  void OnButtonQuickLoot();
  void OnButtonBoost();
  void SelectLevelEntry(int index);
  void OnTapTeamMember(int slot);
  // The hero picker's confirmation: the first four heroes fill the slots.
  void SetTeam(const std::vector<PawnPtr>& heroes);

  void HandleExpeditionBegin(NetReader& reader);
  void HandleExpeditionCollect(NetReader& reader);
  void HandleExpeditionCheck(NetReader& reader);
  void HandleExpeditionLootPurchase(NetReader& reader);

  static void Register();

  UISystemExpedition();
  ~UISystemExpedition() override;

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionOut() override;
  void AboutToClose() override;

 private:
  Routine GotoChapterProcess(int32_t chapter, bool fromChapterList, int offset);
  Routine LoadStageProcess();
  void RebuildChapterKinds();
  void OnSelectChapter(int32_t chapter);
  void OnChapterSelectorTurn(int index);
  void RefreshCurrentExpedition();
  void CalcMoneyRate();
  void GotoPage(int page);
  void RefreshLevelEntries();
  void RefreshLevelEntry(LevelEntry& entry);
  void RefreshHighlights();
  void RefreshSelectedLevel(bool levelChanged);
  void RefreshMoneyRateDisplay();
  void RefreshCollectible();
  void RefreshBoostSection();
  void RefreshBoostCountdown();
  void RefreshLevelTag();
  void RefreshStageTimer();
  void RefreshTeamView();
  void RefreshChapterSelector();
  void SendCollect(bool suspend);
  void SendBegin(int32_t level);
  void OpenLootPopup(std::vector<MerchInfo>& loot);
  int64_t Now() const;

  static inline int32_t mPreSelectedChapter = 0;

  int32_t mChapter = 0;
  std::vector<int32_t> mChapterKinds;
  Team mCachedTeam;
  std::vector<LevelEntry> mLevelEntries;
  int mCurPage = 0;
  int mCurPath = 0;
  int32_t mSelectedLevel = 0;
  LevelStatus mSelectedLevelStatus = LevelStatus::Unreachable;
  float mMoneyRate = 0.0f;
  float mMoneyRateForSelectedLevel = 0.0f;
  bool mHasBoostEffect = false;
  int64_t mBoostEffectEndTime = 0;
  int mLastChecks = -1;
  int32_t mNextExpeditionLevel = 0;
  int64_t mLevelTimerStartTime = 0;
  bool mAtCoreMenu = false;
  bool mReady = true;
  int mCollectReplies = 0;

  Ref<GameObject> mCore;
  Ref<Animator> mPageAnimator;
  Ref<UIModulePageTurner> mChapterSelector;
  Ref<Text> mChapterName;
  Ref<UIModuleMiniBattleground> mStageView;
  Ref<GameObject> mLevelFrame;
  Ref<Text> mLevelTag;
  Ref<Text> mTimer;
  Ref<GameObject> mBoostArea;
  Ref<Text> mCountdown;
  Ref<GameObject> mEffect;
  Ref<RawImage> mMap;
  Ref<Text> mCurRange;
  std::array<Ref<GameObject>, mPathCount> mPaths;
  Ref<GameObject> mButtonPrev;
  Ref<GameObject> mButtonNext;
  Ref<UIModuleMerchandiseListing> mListing;
  Ref<UIModuleGridAnimation> mListingAnimation;
  Ref<Animator> mMoneyRateAnimator;
  Ref<Text> mMoneyRateLabel;
  Ref<GameObject> mLocked;
  Ref<Text> mStaminaLabel;
  Ref<Button> mButtonChallenge;
  Ref<GameObject> mUnlocked;
  Ref<GameObject> mTeamRoot;
  std::array<std::shared_ptr<UIInfoFiller::Pawn>, 4> mTeamFillers;
  std::array<Ref<GameObject>, 4> mTeamEmpty;
  Ref<Button> mButtonStart;
  Ref<GameObject> mCollectible;
  Ref<Text> mMoneyGain;
  Ref<Text> mChestGain;
  Ref<Button> mButtonCollect;
  Ref<GameObject> mCollectBubbleRoot;
  Ref<GameObject> mButtonStop;
  Ref<UIModuleExpeditionChapterList> mChapterList;
  Ref<UIModuleExpeditionBoostApplier> mBoostApplier;
  Ref<UIModuleExpeditionQuickLoot> mQuickLoot;
  Ref<AudioSource> mLoop;
  Ref<UIRuntimeSpriteHolder> mRuntimeSprites;
  Ref<UISystemInputBlocker> mBlocker;
  Ref<UISystemExpeditionLootCollector> mLootPopup;
  RoutineHandle mSwitchProcess;
};
