#pragma once
// UISystemMazeFinished: the window shown once a large treasure has been opened with no
// zone of the chapter left before the boss, the additive scene "MazeFinished" (opened by
// MazeLargeTreasure by type name). Its one button leaves the run: back to the castle
// while exploring, or, while a Maze battle runs over the map, that battle is abandoned
// undecided. It has no close of its own and goes with the run's scenes. Main thread only.
//
//   UISystemMazeFinished::Show();

#include "ui/framework/AnimatedScreen.h"

class UISystemMazeFinished : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MazeFinished";

  static void Show();

  void OnButtonFinished();

  static void Register();

 protected:
  void Init() override;
};
