/*
 * Fills the widgets of a hero's card with one hero, an empty state or a hero requirement, passing
 * over the widgets a card lacks. The constructor looks the children up by name once, and Refresh
 * then drives the card: null empties it and shows the placeholder, while a hero fills frames,
 * portrait, texts, stars, attributes, rating and faction in turn. The requirement calls start from
 * that empty state and draw a filter on top. Frame measurements, the cached rating and the glare
 * and glow objects last between refreshes. Refresh switches the maxout glow off, so AddMaxoutGlow
 * has to come after it.
 */
#include "ui/widgets/UIInfoFillerPawn.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/RealmHelper.h"
#include "model/RealmPawnView.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/AttributeType.h"
#include "tables/ClassTable.h"
#include "tables/GearTable.h"
#include "tables/PawnFilter.h"
#include "tables/PawnTable.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemPawnClassDescribe.h"

namespace UIInfoFiller {

namespace {

// The attributes RefreshAttributes asks the aggregator for, to be shown on the children of
// "PrimaryAttributes".
constexpr std::array<AttributeType, 4> kPrimaryAttributes = {AttributeType::Hitpoints, AttributeType::Attack,
                                                             AttributeType::Defense, AttributeType::Resistance};
// Rich text around the name of a hero with the limit-break frame; {0} takes the name. Font and
// material are referred to by name, so both strings have to match existing assets.
constexpr std::string_view kLimitBreakNameFormat =
    "<font=\"Font Important\" material=\"Font Important Gradient pawn highest rarity\">{0}</font>";

// A child that is not found gives an empty Ref, which is why every use below either tests it or
// goes through one of the null-tolerant setters.
template <class T>
Ref<T> Find(GameObject* root, std::string_view name) {
  return Ref<T>(ExtensionFunctions::FindInHierarchy<T>(root, name));
}

// Setters that pass over absent widgets.
void Enable(Component* c, bool on) {
  // Switches the component alone; its game object and children stay active. Activate below
  // switches the whole object, children included.
  if (c) c->SetEnabled(on);
}
void Activate(Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
void Activate(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetSprite(Image* image, const std::string& sprite) {
  if (image) image->SetSprite(sprite);
}
void SetText(Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// The hero's trait line: "{0}: {1}" of the trait's name and its description, or none
// when the trait kind has no gear row.
std::optional<std::string> TraitLine(int32_t traitKind) {
  // The kind comes straight from hero data, so a kind without a row is an expected case and gives
  // no line.
  const auto row = GearTable::Get(traitKind);
  if (!row) return std::nullopt;
  // The trait's name is read through the gear wrapper, which needs an instance record; a temporary
  // one holding just the kind is enough, and it belongs to no inventory.
  auto record = std::make_shared<DataStructure::GearInstance>();
  record->mKind = traitKind;
  const Wrapper::Gear trait(record);
  return TextFormat::Format("{0}: {1}", trait.name(), Localization::Get(row->mDescID));
}

}  // namespace

// Indexed by rarity band. Refresh reads it without a bounds check for rarities 1 to 10, so every
// band those rarities can give needs an entry here.
const std::array<glm::vec4, 6> Pawn::nameColors = {
    glm::vec4(0.86f, 0.86f, 0.86f, 1.0f), glm::vec4(0.42f, 0.85f, 0.98f, 1.0f), glm::vec4(1.0f, 0.38f, 0.95f, 1.0f),
    glm::vec4(1.0f, 0.69f, 0.0f, 1.0f),   glm::vec4(1.0f, 0.29f, 0.26f, 1.0f),  glm::vec4(0.415f, 0.864f, 1.0f, 1.0f),
};

// Looks every widget up once, so children added or renamed later are not noticed. The class
// button's listener captures this object, which therefore must stay at its address until the
// destructor has removed the listener.
Pawn::Pawn(GameObject* root, bool alwaysShowFrame, bool showTooltips, bool attributeAbbrev)
    : mRoot(root), mAlwaysShowFrame(alwaysShowFrame), mShowTooltips(showTooltips) {
  (void)attributeAbbrev;
  mIconBg = Find<Image>(root, "IconBg");
  mIconFrame = Find<Image>(root, "IconFrame");
  mIconBorder = Find<Image>(root, "IconBorder");
  mNumberTag = Find<Image>(root, "NumberTag");
  mPortraitFrame = Find<Image>(root, "PortraitFrame");
  mPortraitBorder = Find<Image>(root, "PortraitBorder");
  mPortraitBg = Find<Image>(root, "PortraitBg");
  mNumber = Find<Text>(root, "Number");
  mTrait = Find<Text>(root, "Trait");
  mIcon = Find<RawImage>(root, "Icon");
  // Kept before anything tints the icon: Refresh goes back to this colour, and the first
  // requirement slot derives its dimmed one from it.
  if (mIcon) mInitialIconColor = mIcon->color();
  mPortrait = Find<RawImage>(root, "Portrait");
  mGlow = Find<Image>(root, "Glow");
  mNameFrame = Find<Image>(root, "NameFrame");
  mName = Find<Text>(root, "Name");
  mAlias = Find<Text>(root, "Alias");
  mLevel = Find<Text>(root, "Level");
  mLevelAbbrev = Find<Text>(root, "LevelAbbrev");
  mClassIcon = Find<Image>(root, "ClassIcon");
  mClass = Find<Text>(root, "Class");
  mStarGrid = Ref<GameObject>(ExtensionFunctions::FindInHierarchy(root, "StarGrid"));
  mStarNumber = Find<Text>(root, "StarNumber");
  mNameBg = Find<Image>(root, "NameBg");
  mLimitBreak = Find<Text>(root, "LimitBreak");
  mStarLevelBG = Find<Image>(root, "StarLevelBG");
  mStarIcon = Find<Image>(root, "StarIcon");
  mStarOverLimit = Find<Image>(root, "StarOverLimit");
  mRatingBg = Find<Graphic>(root, "RatingBg");
  // The rating text and its effect are searched for under the rating background only, so a card
  // without "RatingBg" shows no rating at all.
  if (mRatingBg) {
    mRating = Ref<Text>(ExtensionFunctions::FindInChildren<Text>(&mRatingBg->gameObject(), "Rating"));
    mRatingRefreshEffect =
        Ref<GameObject>(ExtensionFunctions::FindInHierarchy(&mRatingBg->gameObject(), "RatingRefreshEffect"));
  }
  // Each child is one attribute line. Title and value are added together even when one is missing,
  // so index i means the same line in both lists; SetText later skips the empty entries.
  if (GameObject* attributes = ExtensionFunctions::FindInHierarchy(root, "PrimaryAttributes")) {
    for (int i = 0; i < attributes->childCount(); ++i) {
      GameObject* line = attributes->GetChild(i);
      mAttributeTitles.emplace_back(ExtensionFunctions::FindInChildren<Text>(line, "Left"));
      mAttributeValues.emplace_back(ExtensionFunctions::FindInChildren<Text>(line, "Right"));
    }
  }
  mRealmEnergySliderRoot = Find<Graphic>(root, "RealmEnergySliderRoot");
  mRealmEnergySlider = Find<Image>(root, "RealmEnergySlider");
  mRealmEnergySlider2 = Find<Image>(root, "RealmEnergySlider2");
  mRealmEnergyLabel = Find<Text>(root, "RealmEnergyLabel");
  mRealmDeathMask = Ref<GameObject>(ExtensionFunctions::FindInHierarchy(root, "RealmDeathMask"));
  mRealmLackEnergyEffect = Ref<GameObject>(ExtensionFunctions::FindInHierarchy(root, "RealmLackEnergyEffect"));
  mPlaceholder = Ref<GameObject>(ExtensionFunctions::FindInHierarchy(root, "Placeholder"));
  mFactionIcon = Find<Image>(root, "FactionIcon");
  mFactionBg = Find<Image>(root, "FactionBg");
  mRequirementIcon = Find<Image>(root, "RequirementIcon");

  // The button is optional: a class icon without one is still filled but cannot be clicked.
  if (mClassIcon) {
    mClassButton = Ref<Button>(mClassIcon->gameObject().GetComponent<Button>());
    if (mClassButton) mClassButtonListener = mClassButton->onClick().AddListener([this] { OnButtonClassIcon(); });
  }
}

Pawn::~Pawn() {
  // The button may outlive the filler; its listener must not.
  if (mClassButton) mClassButton->onClick().RemoveListener(mClassButtonListener);
}

// Reads the hero at the time of the click, so one listener serves every later Refresh. On an empty
// or requirement card mPawn is null and the click does nothing.
void Pawn::OnButtonClassIcon() {
  if (mPawn && mPawn->data()) UISystemPawnClassDescribe::Show(mPawn->data()->mLockWeaponType);
}

// Finds the factor from sprite size to size on the card: a frame 120 high whose sprite is 240 high
// gives 0.5, so a limit-break sprite of 300 by 400 is drawn at 150 by 200. A scale of 0 means not
// measured yet; once one is found, later calls return at once, so frames resized since then cannot
// distort it.
void Pawn::MeasureFrameScale(const UIRuntimeSpriteHolder& sprites) {
  if (mFrameScale != 0.0f) return;
  for (Image* frame : {mPortraitFrame.Get(), mPortraitBorder.Get(), mIconFrame.Get(), mIconBorder.Get()}) {
    if (!frame || !frame->rectTransform()) continue;
    mFrameBaseSize = UIHelper::GetActualSizeOfRectTransform(*frame->rectTransform());
    const float spriteHeight = sprites.SpriteSize(frame->sprite()).y;
    // A sprite without bounds gives no scale rather than an infinite one.
    if (spriteHeight > 0.0f) mFrameScale = mFrameBaseSize.y / spriteHeight;
  }
}

// Both anchors are put on the parent's centre because a size delta is the size itself only when
// the anchors coincide; with stretched anchors it would be added to the parent's size.
void Pawn::SetFrameRect(Image* frame, glm::vec2 size) {
  RectTransform* rect = frame ? frame->rectTransform() : nullptr;
  if (!rect) return;
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetSizeDelta(size);
}

// Needs a non-null frame that already carries its new sprite, since the limit-break size is
// computed from that sprite. With neither flag set the frame keeps the size it has.
void Pawn::SizeFrame(Image* frame, bool limitBreakFrame, bool restoreBase, const UIRuntimeSpriteHolder& sprites) {
  if (limitBreakFrame) {
    // The larger limit-break frame keeps the card's scale of its sprite.
    MeasureFrameScale(sprites);
    // Remembered for good: from now on Refresh asks for the base size on the portrait frame too,
    // which until then keeps its own layout.
    mFrameResized = true;
    SetFrameRect(frame, sprites.SpriteSize(frame->sprite()) * mFrameScale);
  } else if (restoreBase) {
    if (RectTransform* rect = frame->rectTransform()) rect->SetSizeDelta(mFrameBaseSize);
  }
}

// Fills one set of frame, border and background, for the icon or for the portrait. Frame and
// background are picked by frameIndex, which can point past the plain bands to limit-break art,
// while the border is picked by the band.
void Pawn::FillRaritySet(Image* frame, Image* border, Image* bg, const std::vector<std::string>& frames,
                         const std::vector<std::string>& borders, const std::vector<std::string>& bgs,
                         const RaritySprites& r, bool restoreBase, const UIRuntimeSpriteHolder& sprites) {
  if (frame) {
    // The sprite goes first because SizeFrame reads it back to work out the limit-break size.
    frame->SetSprite(UIRuntimeSpriteHolder::At(frames, r.frameIndex));
    SizeFrame(frame, r.limitBreakFrame, restoreBase, sprites);
    frame->gameObject().SetActive(true);
  }
  if (border) {
    // Borders mark even rarities and give way to the limit-break frame.
    if (!r.limitBreakFrame) border->SetSprite(UIRuntimeSpriteHolder::At(borders, r.band));
    border->gameObject().SetActive(!r.limitBreakFrame && r.evenRarity);
  }
  SetSprite(bg, UIRuntimeSpriteHolder::At(bgs, r.frameIndex));
}

// Creates the glare on first need, as a sibling of the target, and afterwards just switches it. A
// hero without glare therefore never loads the resource. The pointer is passed by reference so
// that the caller can keep the new object.
void Pawn::SetGlare(GameObject*& glare, const std::string& path, GameObject* target, GameObject* after, bool on) {
  if (on && !glare && target && target->parent()) {
    if (auto source = Resources::Load(path)) {
      glare = Instantiate(source, target->parent());
      // Siblings draw in order, so the place right after the frame puts the glare on top of it;
      // this makes sense only when both have the same parent.
      if (glare && after && after->parent() == target->parent()) glare->SetSiblingIndex(after->GetSiblingIndex() + 1);
    }
  }
  if (glare) glare->SetActive(on);
}

void Pawn::Refresh(const std::shared_ptr<Wrapper::Pawn>& pawn, const UIRuntimeSpriteHolder& sprites) {
  // Compared before mPawn is overwritten. It compares pointers, so the same hero object with new
  // values counts as unchanged, which is what lets the rating effect play on an upgrade.
  const bool changed = pawn != mPawn;
  mPawn = pawn;
  // The glow belongs to the hero shown before; the caller adds it again if the new one deserves
  // it.
  if (mFrameGlow) mFrameGlow->SetEnabled(false);

  // The empty card: entry 0 of the rarity sprites, frames at base size, texts and gauges off and
  // the placeholder on. Both requirement slots build on this state.
  if (!pawn) {
    // Has to run before the base size is used below, as this may be the first refresh of the card.
    MeasureFrameScale(sprites);
    if (mIconFrame) {
      mIconFrame->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, 0));
      SetFrameRect(mIconFrame.Get(), mFrameBaseSize);
      mIconFrame->gameObject().SetActive(mAlwaysShowFrame);
    }
    if (mIconBorder) {
      mIconBorder->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBorder, 0));
      SetFrameRect(mIconBorder.Get(), mFrameBaseSize);
      mIconBorder->gameObject().SetActive(false);
    }
    SetSprite(mIconBg.Get(), UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, 0));
    Enable(mNumberTag.Get(), false);
    if (mPortraitFrame) {
      mPortraitFrame->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityPortraitFrame, 0));
      SetFrameRect(mPortraitFrame.Get(), mFrameBaseSize);
    }
    if (mPortraitBorder) {
      SetFrameRect(mPortraitBorder.Get(), mFrameBaseSize);
      mPortraitBorder->gameObject().SetActive(false);
    }
    SetSprite(mPortraitBg.Get(), UIRuntimeSpriteHolder::At(sprites.pawnRarityPortraitBg, 0));
    // Enable accepts null, so the list can name every widget whether or not this card has it.
    for (Component* c : std::initializer_list<Component*>{
             mIcon.Get(),          mNameFrame.Get(),  mName.Get(),       mAlias.Get(),       mLevel.Get(),
             mLevelAbbrev.Get(),   mNumber.Get(),     mClass.Get(),      mClassIcon.Get(),   mTrait.Get(),
             mNameBg.Get(),        mStarNumber.Get(), mLimitBreak.Get(), mStarLevelBG.Get(), mStarIcon.Get(),
             mStarOverLimit.Get(), mPortrait.Get(),   mGlow.Get(),       mFactionIcon.Get(), mFactionBg.Get()})
      Enable(c, false);
    Activate(mStarGrid.Get(), false);
    Activate(mRequirementIcon.Get(), false);
    Activate(mRealmEnergySliderRoot.Get(), false);
    Enable(mRealmEnergySlider.Get(), false);
    Enable(mRealmEnergySlider2.Get(), false);
    Activate(mRealmDeathMask.Get(), false);
    Activate(mRealmLackEnergyEffect.Get(), false);
    SetText(mRealmEnergyLabel.Get(), {});
    Enable(mRealmEnergyTooltip.Get(), false);
    if (mGlarePortrait) mGlarePortrait->SetActive(false);
    if (mGlareIcon) mGlareIcon->SetActive(false);
    for (auto& t : mAttributeTitles) SetText(t.Get(), {});
    for (auto& v : mAttributeValues) SetText(v.Get(), {});
    SetText(mRating.Get(), "-");
    Activate(mPlaceholder.Get(), true);
    return;
  }

  const int rarity = pawn->rarity();
  const int limitBreak = pawn->limitBreakLevel();
  const int band = RarityBand(rarity);
  const int frameIndex = FrameIndex(rarity, limitBreak);
  // A frame index above the band means the art for limit-broken heroes: band 4 with index 5 uses
  // it, band 4 with index 4 does not.
  const bool limitBreakFrame = frameIndex > band;
  // Two neighbouring rarities can share a frame, and the border tells them apart: rarity 8 shows
  // it, rarity 7 does not.
  const bool evenRarity = rarity % 2 == 0;
  const auto& row = pawn->data();

  // Frames and backgrounds by rarity: the icon's set, then the portrait's.
  const RaritySprites rarityIndexes{band, frameIndex, limitBreakFrame, evenRarity};
  // The icon is always asked back to the base size, the portrait only once some frame has been
  // resized.
  FillRaritySet(mIconFrame.Get(), mIconBorder.Get(), mIconBg.Get(), sprites.pawnRarityIconFrame,
                sprites.pawnRarityIconBorder, sprites.pawnRarityIconBg, rarityIndexes, true, sprites);
  if (mNumberTag) {
    mNumberTag->SetEnabled(true);
    mNumberTag->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityNumberTag, band));
  }
  FillRaritySet(mPortraitFrame.Get(), mPortraitBorder.Get(), mPortraitBg.Get(), sprites.pawnRarityPortraitFrame,
                sprites.pawnRarityPortraitBorder, sprites.pawnRarityPortraitBg, rarityIndexes, mFrameResized, sprites);
  SetSprite(mGlow.Get(), UIRuntimeSpriteHolder::At(sprites.pawnRarityGlow, band));

  // Portrait and icon, each with the glare of top-rarity heroes.
  const bool glare = rarity >= 10 && !mNoGlare;
  if (mPortrait) {
    UIHelper::SetupHalfPortrait(*pawn, mPortrait.Get(), mPortraitBg.Get());
    // SetGlare works on a plain pointer, so the value is taken out of the Ref and stored back
    // afterwards; without the store a new glare would be created on each refresh.
    GameObject* g = mGlarePortrait.Get();
    SetGlare(g, sprites.itemGlarePortrait, &mPortrait->gameObject(),
             mPortraitFrame ? &mPortraitFrame->gameObject() : nullptr, glare);
    mGlarePortrait = Ref<GameObject>(g);
  }
  if (mIcon) {
    // Undoes the dimming a requirement may have left on the same icon.
    mIcon->SetColor(mInitialIconColor);
    UIHelper::SetupIcon(*pawn, mIcon.Get());
    GameObject* g = mGlareIcon.Get();
    SetGlare(g, sprites.itemGlareIcon, &mIcon->gameObject(), mIconFrame ? &mIconFrame->gameObject() : nullptr, glare);
    mGlareIcon = Ref<GameObject>(g);
  }

  // Name, alias, level.
  Enable(mNameFrame.Get(), true);
  if (mName) {
    mName->SetEnabled(true);
    if (limitBreakFrame) {
      // Replaces the rarity colour an earlier hero may have left, which would otherwise tint the
      // gradient font.
      mName->SetColor(glm::vec4(1.0f));
      mName->SetText(TextFormat::Format(kLimitBreakNameFormat, pawn->name()));
    } else {
      // The range test guards the array access; a rarity outside 1 to 10 keeps the colour already
      // set.
      if (rarity >= 1 && rarity <= 10) mName->SetColor(nameColors[static_cast<std::size_t>(band)]);
      mName->SetText(pawn->name());
    }
  }
  if (mAlias) {
    mAlias->SetEnabled(true);
    mAlias->SetText(PawnHelper::GetPawnAliasName(pawn->kind()));
  }
  const int32_t shownLevel = pawn->dispLevel();
  if (mLevel) {
    mLevel->SetEnabled(true);
    std::string level = TextFormat::Format("{0}", shownLevel);
    // The cap is tested against the real level while the text shows dispLevel, so the two may
    // differ. A hero of level 60 with a soft cap of 60 is already coloured.
    if (pawn->level() >= pawn->softLevelCap())
      level = StringHelper::ColorString(level, UIHelper::fontColorReachCapHashcode);
    mLevel->SetText(TextFormat::Format(Localization::Get("level_expression"), level));
  }
  if (mLevelAbbrev) {
    mLevelAbbrev->SetEnabled(true);
    mLevelAbbrev->SetText(TextFormat::Format(Localization::Get("level_expression_abbrev"), shownLevel));
  }
  if (mNumber) {
    mNumber->SetEnabled(true);
    mNumber->SetText(TextFormat::Format("Lv{0}", shownLevel));
  }

  // Class, trait.
  if (mClass) {
    mClass->SetEnabled(true);
    const auto& cls = pawn->classData();
    mClass->SetText(cls ? Localization::Get(cls->mNameID) : std::string());
  }
  if (mClassIcon) {
    // Weapon types count from 1 and the sprite list from 0, so type 3 reads entry 2. A hero
    // without a table row asks for -1, which names no entry.
    const std::string& classSprite = UIRuntimeSpriteHolder::At(sprites.classIcons, row ? row->mLockWeaponType - 1 : -1);
    // A class without an icon shows nothing rather than a plain square.
    mClassIcon->SetEnabled(!classSprite.empty());
    mClassIcon->SetSprite(classSprite);
  }
  if (mTrait) {
    const auto line = row ? TraitLine(row->mTrait) : std::nullopt;
    // Without a line the text is hidden rather than cleared, so the old string stays in the widget
    // unseen.
    mTrait->SetEnabled(line.has_value());
    if (line) mTrait->SetText(*line);
  }

  // Stars and limit break.
  Enable(mNameBg.Get(), true);
  if (mStarGrid) {
    mStarGrid->SetActive(true);
    UIHelper::SetupStarGrid(*pawn, mStarGrid.Get());
  }
  if (mStarNumber) {
    mStarNumber->gameObject().SetActive(true);
    mStarNumber->SetText(TextFormat::Format("{0}", rarity));
  }
  if (mLimitBreak) {
    mLimitBreak->SetEnabled(limitBreak >= 1);
    if (limitBreak >= 1) mLimitBreak->SetText(TextFormat::Format("{0}", limitBreak));
  }
  // Reverses the enabling above: the name background remains for heroes with a limit break of 1 or
  // more.
  if (limitBreak < 1) Enable(mNameBg.Get(), false);
  // Background and icon work as a pair, so a card with just one of them is left alone. The
  // background takes the size of its sprite, because the sprites may differ in size between
  // rarities.
  if (mStarLevelBG && mStarIcon) {
    Activate(mStarLevelBG.Get(), true);
    Activate(mStarIcon.Get(), true);
    if (const auto pair = sprites.GetStarLevelSprites(rarity)) {
      mStarLevelBG->SetSprite(pair->first);
      if (RectTransform* rect = mStarLevelBG->rectTransform()) rect->SetSizeDelta(sprites.SpriteSize(pair->first));
      mStarIcon->SetSprite(pair->second);
    }
    // Limit-broken heroes show the over-limit star below in place of the rarity stars.
    if (limitBreak > 0) {
      Activate(mStarLevelBG.Get(), false);
      Activate(mStarIcon.Get(), false);
    }
  }
  if (mStarOverLimit) {
    mStarOverLimit->gameObject().SetActive(limitBreak > 0);
    if (limitBreak > 0) mStarOverLimit->SetSprite(sprites.GetStarOverLimit(limitBreak).value_or(std::string()));
  }

  RefreshAttributes();
  // Passes on whether the hero was replaced, so that switching heroes does not look like a gain in
  // rating.
  RefreshPowerRatings(changed);
  if (mShowTooltips && mRatingBg) {
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(mRatingBg.Get(), TooltipsType::OneLiner))
      tip->SetContent(Localization::Get("power_rating_pawn"));
  }
  // Energy exists only on the realm kind of hero; for others the cast gives null and the gauge is
  // not filled.
  if (auto realm = std::dynamic_pointer_cast<RealmWrapper::Pawn>(pawn)) RefreshRealmGauge(realm);
  Activate(mPlaceholder.Get(), false);

  // Faction badge and its background, which follows the rarity.
  const int faction = row ? static_cast<int>(row->mFaction) : 0;
  // Looked up in place (no copy of the name): a faction outside the list has no badge.
  const bool hasFaction = faction >= 1 && static_cast<std::size_t>(faction) <= sprites.factions.size();
  if (mFactionIcon) {
    mFactionIcon->SetEnabled(hasFaction);
    if (hasFaction) mFactionIcon->SetSprite(UIRuntimeSpriteHolder::At(sprites.factions, faction - 1));
  }
  if (mFactionBg) {
    mFactionBg->SetEnabled(hasFaction);
    if (hasFaction) mFactionBg->SetSprite(UIRuntimeSpriteHolder::At(sprites.factionsBg, frameIndex));
  }
  // Only a requirement without a fixed hero shows this icon, and the card may have shown one
  // before.
  Activate(mRequirementIcon.Get(), false);
}

