#pragma once
// UISystemPawnStarStone: fits star stones (gear of type Gem) into one hero's
// constellation, the additive scene "PawnStarStone". The board and the harmonic panel
// are UIModulePawnStarStone on "StarStoneMainPage"; beside it the stone in the selected
// socket (current) and a stone picked from the inventory list (alternative). Replace,
// take off and one-tap fill change the hero's main loadout locally (marked for sync);
// the changed loadouts go out in one LoadoutUpdateGear each when the screen closes. The
// upgrade button opens the star-stone reinforce screen.
//
// Usable sockets: 4 for a hero of origin rarity 2, 6 for origin rarity 3, none for any
// other; of those, one per 20 levels (levels 1, 21, 41, ...). A hero without usable
// sockets shows an empty board with every action disabled. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class UIModuleGearListing;
class UIModulePawnStarStone;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class UISystemPawnStarStone : public AnimatedScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "PawnStarStone";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kListRefreshDelay = 0.1f;
  static constexpr int32_t kLevelsPerSocket = 20;
  static constexpr int32_t kAbilityUnlockStep = 5;
  static constexpr int32_t kCommonAbilities = 4;
  static constexpr std::array<std::string_view, 2> mDescColorHashCode{"EB9A69FF", "808080FF"};

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemPawnStarStone();
  ~UISystemPawnStarStone() override;

  // Stores the hero and loads the scene.
  static void Show(const PawnPtr& pawn);
  void SetPawn(const PawnPtr& pawn);
  void RefreshUI();
  void RefreshHarmonic();

  // Usable sockets of a hero of the origin rarity at the level.
  static int32_t RestrictCount(int32_t originRarity, int32_t level);

  // Shared with the board: the selected socket's place and the stone there.
  static inline int16_t mPlace = 0;
  static inline GearPtr mCurrentStarStone;
  static inline GearPtr mAlternativeStarStone;

  void OnButtonClose();
  void OnButtonReplaceStarStone();
  void OnButtonTakeOffStarStone();
  void OnButtonOneTimeFillStarStone();
  void OnButtonUpgradeStarStone();
  void OnSelectAlternativeStarStone(const GearPtr& gear);
  bool GearFilter(const GearPtr& gear) const;
  // Masks the list entry of the stone that cannot go into the selected socket.
  void RefreshInteractableStarStone(const GearPtr& gear, GameObject* entry);
  void OnGemTypeFilter(int index);
  void OnFactionFilter(int index);

  int32_t restrictCount() const { return mRestrictCount; }
  const PawnPtr& displayPawn() const { return mDisplayPawn; }
  UIModulePawnStarStone* constellationModule() const;
  UIModuleGearListing* candidates() const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void AboutToClose() override;

 private:
  struct StonePanel {
    Ref<GameObject> mRoot, mInfo, mEmpty, mFirstGrid, mOtherGrid, mFirstTemplate, mOtherTemplate;
    std::unique_ptr<UIInfoFiller::Gear> mFiller;
    std::vector<Ref<GameObject>> mAttributes;
  };

  void RefreshStonePanel(StonePanel& panel, const GearPtr& stone);
  void RefreshCandidates();
  void RefreshMasks();
  std::vector<int32_t> EquipRestriction() const;
  std::shared_ptr<Wrapper::Loadout> MainLoadout() const;
  // Clears the alternative and refreshes, when the selected socket is usable.
  void FinishReplace();
  bool PlaceInRange() const { return mPlace >= 0 && mPlace < mRestrictCount; }
  Button* Bind(const char* path, void (UISystemPawnStarStone::*handler)());

  static inline PawnPtr mDisplayPawn;

  int32_t mRestrictCount = 0;
  int32_t mFilteredGemType = -1;
  int32_t mFilteredFaction = 0;
  StonePanel mCurrent, mAlternative;
  Ref<UIModulePawnStarStone> mConstellationModule;
  Ref<UIModuleGearListing> mSelectedStarStones;
  Ref<UIModuleTabBar> mGemTypeFilter, mFactionFilter;
  Ref<Button> mButtonFill, mButtonUpgrade, mButtonReplace, mButtonTakeOff;
};
