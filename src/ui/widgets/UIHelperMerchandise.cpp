// The merchandise side of UIHelper: names, descriptions, sprite tags, icons and held
// amounts of every MerchType, the quality grids, the money tags and the VIP texts.

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "state/LocalFriendList.h"
#include "state/LocalLegion.h"
#include "state/LocalPlayer.h"
#include "state/LocalXarena.h"
#include "tables/ExpeditionBoosterTable.h"
#include "tables/GearTable.h"
#include "tables/MerchHelper.h"
#include "tables/MerchInfo.h"
#include "tables/PawnTable.h"
#include "tables/SuitMapTable.h"
#include "tables/SummonPoolTable.h"
#include "tables/XenoTable.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// How an amount follows a merchandise name.
enum class AmountForm {
  None,     // the name alone
  Plain,    // "{0} x {1}", the amount as a whole number
  Grouped,  // "{0} x {1}", the amount with group separators
  Short,    // "{0} x {1}", the amount short-handed in thousands or millions
  Tight,    // "{0}x{1}", the amount as a whole number
};

// The default form is None, so an empty result reads as no text at all rather than as a bare
// amount.
struct MerchName {
  std::string name;
  AmountForm form = AmountForm::None;
};

// An unknown hero gives an empty name, unlike an unknown gear below, which still shows its kind.
std::string MerchPawnName(int32_t kind) {
  const auto row = PawnTable::Get(kind);
  return row ? Localization::Get(row->mNameID) : std::string();
}

// A gear without a row reads "G" and its kind.
std::string MerchGearName(int32_t kind) {
  const auto row = GearTable::Get(kind);
  return row ? Localization::Get(row->mNameID) : TextFormat::Format("G{0}", kind);
}

// The texts of a type that follow from its kind alone: the keys of its name and of its
// description, and the name of its sprite; "{0}" in them stands for the kind, "{1}" for
// the type's number. Null where the type has no such text or composes it itself (in
// NameOf, DescOf and SpriteCodeOf).
struct MerchTexts {
  // The key that TextsOf searches by. A type should have a single entry, since the first match
  // wins.
  MerchType type;
  const char* name;
  // Read by NameOf only when name is set; entries without a name carry None.
  AmountForm form;
  const char* desc;
  const char* sprite;
};

// Shared by the item types, which differ just in their number: a type numbered 30 with kind 2
// reads the key "item_name_30_2".
constexpr const char* kItemName = "item_name_{1}_{0}";
constexpr const char* kItemDesc = "merch_desc_item_{1}_{0}";
// The ending is fixed at 0, so all kinds of one item type share a sprite.
constexpr const char* kItemSprite = "item_{1}_0";

