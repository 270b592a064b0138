/*
 * On waking, a component marks its object to outlive scene loads; a master first removes the older
 * master and takes its place in the shared reference.
 */
#include "core/PersistentGameObject.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

Ref<PersistentGameObject> PersistentGameObject::mInstance;

void PersistentGameObject::Register() {
  ComponentRegistry::Register<PersistentGameObject>("PersistentGameObject")
      .Property("isMaster", &PersistentGameObject::isMaster);
}

void PersistentGameObject::Awake() {
  if (isMaster) {
    // A master that already holds the reference must not destroy its own object.
    if (PersistentGameObject* older = mInstance.Get(); older && older != this)
      Object::DestroyImmediate(&older->gameObject());
    mInstance = this;
  }
  SceneManager::KeepAcrossScenes(&gameObject());
}
