#pragma once
// Puts other clips into named clip slots of a controller, leaving its states and
// transitions alone: a state whose clip slot is "ActOnce" plays whatever clip the
// override holds for "ActOnce" (its length, loop flag and events), else the
// controller's own clip. Changing a slot affects animators using the override from
// their next advance, the state that plays it included.
// Users: battle (a pawn's act clip per ability), battle/abilities, battle/ultras.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AnimatorController.h"

class AnimatorOverrideController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller)
      : mController(std::move(controller)) {}

  const std::shared_ptr<const AnimatorController>& runtimeController() const { return mController; }

  // Null clears the slot (the controller's own clip plays again). A slot that no state
  // of the controller uses is kept, with a warning, in case the controller is replaced.
  void SetClip(std::string_view slot, std::shared_ptr<const AnimationClip> clip);
  std::shared_ptr<const AnimationClip> GetClip(std::string_view slot) const;  // the override only
  // The clip a slot plays: the override, else the controller's clip of that name.
  std::shared_ptr<const AnimationClip> Resolve(std::string_view slot) const;

  // Slots in the order first set.
  const std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>>& overrides() const {
    return mOverrides;
  }
  // Changes with every SetClip: animators keep the clips they resolved until it does.
  uint64_t version() const { return mVersion; }
  // The slot the latest SetClip named: an animator that last saw version() - 1 looks
  // again at the states of this slot only.
  const std::string& lastSlot() const { return mLastSlot; }
  // Changes with every SetClip of any override: while it stays, no version changes, so
  // an advance tests it alone and not its own override's.
  static uint64_t changes() { return sChanges; }

 private:
  std::shared_ptr<const AnimatorController> mController;
  std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> mOverrides;
  uint64_t mVersion = 0;
  std::string mLastSlot;
  static inline uint64_t sChanges = 0;
};
