/*
 * Turns one shard stock into an item card. Refresh first resolves the merchandise type into a hero
 * row, a gear row or neither, together with a rarity, and the frame index derived from that rarity
 * then picks the frame, background and gacha texture. Icon, name and emblem follow from the same
 * type and rows. The order of the icon steps matters, because a hero's portrait may borrow the
 * item icon that an earlier step has just switched off. The emblem object is created on demand and
 * afterwards only hidden or shown.
 */
#include "ui/widgets/UIInfoFillerShard.h"

#include <algorithm>
#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ShardInstance.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "tables/GearTable.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace UIInfoFiller {

namespace {

template <class T>
Ref<T> FindShardPart(GameObject* root, std::string_view name) {
  return Ref<T>(ExtensionFunctions::FindInHierarchy<T>(root, name));
}

template <class G>
void ShardEnable(const Ref<G>& widget, bool on) {
  if (G* w = widget.Get()) w->SetEnabled(on);
}

// Covers the types that share the gacha shard texture: the two named ones and the numeric range
// that IsFactionShard tests.
bool IsGachaShard(MerchType type) {
  const auto n = static_cast<int32_t>(type);
  return type == MerchType::PawnGachaShard || type == MerchType::RandomFactionPawnShard3 || (n >= 1110 && n <= 1115);
}
// In this range the offset from 1110 is the faction: 1113 stands for faction 3.
// RandomFactionPawnShard3 is left out because it carries its faction in mKind instead.
bool IsFactionShard(MerchType type) {
  const auto n = static_cast<int32_t>(type);
  return n >= 1110 && n <= 1115;
}

}  // namespace

Shard::Shard(GameObject* root) : mRoot(root) {
  mIconBg = FindShardPart<Image>(root, "IconBg");
  mIconFrame = FindShardPart<Image>(root, "IconFrame");
  mNumberBg = FindShardPart<Image>(root, "NumberBg");
  mNumber = FindShardPart<Text>(root, "Number");
  mIcon = FindShardPart<RawImage>(root, "Icon");
  mIconPawn = FindShardPart<RawImage>(root, "IconPawn");
  mName = FindShardPart<Text>(root, "Name");
  mShardIndicator = FindShardPart<Image>(root, "ShardIndicator");
}

