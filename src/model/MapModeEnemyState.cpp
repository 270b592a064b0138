/*
 * Reads an enemy team's state in wire order: two leading fields, then 32 bytes in which life and
 * charge alternate for members 1 to 4.
 */
#include "model/MapModeEnemyState.h"

#include "net/NetReader.h"

namespace DataStructure {

void MapModeEnemyState::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mEnemyId = reader.ReadI32();
  Parse(reader);
}

void MapModeEnemyState::Parse(NetReader& reader) {
  mHp1 = reader.ReadI32();
  mCharge1 = reader.ReadI32();
  mHp2 = reader.ReadI32();
  mCharge2 = reader.ReadI32();
  mHp3 = reader.ReadI32();
  mCharge3 = reader.ReadI32();
  mHp4 = reader.ReadI32();
  mCharge4 = reader.ReadI32();
}

}  // namespace DataStructure
