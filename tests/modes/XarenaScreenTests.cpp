// The Xarena screen and its entrance: the preparation's requests, the top list's polling
// and retries, the rank updates, the ladder's rows, the honour accrued across seasons,
// the draw, the store button and the castle's return after an Xarena battle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaScreenFixture.h"
#include "battle/BattlePersistentInfo.h"
#include "core/Defines.h"
#include "core/TextFormat.h"
#include "model/BattleMode.h"
#include "model/WireBlob.h"
#include "modes/xarena/UIModuleXarenaEntrance.h"
#include "modes/xarena/UISystemXarena.h"
#include "modes/xarena/XarenaComponents.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "state/LocalXarena.h"
#include "tables/XarenaBotTable.h"

namespace xarena_screen_tests {

// The Xarena merchant's screen of a build that has it.
class MerchantStandIn : public UISystem {};

// Each test feeds hand-built reply bodies to the LocalXarena handlers, moves time on with Step or
// Advance, then reads the screen's objects and the request ids sent. LocalXarena's data is reached
// through static calls, so it is cleared both when a test starts and when it ends; otherwise one
// test's season, rank or list would show up in the next.
class XarenaScreenTest : public ArenaScreenTest {
 protected:
  static constexpr uint16_t kTopList = 3471, kDrawReward = 3475, kSeasonEntrance = 3486;

  // The three localised strings are kept short so tests can compare whole texts. The honour line,
  // for example, comes out as "160/10000 +30": held amount, cap, and gain per minute.
  XarenaScreenTest() {
    RegisterXarenaComponents();
    InstallXarenaHooks();
    mXarena = GameObject::Create("XarenaCache")->AddComponent<LocalXarena>();
    LocalXarena::Clear();
    Localization::Load("ok=OK\nxarena_draw_reward_too_fast=Too fast\nxarena_undraw_honor={0}/{1} +{2}\n");
  }
  ~XarenaScreenTest() override { LocalXarena::Clear(); }

  // The three times are in seconds, as kNow is, and must be written in the order the handler reads
  // them: begin, end, then the end of the previous season.
  void DeliverSeason(int64_t begin, int64_t end, int64_t lastEnd) {
    WireBlob body;
    body.I16(2).I64(begin).I64(end).I64(lastEnd);
    NetReader reader(body.bytes());
    mXarena->HandleXarenaReplica(reader);
  }
  // The nine trailing zeros are the player's team ids, so this player has no teams set. The own
  // row's rating of 0 in the ladder test depends on that.
  void DeliverInfo(int32_t rank, int32_t undrawn, int64_t lastDraw) {
    WireBlob body;
    body.I16(1).I32(rank).I32(500).I32(undrawn).I64(lastDraw).I16(0).I32(0).I16(0).I32(0).I16(0).I16(2);
    for (int i = 0; i < 9; ++i) body.I32(0);
    NetReader reader(body.bytes());
    mXarena->HandleXarenaLoad(reader);
  }
  struct Listed {
    int32_t id, rank;
    std::array<int32_t, 3> powers;
  };
  // The record count goes first and has to match the records that follow. The default empty list
  // is still an answer: it ends the wait for a result. Each record carries server 7, which the
  // ladder test expects as "(7)" after a rating on developer logins.
  void DeliverTopList(const std::vector<Listed>& listed = {}) {
    WireBlob body;
    body.I16(static_cast<int16_t>(listed.size()));
    for (const Listed& p : listed) {
      body.I32(7).I32(p.id).I32(p.rank).I16(201).I16(202).I16(203);
      for (int32_t power : p.powers) body.I32(power);
      body.I32(0).I64(0).I64(0).I64(0);
    }
    NetReader reader(body.bytes());
    mXarena->HandleXarenaTopParticipantLoad(reader);
  }
  // A missing Text and one that is inactive anywhere up its hierarchy both give "(hidden)", so
  // that result alone does not prove the object exists.
  static std::string RowText(const UISystemXarena* screen, const std::string& path) {
    const Text* text = screen->gameObject().GetComponentAt<Text>("Entrance/" + path);
    return text && text->gameObject().activeInHierarchy() ? text->text() : "(hidden)";
  }
  // Unlike RowText, this ignores whether the image is active; "(none)" means there is no Image at
  // the path.
  static std::string RowSprite(const UISystemXarena* screen, const std::string& path) {
    const Image* image = screen->gameObject().GetComponentAt<Image>("Entrance/" + path);
    return image ? image->sprite() : "(none)";
  }
  void DeliverRank(int32_t rank) {
    WireBlob body;
    body.I32(rank);
    NetReader reader(body.bytes());
    mXarena->HandleXarenaRankUpdate(reader);
  }
  // Fatal gtest assertions cannot be used in a function that returns a value, so a failed opening
  // is only recorded here and the pointer may be null. Callers check it with ASSERT_NE before
  // using it.
  UISystemXarena* OpenXarena() {
    UISystemXarena::Show(XarenaSubSystemTag::Nothing);
    Step(6);
    UISystemXarena* screen = UISystemXarena::Get();
    EXPECT_TRUE(screen && screen->postInitFinish());
    return screen;
  }

