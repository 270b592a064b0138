#pragma once
// UISystemXeno: the chapters of one Xeno event, the additive scene "Xeno". It shows the
// event's banner with its dates, a chapter map of the selected catalog at the selected
// difficulty (or, when the catalog has a single chapter there, the catalog's chapters of
// every difficulty together: the mixed map), the stars per chapter, the catalog's three
// reward chests at 6, 12 and 18 stars, the event's total revenue, a page turner over the
// unlocked catalogs and the difficulty tabs; the selected chapter is fought through the
// battle entrance with the chapter's team requirements, and the trade button opens the
// event's shop.
//
// Chapters that became available without a record of the player are asked for
// (XenoChapterRecordInsert) each time the screen opens, until their records arrive. The
// chapter selected last is stored per player under "last_xeno_chapter_{0}". Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hub/ChapterMapParts.h"
#include "model/XenoChapterRecord.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/XenoChapterTable.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Image;
class NetReader;
class RawImage;
class Text;
class UIModulePageTurner;
class UIModuleSliderAnimation;
class UIModuleTabBar;

class UISystemXeno : public AnimatedScreen {
 public:
  static constexpr const char* kTypeName = "UISystemXeno";
  static constexpr const char* kSceneName = "Xeno";
  static constexpr const char* kLastChapterKey = "last_xeno_chapter_{0}";
  static constexpr const char* kBannerBundle = "xeno/prefab/banner";
  static constexpr const char* kBannerAsset = "Xeno_Banner_{0}";
  static constexpr const char* kMapBundle = "xeno/prefab/map";
  static constexpr const char* kMapAsset = "Xeno_Chapter_Map_{0}_{1}";
  static constexpr const char* kCatalogTexture = "xeno/icon/catalog/T_Catalog_{0}_{1}_{2}";
  static constexpr const char* kDecalTexture = "xeno/icon/misc/T_Decal_{0}_{1}_{2}";
  static constexpr const char* kMoneyAsset = "Xeno_Money_{0}";
  static constexpr const char* kAvatarSprite = "xeno/icon/misc/Xeno_Chapter_Avatar_{0}";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr auto difficulties = ChapterMapParts::kDifficulties;

  // One chapter on the map.
  struct ChapterEntry {
    Ref<GameObject> mRoot;
    Ref<GameObject> mPerformanceStarGrid;
    Ref<Text> mCaption;
    Ref<Image> mLabelHighlight;
    Ref<Button> mButton;
    Ref<Image> mFrame;
    Ref<Image> mFrameHighlight;
    Ref<Image> mAvatar;
    std::string mChapterAvatar;  // the avatar's sprite; empty when the art has none
    int mDifficultyIndex = -1;   // its place on a mixed map; -1 otherwise
    std::shared_ptr<XenoChapterTable::Data> mData;
    bool mHasRecord = false;
    DataStructure::XenoChapterRecord mRecord;  // a copy of the player's record

    bool cleared() const { return mHasRecord && mRecord.mFirstClearTime > 0; }
  };

  using CatalogRewardEntry = ChapterMapParts::CatalogRewardChest;

  static void Show(int32_t xeno);
  static void Show(int32_t xeno, int32_t chapter);

  // Called by the Xeno cache when the event's money changes.
  void RefreshRevenue();
  void SelectChapter(int32_t chapter);
  void OnToggleSkipDialogue(bool skip);
  void OnButtonChallenge();
  void OnButtonTrade();
  void OnButtonGuide() {}  // the guide has no pages
  void OnButtonClose();

  // The stored chapter of the logged-in player (0 without one).
  static int32_t StoredChapter();

  // ---- Read back by tests and the screen dump -----------------------------------------
  static int32_t xeno() { return mXeno; }
  int32_t selectedCatalog() const { return mSelectedCatalog; }
  int32_t selectedChapter() const { return mSelectedChapter; }
  int difficultyIndex() const { return mDifficultyIndex; }
  bool mixed() const { return mMixed; }
  const std::vector<int32_t>& catalogs() const { return mCatalogs; }
  const std::vector<std::unique_ptr<ChapterEntry>>& chapterEntries() const { return mChapterEntries; }
  const std::vector<std::unique_ptr<CatalogRewardEntry>>& rewardEntries() const { return mRewardEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  int16_t shownDifficulty() const;
  void Preselect();
  void ShowBanner();
  void SelectCatalog(int32_t catalog);
  void SelectDifficulty(int index);
  void RefreshDifficultyBackground(int16_t difficulty);
  Routine LoadBackground(int32_t catalog, int16_t difficulty);
  void RefreshCatalog(bool reloadMap);
  void BuildChapterEntry(GameObject& object, const std::shared_ptr<XenoChapterTable::Data>& row, int mixedIndex);
  void RefreshChapterEntry(ChapterEntry& entry);
  void UpdateHighlight(ChapterEntry& entry);
  void OnTapChapter(int32_t chapter, int mixedIndex);
  // The chapter to select on the map as it now stands, then the selection's refresh.
  void SelectChapterOnMap();
  void RefreshChapterSelection();
  void RefreshCatalogRewards();
  void OnButtonChest(int index);
  void HandleRewardAccept(NetReader& reader);
  bool EventRunning() const;
  static void StoreChapter(int32_t chapter);

  static inline int32_t mXeno = 0;
  static inline int32_t mPreviouslyBattleChapter = 0;

  int32_t mSelectedCatalog = 0;
  int32_t mSelectedChapter = 0;
  int mDifficultyIndex = 0;
  bool mMixed = false;
  std::vector<int32_t> mCatalogs;
  std::vector<std::unique_ptr<ChapterEntry>> mChapterEntries;
  std::vector<std::unique_ptr<CatalogRewardEntry>> mRewardEntries;
  std::string mAvatarSprite;

  Ref<RawImage> mBackground;
  Ref<GameObject> mBannerSection;
  Ref<GameObject> mBanner;
  Ref<UIModulePageTurner> mCatalogPageTurner;
  Ref<GameObject> mBubblePrior, mBubbleLater;
  Ref<GameObject> mChapterSection;
  Ref<RawImage> mDifficultyDecal;
  Ref<UIModuleTabBar> mDifficultyTab;
  std::array<Ref<GameObject>, 3> mBubbleDifficulty;
  Ref<Text> mDifficultyDisplay;
  Ref<GameObject> mChapterTemplate;
  Ref<GameObject> mChapterMap;
  Ref<GameObject> mRevenueSection;
  Ref<Text> mTotalRevenue;
  Ref<Text> mStaminaCost;
  Ref<Button> mButtonChallenge, mButtonTrade;
  Ref<GameObject> mRewardSection;
  Ref<UIModuleSliderAnimation> mPerformanceSlider;
  Ref<Text> mPerformanceLabel;
};
