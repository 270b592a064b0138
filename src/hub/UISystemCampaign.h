#pragma once
// UISystemCampaign: the campaign chapter browser, the additive scene "Campaign". It
// shows one catalog at one difficulty: the catalog's picture and chapter map with a
// button per chapter, a page turner and a navigator over the unlocked catalogs, the
// three difficulty tabs, the selected chapter's stamina cost and possible drops, the
// catalog's star total with its reward chest and the chapter's daily clear limit with
// its purchase. A chapter is challenged through the battle entrance screen or cleared
// at once with battle tickets; a toggle skips story dialogue.
//
// The chapter opened with is remembered per player under "last_campaign_chapter_{0}":
// written with the chapter preselected at each opening and with each confirmed ticket
// clear, never by a plain selection.
//
// The campaign cache keeps no stars, catalog rewards or clear limits, so with the
// server's records the star grids, the star total and its progress bar stay hidden
// (an unknown total is not shown as 0), the chest stays locked, ticket clears are
// refused as inapplicable and the clear limit line is hidden. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hub/CatalogRewardStatus.h"
#include "hub/ChapterMapParts.h"
#include "model/ChapterRecord.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class GameObject;
class Image;
class NetReader;
class RawImage;
class Text;
class Toggle;
class UIModuleCampaignCatalogNavigator;
class UIModuleMerchandiseListing;
class UIModulePageTurner;
class UIModuleSliderAnimation;
class UIModuleTabBar;
class MerchInfo;

class UISystemCampaign : public AnimatedScreen {
 public:
  using Difficulty = ChapterMapParts::Difficulty;

  static constexpr const char* kSceneName = "Campaign";
  static constexpr const char* kLastChapterKey = "last_campaign_chapter_{0}";
  static constexpr const char* kMapBundle = "icons/chapter/map";
  static constexpr const char* kMapAsset = "Chapter_Map_{0}";
  static constexpr const char* kCatalogPicture = "icons/chapter/catalog/T_Catalog_{0}_{1}";
  static constexpr const char* kShortTicketColor = "F03020";
  static constexpr float kHighlightDuration = ChapterMapParts::kHighlightDuration;
  static constexpr float kBackgroundFade = ChapterMapParts::kBackgroundFade;
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t kClearsPerDay = 3;
  static constexpr int32_t kMaxPurchases = 2;
  static constexpr auto difficulties = ChapterMapParts::kDifficulties;

  // One chapter button on the chapter map.
  struct ChapterEntry {
    Ref<GameObject> mRoot;
    Ref<GameObject> mPerformanceStarGrid;
    Ref<Text> mCaption;
    Ref<Button> mButton;
    Ref<Image> mHighlight;
    UISystemCampaign* mOwner = nullptr;
    Ref<GameObject> mIconComplete;
    Ref<Image> mIcon;
    Ref<Image> mIconActive;
    int32_t mKind = 0;                     // the chapter
    bool mHasRecord = false;               // the cache held a record at the last refresh
    DataStructure::ChapterRecord mRecord;  // a copy of it

    bool cleared() const;
    // Whether the record carries stars: only a record with a first attempt has them.
    bool starsKnown() const;
  };

  // The catalog's reward chest.
  using CatalogRewardEntry = ChapterMapParts::CatalogRewardChest;

  // Opens the screen; the stored chapter is preselected.
  static void Show();
  // Opens the screen with the chapter preselected.
  static void Show(int32_t chapter);

  // ---- Unlock rules ------------------------------------------------------------------
  // Prerequisite none or cleared, the catalog's campaign feature open and, from
  // difficulty 3 on, the nightmare feature open.
  static bool IsChapterUnlocked(int32_t chapter);
  // The campaign feature open for the catalog and one of its chapters reachable.
  static bool IsCatalogUnlocked(int32_t catalog);
  // No difficulty-3 chapter, or the first one's prerequisite cleared and the feature open.
  static bool IsNightmareUnlocked();
  // What opens the nightmare difficulty: the level, then the catalog to finish.
  static std::string NightmareExplanation();
  // The stored chapter of the logged-in player (0 without one).
  static int32_t StoredChapter();

