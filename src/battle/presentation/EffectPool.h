#pragma once
// Keeps the copies of effect templates that effect handlers are done with, so the next
// handler of the same template takes one back instead of building the tree again.
// Only copies made of particle systems and effect handlers are kept: their whole state
// can be put back as the template built it (every object's active flag, layer and local
// placement, every component's enabled flag, every emitter's settings with no particles
// and no cycle running). Idle copies wait, inactive, under a pool object of the active
// scene; they go with its scene. Main thread only.

#include <cstddef>
#include <memory>
#include <string>

class GameObject;
class Template;

class EffectPool {
 public:
  // Records the state of a copy of `source` just built (the first copy of a template
  // only): what later copies are reset to.
  static void Built(const std::shared_ptr<const Template>& source, const GameObject& copy);
  // A kept copy of `source`, in the recorded state, placed under `parent` (local
  // placement kept); null when none is waiting.
  static GameObject* Take(const std::shared_ptr<const Template>& source, GameObject* parent);
  // Takes `copy` (built from `source`) back, deactivated under the pool object and reset
  // to the recorded state there (idle copies are not to be touched); false when its
  // template's copies are not kept or enough wait already (the caller keeps it). A copy
  // that no longer has the recorded shape is destroyed.
  static bool Give(const std::shared_ptr<const Template>& source, GameObject& copy);
  // Records `source` from a copy built and destroyed now, so the first handler of it in
  // a fight does not build the record. Called while a battle sets up; nothing for a
  // template recorded already.
  static void Warm(const std::shared_ptr<const Template>& source);
  // Warms every template request filed with the bundle: those loaded now, the others
  // once their load finishes.
  static void WarmRequested(const std::string& bundle);

  // Copies of `source` waiting.
  static size_t idle(const Template& source);
  // Whether the state of copies of `source` is recorded.
  static bool recorded(const Template& source);
  // Forgets every record and destroys the waiting copies.
  static void Clear();
};
