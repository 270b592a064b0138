#pragma once
// UIModulePawnAttribute: the equipment panel of the hero detail screen. A gear tab with
// the weapon and three armour slots and a skills tab with the ultra, the trait and two
// passive slots; each slot shows what the host's loadout holds, carries a notification
// bubble and leads to the screen that changes it. It owns the gear detail window (the
// host's "GearViewer") with its reinforce, refine, change and unequip buttons, and the
// unequip-all behind the host's one-tap unwear. It reads and edits only the loadout the
// host gives it; the host sends the loadout later. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "tables/GearTable.h"
#include "ui/framework/UIModule.h"

class Button;
class GameObject;
class Image;
class Text;
class UIRuntimeSpriteHolder;

class UIModulePawnAttribute : public UIModule {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  enum class SkillType : int32_t { Ultra = 0, Trait = 1, Passive = 2 };

  struct GearButton {
    Ref<GameObject> root;
    std::unique_ptr<UIInfoFiller::Gear> filler;
    GearPtr gear;
    GearType type = GearType::Weapon;
    int32_t subType = 0;
  };
  struct SkillCell {
    Ref<GameObject> root;
    std::unique_ptr<UIInfoFiller::Gear> filler;
    Ref<GameObject> lockImage;
    Ref<GameObject> switchButton;
    Ref<GameObject> addButton;
    Ref<GameObject> nameBg;
    Ref<Text> nameLabel;
    Ref<Text> levelLabel;
    Ref<GameObject> icon;
    GearPtr gear;
    int32_t index = 0;
    bool locked = false;
    SkillType type = SkillType::Passive;
  };
  struct GearCell {
    Ref<GameObject> window;
    Ref<GameObject> content;
    std::unique_ptr<UIInfoFiller::Gear> filler;
    Ref<Text> title;
    Ref<Text> gearTypeLabel;
    Ref<GameObject> attrSpecial;
    Ref<GameObject> changeBubbleRoot;
    Ref<GameObject> reinforceBubbleRoot;
    GearPtr gear;
    GearType type = GearType::Weapon;
    int32_t subType = 0;
  };

  static constexpr float kWindowHideDelay = 0.3f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  float tooltipsVerticalOffset = -100.0f;

  void SetPawn(std::shared_ptr<Wrapper::Pawn> pawn, std::shared_ptr<Wrapper::Loadout> loadout);
  void Refresh();
  // Builds the gear window on the host's hidden window and the four gear slots.
  void InitGearViewer(GameObject* window);
  // Takes off every weapon and armour piece the loadout allows; the loadout turns dirty.
  void OnetimeUnwear();
  void ShouldSetWindowInactive();
  void SelectTab(bool gear);

  // What the slots show.
  const GearPtr& slotGear(int index) const { return mGearButtons[static_cast<size_t>(index)].gear; }
  const SkillCell& talent() const { return mTalent; }
  const SkillCell& features() const { return mFeatures; }
  const SkillCell& skillEntry(int index) const { return mSkillEntries[static_cast<size_t>(index)]; }
  bool gearViewerShown() const;
  int32_t gearIndex() const { return mGearIndex; }
  // The gear window's type label key for a gear type and sub type.
  static std::string GearTypeKey(GearType type, int32_t subType);
  // Whether passive cell index (0, 1) is offered for a hero kind: its origin rarity is
  // above 2 and its highest merge rarity at least 6 + 3 x index.
  static bool PassiveOffered(int32_t pawnKind, int32_t index);

  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;

  UIModulePawnAttribute();
  ~UIModulePawnAttribute() override;
  static void Register();

 private:
  void BuildSkillCell(SkillCell& cell, GameObject* root, int32_t index, SkillType type);
  void DrawGearButton(int index);
  void DrawSkillCell(SkillCell& cell, const GearPtr& gear);
  void FillGearWindow(const GearPtr& gear, GearType type, int32_t subType);
  void CloseGearWindow();
  void OnTapGearButton(int index);
  void OnTapSkillCell(SkillType type, int32_t index);
  void OnGearWindowReinforce();
  void OnGearWindowRefine();
  void OnGearWindowChange();
  void OnGearWindowUnequip();
  // A weapon shown in the weapon slot: in a Realm run, a real (positive) id, or a
  // Legion hero; so a hero's built-in default weapon is not shown.
  bool ShowsWeapon(const Wrapper::Gear& gear) const;
  bool SkillFeatureUnlocked() const;

  bool mInitialized = false;
  std::shared_ptr<Wrapper::Pawn> mPawn;
  std::shared_ptr<Wrapper::Loadout> mLoadout;
  Ref<GameObject> mGearPanel;
  Ref<GameObject> mSkillPanel;
  Ref<Button> mButtonGear;
  Ref<Button> mButtonSkill;
  std::array<GearButton, 4> mGearButtons;
  bool mGearButtonsBuilt = false;
  GearCell mGearCell;
  int32_t mGearIndex = 0;
  SkillCell mTalent;
  SkillCell mFeatures;
  std::array<SkillCell, 2> mSkillEntries;
};
