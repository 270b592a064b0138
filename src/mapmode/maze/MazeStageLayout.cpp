/*
 * Runs the shared approach calculation with MazeMode as the run it asks, and registers the stage
 * by name.
 */
#include "mapmode/maze/MazeStageLayout.h"

#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/MazeZone.h"
#include "platform/ComponentRegistry.h"

bool MazeStageLayout::Approach(glm::vec3& footprint, glm::vec3& roomCenter) const {
  return RunApproach<MazeMode>(footprint, roomCenter);
}

void MazeStageLayout::Register() { ComponentRegistry::Register<MazeStageLayout>("MazeStageLayout"); }
