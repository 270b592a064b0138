#pragma once
// MapRunEncounter: the encounter components of a map run's mode (Maze, Explore, Realm)
// over the shared MapEncounter, given the mode's run (Mode), player walker (Agent),
// markers screen (Markers) and touch control (Controller):
// - MapRunEncounter<Self, ...>, the mode's encounter class: the walker on the object, the
//   party test, leaving the mode's figures, and a regular enemy out of its cooldown
//   asking the run for its battle when the party walks in.
// - MapRunEncounterBoss<Base, Self>, the mode's boss: once unlocked, from the first frame
//   of exploring, an edge pointer leads to it and a tap on the pointer switches auto-run
//   on; the party walking in puts a boss marker whose button asks for the battle once
//   the boss is unlocked.
// - MapRunEncounterObtainable<Base, Self>, the treasure a won battle leaves: the party
//   walking in puts a treasure marker whose button calls Self::OnTapped; the taps pass a
//   gate of one a second.
// Each mode keeps its own differences in its classes (the cache it reads, when its boss
// is unlocked, what a treasure tap does). A mode's .cpp instantiates these explicitly
// (`template class MapRunEncounter<...>;`) and its header declares them extern, so that
// only that .cpp needs the mode's definitions. Main thread only.

#include <cstdint>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/MapEncounter.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/UISystemMapMarkers.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "ui/framework/UISystem.h"

template <class Self, class Record, class Mode, class Agent, class Markers, class Controller>
class MapRunEncounter : public MapEncounter<Self, Record> {
 public:
  using RunRecord = Record;
  using RunMode = Mode;
  using RunMarkers = Markers;
  using RunController = Controller;

  // The walker on the same object, if any.
  Agent* agent() const;
  // The collider belongs to the run's player walker; the mode's map objects ask the same.
  static bool IsParty(const Collider& other);

 protected:
  // A regular enemy out of its cooldown asks the run for its battle (the run refuses it
  // outside Explore and once the run is over).
  void OnPartyEnter() override;
  void LeaveMode() override;
  // The HUD's markers screen; null when none is open.
  static Markers* MarkersScreen();
  // The object's markers leave the markers screen, if one is open.
  void RemoveMarkers();
  // The party's contact with a marked object: the marker that add puts on the markers
  // screen (if one is open) calls tapped on the object while it lives; then the contact
  // is announced (RealmTriggerEnter with the record's id).
  template <class Marker, class Tapped>
  void MarkContact(Marker* (UISystemMapMarkers::*add)(GameObject&, const Record&, UISystemMapMarkers::ButtonCallback),
                   void (Tapped::*tapped)());
};

template <class Base, class Self>
class MapRunEncounterBoss : public Base {
 public:
  // Marks and pointer go; no pointer is added from then on.
  void OnClear() override;
  // The boss marker's button: the battle when the boss is unlocked, else nothing.
  void OnBossEncounterDecision();
  // The pointer's button: auto-run on and unpaused.
  void OnTapPointer();
  bool pointerShown() const { return mPointerShown; }

 protected:
  // Whether the boss can be fought and pointed at now; unless the mode says otherwise,
  // always.
  virtual bool BossUnlocked() const { return true; }
  void Update() override;
  void OnPartyEnter() override;
  void OnPartyExit() override { this->RemoveMarkers(); }

 private:
  bool mPointerShown = false;
  // Cleared: its object goes at the end of the frame and adds no pointer before then.
  bool mCleared = false;
};

template <class Base, class Self>
class MapRunEncounterObtainable : public Base {
 public:
  // Seconds of unscaled time between two accepted taps (or contacts).
  static constexpr float tapInterval = 1.0f;

  void OnClear() override { this->RemoveMarkers(); }

 protected:
  void OnPartyEnter() override;
  void OnPartyExit() override { this->RemoveMarkers(); }
  // True, and the gate closes for tapInterval, when none passed within tapInterval.
  bool TapPasses() { return mTaps.Pass(Time::unscaledTime(), tapInterval); }

 private:
  MapTapGate mTaps;
};

// ---- MapRunEncounter -----------------------------------------------------------------

template <class Self, class Record, class Mode, class Agent, class Markers, class Controller>
Agent* MapRunEncounter<Self, Record, Mode, Agent, Markers, Controller>::agent() const {
  return this->gameObject().template GetComponent<Agent>();
}

