#pragma once
// What the map objects' tests of the modes share: the markers screen's connection and
// sample tables (RealmMarkersTest), the sample assets through the bundle manager, the
// components of the platform, the battle presentation and the shared map machinery, and
// a scene emptied at the end. A mode's fixture registers its own components, resets its
// statics and connects.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "RealmMarkersFixture.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/RealmModeState.h"
#include "platform/AppFolders.h"
#include "platform/CharacterController.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/TempFolder.h"
#include "support/WorldLink.h"

class MapObjectsTest : public RealmMarkersTest {
 protected:
  MapObjectsTest() {
    RegisterPlatformComponents();
    RegisterBattlePresentationComponents();
    RegisterMapModeComponents();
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

  // A run of the mode on the test's scene: its controller (Mode) with a zone builder
  // (Zone), a player walker (Agent) and the portals of portalTemplate, stepped until it
  // has started and explores; the start-up's location report is taken off the wire.
  template <class Mode, class Zone, class Agent>
  Mode& StartMode(const char* name, const std::string& portalTemplate) {
    GameObject* root = GameObject::Create(name);
    Zone* builder = GameObject::Create("Zone", root)->template AddComponent<Zone>();
    GameObject* player = GameObject::Create("Player", root);
    (void)player->AddComponent<CharacterController>();
    Agent* walker = player->template AddComponent<Agent>();
    Mode* mode = root->template AddComponent<Mode>();
    mode->zone = builder;
    mode->playerAgent = walker;
    mode->portalTemplate = portalTemplate;
    for (int frame = 0; frame < 20 && !mode->started(); ++frame) Step();
    EXPECT_TRUE(mode->started());
    EXPECT_EQ(Mode::state(), RealmModeState::Explore);
    (void)SentIds();
    return *mode;
  }
  template <class T>
  static bool Has(const GameObject& object) {
    return object.GetComponent<T>() != nullptr;
  }
  // A map object's template (under the folder) with what it must hold and the children
  // its code looks up.
  struct TemplateCase {
    const char* name;
    bool (*holds)(const GameObject&);
    std::vector<const char*> children;
  };
  // Each template builds with what it must hold and those children, and no component type
  // of it is unknown.
  void ExpectTemplatesBuild(const std::string& folder, std::initializer_list<TemplateCase> cases) {
    LogCapture log;
    for (const TemplateCase& c : cases) {
      SCOPED_TRACE(c.name);
      const auto source = Resources::Load(folder + c.name);
      ASSERT_NE(source, nullptr);
      GameObject* object = Instantiate(*source, nullptr, false);
      EXPECT_TRUE(c.holds(*object));
      for (const char* child : c.children) EXPECT_NE(object->Find(child), nullptr) << child;
      Object::DestroyImmediate(object);
    }
    EXPECT_FALSE(log.Contains("unknown component type"));
  }
  // The run's end for the next test: the time scale back to 1, the scene emptied, the
  // encounter registry, the run's state and auto-run cleared.
  template <class Mode, class Encounter, class Controller>
  void EndMode() {
    Time::SetTimeScale(1.0f);
    ClearScene();
    Encounter::ClearAll();
    Mode::ResetStatics();
    Controller::enableAuto = false;
    Controller::pauseAuto = false;
  }
  // The running mode's player walker; null without one (each mode's fixture names it).
  virtual GameObject* PartyWalker() const { return nullptr; }
  // Puts the player walker on the object, or away from everything, and steps the
  // trigger pass.
  void WalkTo(const Component& target) { PutParty(target.transform().position()); }
  void WalkAway() { PutParty({-300.0f, 0.0f, -300.0f}); }
  // A copy of a map object's template (a path under Resources), x metres east of the
  // origin.
  template <class T>
  T* SpawnAt(const std::string& path, float x) {
    const auto source = Resources::Load(path);
    EXPECT_NE(source, nullptr) << path;
    if (!source) return nullptr;
    GameObject* object = Instantiate(*source, nullptr, false);
    object->transform().SetPosition({x, 0.0f, 0.0f});
    T* component = object->GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return component;
  }
  // The bodies of the frames of that id sent since the last look.
  using RealmMarkersTest::Sent;
  std::vector<std::vector<uint8_t>> Sent(uint16_t id) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const ReceivedFrame& frame : RealmMarkersTest::Sent())
      if (frame.id == id) bodies.emplace_back(frame.body().begin(), frame.body().end());
    return bodies;
  }
  // Steps until the server's frame has reached its handler.
  void Reply(const TestFrame& frame, const std::function<bool()>& arrived) {
    mClient->Send(frame);
    ASSERT_TRUE(PumpUntil(arrived, [&] {
      mWorld.Update(0.0f);
      Step();
    }));
  }
  // How many log entries hold the text.
  using RealmMarkersTest::Count;
  static int Count(const LogCapture& log, std::string_view text) {
    const auto entries = log.Entries();
    return static_cast<int>(std::ranges::count_if(
        entries, [&](const LogCapture::Entry& e) { return e.message.find(text) != e.message.npos; }));
  }

  test_support::SampleStreamingAssets mAssets{"map-objects"};

 private:
  void PutParty(glm::vec3 position) {
    GameObject* walker = PartyWalker();
    ASSERT_NE(walker, nullptr) << "no run";
    walker->transform().SetPosition(position);
    Step(2);
  }
};
