/*
 * Draws one skill entry and supplies the list order and texts the pickers share. Bind looks up the
 * parts, and Fill and Trigger then work on whatever was found, passing over missing parts.
 */
#include "heroes/advancement/SkillSlotEntry.h"

#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Three-way comparison without subtraction, so no overflow.
int Order(int32_t a, int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

// Defaulted here rather than in the header because the unique_ptr member needs the complete
// UIInfoFiller::Gear type.
SkillSlotEntry::SkillSlotEntry() = default;
SkillSlotEntry::~SkillSlotEntry() = default;
SkillSlotEntry::SkillSlotEntry(SkillSlotEntry&&) noexcept = default;
SkillSlotEntry& SkillSlotEntry::operator=(SkillSlotEntry&&) noexcept = default;

void SkillSlotEntry::Bind(GameObject* panel) {
  mPanel = Ref<GameObject>(panel);
  GameObject* entry = panel ? panel->Find("Entry") : nullptr;
  mEntry = Ref<GameObject>(entry);
  if (!entry) return;
  mFiller = std::make_unique<UIInfoFiller::Gear>(entry, false);
  mName = Ref<Text>(entry->GetComponentAt<Text>("Content/NameFrame/Name"));
  mCharge = Ref<Text>(entry->GetComponentAt<Text>("Content/NameFrame/Charge"));
}

const char* SkillSlotEntry::SlotTitleKey(int32_t skillType) {
  // Any type other than 0 and 1 gets the third key.
  return skillType == 0 ? "gear_type_0_0" : skillType == 1 ? "gear_type_0_1" : "gear_type_0_2";
}

std::string SkillSlotEntry::ChargeText(const Wrapper::Gear& gear) {
  if (gear.subType() != 0) return {};
  const auto ability = gear.mainAbility();
  // An ultra without a main ability reads as a charge of 0.
  return TextFormat::Format("{0}: {1}", Localization::Get("ult_charge"),
                            TextFormat::Format("{0:N0}", ability ? ability->mSuperChargeRequirement : 0.0f));
}

std::string SkillSlotEntry::DetailText(const GearPtr& gear) {
  if (!gear) return {};
  return gear->subType() == 0 ? ChargeText(*gear) : PawnHelper::GetSkillDesc(gear);
}

void SkillSlotEntry::Fill(const GearPtr& gear, const UIRuntimeSpriteHolder* sprites) {
  // Without sprites the card keeps its look, but the second line below is still updated.
  if (sprites && mFiller) mFiller->Refresh(gear, *sprites);
  // Written after the filler has run, so this text is the one that stays.
  if (!gear)
    if (Text* name = mName.Get()) name->SetText(Localization::Get("gear_nothing"));
  if (Text* charge = mCharge.Get()) charge->SetText(DetailText(gear));
}

void SkillSlotEntry::Trigger(const char* trigger) const {
  GameObject* entry = mEntry.Get();
  if (Animator* animator = entry ? entry->GetComponent<Animator>() : nullptr) animator->SetTrigger(trigger);
}

int SkillSlotEntry::Compare(const Wrapper::Gear& lhs, const Wrapper::Gear& rhs) {
  // The arguments are swapped to sort downwards: rarity 5 against 3 gives Order(3, 5) = -1, so the
  // rarer lhs goes first.
  if (int c = Order(rhs.rarity(), lhs.rarity())) return c;
  return Order(lhs.kind(), rhs.kind());
}

void SkillSlotEntry::SetupList(UIModuleGearListing& list, std::function<void(const GearPtr&)> select) {
  list.SetSelectEntryCallback(std::move(select));
  // Both pointers are dereferenced, so the list must hold no null gear.
  list.SetSortComparer([](const GearPtr& a, const GearPtr& b) { return Compare(*a, *b); });
}
