/*
 * Draws one piece of merchandise, of whatever type, on a cell whose child widgets are all
 * optional. The constructor looks the widgets up once; each Refresh then turns the merchandise
 * type into a small set of display choices, gets a rarity from them, and sets icons, frames,
 * amount and faction emblem accordingly. Cells are reused, so a refresh also switches off what the
 * previous merchandise may have left on. The merchandise last shown is kept in one shared record,
 * which the tooltips and SetSelectedAmount read, so Refresh has to come before SetSelectedAmount.
 */
#include "ui/widgets/UIInfoFillerMerchandise.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "model/GearHelper.h"
#include "model/MerchHelperAccount.h"
#include "model/StackedItem.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "tables/GearFactionMappingTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "tables/SuitMapTable.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// What a merchandise type shows besides its icon.
struct Look {
  // Counted from 1 and handed to MerchHelper::GetMerchRarity, whose result picks the sprites;
  // types that set nothing here go in with 1.
  int32_t raritySeed = 1;
  bool amount = true;      // the amount may be shown
  bool shortHand = false;  // in thousands or millions
  bool shard = false;      // the shard mark
  bool skill = false;      // a skill scroll: no rarity background or frame
  bool skinFrame = false;  // the skin frame instead of the rarity frame
};

// The meaning of mData0 and mData1 depends on the type: for gear and shards mData0 is a table id,
// for the tickets and oil it is a grade counted from 0. A missing table row falls back to a seed
// of 1, so an unknown id still gets a look.
Look LookOf(const MerchInfo& m) {
  using T = MerchType;
  Look look;
  switch (m.mType) {
    case T::Money0:
    case T::AccountExp:
    case T::PawnExp:
      look.shortHand = true;
      break;
    case T::AccelerationTicketSilver:
    case T::AccelerationTicketExperience:
    case T::AccelerationTicketHangUp:
    case T::ReinforceOil:
    case T::AccelerationTicketBadge:
      look.raritySeed = m.mData0 + 1;
      break;
    case T::RandomFactionPawnShard3:
      look.raritySeed = 2;
      look.shard = true;
      break;
    case T::Pawn:
      // Two steps of mData1 share one seed: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3. Since
      // mData1 is not a count here, the amount is kept off.
      look.raritySeed = (m.mData1 + 1) / 2;
      look.amount = false;
      break;
    case T::Gear: {
      const auto row = GearTable::Get(m.mData0);
      look.raritySeed = row ? row->mRarity : 1;
      look.amount = false;
      look.skill = row && row->mType == GearType::Skill;
      look.skinFrame = row && row->mType == GearType::Skin;
      break;
    }
    case T::PawnShard: {
      const auto row = PawnTable::Get(m.mData0);
      // The same halving as for Pawn, but from the table's exchange rarity; without a row it works
      // out as (1 + 1) / 2 = 1.
      look.raritySeed = ((row ? row->mShardExchangeRarity : 1) + 1) / 2;
      look.shard = true;
      break;
    }
    case T::GearShard: {
      const auto row = GearTable::Get(m.mData0);
      look.raritySeed = row ? row->mRarity : 1;
      look.shard = true;
      break;
    }
    case T::SkinShard:
      look.shard = true;
      look.skinFrame = true;
      break;
    case T::PawnGachaShard:
      look.raritySeed = (m.mData0 + 1) / 2;
      look.shard = true;
      break;
    case T::RealmArtifact:
      look.amount = false;
      break;
    default:
      break;
  }
  return look;
}

// Lets callers switch a widget without first checking that the cell has it.
template <class G>
void Enable(const Ref<G>& widget, bool enabled) {
  if (G* w = widget.Get()) w->SetEnabled(enabled);
}

}  // namespace

