#include "core/Hook.h"

#include <algorithm>

namespace {

// Made by the first slot, so it outlives every slot made after it (all of them).
std::vector<const HookSlot*>& Slots() {
  static std::vector<const HookSlot*> slots;
  return slots;
}

}  // namespace

HookSlot::HookSlot(std::string_view name, HookFill fill) : mName(name), mFill(fill) {
  if (!mName.empty()) Slots().push_back(this);
}

HookSlot::~HookSlot() {
  if (mName.empty()) return;
  // The slots that go early are a whole-struct assignment's temporaries, the newest.
  std::vector<const HookSlot*>& slots = Slots();
  if (const auto it = std::find(slots.rbegin(), slots.rend(), this); it != slots.rend())
    slots.erase(std::next(it).base());
}

const std::vector<const HookSlot*>& HookSlot::All() { return Slots(); }