  // ---- Controls ----------------------------------------------------------------------
  void SelectCatalog(int32_t catalog);
  void SelectCatalogFromNavigator(int32_t catalog);
  void SelectDifficulty(int index);
  void SelectChapter(int32_t chapter);
  void OnButtonNameFrame();
  void OnToggleSkip(bool skip);
  void OnButtonChallenge();
  void OnButtonUseTicket();
  // What the ticket confirmation's OK does: sends the clear and stores the chapter.
  void ConfirmUseTicket();
  void OnButtonPurchase();
  void OnButtonChest();
  void OnButtonGuide();
  void OnButtonClose();

  // ---- Read back by tests and the screen dump -----------------------------------------
  int32_t selectedCatalog() const { return mSelectedCatalog; }
  int32_t selectedChapter() const { return mSelectedChapter; }
  int difficultyIndex() const { return mDifficultyIndex; }
  Difficulty shownDifficulty() const;
  const std::vector<int32_t>& catalogs() const { return mCatalogs; }
  const std::vector<std::unique_ptr<ChapterEntry>>& chapterEntries() const { return mChapterEntries; }
  const std::vector<std::unique_ptr<CatalogRewardEntry>>& rewardEntries() const { return mRewardEntries; }
  GameObject* chapterMap() const;
  UIModuleCampaignCatalogNavigator* navigator() const;
  UIModulePageTurner* pageTurner() const;
  UIModuleTabBar* difficultyTabs() const;
  UIModuleMerchandiseListing* dropListing() const;
  RawImage* background() const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void BackToFocus(UISystem* prev) override;

 private:
  void Preselect();
  // The first uncleared entry, else the first below 3 stars, else the first; 0 without any.
  int32_t ChapterToSelect() const;
  void RefreshCatalog(bool reloadMap);
  void BuildChapterEntry(GameObject& object, int32_t chapter);
  void RefreshChapterEntry(ChapterEntry& entry);
  void UpdateHighlight(ChapterEntry& entry);
  void RefreshChapterSelection();
  void RefreshDrops(int32_t chapter, bool cleared);
  void ShowSkipMark(bool skip);
  void RefreshClearLimit();
  void RefreshCatalogRewards();
  void RefreshDifficultyLocks();
  void SetTitle(int32_t catalog);
  Routine LoadBackground(int32_t catalog, int16_t difficulty);
  void HandleRewardAccept(NetReader& reader);
  void HandleUseTicket(NetReader& reader);
  void OnSpecialChapterPurchased();
  static void StoreChapter(int32_t chapter);

  static inline int32_t mPreviouslyBattleChapter = 0;

  int32_t mSelectedCatalog = 0;
  int32_t mSelectedChapter = 0;
  int mDifficultyIndex = 0;
  std::vector<int32_t> mCatalogs;
  std::vector<std::unique_ptr<ChapterEntry>> mChapterEntries;
  std::vector<std::unique_ptr<CatalogRewardEntry>> mRewardEntries;
  Ref<GameObject> mChapterMap;

  Ref<RawImage> mBackground;
  Ref<UIModulePageTurner> mPageTurner;
  Ref<Text> mCatalogName;
  Ref<GameObject> mBubbleRootPrior, mBubbleRootLater;
  Ref<GameObject> mChapterSection;
  Ref<UIModuleTabBar> mDifficultyTabs;
  Ref<Text> mDifficultyDisplay;
  Ref<Toggle> mToggleSkip;
  Ref<GameObject> mChapterTemplate;
  Ref<UIModuleMerchandiseListing> mDropListing;
  Ref<Text> mStaminaLabel;
  Ref<Button> mButtonChallenge, mButtonUseTicket;
  Ref<Text> mTicketLabel;
  Ref<GameObject> mClearLimit;
  Ref<Text> mClearLimitLabel;
  Ref<GameObject> mClearLimitPurchase;
  Ref<GameObject> mPerformanceRoot;
  Ref<Animator> mCatalogRewardsAnimator;
  Ref<UIModuleSliderAnimation> mPerformanceSlider;
  Ref<Text> mPerformanceLabel;
  Ref<UIModuleCampaignCatalogNavigator> mNavigator;
};