namespace UIInfoFiller {

// With a null root every widget reference stays empty, and the other methods then skip their
// drawing.
Merchandise::Merchandise(GameObject* root, bool tooltips) : mTooltips(tooltips) {
  if (!root) return;
  mRoot = root->GetComponent<RectTransform>();
  mGraphic = root->GetComponent<Graphic>();
  mName = ExtensionFunctions::FindInHierarchy<Text>(root, "Name");
  mDesc = ExtensionFunctions::FindInHierarchy<Text>(root, "Description");
  mIconBg = ExtensionFunctions::FindInHierarchy<Image>(root, "IconBg");
  mIconFrame = ExtensionFunctions::FindInHierarchy<Image>(root, "IconFrame");
  mIcon = ExtensionFunctions::FindInHierarchy<RawImage>(root, "Icon");
  mIconPawn = ExtensionFunctions::FindInHierarchy<RawImage>(root, "IconPawn");
  mIconSkill = ExtensionFunctions::FindInHierarchy<RawImage>(root, "IconSkill");
  mIconBGSkill = ExtensionFunctions::FindInHierarchy<Image>(root, "IconBgSkill");
  mSuitIcon = ExtensionFunctions::FindInHierarchy<RawImage>(root, "SuitIcon");
  mNumberBg = ExtensionFunctions::FindInHierarchy<Image>(root, "NumberBg");
  mNumberTag = ExtensionFunctions::FindInHierarchy<Image>(root, "NumberTag");
  mNumber = ExtensionFunctions::FindInHierarchy<Text>(root, "Number");
  // Recorded before any text is fitted, because SetNumber shrinks the label and needs the original
  // size to start from each time.
  if (const Text* number = mNumber.Get()) mNumberFontSize = number->fontSize();
  mShardIndicator = ExtensionFunctions::FindInHierarchy<Image>(root, "ShardIndicator");
  mIconNumber = ExtensionFunctions::FindInHierarchy<Text>(root, "IconNumber");
  mFactionIcon = ExtensionFunctions::FindInHierarchy<Image>(root, "FactionIcon");
}

void Merchandise::Refresh(const MerchInfo& merch, bool displayAmount, const UIRuntimeSpriteHolder& sprites) {
  if (RectTransform* root = mRoot.Get(); root && !root->gameObject().activeInHierarchy())
    root->gameObject().SetActive(true);
  *mInfo = merch;
  // A cell with no number label has nowhere else to put the amount, so the name carries it when
  // the amount is wanted.
  if (Text* name = mName.Get())
    name->SetText(displayAmount && !mNumber ? UIHelper::GetMerchandiseName(merch)
                                            : UIHelper::GetMerchandiseNameNoAmount(merch, false));
  if (Text* desc = mDesc.Get()) desc->SetText(UIHelper::GetMerchandiseDesc(merch, ""));
  if (mTooltips) {
    // The icon takes the tooltip only if it receives raycasts; otherwise the root's own graphic
    // does, and with neither there is no tooltip.
    Graphic* target = mIcon && mIcon->raycastTarget() ? static_cast<Graphic*>(mIcon.Get()) : mGraphic.Get();
    if (TooltipsTrigger* tip =
            target ? ExtensionFunctions::RegisterTooltips(target, TooltipsType::ContentWithCaption) : nullptr) {
      // The texts are worked out when the tooltip opens, from the merchandise then shown.
      tip->SetCaptionProvider([info = mInfo] { return UIHelper::GetMerchandiseNameNoAmount(*info, true); });
      tip->SetContentProvider([info = mInfo] { return UIHelper::GetMerchandiseDesc(*info, ""); });
    }
  }
  const Look look = LookOf(merch);
  const int rarity = MerchHelper::GetMerchRarity(merch, look.raritySeed);
  // Rarity counts from 1 and the sprite lists from 0, so rarity 3 reads entry 2.
  const int frame = rarity - 1;

  Enable(mShardIndicator, look.shard);
  const bool heroIcon = merch.mType == MerchType::Pawn || merch.mType == MerchType::PawnShard;
  // Has to run before the portrait is set up: without an IconPawn the portrait goes into this same
  // widget, and disabling it afterwards would hide the hero.
  if (RawImage* icon = mIcon.Get()) {
    if (heroIcon || look.skill) icon->SetEnabled(false);
    else UIHelper::SetupIcon(merch, icon, sprites);
  }
  // A cell without a hero icon of its own shows the hero's portrait in its item icon.
  RawImage* heroTarget = mIconPawn.Get() ? mIconPawn.Get() : mIcon.Get();
  if (heroIcon && heroTarget) UIHelper::SetupIcon(merch, heroTarget, sprites);
  else if (RawImage* icon = mIconPawn.Get()) icon->SetEnabled(false);
  if (Image* bg = mIconBg.Get()) {
    bg->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, frame));
    bg->SetEnabled(!look.skill);
  }
  // Set only for whole gear, so a gear shard gets neither the skill art nor the suit icon below,
  // although its mData0 is a gear id too.
  const auto gearRow = merch.mType == MerchType::Gear ? GearTable::Get(merch.mData0) : nullptr;
  if (Image* bg = mIconBGSkill.Get()) {
    bg->SetEnabled(look.skill);
    if (look.skill && gearRow) bg->SetSprite(sprites.GetSkillBG(gearRow->mRarity, gearRow->mSubType == 0).value_or(""));
  }
  // Disabled on each refresh, so a cell that showed a skill scroll does not keep its picture for
  // the next merchandise.
  if (RawImage* icon = mIconSkill.Get()) {
    icon->SetEnabled(false);
    if (look.skill && gearRow) UIHelper::BindTexture(icon, gearRow->mIconBundleName, gearRow->mIconBundleAssetName);
  }
  if (Image* frameImage = mIconFrame.Get()) {
    // Skins and skin shards fall back to the rarity frame when the sprite holder has no skin
    // frame.
    frameImage->SetSprite(look.skinFrame && !sprites.skinFrame.empty()
                              ? sprites.skinFrame
                              : UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, frame));
    frameImage->gameObject().SetActive(!look.skill);
  }
  if (RawImage* suitIcon = mSuitIcon.Get()) {
    const auto suit = gearRow ? SuitMapTable::Get(merch.mData0) : nullptr;
    const bool suited = suit && suit->mSuitKind >= 1;
    suitIcon->gameObject().SetActive(suited);
    // The suit kind doubles as a gear id: the suit's icon is the icon of the gear row with that
    // id. Kinds below 1 mean no suit.
    if (suited && GearHelper::CreateWrapper(suit->mSuitKind))
      if (const auto suitRow = GearTable::Get(suit->mSuitKind))
        UIHelper::BindTexture(suitIcon, suitRow->mIconBundleName, suitRow->mIconBundleAssetName);
  }

  const std::string amount = look.shortHand ? StringHelper::ShortHandDigit(int64_t{merch.mData1}, "N0")
                                            : TextFormat::Format("{0:N0}", merch.mData1);
  const bool show = displayAmount && look.amount;
  if (Image* tag = mNumberTag.Get()) {
    tag->gameObject().SetActive(show);
    if (show) tag->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityNumberTag, frame));
  }
  Enable(mNumberBg, show);
  if (Text* number = mNumber.Get()) {
    number->SetEnabled(show);
    if (show) SetNumber(amount);
  }
  // This label ignores displayAmount and the type's look: it shows the resource sprite and the
  // amount whenever the cell has it.
  if (Text* inline_ = mIconNumber.Get()) {
    inline_->SetEnabled(true);
    inline_->SetText(
        TextFormat::Format("{0} x {1}", UIHelper::GetResourceSpriteCode(merch.mType, merch.mData0), amount));
  }

  // 0 stands for no faction and hides the emblem at the end.
  int32_t faction = 0;
  if (merch.mType == MerchType::RandomFactionPawnShard3) {
    faction = merch.mData0;
  } else if (merch.mType == MerchType::Pawn && mFactionIcon) {
    // A hero's faction is looked up only if the cell already has an emblem widget, so a hero does
    // not cause one to be created, while gear and random-faction shards can.
    if (const auto hero = PawnTable::Get(merch.mData0)) faction = static_cast<int32_t>(hero->mFaction);
  } else if (merch.mType == MerchType::Gear) {
    faction = GearFactionMappingTable::getGearFaction(merch.mData0);
  }
  if (faction >= 1) AddFactionIcon(faction, rarity, sprites);
  else if (Image* emblem = mFactionIcon.Get()) emblem->gameObject().SetActive(false);
}

