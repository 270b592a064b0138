#include "platform/Object.h"

#include <vector>

#include "platform/MainThread.h"

namespace {

struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default Ref reads as null.
std::vector<SlotEntry>& Slots() {
  static std::vector<SlotEntry> slots(1);
  return slots;
}

std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

}  // namespace

Object::Object() {
  AssertMainThread("Object construction");
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    mSlot = free.back();
    free.pop_back();
  } else {
    mSlot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[mSlot].object = this;
  mGeneration = slots[mSlot].generation;
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
  if (!mAlive) return;
  mAlive = false;
  auto& entry = Slots()[mSlot];
  entry.object = nullptr;
  ++entry.generation;
  FreeSlots().push_back(mSlot);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  AssertMainThread("Object::Resolve (Ref)");
  auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const SlotEntry& e = slots[slot];
  return e.generation == generation ? e.object : nullptr;
}

void Object::DestroyImmediate(Object* object) {
  AssertMainThread("Object::DestroyImmediate");
  if (!object || !object->IsAlive()) return;
  object->DestroyNow();
}
