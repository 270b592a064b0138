#pragma once
// What the Maze's and Explore's run tests share: a message body handed straight to a
// handler, the battle-start body, the sample texts, the run's state and zone events in
// order, and the scene's objects by name.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/RealmModeState.h"
#include "model/PawnBattleInfoAggregation.h"
#include "net/NetReader.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SphereCollider.h"
#include "support/TestServer.h"
#include "tables/BattleAttributeGroup.h"

namespace map_run {

inline std::vector<uint8_t> Body(const TestFrame& frame) {
  const std::vector<uint8_t> bytes = frame.bytes();
  return std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
}

template <class Owner, class Base>
void Feed(Owner& owner, void (Base::*handler)(NetReader&), const TestFrame& frame) {
  const std::vector<uint8_t> body = Body(frame);
  NetReader reader(body);
  (owner.*handler)(reader);
}

// The map modes' save record (the Maze's 7101, Explore's 7001) of player 4711: the
// zone, the furthest zone, the saved cell and the season from an hour before now to end.
inline TestFrame SaveFrame(uint16_t message, int32_t zone, int32_t maxZone, int32_t x, int32_t y, int64_t now,
                           int64_t end) {
  return TestFrame(message)
      .I32(4711)
      .I32(1)
      .I32(1)
      .I32(1)
      .I32(zone)
      .I32(0)
      .I32(maxZone)
      .I32(0)
      .I32(x)
      .I32(y)
      .I64(now - 3600)
      .I64(end);
}

// The map modes' zone record (7103, 7003): level 1, the facility flag, seed 5.
inline TestFrame ZoneFrame(uint16_t message, int32_t zone, int16_t level, bool facility) {
  return TestFrame(message)
      .I32(4711)
      .I16(static_cast<int16_t>(zone))
      .I16(level)
      .I16(facility ? 1 : 0)
      .I32(0)
      .I16(0)
      .I16(0)
      .I32(0)
      .I32(5);
}

// The map modes' enemy records (7104, 7004) of the zone, each {id, type, state, kind}, of
// worth 10 at the level.
template <class Enemy>
TestFrame EnemyFrame(uint16_t message, int32_t zone, const std::vector<Enemy>& enemies, int16_t level) {
  TestFrame f(message);
  f.I32(static_cast<int32_t>(enemies.size()));
  for (const Enemy& e : enemies)
    f.I32(4711)
        .I32(e.id)
        .I16(static_cast<int16_t>(zone))
        .I16(static_cast<int16_t>(e.type))
        .I32(e.kind)
        .I16(0)
        .I16(static_cast<int16_t>(e.state))
        .I16(10)
        .I16(level)
        .I32(0)
        .I32(0)
        .I32(0)
        .I32(0);
  return f;
}

// A battle-start body: four party members, four scale groups, the enemy count as sent and
// that many enemies.
inline TestFrame BattleStartFrame(int16_t enemyCount, int enemiesWritten) {
  TestFrame frame(1012);  // RealmBattleStart
  auto member = [&frame](int32_t hero) {
    std::vector<uint8_t> bytes(DataStructure::PawnBattleInfoAggregation::kWireSize, 0);
    for (int b = 0; b < 4; ++b) bytes[b] = static_cast<uint8_t>(static_cast<uint32_t>(hero) >> (8 * b));
    frame.Raw(bytes);
  };
  for (int i = 0; i < 4; ++i) member(i == 0 ? 901 : 0);
  for (int i = 0; i < 4; ++i)
    for (std::size_t b = 0; b < DataStructure::BattleAttributeGroup::kWireSize; ++b) frame.U8(0);
  frame.I16(enemyCount);
  for (int i = 0; i < enemiesWritten; ++i) member(800 + i);
  return frame;
}

inline std::string ReadText(const char* relative) {
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
  return glm::length(a - b) < tolerance;
}

// Records the run's state events and zone events in order.
struct EventProbe : Component {
  std::vector<std::string> events;
  void OnState(RealmModeState s) { events.push_back("state " + std::to_string(static_cast<int>(s))); }
  void OnResetStart() { events.push_back("26"); }
  void OnResetFinish() { events.push_back("27"); }
};

inline int Count(std::string_view name) {
  int n = 0;
  for (const GameObject* o : SceneManager::GetActiveScene().GetRootGameObjects())
    if (o->IsAlive() && (o->name() == name || o->name() == std::string(name) + "(Clone)")) ++n;
  return n;
}

inline GameObject* First(std::string_view name) {
  for (GameObject* o : SceneManager::GetActiveScene().GetRootGameObjects())
    if (o->IsAlive() && (o->name() == name || o->name() == std::string(name) + "(Clone)")) return o;
  return nullptr;
}

// The base scene's pieces a run controller needs, under a root of the mode's name (kept
// in objects): the zone, the player walker with its controller, the zone-clear banner and
// the controller itself, wired together. The templates are the caller's to set.
template <class Mode, class Zone, class Agent, class Controller>
Mode* BuildRunScene(const char* name, std::vector<Ref<GameObject>>& objects, Ref<Controller>& controller) {
  GameObject* root = GameObject::Create(name);
  objects.emplace_back(root);
  Zone* zone = GameObject::Create("Zone", root)->template AddComponent<Zone>();
  GameObject* player = GameObject::Create("Player", root);
  player->AddComponent<SphereCollider>()->SetRadius(0.4f);
  Agent* walker = player->AddComponent<Agent>();
  walker->recordFootprints = true;
  controller = player->AddComponent<Controller>();
  GameObject* banner = GameObject::Create("ZoneClear", root);
  banner->SetActive(false);
  Mode* mode = root->AddComponent<Mode>();
  mode->zone = zone;
  mode->playerAgent = walker;
  mode->zoneClearAnimator = banner;
  return mode;
}

// The mode's cache on an inactive holder (nothing subscribes), made on first use.
template <class Cache>
Cache& CacheOn(Ref<Cache>& holder, const char* name) {
  if (!holder) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    holder = object->AddComponent<Cache>();
  }
  return *holder.Get();
}

