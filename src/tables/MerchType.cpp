/*
 * Converts between merchandise types and their spelled names through one constant array, which
 * both directions search from the front. Text that matches no name goes on to the integer parser
 * of TableReader, whose TableError becomes a false result. A number without a name is therefore
 * accepted on the way in but yields an empty name on the way out.
 */
#include "tables/MerchType.h"

#include <cstddef>
#include <utility>

#include "platform/TextParse.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

namespace {

// Nothing ties this array to the enumeration at compile time: an enumerator without an entry here
// would parse only as a number, and MerchTypeName would return empty for it.
constexpr std::pair<std::string_view, MerchType> kMerchTypeNames[] = {
    {"Nothing", MerchType::Nothing},
    {"Money0", MerchType::Money0},
    {"Money1", MerchType::Money1},
    {"Summon", MerchType::Summon},
    {"TarotCard", MerchType::TarotCard},
    {"ExpScroll", MerchType::ExpScroll},
    {"Badge", MerchType::Badge},
    {"Ore", MerchType::Ore},
    {"Dust", MerchType::Dust},
    {"AccountExp", MerchType::AccountExp},
    {"PawnExp", MerchType::PawnExp},
    {"ArenaMedal", MerchType::ArenaMedal},
    {"FormationCredit", MerchType::FormationCredit},
    {"SummonByproduct", MerchType::SummonByproduct},
    {"ExpeditionBooster", MerchType::ExpeditionBooster},
    {"BattleTicket", MerchType::BattleTicket},
    {"VipTicket", MerchType::VipTicket},
    {"FestivalPoint", MerchType::FestivalPoint},
    {"XenoMoney", MerchType::XenoMoney},
    {"LegionCoin", MerchType::LegionCoin},
    {"AccelerationTicketSilver", MerchType::AccelerationTicketSilver},
    {"AccelerationTicketExperience", MerchType::AccelerationTicketExperience},
    {"AccelerationTicketHangUp", MerchType::AccelerationTicketHangUp},
    {"ReinforceOil", MerchType::ReinforceOil},
    {"AccelerationTicketBadge", MerchType::AccelerationTicketBadge},
    {"PassiveSkillRandBox", MerchType::PassiveSkillRandBox},
    {"Crystal", MerchType::Crystal},
    {"XarenaHonor", MerchType::XarenaHonor},
    {"RandomFactionPawnShard3", MerchType::RandomFactionPawnShard3},
    {"TalentPoint", MerchType::TalentPoint},
    {"Pawn", MerchType::Pawn},
    {"Gear", MerchType::Gear},
    {"PawnShard", MerchType::PawnShard},
    {"GearShard", MerchType::GearShard},
    {"SkinShard", MerchType::SkinShard},
    {"PawnGachaShard", MerchType::PawnGachaShard},
    {"PawnGachaFactionShard0", MerchType::PawnGachaFactionShard0},
    {"PawnGachaFactionShard1", MerchType::PawnGachaFactionShard1},
    {"PawnGachaFactionShard2", MerchType::PawnGachaFactionShard2},
    {"PawnGachaFactionShard3", MerchType::PawnGachaFactionShard3},
    {"PawnGachaFactionShard4", MerchType::PawnGachaFactionShard4},
    {"PawnGachaFactionShard5", MerchType::PawnGachaFactionShard5},
    {"Lootcrate", MerchType::Lootcrate},
    {"LootcrateKey", MerchType::LootcrateKey},
    {"GuildPoint", MerchType::GuildPoint},
    {"AwakeningJewel", MerchType::AwakeningJewel},
    {"HalidomReinforcePoint", MerchType::HalidomReinforcePoint},
    {"SkillExp", MerchType::SkillExp},
    {"FriendPoint", MerchType::FriendPoint},
    {"RealmCredit", MerchType::RealmCredit},
    {"RealmCurrency", MerchType::RealmCurrency},
    {"RealmEnergy", MerchType::RealmEnergy},
    {"RealmArtifact", MerchType::RealmArtifact},
    {"MazeReviveStone", MerchType::MazeReviveStone},
};

}  // namespace

// Names are tried before numbers: "pawnshard" matches PawnShard and gives 1001, "1001" matches no
// name and reaches the same value through the parser, and "7" gives a value that has no
// enumerator. On false, out keeps its previous value, because the parser throws before the
// assignment.
bool TryParseMerchType(std::string_view text, MerchType& out) {
  for (const auto& [name, value] : kMerchTypeNames) {
    if (TextParse::EqualsIgnoreAsciiCase(name, text)) {
      out = value;
      return true;
    }
  }
  try {
    // The enumeration has int32_t as its fixed underlying type, so the cast is defined for every
    // number the parser returns.
    out = static_cast<MerchType>(TableReader::ParseInteger<int32_t>(text));
    return true;
  } catch (const TableError&) {
    // Only a TableError becomes false; an exception of another type passes through to the caller.
    return false;
  }
}

// The views point at string literals, so a result stays valid for the life of the program.
std::string_view MerchTypeName(MerchType type) {
  for (const auto& [name, value] : kMerchTypeNames)
    if (value == type) return name;
  return {};
}