void Shard::Refresh(const std::shared_ptr<DataStructure::ShardInstance>& shard, const UIRuntimeSpriteHolder& sprites) {
  mShard = shard;
  // An empty slot keeps the first frame and background, so the card still has its shape, while
  // icons, count and shard mark are turned off and the name is blanked.
  if (!shard) {
    if (Image* frame = mIconFrame.Get()) frame->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, 0));
    if (Image* bg = mIconBg.Get()) bg->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, 0));
    ShardEnable(mNumberBg, false);
    ShardEnable(mNumber, false);
    ShardEnable(mIcon, false);
    ShardEnable(mIconPawn, false);
    ShardEnable(mShardIndicator, false);
    if (Text* name = mName.Get()) name->SetText("");
    HideFactionIcon();
    return;
  }
  const DataStructure::ShardInstance& s = *shard;
  std::shared_ptr<PawnTable::Data> hero;
  std::shared_ptr<GearTable::Data> gear;
  int rarity = 1;
  bool skin = false;
  switch (s.mType) {
    case MerchType::PawnShard:
      hero = PawnTable::Get(s.mKind);
      // Two exchange rarities share one frame: 1 and 2 give rarity 1, and 5 gives (5 + 1) / 2 = 3,
      // which is frame index 2.
      rarity = hero ? (hero->mShardExchangeRarity + 1) / 2 : 1;
      break;
    case MerchType::GearShard:
      gear = GearTable::Get(s.mKind);
      rarity = gear ? gear->mRarity : 1;
      break;
    case MerchType::SkinShard:
      gear = GearTable::Get(s.mKind);
      // The rarity stays 1 for skins, so they take the first background; their frame is chosen
      // separately below.
      skin = true;
      break;
    case MerchType::RandomFactionPawnShard3:
      // mKind holds the faction for this type, so it cannot supply a rarity; the fixed 2 gives
      // frame index 1.
      rarity = 2;
      break;
    default:
      // For these types mKind is the rarity step: kind 5 gives 3 and so frame index 2. Types not
      // handled at all keep rarity 1.
      if (IsGachaShard(s.mType)) rarity = (s.mKind + 1) / 2;
      break;
  }
  // A row without a rarity, or a kind below 1, still shows the first frame.
  const int frame = std::max(rarity, 1) - 1;

  if (Image* frameImage = mIconFrame.Get()) {
    // A skin uses its own frame when the holder has one, and otherwise falls back to the rarity
    // frame at index 0.
    frameImage->SetSprite(skin && !sprites.skinFrame.empty()
                              ? sprites.skinFrame
                              : UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, frame));
    frameImage->gameObject().SetActive(true);
  }
  if (Image* bg = mIconBg.Get()) bg->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, frame));
  ShardEnable(mNumberBg, true);
  if (RawImage* icon = mIcon.Get()) {
    if (gear && skin) {
      UIHelper::SetupSkinIcon(gear->mKind, icon);
    } else if (gear) {
      // Switched off before the bind, so the previous shard's picture does not stay up beside the
      // new name.
      icon->SetEnabled(false);
      UIHelper::BindTexture(icon, gear->mIconBundleName, gear->mIconBundleAssetName);
    } else if (IsGachaShard(s.mType)) {
      // Without a texture in the holder the card shows no icon rather than the last one.
      const std::string* texture = sprites.GetMerchandiseIcon(MerchType::PawnGachaShard, frame);
      if (texture) {
        icon->SetTexture(*texture);
        // Selects the whole texture, whatever part of a texture the image showed before.
        icon->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
      }
      icon->SetEnabled(texture != nullptr);
    } else {
      icon->SetEnabled(false);
    }
  }
  // A card without a hero icon of its own shows the hero's portrait in its item icon.
  RawImage* heroIcon = mIconPawn.Get() ? mIconPawn.Get() : mIcon.Get();
  // Has to run after the item icon block: on a card without "IconPawn" that block has just
  // disabled the item icon, and the hero's portrait is then set up in it.
  if (hero && heroIcon) UIHelper::SetupIcon(*hero, heroIcon);
  else if (RawImage* icon = mIconPawn.Get()) icon->SetEnabled(false);
  // A hero or gear row supplies the name; otherwise the type picks a text key. Type PawnGachaShard
  // with kind 3 reads "pawn_gacha_shard_3", and type 1112 reads "pawn_gacha_faction_shard_2".
  if (Text* name = mName.Get()) {
    const auto n = static_cast<int32_t>(s.mType);
    if (hero) name->SetText(Localization::Get(hero->mNameID));
    else if (gear) name->SetText(Localization::Get(gear->mNameID));
    else if (s.mType == MerchType::PawnGachaShard)
      name->SetText(Localization::Get(TextFormat::Format("pawn_gacha_shard_{0}", s.mKind)));
    else if (IsFactionShard(s.mType))
      name->SetText(Localization::Get(TextFormat::Format("pawn_gacha_faction_shard_{0}", n - 1110)));
    else if (s.mType == MerchType::RandomFactionPawnShard3)
      name->SetText(Localization::Get("random_faction_pawn_shard"));
  }
  if (Text* number = mNumber.Get()) {
    number->SetEnabled(true);
    number->SetText(TextFormat::Format("{0}", s.mAmount));
  }
  ShardEnable(mShardIndicator, true);
  // Every refresh either places the emblem or hides it, so a card reused for another shard does
  // not keep an old one.
  if (s.mType == MerchType::RandomFactionPawnShard3) AddFactionIcon(s.mKind, sprites);
  else if (IsFactionShard(s.mType)) AddFactionIcon(static_cast<int32_t>(s.mType) - 1110, sprites);
  else HideFactionIcon();
}

void Shard::AddFactionIcon(int32_t faction, const UIRuntimeSpriteHolder& sprites) {
  GameObject* root = mRoot.Get();
  if (!root || faction < 1 || faction > 5) return HideFactionIcon();
  const RectTransform* rootRect = root->GetComponent<RectTransform>();
  const float w = rootRect ? rootRect->rect().width : 0.0f;
  GameObject* icon = mFactionIcon.Get();
  // Parented to the card's root, so it goes when the root is destroyed. Size and position are set
  // again on each call, which follows a change in the card's width.
  if (!icon) {
    icon = GameObject::Create("FactionIcon");
    (void)icon->AddComponent<RectTransform>();
    (void)icon->AddComponent<Image>();
    icon->SetParent(root, false);
    mFactionIcon = Ref<GameObject>(icon);
  }
  if (RectTransform* rect = icon->GetComponent<RectTransform>()) {
    rect->SetSizeDelta({0.3f * w, 0.3f * w});
    // On a card 200 wide the emblem is 60 wide and sits at (-70, 70), so its left edge is at -100,
    // the card's edge measured from its centre. The vertical offset also comes from the width.
    rect->SetAnchoredPosition({-(w / 2.0f - 0.15f * w), w / 2.0f - 0.15f * w});
  }
  icon->SetActive(true);
  if (Image* image = icon->GetComponent<Image>()) image->SetSprite(sprites.GetFactionSprite(faction).value_or(""));
}

void Shard::HideFactionIcon() {
  if (GameObject* icon = mFactionIcon.Get()) icon->SetActive(false);
}

void Shard::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::DestroyImmediate(root);
}

}  // namespace UIInfoFiller
