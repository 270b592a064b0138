#pragma once
// MapChest: a treasure chest on a map, over a mode's map object (Base). Walking in shows
// its HUD marker and stops the party; the marker's tap asks the server to open it (the
// mode's chest says how), and the reply plays the opening: after 0.1 s its effect shows,
// 0.5 s later the chest hides and 2 s later the object goes, on scaled time. An opening
// chest shows no new marker, so it cannot be asked for twice. Main thread only.

#include "mapmode/UISystemMapMarkers.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

template <class Base>
class MapChest : public Base {
 public:
  // The marker's button.
  virtual void OnTapped() = 0;
  bool opening() const { return mOpening; }

 protected:
  void OnPartyEnter() override {
    if (mOpening) return;
    if (UISystemMapMarkers* markers = this->MarkersScreen())
      (void)markers->AddLargeTreasureMarker(this->gameObject(), [self = Ref<MapChest>(this)] {
        if (MapChest* chest = self.Get()) chest->OnTapped();
      });
    Base::RaiseTriggerEnter();
  }
  // Subscribes the reply to the opening request (a later chest's subscription takes the
  // message over) and binds the chest's parts.
  template <class Self>
  void ListenForOpening(PlayerMessage message, void (Self::*handler)(NetReader&)) {
    ServerProxyManager::worldServerProxy().Subscribe(message, static_cast<Self*>(this), handler);
    BindChestParts();
  }
  // Finds the chest's model "Chest" and its opening effect "Glow", hidden until it opens.
  void BindChestParts() {
    this->mTriggerEffect = Ref<GameObject>(this->gameObject().Find("Glow"));
    if (GameObject* glow = this->mTriggerEffect.Get()) glow->SetActive(false);
    this->mModelRoot = Ref<GameObject>(this->gameObject().Find("Chest"));
  }
  // The server opened the chest: its markers go and the opening plays, once.
  void Open() {
    this->RemoveMarker();
    if (mOpening) return;
    mOpening = true;
    (void)this->StartRoutine(this->UsedUp(0.1f, 0.5f));
  }

 private:
  bool mOpening = false;
};

// MapTreasure: a chest opened with the map-mode RealmOpenTreasure (no input block), over
// a mode's map object (Base). Its model is "Chest", its opening effect "Glow" (hidden
// until it opens). The reply opens it; a mode's chest may read the reply's body first.
template <class Base>
class MapTreasure : public MapChest<Base> {
 public:
  void OnTapped() override { ServerRequest::RealmOpenTreasure(); }
  virtual void HandleRealmOpenTreasure(NetReader& reader) {
    (void)reader;
    this->Open();
  }

 protected:
  void Awake() override {
    Base::Awake();
    this->ListenForOpening(PlayerMessage::RealmOpenTreasure, &MapTreasure::HandleRealmOpenTreasure);
  }
};
