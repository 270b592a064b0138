#pragma once
// MazeEventAgent: the event figure, standing in the room of the zone's current event
// group (see MapSpring). Walking into it while the run explores steps the party back out
// of it and opens the event selection; a revive reply that reaches it makes it vanish.
// It goes at once when the zone is rebuilt and on every event-group update (the run
// places the figure the new group calls for 0.2 s later). Main thread only.

#include "mapmode/MapSpring.h"
#include "mapmode/maze/MazeMapObject.h"

class MazeEventAgent : public MapSpring<MazeMapObject> {
 public:
  static constexpr const char* kEventSelectScreen = "UISystemMazeEventSelect";
  static constexpr const char* kEventSelectScene = "MazeEventSelect";
  // The party's step back: game seconds before it, metres beyond the figure's sphere.
  static constexpr float moveBackDelay = 0.8f;
  static constexpr float moveBackMargin = 0.1f;

  static void Register();

 protected:
  void Awake() override;
  void OnPartyEnter() override;

 private:
  void OnMazeZoneResetStart();
};