// A null item leaves the cell as it was. The count is written after the general refresh because
// that one may hide the number; here it is shown whatever displayAmount or the type says, in full
// digits instead of the short form.
void Merchandise::Refresh(const StackedItem* item, bool displayAmount, const UIRuntimeSpriteHolder& sprites) {
  if (!item) return;
  Refresh(item->GetMerchInfo(), displayAmount, sprites);
  Enable(mNumberBg, true);
  if (Text* number = mNumber.Get()) {
    number->SetEnabled(true);
    SetNumber(TextFormat::Format("{0:N0}", item->Number()));
  }
}

void Merchandise::SetNumber(std::string text) {
  Text* number = mNumber.Get();
  if (!number) return;
  // Back to the original size first; otherwise a short count following a long one would stay
  // small, and the proportion below would start from the wrong size.
  number->SetFontSize(mNumberFontSize);
  number->SetText(std::move(text));
  const RectTransform* rect = number->gameObject().GetComponent<RectTransform>();
  const float width = rect ? rect->rect().width : 0.0f;
  // Without a measured width there is nothing to fit against, so the text keeps its full size
  // instead of collapsing to the minimum.
  if (width <= 0.0f) return;
  // The width grows with the size: start from the proportional size, then step down
  // until the count fits (rounding and fixed-width spacing can leave it a pixel over).
  const float preferred = number->preferredWidth();
  if (preferred <= width) return;
  // At size 24 in a width of 60, a text that wants 90 starts at 24 * 60 / 90 = 16. The size does
  // not go below the minimum, even if the text is still too wide there.
  int size = std::max(kMinNumberFontSize, static_cast<int>(static_cast<float>(mNumberFontSize) * width / preferred));
  number->SetFontSize(size);
  while (size > kMinNumberFontSize && number->preferredWidth() > width) number->SetFontSize(--size);
}

