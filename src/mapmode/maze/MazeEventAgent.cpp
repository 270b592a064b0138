#include "mapmode/maze/MazeEventAgent.h"

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystem.h"

void MazeEventAgent::Register() { ComponentRegistry::Register<MazeEventAgent>("MazeEventAgent"); }

void MazeEventAgent::Awake() {
  MapSpring::Awake();
  Events::Subscribe(EventEnum::MazeGroupUpdate, this, &MazeEventAgent::OnMazeZoneResetStart);
}

void MazeEventAgent::OnMazeZoneResetStart() { OnZoneResetStart(); }

void MazeEventAgent::OnPartyEnter() {
  // During a battle, its transition or a zone change the figure waits for the next visit.
  if (!Serves()) return;
  // A second contact while the selection is open (the party stepped out and back in
  // under it) stacks no second one.
  if (const UISystem* open = RegisteredScreen::FindOpen(kEventSelectScreen); open && !open->closing()) return;
  if (MazeAgent* player = MazeMode::player()) player->MoveBackFromAgent(&gameObject(), moveBackDelay, moveBackMargin);
  (void)RegisteredScreen::OpenScene(kEventSelectScreen, kEventSelectScene);
  RaiseTriggerEnter();
}
