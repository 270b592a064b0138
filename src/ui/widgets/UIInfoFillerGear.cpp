/*
 * Fills a gear card's labels, icons and ability lines from a gear wrapper. The constructors look
 * the card's children up by name once and keep references, and a part that a layout lacks stays
 * null and is skipped later. Refresh stores the gear and sets the simple parts itself, then hands
 * over to FillSuit and FillAttributes; without a gear or its table row it calls Clear, which puts
 * the card into its empty state. Ability lines are copies of a hidden template, destroyed and
 * rebuilt on a refresh. AppendProportionalAttribute edits those lines, so it has to run after
 * Refresh.
 */
#include "ui/widgets/UIInfoFillerGear.h"

#include <algorithm>
#include <cmath>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleAttributes.h"
#include "model/GearHelper.h"
#include "model/GearSubCategory.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/GearTable.h"
#include "tables/SuitMapTable.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace UIInfoFiller {

namespace {

constexpr float kUnmatchedAlpha = 0.6f;  // an ability line for another faction's hero
constexpr std::string_view kSuitIncompleteColor = "666666FF";

template <class T>
Ref<T> FindGearPart(GameObject* root, std::string_view name) {
  return Ref<T>(ExtensionFunctions::FindInHierarchy<T>(root, name));
}
Ref<GameObject> FindGearObject(GameObject* root, std::string_view name) {
  return Ref<GameObject>(ExtensionFunctions::FindInHierarchy(root, name));
}
// A direct child, deactivated: the template of copies the filler makes.
Ref<GameObject> TemplateChild(const Ref<GameObject>& parent, std::string_view name) {
  GameObject* child = ExtensionFunctions::FindInChildren(parent.Get(), name);
  // Hidden so that the template does not show as a line of its own; BuildAbilityLines activates
  // the copies it makes.
  if (child) child->SetActive(false);
  return Ref<GameObject>(child);
}

// This and the helpers below ignore a null target, which lets layouts with different parts share
// the same filling code.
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

// The effects whose amounts from an attribute read as percentages.
bool IsProportionalPercentage(BattleEffectType effect) {
  using E = BattleEffectType;
  // Effects not listed are written as whole numbers by AppendProportionalAttribute, so a rate left
  // out of this list would have its fraction rounded away: 0.05 would read as 0.
  switch (effect) {
    case E::CriticalRateUp:
    case E::CriticalDamageRateUp:
    case E::BlockRateUp:
    case E::TargetBlockRateReductionUp:
    case E::BlockRateFixedBonusUp:
    case E::AttackerCriticalRateReductionUp:
    case E::CriticalRateFixedBonusUp:
    case E::AggroUp:
    case E::AggroDown:
    case E::HealApplyUp:
    case E::HealReceiveUp:
    case E::MovementSpeedUp:
    case E::UltraChargeSpeedUp:
    case E::UltraAmplifyUp:
      return true;
    default:
      return false;
  }
}

}  // namespace

Gear::Gear(GameObject* root, bool useFullname) : mRoot(root), mUseFullname(useFullname) { FindChildren(root); }

// The flag is set in the initialiser list because FindChildren reads it to decide which parts to
// look up.
Gear::Gear(GameObject* root, bool useFullname, ReinforceCard)
    : mRoot(root), mUseFullname(useFullname), mReinforceCard(true) {
  FindChildren(root);
  // The refine preview never shows the number tag.
  if (Image* tag = mNumberTag.Get()) tag->gameObject().SetActive(false);
}

// Destroys at once instead of at the end of the frame, so old lines never stand beside the new
// ones built right after. Entries already gone come back null and are skipped.
void Gear::DestroyEntries(std::vector<Ref<GameObject>>& entries) {
  for (const Ref<GameObject>& entry : entries)
    if (GameObject* o = entry.Get()) Object::DestroyImmediate(o);
  entries.clear();
}

