/*
 * Moves the scenery past a team that stays near its anchors, and runs teams of heroes off and on.
 * Init builds the slots, the cycling props and a second copy of the ground, and has to come before
 * the routines have anything to move. Three routines then work side by side: one scrolls every
 * frame, one eases mScrollSpeed, which the first reads, and one changes the team. Starting a new
 * speed or team change stops the one in progress, so two never write the same values at once.
 */
#include "hub/ExpeditionStage.h"

#include <string>

#include "hub/ExpeditionPawn.h"
#include "hub/ExpeditionStageCycle.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Template.h"
#include "platform/Time.h"

namespace {

void MoveZ(GameObject& object, float dz) {
  glm::vec3 p = object.transform().localPosition();
  p.z += dz;
  object.transform().SetLocalPosition(p);
}

void SetZ(GameObject& object, float z) {
  glm::vec3 p = object.transform().localPosition();
  p.z = z;
  object.transform().SetLocalPosition(p);
}

}  // namespace

ExpeditionStage::ExpeditionStage() = default;
ExpeditionStage::~ExpeditionStage() = default;

void ExpeditionStage::Register() {
  ComponentRegistry::Register<ExpeditionStage>("ExpeditionStage")
      .Property("staticSceneRoot", &ExpeditionStage::staticSceneRoot)
      .Property("loopLength", &ExpeditionStage::loopLength);
}

void ExpeditionStage::Init() {
  for (int i = 0; i < 4; ++i) {
    GameObject* anchor = gameObject().Find("Team/Pedestal" + std::to_string(i + 1));
    if (!anchor) Log::Warning("expedition stage: no anchor Team/Pedestal" + std::to_string(i + 1));
    mPedestal[static_cast<size_t>(i)] = Ref<GameObject>(anchor);
    // A repeated Init disposes the earlier slot first, which removes its model and makes its
    // pending callbacks ineffective.
    if (mTeam[static_cast<size_t>(i)]) mTeam[static_cast<size_t>(i)]->Dispose();
    mTeam[static_cast<size_t>(i)] = std::make_shared<ExpeditionPawn>(this, anchor);
  }
  mCycles.clear();
  for (int i = 0; i < gameObject().childCount(); ++i) {
    if (auto* cycle = gameObject().GetChild(i)->GetComponent<ExpeditionStageCycle>()) mCycles.emplace_back(cycle);
  }
  GameObject* ground = staticSceneRoot.Get();
  if (!ground) {
    Log::Warning("expedition stage: no ground to loop");
    return;
  }
  // Removes the copy left by an earlier Init; the comparison protects the source ground from being
  // destroyed with it.
  if (GameObject* old = mStaticSceneLoop[1].Get(); old && old != ground) Object::Destroy(old);
  GameObject* copy = Instantiate(*ground, ground->parent());
  mStaticSceneLoop = {Ref<GameObject>(ground), Ref<GameObject>(copy)};
  if (!copy) return;
  // The copy is lit as its source was: its renderers take the baked light-map places
  // of the source's, matched in hierarchy order.
  const std::vector<Renderer*> from = ground->GetComponentsInChildren<Renderer>(true);
  const std::vector<Renderer*> to = copy->GetComponentsInChildren<Renderer>(true);
  for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
    to[i]->SetLightmapIndex(from[i]->lightmapIndex());
    to[i]->SetLightmapScaleOffset(from[i]->lightmapScaleOffset());
  }
  SetZ(*ground, 0.0f);
  // The two grounds start exactly one loopLength apart, and the wrapping in ScrollProcess relies
  // on that spacing.
  SetZ(*copy, loopLength);
}

void ExpeditionStage::Run() {
  // The scroll routine is started once and keeps running after Stop, which merely brings the speed
  // to zero, so a later Run has only to change the speed.
  if (!mScrollProcess.IsRunning()) mScrollProcess = StartRoutine(ScrollProcess());
  ChangeScrollSpeedTo(defaultScrollSpeed);
}

void ExpeditionStage::Stop() { ChangeScrollSpeedTo(0.0f); }

void ExpeditionStage::ChangeScrollSpeedTo(float speed) {
  if (mChangeSpeedProcess.IsRunning()) StopRoutine(mChangeSpeedProcess);
  mChangeSpeedProcess = StartRoutine(ChangeScrollSpeedProcess(speed));
}

void ExpeditionStage::RefreshTeam(const Team* team) {
  // Kept as a copy because ChangeTeamProcess reads it over several frames, when the caller's team
  // may be gone. A null team becomes empty slots, which removes the models in place.
  mTeamPawns = team ? *team : Team{};
  if (mTeamChangeProcess.IsRunning()) StopRoutine(mTeamChangeProcess);
  mTeamChangeProcess = StartRoutine(ChangeTeamProcess());
}