// Shows energy as a share of the maximum; a maximum of 0 counts as empty instead of dividing by
// zero. Sliders, tooltip and lack effect depend on "RealmEnergySlider", while the label and the
// death mask are filled without it.
void Pawn::RefreshRealmGauge(const std::shared_ptr<MapModeWrapper::Pawn>& realm) {
  const float maxEnergy = realm->maxEnergy();
  const float ratio = maxEnergy > 0.0f ? static_cast<float>(realm->energy()) / maxEnergy : 0.0f;
  const float threshold = RealmHelper::energyThreshold;
  if (mRealmEnergySlider) {
    Activate(mRealmEnergySliderRoot.Get(), true);
    if (mShowTooltips && mRealmEnergySliderRoot) {
      // Destroyed at once, not at the end of the frame, so the old trigger is gone before a new
      // one is registered on the same object.
      if (TooltipsTrigger* old = mRealmEnergyTooltip.Get()) Object::DestroyImmediate(old);
      mRealmEnergyTooltip = Ref<TooltipsTrigger>(
          ExtensionFunctions::RegisterTooltips(mRealmEnergySliderRoot.Get(), TooltipsType::OneLiner));
      if (TooltipsTrigger* tip = mRealmEnergyTooltip.Get()) {
        // The record belongs to the Realm cache: the text reads it only while it lives.
        std::weak_ptr<MapModeWrapper::Pawn> shown = realm;
        // The text is built when the tooltip asks for it, so it follows the hero's current energy.
        // A hero that no longer exists gives an empty text.
        tip->SetContentProvider([shown] {
          const auto hero = shown.lock();
          return hero ? RealmTooltipText(*hero) : std::string();
        });
        // An empty card disables this tooltip, so it is switched on explicitly.
        tip->SetEnabled(true);
      }
    }
    mRealmEnergySlider->SetEnabled(true);
    mRealmEnergySlider->SetFillAmount(ratio);
    if (mRealmEnergySlider2) {
      // The second slider appears at or below the threshold, the lack effect only strictly below
      // it and only for a living hero; exactly at the threshold there is a slider but no effect.
      mRealmEnergySlider2->SetEnabled(ratio <= threshold);
      mRealmEnergySlider2->SetFillAmount(ratio);
    }
    Activate(mRealmLackEnergyEffect.Get(), realm->alive() && ratio < threshold);
  }
  if (Text* label = mRealmEnergyLabel.Get()) {
    // The threshold is tested first, then 0.2. With a threshold above 0.2, an energy of 20 out of
    // 100 is not above either and takes the last colour.
    const char* format = ratio > threshold ? "<color=#78ff00>{0}</color>/{1}"
                         : ratio > 0.2f    ? "<color=#ffef00>{0}</color>/{1}"
                                           : "<color=#ff7800>{0}</color>/{1}";
    label->SetText(TextFormat::Format(format, realm->energy(), realm->maxEnergy()));
  }
  Activate(mRealmDeathMask.Get(), !realm->alive());
}