void Gear::FindChildren(GameObject* root) {
  mIconBg = FindGearPart<Image>(root, "IconBg");
  mIconFrame = FindGearPart<Image>(root, "IconFrame");
  mNumberTag = FindGearPart<Image>(root, "NumberTag");
  mNumber = FindGearPart<Text>(root, "Number");
  mQualityGroup = FindGearObject(root, "QualityLayout");
  mQualityLabel = FindGearPart<Text>(root, "QualityLabel");
  // On a refine preview these references stay null, here and for the faction parts below, and the
  // null checks in Refresh and Clear then pass over them.
  if (!mReinforceCard) {
    mLevel = FindGearPart<Text>(root, "Level");
    mLevelCaption = FindGearPart<Text>(root, "LevelCaption");
  }
  mIcon = FindGearPart<RawImage>(root, "Icon");
  mName = FindGearPart<Text>(root, "Name");
  mDesc = FindGearPart<Text>(root, "Desc");
  if (!mReinforceCard) {
    mFaction = FindGearPart<Image>(root, "Faction");
    mFactionValue = FindGearPart<Text>(root, "FactionValue");
  }
  mSubTypeFrame = Ref<GameObject>(ExtensionFunctions::FindInChildren(root, "SubTypeFrame"));
  mSubTypeIcon = FindGearPart<Image>(root, "SubType");
  mPawnIconRoot = FindGearObject(root, "PawnIconRoot");
  // Looked up under PawnIconRoot and not under the card's root, so without that object there is no
  // wearer icon.
  mPawnIcon = FindGearPart<RawImage>(mPawnIconRoot.Get(), "PawnIcon");
  mSuitAttributeRoot = FindGearObject(root, "SuitAttributeGrid");
  mSuitAttribute = FindGearPart<Text>(root, "SuitAttribute");
  mSuitName = FindGearPart<Text>(root, "SuitName");
  mSuitIcon = FindGearPart<RawImage>(root, "SuitIcon");
  mAttributeRoot = FindGearObject(root, "AttributeGrid");
  mAttributeTemplate = TemplateChild(mAttributeRoot, "Template");
  mRolledAttributeRoot = FindGearObject(root, "AttributeGrid2");
  mRolledAttributeTemplate = TemplateChild(mRolledAttributeRoot, "Template");
  // Hidden like the templates, but never copied: FillAttributes shows it when the gear has no
  // rolled lines.
  mRolledAttributePlaceholder = TemplateChild(mRolledAttributeRoot, "Placeholder");
  mPowerRatingFrame = FindGearPart<Graphic>(root, "RatingBg");
  // The rating label is searched for inside its frame, so a card without the frame shows no
  // rating.
  if (Graphic* frame = mPowerRatingFrame.Get())
    mPowerRating = Ref<Text>(ExtensionFunctions::FindInChildren<Text>(&frame->gameObject(), "Rating"));
  mPlaceholder = FindGearObject(root, "Placeholder");
}

Gear::~Gear() = default;

// Affects only the table ability lines and is seen at the next Refresh. An empty code turns the
// colouring off, because BuildAbilityLines takes an empty colour as none.
void Gear::SetAttributeColorOverride(std::string colorCode) {
  mAttributeColorOverride = true;
  mAttributeColor = std::move(colorCode);
}

