#pragma once
// Fixture of the whole battles: the fighting-unit world of BattlePawnFixture with the
// mode components, the scenes of data/Scenes, a fixed clock (a fixed battle seed), the
// world connection linked to a scripted server, and the managers that come with a
// session (server configuration, battle entrance). The state changes of the battle are
// logged. Frames step 1/16 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BattleModeTestFixture.h"
#include "BattlePawnFixture.h"
#include "battle/BattleEntrance.h"
#include "battle/BattleEntranceHooks.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/modes/BattleModeComponents.h"
#include "battle/modes/BattleModeHooks.h"
#include "core/CoreComponents.h"
#include "model/PawnBattleInfoAggregation.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/FakeClock.h"
#include "support/TestServer.h"

// The request tests' hex writer.
struct Frames : RequestFixture {
  using RequestFixture::Hex;
};

// A team of heroes (id, kind), each of rarity 1 and level 10.
inline BattlePersistentInfo::Team TeamOf(const std::vector<std::pair<int32_t, int32_t>>& heroes) {
  BattlePersistentInfo::Team team;
  for (const auto& [id, kind] : heroes) {
    auto member = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
    member->mPawnInstance.mID = id;
    member->mPawnInstance.mKind = kind;
    member->mPawnInstance.mRarity = 1;
    member->mPawnInstance.mLevel = 10;
    team.push_back(member);
  }
  return team;
}

struct StateLog {
  void On(BattleState state) { states.push_back(state); }
  std::vector<BattleState> states;
};

class BattleSceneFixture : public BattlePawnFixture {
 protected:
  // A mode's scene over the loaded "Battle" scene. The map modes' own scenes lay their
  // battle out on the map and carry the battle core themselves (the map libraries, above
  // this one, fill them), so over a stage a map mode's object is loaded alone, under its
  // scene's name, which the mode unloads when it cleans up.
  static void LoadModeScene(const std::string& scene) {
    if (scene == "BattleModeRealm" || scene == "BattleModeMaze" || scene == "BattleModeExplore")
      (void)SceneManager::LoadSceneFromText(
          scene, R"({"roots": [{"name": ")" + scene + R"(", "components": [{"type": ")" + scene + R"("}]}]})",
          LoadSceneMode::Additive);
    else (void)SceneManager::LoadScene(scene, LoadSceneMode::Additive);
  }
  void SetUp() override {
    BattlePawnFixture::SetUp();
    RegisterCoreComponents();
    RegisterBattleModeComponents();
    BattleModeHooks::Reset();
    BattleEntranceHooks::Reset();
    BattleModeBase::ClearResults();
    Clock::Install(mClock);
    SceneManager::SetSceneRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Scenes");
    ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
    mClient = &mServer.Accept();
    ASSERT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));

    GameObject* managers = GameObject::Create("Managers");
    SceneManager::KeepAcrossScenes(managers);
    (void)managers->AddComponent<ServerReplication>();
    (void)managers->AddComponent<BattleEntrance>();
    Events::Subscribe(EventEnum::BattleStateChange, mLog, &StateLog::On);
    Steps(1);  // the managers wake and bind their handlers
  }
  void TearDown() override {
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    SceneManager::SetSceneRoot({});
    BattleModeHooks::Reset();
    BattleEntranceHooks::Reset();
    BattleModeBase::ClearResults();
    Clock::InstallSystem();
    BattlePawnFixture::TearDown();
  }

  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  // A server configuration whose every module is zero but the durations given.
  void Configure(const std::vector<std::pair<std::size_t, int32_t>>& durations) {
    TestFrame f(static_cast<uint16_t>(PlayerMessage::ServerConfigurationLoad));
    Deliver(f.Raw(configuration::Body(durations)));
  }
  // The battle's mode; null until the loaded scenes replace the fixture's scripted one.
  BattleModeBase* Mode() const {
    BattleModeBase* mode = BattleStatics::battleMode();
    return dynamic_cast<ScriptedBattleMode*>(mode) ? nullptr : mode;
  }
  // Steps until the battle's mode is in the state; false past the budget.
  bool StepUntil(BattleState state, int budget) {
    for (int i = 0; i < budget; ++i) {
      Steps(1);
      if (Mode() && Mode()->state() == state) return true;
    }
    return false;
  }

  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + 987654321);
  std::shared_ptr<StateLog> mLog = std::make_shared<StateLog>();
};
