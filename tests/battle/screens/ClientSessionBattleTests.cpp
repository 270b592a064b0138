// The client session reads, pauses and leaves the registry's battle through the hooks
// the battle screens' library installs.

#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/screens/UIBattleComponents.h"
#include "platform/GameObject.h"
#include "ui/framework/ClientSession.h"
#include "ui/framework/ScreenFixture.h"

namespace {

// A battle as far as the session reads and pauses it: its state stays where the test
// puts it.
class PausableMode : public BattleModeBase {
 public:
  PausableMode() { mState = BattleState::Countdown; }
  using BattleModeBase::mPaused;
  using BattleModeBase::mState;
  void SpawnPlayerPawns() override {}
  BattlePawnView* SpawnFromPawnProxyDesc(std::shared_ptr<const DataStructure::BattlePawnProxyDesc>, int32_t,
                                         bool) override {
    return nullptr;
  }

 protected:
  void Update() override {}
};

TEST_F(ScreenTest, ClientSessionPausesAndLeavesTheRegistrysBattle) {
  InstallBattleScreenHooks();
  ClientSession session;
  EXPECT_FALSE(session.battleExists());
  EXPECT_FALSE(session.battleRunning());
  session.PauseBattle(true);  // no battle: nothing to pause

  GameObject* root = GameObject::Create("BattlePersistentRoot");
  root->SetTag("BattlePersistentRoot");
  GameObject* battle = GameObject::Create("Battle");
  auto* mode = battle->AddComponent<PausableMode>();
  ASSERT_TRUE(mode);
  ASSERT_TRUE(battle->GetComponent<BattleStatics>()) << "the mode attaches the registry";
  Step();
  EXPECT_TRUE(session.battleExists());
  EXPECT_FALSE(session.battleRunning()) << "a battle counting down is not in progress";
  mode->mState = BattleState::InProgress;
  EXPECT_TRUE(session.battleRunning());
  session.PauseBattle(true);
  EXPECT_TRUE(session.battlePaused());
  session.PauseBattle(false);
  EXPECT_FALSE(mode->mPaused);

  session.ReturnToEntrance();  // leaves the battle: its root goes with it
  Step();
  EXPECT_FALSE(session.battleExists());
}

}  // namespace