void Gear::Refresh(const std::shared_ptr<Wrapper::Gear>& gear, const UIRuntimeSpriteHolder& sprites) {
  // Stored before the checks, so a null gear also replaces the last one and
  // AppendProportionalAttribute then has nothing to work on.
  mGear = gear;
  const GearTable::Data* row = gear ? gear->data().get() : nullptr;
  if (!gear || !row) {
    Clear(sprites);
    return;
  }
  // Table rarities start at 1 and the sprite lists at 0: rarity 3 gives index 2, and 0 or less is
  // treated as 1.
  const int rarity = std::max(row->mRarity, 1) - 1;
  const GearType type = gear->type();
  const bool skill = type == GearType::Skill;
  if (Image* frame = mIconFrame.Get()) {
    // A holder without a skin frame gives skins the rarity frame: an empty sprite would
    // draw a plain rectangle over the icon.
    const bool skinFrame = type == GearType::Skin && !sprites.skinFrame.empty();
    frame->SetSprite(skinFrame ? sprites.skinFrame : UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, rarity));
    // Skills show no icon frame on a normal card; the refine preview keeps it for all types.
    frame->gameObject().SetActive(!skill || mReinforceCard);
  }
  if (Image* bg = mIconBg.Get()) {
    // GetSkillBG takes the table rarity as it stands, not the index used for the lists. If it
    // finds no sprite, the background gets an empty one.
    if ((skill || type == GearType::Trait) && !mReinforceCard)
      bg->SetSprite(sprites.GetSkillBG(row->mRarity, row->mSubType == 0).value_or(std::string()));
    else bg->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, rarity));
  }
  if (Image* tag = mReinforceCard ? nullptr : mNumberTag.Get()) {
    // Clear disables the tag, so it has to be enabled again here.
    tag->SetEnabled(true);
    tag->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityNumberTag, rarity));
    if (skill) tag->gameObject().SetActive(true);
  }
  if (RawImage* icon = mIcon.Get()) {
    // Hidden until the new picture is bound, so the last gear's icon does not stay beside the new
    // gear's texts.
    icon->SetEnabled(false);
    // The order of the cases matters: skins go first, then skills on a refine preview that belong
    // to no single pawn, which show a scroll icon; everything else uses the icon named in its row.
    if (type == GearType::Skin) UIHelper::SetupSkinIcon(row->mKind, icon);
    else if (mReinforceCard && skill && gear->exclusivePawn() == 0)
      UIHelper::BindTexture(icon, "icons/res", GearHelper::GetSkillScrollIconName(*row));
    else UIHelper::BindTexture(icon, row->mIconBundleName, row->mIconBundleAssetName);
  }
  GearText(mName, mUseFullname ? gear->fullname() : gear->name());
  // Only a normal card asks for the skill's built description; the refine preview shows the plain
  // table text.
  GearText(mDesc, skill && !mReinforceCard ? PawnHelper::GetSkillDesc(gear) : Localization::Get(row->mDescID));
  if (Text* number = mNumber.Get()) {
    // A piece without a level (star stones, skills not yet learned) leaves its plate blank.
    const bool shown = !mLevel && !(mReinforceCard && skill) && gear->level() >= 1;
    number->SetEnabled(shown);
    if (shown) number->SetText(TextFormat::Format("{0}", gear->level()));
  }
  const int quality = gear->quality();
  if (GameObject* grid = mQualityGroup.Get()) {
    // Quality 0 hides the whole group, so the grid is set up only from 1 upwards.
    grid->SetActive(quality >= 1);
    if (quality >= 1) {
      if (type == GearType::Gem) UIHelper::SetupQualityGridGem(row->mFaction, quality, grid, sprites);
      else UIHelper::SetupQualityGrid(quality, grid, sprites);
    }
  }
  // Quality 4 reads "+4"; quality 0 empties the label so that a reused card does not keep the old
  // value.
  GearText(mQualityLabel, quality < 1 ? std::string() : TextFormat::Format("+{0}", quality));
  if (Text* level = mLevel.Get()) {
    level->SetEnabled(true);
    // Despite its name this label shows the quality, except for skins, which show their display
    // level. Gems use a different wording from the other types.
    if (type == GearType::Skin)
      level->SetText(
          TextFormat::Format(Localization::Get("level_expression_abbrev"), UIHelper::GetSkinDisplayLevel(gear.get())));
    else
      level->SetText(TextFormat::Format(
          Localization::Get(type == GearType::Gem ? "level_expression_common" : "level_expression_abbrev"), quality));
  }
  // "Lv3" beside a weapon's or an armour's name would read as its gear level: their refine
  // quality carries its caption. The other types' labels go without it.
  if (Text* caption = mLevelCaption.Get()) {
    const bool shown = mLevel.Get() && (type == GearType::Weapon || type == GearType::Armor);
    caption->SetEnabled(shown);
    caption->SetText(shown ? Localization::Get("gear_refine_quality_caption") : std::string());
  }
  if (Image* faction = mFaction.Get()) {
    faction->SetEnabled(true);
    // Factions count from 1 and the sprite list from 0, so faction 3 takes index 2; a faction of 0
    // falls back to the first sprite.
    faction->SetSprite(UIRuntimeSpriteHolder::At(sprites.factions, std::max(0, row->mFaction - 1)));
  }
  GearText(mFactionValue, TextFormat::Format("{0}", gear->factionBoost()));
  GearActivate(mSubTypeFrame.Get(), type == GearType::Weapon);
  if (Image* sub = mSubTypeIcon.Get()) {
    // Clear deactivates the whole object, so enabling the component alone would not bring it back.
    sub->gameObject().SetActive(true);
    // The category picks both the sprite and the tooltip text: category 2 reads the key
    // "gear_sub_category_2".
    const auto category = static_cast<int32_t>(GearHelper::GetSubCategoryOfGear(*gear));
    sub->SetSprite(sprites.GetGearSubCategoryIcon(category).value_or(std::string()));
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(sub, TooltipsType::OneLiner))
      tip->SetContent(Localization::Get(TextFormat::Format("gear_sub_category_{0}", category)));
  }
  FillSuit(*gear);
  FillAttributes(*gear, sprites);
  if (GameObject* pawnRoot = mPawnIconRoot.Get()) {
    const auto wearer = gear->equipPawn();
    // A gear that nobody wears hides the wearer icon together with its root.
    pawnRoot->SetActive(wearer != nullptr);
    if (wearer) UIHelper::SetupIcon(*wearer, mPawnIcon.Get());
  }
  if (Graphic* frame = mPowerRatingFrame.Get()) {
    GearText(mPowerRating, TextFormat::Format("{0:N0}", PowerRatingHelper::GetPowerRatingOf(gear.get(), true)));
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(frame, TooltipsType::OneLiner))
      tip->SetContent(Localization::Get("power_rating_gear"));
  }
  // Undoes what Clear did when the card was last empty.
  GearActivate(mPlaceholder.Get(), false);
}

