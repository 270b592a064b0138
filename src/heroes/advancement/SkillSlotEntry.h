#pragma once
// SkillSlotEntry: what the skill pickers (the roster's change skill and the Legion's)
// share: an entry showing the skill in a slot or the one picked ("Current" and "New":
// a gear filler on their "Entry" with the name and a second line: an ultra's charge, any
// other skill's description, as the hero page gives it), the
// order of their lists (higher rarity first, then the smaller kind) and the lists'
// set-up. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "ui/widgets/ViewsForward.h"

class GameObject;
class Text;
class UIModuleGearListing;
class UIRuntimeSpriteHolder;

class SkillSlotEntry {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;

  SkillSlotEntry();
  ~SkillSlotEntry();
  SkillSlotEntry(SkillSlotEntry&&) noexcept;
  SkillSlotEntry& operator=(SkillSlotEntry&&) noexcept;

  // Finds the entry's parts below panel ("Entry", its "Content/NameFrame/Name" and
  // "Content/NameFrame/Charge").
  void Bind(GameObject* panel);
  // Shows the skill ("gear_nothing" as the name for none); the second line ("Charge")
  // reads DetailText, nothing for none.
  void Fill(const GearPtr& gear, const UIRuntimeSpriteHolder* sprites);
  // Fires the trigger on the entry's animator.
  void Trigger(const char* trigger) const;

  GameObject* panel() const { return mPanel.Get(); }
  GameObject* entry() const { return mEntry.Get(); }
  const Text* charge() const { return mCharge.Get(); }

  // The title key of a slot of the skill type: gear type Skill (0) and the skill type
  // (0 ultra, 1 passive, 2 trait).
  static const char* SlotTitleKey(int32_t skillType);
  // The charge text of an ultra; empty for any other gear.
  static std::string ChargeText(const Wrapper::Gear& gear);
  // An entry's second line: "ult_charge: N" for an ultra, the skill's description for
  // any other skill.
  static std::string DetailText(const GearPtr& gear);
  // Higher rarity first, then the smaller kind: negative when lhs goes first.
  static int Compare(const Wrapper::Gear& lhs, const Wrapper::Gear& rhs);
  // A picker's list: picks go to select, entries sorted with Compare.
  static void SetupList(UIModuleGearListing& list, std::function<void(const GearPtr&)> select);

 private:
  Ref<GameObject> mPanel;
  Ref<GameObject> mEntry;
  std::unique_ptr<UIInfoFiller::Gear> mFiller;
  Ref<Text> mName;
  Ref<Text> mCharge;
};
