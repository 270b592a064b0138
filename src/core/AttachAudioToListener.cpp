/*
 * Moves its object under the main camera's audio listener when it starts, so that its sounds
 * travel with the listener. The search runs once; without a tagged camera or a listener on it, the
 * object stays where it is.
 */
#include "core/AttachAudioToListener.h"

#include "platform/AudioListener.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {

// Depth first, parent before children; an inactive object hides its whole subtree from the search.
GameObject* FindTagged(GameObject& object, const char* tag) {
  if (!object.IsAlive() || !object.activeInHierarchy()) return nullptr;
  if (object.CompareTag(tag)) return &object;
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* found = FindTagged(*object.GetChild(i), tag)) return found;
  return nullptr;
}

}  // namespace

void AttachAudioToListener::Register() { ComponentRegistry::Register<AttachAudioToListener>("AttachAudioToListener"); }

GameObject* AttachAudioToListener::FindMainCamera() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& engine = Engine::Current();
  std::vector<Scene*> scenes = engine.scenes();
  // Searched last, so a camera in a loaded scene wins over a persistent one.
  scenes.push_back(&engine.persistentScene());
  for (Scene* scene : scenes)
    for (GameObject* root : scene->GetRootGameObjects())
      if (GameObject* found = FindTagged(*root, "MainCamera")) return found;
  return nullptr;
}

void AttachAudioToListener::Start() {
  GameObject* camera = FindMainCamera();
  if (!camera) return;
  auto* listener = camera->GetComponent<AudioListener>();
  if (!listener || &listener->gameObject() == &gameObject()) return;
  // A camera inside this object's own subtree cannot become its parent.
  if (listener->gameObject().IsChildOf(gameObject())) return;
  // Local values are kept, so an object at local zero lands on the listener itself.
  gameObject().SetParent(&listener->gameObject(), /*worldPositionStays=*/false);
}
