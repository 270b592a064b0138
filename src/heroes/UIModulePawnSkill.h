#pragma once
// UIModulePawnSkill: the skill panel of the map modes' and Legion's hero screens: the
// loadout's ultra under "Group/Ultra" and its two passives under "Group/Slot0" and
// "Group/Slot1". Each entry shows the skill (or an empty or locked slot), a tooltip with
// the skill's description on its icon and a change button whose label and
// interactivity carry the slot's state. A passive slot at or beyond the hero's skill
// load is locked; the ultra of a hero whose row locks it cannot be changed. The host
// calls SetPawn on every hero change and Refresh when it regains focus. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "heroes/HeroLoadoutPanel.h"

class Button;
class GameObject;
class Graphic;
class Text;
class TooltipsTrigger;
class UIModuleGridAnimation;

class UIModulePawnSkill : public HeroLoadoutPanel {
 public:
  enum class SkillType : int32_t { Ultra = 0, Passive = 1 };
  static constexpr int kPassiveSlots = 2;

  class SkillEntry {
   public:
    SkillEntry(GameObject* root, UIModulePawnSkill& owner, int32_t index, SkillType type);
    ~SkillEntry();
    SkillEntry(const SkillEntry&) = delete;
    SkillEntry& operator=(const SkillEntry&) = delete;

    void Draw(const GearPtr& gear);

    GameObject* root() const { return mRoot.Get(); }
    const GearPtr& gear() const { return mGear; }
    int32_t index() const { return mIndex; }
    bool locked() const { return mLocked; }
    SkillType type() const { return mType; }
    Button* changeButton() const { return mChange.Get(); }
    Text* changeLabel() const { return mChangeLabel.Get(); }
    Text* nameLabel() const { return mName.Get(); }
    GameObject* lockImage() const { return mLock.Get(); }
    // The tooltip on the icon; null when the entry has none.
    TooltipsTrigger* tooltip() const;

   private:
    void OnButtonChange();
    void RemoveTooltip();

    Ref<GameObject> mRoot;
    UIModulePawnSkill* mOwner;  // owns the entry
    std::unique_ptr<UIInfoFiller::Gear> mFiller;
    Ref<GameObject> mLock;
    Ref<Button> mChange;
    Ref<Text> mChangeLabel;
    Ref<Text> mName;
    Ref<Graphic> mIcon;
    Ref<TooltipsTrigger> mTooltip;
    GearPtr mGear;
    int32_t mIndex = 0;
    bool mLocked = false;
    SkillType mType = SkillType::Passive;
  };

  // ---- Settings (set by the template) --------------------------------------------------
  float tooltipsVerticalOffset = -100.0f;

  UIModulePawnSkill();
  ~UIModulePawnSkill() override;

  void Tick(float deltaTime) override { (void)deltaTime; }
  // Redraws the three entries (building the panel first when needed).
  void Refresh() override;

  SkillEntry* ultra() const { return mUltra.get(); }
  SkillEntry* passive(int index) const {
    return index >= 0 && index < kPassiveSlots ? mSkillEntries[static_cast<std::size_t>(index)].get() : nullptr;
  }

  static void Register();

 protected:
  void Build() override;
  void PlayEntrance() override;

 private:
  Ref<GameObject> mGroup;
  Ref<UIModuleGridAnimation> mGridAnimation;
  std::unique_ptr<SkillEntry> mUltra;
  std::array<std::unique_ptr<SkillEntry>, kPassiveSlots> mSkillEntries;
};
