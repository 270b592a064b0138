#pragma once
// RealmTreasure: the large treasure at the centre of a treasure zone. Walking in shows
// its HUD marker; a tap asks the server to open it, and the reply plays the opening (the
// glow shows, the chest goes) before the object goes 2.6 s later. Main thread only.

#include "mapmode/MapChest.h"
#include "mapmode/realm/RealmMapObject.h"

class GameObject;
class NetReader;

class RealmTreasure : public MapChest<RealmMapObject> {
 public:
  // The marker's button: asks for the treasure (no input block).
  void OnTapped() override;
  void HandleOpenTreasure(NetReader& reader);

  static void Register();

 protected:
  void Awake() override;
};
