#include "model/PlayerRoster.h"

#include "model/TalentInstance.h"

namespace Wrapper {

namespace {
const PlayerRoster kEmptyRoster;
const PlayerRoster* gRoster = &kEmptyRoster;
}  // namespace

std::shared_ptr<Pawn> PlayerRoster::GetPawn(int32_t) const { return nullptr; }
std::shared_ptr<Gear> PlayerRoster::GetGear(int32_t) const { return nullptr; }
std::shared_ptr<Loadout> PlayerRoster::GetLoadout(int32_t) const { return nullptr; }
const PlayerRoster::GearList& PlayerRoster::gears() const {
  static const GearList kNone;
  return kNone;
}
int32_t PlayerRoster::GetInActiveTeamIndex(int32_t) const { return -1; }
int32_t PlayerRoster::GetActiveTeamLoadoutID(int32_t) const { return 0; }
PlayerRoster::PawnList PlayerRoster::activeTeamPawns() const { return {}; }
std::vector<DataStructure::TalentInstance> PlayerRoster::talents() const { return {}; }
const DataStructure::AccountInfo* PlayerRoster::accountInfo() const { return nullptr; }
int32_t PlayerRoster::totalOverLimitLevelCap() const { return 0; }
std::optional<int32_t> PlayerRoster::CrystalLevelOf(int32_t) const { return std::nullopt; }
int64_t PlayerRoster::GetStock(MerchType, int32_t) const { return 0; }

void PlayerRoster::Install(const PlayerRoster* roster) { gRoster = roster ? roster : &kEmptyRoster; }
const PlayerRoster& PlayerRoster::current() { return *gRoster; }

}  // namespace Wrapper
