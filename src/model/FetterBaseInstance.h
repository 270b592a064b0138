#pragma once
// FetterBaseInstance: a hero linked into a fetter.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class FetterBaseInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 20;

  void Read(NetReader& reader);

  // All five fields 0.
  void Clear() { *this = FetterBaseInstance(); }

  int64_t mPawnAidID = 0;  // the aid entry supplying the hero, 0 for the player's own
  int32_t mPawnKind = 0;
  int32_t mPawnID = 0;
  int16_t mPawnRarity = 0;
  int16_t mPawnLevel = 0;
};

}  // namespace DataStructure
