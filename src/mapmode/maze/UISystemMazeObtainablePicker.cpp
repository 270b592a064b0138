/*
 * Registers the Maze's reward choice by name; its behaviour is inherited.
 */
#include "mapmode/maze/UISystemMazeObtainablePicker.h"

void UISystemMazeObtainablePicker::Register() {
  RegisterAs("UISystemMazeObtainablePicker", "the reward choice opens only with an encounter's rewards");
}