// Shows how many of the held amount are picked. With 12 held, 5 gives "5 / 12", 15 is capped to
// "12 / 12", and anything below 1 shows just the held count. The held amount comes from the last
// refresh's mData1, and the label is enabled even if that refresh hid it.
void Merchandise::SetSelectedAmount(int32_t amount) {
  Text* number = mNumber.Get();
  if (!number) return;
  number->SetEnabled(true);
  const int32_t held = mInfo->mData1;
  SetNumber(amount < 1 ? TextFormat::Format("{0:N0}", held)
                       : TextFormat::Format("{0} / {1}", std::min(amount, held), held));
}

std::string Merchandise::TooltipCaption() const { return UIHelper::GetMerchandiseNameNoAmount(*mInfo, true); }
std::string Merchandise::TooltipContent() const { return UIHelper::GetMerchandiseDesc(*mInfo, ""); }

// Reuses the cell's emblem widget if there is one; otherwise builds a background with an "Icon"
// child and remembers it, so later refreshes do not add another. Does nothing for a faction
// outside 1 to 5, which keeps the emblem index within 0 to 4.
void Merchandise::AddFactionIcon(int32_t faction, int32_t rarity, const UIRuntimeSpriteHolder& sprites) {
  if (faction < 1 || faction > 5) return;
  RectTransform* root = mRoot.Get();
  if (!root) return;
  const std::string& background = UIRuntimeSpriteHolder::At(sprites.factionsBg, rarity - 1);
  const std::string& emblem = UIRuntimeSpriteHolder::At(sprites.factions, faction - 1);
  Image* holder = mFactionIcon.Get();
  if (!holder) {
    float w = root->rect().width;
    // A root with no width of its own would give an emblem of no size, so the icon background's
    // width is used when there is one.
    if (w < 1.0f)
      if (const auto* bg = ExtensionFunctions::FindInChildren<RectTransform>(&root->gameObject(), "IconBg"))
        w = bg->rect().width;
    GameObject* object = GameObject::Create("FactionIcon");
    auto* rect = object->AddComponent<RectTransform>();
    holder = object->AddComponent<Image>();
    object->SetParent(&root->gameObject(), false);
    if (rect) {
      // Everything scales with the cell: a width of 100 gives a 30 by 30 emblem at offset (-35,
      // 35), towards the upper left.
      rect->SetSizeDelta({0.3f * w, 0.3f * w});
      rect->SetAnchoredPosition({-0.35f * w, 0.35f * w});
    }
    GameObject* icon = GameObject::Create("Icon");
    if (auto* iconRect = icon->AddComponent<RectTransform>()) iconRect->SetSizeDelta({0.3f * w, 0.3f * w});
    (void)icon->AddComponent<Image>();
    icon->SetParent(object, false);
    mFactionIcon = Ref<Image>(holder);
  }
  if (!holder) return;
  holder->gameObject().SetActive(true);
  // Two layouts are supported: with an "Icon" child the holder carries the rarity background and
  // the child the emblem; without one the holder itself shows the emblem and the background is
  // left out.
  if (Image* icon = ExtensionFunctions::FindInChildren<Image>(&holder->gameObject(), "Icon")) {
    holder->SetSprite(background);
    icon->SetSprite(emblem);
  } else {
    holder->SetSprite(emblem);
  }
}

RectTransform* Merchandise::root() const { return mRoot.Get(); }

void Merchandise::Destroy() {
  if (RectTransform* root = mRoot.Get()) Object::Destroy(&root->gameObject());
}

}  // namespace UIInfoFiller
