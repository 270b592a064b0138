#include "mapmode/realm/RealmReviveInstrument.h"

#include "platform/ComponentRegistry.h"
#include "ui/framework/RegisteredScreen.h"

void RealmReviveInstrument::Register() { ComponentRegistry::Register<RealmReviveInstrument>("RealmReviveInstrument"); }

void RealmReviveInstrument::OnPartyEnter() {
  // A battle, its transition or a zone change running: the spring waits for the next visit.
  if (!Serves()) return;
  (void)RegisteredScreen::OpenScene(kReviveAllyScreen, kReviveAllyScene);
  RaiseTriggerEnter();
}
