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

#include "mapmode/RealmModeState.h"
#include "model/PawnBattleInfoAggregation.h"
#include "net/NetReader.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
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

inline bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) { return glm::length(a - b) < tolerance; }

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

}  // namespace map_run
