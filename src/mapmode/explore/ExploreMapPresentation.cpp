// The Explore map's thin camera, audio and battle stage components.
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreAudio.h"
#include "mapmode/explore/ExploreCameraDirector.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreStageLayout.h"
#include "mapmode/explore/ExploreZone.h"
#include "platform/ComponentRegistry.h"

void ExploreCameraDirector::Register() { ComponentRegistry::Register<ExploreCameraDirector>("ExploreCameraDirector"); }

RealmModeState ExploreCameraDirector::modeState() const { return ExploreMode::state(); }

// Null while the run has no player walker, so callers must check. The walker is looked up on each
// call, not remembered here.
GameObject* ExploreCameraDirector::playerAgentObject() const {
  ExploreAgent* player = ExploreMode::player();
  return player ? &player->gameObject() : nullptr;
}

// The registration is kept so that AddProperties can extend it; the other components here register
// a name alone.
void ExploreAudio::Register() {
  auto registration = ComponentRegistry::Register<ExploreAudio>("ExploreAudio");
  AddProperties(registration);
}

// Both references go straight through to RunApproach, so whatever it writes lands in the caller's
// variables, and its bool is returned unchanged.
bool ExploreStageLayout::Approach(glm::vec3& footprint, glm::vec3& roomCenter) const {
  return RunApproach<ExploreMode>(footprint, roomCenter);
}

void ExploreStageLayout::Register() { ComponentRegistry::Register<ExploreStageLayout>("ExploreStageLayout"); }
