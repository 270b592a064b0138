#pragma once
// MapSpring: a map object that serves the party once (a revive spring, an event figure),
// over a mode's map object (Base). Its model is the child "Model", the effect its use
// shows "E_Realm_Revive_Trigger". The revive reply (RealmReviveAlly) that reaches it
// sets the party's walkers up again and makes it vanish: after 0.3 s its effect shows,
// 0.3 s later the model hides and 2 s later the object goes, on scaled time. The world
// connection keeps one handler per message, so the object created last hears the reply.
// Main thread only.

#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

template <class Base>
class MapSpring : public Base {
 public:
  // The revive reply; its body is not read.
  void HandleRealmReviveAlly(NetReader& reader) {
    (void)reader;
    if (mUsed) return;
    mUsed = true;
    this->RefreshParty();
    (void)this->StartRoutine(this->UsedUp(0.3f, 0.3f));
  }
  bool used() const { return mUsed; }

 protected:
  void Awake() override {
    Base::Awake();
    ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmReviveAlly, this,
                                                     &MapSpring::HandleRealmReviveAlly);
    this->mTriggerEffect = Ref<GameObject>(this->gameObject().Find("E_Realm_Revive_Trigger"));
    this->mModelRoot = Ref<GameObject>(this->gameObject().Find("Model"));
  }
  // A touch counts while the run explores and the object has not served yet.
  bool Serves() const { return !mUsed && this->Exploring(); }

 private:
  bool mUsed = false;
};
