/*
 * Reads a leaderboard line of 24 bytes; the rank comes last and is unsigned.
 */
#include "model/LeaderboardEntry.h"

#include "net/NetReader.h"

namespace DataStructure {

void LeaderboardEntry::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mScore = reader.ReadI64();
  mTime = reader.ReadI64();
  mRank = reader.ReadU32();
}

}  // namespace DataStructure