// Death is checked first, since energy says nothing about a dead hero. Otherwise the loss is one
// minus the scale: 0.85 reports 15 percent, while 0.996 counts as full, so a loss too small to
// show does not appear as zero percent.
std::string Pawn::RealmTooltipText(const MapModeWrapper::Pawn& pawn) {
  if (!pawn.alive()) return Localization::Get("realm_pawn_status_dead");
  const float scale = RealmHelper::CalculateRoughAttributeScale(pawn.energy(), pawn.maxEnergy());
  if (scale < 0.995f)
    return TextFormat::Format(Localization::Get("realm_pawn_energy_status_lack"),
                              StringHelper::PercentageString(1.0f - scale));
  return Localization::Get("realm_pawn_energy_status_full");
}

// Fills the attribute lines from an aggregator. The filler's own one is created on first use and
// reset to the hero's main loadout each time; an external one is read as its owner left it. Cards
// without attribute lines return before any of this work.
void Pawn::RefreshAttributes() {
  if (mAttributeTitles.empty() || !mPawn) return;
  if (!mExternalAggregator) {
    if (!mAggregator) mAggregator = std::make_shared<PawnAttributeAggregator>(nullptr, nullptr);
    mAggregator->ResetToMainLoadout(mPawn);
  }
  if (!mAggregator) return;
  // Starts the enumeration that NextAttributeString walks through; the strings come out one line
  // per call until it returns false.
  mAggregator->BeginGettingAttributeString(false, false, kPrimaryAttributes, true);
  std::string title;
  std::string value;
  for (std::size_t i = 0; mAggregator->NextAttributeString(title, value); ++i) {
    if (i >= mAttributeTitles.size()) continue;  // lines beyond the widgets are dropped
    SetText(mAttributeTitles[i].Get(), title);
    if (i < mAttributeValues.size()) SetText(mAttributeValues[i].Get(), value);
  }
}

