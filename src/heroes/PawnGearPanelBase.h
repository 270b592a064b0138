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

#include "platform/Ref.h"
#include "tables/GearType.h"
#include "ui/framework/UIModule.h"

class Button;
class GameObject;
class Text;
class Transform;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;
enum class GearSubCategory : int32_t;
namespace UIInfoFiller {
class Gear;
}
namespace Wrapper {
class Gear;
class Loadout;
class Pawn;
}  // namespace Wrapper

class PawnGearPanelBase : public UIModule {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using LoadoutPtr = std::shared_ptr<Wrapper::Loadout>;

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

  // ---- Settings (set by the template) --------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  PawnGearPanelBase();
  ~PawnGearPanelBase() override;

  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;
  // The host's window went inactive: the panel hides.
  void ShouldSetWindowInactive();

  // The host's hero and its mode's loadout; active: the host shows this panel now.
  void SetPawn(PawnPtr pawn, LoadoutPtr loadout, bool active);
  // Rebuilds the entries (building the panel first when needed).
  void Refresh();

  const std::vector<std::unique_ptr<GearEntry>>& entries() const { return mGearEntries; }
  const PawnPtr& pawn() const { return mPawn; }
  const LoadoutPtr& loadout() const { return mLoadout; }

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

  // Adds runtimeSprites to a derived panel's registration; include ComponentRegistry.h.
  template <class P>
  static ComponentRegistration<P>& AddPanelProperties(ComponentRegistration<P>& registration);

 private:
  void RebuildLayout();
  void PlayTransition();

  Ref<GameObject> mLayoutRoot;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<GameObject> mGearEntryTemplate;
  Ref<GameObject> mGearEntryEmptyTemplate;
  std::vector<std::unique_ptr<GearEntry>> mGearEntries;
  std::vector<Ref<GameObject>> mGridAnimationIgnoreList;
  bool mInitialized = false;
  PawnPtr mPawn;
  LoadoutPtr mLoadout;
};

template <class P>
ComponentRegistration<P>& PawnGearPanelBase::AddPanelProperties(ComponentRegistration<P>& r) {
  return UIModule::AddProperties(r).template Property<Ref<UIRuntimeSpriteHolder>>(
      "runtimeSprites", [](P& p, const Ref<UIRuntimeSpriteHolder>& v) { p.runtimeSprites = v; },
      [](const P& p) { return p.runtimeSprites; });
}
