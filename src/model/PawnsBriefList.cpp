/*
 * Decodes one player's brief hero list; the count comes before the heroes because it sizes the
 * list.
 */
#include "model/PawnsBriefList.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void PawnsBriefList::Read(NetReader& reader) {
  playerID = reader.ReadI32();
  pawnsCnt = reader.ReadI16();
  mPawns = WireRecord::ReadList<PawnBrief>(reader, pawnsCnt);
}

}  // namespace DataStructure