// Writes the rating and plays the refresh effect when the same hero's value moved by more than
// 0.5: 1200 to 1250 plays it, 1200 to 1200.3 does not. A cached value below 0.5 counts as no
// earlier rating, so the first fill stays quiet.
void Pawn::RefreshPowerRatings(bool pawnChanged) {
  if (!mRatingBg || !mPawn) return;
  const float rating = PowerRatingHelper::GetShownPowerRatingOf(*mPawn);
  SetText(mRating.Get(), StringHelper::ShortHandDigit(rating, "N0"));
  if (!pawnChanged && mRatingRefreshEffect && std::fabs(rating - mCachedPowerRating) > 0.5f &&
      mCachedPowerRating >= 0.5f) {
    // Deactivated and activated again so its animation restarts.
    mRatingRefreshEffect->SetActive(false);
    mRatingRefreshEffect->SetActive(true);
  }
  // Stored last, because the comparison above needs the previous value.
  mCachedPowerRating = rating;
}

void Pawn::RefreshRequirement(const PawnFilter* filter, const UIRuntimeSpriteHolder& sprites) {
  RefreshRequirementSlot(filter, sprites, false);
}

void Pawn::RefreshRequirement2(const PawnFilter* filter, const UIRuntimeSpriteHolder& sprites) {
  RefreshRequirementSlot(filter, sprites, true);
}

