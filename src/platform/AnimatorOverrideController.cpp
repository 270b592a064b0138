/*
 * Keeps replacement clips by slot name in a small list that is searched from the front, with
 * Resolve falling back to the controller's own clip. SetClip is the one place that edits the list,
 * so it also moves the counters and the last slot by which animators notice a change.
 */
#include "platform/AnimatorOverrideController.h"

#include <algorithm>

#include "platform/Log.h"

void AnimatorOverrideController::SetClip(std::string_view slot, std::shared_ptr<const AnimationClip> clip) {
  // Counted before any lookup, so clearing a slot that had no override still gives a new version.
  ++mVersion;
  ++sChanges;
  mLastSlot.assign(slot);
  auto it = std::find_if(mOverrides.begin(), mOverrides.end(), [&](const auto& o) { return o.first == slot; });
  if (!clip) {
    if (it != mOverrides.end()) mOverrides.erase(it);
    return;
  }
  if (mController) {
    bool used = false;
    for (const AnimatorLayer& layer : mController->layers())
      for (const AnimatorState& state : layer.states) used = used || state.clip == slot;
    if (!used)
      Log::Warning("AnimatorOverrideController of {0}: no state plays slot \"{1}\"", mController->name(), slot);
  }
  // Replacing in place keeps the slot's position; a slot that was cleared and is set again goes to
  // the end.
  if (it != mOverrides.end()) it->second = std::move(clip);
  else mOverrides.emplace_back(std::string(slot), std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::GetClip(std::string_view slot) const {
  for (const auto& [name, clip] : mOverrides)
    if (name == slot) return clip;
  return nullptr;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::Resolve(std::string_view slot) const {
  if (auto clip = GetClip(slot)) return clip;
  return mController ? mController->FindClip(slot) : nullptr;
}
