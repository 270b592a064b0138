/*
 * Decodes one side of a battle in wire order: participant first, then teams, then talents, all
 * advancing one reader.
 */
#include "model/XarenaAggregation.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void XarenaAggregation::Read(NetReader& reader) {
  mParticipantInfo.Read(reader);
  for (auto& team : mTeams) WireRecord::ReadRecords(reader, team);
  WireRecord::ReadRecords(reader, mTalents);
}

}  // namespace DataStructure
