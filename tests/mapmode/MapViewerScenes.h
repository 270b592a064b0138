#pragma once
// What the map viewers' tests share: zone descriptors on a grid, a mode's viewer scene
// loaded with a test viewer in place of the mode's, and the note rows as they read.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mapmode/RealmZoneInfo.h"
#include "mapmode/UISystemMapViewer.h"
#include "mapmode/realm/RealmMode.h"
#include "model/RealmArtifactType.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "support/TestServer.h"

namespace map_viewer_test {

constexpr int32_t W = 1, E = 2, N = 4, S = 8;

inline RealmZoneInfo GridZone(int16_t id, int32_t x, int32_t y, int32_t connections, int16_t baseLevel,
                              int32_t flags = 0) {
  RealmZoneInfo info;
  info.mZoneId = id;
  info.mCoordinates = {x, y};
  info.mConnections = connections;
  info.mBaseLevel = baseLevel;
  info.mFlags = flags;
  return info;
}

// A mode's viewer over a zone grid and map picture the test gives in place of the run
// controller's (routes found over that grid); the party's zone, the visited zones and the
// artifacts stay the mode's own.
template <class ModeViewer>
class GridViewer : public ModeViewer {
 public:
  static inline std::vector<RealmZoneInfo> zones;
  static inline RealmMapInfo map{"realmmap", "RealmMap", {1.0f, 1.0f}, 0.0f, 10.0f};

  static void Register(const char* name) {
    auto r = ComponentRegistry::Register<GridViewer>(name);
    ModeViewer::AddViewerProperties(r);
  }

 protected:
  const std::vector<RealmZoneInfo>* ZoneList() const override { return zones.empty() ? nullptr : &zones; }
  const RealmMapInfo* MapInfo() const override { return &map; }
  const RealmZoneInfo* ZoneWithCoordinates(const Int2& at) const override {
    for (const RealmZoneInfo& zone : zones)
      if (zone.mCoordinates == at) return &zone;
    return nullptr;
  }
  std::vector<int16_t> ShortestRoute(int16_t from, int16_t to) const override {
    std::vector<int16_t> route;
    RealmMode::GenerateShortestRoute(zones, from, to, route);
    return route;
  }
};

// The scene with the test's viewer type in place of the mode's, written to a folder of
// the test's own (tests run side by side in other processes) and loaded additively as
// the game loads it; the scene root stays on that folder until the test puts it back.
inline void LoadViewerScene(const std::string& scene, const std::string& type, const std::string& testType) {
  std::ifstream in(std::string(GAME_SOURCE_DIR "/data/Scenes/") + scene + ".json");
  std::stringstream text;
  text << in.rdbuf();
  std::string document = text.str();
  const std::string quoted = "\"" + type + "\"";
  const std::size_t at = document.find(quoted);
  ASSERT_NE(at, std::string::npos) << scene << " carries no " << type;
  document.replace(at, quoted.size(), "\"" + testType + "\"");
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / (scene + "-" + test->name());
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (scene + ".json")) << document;
  SceneManager::SetSceneRoot(folder.string());
  (void)SceneManager::LoadScene(scene, LoadSceneMode::Additive);
}

// The run's teleport artifact as the server's artifact list sends it: its charges and the
// server time of its last use.
inline void SetTeleport(int32_t uses, int64_t lastUse) {
  WireBlob body;
  body.I16(1).I32(static_cast<int32_t>(RealmArtifactType::Teleport)).I64(lastUse).I32(0).I32(uses);
  NetReader reader(body.bytes());
  LocalRealm realm;
  realm.HandleArtifactLoad(reader);
}

// The frames sent are one teleport (1047, type 0) into to from the zone before it.
inline void ExpectOneTeleport(const std::vector<ReceivedFrame>& sent, int32_t to, int32_t before) {
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, static_cast<uint16_t>(PlayerMessage::RealmArtifactUse));
  WireBlob expected;
  expected.I32(0).I32(to).I32(before);
  EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()), expected.bytes());
}

// The note rows as the panel lays them out, top first.
inline std::vector<std::string> NoteLabels(const UISystemMapViewer& viewer) {
  std::vector<std::string> labels;
  const GameObject* panel = viewer.gameObject().Find("Window/Notation");
  for (int i = 0; panel && i < panel->childCount(); ++i) {
    const GameObject* row = panel->GetChild(i);
    if (!row->activeSelf() || !row->name().starts_with("NotationTemplate")) continue;
    const Text* label = row->GetComponentAt<Text>("Label");
    labels.push_back(label ? label->text() : std::string());
  }
  return labels;
}

}  // namespace map_viewer_test