void Gear::FillSuit(const Wrapper::Gear& gear) {
  // Two lookups lead from the piece to its suit: the map gives the suit's kind, and that kind's
  // own gear row holds the name, icon and description. If either is missing, the suit parts are
  // hidden.
  const auto suit = SuitMapTable::Get(gear.kind());
  const auto suitRow = suit ? GearTable::Get(suit->mSuitKind) : nullptr;
  if (suitRow) {
    if (const auto suitGear = GearHelper::CreateWrapper(suitRow->mKind)) {
      // For a suit row the sub type holds the number of parts in the suit.
      const int32_t size = suitRow->mSubType;
      // Without a loadout the card counts only this piece, so a suit of four reads "(1/4)".
      const int32_t parts = mLoadout ? GearHelper::GetEquipedSuitPartNum(&gear, size, *mLoadout) : 1;
      std::string count = TextFormat::Format("({0}/{1})", parts, size);
      // Only the count is coloured, and only while parts are missing: "(2/4)" is, "(4/4)" is not.
      if (parts < size) count = StringHelper::ColorString(count, kSuitIncompleteColor);
      GearText(mSuitName, TextFormat::Format(Localization::Get("halidom_suit_attribute"),
                                             Localization::Get(suitRow->mNameID), count));
    }
    UIHelper::BindTexture(mSuitIcon.Get(), suitRow->mIconBundleName, suitRow->mIconBundleAssetName);
    DestroyEntries(mSuitAttributeEntries);
    GearText(mSuitAttribute, Localization::Get(suitRow->mDescID));
  }
  const bool shown = suitRow != nullptr;
  GearActivate(mSuitAttributeRoot.Get(), shown);
  // The cast to a common base lets one loop handle the three types. The objects are switched both
  // ways here, which also brings them back after Clear.
  for (Component* c : {static_cast<Component*>(mSuitAttribute.Get()), static_cast<Component*>(mSuitName.Get()),
                       static_cast<Component*>(mSuitIcon.Get())})
    if (c) c->gameObject().SetActive(shown);
}

// Returns 0 when nobody wears the gear or the wearer has no table data; FillAbilityInfo reads 0 as
// a match for every faction.
int32_t Gear::WearerFaction(const Wrapper::Gear& gear) {
  const auto wearer = gear.equipPawn();
  return wearer && wearer->data() ? static_cast<int32_t>(wearer->data()->mFaction) : 0;
}

void Gear::BuildAbilityLines(const Wrapper::Gear& gear, GameObject* grid, GameObject* source, int first, int last,
                             const UIRuntimeSpriteHolder& sprites, int32_t heroFaction,
                             std::vector<Ref<GameObject>>& out, const std::string& gainColor,
                             const Wrapper::Gear* baseline) {
  // Builds the slots from first up to, but not including, last. The index is not checked against
  // the gear's ability list, so callers must pass a range that lies inside it. Without a template
  // no line is made.
  for (int slot = first; slot < last && source; ++slot) {
    const auto& ability = gear.abilities()[static_cast<size_t>(slot)];
    if (!ability) continue;
    // With a gain colour but no baseline every line is coloured; with a baseline only the slots
    // whose ability rises against it are.
    const bool gain = !gainColor.empty() && (!baseline || GearHelper::AbilityRises(*baseline, gear, slot));
    // The colour is handed to GetAbilityDescString through GearHelper's own setting, not as an
    // argument. It must be set before that call and emptied straight after, or texts made later
    // would take on this colour.
    GearHelper::attributeColor(gain ? gainColor : std::string());
    const std::optional<std::string> text = GearHelper::GetAbilityDescString(gear, slot, false);
    GearHelper::attributeColor("");
    // An ability without a text gets no line, so there can be fewer entries than filled slots.
    if (!text || text->empty()) continue;
    GameObject* entry = Instantiate(*source, grid);
    if (!entry) continue;
    // The copy is inactive like its template and has to be switched on.
    entry->SetActive(true);
    FillAbilityInfo(*entry, *ability, *text, &sprites, heroFaction);
    // Recorded so that the next refresh can destroy it.
    out.emplace_back(entry);
  }
}

