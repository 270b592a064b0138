// The Explore map's thin camera, audio and battle stage components.
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreAudio.h"
#include "mapmode/explore/ExploreCameraDirector.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreStageLayout.h"
#include "platform/ComponentRegistry.h"

void ExploreCameraDirector::Register() {
  ComponentRegistry::Register<ExploreCameraDirector>("ExploreCameraDirector");
}

RealmModeState ExploreCameraDirector::modeState() const { return ExploreMode::state(); }

GameObject* ExploreCameraDirector::playerAgentObject() const {
  ExploreAgent* player = ExploreMode::player();
  return player ? &player->gameObject() : nullptr;
}

void ExploreAudio::Register() {
  auto registration = ComponentRegistry::Register<ExploreAudio>("ExploreAudio");
  AddProperties(registration);
}

bool ExploreStageLayout::Approach(glm::vec3&, glm::vec3&) const { return false; }

void ExploreStageLayout::Register() { ComponentRegistry::Register<ExploreStageLayout>("ExploreStageLayout"); }