  LocalXarena* mXarena = nullptr;
};

TEST_F(XarenaScreenTest, ThePreparationAsksForTheTopListAndTheSeasonThenShowsTheEntrance) {
  UISystemXarena* screen = OpenXarena();
  ASSERT_NE(screen, nullptr);
  // The whole vector is compared, so an extra request or a swapped order fails too. SentIds also
  // empties its record, which is why later tests call it once to discard the opening requests.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kTopList, kSeasonEntrance}));
  EXPECT_TRUE(Shown(screen, "Entrance"));
  for (const char* hidden : {"Rewards", "DefenseRecord", "Prepare", "TargetInfo", "DefenseSetting", "AttackSetting"})
    EXPECT_FALSE(Shown(screen, hidden)) << hidden;
}

// Counted from the opening, requests are due at about 60, 70 and 130 s, and the checks fall at 50,
// 65, 75.5, 105.5 and 136.5 s. The answer arrives at 75.5 s, yet the next minute runs from the
// request at 70 s, not from the answer.
TEST_F(XarenaScreenTest, AnUnansweredTopListIsAskedAgainEveryTenSecondsAndAnAnsweredOneEveryMinute) {
  UISystemXarena* screen = OpenXarena();
  ASSERT_NE(screen, nullptr);
  (void)SentIds();
  Advance(50.0);
  EXPECT_EQ(Count(SentIds(), kTopList), 0) << "the first periodic request follows 60 s after opening";
  Advance(15.0);
  EXPECT_EQ(Count(SentIds(), kTopList), 1);
  EXPECT_TRUE(screen->topListWaitingForResult());
  Advance(10.5);
  EXPECT_EQ(Count(SentIds(), kTopList), 1) << "no answer: asked again after 10 s";
  DeliverTopList();
  EXPECT_FALSE(screen->topListWaitingForResult());
  Advance(30.0);
  EXPECT_EQ(Count(SentIds(), kTopList), 0) << "answered: the next one 60 s after the last request";
  Advance(31.0);
  EXPECT_EQ(Count(SentIds(), kTopList), 1);
}

TEST_F(XarenaScreenTest, EveryRankUpdateAsksForTheTopListAtOnce) {
  // The ranks lie on both sides of 50, the number of ladder rows, to show that the request does
  // not depend on the player being within the list.
  for (int32_t rank : {5, 50, 51, 400}) {
    SCOPED_TRACE(rank);
    UISystemXarena* screen = OpenXarena();
    ASSERT_NE(screen, nullptr);
    (void)SentIds();
    DeliverRank(rank);
    EXPECT_EQ(Count(SentIds(), kTopList), 1);
    EXPECT_TRUE(screen->topListWaitingForResult());
    // The request restarts the periodic timer, so the next regular one is counted from the rank
    // update.
    EXPECT_FLOAT_EQ(screen->topListTimeSinceLastUpdate(), 0.0f);
    EXPECT_EQ(LocalXarena::Info().mRank, rank);
    screen->Close(0.0f);
    Step(4);
  }
}

// Rank 20 is in the tier of 30 honour a minute.
TEST_F(XarenaScreenTest, TheUndrawnHonourCountsTheLastSeasonsTailAndTheOpenSeasonUpToTheCap) {
  struct Case {
    const char* what;
    int64_t begin, end, lastEnd;
    int32_t undrawn;
    int64_t lastDraw;
    int32_t expected;
  };
  // First case: 600 s from the last draw to the previous end give 10 x 30 = 300, the 600 s gap
  // between seasons gives nothing, and 600 s of the open season give 300 more, 700 with the 100
  // held. Second: with the season closed and the draw after the previous end, the held 250 stays
  // as it is. Third: counting starts at the draw, not the earlier season begin, so 120 s give 60.
  // Fourth: thirty days would give 1,296,000, cut to 10,000.
  const Case cases[] = {
      {"last draw before the previous end, season open", kNow - 600, kNow + 600, kNow - 1200, 100, kNow - 1800,
       100 + 300 + 300},
      {"season closed, last draw after the previous end", kNow - 7200, kNow - 3600, kNow - 9000, 250, kNow - 5000, 250},
      {"season open since before the last draw", kNow - 7200, kNow + 600, kNow - 9000, 0, kNow - 120, 60},
      {"capped", kNow - 86400 * 30, kNow + 600, kNow - 86400 * 31, 9000, kNow - 86400 * 30, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeliverSeason(c.begin, c.end, c.lastEnd);
    DeliverInfo(20, c.undrawn, c.lastDraw);
    EXPECT_EQ(UIModuleXarenaEntrance::UndrawnHonor(kNow), c.expected);
  }
}

TEST_F(XarenaScreenTest, ADrawWithinAMinuteOfTheLastIsRefusedOnTheClient) {
  DeliverSeason(kNow - 600, kNow + 600, 0);
  DeliverInfo(20, 0, kNow - 30);
  UISystemXarena* screen = OpenXarena();
  ASSERT_NE(screen, nullptr);
  (void)SentIds();
  Button* draw = screen->gameObject().GetComponentAt<Button>("Entrance/ButtonDrawReward");
  ASSERT_NE(draw, nullptr);
  draw->onClick().Invoke();
  Step(2);
  EXPECT_EQ(PopupText(), "Too fast");
  EXPECT_EQ(Count(SentIds(), kDrawReward), 0);
  Popup()->Close(0.0f);
  // The last draw was 30 s before kNow, so 31 s more make 61 and pass the one-minute limit.
  Advance(31.0);
  draw->onClick().Invoke();
  EXPECT_EQ(Count(SentIds(), kDrawReward), 1);
}

TEST_F(XarenaScreenTest, ADrawAnswerRewritesTheHonourLineAtOnceAndARefusedOneChangesNothing) {
  DeliverSeason(kNow - 600, kNow + 600, 0);
  DeliverInfo(20, 100, kNow - 120);
  UISystemXarena* screen = OpenXarena();
  ASSERT_NE(screen, nullptr);
  const auto line = [screen] { return RowText(screen, "ButtonDrawReward/DropRate"); };
  EXPECT_EQ(line(), "160/10000 +30") << "100 held and two minutes at 30";
  const auto deliverDraw = [this](int32_t result, int32_t undrawn, int32_t gained, int64_t lastDraw) {
    WireBlob body;
    body.I32(result).I32(undrawn).I32(gained).I64(lastDraw);
    NetReader reader(body.bytes());
    mXarena->HandleXarenaDrawReward(reader);
  };
  // Apart from the result code this body equals the accepted one below, so an unchanged line shows
  // that the code alone keeps the new values out.
  deliverDraw(-1, 0, 160, kNow);
  EXPECT_EQ(line(), "160/10000 +30");
  deliverDraw(0, 0, 160, kNow);
  EXPECT_EQ(line(), "0/10000 +30") << "no wait for the half-second step";
}

TEST_F(XarenaScreenTest, TheChallengeButtonFollowsTheSeasonWithinHalfASecond) {
  DeliverSeason(kNow - 600, kNow + 2, 0);
  DeliverInfo(20, 0, kNow - 600);
  UISystemXarena* screen = OpenXarena();
  ASSERT_NE(screen, nullptr);
  // The season ends 2 s after kNow. At 0.6 s one half-second refresh has run with the season open;
  // at 2.6 s a refresh has run after its end.
  Advance(0.6);
  EXPECT_TRUE(Interactable(screen, "Entrance/ButtonChallenge"));
  Advance(2.0);
  EXPECT_FALSE(Interactable(screen, "Entrance/ButtonChallenge"));
}

// The list's first record stands for rank 1 (a player), the second for rank 2 (a bot's
// record), the third for rank 3 (a player whose powers sum past 32 bits); the ranks past
// the list show their bots, or stay as they were without a bot row.
TEST_F(XarenaScreenTest, TheLadderShowsPlayersBotsAndTheOwnRowWithTheirMedalsAndRatings) {
  DeliverSeason(kNow - 600, kNow + 600, 0);
  DeliverInfo(0, 0, kNow - 600);
  UISystemXarena* screen = OpenXarena();
  ASSERT_NE(screen, nullptr);
  // The bot's record has powers summing to 3, so row 2 can match only if its rating comes from the
  // bot table instead. For rank 3 each power fits an int32_t, but 4,000,000,005 exceeds
  // 2,147,483,647 and needs a 64-bit sum.
  DeliverTopList({{6201, 1, {100, 200, 300}}, {-2, 2, {1, 1, 1}}, {6203, 3, {2000000000, 2000000000, 5}}});
  Step(2);
  const std::string row = "RankList/Scroll/Viewport/Content/Rank";
  ASSERT_NE(screen->gameObject().Find("Entrance/" + row + "50"), nullptr) << "fifty rows whatever the list holds";
  struct Case {
    int32_t rank;
    std::string label, rating, frame;
  };
  const auto bot = [](int32_t rank) {
    const auto data = XarenaBotTable::Get(rank);
    // Widening the first operand makes the whole addition 64-bit.
    return data ? TextFormat::Number(int64_t{data->mBattlePower[0]} + data->mBattlePower[1] + data->mBattlePower[2],
                                     "N0")
                : std::string("no bot row");
  };
  // Developer logins follow a player's rating with the player's server.
  const std::string server = Defines::AuthPipeline == AuthenticationPipline::Debug ? "(7)" : "";
  const Case cases[] = {
      {1, "(hidden)", "600" + server, "UI/RealmLeaderboard/Medal1"},
      {2, "(hidden)", bot(2), "UI/RealmLeaderboard/Medal2"},
      {3, "(hidden)", "4,000,000,005" + server, "UI/RealmLeaderboard/Medal3"},
      {4, "4", bot(4), "UI/RealmLeaderboard/StandingDisc"},
      {5, "5", bot(5), "UI/RealmLeaderboard/StandingDisc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    const std::string path = row + std::to_string(c.rank) + "/Content/";
    EXPECT_EQ(RowText(screen, path + "Rank"), c.label);
    EXPECT_EQ(RowText(screen, path + "Rating"), c.rating);
    EXPECT_EQ(RowSprite(screen, path + "RankFrame"), c.frame);
  }
  const auto bot5 = XarenaBotTable::Get(5);
  ASSERT_NE(bot5, nullptr);
  EXPECT_EQ(RowText(screen, row + "5/Content/Nickname"), Localization::Get(bot5->mNamekey));
  // Not ranked yet: the own row says so and sums the attack teams (none here).
  EXPECT_EQ(RowText(screen, "MyRank/Template/Content/Rank"), Localization::Get("xarena_not_participated"));
  EXPECT_EQ(RowText(screen, "MyRank/Template/Content/Rating"), "0");
}

TEST_F(XarenaScreenTest, TheStoreButtonIsUsableOnlyWhileTheBuildHasTheXarenaMerchant) {
  int opened = 0;
  UISystemXarena* screen = OpenXarena();
  ASSERT_NE(screen, nullptr);
  Advance(0.6);
  EXPECT_FALSE(UIModuleXarenaEntrance::MerchantAvailable());
  EXPECT_FALSE(Interactable(screen, "Entrance/ButtonStore"));
  Button* store = screen->gameObject().GetComponentAt<Button>("Entrance/ButtonStore");
  ASSERT_NE(store, nullptr);
  // The click event is fired directly, not through a tap, so this also covers the handler being
  // reached while the button is disabled.
  store->onClick().Invoke();
  UIModuleXarenaEntrance::OpenSubSystem(XarenaSubSystemTag::Store);
  Step(2);
  EXPECT_EQ(mOpened, std::vector<std::string>{});

  // A build with the merchant: the button turns usable on the next half-second step and
  // opens it, as the Store tag does.
  ComponentRegistry::Register<MerchantStandIn>("UISystemMerchantXarena");
  RegisteredScreen::RegisterShow("UISystemMerchantXarena",
                                 [&opened](const RegisteredScreen::ShowArguments&) { ++opened; });
  Advance(0.6);
  EXPECT_TRUE(Interactable(screen, "Entrance/ButtonStore"));
  store->onClick().Invoke();
  UIModuleXarenaEntrance::OpenSubSystem(XarenaSubSystemTag::Store);
  // One opening comes from the click and one from the Store tag.
  EXPECT_EQ(opened, 2);
}

TEST_F(XarenaScreenTest, APanelTagOpensItsPanelOnTheNewScreenOnceItIsUp) {
  UISystemXarena::Show(XarenaSubSystemTag::SeasonReward);
  Step(6);
  UISystemXarena* screen = UISystemXarena::Get();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Shown(screen, "Entrance"));
  EXPECT_TRUE(Shown(screen, "Rewards"));
  screen->Close(0.0f);
  Step(4);
  // The tag was used: the next plain opening shows the entrance alone.
  screen = OpenXarena();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Shown(screen, "Rewards"));
}

TEST_F(XarenaScreenTest, TheCastlesReturnFromAnXarenaBattleOpensTheScreen) {
  BattlePersistentInfo::SetBattleInfo(BattleMode::Arena, 0);
  LocalXarena::OnCastleSessionStart(2, 0);
  Step(4);
  // Both session starts pass the same arguments, so the stored battle mode alone decides. This
  // check also proves that the screen found at the end was opened by the second call.
  EXPECT_EQ(UISystemXarena::Get(), nullptr);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Xarena, 0);
  LocalXarena::OnCastleSessionStart(2, 0);
  Step(4);
  EXPECT_NE(UISystemXarena::Get(), nullptr);
}

}  // namespace xarena_screen_tests
