/*
 * Reads a hero's remaining life and charge in wire order, after the two leading fields.
 */
#include "model/MapModePawnState.h"

#include "net/NetReader.h"

namespace DataStructure {

void MapModePawnState::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mPawnId = reader.ReadI32();
  Parse(reader);
}

void MapModePawnState::Parse(NetReader& reader) {
  mHp = reader.ReadI32();
  mCharge = reader.ReadI32();
}

}  // namespace DataStructure
