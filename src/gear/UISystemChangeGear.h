#pragma once
// UISystemChangeGear: the additive scene "ChangeGear", where a hero is equipped. It shows
// the piece in one slot of a loadout, the owned pieces that fit the slot (weapon slots
// filtered by weapon-type tabs), a preview of a picked piece with the attribute change it
// would bring, and buttons to equip or exchange it, take the current piece off, and open
// gear reinforce or refine for either piece. Equipping changes the loadout in memory;
// the hero detail screen sends the change when it closes. The Realm run's change screen
// is this screen over the run's own gear pool: it overrides the slot it reads, the list's
// source and filters, the equip step and whether the reinforce, refine and take-off
// buttons exist. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "gear/GearSlotScreen.h"
#include "platform/Ref.h"

class Button;
class GameObject;
class PawnAttributeAggregator;
class Text;
class UIModuleGearListing;
class UIModuleTabBar;
namespace UIInfoFiller {
class Gear;
}

class UISystemChangeGear : public GearSlotScreenOf<UISystemChangeGear> {
 public:
  static constexpr const char* kSceneName = "ChangeGear";

  const GearPtr& selectedGear() const { return mSelectedGear; }
  const std::vector<int32_t>& subTypeFilters() const { return mSubTypeFilters; }
  std::size_t compareLineCount() const { return mCompareEntries.size(); }
  UIModuleGearListing* gearList() const;

  UISystemChangeGear();
  ~UISystemChangeGear() override;
  static void Register();

  void OnSelectPreviewGear(const GearPtr& gear);
  void OnTabFilterChange(int index);
  void OnButtonEquipSelectGear();
  void OnButtonRemoveCurrentGear();

 protected:
  void Init() override;
  void PostInit() override;
  void BackToFocus(UISystem* prev) override;

  // The weapon-type tabs (or the armour's one sub type) and the first filter.
  virtual void BuildFilters();
  // The list of pieces that fit the slot.
  virtual void RefreshList();
  // Puts the picked piece in the slot; it becomes the current piece.
  virtual void EquipSelected(const GearPtr& picked);
  // Whether the screen has the reinforce, refine and take-off buttons.
  virtual bool offersUpgrades() const { return true; }

  void RefreshCurrentEntry();
  void RefreshNewEntry();
  void RefreshButtons();
  void RefreshCompareAttributes();
  UIModuleTabBar* tabBar() const;

 private:
  void RefreshEquippableIcons();
  void FillEntry(UIInfoFiller::Gear* filler, GameObject* entry, const GearPtr& gear);
  void OpenFor(const GearPtr& gear, bool refine);

  GearPtr mSelectedGear;
  std::vector<int32_t> mSubTypeFilters;
  std::unique_ptr<PawnAttributeAggregator> mAttributeAggregator;
  std::vector<Ref<GameObject>> mCompareEntries;
  std::vector<Ref<GameObject>> mEquippableIcons;
  Ref<UIModuleGearListing> mGearList;
  Ref<UIModuleTabBar> mTabBar;
  Ref<GameObject> mCurrentEntry;
  Ref<GameObject> mNewEntry;
  std::unique_ptr<UIInfoFiller::Gear> mCurrentFiller;
  std::unique_ptr<UIInfoFiller::Gear> mNewFiller;
  Ref<Button> mCurrentReinforce;
  Ref<Button> mCurrentUpgrade;
  Ref<Button> mButtonRemove;
  Ref<Button> mNewReinforce;
  Ref<Button> mNewUpgrade;
  Ref<Button> mButtonEquip;
  Ref<GameObject> mCompareRoot;
  Ref<GameObject> mCompareTemplate;
  Ref<GameObject> mEquippableRoot;
  Ref<GameObject> mEquippableTemplate;
};
