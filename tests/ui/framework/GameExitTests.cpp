// The entrance's splash and the ways out of the game: the splash timing and its tap,
// the quit confirmation, the logout's fixed order against a scripted world server, and
// the client session closing every input blocker.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "WorldConnection.h"
#include "core/Defines.h"
#include "core/Entrance.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/GameExit.h"
#include "core/TimerEvents.h"
#include "net/ConstantNetworkConnectionEnforcer.h"
#include "net/ServerProxyManager.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Input.h"
#include "platform/NativeBridge.h"
#include "platform/NativeStandIns.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "ui/framework/ClientSession.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

using Trace = std::vector<std::string>;

// ---- the splash

class EntranceTest : public ScreenTest {
 protected:
  ~EntranceTest() override { Defines::BuildForCompany = mCompany; }
  const Company mCompany = Defines::BuildForCompany;

  // An entrance with two splashes and a tap area; the first frame runs its start.
  Entrance* MakeEntrance() {
    GameObject* root = GameObject::Create("Entrance");
    GameObject* splashes = GameObject::Create("Splash", root);
    for (const char* name : {"First", "Second"})
      groups.push_back(GameObject::Create(name, splashes)->AddComponent<CanvasGroup>());
    tap = GameObject::Create("Tap", root)->AddComponent<Button>();
    Entrance* entrance = root->AddComponent<Entrance>();
    entrance->splashRoot = splashes;
    entrance->tapCollider = tap;
    return entrance;
  }

  std::vector<CanvasGroup*> groups;
  Button* tap = nullptr;
};

TEST_F(EntranceTest, OtherCompanyBuildsSkipTheSplashOnTheFirstFrame) {
  Defines::BuildForCompany = Company::Brasko;
  Entrance* entrance = MakeEntrance();
  Step();
  EXPECT_TRUE(entrance->booted());
  for (CanvasGroup* group : groups) EXPECT_FALSE(group->gameObject().activeSelf());
}

