// What the battle result screens reach beyond the battle: the express button of a Xeno
// result asks for the next battle of the chapter only while its Xeno event runs by the
// server's clock (else the out-of-date notice); a tower victory climbs on with the
// tower's own team while its victories still count (else the hit-cap notice) and the
// header shows the main tower's floor; and the statistics panel shows the
// players' cards from the account brief cache: the own account's at once, an Arena
// bot's from the bot table.

#include <string>
#include <utility>
#include <vector>

#include "ResultScreenFixture.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/ChallengeTowerSystem.h"
#include "support/TestServer.h"
#include "tables/XenoChapterTable.h"
#include "tables/XenoTable.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WorldConnection.h"

namespace {

constexpr int32_t kXenoChapter = 7001101;  // of the sample Xeno event 1

std::string TextAt(const UISystem& screen, std::string_view path) {
  const Text* text = screen.gameObject().GetComponentAt<Text>(path);
  return text ? text->text() : "<missing>";
}

class ResultExpressAndCardsTest : public ResultScreenTest {
 protected:
  ResultExpressAndCardsTest() {
    Localization::Parse(
        "xeno_out_of_date=Event over\narena_bot_name_3=Bot Three\nleaderboard_scoreformat_4=Floor {0}\n"
        "challenge_tower_victory_hitcap_tip=No more today\n");
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    LocalPlayer::Setup(4711, 7);  // the logged-in player
    LocalPlayer::SetLoaded();
    account().mNickname = "Tessa";
    account().mLevel = 5;
    client = &ConnectWorld(server);
    AccountBriefCache::Clear();
  }
  ~ResultExpressAndCardsTest() override {
    AccountBriefCache::Clear();
    IdleWorld();
  }

  UISystemBattleResult* FinishedXeno() { return Finished(BattleMode::Xeno, kXenoChapter, BattleResult::Victory); }
  UISystemBattleResult* Finished(BattleMode battleMode, int32_t chapter, BattleResult result) {
    BattlePersistentInfo::SetBattleInfo(battleMode, chapter);
    mode->ConfirmResult(result);
    Step(2);
    UISystemBattleResult* screen = UISystem::Get<UISystemBattleResult>();
    EndBattle();
    EXPECT_TRUE(StepUntil([screen] { return screen && screen->loadFinish(); }));
    return screen;
  }
  // The next frame the client sends, after a marker that tells "nothing" apart.
  ReceivedFrame NextSent() {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(ServerProxyManager::worldServerProxy().Send(kMarker));
    return client->Receive();
  }

  // The express button pressed: the notice it shows; nothing may go to the server.
  std::string NoticeAfterExpress(UISystemBattleResult& screen) {
    screen.OnButtonExpress();
    Step(2);
    EXPECT_EQ(NextSent().id, 0xFFFF) << "no battle start";
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    return box ? TextAt(*box, "Window/TextField") : "<no notice>";
  }

