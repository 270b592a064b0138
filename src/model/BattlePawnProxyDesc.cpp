/*
 * Decodes an enemy spawn: Read takes the fixed part, ReadMultiAttribute the variable-length part
 * that may follow, and ReadRangingBoss both in that order.
 */
#include "model/BattlePawnProxyDesc.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void BattlePawnProxyDesc::Read(NetReader& reader) {
  mID = reader.ReadI32();
  mPawnKind = reader.ReadI32();
  mLevel = reader.ReadI16();
  mIsKeyTarget = reader.ReadI16() > 0;
  mIsBoss = reader.ReadI16() > 0;
  mModelScale = reader.ReadF32();
  mSpawnCount = reader.ReadI32();
  mFirstSpawnDelay = reader.ReadF32();
  mSpawnInterval = reader.ReadF32();
  mAttributeScale.Read(reader);
  // These fields are not on the wire; setting them here clears what earlier use left in a reused
  // object.
  mIndexInLevel = 0;
  mDetectRadiusSq = 400;
  mSpawnPosition = glm::vec3(0.0f, 0.0f, 0.0f);
  mSpawnOrientation = 0;
  mRarity = 0;
}

void BattlePawnProxyDesc::ReadMultiAttribute(NetReader& reader) {
  mMultiAttributeGroup = reader.ReadI32();
  const int16_t count = reader.ReadI16();
  // The check uses two bytes per level, so a count of 3 needs six bytes in the message.
  const std::size_t n = WireRecord::CheckCount(reader, count, sizeof(int16_t));
  mMultiAttributeScaleLevels.assign(n, 0);
  for (int16_t& level : mMultiAttributeScaleLevels) level = reader.ReadI16();
}

void BattlePawnProxyDesc::ReadRangingBoss(NetReader& reader) {
  Read(reader);
  ReadMultiAttribute(reader);
}

}  // namespace DataStructure
