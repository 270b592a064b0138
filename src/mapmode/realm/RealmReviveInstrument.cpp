#include "mapmode/realm/RealmReviveInstrument.h"

#include "mapmode/RealmModeState.h"
#include "mapmode/realm/RealmMode.h"
#include "net/ServerProxyManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/framework/RegisteredScreen.h"

void RealmReviveInstrument::Register() { ComponentRegistry::Register<RealmReviveInstrument>("RealmReviveInstrument"); }

void RealmReviveInstrument::Awake() {
  RealmMapObject::Awake();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmReviveAlly, this,
                                                   &RealmReviveInstrument::HandleReviveAlly);
  mTriggerEffect = Ref<GameObject>(gameObject().Find("E_Realm_Revive_Trigger"));
  mModelRoot = Ref<GameObject>(gameObject().Find("Model"));
}

void RealmReviveInstrument::OnPartyEnter() {
  // A battle, its transition or a zone change running: the spring waits for the next visit.
  if (mUsed || RealmMode::state() != RealmModeState::Explore) return;
  (void)RegisteredScreen::OpenScene(kReviveAllyScreen, kReviveAllyScene);
  RaiseTriggerEnter();
}

void RealmReviveInstrument::HandleReviveAlly(NetReader& reader) {
  (void)reader;
  if (mUsed) return;
  mUsed = true;
  if (RealmMode* mode = RealmMode::instance()) mode->RefreshPlayerParty();
  (void)StartRoutine(UseSequence());
}

Routine RealmReviveInstrument::UseSequence() {
  co_await WaitSeconds(0.3f);
  if (GameObject* effect = mTriggerEffect.Get()) effect->SetActive(true);
  co_await WaitSeconds(0.3f);
  if (GameObject* model = mModelRoot.Get()) model->SetActive(false);
  co_await WaitSeconds(2.0f);
  Object::Destroy(&gameObject());
}
