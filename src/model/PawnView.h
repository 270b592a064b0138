#pragma once
// Wrapper::Pawn: the view of an owned hero as the requests read it. The run-time view
// that joins the hero's record with its table rows implements it; a request reads it
// while it builds and keeps nothing.

#include <cstdint>

namespace DataStructure {
class BattleStrategy;
}

namespace Wrapper {

class Pawn {
 public:
  virtual ~Pawn() = default;

  // The hero's id, the one every request names the hero by.
  virtual int32_t id() const = 0;
  // The hero's strategy preset `preset` (0 to 2), or null for a preset it does not have.
  virtual const DataStructure::BattleStrategy* GetStrategy(int16_t preset) const = 0;
  // The hero's model variation (0 to 2), which picks the variation nodes and materials
  // its rig keeps.
  virtual int32_t variant() const { return 0; }
};

}  // namespace Wrapper
