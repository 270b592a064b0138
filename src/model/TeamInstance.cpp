/*
 * Reads a team and answers which heroes it holds. Members, loadouts and presets are parallel
 * arrays indexed by position, so Copy takes all three together.
 */
#include "model/TeamInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void TeamInstance::Read(NetReader& reader) {
  mID = reader.ReadI16();
  mName = WireRecord::ReadFixedText(reader, 17);
  WireRecord::ReadArray(reader, mMembers);
  WireRecord::ReadArray(reader, mLoadouts);
  WireRecord::ReadArray(reader, mStrategyPreset);
}

void TeamInstance::Copy(const TeamInstance& team) {
  mMembers = team.mMembers;
  mLoadouts = team.mLoadouts;
  mStrategyPreset = team.mStrategyPreset;
}

bool TeamInstance::ContainsMember(int32_t id) const {
  for (const int32_t member : mMembers) {
    if (member == id) return true;
  }
  return false;
}

bool TeamInstance::ContainsPawn(int32_t kind, const PawnKindLookup& kindOfPawn) const {
  // Calling an empty std::function would throw, so no lookup means no match.
  if (!kindOfPawn) return false;
  for (const int32_t member : mMembers) {
    const int32_t memberKind = kindOfPawn(member);
    // Kind 0 stands for an unknown hero and must not match a request for kind 0.
    if (memberKind != 0 && memberKind == kind) return true;
  }
  return false;
}

int32_t TeamInstance::IndexOfPawn(int32_t pawnID) const {
  // The loop runs on after a match: members 7, 9, 7, 0 give 2 for id 7.
  int32_t index = -1;
  for (std::size_t i = 0; i < mMembers.size(); ++i) {
    if (mMembers[i] == pawnID) index = static_cast<int32_t>(i);
  }
  return index;
}

}  // namespace DataStructure
