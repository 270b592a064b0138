/*
 * Carries the origin and destination of a trip into the castle across a scene change. Load writes
 * both into static fields before it asks for the scene, because the component that reads them
 * belongs to that scene. Start then resets the canvas, raises the event and records its own object
 * as the root that Exit destroys.
 */
#include "hub/CastleSession.h"

#include <exception>

#include "core/Events.h"
#include "core/TimerEvents.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "ui/framework/UIStatics.h"

void CastleSession::Load(FromSessionType from, ToDestinationType toDest) {
  mFrom = from;
  mToDstn = toDest;
  Log::Info("castle session: from {0} to {1}", FromSessionTypeName(from), ToDestinationTypeName(toDest));
  SceneManager::LoadScene(kSceneName, LoadSceneMode::Single);
  Resources::UnloadUnused();
}

void CastleSession::Exit() {
  if (GameObject* root = mPersistentRoot.Get()) Object::Destroy(root);
  mPersistentRoot = {};
  TimerEvents::Clear();
}

void CastleSession::Start() {
  // The castle's screens open on the castle scene's canvas; the login's went with its scene.
  UIStatics::ResetCanvas();
  // The origin alone decides: a Load whose origin is Nothing raises no event, whatever its
  // destination.
  if (mFrom != FromSessionType::Nothing) {
    // Copied because the fields are cleared before the raise: from() and toDest() already answer
    // Nothing while the listeners run, so they must use their arguments.
    const FromSessionType from = mFrom;
    const ToDestinationType toDest = mToDstn;
    // Forgotten before the raise: a handler that loads the castle again starts afresh.
    mFrom = FromSessionType::Nothing;
    mToDstn = ToDestinationType::Nothing;
    // A listener's exception ends here, so the root below is still recorded and Exit can find it.
    try {
      Events::Invoke(EventEnum::CastleSessionStart, from, toDest);
    } catch (const std::exception& e) {
      Log::Error("castle session start: a listener failed: {0}", e.what());
    }
  }
  // Recorded after the raise, so a listener cannot yet reach this object through persistentRoot().
  mPersistentRoot = Ref<GameObject>(&gameObject());
}

void CastleSession::Reset() {
  mPersistentRoot = {};
  mFrom = FromSessionType::Nothing;
  mToDstn = ToDestinationType::Nothing;
}

void CastleSession::Register() { ComponentRegistry::Register<CastleSession>("CastleSession"); }

const char* FromSessionTypeName(CastleSession::FromSessionType from) {
  using F = CastleSession::FromSessionType;
  switch (from) {
    case F::Nothing:
      return "Nothing";
    case F::Login:
      return "Login";
    case F::Battle:
      return "Battle";
    case F::Realm:
      return "Realm";
    case F::Explore:
      return "Explore";
    case F::Maze:
      return "Maze";
  }
  return "unknown";
}

const char* ToDestinationTypeName(CastleSession::ToDestinationType toDest) {
  using T = CastleSession::ToDestinationType;
  switch (toDest) {
    case T::Nothing:
      return "Nothing";
    case T::BattleEntrance:
      return "BattleEntrance";
    case T::Barracks:
      return "Barracks";
    case T::Summon:
      return "Summon";
    case T::Shop:
      return "Shop";
    case T::Xarena:
      return "Xarena";
  }
  return "unknown";
}
