#pragma once
// BattlePawnProxyDesc: one enemy spawn of a stage, read from a battle-start message (62
// bytes), optionally followed by its multi-attribute part (ReadMultiAttribute): an i32
// attribute group, an i16 count and that many i16 scale levels. The level list is made
// only for a count of at least 1; a count the message cannot hold fails before anything is
// allocated. Read also sets the fields the battle fills in later to their starting values:
// index 0, detection radius 20 (squared 400), the origin, orientation 0 and rarity 0.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "tables/MonsterAttributeScale.h"

class NetReader;

namespace DataStructure {

class BattlePawnProxyDesc {
 public:
  // Bytes of the main part on the wire.
  static constexpr std::size_t kWireSize = 62;

  void Read(NetReader& reader);

  // The multi-attribute part, where the message has it.
  void ReadMultiAttribute(NetReader& reader);
  // Read, then ReadMultiAttribute.
  void ReadRangingBoss(NetReader& reader);

  int32_t mID = 0;        // spawn id
  int32_t mPawnKind = 0;  // row of the hero table
  int16_t mLevel = 0;
  bool mIsKeyTarget = false;  // true when the value is above 0
  bool mIsBoss = false;       // true when the value is above 0
  float mModelScale = 0;
  int32_t mSpawnCount = 0;     // units this spawn makes
  float mFirstSpawnDelay = 0;  // seconds
  float mSpawnInterval = 0;    // seconds
  MonsterAttributeScale mAttributeScale;

  // Set by Read; the battle-start handler then fills them.
  int32_t mIndexInLevel = 0;
  float mDetectRadiusSq = 400;
  glm::vec3 mSpawnPosition{0.0f, 0.0f, 0.0f};
  float mSpawnOrientation = 0;
  int16_t mRarity = 0;

  // Multi-attribute part.
  int32_t mMultiAttributeGroup = 0;
  std::vector<int16_t> mMultiAttributeScaleLevels;  // empty when the count is below 1
};

}  // namespace DataStructure
