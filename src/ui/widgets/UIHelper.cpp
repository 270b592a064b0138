#include "ui/widgets/UIHelper.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "tables/ExpeditionBoosterTable.h"
#include "tables/GearTable.h"
#include "tables/MerchHelper.h"
#include "tables/MerchInfo.h"
#include "tables/XenoTable.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void BindTexture(RawImage* image, const std::string& bundle, const std::string& asset) {
  image->SetTexture(bundle + "/" + asset);
  image->SetEnabled(true);
}

std::string PortraitName(const PawnTable::Data& row, int32_t skinKind) {
  return skinKind > 0 ? TextFormat::Format("{0}_{1}", row.mIconBundleAssetName, skinKind) : row.mIconBundleAssetName;
}

// How an amount follows a merchandise name.
enum class AmountForm {
  None,     // the name alone
  Plain,    // "{0} x {1}", the amount as a whole number
  Grouped,  // "{0} x {1}", the amount with group separators
  Short,    // "{0} x {1}", the amount short-handed in thousands or millions
  Tight,    // "{0}x{1}", the amount as a whole number
};

struct MerchName {
  std::string name;
  AmountForm form = AmountForm::None;
};

// "type_kind", the code of a merchandise without its amount.
std::string MerchCode(MerchType type, int32_t kind) {
  return TextFormat::Format("{0}_{1}", static_cast<int32_t>(type), kind);
}

std::string PawnName(int32_t kind) {
  const auto row = PawnTable::Get(kind);
  return row ? Localization::Get(row->mNameID) : std::string();
}

// A gear without a row reads "G" and its kind.
std::string GearName(int32_t kind) {
  const auto row = GearTable::Get(kind);
  return row ? Localization::Get(row->mNameID) : TextFormat::Format("G{0}", kind);
}

MerchName NameOf(const MerchInfo& m) {
  using T = MerchType;
  using F = AmountForm;
  const int32_t d0 = m.mData0;
  switch (m.mType) {
    case T::Money0:
    case T::Money1:
      return {Localization::Get(TextFormat::Format("money_{0}", static_cast<int32_t>(m.mType) - 1)), F::Grouped};
    case T::Summon: return {MerchHelper::SummonResourceName(d0), F::Plain};
    case T::TarotCard: return {Localization::Get("tarotcard_merch_name"), F::Plain};
    case T::ExpScroll: return {Localization::Get(TextFormat::Format("exp_scroll_{0}", d0)), F::Plain};
    case T::Badge: return {Localization::Get(TextFormat::Format("badge_{0}", d0)), F::Plain};
    case T::Ore: return {Localization::Get(TextFormat::Format("ore_{0}", d0)), F::Plain};
    case T::Dust: return {Localization::Get(TextFormat::Format("dust_{0}", d0)), F::Plain};
    case T::AccountExp: return {Localization::Get("account_exp"), F::Short};
    case T::PawnExp: return {Localization::Get("total_pawn_exp"), F::Short};
    case T::ArenaMedal: return {Localization::Get("arena_medal"), F::Plain};
    case T::FormationCredit: return {Localization::Get("formation_credit"), F::Plain};
    case T::SummonByproduct: return {Localization::Get("summon_byproduct"), F::Plain};
    case T::ExpeditionBooster: return {Localization::Get(TextFormat::Format("expedition_booster_{0}", d0)), F::Tight};
    case T::BattleTicket: return {Localization::Get("battle_ticket"), F::Plain};
    case T::VipTicket: return {Localization::Get(TextFormat::Format("vip_point_{0}", d0)), F::Plain};
    case T::XenoMoney: return {Localization::Get(XenoTable::GetXenoMoneyNameKey(d0)), F::Plain};
    case T::LegionCoin: return {Localization::Get("legion_coin"), F::Plain};
    case T::AccelerationTicketSilver:
    case T::AccelerationTicketExperience:
    case T::AccelerationTicketHangUp:
    case T::AccelerationTicketBadge:
    case T::PassiveSkillRandBox:
      return {Localization::Get(TextFormat::Format("item_name_{0}", MerchCode(m.mType, d0))), F::Plain};
    case T::ReinforceOil: return {Localization::Get(TextFormat::Format("reinforce_oil_{0}", d0)), F::Plain};
    case T::Crystal: return {Localization::Get("crystal"), F::Plain};
    case T::XarenaHonor: return {Localization::Get("honor"), F::Plain};
    case T::RandomFactionPawnShard3: return {Localization::Get("random_faction_pawn_shard"), F::None};
    case T::TalentPoint: return {Localization::Get("talent_point"), F::Plain};
    case T::Pawn: return {PawnName(d0), F::None};
    case T::Gear: return {GearName(d0), F::None};
    case T::PawnShard: return {TextFormat::Format(Localization::Get("pawn_shard"), PawnName(d0)), F::Tight};
    case T::GearShard: return {TextFormat::Format(Localization::Get("gear_shard"), GearName(d0)), F::Tight};
    case T::SkinShard: return {Localization::Get("skin_shard"), F::Tight};
    case T::PawnGachaShard: return {Localization::Get(TextFormat::Format("pawn_gacha_shard_{0}", d0)), F::Tight};
    case T::Lootcrate: return {Localization::Get(TextFormat::Format("lootcrate_{0}", d0)), F::Tight};
    case T::LootcrateKey: return {Localization::Get(TextFormat::Format("lootcrate_key_{0}", d0)), F::Plain};
    case T::GuildPoint: return {Localization::Get("guild_point"), F::Plain};
    case T::AwakeningJewel: return {Localization::Get(TextFormat::Format("awakening_jewel_{0}", d0)), F::Plain};
    case T::HalidomReinforcePoint: return {Localization::Get("halidom_reinforce_point"), F::Plain};
    case T::SkillExp: return {Localization::Get("skill_exp"), F::Plain};
    case T::FriendPoint: return {Localization::Get("friend_point"), F::Plain};
    case T::RealmArtifact: return {Localization::Get(TextFormat::Format("realm_artifact_{0}", d0)), F::None};
    case T::MazeReviveStone: return {Localization::Get("maze_revive_stone"), F::Plain};
    default: return {};
  }
}