// Adding a type here covers its name, description and sprite tag. Its icon and held amount come
// from the separate switches in HolderIconIndex and HeldOf, where a type without a case gets index
// -1 and an amount of 0.
constexpr MerchTexts kMerchTexts[] = {
    {MerchType::Money0, "money_0", AmountForm::Grouped, "merch_desc_money_0", "money_0"},
    {MerchType::Money1, "money_1", AmountForm::Grouped, "merch_desc_money_1", "money_1"},
    {MerchType::Summon, nullptr, AmountForm::None, "merch_desc_summon_{0}", nullptr},
    {MerchType::TarotCard, "tarotcard_merch_name", AmountForm::Plain, "tarotcard_merch_desc", "tarot_card"},
    {MerchType::ExpScroll, "exp_scroll_{0}", AmountForm::Plain, "merch_desc_exp_{0}", "exp_scroll_{0}"},
    {MerchType::Badge, "badge_{0}", AmountForm::Plain, "merch_desc_badge_{0}", "badge_{0}"},
    {MerchType::Ore, "ore_{0}", AmountForm::Plain, "merch_desc_ore_{0}", "ore_{0}"},
    {MerchType::Dust, "dust_{0}", AmountForm::Plain, "merch_desc_dust", "dust_{0}"},
    {MerchType::AccountExp, "account_exp", AmountForm::Short, "merch_desc_accountExp", nullptr},
    {MerchType::PawnExp, "total_pawn_exp", AmountForm::Short, "merch_desc_pawnExp", "pawn_exp"},
    {MerchType::ArenaMedal, "arena_medal", AmountForm::Plain, "merch_desc_arena_medal", "arena_medal"},
    {MerchType::FormationCredit, "formation_credit", AmountForm::Plain, "merch_desc_formation_credit",
     "formation_credit"},
    {MerchType::SummonByproduct, "summon_byproduct", AmountForm::Plain, "merch_desc_summon_byproduct",
     "summon_byproduct"},
    {MerchType::ExpeditionBooster, "expedition_booster_{0}", AmountForm::Tight, nullptr, "booster_{0}"},
    {MerchType::BattleTicket, "battle_ticket", AmountForm::Plain, "merch_desc_battle_ticket", "battle_ticket"},
    {MerchType::VipTicket, "vip_point_{0}", AmountForm::Plain, "merch_desc_vip_point_{0}", "vip_{0}"},
    {MerchType::LegionCoin, "legion_coin", AmountForm::Plain, "merch_desc_legion_coin_{0}", "legion_coin"},
    {MerchType::AccelerationTicketSilver, kItemName, AmountForm::Plain, kItemDesc, kItemSprite},
    {MerchType::AccelerationTicketExperience, kItemName, AmountForm::Plain, kItemDesc, kItemSprite},
    {MerchType::AccelerationTicketHangUp, kItemName, AmountForm::Plain, kItemDesc, kItemSprite},
    {MerchType::ReinforceOil, "reinforce_oil_{0}", AmountForm::Plain, "merch_desc_reinforce_oil_{0}",
     "reinforce_oil_0"},
    {MerchType::AccelerationTicketBadge, kItemName, AmountForm::Plain, kItemDesc, kItemSprite},
    {MerchType::PassiveSkillRandBox, kItemName, AmountForm::Plain, kItemDesc, kItemSprite},
    {MerchType::Crystal, "crystal", AmountForm::Plain, "merch_desc_crystal", "crystal"},
    {MerchType::XarenaHonor, "honor", AmountForm::Plain, "merch_desc_honor", "honor"},
    {MerchType::RandomFactionPawnShard3, "random_faction_pawn_shard", AmountForm::None, kItemDesc, kItemSprite},
    {MerchType::TalentPoint, "talent_point", AmountForm::Plain, "merch_desc_talent_point", "talent_point"},
    {MerchType::SkinShard, "skin_shard", AmountForm::Tight, nullptr, nullptr},
    {MerchType::PawnGachaShard, "pawn_gacha_shard_{0}", AmountForm::Tight, nullptr, "p_shard_{0}"},
    {MerchType::PawnGachaFactionShard0, nullptr, AmountForm::None, nullptr, "p_shard_{0}"},
    {MerchType::PawnGachaFactionShard1, nullptr, AmountForm::None, nullptr, "p_shard_{0}"},
    {MerchType::PawnGachaFactionShard2, nullptr, AmountForm::None, nullptr, "p_shard_{0}"},
    {MerchType::PawnGachaFactionShard3, nullptr, AmountForm::None, nullptr, "p_shard_{0}"},
    {MerchType::PawnGachaFactionShard4, nullptr, AmountForm::None, nullptr, "p_shard_{0}"},
    {MerchType::PawnGachaFactionShard5, nullptr, AmountForm::None, nullptr, "p_shard_{0}"},
    {MerchType::Lootcrate, "lootcrate_{0}", AmountForm::Tight, "merch_desc_lootcrate_{0}", "lootcrate_{0}"},
    {MerchType::LootcrateKey, "lootcrate_key_{0}", AmountForm::Plain, "merch_desc_lootcrate_key_{0}", nullptr},
    {MerchType::GuildPoint, "guild_point", AmountForm::Plain, "merch_desc_guild_point", "guild_money"},
    {MerchType::AwakeningJewel, "awakening_jewel_{0}", AmountForm::Plain, "merch_desc_awakening_jewel_{0}", nullptr},
    {MerchType::HalidomReinforcePoint, "halidom_reinforce_point", AmountForm::Plain,
     "merch_desc_halidom_reinforce_point", nullptr},
    {MerchType::SkillExp, "skill_exp", AmountForm::Plain, "merch_desc_skill_exp", "skill_exp"},
    {MerchType::FriendPoint, "friend_point", AmountForm::Plain, "merch_desc_friend_point", "friend_point"},
    {MerchType::RealmCredit, nullptr, AmountForm::None, "merch_desc_realm_credit", nullptr},
    {MerchType::RealmCurrency, nullptr, AmountForm::None, "merch_desc_realm_currency", nullptr},
    {MerchType::RealmEnergy, nullptr, AmountForm::None, "merch_desc_realm_energy", nullptr},
    {MerchType::RealmArtifact, "realm_artifact_{0}", AmountForm::None, "realm_artifact_desc_{0}", nullptr},
    {MerchType::MazeReviveStone, "maze_revive_stone", AmountForm::Plain, "maze_revive_stone_desc", "maze_revive"},
};

// Null means the type has no entry; callers must test for it as well as for a null text inside the
// entry.
const MerchTexts* TextsOf(MerchType type) {
  for (const MerchTexts& texts : kMerchTexts)
    if (texts.type == type) return &texts;
  return nullptr;
}