// Draws what a slot asks for: a certain hero when mPawn is 1 or more, otherwise any hero of a
// rarity and faction. The first slot dims the hero's icon; the second leaves its colour alone and
// gives the background the rarity's sprite.
void Pawn::RefreshRequirementSlot(const PawnFilter* filter, const UIRuntimeSpriteHolder& sprites, bool second) {
  // Clears the card and measures the frame size used below. It also sets mPawn to null, so the
  // next real hero counts as changed and plays no rating effect. A null filter stops here with the
  // empty card.
  Refresh(nullptr, sprites);
  if (!filter) return;
  const int band = RarityBand(filter->mRarity);
  const auto row = filter->mPawn >= 1 ? PawnTable::Get(filter->mPawn) : nullptr;
  // A hero found in the table brings its own faction, which overrides the one in the filter.
  const int faction = row ? static_cast<int>(row->mFaction) : filter->mFaction;

  Activate(mRequirementIcon.Get(), filter->mPawn < 1);
  if (mIcon) {
    if (filter->mPawn < 1) {
      mIcon->SetEnabled(false);
    } else {
      mIcon->SetEnabled(true);
      // Scales all four components, so a white opaque icon becomes 0.7 grey and also 0.7 opaque.
      if (!second) mIcon->SetColor(mInitialIconColor * 0.7f);
      if (row) UIHelper::SetupIcon(*row, mIcon.Get());
    }
  }
  if (second) SetSprite(mIconBg.Get(), UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, band));
  Enable(mLevel.Get(), false);
  // The empty refresh has just switched the placeholder on, and it would show together with the
  // requirement.
  Activate(mPlaceholder.Get(), false);
  if (mIconFrame) {
    mIconFrame->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, band));
    if (RectTransform* rect = mIconFrame->rectTransform()) rect->SetSizeDelta(mFrameBaseSize);
    // The empty refresh hides the frame unless mAlwaysShowFrame is set, but a requirement needs it
    // in either case.
    mIconFrame->gameObject().SetActive(true);
  }
  if (mIconBorder) {
    mIconBorder->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBorder, band));
    mIconBorder->gameObject().SetActive(filter->mRarity % 2 == 0);
  }
  const auto factionSprite = sprites.GetFactionSprite(faction);
  if (mFactionBg) {
    mFactionBg->SetEnabled(factionSprite.has_value());
    if (factionSprite) mFactionBg->SetSprite(UIRuntimeSpriteHolder::At(sprites.factionsBg, band));
  }
  if (mFactionIcon) {
    mFactionIcon->SetEnabled(factionSprite.has_value());
    if (factionSprite) mFactionIcon->SetSprite(*factionSprite);
  }
}

