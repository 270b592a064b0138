#pragma once
// FetterGroupInstance: a fetter of the player and its three members.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/FetterBaseInstance.h"

class NetReader;

namespace DataStructure {

class FetterGroupInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 66;

  void Read(NetReader& reader);

  // Kind, apply step and the five fields of each member.
  void Copy(const FetterGroupInstance& other) { *this = other; }

  int32_t mKind = 0;                        // fetter kind
  int16_t mApplyStep = 0;                   // step in force
  std::array<FetterBaseInstance, 3> mPawn;  // the members
};

}  // namespace DataStructure
