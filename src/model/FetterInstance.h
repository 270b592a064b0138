#pragma once
// FetterInstance: a hero's fetter as fielded.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class FetterInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 6;

  void Read(NetReader& reader);

  // Kind 0, step 0.
  static FetterInstance CreateDefault() { return FetterInstance(); }

  int32_t mKind = 0;       // fetter kind
  int16_t mApplyStep = 0;  // step in force
};

}  // namespace DataStructure