  TestServer server;
  TestConnection* client = nullptr;
};

TEST_F(ResultExpressAndCardsTest, XenoExpressStartsTheChaptersBattleOnlyWhileItsEventRuns) {
  const auto chapter = XenoChapterTable::Get(kXenoChapter);
  ASSERT_NE(chapter, nullptr);
  const auto event = XenoTable::Get(chapter->mXeno);
  ASSERT_NE(event, nullptr);

  ServerReplication::RecordServerTime(event->mBeginTime + 60);
  UISystemBattleResult* screen = FinishedXeno();
  ASSERT_NE(screen, nullptr);
  screen->OnButtonExpress();
  const ReceivedFrame start = NextSent();
  ASSERT_EQ(start.id, static_cast<uint16_t>(PlayerMessage::BattleStart));
  const std::vector<uint8_t> body(start.body().begin(), start.body().end());
  NetReader reader(body);
  EXPECT_EQ(reader.ReadI16(), static_cast<int16_t>(BattleMode::Xeno));
  EXPECT_EQ(reader.ReadI32(), kXenoChapter);
  EXPECT_EQ(reader.ReadI16(), LocalPlayer::activeTeam().mID) << "the active team";
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  screen->Close(0.0f);
  UISystemInputBlocker::CloseEvery(0.0f);
  Step(3);

  // A second after the event's last: the notice, and nothing asked of the server.
  ServerReplication::RecordServerTime(event->mEndTime + 1);
  mode->mState = BattleState::InProgress;
  screen = FinishedXeno();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(NoticeAfterExpress(*screen), "Event over");
}

TEST_F(ResultExpressAndCardsTest, ATowerVictoryClimbsOnWithTheTowersTeamUntilItsVictoriesAreUsed) {
  // The tower setup closes the configuration: three victories count per faction tower.
  std::vector<uint8_t> configuration(616, 0);
  configuration[616 - 36 + 4] = 3;
  const auto load = [](const std::vector<uint8_t>& bytes) {
    NetReader reader(bytes);
    ServerReplication().HandleServerConfigurationLoad(reader);
  };
  load(configuration);
  // The next tests start from the all-zero configuration again.
  struct Restore {
    decltype(load) reload;
    ~Restore() { reload(std::vector<uint8_t>(616, 0)); }
  } restore{load};
  const auto towerData = [](int32_t redVictories) {
    TestFrame frame(5018);
    frame.I32(20).I32(6).I32(0).I32(0).I32(0).I64(ServerReplication::serverTime());  // no roll-over due
    frame.I32(0).I32(redVictories).I32(0).I32(0).I32(0);
    const std::vector<uint8_t> bytes = frame.bytes();
    const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
    NetReader reader(body);
    ChallengeTowerSystem::Instance()->HandlePlayerChallengeTowerDataLoad(reader);
  };
  ASSERT_NE(ChallengeTowerSystem::Instance(), nullptr) << "the local player brings it";
  towerData(2);
  const int32_t redFloor7 = ChallengeTowerSystem::GetChapter(1, 7);

  UISystemBattleResult* screen = Finished(BattleMode::ChallengeTower, redFloor7, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Header/Chapter"), "Floor 20") << "the main tower's floor";
  screen->OnButtonExpress();
  const ReceivedFrame start = NextSent();
  ASSERT_EQ(start.id, static_cast<uint16_t>(PlayerMessage::BattleStart));
  const std::vector<uint8_t> body(start.body().begin(), start.body().end());
  NetReader reader(body);
  EXPECT_EQ(reader.ReadI16(), static_cast<int16_t>(BattleMode::ChallengeTower));
  EXPECT_EQ(reader.ReadI16(), 1) << "the red tower";
  EXPECT_EQ(reader.ReadI16(), 211) << "the red tower's team";
  screen->Close(0.0f);
  UISystemInputBlocker::CloseEvery(0.0f);
  Step(3);

  // The third victory was the last that counts: the notice, nothing sent.
  towerData(3);
  mode->mState = BattleState::InProgress;
  screen = Finished(BattleMode::ChallengeTower, redFloor7, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(NoticeAfterExpress(*screen), "No more today");
}

TEST_F(ResultExpressAndCardsTest, ThePanelShowsTheOwnCardAndAnArenaBotsCard) {
  BattlePersistentInfo::SetOpponentID(-3);  // the sample's third Arena bot
  BattlePersistentInfo::SetBattleInfo(BattleMode::Arena, 1);
  UISystemBattleResultState::Show(BattleResult::Victory);
  Step(2);
  UISystemBattleResultState* panel = UISystem::Get<UISystemBattleResultState>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(*panel, "Window/Content/PlayerResult/TeamTitle/AvatarFrame/Nickname"), "Tessa");
  EXPECT_EQ(TextAt(*panel, "Window/Content/EnemyResult/TeamTitle/AvatarFrame/Nickname"), "Bot Three");
  for (const char* side : {"PlayerResult", "EnemyResult"})
    EXPECT_FALSE(panel->gameObject().Find(std::string("Window/Content/") + side + "/TeamTitle/TeamName")->activeSelf())
        << side << ": the card names the team";
  EXPECT_EQ(NextSent().id, 0xFFFF) << "neither brief is asked of the server";
  panel->Close(0.0f);
  Step(2);

  // A campaign shows the player's side alone, with the player's card.
  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 1);
  UISystemBattleResultState::Show(BattleResult::Defeat);
  Step(2);
  panel = UISystem::Get<UISystemBattleResultState>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(*panel, "Window/Content/PlayerResult/TeamTitle/AvatarFrame/Nickname"), "Tessa");
}

// The offline battle tool has no account: neither team shows a player card (no empty
// name and default portrait on one side, an arena bot's on the other); a caption names
// each side in its bar instead.
TEST_F(ResultExpressAndCardsTest, WithoutASignedInAccountNeitherSideShowsAPlayerCard) {
  LocalPlayer::Clear();
  Localization::Parse("battle_entrance_player_team=Your Team\nbattle_entrance_enemy_team=Enemy Team\n");
  BattlePersistentInfo::SetOpponentID(-1);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Friendly, 1);
  UISystemBattleResultState::Show(BattleResult::Defeat);
  Step(2);
  UISystemBattleResultState* panel = UISystem::Get<UISystemBattleResultState>();
  ASSERT_NE(panel, nullptr);
  const std::pair<const char*, const char*> sides[] = {{"PlayerResult", "Your Team"}, {"EnemyResult", "Enemy Team"}};
  for (const auto& [side, caption] : sides) {
    const std::string title = std::string("Window/Content/") + side + "/TeamTitle/";
    const GameObject* card = panel->gameObject().Find(title + "AvatarFrame");
    ASSERT_NE(card, nullptr) << side;
    EXPECT_FALSE(card->activeSelf()) << side;
    const GameObject* label = panel->gameObject().Find(title + "TeamName");
    ASSERT_NE(label, nullptr) << side;
    EXPECT_TRUE(label->activeSelf()) << side;
    EXPECT_EQ(TextAt(*panel, title + "TeamName"), caption) << side;
  }
  EXPECT_TRUE(panel->gameObject().Find("Window/Content/EnemyResult")->activeSelf()) << "the opponent's rows stay";
}

}  // namespace
