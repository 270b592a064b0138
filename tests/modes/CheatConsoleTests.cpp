// The castle hub's developer console over the real hub and a loopback world connection:
// typed cheat lines and the frames 168 they send, the command words and local commands,
// the server's replies in popups, the hot-spot's press rhythm on the frame clock, and
// typing into a focused field (the chat's) never sending a cheat. A release build has no
// console at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TutorialCastleFixture.h"
#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "model/CheatMode.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnInstance.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "support/HexText.h"
#include "support/PopupBoxTexts.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

#ifdef GAME_DEVELOPER_BUILD
#include "battle/presentation/BattleSlowMotion.h"
#include "hub/CheatcodeEngine.h"
#include "login/LoginHooks.h"
#include "login/QuickSDKHandler.h"
#include "state/LocalRealm.h"
#include "state/LocalSettings.h"
#endif

namespace cheat_console_tests {

constexpr float kSixtieth = 1.0f / 60.0f;
constexpr uint16_t kCheat = static_cast<uint16_t>(PlayerMessage::CheatcodeInput);

// The frame 168 of a line: i16 mode, i32 number, i32 appendix.
std::string CheatFrame(int16_t mode, int32_t number, int32_t appendix) {
  return test_support::Hex(TestFrame(kCheat).I16(mode).I32(number).I32(appendix).bytes());
}

class CheatConsoleTest : public TutorialCastleTest {
 protected:
  CheatConsoleTest() : TutorialCastleTest(kSixtieth) {
    Localization::Parse(
        "realm_party_recruit={0} joins the party\nstamina=Stamina\nmoney_expression_0={0} gold\n"
        "skin_name=Autumn Cloak\n");
    test_support::ConnectWorld(mServer, mWorld, mClient);
  }
  ~CheatConsoleTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
  }

  // One step for each text, typed on the keyboard.
  void Type(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      UITestDriver::Type(text);
      Step();
    }
  }
  // The cheat frames sent since the last look, as hex.
  std::vector<std::string> SentCheats() {
    std::vector<std::string> frames;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == kCheat) frames.push_back(test_support::Hex(frame.bytes));
    return frames;
  }
  // The texts of the open popup boxes, top first, closing each.
  std::vector<std::string> TakePopups() {
    return test_support::TakePopupTexts([this] { Step(2); });
  }
  void Reply(int16_t mode, int32_t number, int32_t appendix) {
    test_support::PushFrames(mWorld, *mClient, {TestFrame(kCheat).I16(mode).I32(number).I32(appendix)},
                             [this] { Step(); });
  }
  std::string HotSpotPath() const { return mCastle->gameObject().Path() + "/CheatButton"; }

  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  UISystemCastle* mCastle = nullptr;
};

#ifdef GAME_DEVELOPER_BUILD

class CheatConsoleDeveloperTest : public CheatConsoleTest {
 protected:
  CheatConsoleDeveloperTest() {
    mCastle = EnterCastle();
    if (!mCastle) return;
    if (Scene* scene = SceneManager::GetSceneByName("Castle"))
      for (GameObject* root : scene->GetRootGameObjects())
        if (root->name() == CheatcodeEngine::kObjectName) mConsole = root->GetComponent<CheatcodeEngine>();
    mSavedPipeline = Defines::AuthPipeline;
    mSavedRate = BattleSlowMotion::RateModifier;
  }
  ~CheatConsoleDeveloperTest() override {
    Defines::AuthPipeline = mSavedPipeline;
    BattleSlowMotion::RateModifier = mSavedRate;
  }
  InputField* Field() const {
    return ExtensionFunctions::FindInChildren<InputField>(&mCastle->gameObject(), "CheatInput");
  }
  // Taps the hot-spot, then steps until `frames` frames have passed since the tap.
  void TapHotSpot(int frames) {
    ASSERT_TRUE(UITestDriver::TapPath(HotSpotPath()));
    Step(frames);
  }

  CheatcodeEngine* mConsole = nullptr;
  AuthenticationPipline mSavedPipeline = AuthenticationPipline::Debug;
  float mSavedRate = 1.0f;
};

