#include "mapmode/maze/UISystemMazeInfo.h"

#include "net/ServerRequest.h"

void UISystemMazeInfo::Register() { RegisterRunInfo<UISystemMazeInfo>("UISystemMazeInfo"); }

void UISystemMazeInfo::Show() { LoadInfoScene(kSceneName); }

void UISystemMazeInfo::GiveUp() {
  // The server ends the run; its reply runs the run's game-over process, which offers
  // the talents still pending and leaves for the castle.
  ServerRequest::MazeGameReset();
}