// One text of the table with the kind and the type's number filled in; empty for none.
std::string Fill(const char* pattern, MerchType type, int32_t kind) {
  // The kind goes in as argument 0 and the type's number as argument 1, so "ore_{0}" with kind 2
  // gives "ore_2", while a pattern without placeholders names the same text for every kind.
  return pattern ? TextFormat::Format(pattern, kind, static_cast<int32_t>(type)) : std::string();
}

// Types whose name needs a table row or another helper are handled in the switch; the rest fall
// through to kMerchTexts. The amount is not added here, only the form it should take, so that
// GetMerchandiseNameNoAmount can use the same names.
MerchName NameOf(const MerchInfo& m) {
  using T = MerchType;
  using F = AmountForm;
  const int32_t d0 = m.mData0;
  switch (m.mType) {
    case T::Summon:
      return {MerchHelper::SummonResourceName(d0), F::Plain};
    case T::XenoMoney:
      return {Localization::Get(XenoTable::GetXenoMoneyNameKey(d0)), F::Plain};
    case T::Pawn:
      return {MerchPawnName(d0), F::None};
    case T::Gear:
      return {MerchGearName(d0), F::None};
    // The localised text is itself a pattern that takes the hero's name. For an unknown hero it is
    // filled with an empty name, while a gear shard gets "G" and the kind.
    case T::PawnShard:
      return {TextFormat::Format(Localization::Get("pawn_shard"), MerchPawnName(d0)), F::Tight};
    case T::GearShard:
      return {TextFormat::Format(Localization::Get("gear_shard"), MerchGearName(d0)), F::Tight};
    default:
      break;
  }
  const MerchTexts* texts = TextsOf(m.mType);
  // Covers both a type outside the table and one listed without a name, such as RealmCredit, whose
  // name GetMerchandiseNameNoAmount supplies.
  if (!texts || !texts->name) return {};
  return {Localization::Get(Fill(texts->name, m.mType, d0)), texts->form};
}

// The entry of the holder's icon set that a resource type shows, or -1 when the type
// takes its icon elsewhere (or has none).
int HolderIconIndex(const MerchInfo& m, MerchType& type) {
  using T = MerchType;
  // The out parameter starts as the merchandise's own type and is changed only where a type
  // borrows another type's icon set, so the caller must look the icon up by it and not by mType.
  type = m.mType;
  switch (m.mType) {
    case T::Money0:
    case T::Money1:
    case T::Summon:
    case T::TarotCard:
    case T::ExpScroll:
    case T::Badge:
    case T::Ore:
    case T::Dust:
    case T::AccountExp:
    case T::PawnExp:
    case T::ArenaMedal:
    case T::FormationCredit:
    case T::SummonByproduct:
    case T::BattleTicket:
    case T::VipTicket:
    case T::LegionCoin:
    case T::Crystal:
    case T::XarenaHonor:
    case T::TalentPoint:
    case T::GuildPoint:
    case T::AwakeningJewel:
    case T::HalidomReinforcePoint:
    case T::SkillExp:
    case T::FriendPoint:
    case T::RealmCredit:
    case T::RealmCurrency:
    case T::RealmEnergy:
    case T::MazeReviveStone:
      // For these types the kind is itself the index. It is not range-checked here; the caller
      // relies on GetMerchandiseIcon returning null when there is no icon.
      return m.mData0;
    case T::ExpeditionBooster: {
      const auto row = ExpeditionBoosterTable::Get(m.mData0);
      // Entry 0 is for boosters that raise the drop rate, entry 1 for the others and for a missing
      // row. The 0.01 threshold is the one BoosterDesc uses, and the two must agree or the icon
      // and text would describe different boosters.
      return row && row->mDropRateBoost > 0.01f ? 0 : 1;
    }
    case T::AccelerationTicketExperience:
      // Traditional Chinese has an entry of its own; every other language takes entry 0.
      return Localization::language() == SystemLanguage::ChineseTraditional ? 1 : 0;
    case T::AccelerationTicketSilver:
    case T::AccelerationTicketHangUp:
    case T::ReinforceOil:
    case T::AccelerationTicketBadge:
    case T::PassiveSkillRandBox:
      return 0;
    case T::RandomFactionPawnShard3:
      // Borrows the hero shard set at entry 1, the same picture that PawnGachaShard shows for kind
      // 3, as (3 - 1) / 2 = 1.
      type = T::PawnGachaShard;
      return 1;
    case T::PawnGachaShard:
      // Kinds 1, 3 and 5 give entries 0, 1 and 2. The division drops the remainder, so kind 2
      // shares entry 0 with kind 1.
      return (m.mData0 - 1) / 2;
    case T::Lootcrate:
    case T::LootcrateKey:
      // Kinds count from 1 and entries from 0. Kind 0 gives -1, the same value as a type without
      // an icon.
      return m.mData0 - 1;
    default:
      return -1;
  }
}

