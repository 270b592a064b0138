/*
 * Keeps one shared pointer to the roster that map-mode views read, with empty answers for when
 * none is installed. The pointer starts at the empty roster and Install turns null back into it,
 * so current() can dereference it without a check.
 */
#include "model/MapModeRoster.h"

namespace MapModeWrapper {

namespace {
const MapModeRoster kEmptyRoster;
const MapModeRoster* gRoster = &kEmptyRoster;
}  // namespace

int16_t MapModeRoster::seasonLevel() const { return 0; }
std::shared_ptr<RealmWrapper::Pawn> MapModeRoster::GetPawn(int32_t) const { return nullptr; }
std::shared_ptr<RealmWrapper::Gear> MapModeRoster::GetGear(int32_t) const { return nullptr; }
const MapModeRoster::RealmGearList& MapModeRoster::gears() const {
  // Static because the caller gets a reference, which must stay valid after the return.
  static const RealmGearList kNone;
  return kNone;
}
MapModeRoster::Party MapModeRoster::party() const { return {}; }
std::shared_ptr<ExploreWrapper::Pawn> MapModeRoster::GetExploreLeader() const { return nullptr; }
std::shared_ptr<MazeWrapper::Pawn> MapModeRoster::GetMazeLeader() const { return nullptr; }

void MapModeRoster::Install(const MapModeRoster* roster) { gRoster = roster ? roster : &kEmptyRoster; }
const MapModeRoster& MapModeRoster::current() { return *gRoster; }

}  // namespace MapModeWrapper