template <class Self, class Record, class Mode, class Agent, class Markers, class Controller>
bool MapRunEncounter<Self, Record, Mode, Agent, Markers, Controller>::IsParty(const Collider& other) {
  const Agent* player = Mode::player();
  return player && other.gameObject().IsChildOf(player->gameObject());
}

template <class Self, class Record, class Mode, class Agent, class Markers, class Controller>
void MapRunEncounter<Self, Record, Mode, Agent, Markers, Controller>::OnPartyEnter() {
  if (!this->Engages()) return;
  if (Mode* mode = Mode::instance()) mode->TransitionToBattle(static_cast<Self&>(*this));
}

template <class Self, class Record, class Mode, class Agent, class Markers, class Controller>
void MapRunEncounter<Self, Record, Mode, Agent, Markers, Controller>::LeaveMode() {
  if (Agent* walker = agent())
    if (Mode* mode = Mode::instance()) mode->RemoveEnemyAgent(walker);
}

template <class Self, class Record, class Mode, class Agent, class Markers, class Controller>
Markers* MapRunEncounter<Self, Record, Mode, Agent, Markers, Controller>::MarkersScreen() {
  return UISystem::Get<Markers>();
}

template <class Self, class Record, class Mode, class Agent, class Markers, class Controller>
void MapRunEncounter<Self, Record, Mode, Agent, Markers, Controller>::RemoveMarkers() {
  if (Markers* screen = MarkersScreen()) screen->Remove(this->gameObject());
}

template <class Self, class Record, class Mode, class Agent, class Markers, class Controller>
template <class Marker, class Tapped>
void MapRunEncounter<Self, Record, Mode, Agent, Markers, Controller>::MarkContact(
    Marker* (UISystemMapMarkers::*add)(GameObject&, const Record&, UISystemMapMarkers::ButtonCallback),
    void (Tapped::*tapped)()) {
  if (Markers* screen = MarkersScreen())
    (screen->*add)(this->gameObject(), this->instance(), [self = Ref<Self>(static_cast<Self*>(this)), tapped] {
      if (Self* e = self.Get()) (static_cast<Tapped*>(e)->*tapped)();
    });
  Events::Invoke(EventEnum::RealmTriggerEnter, this->instance().mID);
}

// ---- MapRunEncounterBoss -------------------------------------------------------------

template <class Base, class Self>
void MapRunEncounterBoss<Base, Self>::OnPartyEnter() {
  if (this->instance().mState == RealmEncounterState::Cleared) return;
  this->MarkContact(&UISystemMapMarkers::AddBossMarker<typename Base::RunRecord>, &Self::OnBossEncounterDecision);
}

template <class Base, class Self>
void MapRunEncounterBoss<Base, Self>::OnBossEncounterDecision() {
  if (!BossUnlocked()) return;
  this->RemoveMarkers();
  if (auto* mode = Base::RunMode::instance()) mode->TransitionToBattle(static_cast<Self&>(*this));
}

template <class Base, class Self>
void MapRunEncounterBoss<Base, Self>::Update() {
  if (mPointerShown || mCleared || Base::RunMode::state() != RealmModeState::Explore || !BossUnlocked()) return;
  auto* screen = Base::MarkersScreen();
  if (!screen) return;
  mPointerShown = true;
  GameObject* pointer = screen->AddBossPointer(this->gameObject());
  if (!pointer) return;
  if (Button* button = pointer->GetComponentInChildren<Button>(true))
    button->onClick().AddListener(Ref<Object>(pointer), [self = Ref<Self>(static_cast<Self*>(this))] {
      if (Self* boss = self.Get()) boss->OnTapPointer();
    });
}

template <class Base, class Self>
void MapRunEncounterBoss<Base, Self>::OnTapPointer() {
  Base::RunController::enableAuto = true;
  Base::RunController::pauseAuto = false;
}

template <class Base, class Self>
void MapRunEncounterBoss<Base, Self>::OnClear() {
  mCleared = true;
  this->RemoveMarkers();
  if (mPointerShown)
    if (auto* screen = Base::MarkersScreen()) screen->RemovePointer(this->gameObject());
  mPointerShown = false;
}

// ---- MapRunEncounterObtainable -------------------------------------------------------

template <class Base, class Self>
void MapRunEncounterObtainable<Base, Self>::OnPartyEnter() {
  this->MarkContact(&UISystemMapMarkers::AddTreasureMarker<typename Base::RunRecord>, &Self::OnTapped);
}