// The platform has a general Chinese value besides the simplified and traditional ones, so all
// three have to be tested.
bool IsChinese(SystemLanguage language) {
  return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
         language == SystemLanguage::ChineseTraditional;
}

int32_t TypeNumber(MerchType type) { return static_cast<int32_t>(type); }

// The description of a hero's trait skill, empty without one.
std::string TraitDesc(const PawnTable::Data& row) {
  // A trait of 0 or below means none; callers put the empty text into their pattern, which
  // therefore still reads without a trait.
  return row.mTrait > 0 ? PawnHelper::GetSkillDesc(row.mTrait) : std::string();
}

// The booster's values as the description shows them, coloured when a code is given.
std::string BoosterDesc(int32_t kind, std::string_view colorCode) {
  const auto row = ExpeditionBoosterTable::Get(kind);
  if (!row) return {};
  // Holds a view of the caller's code, so it must not outlive this call. With an empty code the
  // text passes through without a colour tag.
  const auto paint = [colorCode](std::string text) {
    return colorCode.empty() ? text : StringHelper::ColorString(text, colorCode);
  };
  const std::string hours = paint(TextFormat::Format("{0}", row->mDurationInHour));
  // The drop rate is tested first, so a row with both boosts describes just its drop rate. Either
  // way the pattern receives the percentage first and the hours second.
  if (row->mDropRateBoost > 0.01f)
    return TextFormat::Format(Localization::Get("merch_desc_booster_0"),
                              paint(StringHelper::PercentageString(row->mDropRateBoost)), hours);
  return TextFormat::Format(Localization::Get("merch_desc_booster_1"),
                            paint(StringHelper::PercentageString(row->mSilverRateBoost)), hours);
}

constexpr std::string_view kSuitColor = "B18767FF";

// Gems and skills have descriptions of their own. Other gear uses its row's text, followed by the
// suit effect when it belongs to a suit.
std::string GearDesc(int32_t kind) {
  const auto row = GearTable::Get(kind);
  if (!row) return {};
  switch (row->mType) {
    case GearType::Gem:
      // Two lookups are nested: the subtype picks the sentence and the faction picks the element
      // name put into it.
      return TextFormat::Format(Localization::Get(TextFormat::Format("merch_desc_gem_{0}", row->mSubType)),
                                Localization::Get(TextFormat::Format("gem_element_{0}", row->mFaction)));
    case GearType::Skill:
      // The kind of a skill gear is passed on as the skill's id, so the two share one numbering.
      return PawnHelper::GetSkillDesc(kind);
    default:
      break;
  }
  std::string desc = Localization::Get(row->mDescID);
  // A suit is itself a gear row, found through the map from the piece's kind. If either the
  // mapping or the suit's row is missing, the plain description is returned.
  const auto suit = SuitMapTable::Get(kind);
  const auto suitRow = suit ? GearTable::Get(suit->mSuitKind) : nullptr;
  if (!suitRow) return desc;
  // Gives the description, a heading and "suit name:suit effect" on three lines, with the last two
  // coloured. The text ends with a line break, unlike the plain description.
  return TextFormat::Format(
      "{0}\n{1}\n{2}\n", desc, StringHelper::ColorString(Localization::Get("suit_special_effect"), kSuitColor),
      StringHelper::ColorString(
          TextFormat::Format("{0}:{1}", Localization::Get(suitRow->mNameID), Localization::Get(suitRow->mDescID)),
          kSuitColor));
}

