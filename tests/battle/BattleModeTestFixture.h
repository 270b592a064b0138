#pragma once
// Fixture of the battle mode tests: a mode on a battle object of its own (no stage, so
// its state machine waits in Loading and the test calls its operations), the world
// connection linked to a loopback server for the frames the mode sends, the hooks and
// results reset around each test, and units raised on the bus as the fighting unit
// raises them. Frames step 1/16 s.

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "BattleWorldFixture.h"
#include "battle/BattleEntranceHooks.h"
#include "battle/modes/BattleModeHooks.h"
#include "core/CoreComponents.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "support/RequestFixture.h"

// Offsets of the battle durations in a server configuration body whose counts are all 0.
namespace configuration {
constexpr std::size_t kRanging = 266;
constexpr std::size_t kArena = 270;
constexpr std::size_t kGuildChapter = 428;
constexpr std::size_t kCampaign = 486;
constexpr std::size_t kXarena = 568;
constexpr std::size_t kSize = 616;

// The body with the durations written at their offsets.
inline std::vector<uint8_t> Body(const std::vector<std::pair<std::size_t, int32_t>>& durations) {
  std::vector<uint8_t> body(kSize, 0);
  for (const auto& [offset, value] : durations)
    for (std::size_t i = 0; i < 4; ++i)
      body[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  return body;
}
}  // namespace configuration

class BattleModeTestFixture : public RequestFixture {
 protected:
  static constexpr float kFrame = 1.0f / 16.0f;

  void SetUp() override {
    RequestFixture::SetUp();
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterBattleComponents();
    BattleStatics::Clear();
    ResetBattleRecord();
    BattleModeBase::ClearResults();
    BattleModeHooks::Reset();
    BattleEntranceHooks::Reset();
    BattleEntranceHooks::showPopup = [this](const std::string& text, int32_t layout) {
      mPopups.push_back(text + "/" + std::to_string(layout));
    };
  }
  void TearDown() override {
    BattleModeHooks::Reset();
    BattleEntranceHooks::Reset();
    TimerEvents::Clear();
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    BattleModeBase::ClearResults();
    ServerReplication::Reset();
    RequestFixture::TearDown();
  }

  // The mode for a set-up of this mode and chapter, started (Init has run).
  template <class Mode>
  Mode* Start(BattleMode mode, int32_t chapter = 1001) {
    BattlePersistentInfo::SetBattleInfo(mode, chapter);
    auto* battle = GameObject::Create("Battle")->AddComponent<Mode>();
    Step();
    return battle;
  }

  // A server configuration with every module 0 but the durations given at their offsets.
  void Configure(const std::vector<std::pair<std::size_t, int32_t>>& durations) {
    ServerReplication replication;
    const std::vector<uint8_t> body = configuration::Body(durations);
    NetReader reader(body);
    replication.HandleServerConfigurationLoad(reader);
  }

  TestUnit& Raise(int32_t id, int32_t team, const glm::vec3& position = {}) {
    TestUnit& unit = mUnits.emplace_back(100.0f, 250.0f);
    unit.At(id, team, position);
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(&unit));
    return unit;
  }
  static void Die(TestUnit& unit) {
    unit.mAlive = false;
    Events::Invoke<BattlePawnView*>(EventEnum::PawnDeath, static_cast<BattlePawnView*>(&unit));
  }
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) mEngine.Step(kFrame);
  }

  Engine mEngine;
  std::deque<TestUnit> mUnits;
  std::vector<std::string> mPopups;
};
