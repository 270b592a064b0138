#pragma once
// CastlePopupChain: the castle's answer to CastleSessionStart. Coming from the login it
// waits 1.2 s of game time and then for the loading fade to be gone (the hub closes
// it), fetches and shows the server's bulletin once the account is past the opening
// tutorial steps (guide step 2 or more), and then takes the player to the destination;
// coming from anywhere else it goes to the destination at once. Component of the scene
// "Castle", one per scene.
//
// Screens the chain opens belong to other parts and are opened by their registered
// names (RegisteredScreen): the bulletin is the popup "UISystemBulletin" of the template
// "Prefabs/Common/Bulletin", handed its text through the entry point "Setup"; a
// destination is its go-to action, carried out by ActionHelper. A screen that is not in
// this build is logged and skipped, and the chain goes on. Main thread only.

#include <cstdint>
#include <functional>

#include "core/Hook.h"
#include "hub/CastleSession.h"
#include "platform/Routine.h"

class CastlePopupChain : public Component {
 public:
  using FromSessionType = CastleSession::FromSessionType;
  using ToDestinationType = CastleSession::ToDestinationType;

  static constexpr float kLoginWait = 1.2f;
  static constexpr int32_t kBulletinMinimumGuideStep = 2;
  static constexpr float kBlockerDarkens = 3.0f;
  static constexpr int kBulletinAttempts = 1;
  static constexpr int kBulletinTimeoutMs = 5000;
  static constexpr float kAfterBulletin = 0.2f;
  static constexpr const char* kBulletinScreen = "UISystemBulletin";
  static constexpr const char* kBulletinTemplate = "Prefabs/Common/Bulletin";
  static constexpr const char* kBulletinEntry = "Setup";

  // The guided tutorial's current step. Default: the guide step of the account record
  // (0 without one); the tutorial installs its own reading.
  static inline Hook<int32_t()> currentGuideStep{"CastlePopupChain::currentGuideStep", HookFill::TestSeam};

  void OnCastleSessionStart(FromSessionType from, ToDestinationType toDest);
  // Performs the pending destination and clears it.
  void CheckToDestination();

  ToDestinationType toDest() const { return mToDest; }

  static void Register();

 protected:
  void Awake() override;

 private:
  Routine Process();
  Routine BulletinProcess();
  static int32_t GuideStep();

  ToDestinationType mToDest = ToDestinationType::Nothing;
};