// Works like NameOf: composed descriptions in the switch, the rest from kMerchTexts. The colour
// code reaches boosters alone; the other types ignore it.
std::string DescOf(const MerchInfo& m, std::string_view colorCode) {
  using T = MerchType;
  const int32_t d0 = m.mData0;
  switch (m.mType) {
    case T::ExpeditionBooster:
      return BoosterDesc(d0, colorCode);
    case T::XenoMoney:
      return Localization::Get(XenoTable::GetXenoMoneyDescKey(d0));
    case T::Pawn: {
      const auto row = PawnTable::Get(d0);
      return row ? TextFormat::Format(Localization::Get("merch_desc_pawn"), Localization::Get(row->mNameID),
                                      TraitDesc(*row))
                 : std::string();
    }
    case T::Gear:
      return GearDesc(d0);
    case T::PawnShard: {
      const auto row = PawnTable::Get(d0);
      if (!row) return {};
      // The pattern takes the hero's name, the localised rarity and the trait in that order, so
      // translations must number their placeholders to match.
      return TextFormat::Format(
          Localization::Get("merch_desc_pawn_shard"), Localization::Get(row->mNameID),
          Localization::Get(TextFormat::Format("pawn_filter_rarity_{0}", row->mShardExchangeRarity)), TraitDesc(*row));
    }
    case T::GearShard: {
      const auto row = GearTable::Get(d0);
      return row ? TextFormat::Format(Localization::Get("merch_desc_gear_shard"), Localization::Get(row->mNameID))
                 : std::string();
    }
    case T::SkinShard: {
      const auto skin = GearTable::Get(d0);
      // A skin's subtype is the kind of the hero who wears it. The description names that hero and
      // not the skin, and is empty when either row is missing.
      const auto hero = skin ? PawnTable::Get(skin->mSubType) : nullptr;
      return hero ? TextFormat::Format(Localization::Get("merch_desc_skin_shard"), Localization::Get(hero->mNameID), 50)
                  : std::string();
    }
    case T::PawnGachaShard:
      // For this type the kind is a rarity number, so it picks the rarity's name directly without
      // a table row.
      return TextFormat::Format(Localization::Get("merch_desc_pawn_gacha_shard"),
                                Localization::Get(TextFormat::Format("pawn_filter_rarity_{0}", d0)));
    default:
      break;
  }
  const MerchTexts* texts = TextsOf(m.mType);
  // Types such as the faction shards have a sprite but no description and end here with an empty
  // text.
  if (!texts || !texts->desc) return {};
  return Localization::Get(Fill(texts->desc, m.mType, d0));
}

std::string SpriteTag(std::string_view name) { return TextFormat::Format("<sprite name=\"{0}\">", name); }

std::string SpriteCodeOf(MerchType t, int32_t d0) {
  // Kind 0 has no number in its sprite name: it gives "summon", while kind 3 gives "summon_3". The
  // table's patterns cannot express that, so its entry leaves the sprite null.
  if (t == MerchType::Summon) return d0 == 0 ? SpriteTag("summon") : SpriteTag(TextFormat::Format("summon_{0}", d0));
  const MerchTexts* texts = TextsOf(t);
  // With no sprite the tag is empty, and the callers still append their amount or name after it.
  if (!texts || !texts->sprite) return {};
  return SpriteTag(Fill(texts->sprite, t, d0));
}

template <class V, std::size_t N>
int64_t Counter(const std::array<V, N>& values, int32_t index) {
  // The index comes from merchandise data, so it is checked against the array's size: for an array
  // of 4, both -1 and 4 give 0 instead of reading outside it. The sign test must come first,
  // because a negative index would turn into a huge unsigned number.
  return index >= 0 && static_cast<std::size_t>(index) < N
             ? static_cast<int64_t>(values[static_cast<std::size_t>(index)])
             : 0;
}

// Runs in two stages. The first switch serves types whose amounts are held outside the account
// record, the second reads that record. A new type belongs in the first only if it can be answered
// without the account.
int64_t HeldOf(MerchType t, int32_t d0) {
  using T = MerchType;
  const int32_t type = TypeNumber(t);
  switch (t) {
    case T::Summon:
      return LocalPlayer::GetSummonResource(d0);
    case T::LegionCoin:
      return LocalLegion::playerInfo().mCoins;
    case T::AccelerationTicketSilver:
    case T::AccelerationTicketExperience:
    case T::AccelerationTicketHangUp:
    case T::AccelerationTicketBadge:
    case T::PassiveSkillRandBox:
    case T::RandomFactionPawnShard3:
    case T::PawnGachaFactionShard0:
    case T::PawnGachaFactionShard1:
    case T::PawnGachaFactionShard2:
    case T::PawnGachaFactionShard3:
    case T::PawnGachaFactionShard4:
    case T::PawnGachaFactionShard5:
      // Items are counted under the pair of type number and kind, so one call serves all of these
      // types.
      return LocalPlayer::GetItemAmount(type, d0);
    case T::XarenaHonor:
      return LocalXarena::Honor();
    case T::FriendPoint:
      return LocalFriendList::friendPoint();
    default:
      break;
  }
  const DataStructure::AccountInfo* a = LocalPlayer::accountInfo();
  // Without an account record every remaining type counts as 0. The types above have already
  // returned, so they do not depend on the record being there.
  if (!a) return 0;
  switch (t) {
    case T::Money0:
    case T::Money1:
      // The slot is the type's number less one. Renumbering the two monies in the enum would make
      // this read another slot, or give 0.
      return Counter(a->mMoney, type - 1);
    case T::ExpScroll:
      return Counter(a->mExpScrolls, d0);
    case T::Badge:
      return Counter(a->mBadges, d0);
    case T::Ore:
      // Only kind 0 is counted; other kinds of ore report 0.
      return d0 == 0 ? a->mOres[0] : 0;
    case T::Dust:
      return a->mDust;
    case T::PawnExp:
      return a->mPawnExp;
    case T::ArenaMedal:
      return a->mArenaMedal;
    case T::FormationCredit:
      return a->mFormationCredit;
    case T::SummonByproduct:
      return a->mSummonByproduct;
    case T::BattleTicket:
      return a->mBattleTicket;
    case T::VipTicket:
      return Counter(a->mVipTicket, d0);
    case T::ReinforceOil:
      return Counter(a->mReinforceOils, d0);
    case T::Crystal:
      return a->mCrystal;
    case T::TalentPoint:
      return a->mTalentPoint;
    case T::GuildPoint:
      return a->mGuildPoint;
    case T::AwakeningJewel:
      return Counter(a->mAwakeningJewel, d0);
    case T::HalidomReinforcePoint:
      return a->mHalidomReinforcePoint;
    case T::SkillExp:
      return a->mSkillExp;
    case T::RealmCredit:
      return a->mRealmCredit;
    case T::MazeReviveStone:
      return a->mMazeReviveStone;
    default:
      // Types such as Lootcrate, AccountExp and RealmCurrency have no counter and show 0, which a
      // caller cannot tell apart from holding none.
      return 0;
  }
}