// The entry of the holder's icon set that a resource type shows, or -1 when the type
// takes its icon elsewhere (or has none).
int HolderIconIndex(const MerchInfo& m, MerchType& type) {
  using T = MerchType;
  type = m.mType;
  switch (m.mType) {
    case T::Money0: case T::Money1: case T::Summon: case T::TarotCard: case T::ExpScroll: case T::Badge:
    case T::Ore: case T::Dust: case T::AccountExp: case T::PawnExp: case T::ArenaMedal: case T::FormationCredit:
    case T::SummonByproduct: case T::BattleTicket: case T::VipTicket: case T::LegionCoin: case T::Crystal:
    case T::XarenaHonor: case T::TalentPoint: case T::GuildPoint: case T::AwakeningJewel:
    case T::HalidomReinforcePoint: case T::SkillExp: case T::FriendPoint: case T::RealmCredit:
    case T::RealmCurrency: case T::RealmEnergy: case T::MazeReviveStone:
      return m.mData0;
    case T::ExpeditionBooster: {
      const auto row = ExpeditionBoosterTable::Get(m.mData0);
      return row && row->mDropRateBoost > 0.01f ? 0 : 1;
    }
    case T::AccelerationTicketExperience:
      return Localization::language() == SystemLanguage::ChineseTraditional ? 1 : 0;
    case T::AccelerationTicketSilver: case T::AccelerationTicketHangUp: case T::ReinforceOil:
    case T::AccelerationTicketBadge: case T::PassiveSkillRandBox:
      return 0;
    case T::RandomFactionPawnShard3:
      type = T::PawnGachaShard;
      return 1;
    case T::PawnGachaShard: return (m.mData0 - 1) / 2;
    case T::Lootcrate: case T::LootcrateKey: return m.mData0 - 1;
    default: return -1;
  }
}

}  // namespace

std::string UIHelper::GetMerchandiseName(const MerchInfo& merch) {
  const MerchName n = NameOf(merch);
  const int32_t amount = merch.mData1;
  switch (n.form) {
    case AmountForm::None: return n.name;
    case AmountForm::Plain: return TextFormat::Format("{0} x {1}", n.name, amount);
    case AmountForm::Grouped: return TextFormat::Format("{0} x {1:N0}", n.name, amount);
    case AmountForm::Short:
      return TextFormat::Format("{0} x {1}", n.name, StringHelper::ShortHandDigit(int64_t{amount}, "N0"));
    case AmountForm::Tight: return TextFormat::Format("{0}x{1}", n.name, amount);
  }
  return n.name;
}

