#include "ui/widgets/UIInfoFillerMerchandise.h"

#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "model/MerchHelperAccount.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// What a merchandise type shows besides its icon.
struct Look {
  int32_t raritySeed = 1;
  bool amount = true;      // the amount may be shown
  bool shortHand = false;  // in thousands or millions
  bool shard = false;      // the shard mark
  bool skill = false;      // a skill scroll: no rarity background or frame
  bool skinFrame = false;  // the skin frame instead of the rarity frame
};

Look LookOf(const MerchInfo& m) {
  using T = MerchType;
  Look look;
  switch (m.mType) {
    case T::Money0: case T::AccountExp: case T::PawnExp:
      look.shortHand = true;
      break;
    case T::AccelerationTicketSilver: case T::AccelerationTicketExperience: case T::AccelerationTicketHangUp:
    case T::ReinforceOil: case T::AccelerationTicketBadge:
      look.raritySeed = m.mData0 + 1;
      break;
    case T::RandomFactionPawnShard3:
      look.raritySeed = 2;
      look.shard = true;
      break;
    case T::Pawn:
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
    default: break;
  }
  return look;
}

template <class G>
void Enable(const Ref<G>& widget, bool enabled) {
  if (G* w = widget.Get()) w->SetEnabled(enabled);
}

}  // namespace

namespace UIInfoFiller {

Merchandise::Merchandise(GameObject* root, bool tooltips) : mTooltips(tooltips) {
  if (!root) return;
  mRoot = root->GetComponent<RectTransform>();
  mIconBg = ExtensionFunctions::FindInHierarchy<Image>(root, "IconBg");
  mIconFrame = ExtensionFunctions::FindInHierarchy<Image>(root, "IconFrame");
  mIcon = ExtensionFunctions::FindInHierarchy<RawImage>(root, "Icon");
  mIconPawn = ExtensionFunctions::FindInHierarchy<RawImage>(root, "IconPawn");
  mNumberBg = ExtensionFunctions::FindInHierarchy<Image>(root, "NumberBg");
  mNumberTag = ExtensionFunctions::FindInHierarchy<Image>(root, "NumberTag");
  mNumber = ExtensionFunctions::FindInHierarchy<Text>(root, "Number");
  mShardIndicator = ExtensionFunctions::FindInHierarchy<Image>(root, "ShardIndicator");
}

void Merchandise::Refresh(const MerchInfo& merch, bool displayAmount, const UIRuntimeSpriteHolder& sprites) {
  if (RectTransform* root = mRoot.Get(); root && !root->gameObject().activeInHierarchy())
    root->gameObject().SetActive(true);
  mInfo = merch;
  const Look look = LookOf(merch);
  const int frame = MerchHelper::GetMerchRarity(merch, look.raritySeed) - 1;

  Enable(mShardIndicator, look.shard);
  const bool heroIcon = merch.mType == MerchType::Pawn || merch.mType == MerchType::PawnShard;
  if (RawImage* icon = mIcon.Get()) {
    if (heroIcon || look.skill) icon->SetEnabled(false);
    else UIHelper::SetupIcon(merch, icon, sprites);
  }
  if (RawImage* icon = mIconPawn.Get()) {
    if (heroIcon) UIHelper::SetupIcon(merch, icon, sprites);
    else icon->SetEnabled(false);
  }
  if (Image* bg = mIconBg.Get()) {
    bg->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityIconBg, frame));
    bg->SetEnabled(!look.skill);
  }
  if (Image* frameImage = mIconFrame.Get()) {
    frameImage->SetSprite(look.skinFrame && !sprites.skinFrame.empty()
                              ? sprites.skinFrame
                              : UIRuntimeSpriteHolder::At(sprites.pawnRarityIconFrame, frame));
    frameImage->gameObject().SetActive(!look.skill);
  }

  const bool show = displayAmount && look.amount;
  if (Image* tag = mNumberTag.Get()) {
    tag->gameObject().SetActive(show);
    if (show) tag->SetSprite(UIRuntimeSpriteHolder::At(sprites.pawnRarityNumberTag, frame));
  }
  Enable(mNumberBg, show);
  if (Text* number = mNumber.Get()) {
    number->SetEnabled(show);
    if (show)
      number->SetText(look.shortHand ? StringHelper::ShortHandDigit(int64_t{merch.mData1}, "N0")
                                     : TextFormat::Format("{0:N0}", merch.mData1));
  }
}

}  // namespace UIInfoFiller
