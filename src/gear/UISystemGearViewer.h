#pragma once
// UISystemGearViewer: the additive scene "GearViewer": the piece in one slot of a loadout
// and an alternative piece picked from the fitting ones side by side, with a power-rating
// up or down mark, and take off, alter (equip or exchange), refine (the gear upgrade
// screen, for the highest rarity) and upgrade (gear reinforce) buttons. Gear reinforce
// and the refine panel tell it when a piece it shows has changed. Main thread only.

#include <cstdint>
#include <memory>

#include "gear/GearSlotScreen.h"
#include "platform/Ref.h"

class Button;
class GameObject;
class UIModuleGearListing;
namespace UIInfoFiller {
class Gear;
}

class UISystemGearViewer : public GearSlotScreenOf<UISystemGearViewer> {
 public:
  static constexpr const char* kSceneName = "GearViewer";
  static constexpr int32_t kRefinableRarity = 5;

  // The piece of the id changed: the slot is read again when it is the current piece.
  void OnGearInfoChanged(int32_t gearID);

  const GearPtr& alternativeGear() const { return mAlternativeGear; }

  UISystemGearViewer();
  ~UISystemGearViewer() override;
  static void Register();

  void OnSelectPreviewGear(const GearPtr& gear);
  void OnButtonEquipSelectGear();
  void OnButtonRemoveCurrentGear();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshAll();
  void RefreshPanel(GameObject* panel, UIInfoFiller::Gear* filler, const GearPtr& gear);
  void RefreshAlternative();
  void RefreshButtons();
  void RefreshList();

  GearPtr mAlternativeGear;
  Ref<UIModuleGearListing> mGearList;
  Ref<GameObject> mCurrentPanel;
  Ref<GameObject> mAlternativePanel;
  std::unique_ptr<UIInfoFiller::Gear> mCurrentFiller;
  std::unique_ptr<UIInfoFiller::Gear> mAlternativeFiller;
  Ref<Button> mButtonTakeOff;
  Ref<Button> mButtonRefine;
  Ref<Button> mButtonUpgrade;
  Ref<Button> mButtonAlter;
};
