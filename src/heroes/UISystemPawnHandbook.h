#pragma once
// UISystemPawnHandbook: the hero handbook, the additive scene "PawnHandbook". Its hero
// page lists every handbook hero kind in three groups by origin rarity, owned or not
// (never-owned kinds carry a mark), built in batches of 12 tiles half a second apart; a
// tap opens the handbook card of the kind, from which the player pages through all
// handbook heroes. Its skill page lists the skills of the skill handbook in two groups by
// rarity, five to a row, under a class filter; a tap opens a detail panel below the
// tile's row with the skill's description and the hero that yields it. Each page is
// built once per screen. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Image;
class RawImage;
class Text;
class UIRuntimeSpriteHolder;

class UISystemPawnHandbook : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PawnHandbook";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int kTilesPerBatch = 12;
  static constexpr float kBatchPause = 0.5f;
  static constexpr int kSkillsPerRow = 5;
  static constexpr float kRowDestroyDelay = 2.0f;
  static constexpr float kDimmedButtonAlpha = 0.6f;
  static constexpr int32_t kAllClasses = 4;
  static constexpr int32_t kSourcePawnRarity = 5;
  static constexpr float kSkillDescLeftWithoutPawn = 40.0f;

  enum class PageView : int32_t { Pawn = 0, Skill = 1 };

  // One hero tile.
  struct HandbookPawnEntry {
    Ref<GameObject> mRoot;
    int32_t mPawnKind = 0;
    Ref<Image> mPortraitBg;
    Ref<RawImage> mPortrait;
    Ref<Image> mPortraitFrame;
    Ref<GameObject> mNeverPossess;
    Ref<GameObject> mBubble;
    Ref<Text> mPawnName;
    bool mEverPossess = false;
  };

  // One skill tile.
  struct SkillEntry {
    Ref<GameObject> mRoot;
    int32_t mKind = 0;
    int32_t mRarity = 0;
    int32_t mApplicableClass = 0;
    Ref<RawImage> mSkillIcon;
    Ref<Image> mSkillFrame;
    Ref<Text> mSkillName;
    Ref<Button> mButton;
    Ref<GameObject> mHighlight;
    bool mShowDetail = false;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemPawnHandbook();
  ~UISystemPawnHandbook() override;

  static void Show();

  void OpenPawnsList();
  void OpenSkillsList();
  // The class filter's change handler: the chosen option's index (0 to 3).
  void OnSkillFilter(int32_t option);
  void ClearSelectedSkill();
  void OnButtonClose();

  PageView pageView() const { return mPageView; }
  int32_t skillFilterClass() const { return mSkillFilterClass; }
  const std::vector<HandbookPawnEntry>& pawnEntries() const { return mPawnEntries; }
  const std::vector<std::unique_ptr<SkillEntry>>& skillEntries() const { return mSkillEntries; }
  bool pawnsViewerBuilt() const { return mPawnsViewerBuilt; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  Routine BuildPawnsViewer();
  void SetupPawnEntry(GameObject& tile, int32_t pawnKind);
  void BuildSkillsViewer();
  void BuildFilterOptions();
  void LayoutSkills();
  void OnSkillEntryClick(size_t index);
  void OnPawnEntryClick(int32_t pawnKind);
  void ShowPage(PageView page);
  void CopyFilterOption(int32_t option);
  void OnButtonFilter();
  GameObject* SkillGroup(int32_t rarity) const;

  Ref<Text> mTitle;
  Ref<GameObject> mPawnsViewer;
  Ref<GameObject> mSkillViewer;
  Ref<Image> mButtonPawnsImage;
  Ref<Image> mButtonSkillsImage;
  Ref<GameObject> mSkillFilter;
  Ref<GameObject> mFilterOptions;
  Ref<GameObject> mPawnTemplate;
  Ref<GameObject> mPawnGroups[3];
  Ref<GameObject> mSkillTemplate;
  Ref<GameObject> mRowTemplate;
  Ref<GameObject> mSkillGroups[2];
  Ref<GameObject> mSkillDetail;
  Ref<GameObject> mObjectPool;
  Ref<Text> mSkillDesc;
  Ref<GameObject> mSkillPawn;
  std::unique_ptr<UIInfoFiller::Pawn> mSkillPawnFiller;
  float mSkillDescLeft = -1.0f;  // the description's authored left edge, read on first use

  bool mPawnsViewerInitialized = false;
  bool mPawnsViewerBuilt = false;
  bool mSkillsViewerInitialized = false;
  std::vector<HandbookPawnEntry> mPawnEntries;
  std::vector<std::unique_ptr<SkillEntry>> mSkillEntries;
  int32_t mSkillFilterClass = kAllClasses;
  PageView mPageView = PageView::Pawn;
};