void UIHelper::SetupIcon(const MerchInfo& merch, RawImage* image, const UIRuntimeSpriteHolder& sprites) {
  if (!image) return;
  switch (merch.mType) {
    case MerchType::Pawn:
    case MerchType::PawnShard:
      image->SetEnabled(false);
      if (const auto row = PawnTable::Get(merch.mData0)) SetupIcon(*row, image);
      return;
    case MerchType::Gear:
    case MerchType::GearShard: {
      image->SetEnabled(false);
      image->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
      const auto row = GearTable::Get(merch.mData0);
      // Skill scrolls and skins draw their icons from other rows, not built here.
      if (row && row->mType != GearType::Skill && row->mType != GearType::Skin)
        BindTexture(image, row->mIconBundleName, row->mIconBundleAssetName);
      return;
    }
    case MerchType::XenoMoney:
      BindTexture(image, "xeno/icon/misc", TextFormat::Format("Xeno_Money_{0}", merch.mData0));
      return;
    default: break;
  }
  MerchType type = merch.mType;
  const int index = HolderIconIndex(merch, type);
  if (const std::string* texture = sprites.GetMerchandiseIcon(type, index)) {
    image->SetTexture(*texture);
    image->SetEnabled(true);
    image->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
  }
}

void UIHelper::SetupIcon(const Wrapper::Pawn& pawn, RawImage* image) {
  if (!image) return;
  image->SetEnabled(false);
  const auto& row = pawn.data();
  if (!row) return;
  BindTexture(image, row->mIconBundleName, PortraitName(*row, pawn.GetDisplaySkinKind()) + "_Icon");
}

void UIHelper::SetupIcon(const PawnTable::Data& row, RawImage* image) {
  if (!image) return;
  image->SetEnabled(false);
  BindTexture(image, row.mIconBundleName, row.mIconBundleAssetName + "_Icon");
}

void UIHelper::SetupHalfPortrait(const Wrapper::Pawn& pawn, RawImage* image, Image* background) {
  (void)background;
  if (!image) return;
  image->SetEnabled(false);
  const auto& row = pawn.data();
  if (!row) return;
  image->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
  BindTexture(image, row->mIconBundleName, PortraitName(*row, pawn.GetDisplaySkinKind()) + "_Half");
}

void UIHelper::SetupStarGrid(const Wrapper::Pawn& pawn, GameObject* grid) { SetupStarGrid(pawn.rarity(), 5, grid); }

void UIHelper::SetupStarGrid(int32_t stars, int32_t maximum, GameObject* grid) {
  if (!grid) return;
  GameObject* normal = grid->Find("Template_0");
  GameObject* over = grid->Find("Template_1");
  GameObject* empty = grid->Find("TemplateEmpty");
  if (normal) normal->SetActive(false);
  if (over) over->SetActive(false);
  std::vector<GameObject*> old;
  for (int i = 0; i < grid->childCount(); ++i) {
    GameObject* child = grid->GetChild(i);
    if (child != normal && child != over && child != empty) old.push_back(child);
  }
  for (GameObject* child : old) Object::Destroy(child);

  const bool overMaximum = stars > maximum;
  // At most one row of stars, whatever count a record carries.
  const int32_t n = std::clamp(overMaximum ? stars - maximum : stars, 0, std::max(0, maximum));
  if (GameObject* source = overMaximum ? over : normal)
    for (int32_t i = 0; i < n; ++i) Instantiate(*source, grid)->SetActive(true);
  if (empty) {
    for (int32_t i = n; i < maximum; ++i) Instantiate(*empty, grid)->SetActive(true);
    empty->SetActive(false);
  }
}

glm::vec2 UIHelper::GetActualSizeOfRectTransform(const RectTransform& rect) {
  glm::vec2 size(0.0f);
  glm::vec2 factor(1.0f);
  for (const RectTransform* r = &rect; r; r = r->parentRect()) {
    size += factor * r->sizeDelta();
    const glm::vec2 span = r->anchorMax() - r->anchorMin();
    if (span.x == 0.0f && span.y == 0.0f) break;
    factor = span;
  }
  return size;
}
