#pragma once
// CastleSession: the one road into the castle hub. Whoever brings the player back (the
// login, the end of the intro, a battle's end, a map mode's exit) calls Load with where
// the player comes from and where to take them next; the scene "Castle" replaces every
// other scene, and on its first frame the scene's session object raises
// CastleSessionStart (from, toDest) and forgets both, so the popup chain and the mode
// caches answer exactly once. A castle scene loaded any other way raises nothing.
// Whoever leaves the castle calls Exit first: the session object goes and every pending
// timer is dropped, so nothing scheduled in the castle fires outside it.
//
// The state is static (one per process); the scene carries exactly one session
// object. Main thread only.

#include <cstdint>

#include "battle/CastleDestination.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class CastleSession : public Component {
 public:
  enum class FromSessionType : int32_t { Nothing = 0, Login = 1, Battle = 2, Realm = 3, Explore = 4, Maze = 5 };
  using ToDestinationType = CastleDestination;

  static constexpr const char* kSceneName = "Castle";

  // Stores the origin and destination, loads the scene "Castle" alone and releases the
  // templates nothing uses any more. A second Load before the scene starts wins.
  static void Load(FromSessionType from, ToDestinationType toDest);
  // Destroys the live session object, if any, and drops every pending timer.
  static void Exit();

  static FromSessionType from() { return mFrom; }
  static ToDestinationType toDest() { return mToDstn; }
  // The object of the running session; null outside the castle.
  static GameObject* persistentRoot() { return mPersistentRoot.Get(); }

  // Back to a fresh process; for tests.
  static void Reset();
  static void Register();

 protected:
  void Start() override;

 private:
  static inline Ref<GameObject> mPersistentRoot;
  static inline FromSessionType mFrom = FromSessionType::Nothing;
  static inline ToDestinationType mToDstn = ToDestinationType::Nothing;
};

const char* FromSessionTypeName(CastleSession::FromSessionType from);
const char* ToDestinationTypeName(CastleSession::ToDestinationType toDest);
