/*
 * Gives each new object a slot, reusing the most recently freed one first, and takes it back with
 * a raised generation.
 */
#include "platform/Object.h"

#include <vector>

#include "platform/MainThread.h"

namespace {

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
    // Growth may move the storage, so the copies Resolve reads are refreshed.
    sSlotData = slots.data();
    sSlotCount = static_cast<uint32_t>(slots.size());
  }
  slots[mSlot].object = this;
  mGeneration = slots[mSlot].generation;
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
  // A second call, as from the destructor, must not free the slot twice.
  if (!mAlive) return;
  mAlive = false;
  auto& entry = Slots()[mSlot];
  entry.object = nullptr;
  ++entry.generation;
  FreeSlots().push_back(mSlot);
}

void Object::DestroyImmediate(Object* object) {
  AssertMainThread("Object::DestroyImmediate");
  if (!object || !object->IsAlive()) return;
  object->DestroyNow();
}
