#pragma once
// UISystemBarracks: the roster hub, the additive scene "Barracks". Every owned hero in a
// grid filtered by class and faction tabs (tab 0: all), the roster count against its
// capacity, the summed power of the whole roster with active-team loadouts, marks on
// the active team's heroes, and the ways on to the hero detail screen, the handbook, the
// capacity expansion popup and the team, fetter, crystal, merge, workshop and level
// reset screens. A follow-up action given to Show goes on to the Xarena, the workshop,
// the hero merge screen or the first hero's detail screen. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "model/PawnMergeCombine.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIModulePawnListing;
class UIModuleTabBar;

class UISystemBarracks : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  enum class SortOrder : int32_t { Rarity = 0, Level = 1, Class = 2, Count = 3 };

  static constexpr const char* kSceneName = "Barracks";
  static constexpr const char* sortOrderPrefString = "sort_order";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kDelayedInit = 0.1f;

  // Stores the follow-up action (an ActionHelper action type, 0 for none) and its
  // parameter, then loads the scene.
  static void Show(int32_t iTypeId, int32_t iTypeId1);
  static int32_t showType() { return mShowType; }

  // A hero's class (its row's mLockWeaponType) and faction; 0 without a row.
  static int32_t ClassOf(const Wrapper::Pawn& pawn);
  static int32_t FactionOf(const Wrapper::Pawn& pawn);
  // Higher level, rarity and limit-break level first, then ascending base class and kind.
  static int Comparer(const PawnPtr& a, const PawnPtr& b);
  // Every owned hero passing the screen's filters, sorted with Comparer: the heroes the
  // detail screen pages through.
  std::vector<PawnPtr> GetFilterPawn() const;
  bool PawnFilter(const PawnPtr& pawn) const;

  UIModulePawnListing* MainPawnList() const;
  int32_t filteredClass() const { return mFilteredClass; }
  int32_t filteredFaction() const { return mFilteredFaction; }
  std::size_t dispatchMarkCount() const;
  const std::vector<DataStructure::PawnMergeCombine>& mergeCombines() const { return mMergeCombines; }

  void OnClassFilter(int index);
  void OnFactionFilter(int index);
  void RefreshCapacity();
  void RefreshPawnsRating();
  void RefreshDispatchMarks();
  void RefreshBubbleTips();

  // Public handlers the template can bind.
  void OnButtonClose();
  void OnButtonTeamSettings();
  void OnButtonInspect() {}

  float tickInterval() const override { return 1.0f; }

  UISystemBarracks();
  ~UISystemBarracks() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void BackToFocus(UISystem* prev) override;
  void AboutToClose() override;

 private:
  void DelayedInit();
  void RefreshMergeList();
  void OnTapMainListEntry(const PawnPtr& pawn);
  void OnBtnExpandClick();
  void OnButtonTeamEditing();
  void OnButtonFetter();
  void OnButtonHandbook();
  void OnButtonCrystal();
  void OnButtonBatchMerge();
  void OnButtonWorkshop();
  void OnButtonLevelReset();
  void CloseAndOpen(const char* type, const char* scene, int32_t value0 = 0);
  void HandleTeamLockLoadout(NetReader& reader);
  Button* Bind(GameObject* under, const char* path, void (UISystemBarracks::*handler)());

  static inline int32_t mShowType = 0;
  static inline int32_t mShowType1 = 0;

  Ref<UIModulePawnListing> mMainList;
  Ref<GameObject> mDispatchTemplate;
  std::vector<Ref<GameObject>> mDispatchList;
  Ref<UIModuleTabBar> mClassFilter;
  Ref<UIModuleTabBar> mFactionFilter;
  Ref<GameObject> mTeamSection;
  Ref<Text> mTeamPowerRating;
  Ref<Text> mCapacity;
  Ref<Button> mButtonHandbook;
  Ref<GameObject> mHandbookBubble;
  Ref<GameObject> mFetterBubble;
  Ref<Button> mButtonCrystal;
  Ref<Button> mButtonBatchMerge;
  Ref<Button> mButtonWorkshop;
  Ref<Button> mButtonPawnLevelReset;
  int32_t mFilteredClass = 0;
  int32_t mFilteredFaction = 0;
  SortOrder mSortOrder = SortOrder::Rarity;
  std::vector<DataStructure::PawnMergeCombine> mMergeCombines;
  std::vector<Ref<GameObject>> mBubbles;
};