void Gear::FillAttributes(const Wrapper::Gear& gear, const UIRuntimeSpriteHolder& sprites) {
  // Read once, as both grids compare their lines with the same wearer.
  const int32_t heroFaction = WearerFaction(gear);
  if (GameObject* grid = mAttributeRoot.Get()) {
    grid->SetActive(true);
    DestroyEntries(mAttributeEntries);
    // The first kTableAbilities slots go into this grid and the remaining ones into the rolled
    // grid below, so each slot is handled once. The gain colour and the baseline are passed only
    // here.
    BuildAbilityLines(gear, grid, mAttributeTemplate.Get(), 0, Wrapper::Gear::kTableAbilities, sprites, heroFaction,
                      mAttributeEntries, mAttributeColorOverride ? mAttributeColor : std::string(),
                      mGainBaseline.get());
  }
  if (GameObject* grid = mRolledAttributeRoot.Get()) {
    grid->SetActive(true);
    DestroyEntries(mRolledAttributeEntries);
    BuildAbilityLines(gear, grid, mRolledAttributeTemplate.Get(), Wrapper::Gear::kTableAbilities,
                      static_cast<int>(gear.abilities().size()), sprites, heroFaction, mRolledAttributeEntries);
    // The placeholder fills the grid only when not a single rolled line was made.
    GearActivate(mRolledAttributePlaceholder.Get(), mRolledAttributeEntries.empty());
  }
}

void Gear::FillAbilityInfo(GameObject& entry, const AbilityTable::Data& ability, const std::string& text,
                           const UIRuntimeSpriteHolder* sprites, int32_t heroFaction) {
  const int32_t required = ability.mRequiredFaction;
  // A line requiring faction 2 is faded for a wearer of faction 3, but not for one of faction 2 or
  // when the wearer's faction is 0. A requirement of 0 suits everyone.
  const bool matches = heroFaction == required || required == 0 || heroFaction == 0;
  if (Text* label = ExtensionFunctions::FindInChildren<Text>(&entry, "Label")) {
    label->SetText(text);
    if (!matches) {
      // Only the alpha is replaced, so the label keeps the colour set in the layout.
      glm::vec4 c = label->color();
      c.w = kUnmatchedAlpha;
      label->SetColor(c);
    }
  }
  if (Image* faction = ExtensionFunctions::FindInChildren<Image>(&entry, "Faction")) {
    faction->SetEnabled(required != 0);
    // Without a required faction the icon is disabled and there is nothing further to set.
    if (required == 0) return;
    if (sprites)
      if (auto sprite = sprites->GetFactionSprite(required)) faction->SetSprite(*sprite);
    if (!matches) faction->SetColor({1.0f, 1.0f, 1.0f, kUnmatchedAlpha});
  }
}

// Adds the amount a wearer's attributes give to each line that scales with one, as in "Text (10)".
// It extends the label's current text, so calling it twice without a Refresh in between adds the
// amount twice.
void Gear::AppendProportionalAttribute(const DataStructure::BattleAttributes& attributes) {
  const Wrapper::Gear* gear = mGear.get();
  if (!gear || !mAttributeRoot) return;
  std::size_t line = 0;
  for (int slot = 0; slot < Wrapper::Gear::kTableAbilities; ++slot) {
    const auto& ability = gear->abilities()[static_cast<size_t>(slot)];
    if (!ability) continue;
    const auto type = static_cast<int32_t>(ability->mType);
    // PermanentStatFromVit to PermanentStatFromWis: the four primary attributes in order.
    if (type >= static_cast<int32_t>(BattleAbilityType::PermanentStatFromVit) &&
        type <= static_cast<int32_t>(BattleAbilityType::PermanentStatFromWis) && line < mAttributeEntries.size()) {
      // The distance from PermanentStatFromVit is the index of the attribute: the type right after
      // it reads item 1. An attribute of 200 with a parameter of 0.05 gives 10.
      const float v = attributes.Item(type - static_cast<int32_t>(BattleAbilityType::PermanentStatFromVit)) *
                      gear->GetParameter(slot, 0, 0);
      // With the default rounding mode, std::nearbyint sends halves to the even number: 2.5
      // becomes 2 and 3.5 becomes 4.
      const std::string amount = IsProportionalPercentage(ability->mEffectType)
                                     ? StringHelper::PercentageString(v, "0.#")
                                     : TextFormat::Format("{0}", static_cast<int64_t>(std::nearbyint(v)));
      if (GameObject* entry = mAttributeEntries[line].Get())
        if (Text* label = ExtensionFunctions::FindInChildren<Text>(entry, "Label"))
          label->SetText(TextFormat::Format("{0} ({1})", label->text(), amount));
    }
    ++line;
  }
}

