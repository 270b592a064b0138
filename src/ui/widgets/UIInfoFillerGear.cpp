#include "ui/widgets/UIInfoFillerGear.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace UIInfoFiller {

namespace {

constexpr float kUnmatchedAlpha = 0.6f;  // an ability line for another faction's hero

template <class T>
Ref<T> FindGearPart(GameObject* root, std::string_view name) {
  return Ref<T>(ExtensionFunctions::FindInHierarchy<T>(root, name));
}

void GearText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->SetText(std::move(value));
}
void GearEnable(Component* c, bool on) {
  if (c) c->SetEnabled(on);
}
void GearActivate(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void GearSprite(Image* image, const std::string& sprite) {
  if (image) image->SetSprite(sprite);
}

// One ability line: its label, dimmed for a hero of another faction, and the faction
// mark of the ability.
void FillAbilityInfo(GameObject& entry, const AbilityTable::Data& ability, const std::string& text,
                     const UIRuntimeSpriteHolder& sprites, int32_t heroFaction) {
  const int32_t required = ability.mRequiredFaction;
  const bool matches = heroFaction == required || required == 0 || heroFaction == 0;
  if (Text* label = ExtensionFunctions::FindInChildren<Text>(&entry, "Label")) {
    label->SetText(text);
    if (!matches) {
      glm::vec4 c = label->color();
      c.w = kUnmatchedAlpha;
      label->SetColor(c);
    }
  }
  if (Image* faction = ExtensionFunctions::FindInChildren<Image>(&entry, "Faction")) {
    faction->SetEnabled(required != 0);
    if (required == 0) return;
    if (auto sprite = sprites.GetFactionSprite(required)) faction->SetSprite(*sprite);
    if (!matches) faction->SetColor({1.0f, 1.0f, 1.0f, kUnmatchedAlpha});
  }
}

}  // namespace

Gear::Gear(GameObject* root, bool useFullname) : mRoot(root), mUseFullname(useFullname) {
  mIconBg = FindGearPart<Image>(root, "IconBg");
  mIconFrame = FindGearPart<Image>(root, "IconFrame");
  mNumberTag = FindGearPart<Image>(root, "NumberTag");
  mNumber = FindGearPart<Text>(root, "Number");
  mQualityLabel = FindGearPart<Text>(root, "QualityLabel");
  mLevel = FindGearPart<Text>(root, "Level");
  mIcon = FindGearPart<RawImage>(root, "Icon");
  mName = FindGearPart<Text>(root, "Name");
  mDesc = FindGearPart<Text>(root, "Desc");
  mFaction = FindGearPart<Image>(root, "Faction");
  mFactionValue = FindGearPart<Text>(root, "FactionValue");
  mAttributeRoot = Ref<GameObject>(ExtensionFunctions::FindInHierarchy(root, "AttributeGrid"));
  mAttributeTemplate = Ref<GameObject>(ExtensionFunctions::FindInChildren(mAttributeRoot.Get(), "Template"));
  GearActivate(mAttributeTemplate.Get(), false);
  mPowerRatingFrame = FindGearPart<Graphic>(root, "RatingBg");
  if (Graphic* frame = mPowerRatingFrame.Get())
    mPowerRating = Ref<Text>(ExtensionFunctions::FindInChildren<Text>(&frame->gameObject(), "Rating"));
  mPlaceholder = Ref<GameObject>(ExtensionFunctions::FindInHierarchy(root, "Placeholder"));
}

Gear::~Gear() = default;

