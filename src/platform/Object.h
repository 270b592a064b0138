#pragma once
// Base of every engine object (game objects and components). Each live object owns
// a slot in a process-wide table; a slot's generation changes when its object reads
// as destroyed, so weak handles (Ref<T>) to it read as null from then on, even if the
// slot is reused. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/MainThread.h"

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // False once the object reads as destroyed (at once after immediate destruction,
  // at the end of the frame after deferred destruction).
  bool IsAlive() const { return mAlive; }

  uint32_t InstanceSlot() const { return mSlot; }
  uint32_t InstanceGeneration() const { return mGeneration; }

  // Destroys at the end of the current frame, or after delaySeconds of scaled time.
  // Destroying an object twice is harmless. Null is ignored.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  // Runs the destroy hooks and nulls every handle now; memory is released at a safe
  // point, so an object may destroy itself from inside its own callbacks.
  static void DestroyImmediate(Object* object);

  // Resolves a slot and generation to the live object, or null. Inline: every weak
  // handle read comes here.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    AssertMainThread("Object::Resolve (Ref)");
    // Slot 0 holds no object, so it needs no test of its own.
    if (slot >= sSlotCount) return nullptr;
    const SlotEntry& e = sSlotData[slot];
    return e.generation == generation ? e.object : nullptr;
  }

 protected:
  Object();
  // Called once by DestroyImmediate: runs hooks, detaches, hands ownership to the graveyard.
  virtual void DestroyNow() = 0;
  // Marks the object dead: its handles read as null from now on.
  void MarkDestroyed();

 private:
  struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // Slot 0 is never handed out, so a default Ref reads as null.
  static std::vector<SlotEntry>& Slots() {
    static std::vector<SlotEntry> slots(1);
    return slots;
  }
  // The table's storage and size as of its last growth, read by Resolve: plain
  // variables, so a handle read tests no guard of a function-local static.
  static inline SlotEntry* sSlotData = nullptr;
  static inline uint32_t sSlotCount = 0;

  uint32_t mSlot = 0;
  uint32_t mGeneration = 0;
  bool mAlive = true;
};