// The sprites of one quality grid: the filled and the empty step of every tier.
void FillQualityGrid(int32_t quality, GameObject* root, int steps, const UIRuntimeSpriteHolder::SpriteList& filled,
                     const UIRuntimeSpriteHolder::SpriteList& empty) {
  // At least one step is needed, since the count divides below.
  if (!root || steps < 1) return;
  // Quality counts from 1. With 5 steps, quality 5 gives tier 0 with 5 steps filled, quality 6
  // tier 1 with 1 filled, and quality 7 tier 1 with 2. Quality 0 gives tier 0 with none filled.
  const int q = static_cast<int16_t>(quality) - 1;
  const int tier = q / steps;
  const int shown = q % steps + 1;
  // Stops at the shorter of the two counts: a root with fewer children shows fewer steps, and
  // further children are left untouched.
  for (int i = 0; i < steps && i < root->childCount(); ++i) {
    Image* image = root->GetChild(i)->GetComponent<Image>();
    // A child without an image still uses up its step, so the fill does not shift to the next
    // child.
    if (!image) continue;
    // The tier picks the entry in both lists, so the empty steps change their look with the tier
    // too.
    image->SetSprite(UIRuntimeSpriteHolder::At(i < shown ? filled : empty, tier));
    // Must follow the sprite change, because the native size is taken from the sprite now set.
    image->SetNativeSize();
  }
}

}  // namespace

std::string UIHelper::GetMerchandiseName(const MerchInfo& merch) {
  const MerchName n = NameOf(merch);
  // The second data field is the amount, the first the kind. The form None leaves it out, so a
  // hero or a gear reads the same whatever amount it carries.
  const int32_t amount = merch.mData1;
  switch (n.form) {
    case AmountForm::None:
      return n.name;
    case AmountForm::Plain:
      return TextFormat::Format("{0} x {1}", n.name, amount);
    case AmountForm::Grouped:
      return TextFormat::Format("{0} x {1:N0}", n.name, amount);
    case AmountForm::Short:
      return TextFormat::Format("{0} x {1}", n.name, StringHelper::ShortHandDigit(int64_t{amount}, "N0"));
    case AmountForm::Tight:
      return TextFormat::Format("{0}x{1}", n.name, amount);
  }
  // Reached only by a value outside the enum. As the switch has no default, compilers can warn
  // when a new form lacks a case.
  return n.name;
}

std::string UIHelper::GetMerchandiseNameNoAmount(const MerchInfo& merch, bool fullname) {
  // The Realm types have no name in kMerchTexts and get one here, while XarenaHonor reads a
  // different key from the one used with an amount. These names can therefore differ from
  // GetMerchandiseName beyond the missing amount.
  switch (merch.mType) {
    case MerchType::XarenaHonor:
      return Localization::Get("xarena_honor");
    case MerchType::RealmCredit:
      return Localization::Get("realm_credit");
    case MerchType::RealmCurrency:
      return Localization::Get("realm_currency");
    case MerchType::RealmEnergy:
      return Localization::Get("realm_energy");
    case MerchType::Gear:
      // Checked before the choice below, so that GetFullName is asked only about a gear that has a
      // row. Kind 12 without a row reads "G12" in both modes.
      if (!GearTable::Get(merch.mData0)) return TextFormat::Format("G{0}", merch.mData0);
      return fullname ? GearHelper::GetFullName(merch.mData0) : NameOf(merch).name;
    default:
      return NameOf(merch).name;
  }
}

