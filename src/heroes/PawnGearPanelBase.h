#pragma once
// PawnGearPanelBase: what the gear and jewellery panels of the map modes' and Legion's
// hero screens share. The host hands over a hero and the loadout its mode uses; the
// panel lists the loadout's pieces of its slots as entries under
// "Scroll/Viewport/Layout", each a copy of "Template" (a piece) or "EmptyTemplate" (an
// empty slot with its sub-category icon), with the buttons "ButtonReinforce",
// "ButtonUpgrade" (refine) and "ButtonChange" (label "Label"), each optional. Entries
// are rebuilt from scratch on every refresh. The derived panel says which slots it
// lists and its refine rule. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "heroes/HeroLoadoutPanel.h"
#include "tables/GearType.h"

class Button;
class GameObject;
class Text;
class UIModuleGridAnimation;
enum class GearSubCategory : int32_t;

class PawnGearPanelBase : public HeroLoadoutPanel {
 public:
  static constexpr float kEntryHeight = 300.0f;
  static constexpr float kSuitEntryHeight = 400.0f;
  static constexpr int32_t kRefinableRarity = 4;  // refine starts above rarity 3

  // One entry of the list: its widgets, the piece shown (null for an empty slot) and the
  // slot's gear type and sub type.
  class GearEntry {
   public:
    GearEntry(GameObject& root, PawnGearPanelBase& owner, bool fromFullTemplate);
    ~GearEntry();
    GearEntry(const GearEntry&) = delete;
    GearEntry& operator=(const GearEntry&) = delete;

    void Draw(const GearPtr& gear, GearType type, int32_t subType);
    // Removes the entry's badges and destroys its object at once.
    void Destroy();

    GameObject* root() const { return mRoot.Get(); }
    const GearPtr& gear() const { return mGear; }
    GearType type() const { return mType; }
    int32_t subType() const { return mSubType; }
    bool fromFullTemplate() const { return mFromFullTemplate; }
    Button* reinforceButton() const { return mReinforce.Get(); }
    Button* upgradeButton() const { return mUpgrade.Get(); }
    Button* changeButton() const { return mChange.Get(); }
    Text* typeLabel() const { return mTypeLabel.Get(); }
    Text* changeLabel() const { return mChangeLabel.Get(); }

   private:
    void OnButtonReinforce();
    void OnButtonUpgrade();
    void OnButtonChange();
    void ShowSubCategoryIcon(GearSubCategory category);

    Ref<GameObject> mRoot;
    PawnGearPanelBase* mOwner;  // owns the entry
    std::unique_ptr<UIInfoFiller::Gear> mFiller;
    Ref<Text> mTypeLabel;
    Ref<Button> mReinforce;
    Ref<Button> mUpgrade;
    Ref<Button> mChange;
    Ref<Text> mChangeLabel;
    Ref<GameObject> mChangeBubbleRoot;
    Ref<GameObject> mReinforceBubbleRoot;
    GearPtr mGear;
    GearType mType = GearType::Weapon;
    int32_t mSubType = 0;
    bool mFromFullTemplate = false;
  };

  PawnGearPanelBase();
  ~PawnGearPanelBase() override;

  // Rebuilds the entries (building the panel first when needed).
  void Refresh() override;

  const std::vector<std::unique_ptr<GearEntry>>& entries() const { return mGearEntries; }

 protected:
  struct Slot {
    GearPtr gear;
    GearType type = GearType::Weapon;
    int32_t subType = 0;
  };
  // The slots the panel lists, in order, with what the loadout holds in each.
  virtual std::vector<Slot> CollectSlots() = 0;
  // Whether a piece offers refining.
  virtual bool CanRefine(const Wrapper::Gear& gear) const = 0;
  // The icon of an empty slot of the type and sub type.
  virtual GearSubCategory EmptySlotCategory(GearType type, int32_t subType) const = 0;

  void Build() override;
  void PlayEntrance() override;

 private:
  void RebuildLayout();

  Ref<GameObject> mLayoutRoot;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<GameObject> mGearEntryTemplate;
  Ref<GameObject> mGearEntryEmptyTemplate;
  std::vector<std::unique_ptr<GearEntry>> mGearEntries;
  std::vector<Ref<GameObject>> mGridAnimationIgnoreList;
};
