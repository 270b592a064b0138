#pragma once
// UISystemRealmPawn: the run hero detail of a Realm run, the additive scene "RealmPawn".
// One run hero at a time: its portrait, general information with the run level (every
// run hero has the run's level; from level 50 the number takes the highlight colour),
// its attributes on two pages (the page is kept in the "pawn_attribute_page"
// preference), its trait, and three sections hosting the roster's hero panels (gear,
// skills, gem board) set to the run hero and its run loadout. While the run barracks is
// open the player swipes the portrait through the recruited run heroes in the
// barracks' order; otherwise there is nothing to page through. A change screen that
// closes over it refreshes everything. The Maze and Explore party dashboards open it the
// same way. Main thread only.
//
//   UISystemRealmPawn::Show(LocalRealm::GetPawn(id));

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class GameObject;
class HeroPanelTabs;
class PawnAttributeAggregator;
class Text;
class UIModule;
class UIModulePageTurner;
class UIModulePawnPagePortrait;
class UIRuntimeSpriteHolder;
enum class AttributeType : int32_t;

class UISystemRealmPawn : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using PawnList = std::vector<PawnPtr>;
  enum class SubSection : int32_t { Gear = 0, Skill = 1, Constellation = 2, Count = 3 };

  static constexpr const char* kSceneName = "RealmPawn";
  static constexpr const char* attributePagePrefString = "pawn_attribute_page";
  static constexpr int numAttributePages = 2;
  static constexpr int32_t kLevelHighlight = 50;
  static constexpr float kCloseLinger = 2.0f;
  static const std::array<std::vector<AttributeType>, numAttributePages> attributesPerPage;
  static const std::array<glm::vec2, numAttributePages> attributeGridCellsize;
  static const std::array<glm::vec2, numAttributePages> attributeGridSpacing;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Stores the run hero and loads the scene; nothing for a null hero.
  static void Show(PawnPtr pawn);
  static const PawnPtr& displayPawn() { return mDisplayPawn; }

  // ---- Operations
  void SetPawn(const PawnPtr& pawn);
  void RefreshGeneralInfo();
  void RefreshAttributes();
  void OnPageTurn(int page);
  void OnSubSectionChange(int index);
  void OnButtonTrait();
  void OnButtonClose();
  void OnBeginSwipePortrait();
  // Offset 0 recentres the portrait; +1 or -1 shows the next or previous hero of the
  // page-through list, wrapping.
  void OnEndSwipePortrait(int32_t offset);
  void OnGrowthOptionSelected(int32_t index);

  // ---- State read by tests
  const std::shared_ptr<Wrapper::Loadout>& loadout() const { return mLoadout; }
  int32_t attributePage() const { return mAttributePage; }
  SubSection subSection() const { return mSubSection; }
  const std::optional<PawnList>& pawnList() const { return mPawnList; }
  bool swipeEnabled() const { return mSwipeEnabled; }
  UIModule* subSectionModule(SubSection section) const;
  // The level label's text.
  static std::string LevelText(int32_t level);

  UISystemRealmPawn();
  ~UISystemRealmPawn() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionOut() override;
  void BackToFocus(UISystem* prev) override;
  void AboutToClose() override;

 private:
  void BuildPawnList();
  void SetModules();

  static inline PawnPtr mDisplayPawn;

  std::shared_ptr<Wrapper::Loadout> mLoadout;
  std::shared_ptr<PawnAttributeAggregator> mAttributeAggregator;
  std::unique_ptr<UIInfoFiller::Pawn> mInfoFiller;
  std::optional<PawnList> mPawnList;
  int32_t mAttributePage = 0;
  SubSection mSubSection = SubSection::Gear;
  bool mSwipeEnabled = false;
  std::unique_ptr<HeroPanelTabs> mPanels;
  std::vector<Ref<GameObject>> mAttributeRows;
  Ref<GameObject> mAttributeLayout;
  Ref<GameObject> mAttributeTemplate;
  Ref<UIModulePageTurner> mPageTurner;
  Ref<UIModulePawnPagePortrait> mPortrait;
  Ref<GameObject> mTraitViewer;
  Ref<Text> mLevel;
};