bool ExpeditionStage::TeamLoaded() const {
  // Every hero given to the team is in its slot with its model; a model that failed to
  // load counts as settled, so that nothing waits for it for ever.
  for (size_t i = 0; i < mTeam.size(); ++i) {
    const ExpeditionPawn* slot = mTeam[i].get();
    if (!slot || !mTeamPawns[i]) continue;
    // The hero comparison covers the frames before ChangeTeamProcess reaches this slot, when it
    // still holds its former hero and is not loading anything.
    if (slot->pawn() != mTeamPawns[i] || slot->loading()) return false;
  }
  return true;
}

void ExpeditionStage::Dispose() {
  for (auto& slot : mTeam) {
    if (slot) slot->Dispose();
    slot.reset();
  }
}

void ExpeditionStage::OnDestroy() { Dispose(); }

Routine ExpeditionStage::ScrollProcess() {
  for (;;) {
    const float dt = Time::deltaTime();
    for (const Ref<GameObject>& ref : mStaticSceneLoop) {
      GameObject* copy = ref.Get();
      if (!copy) continue;
      MoveZ(*copy, dt * mScrollSpeed);
      const float z = copy->transform().localPosition().z;
      // Shifting by two lengths keeps the overshoot and the spacing. With a length of 100 and a
      // cushion of 5, a ground at -106 moves to 94 while the other stands at -6, still 100 apart.
      // The cushion keeps a ground near the limit from flipping back and forth.
      if (z < -loopCushion - loopLength) MoveZ(*copy, 2.0f * loopLength);
      else if (z > loopLength + loopCushion) MoveZ(*copy, -2.0f * loopLength);
    }
    for (const Ref<ExpeditionStageCycle>& ref : mCycles) {
      ExpeditionStageCycle* cycle = ref.Get();
      if (!cycle) continue;
      GameObject& object = cycle->gameObject();
      MoveZ(object, dt * mScrollSpeed * cycle->speedRatio);
      const float z = object.transform().localPosition().z;
      // Props are set to the opposite end instead of shifted, so their overshoot is dropped; each
      // has its own range and speed ratio.
      if (z < cycle->minPosition - loopCushion) SetZ(object, cycle->maxPosition);
      else if (z > cycle->maxPosition + loopCushion) SetZ(object, cycle->minPosition);
    }
    co_await NextFrame();
  }
}

Routine ExpeditionStage::ChangeScrollSpeedProcess(float target) {
  // The direction is fixed once at the start, so passing the target counts as arrival and the
  // speed is then set to it exactly. A target equal to the current speed takes the falling branch
  // and settles on the first step.
  const bool rising = target > mScrollSpeed;
  for (;;) {
    const float step = scrollAcceleration * Time::deltaTime();
    mScrollSpeed += rising ? step : -step;
    if (rising ? mScrollSpeed >= target : mScrollSpeed <= target) {
      mScrollSpeed = target;
      co_return;
    }
    co_await NextFrame();
  }
}

void ExpeditionStage::SetTeamPosition(float position) {
  for (auto& slot : mTeam) {
    if (slot) slot->SetPosition(position);
  }
}

Routine ExpeditionStage::ChangeTeamProcess() {
  bool anyHero = false;
  // Tests for heroes, not models, so the run-off also plays while a hero's model is still loading.
  // With no hero in place it is skipped.
  for (const auto& slot : mTeam) anyHero = anyHero || (slot && slot->pawn());
  if (anyHero) {
    // The team in place runs off ahead, speeding up.
    float d = 0.0f;
    float v = 0.0f;
    while (d < teamSwitchOffDistance) {
      const float dt = Time::deltaTime();
      d += v * dt;
      v += teamSwitchOffAccel * dt;
      SetTeamPosition(d);
      co_await NextFrame();
    }
  }
  // One slot a frame takes its new hero, far behind its place.
  for (size_t i = 0; i < mTeam.size(); ++i) {
    if (ExpeditionPawn* slot = mTeam[i].get()) {
      // The slot stores this position even without a model, and gives it to the model on arrival.
      slot->SetPosition(-teamSwitchOnDistance);
      slot->SetPawn(mTeamPawns[i]);
      slot->SetRunning(true);
    }
    // Waiting here spreads the model requests over frames; the run-in below starts after the last
    // slot without waiting for the models, which join at the position reached by then.
    co_await NextFrame();
  }
  // The new team runs in and slows down over the last stretch.
  float d = -teamSwitchOnDistance;
  float v = teamSwitchOnInitSpeed;
  do {
    d += v * Time::deltaTime();
    if (d > -teamSwitchOnBrakeDistance)
      v = (d / -teamSwitchOnBrakeDistance) * teamSwitchOnInitSpeed + teamSwitchOnEndSpeed;
    SetTeamPosition(d);
    if (d >= 0.0f) co_return;
    co_await NextFrame();
  } while (true);
}