void Gear::Refresh(const std::shared_ptr<Wrapper::Gear>& gear, const UIRuntimeSpriteHolder& sprites) {
  mGear = gear;
  const GearTable::Data* row = gear ? gear->data().get() : nullptr;
  if (!gear || !row) {
    Clear(sprites);
    return;
  }
  const int rarity = gear->rarity() - 1;
  const GearType type = gear->type();
  if (Image* frame = mIconFrame.Get()) {
    frame->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, rarity));
    frame->gameObject().SetActive(type != GearType::Skill);
  }
  GearSprite(mIconBg.Get(), UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, rarity));
  if (Image* tag = mNumberTag.Get()) {
    tag->SetEnabled(true);
    tag->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityNumberTag, rarity));
    if (type == GearType::Skill) tag->gameObject().SetActive(true);
  }
  if (RawImage* icon = mIcon.Get()) {
    // Headless binding names the texture on the image and shows it at once.
    icon->SetTexture(row->mIconBundleName + "/" + row->mIconBundleAssetName);
    icon->SetEnabled(true);
  }
  GearText(mName, mUseFullname ? gear->fullname() : gear->name());
  GearText(mDesc, Localization::Get(row->mDescID));
  if (Text* number = mNumber.Get()) {
    number->SetEnabled(!mLevel);
    if (!mLevel) number->SetText(TextFormat::Format("{0}", gear->level()));
  }
  const int quality = gear->quality();
  GearText(mQualityLabel, quality < 1 ? std::string() : TextFormat::Format("+{0}", quality));
  if (Text* level = mLevel.Get()) {
    level->SetEnabled(true);
    const char* key = type == GearType::Gem ? "level_expression_common" : "level_expression_abbrev";
    level->SetText(TextFormat::Format(Localization::Get(key), quality));
  }
  if (Image* faction = mFaction.Get()) {
    faction->SetEnabled(true);
    faction->SetSprite(UIRuntimeSpriteHolder::At(sprites.factions, std::max(0, row->mFaction - 1)));
  }
  GearText(mFactionValue, TextFormat::Format("{0}", gear->factionBoost()));
  FillAttributes(*gear, sprites);
  if (Graphic* frame = mPowerRatingFrame.Get()) {
    GearText(mPowerRating, TextFormat::Format("{0:N0}", PowerRatingHelper::GetPowerRatingOf(gear.get(), true)));
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(frame, TooltipsType::OneLiner))
      tip->SetContent(Localization::Get("power_rating_gear"));
  }
  GearActivate(mPlaceholder.Get(), false);
}

void Gear::FillAttributes(const Wrapper::Gear& gear, const UIRuntimeSpriteHolder& sprites) {
  GameObject* grid = mAttributeRoot.Get();
  if (!grid) return;
  grid->SetActive(true);
  for (const Ref<GameObject>& entry : mAttributeEntries)
    if (GameObject* o = entry.Get()) Object::DestroyImmediate(o);
  mAttributeEntries.clear();
  GameObject* source = mAttributeTemplate.Get();
  if (!source) return;
  const auto wearer = gear.equipPawn();
  const int32_t heroFaction = wearer && wearer->data() ? static_cast<int32_t>(wearer->data()->mFaction) : 0;
  for (int slot = 0; slot < Wrapper::Gear::kTableAbilities; ++slot) {
    const auto& ability = gear.abilities()[static_cast<size_t>(slot)];
    if (!ability) continue;
    const std::optional<std::string> text = GearHelper::GetAbilityDescString(gear, slot, false);
    if (!text || text->empty()) continue;
    GameObject* entry = Instantiate(*source, grid);
    if (!entry) continue;
    entry->SetActive(true);
    FillAbilityInfo(*entry, *ability, *text, sprites, heroFaction);
    mAttributeEntries.emplace_back(entry);
  }
}

void Gear::Clear(const UIRuntimeSpriteHolder& sprites) {
  GearSprite(mIconFrame.Get(), UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, 0));
  GearSprite(mIconBg.Get(), UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, 0));
  for (Component* c : {static_cast<Component*>(mNumberTag.Get()), static_cast<Component*>(mNumber.Get()),
                       static_cast<Component*>(mIcon.Get()), static_cast<Component*>(mLevel.Get()),
                       static_cast<Component*>(mFaction.Get())})
    GearEnable(c, false);
  for (const Ref<Text>* label : {&mName, &mDesc, &mQualityLabel, &mFactionValue}) GearText(*label, "");
  // The old lines stay until a refresh with a gear rebuilds them.
  GearActivate(mAttributeRoot.Get(), false);
  GearText(mPowerRating, "-");
  GearActivate(mPlaceholder.Get(), true);
}

}  // namespace UIInfoFiller
