#pragma once
// ExpeditionStage: the small scene in which an expedition team runs endlessly through
// a chapter's landscape. It sits on the root object of an overlay scene
// ("Expedition_{0}" of the bundle "stages/expedition_{0}"); the ground object
// (`staticSceneRoot`, one copy `loopLength` long) is doubled and the two copies scroll
// towards -z and leapfrog each other, decorations (children of the root carrying an
// ExpeditionStageCycle) scroll at their own ratios and wrap within their ranges, and
// the heroes run in place on the four anchors "Team/Pedestal1" to "Team/Pedestal4".
// A new team sends the old one running off ahead and brings the new one in from behind.
//
// All motion runs as per-frame routines on scaled game time. Heroes arrive
// asynchronously; TeamLoaded tells when every given hero has its model.
// Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Wrapper {
class Pawn;
}
class ExpeditionPawn;
class ExpeditionStageCycle;

class ExpeditionStage : public Component {
 public:
  using Team = std::array<std::shared_ptr<Wrapper::Pawn>, 4>;

  static constexpr float loopCushion = 2.0f;
  static constexpr float defaultScrollSpeed = -4.0f;
  static constexpr float scrollAcceleration = 4.0f;
  static constexpr float teamSwitchOffDistance = 15.0f;
  static constexpr float teamSwitchOnDistance = 15.0f;
  static constexpr float teamSwitchOffAccel = 20.0f;
  static constexpr float teamSwitchOnInitSpeed = 8.0f;
  // The arriving team slows over its last stretch, from this distance behind its place.
  static constexpr float teamSwitchOnBrakeDistance = 5.0f;
  static constexpr float teamSwitchOnEndSpeed = 0.1f;

  // Set in the scene.
  Ref<GameObject> staticSceneRoot;
  float loopLength = 40.0f;

  ExpeditionStage();
  ~ExpeditionStage() override;

  void Init();
  void Run();
  void Stop();
  void ChangeScrollSpeedTo(float speed);
  // Null: every slot emptied.
  void RefreshTeam(const Team* team);
  // False while a hero given by the last RefreshTeam is not yet in its slot or its
  // model is still on its way.
  bool TeamLoaded() const;
  void Dispose();
  // Fights on the stage are not staged: an encounter changes nothing.
  void Encounter() {}

  // Read back by the panels and by tests.
  float scrollSpeed() const { return mScrollSpeed; }
  bool scrolling() const { return mScrollProcess.IsRunning(); }
  bool changingTeam() const { return mTeamChangeProcess.IsRunning(); }
  const std::array<std::shared_ptr<ExpeditionPawn>, 4>& team() const { return mTeam; }
  const std::array<Ref<GameObject>, 2>& staticSceneLoop() const { return mStaticSceneLoop; }
  const std::vector<Ref<ExpeditionStageCycle>>& cycles() const { return mCycles; }

  static void Register();

 protected:
  void OnDestroy() override;

 private:
  Routine ScrollProcess();
  Routine ChangeScrollSpeedProcess(float target);
  Routine ChangeTeamProcess();
  void SetTeamPosition(float position);

  std::array<Ref<GameObject>, 2> mStaticSceneLoop;
  std::vector<Ref<ExpeditionStageCycle>> mCycles;
  std::array<Ref<GameObject>, 4> mPedestal;
  std::array<std::shared_ptr<ExpeditionPawn>, 4> mTeam;
  Team mTeamPawns;
  RoutineHandle mScrollProcess;
  RoutineHandle mChangeSpeedProcess;
  RoutineHandle mTeamChangeProcess;
  float mScrollSpeed = 0.0f;
};