void Gear::AddFactionIcon(int32_t faction, const UIRuntimeSpriteHolder& sprites) {
  GameObject* root = mRoot.Get();
  // Only factions 1 to 5 get an icon; any other value leaves the card as it is.
  if (!root || faction < 1 || faction > 5) return;
  const RectTransform* rect = root->GetComponent<RectTransform>();
  float w = rect ? rect->rect().width : 0.0f;
  // A root without a useful width of its own is measured by its background instead, since size and
  // position below depend on the width.
  if (w < 1.0f)
    if (const auto* bg = ExtensionFunctions::FindInChildren<RectTransform>(root, "IconBg")) w = bg->rect().width;
  // A new object is made on every call and no reference is kept, so a second call on the same card
  // puts another icon on top.
  GameObject* icon = GameObject::Create("FactionIcon");
  auto* iconRect = icon->AddComponent<RectTransform>();
  auto* image = icon->AddComponent<Image>();
  icon->SetParent(root, false);
  if (iconRect) {
    // On a card 200 wide the icon is 60 by 60 and sits at (-70, 70) from its anchor.
    iconRect->SetSizeDelta({0.3f * w, 0.3f * w});
    iconRect->SetAnchoredPosition({-0.35f * w, 0.35f * w});
  }
  if (image) image->SetSprite(UIRuntimeSpriteHolder::At(sprites.factions, faction - 1));
}

void Gear::Destroy() {
  // The lines and icons under the root go with it, so they need no separate clean-up. A root that
  // is already gone is skipped.
  if (GameObject* root = mRoot.Get()) Object::DestroyImmediate(root);
}

void Gear::Clear(const UIRuntimeSpriteHolder& sprites) {
  // An empty card uses the frame and background at index 0, the same as for the lowest rarity.
  GearSprite(mIconFrame.Get(), UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, 0));
  GearSprite(mIconBg.Get(), UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, 0));
  // The refine preview leaves its (hidden) number tag as it is.
  for (Component* c :
       {static_cast<Component*>(mReinforceCard ? nullptr : mNumberTag.Get()), static_cast<Component*>(mNumber.Get()),
        static_cast<Component*>(mIcon.Get()), static_cast<Component*>(mLevel.Get()),
        static_cast<Component*>(mLevelCaption.Get()), static_cast<Component*>(mFaction.Get())})
    GearEnable(c, false);
  // These labels are emptied and not disabled, because Refresh only sets their text and would not
  // enable them again.
  for (const Ref<Text>* label : {&mName, &mDesc, &mQualityLabel, &mFactionValue}) GearText(*label, "");
  // The old lines stay until a refresh with a gear rebuilds them.
  for (GameObject* o : {mQualityGroup.Get(), mSubTypeFrame.Get(), mAttributeRoot.Get(), mRolledAttributeRoot.Get(),
                        mPawnIconRoot.Get(), mSuitAttributeRoot.Get()})
    GearActivate(o, false);
  // Here the whole objects are deactivated, matching the SetActive calls in Refresh and FillSuit
  // that bring them back.
  for (Component* c : {static_cast<Component*>(mSubTypeIcon.Get()), static_cast<Component*>(mSuitAttribute.Get()),
                       static_cast<Component*>(mSuitName.Get()), static_cast<Component*>(mSuitIcon.Get())})
    if (c) c->gameObject().SetActive(false);
  // A dash marks that there is no rating, until Refresh writes a number again.
  GearText(mPowerRating, "-");
  GearActivate(mPlaceholder.Get(), true);
}

}  // namespace UIInfoFiller