TEST_F(CheatConsoleDeveloperTest, TypedLinesSendTheirFrames) {
  ASSERT_NE(mConsole, nullptr) << "the castle scene carries the console";
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // one step each
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases = {
      {"letter, number, appendix", {"G12@3\n"}, {CheatFrame(100, 12, 3)}},
      {"a lower-case letter", {"g12@3\r"}, {CheatFrame(100, 12, 3)}},
      {"over several frames", {"G1", "2@", "3", "\n"}, {CheatFrame(100, 12, 3)}},
      {"a later letter clears the line", {"G12H3\n"}, {CheatFrame(13, 3, 0)}},
      {"a second @ is ignored", {"G1@2@3\n"}, {CheatFrame(100, 1, 23)}},
      {"a backspace drops a digit", {"G12\b5\n"}, {CheatFrame(100, 15, 0)}},
      {"backspaces past the digits", {"G5\b\b\n"}, {CheatFrame(100, 0, 0)}},
      {"a backspace in the appendix", {"E3@45\b\n"}, {CheatFrame(12, 3, 4)}},
      {"digits without a letter send nothing", {"12\n"}, {}},
      {"a bare line end sends nothing", {"\n", "\r\n"}, {}},
      {"W is no mode letter", {"W12\n"}, {}},
      {"U is no mode letter, the line before it is kept", {"T4U\n"}, {CheatFrame(11, 4, 0)}},
      {"numbers saturate", {"Z99999999999@4294967296\n"}, {CheatFrame(10, kMax, kMax)}},
      {"two lines in one frame", {"L5\nM6\n"}, {CheatFrame(22, 5, 0), CheatFrame(28, 6, 0)}},
      {"guild is a command word", {"`guild\n"}, {CheatFrame(18, 0, 0)}},
      {"a command line is no cheat line", {"`G12\n"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type(c.typed);
    EXPECT_EQ(SentCheats(), c.sent);
    EXPECT_EQ(mConsole->cheatMode(), CheatMode::Nothing) << "every line end returns to no mode";
  }
}

TEST_F(CheatConsoleDeveloperTest, CommandWordsAndLocalCommands) {
  ASSERT_NE(mConsole, nullptr);
  // "server" shows the world connection's end point with OK only; "Server" is nothing.
  Type({"`server\n"});
  EXPECT_EQ(TakePopups(), std::vector<std::string>{mWorld.address() + ":" + std::to_string(mWorld.port())});
  Type({"`Server\n"});
  EXPECT_TRUE(TakePopups().empty());

  // "realm" flips the Realm cache's test switch, each time.
  const bool realmTest = LocalRealm::testEnabled();
  Type({"`realm\n"});
  EXPECT_EQ(LocalRealm::testEnabled(), !realmTest);
  Type({"`realm\n"});
  EXPECT_EQ(LocalRealm::testEnabled(), realmTest);

  // The graphics level: a second backtick restarts the command; names are lower-cased;
  // a missing or broken value changes nothing.
  Type({"`abc`q@2\n"});
  EXPECT_EQ(LocalSettings::graphicsLevel(), 2);
  Type({"`Q@1\n"});
  EXPECT_EQ(LocalSettings::graphicsLevel(), 1);
  for (const char* line : {"`q\n", "`quality@x\n", "`@@\n", "`\n"}) {
    Type({line});
    EXPECT_EQ(LocalSettings::graphicsLevel(), 1) << line;
  }
  Type({"`quality@@2\n"});
  EXPECT_EQ(LocalSettings::graphicsLevel(), 2) << "empty pieces are dropped";
  EXPECT_TRUE(SentCheats().empty()) << "no command line is sent";
}

TEST_F(CheatConsoleDeveloperTest, SpeedOnlyInTestMode) {
  ASSERT_NE(mConsole, nullptr);
  Defines::AuthPipeline = AuthenticationPipline::Debug;
  ASSERT_TRUE(CheatcodeEngine::IsInTestMode());
  Type({"`speed@50\n"});
  EXPECT_EQ(BattleSlowMotion::RateModifier, 30.0f);
  Type({"`speed@0\n"});
  EXPECT_EQ(BattleSlowMotion::RateModifier, 1.0f);
  Type({"`speed@7\n", "`speed@fast\n", "`speed\n"});
  EXPECT_EQ(BattleSlowMotion::RateModifier, 7.0f);

  // A player's pipeline, and the aggregator's without its handler, are no test mode.
  for (AuthenticationPipline pipeline : {AuthenticationPipline::Default, AuthenticationPipline::Quicksdk}) {
    Defines::AuthPipeline = pipeline;
    EXPECT_FALSE(CheatcodeEngine::IsInTestMode());
    Type({"`speed@3\n"});
    EXPECT_EQ(BattleSlowMotion::RateModifier, 7.0f);
  }
  // The aggregator's pipeline is a test build on its channel 0 only.
  GameObject* sdk = GameObject::Create("QuickSDK");
  (void)sdk->AddComponent<QuickSDKHandler>();
  Defines::AuthPipeline = AuthenticationPipline::Quicksdk;
  for (const int32_t channel : {5, 0}) {
    LoginHooks::quicksdkChannelType = channel;
    EXPECT_EQ(CheatcodeEngine::IsInTestMode(), channel == 0) << channel;
    Type({"`speed@" + std::to_string(channel + 2) + "\n"});
  }
  EXPECT_EQ(BattleSlowMotion::RateModifier, 2.0f);
  LoginHooks::quicksdkChannelType = 0;
  Object::DestroyImmediate(sdk);
}

TEST_F(CheatConsoleDeveloperTest, RepliesShowTheirTexts) {
  ASSERT_NE(mConsole, nullptr);
  // A gear and a hero of the player's, and a skin row of the tables.
  int32_t skinKind = 0, otherKind = 0;
  for (const auto& [kind, row] : GearTable::GetAll()) {
    if (row->mType == GearType::Skin && !skinKind) skinKind = kind;
    if (row->mType != GearType::Skin && !otherKind) otherKind = kind;
  }
  ASSERT_NE(skinKind, 0);
  ASSERT_NE(otherKind, 0);
  DataStructure::GearInstance gear;
  gear.mKind = otherKind;
  const int32_t gearId = LocalPlayer::AddGear(gear)->id();
  const int32_t pawnKind = PawnTable::GetAll().begin()->first;
  DataStructure::PawnInstance pawn;
  pawn.mID = 77;
  pawn.mKind = pawnKind;
  pawn.mRarity = 5;
  const auto hero = LocalPlayer::AddPawn(pawn);
  const std::string skinName = Localization::Get(GearTable::Get(skinKind)->mNameID);
  const std::string gearName = Localization::Get(GearTable::Get(otherKind)->mNameID);

  struct Case {
    int16_t mode;
    int32_t number, appendix;
    std::vector<std::string> popups;
  };
  const std::vector<Case> cases = {
      {22, 5, 0, {"Cheat-code processed: mode = LegionCoin, number = 5, appendix = 0"}},
      {0, 1, 2, {"Cheat-code processed: mode = Nothing, number = 1, appendix = 2"}},
      {777, 1, 2, {"Cheat-code processed: mode = 777, number = 1, appendix = 2"}},
      {26, 9, 9, {}},
      {11, 60, 0, {"Stamina: 60"}},
      {1, 300, 0, {"300 gold"}},
      {16, 2, 3, {"Expedition Booster 2: 3"}},
      {17, 4, 0, {"Battle Ticket 4"}},
      {18, 0, 0, {"guild participate times cleared."}},
      {19, skinKind, 6, {"Skin Shard: " + skinName + ", amount: 6"}},
      {19, otherKind, 6, {"Skin Shard: unknown skin, amount: 6"}},
      {19, -3, 6, {"Skin Shard: unknown skin, amount: 6"}},
      {100, gearId, 0, {gearName.empty() ? "GEAR" + std::to_string(otherKind) : gearName}},
      {100, gearId + 1, 0, {"unknown gear " + std::to_string(gearId + 1)}},
      {200, 77, 0, {hero->name() + "@5*"}},
      {200, 78, 0, {"unknown hero 78"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Reply(c.mode, c.number, c.appendix);
    EXPECT_EQ(TakePopups(), c.popups);
  }
}

TEST_F(CheatConsoleDeveloperTest, AChapterReplyRefreshesTheHub) {
  ASSERT_NE(mConsole, nullptr);
  GameObject* income = mCastle->gameObject().Find("MinorSystems/LowerCanvas/Stage/Income");
  ASSERT_NE(income, nullptr);
  ASSERT_TRUE(income->activeSelf()) << "a chapter's income is shown";
  // The server set the account back before any chapter: the hub follows the reply.
  Account().mCurrentChapter = 0;
  Reply(25, 0, 0);
  EXPECT_EQ(TakePopups(), std::vector<std::string>{"Chapter progression set to 0"});
  EXPECT_FALSE(income->activeSelf());
  Account().mCurrentChapter = 1005;
  Reply(25, 1005, 0);
  EXPECT_EQ(TakePopups(), std::vector<std::string>{"Chapter progression set to 1005"});
  EXPECT_TRUE(income->activeSelf());
  // Another mode's reply does not refresh it.
  Account().mCurrentChapter = 0;
  Reply(11, 1, 0);
  (void)TakePopups();
  EXPECT_TRUE(income->activeSelf());
}

TEST_F(CheatConsoleDeveloperTest, TheHotSpotOpensTheFieldOnItsRhythm) {
  ASSERT_NE(mConsole, nullptr);
  ASSERT_NE(Field(), nullptr);
  ASSERT_FALSE(Field()->gameObject().activeSelf()) << "hidden at start";
  // At 60 frames a second: 0.7 s is 42 frames, 0.3 s 18; 0.1 s is 6 frames, so 5 frames
  // off is within the tolerance and 7 off is not.
  struct Case {
    const char* name;
    std::vector<int> gaps;  // frames between the taps
    bool opens;
  };
  const std::vector<Case> cases = {
      {"in rhythm", {42, 18}, true},
      {"a little late, then a little early", {47, 13}, true},
      {"a little early, then a little late", {37, 23}, true},
      {"the first gap too long", {49, 18}, false},
      {"the second gap too short", {42, 11}, false},
      {"both gaps the same", {30, 30}, false},
      {"a miss starts a new attempt", {90, 42, 18}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapHotSpot(c.gaps.front());
    for (std::size_t i = 1; i < c.gaps.size(); ++i) TapHotSpot(c.gaps[i]);
    TapHotSpot(1);
    EXPECT_EQ(Field()->gameObject().activeSelf(), c.opens);
    EXPECT_EQ(mConsole->cheatButtonPressCount(), c.opens ? 0 : 1);
    // A tap on an open field only closes it; a closed one starts over after a long pause.
    if (c.opens) {
      TapHotSpot(120);
      EXPECT_FALSE(Field()->gameObject().activeSelf());
      EXPECT_EQ(mConsole->cheatButtonPressCount(), 0) << "the closing tap is not counted";
    } else {
      Step(120);
    }
  }
  // The rhythm runs on unscaled time: a stopped game keeps it.
  Time::SetTimeScale(0.0f);
  TapHotSpot(42);
  TapHotSpot(18);
  TapHotSpot(1);
  EXPECT_TRUE(Field()->gameObject().activeSelf());
}

TEST_F(CheatConsoleDeveloperTest, TheFieldSendsItsLineOnceAndHides) {
  ASSERT_NE(mConsole, nullptr);
  TapHotSpot(42);
  TapHotSpot(18);
  TapHotSpot(1);
  ASSERT_TRUE(Field()->gameObject().activeSelf());
  ASSERT_TRUE(Field()->isFocused()) << "the opened field takes the typing";
  // Typed into the field: sent once, by the end of the edit, not parsed as keys again.
  Type({"D4@9", "\n"});
  EXPECT_EQ(SentCheats(), std::vector<std::string>{CheatFrame(15, 4, 9)});
  EXPECT_FALSE(Field()->gameObject().activeSelf());
  EXPECT_EQ(Field()->text(), "");
  // Keys work again once it is hidden.
  Type({"K2\n"});
  EXPECT_EQ(SentCheats(), std::vector<std::string>{CheatFrame(23, 2, 0)});
}

TEST_F(CheatConsoleDeveloperTest, TypingIntoAFocusedFieldIsNoCheat) {
  ASSERT_NE(mConsole, nullptr);
  // A chat-like field on the hub, focused.
  GameObject* object = GameObject::Create("ChatInput", &mCastle->gameObject());
  (void)object->AddComponent<RectTransform>();
  InputField* chat = object->AddComponent<InputField>();
  chat->ActivateInputField();
  ASSERT_TRUE(chat->isFocused());
  // Its submit ends the focus within the frame that typed the line: still no cheat.
  Type({"G12", "@3\n"});
  EXPECT_EQ(chat->text(), "G12@3");
  EXPECT_FALSE(chat->isFocused());
  EXPECT_TRUE(SentCheats().empty());
  EXPECT_EQ(mConsole->cheatMode(), CheatMode::Nothing);
  // Unfocused, the keys reach the console.
  Type({"G12@3\n"});
  EXPECT_EQ(SentCheats(), std::vector<std::string>{CheatFrame(100, 12, 3)});
}

#else  // a release build

TEST_F(CheatConsoleTest, AReleaseBuildHasNoConsole) {
  EXPECT_EQ(ComponentRegistry::Find("CheatcodeEngine"), nullptr);
  mCastle = EnterCastle();
  ASSERT_NE(mCastle, nullptr);
  Type({"G12@3\n", "`guild\n"});
  EXPECT_TRUE(SentCheats().empty());
  // The hot-spot is there, unwired: tapping it in rhythm opens nothing.
  for (int frames : {42, 18, 1}) {
    ASSERT_TRUE(UITestDriver::TapPath(HotSpotPath()));
    Step(frames);
  }
  const GameObject* field = mCastle->gameObject().Find("CheatInput");
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->activeSelf());
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace cheat_console_tests
