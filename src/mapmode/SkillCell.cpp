/*
 * Fills one skill card from a skill offer and reports taps with the key it was last filled for.
 * Create copies the template, the constructor finds the parts and wires the button, and Refresh
 * draws. Refresh wraps the offer in a temporary gear instance, so that name, description, icon and
 * limit marks all come from the same gear row. The look chosen at construction decides whether
 * frame and marks are looked up at all, and Refresh stops at the same point.
 */
#include "mapmode/SkillCell.h"

#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void ShowMark(const Ref<GameObject>& mark, bool on) {
  if (GameObject* object = mark.Get()) object->SetActive(on);
}

}  // namespace

SkillCell::SkillCell(Object& owner, GameObject& root, std::function<void(int32_t)> onSelect, Look look)
    : mObject(&root), mOnSelect(std::move(onSelect)), mLook(look) {
  mName = Ref<Text>(root.GetComponentAt<Text>("Name"));
  mDesc = Ref<Text>(root.GetComponentAt<Text>("Desc"));
  if (GameObject* skill = root.Find("Skill")) mSkillInfo = std::make_unique<UIInfoFiller::Gear>(skill, false);
  // The listener captures a bare this but is guarded by the owner's handle, so the cell must last
  // as long as its button can be tapped under a living owner.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [this] { OnButtonSelect(); });
  if (look == Look::Plain) return;
  mSkillIconBG = Ref<Image>(root.GetComponentAt<Image>("Skill/IconBg"));
  mImgFaction = Ref<GameObject>(root.Find("LimitGroup/Faction"));
  mImgClass = Ref<GameObject>(root.Find("LimitGroup/ClassBG"));
  mImgAll = Ref<GameObject>(root.Find("LimitGroup/All"));
  if (Text* all = root.GetComponentAt<Text>("LimitGroup/All/Label"))
    all->SetText(Localization::Get("maze_skill_limit_all"));
  mClassIcon = Ref<Image>(root.GetComponentAt<Image>("LimitGroup/ClassBG/ClassIcon"));
}

// Defined here because the header only forward-declares UIInfoFiller::Gear, and unique_ptr needs
// the complete type to delete it.
SkillCell::~SkillCell() = default;

std::unique_ptr<SkillCell> SkillCell::Create(Object& owner, const GameObject& cardTemplate, int index, int32_t key,
                                             const Offer& offer, const UIRuntimeSpriteHolder* sprites,
                                             std::function<void(int32_t)> onSelect, Look look) {
  GameObject* object = Instantiate(cardTemplate, cardTemplate.parent());
  object->SetName(TextFormat::Format("Skill{0}", index));
  object->SetActive(true);
  auto cell = std::make_unique<SkillCell>(owner, *object, std::move(onSelect), look);
  cell->Refresh(key, offer, sprites);
  return cell;
}

// Faction 2 with mask 4 gives Faction, faction 0 with mask 4 gives Class, and 0 with 0 gives All.
SkillCell::Limit SkillCell::LimitOf(int32_t faction, int32_t applicableClass) {
  if (faction >= 1) return Limit::Faction;
  if (applicableClass > 0) return Limit::Class;
  return Limit::All;
}

// Mask 12 has bits 2 and 3 set and gives 2. Mask 1 gives 0, since bit 0 is not tested.
int32_t SkillCell::ClassOf(int32_t applicableClass) {
  for (int32_t bit = 1; bit <= 3; ++bit)
    if (applicableClass & (1 << bit)) return bit;
  return 0;
}

void SkillCell::Refresh(int32_t key, const std::optional<Offer>& offer, const UIRuntimeSpriteHolder* sprites) {
  // Stored before the offer check, so a card without an offer still reports its new key when
  // tapped.
  mKeyId = key;
  if (!offer) return;
  auto instance = std::make_shared<DataStructure::GearInstance>();
  instance->mKind = offer->mSkillId;
  instance->mQuality = static_cast<int16_t>(offer->mQuality);
  instance->mLevel = 1;
  auto skill = std::make_shared<Wrapper::Gear>(std::move(instance));
  if (Text* name = mName.Get()) name->SetText(skill->name());
  if (Text* desc = mDesc.Get()) desc->SetText(PawnHelper::GetSkillDesc(skill));
  if (mSkillInfo && sprites) mSkillInfo->Refresh(skill, *sprites);
  if (mLook == Look::Plain) return;
  // The quality frame after the filler, which draws the rarity frame of the gear row.
  if (Image* frame = mSkillIconBG.Get()) {
    // Qualities count from 0 here and the lookup is asked one higher: quality 2 asks for 3.
    // Without a sprite the frame is hidden.
    const std::optional<std::string> sprite = sprites ? sprites->GetSkillBG(offer->mQuality + 1, false) : std::nullopt;
    frame->SetSprite(sprite.value_or(std::string()));
    frame->gameObject().SetActive(sprite.has_value());
  }
  // A refill may change the kind of limit, so all marks go off before one comes on.
  ShowMark(mImgFaction, false);
  ShowMark(mImgClass, false);
  ShowMark(mImgAll, false);
  const GearTable::Data* row = skill->data().get();
  // A missing row reads as 0 and 0, which is All, so the Class case can use row without a check.
  switch (LimitOf(row ? row->mFaction : 0, row ? row->mApplicableClass : 0)) {
    case Limit::Faction:
      ShowMark(mImgFaction, true);
      break;
    case Limit::Class: {
      ShowMark(mImgClass, true);
      // The icon set holds two entries a class; a mask of none of the three classes
      // keeps the template's icon.
      const int32_t heroClass = ClassOf(row->mApplicableClass);
      // Classes 1, 2 and 3 take entries 0, 2 and 4.
      if (Image* icon = mClassIcon.Get(); icon && sprites && heroClass > 0)
        icon->SetSprite(UIRuntimeSpriteHolder::At(sprites->classIcons, 2 * (heroClass - 1)));
      break;
    }
    case Limit::All:
      ShowMark(mImgAll, true);
      break;
  }
}

void SkillCell::OnButtonSelect() {
  if (mOnSelect) mOnSelect(mKeyId);
}
