#pragma once
// What the map objects' tests of the modes share: the markers screen's connection and
// sample tables (RealmMarkersTest), the sample assets through the bundle manager, the
// components of the platform, the battle presentation and the shared map machinery, and
// a scene emptied at the end. A mode's fixture registers its own components, resets its
// statics and connects.

#include <vector>

#include "RealmMarkersFixture.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "mapmode/MapModeComponents.h"
#include "platform/AppFolders.h"
#include "platform/PlatformComponents.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "support/TempFolder.h"

class MapObjectsTest : public RealmMarkersTest {
 protected:
  MapObjectsTest() {
    AppFolders::SetStreamingAssetsPath(GAME_SOURCE_DIR "/data/StreamingAssets");
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    ABM::StartUp();
    RegisterPlatformComponents();
    RegisterBattlePresentationComponents();
    RegisterMapModeComponents();
  }
  ~MapObjectsTest() override {
    ABM::Clear();
    AppFolders::Reset();
  }
  // Every screen closed and every root object but the canvas gone.
  void ClearScene() {
    UISystem::CloseAll();
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
      if (root != canvas) Object::DestroyImmediate(root);
    Step();
  }
  // The live components of the type on the scene's root objects.
  template <class T>
  static std::vector<T*> Live() {
    std::vector<T*> found;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
      if (T* component = root->GetComponent<T>()) found.push_back(component);
    return found;
  }

  TempFolder mPersistent{"map-objects"};
};