// Steps the engine for that long, dt a step.
inline void StepFor(Engine& engine, float seconds, float dt = 0.05f) {
  for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine.Step(dt);
}

// Runs the controller's start-up to its end (at most ten steps); false unless the map is
// the player's.
template <class Mode>
bool RunStartUp(Mode& mode, Engine& engine) {
  for (int frame = 0; frame < 10 && !mode.started(); ++frame) engine.Step(0.02f);
  return mode.started() && Mode::state() == RealmModeState::Explore;
}

// The probe of the run's state events (and, with zoneEvents, the zone's rebuild events),
// made on first use and kept in objects.
inline EventProbe& ProbeOn(Ref<EventProbe>& probe, std::vector<Ref<GameObject>>& objects, bool zoneEvents) {
  if (!probe) {
    GameObject* o = GameObject::Create("Probe");
    objects.emplace_back(o);
    probe = o->AddComponent<EventProbe>();
    Events::Subscribe(EventEnum::RealmStateChange, probe.Get(), &EventProbe::OnState);
    if (zoneEvents) {
      Events::Subscribe(EventEnum::RealmZoneResetStart, probe.Get(), &EventProbe::OnResetStart);
      Events::Subscribe(EventEnum::RealmZoneResetFinish, probe.Get(), &EventProbe::OnResetFinish);
    }
  }
  return *probe.Get();
}

// Destroys the run's objects and every root object of the mode's prefix but its cache's,
// and empties the encounters' registry.
template <class Encounter>
void ClearRunScene(std::vector<Ref<GameObject>>& objects, std::string_view prefix, std::string_view cacheName) {
  for (const Ref<GameObject>& o : objects) Object::DestroyImmediate(o.Get());
  objects.clear();
  for (GameObject* o : SceneManager::GetActiveScene().GetRootGameObjects())
    if (o->name().starts_with(prefix) && o->name() != cacheName) Object::DestroyImmediate(o);
  Encounter::ClearAll();
}

}  // namespace map_run