std::string UIHelper::GetMerchandiseDesc(const MerchInfo& merch, std::string_view colorCode) {
  return DescOf(merch, colorCode);
}

std::string UIHelper::GetResourceSpriteCode(MerchType type, int32_t data0) { return SpriteCodeOf(type, data0); }

std::string UIHelper::GetResourceSpriteCodeAndDesc(const MerchInfo& merch) {
  return SpriteCodeOf(merch.mType, merch.mData0) + GetMerchandiseName(merch);
}

std::string UIHelper::GetResourceTagRichText(MerchType type, int32_t data0, int64_t amount) {
  return TextFormat::Format("{0} {1:N0}", SpriteCodeOf(type, data0), amount);
}

std::string UIHelper::GetResourceTagRichText1(MerchType type, int32_t data0, int64_t amount) {
  return TextFormat::Format("{0}x{1:N0}", SpriteCodeOf(type, data0), amount);
}

std::string UIHelper::MoneyTagString(int32_t moneyType, int64_t amount, bool colorize, bool twoLine) {
  // This is the money's own number, 0 or 1, and not its MerchType; it goes straight into the
  // sprite name and, when coloured, picks the entry of moneyColor.
  const int16_t type = static_cast<int16_t>(moneyType);
  const std::string tag = TextFormat::Format("<sprite name=\"money_{0}\">", type);
  const std::string value = TextFormat::Format("{0:N0}", amount);
  const char* gap = twoLine ? "\n" : " ";
  // Only the two monies have a colour.
  if (colorize && (type == 0 || type == 1))
    return TextFormat::Format("{0}{1}<color=#{2}>{3}</color>", tag, gap, moneyColor[type], value);
  // Also the way out for a number other than 0 and 1 when colour was asked for, which keeps the
  // index within moneyColor's two entries.
  return tag + gap + value;
}

// Types with a texture of their own are bound in the switch and return there. The others break out
// to the holder's icon set below.
void UIHelper::SetupIcon(const MerchInfo& merch, RawImage* image, const UIRuntimeSpriteHolder& sprites) {
  if (!image) return;
  switch (merch.mType) {
    case MerchType::Pawn:
    case MerchType::PawnShard:
      image->SetEnabled(false);
      // Picks the overload for a hero row, so the base look is shown. A hero shard gets the same
      // icon as the hero itself.
      if (const auto row = PawnTable::Get(merch.mData0)) SetupIcon(*row, image);
      return;
    case MerchType::Gear:
    case MerchType::GearShard: {
      image->SetEnabled(false);
      // A reused cell may have been framed on part of a texture, so the whole texture is selected
      // before any of the gear icons is bound.
      image->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
      const auto row = GearTable::Get(merch.mData0);
      if (!row) return;
      // A skill shows a scroll icon, a skin shows its hero wearing it, and any other gear uses the
      // bundle and asset of its own row.
      if (row->mType == GearType::Skill) BindTexture(image, "icons/res", GearHelper::GetSkillScrollIconName(*row));
      else if (row->mType == GearType::Skin) SetupSkinIcon(row->mKind, image);
      else BindTexture(image, row->mIconBundleName, row->mIconBundleAssetName);
      return;
    }
    case MerchType::SkinShard:
      // The kind of a skin shard is the skin's gear kind, so the shard looks the same as the skin.
      SetupSkinIcon(merch.mData0, image);
      return;
    case MerchType::XenoMoney:
      BindTexture(image, "xeno/icon/misc", TextFormat::Format("Xeno_Money_{0}", merch.mData0));
      return;
    case MerchType::RealmArtifact: {
      const std::string& texture = UIRuntimeSpriteHolder::At(sprites.realmArtifactIcons, merch.mData0);
      // Leaves the image as it was, unlike the holder path below, which hides it.
      if (texture.empty()) return;
      image->SetTexture(texture);
      image->SetEnabled(true);
      image->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
      return;
    }
    default:
      break;
  }
  // A copy, because HolderIconIndex may replace it with the type whose icon set is borrowed; the
  // lookup must use the changed value.
  MerchType type = merch.mType;
  const int index = HolderIconIndex(merch, type);
  const std::string* texture = sprites.GetMerchandiseIcon(type, index);
  // Without a texture in the holder the cell shows no icon rather than the last one.
  image->SetEnabled(texture != nullptr);
  if (!texture) return;
  image->SetTexture(*texture);
  image->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
}