TEST_F(EntranceTest, EachSplashRisesHoldsAndFallsAndATapSkipsOnlyTheHold) {
  Defines::BuildForCompany = Company::Tarnvel;
  Entrance* entrance = MakeEntrance();
  Step();  // 0.1 s of the first splash
  EXPECT_FALSE(entrance->booted());
  Step(3);  // 0.4 s: halfway up the ease
  EXPECT_NEAR(groups[0]->alpha(), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(groups[1]->alpha(), 0.0f);
  tap->onClick().Invoke();  // during the rise: nothing
  Step(5);                  // 0.9 s: fully shown
  EXPECT_FLOAT_EQ(groups[0]->alpha(), 1.0f);
  tap->onClick().Invoke();  // during the hold: the fall starts at once
  Step(4);
  EXPECT_NEAR(groups[0]->alpha(), 0.5f, 1e-4f);
  int fall = 0;
  while (entrance->splashIndex() == 0 && fall < 40) {
    Step();
    ++fall;
  }
  EXPECT_LE(fall, 7) << "the 2 s hold was skipped";
  EXPECT_FLOAT_EQ(groups[0]->alpha(), 0.0f);

  // The second, untouched: 0.8 + 2 + 0.8 s, then the login scene.
  int frames = 0;
  while (!entrance->booted() && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_TRUE(entrance->booted());
  EXPECT_GE(frames, 36);
  EXPECT_LE(frames, 39);
}

// ---- quitting and logging out

// The client session with every step recorded before it runs.
struct RecordingSession : ClientSession {
  Trace* trace = nullptr;
  void SendPlayTimeUpdate() override { Note("play time"), ClientSession::SendPlayTimeUpdate(); }
  void CloseAllScreens() override { Note("screens"), ClientSession::CloseAllScreens(); }
  void ExitCastleSession() override { Note("castle"), ClientSession::ExitCastleSession(); }
  void ClearAccount() override { Note("account"), ClientSession::ClearAccount(); }
  void ClearPlayTime() override { Note("play-time rules"), ClientSession::ClearPlayTime(); }
  void CloseWorldConnection() override { Note("world"), ClientSession::CloseWorldConnection(); }
  void Note(const char* step) { trace->push_back(step); }
};

class GameExitTest : public ScreenTest {
 protected:
  GameExitTest() {
    std::ofstream(scenes / "Entrance.json") << R"({"roots":[{"name":"EntranceMark"}]})";
    SceneManager::SetSceneRoot(scenes.path());
    session->trace = &trace;
    GameExit::SetSession(session);
    (void)GameObject::Create("Managers")->AddComponent<ServerProxyManager>();
    (void)GameObject::Create("Exit")->AddComponent<GameExit>();
  }
  ~GameExitTest() override {
    ClientSession::Install();
    IdleWorld();
    LocalPlayer::Clear();
  }

  TempFolder scenes{"scenes"};
  Trace trace;
  std::shared_ptr<RecordingSession> session = std::make_shared<RecordingSession>();
};

TEST_F(GameExitTest, EveryEscapeAsksAgainAndCancelKeepsTheGameRunning) {
  for (int press = 1; press <= 2; ++press) {
    Input::InjectKeyPress(KeyCode::Escape);
    Step();
    EXPECT_EQ(UISystem::count(), press);
  }
  auto* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  box->OnDecision.Invoke(false);
  Step();
  EXPECT_FALSE(engine.quitRequested());
  box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  box->OnDecision.Invoke(true);
  EXPECT_TRUE(engine.quitRequested());
}

// On the aggregator's pipeline the back key and quitting go to the aggregator's own
// exit when its channel has an exit dialog.
TEST_F(GameExitTest, AggregatorChannelWithAnExitDialogTakesTheBackKey) {
  auto standIns = std::make_shared<NativeStandIns>();
  (void)standIns->Load("answer org.squadclient.sdk.Aggregator.isChannelHasExitDialog bool true\n");
  NativeBridge::SetRuntime(standIns);
  Defines::AuthPipeline = AuthenticationPipline::Quicksdk;
  GameExit::ConfirmExit();
  GameExit::QuitGame();
  EXPECT_EQ(UISystem::count(), 0) << "no quit confirmation of the game's own";
  EXPECT_EQ(standIns->Trace(),
            "org.squadclient.sdk.Aggregator::isChannelHasExitDialog()\n"
            "org.squadclient.sdk.Aggregator::exit()\n"
            "org.squadclient.sdk.Aggregator::exit()\n");
  Defines::ResetSwitches();
  NativeBridge::SetRuntime(nullptr);
}

TEST_F(GameExitTest, LogoutRunsItsStepsInOrderAndLandsInTheEntrance) {
  TestServer server;
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  TestConnection& end = ConnectWorld(server);
  LocalPlayer::Setup(5, 1);
  LocalPlayer::SetLoaded();
  UISystemPopupBox::Show("open");
  bool timerFired = false;
  TimerEvents::Add(1.0f, TimerEvents::Callback([&] { timerFired = true; }), true);
  // A listener of the bus's Logout that asks for a logout (as the publisher glue does)
  // gets no second one.
  struct LogoutListener {
    Trace* trace;
    void OnLogout() {
      trace->push_back("bus logout");
      GameExit::Logout();
    }
  };
  auto listener = std::make_shared<LogoutListener>(LogoutListener{&trace});
  Events::Subscribe(EventEnum::Logout, listener, &LogoutListener::OnLogout);
  Step();

  GameExit::Logout();
  EXPECT_EQ(trace, (Trace{"play time", "screens", "castle", "account", "play-time rules", "bus logout", "world"}));
  EXPECT_EQ(end.Expect(static_cast<uint16_t>(PlayerMessage::AntiAddictionUpdatePlayTime)).body().size(), 0u);
  EXPECT_FALSE(LocalPlayer::loaded());
  EXPECT_EQ(UISystem::count(), 0);
  Step(20);
  EXPECT_FALSE(timerFired);
  EXPECT_NE(SceneManager::GetSceneByName("Entrance"), nullptr);
  world.Update(0.0f);  // the scene load took the test's manager with it
  EXPECT_TRUE(world.idle());
}

// Kicked while a loading fade is still up (it lies above every popup): the fade goes, so
// the box takes the tap, and the entrance starts without the account.
TEST_F(GameExitTest, KickedPlayerSeesTheWatchdogsBoxAndItsOKReturnsToTheEntrance) {
  Localization::Load("ok=OK\ncancel=Cancel\nserver_disconnect_kicked=Logged in elsewhere");
  std::filesystem::copy_file(GAME_SOURCE_DIR "/data/Scenes/Loading.json", scenes / "Loading.json");
  ClientSession::Install();
  (void)GameObject::Create("Watchdog")->AddComponent<ConstantNetworkConnectionEnforcer>();
  TestServer server;
  TestConnection& end = ConnectWorld(server);
  LocalPlayer::Setup(5, 1);
  LocalPlayer::SetLoaded();
  UISystemInputBlocker* waiting = UISystemInputBlocker::Show(true, 3.0f);
  UISystemFade::Show();
  Step();
  ASSERT_NE(UISystem::Get<UISystemFade>(), nullptr);

  end.Send(TestFrame(static_cast<uint16_t>(PlayerMessage::PlayerKick)).I16(13));
  ASSERT_TRUE(PumpUntil([&] { return UISystem::Get<UISystemPopupBox>() != nullptr; }, [&] { engine.Step(0.0f); }));
  EXPECT_TRUE(waiting->closing());
  Step(2);
  const Text* text = UISystem::Get<UISystemPopupBox>()->gameObject().Find("Window/TextField")->GetComponent<Text>();
  EXPECT_EQ(text->text(), "Logged in elsewhere");
  EXPECT_TRUE(end.WaitForClose());
  EXPECT_EQ(UISystem::Get<UISystemFade>(), nullptr);
  ASSERT_TRUE(Tap("PopupBox(Clone)/Window/ButtonLayout/ButtonOK"));
  Step(2);
  EXPECT_NE(SceneManager::GetSceneByName("Entrance"), nullptr);
  EXPECT_FALSE(LocalPlayer::loaded());
}

TEST_F(ScreenTest, ClientSessionClosesEveryBlockerNotOnlyTheSlots) {
  UISystemInputBlocker* inSlot = UISystemInputBlocker::Show(true, 3.0f);
  UISystemInputBlocker* outside = UISystemInputBlocker::Show(false, 0.0f);
  Step();
  ASSERT_EQ(UISystem::inputBlocker(), inSlot);
  ASSERT_EQ(UISystemInputBlocker::openCount(), 2);
  ClientSession().CloseAllInputBlockers();
  EXPECT_TRUE(inSlot->closing());
  EXPECT_TRUE(outside->closing());
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
}

}  // namespace