// From here on RefreshAttributes no longer resets the aggregator, so its owner has to load the
// hero into it before each Refresh. Passing null leaves the attribute lines as they are.
void Pawn::SetExternalAttributeAggregator(std::shared_ptr<PawnAttributeAggregator> aggregator) {
  mAggregator = std::move(aggregator);
  mExternalAggregator = true;
}

// Makes the glow once as a copy of the reference image next to it; later calls just enable that
// copy and ignore the reference. Without a reference or a parent to hold the copy, nothing
// happens.
void Pawn::AddMaxoutGlow(Image* reference, const UIRuntimeSpriteHolder& sprites) {
  if (!mFrameGlow) {
    if (!reference || !reference->gameObject().parent()) return;
    GameObject* copy = Instantiate(reference->gameObject(), reference->gameObject().parent());
    Image* image = copy ? copy->GetComponent<Image>() : nullptr;
    if (!image) return;
    // With no screen material named, the copy keeps the material of its reference.
    if (!sprites.screenMaterial.empty()) image->SetMaterial(Material::Load(sprites.screenMaterial));
    auto* alpha = copy->AddComponent<UIDynamicAlpha>();
    alpha->baseAlpha = 0.7f;
    alpha->frequencyScale = 0.7f;
    alpha->amplitudeScale = 0.3f;
    // The glow has to show even when the reference itself is inactive.
    copy->SetActive(true);
    mFrameGlow = Ref<Image>(image);
  }
  mFrameGlow->SetEnabled(true);
}

// Hides the glow but keeps the object, so the next AddMaxoutGlow need not copy again.
void Pawn::RemoveMaxoutGlow() {
  if (mFrameGlow) mFrameGlow->SetEnabled(false);
}

// Removes the whole card at once, not at the end of the frame, so the caller must not touch its
// widgets after this call. The filler itself is not deleted here.
void Pawn::Destroy() {
  if (mRoot) Object::DestroyImmediate(mRoot.Get());
}

}  // namespace UIInfoFiller