// Goes from the skin's gear row to its hero's row. Asset "Hero" with skin 12 gives "Hero_12_Icon",
// the same name SetupIcon builds for a hero shown in that skin.
void UIHelper::SetupSkinIcon(int32_t skinKind, RawImage* image) {
  if (!image) return;
  // Hidden first, so either missing row leaves no picture from an earlier use.
  image->SetEnabled(false);
  const auto skin = GearTable::Get(skinKind);
  const auto hero = skin ? PawnTable::Get(skin->mSubType) : nullptr;
  if (!hero) return;
  BindTexture(image, hero->mIconBundleName, TextFormat::Format("{0}_{1}_Icon", hero->mIconBundleAssetName, skinKind));
}

void UIHelper::SetupQualityGrid(int32_t quality, GameObject* root, const UIRuntimeSpriteHolder& sprites) {
  FillQualityGrid(quality, root, sprites.qualityGroupNumber, sprites.qualityTag, sprites.qualityFrame);
}

void UIHelper::SetupQualityGridGem(int32_t element, int32_t quality, GameObject* root,
                                   const UIRuntimeSpriteHolder& sprites) {
  // An element outside the list leaves the grid with the sprites it had.
  if (element < 0 || static_cast<std::size_t>(element) >= sprites.qualityGem.size()) return;
  const auto& style = sprites.qualityGem[static_cast<std::size_t>(element)];
  FillQualityGrid(quality, root, sprites.qualityGroupNumber, style.qualityTagGem, style.qualityFrameGem);
}

int32_t UIHelper::GetSkinDisplayLevel(const Wrapper::Gear* gear) {
  // The added 1 keeps a skin of quality 0 (level 1) apart from the 0 that means no skin.
  return gear && gear->type() == GearType::Skin ? gear->quality() + 1 : 0;
}

std::string UIHelper::GetDefaultSkinDesc(const PawnTable::Data& row) {
  return TextFormat::Format(Localization::Get("skin_default_desc"), Localization::Get(row.mNameID));
}

std::string UIHelper::GetAttributeHelpString(int32_t attributeType) {
  return Localization::Get(TextFormat::Format("pawn_attribute_desc_{0}", attributeType));
}

float UIHelper::GetTypeSpeedScale(SystemLanguage language) { return IsChinese(language) ? 1.0f : 3.0f; }

bool UIHelper::GetGearVariantPrefixOrSuffix(SystemLanguage language) { return !IsChinese(language); }

int64_t UIHelper::GetResourceInStockNumber(MerchType type, int32_t data0) { return HeldOf(type, data0); }

std::string UIHelper::HeldOverCost(int64_t held, int64_t cost, const std::string& heldText,
                                   const std::string& costText) {
  // The numbers decide the colour, not the texts, which may be shortened. Holding 9 of 10 colours
  // the 9; holding exactly 10 leaves it plain, and the cost is never coloured.
  const std::string shown =
      held < cost ? StringHelper::ColorString(heldText, fontColorInsufficientCurrencyHashcode) : heldText;
  return TextFormat::Format("{0} / {1}", shown, costText);
}

std::string UIHelper::GetVipPrivilegeDesc(int32_t type, int32_t data0, int32_t data1) {
  (void)data0;
  // The text is looked up by type before the switch, which then decides only how data1 is put into
  // it. A new privilege needs both a text and a case, or the result is empty.
  const std::string fmt = Localization::Get(TextFormat::Format("vip_privilege_{0}", type));
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 19:
    case 20:
    case 21:
    case 22:
    case 29:
    case 30:
    case 50:
    case 53:
      return TextFormat::Format(fmt, data1);
    case 7:
    case 8:
    case 52:
      return TextFormat::Format(fmt, StringHelper::PercentageString(static_cast<float>(data1) / 100.0f));
    case 51:
      // Hours are turned into seconds, so 2 gives 7200. Widening before the multiplication keeps
      // large values from overflowing 32 bits.
      return TextFormat::Format(fmt, StringHelper::TimeSpanString(int64_t{data1} * 3600));
    case 26: {
      // Here data1 is the kind of a summon pool. Without its row the pattern is returned with its
      // placeholder unfilled.
      const auto pool = SummonPoolTable::Get(data1);
      if (!pool) return fmt;
      // The pool's name key is a number, and its decimal digits serve as the localisation key.
      std::string text = TextFormat::Format(fmt, Localization::Get(std::to_string(pool->mNameKey)));
      // A requirement above 0 adds a colon and the campaign chapter that unlocks the pool;
      // otherwise the text ends with the pool's name.
      if (pool->mRequirement > 0) {
        text += ':';
        text += TextFormat::Format(Localization::Get("feature_unlock_text_by_catalog"),
                                   StringHelper::CampaignChapterString(pool->mRequirement));
      }
      return text;
    }
    case 10:
    case 16:
    case 23:
    case 24:
    case 25:
    case 27:
    case 28:
    case 101:
    case 102:
    case 103:
      // These privileges have a fixed sentence, so data1 is ignored.
      return fmt;
    default:
      return {};
  }
}
