// ExploreMode: what the shared run asks of Explore, its messages and its frame step.
#include "mapmode/explore/ExploreMode.h"

#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/run/MapRunModeRun.h"
#include "model/RealmObtainable.h"
#include "platform/ComponentRegistry.h"
#include "ui/framework/RegisteredScreen.h"

// Every member of the shared run exists for Explore's map objects and screens.
template class MapRunMode<ExploreMode, ExploreAgent, ExploreEncounter, ExploreZone, ExploreWrapper::Pawn>;

namespace {

// The talent picker sits above this library: opened by its type name, it reads the
// options from ExploreMode::talentOptions().
constexpr const char* kTalentPickerScreen = "UISystemExploreTalentPicker";
constexpr const char* kTalentPickerScene = "ExploreTalentPicker";

}  // namespace

// ---- What the shared run asks of Explore -----------------------------------------------

void ExploreMode::ShowTalentPicker(const std::vector<DataStructure::TalentInstance>&) {
  (void)RegisteredScreen::OpenScene(kTalentPickerScreen, kTalentPickerScene);
}

// A picker that is found but already closing counts as closed, so this turns false before the
// screen itself is gone.
bool ExploreMode::TalentPickerOpen() {
  const UISystem* open = RegisteredScreen::FindOpen(kTalentPickerScreen);
  return open && !open->closing();
}

// Reads the zone id from the save on every call, so a changed save yields its new zone with
// nothing to refresh here.
const RealmZoneInfo* ExploreMode::SavedZoneInfo() const { return GetZone(LocalExplore::saveData().mZoneId); }

// ---- Life ------------------------------------------------------------------------------

void ExploreMode::Start() { StartRoutine(StartUp()); }

// Pairs each message with its member handler on the world server's proxy. Two pairs end in the
// same code: ExploreZoneEnter forwards to the RealmZoneEnter handler and ExploreGameReset to the
// RealmGameOver one, so a change to either shared handler affects both messages.
void ExploreMode::SubscribeMessages() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::RealmZoneEnter, this, &ExploreMode::HandleRealmZoneEnter);
  world.Subscribe(PlayerMessage::RealmZoneIncreaseLevel, this, &ExploreMode::HandleRealmZoneIncreaseLevel);
  world.Subscribe(PlayerMessage::RealmBattleStart, this, &ExploreMode::HandleRealmBattleStart);
  world.Subscribe(PlayerMessage::RealmGameOver, this, &ExploreMode::HandleRealmGameOver);
  world.Subscribe(PlayerMessage::RealmTalentUnlock, this, &ExploreMode::HandleRealmTalentUnlock);
  world.Subscribe(PlayerMessage::RealmRevive, this, &ExploreMode::HandleRealmRevive);
  world.Subscribe(PlayerMessage::RealmObtainableTrigger, this, &ExploreMode::HandleRealmObtainableTrigger);
  world.Subscribe(PlayerMessage::RealmObtainableObtain, this, &ExploreMode::HandleRealmObtainableObtain);
  world.Subscribe(PlayerMessage::RealmArtifactUse, this, &ExploreMode::HandleRealmArtifactUse);
  world.Subscribe(PlayerMessage::ExploreSelectSkill, this, &ExploreMode::HandleExploreSelectSkill);
  world.Subscribe(PlayerMessage::ExploreZoneEnter, this, &ExploreMode::HandleExploreZoneEnter);
  world.Subscribe(PlayerMessage::ExploreGameReset, this, &ExploreMode::HandleExploreGameReset);
}

// Explore has no season-end check: only the location report runs while exploring.
void ExploreMode::Update() {
  // The report is skipped in PreCombat, Combat and Transition, and also in Explore until mStarted
  // is set.
  if (mState == RealmModeState::Explore && mStarted) ReportLocationOnTimer();
}

// ---- Messages --------------------------------------------------------------------------

void ExploreMode::HandleRealmObtainableTrigger(NetReader& reader) {
  // Declared outside the lambda because it is the one value that outlives the read. It is used
  // only after ReadWhole has returned true, so an id taken from a body that then fails to read
  // opens no screen.
  int32_t encounterId = 0;
  // The reads follow the body's order: an i32 encounter id, an i16 count with the choices, an i16
  // count with the common rewards, then an i32 count with i32 values. The unused parts are still
  // read, since dropping or swapping one would shift every read after it.
  const bool read = MapRunSupport::ReadWhole(kLogOwner, "RealmObtainableTrigger", [&] {
    encounterId = reader.ReadI32();
    (void)MapRunSupport::ReadCounted<DataStructure::RealmObtainable>(kLogOwner, reader, reader.ReadI16(), "choices");
    (void)MapRunSupport::ReadCounted<DataStructure::RealmObtainable>(kLogOwner, reader, reader.ReadI16(),
                                                                     "common rewards");
    // The 4 is the size in bytes of one i32: a count of 3 needs 12 bytes left in the body. The
    // loop runs on the checked count, not on the number as sent.
    const std::size_t values = MapRunSupport::CheckedCount(kLogOwner, reader, reader.ReadI32(), 4, "values");
    for (std::size_t i = 0; i < values; ++i) (void)reader.ReadI32();
  });
  if (!read) return;
  (void)ExploreEncounterObtainable::OpenSkillSelect(encounterId);
}

// ---- Registration ----------------------------------------------------------------------

void ExploreMode::Register() {
  // AddSettings works on the registration this call returns, so the component has to be registered
  // first.
  auto registration = ComponentRegistry::Register<ExploreMode>("ExploreMode");
  AddSettings(registration);
}
