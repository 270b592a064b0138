// The guild war screen built from its scene over the sample tables (sample season 2
// signs up until 1767225599 and fights from 1767225600 to 1767830399), with the guild,
// guild war and brief caches on a world connection to a loopback server. Server time
// and the day of service move only when the test says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/presentation/SynergyGenerator.h"
#include "core/Localization.h"
#include "guild/GuildWarTeamSummary.h"
#include "guild/UIModuleGuildWarEntrance.h"
#include "guild/UIModuleGuildWarParticipantManage.h"
#include "guild/UISystemGuildWar.h"
#include "model/AccountInfo.h"
#include "model/GuildWarParticipant.h"
#include "model/TeamInstance.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "state/AccountBriefCache.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/LocalPlayer.h"
#include "state/StateComponents.h"
#include "support/ConfigurationBody.h"
#include "support/TestServer.h"
#include "support/TranscriptMessages.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIStateBubble.h"

namespace guild_war_tests {

// The tests open the whole screen over caches filled by hand-built server frames, then tap buttons
// or call a panel's handlers and read back texts, visibility, popups and sent frames. SetUp
// connects first and sets the day and the war rules afterwards; a test then pushes the season,
// guild and entries it needs before opening the screen. Caches and open screens outlast a single
// case, so tests with several rounds close the screens and clear or overwrite what was held.
// Looking at the sent frames also uses them up, so a bare SentFrames() call marks the start of
// what is checked next.
constexpr int64_t kSignUp = 1'767'000'000, kWar = 1'767'300'000, kAfterAll = 1'803'900'000;
constexpr int32_t kMe = 4711, kGuild = 7, kSeason = 2, kToday = 20450;
constexpr uint16_t kTeamPawn = 86, kTeamStrategy = 87, kApply = 4011, kApprove = 4013, kRivalLoad = 2070,
                   kRivalMatch = 2072, kStaminaBuy = 2082;
const std::string kRows = "Entrance/ParticipantGroup/ScrollView/Viewport/Content/";
const std::string kManageRows = "ParticipantManage/Window/ParticipantGroup/ScrollView/Viewport/Content/";

// The defaults describe an approved, visible entry of season 2 without points, so {kMe} is
// complete. A test writes out only what differs, as in {5301, false} for an application still
// waiting.
struct Entry {
  int32_t player;
  bool approved = true;
  bool hidden = false;
  int32_t season = kSeason;
  int32_t points = 0;
};

// Each test starts in the sign-up period with no season, guild or entries pushed. The helpers push
// these separately, so a test can leave one out or change their order.
class GuildWarTest : public WorldScreenTest {
 protected:
  GuildWarTest() : WorldScreenTest(kSignUp) {
    RegisterBattlePresentationComponents();
    // The price brings its own spaces, which is why "Spend{0}for {1}?" has none around its first
    // placeholder: filled in, it reads "Spend <sprite name="money_1"> 50 for stamina?".
    Localization::Load(
        "guild_war_status_0=Opens in {0}\nguild_war_status_1=Sign up {0}\nguild_war_status_2=Fight {0}\n"
        "guild_war_status_unknown=No war\nguild_war_register_status_0=Registered\n"
        "guild_war_register_status_1=Officers register\nguild_war_register_status_2=Not registered\n"
        "guild_war_participant_approves=Approved {0}/{1}\nguild_war_participant_approves_full=At most {0}\n"
        "guild_war_register_min_approves=Need {0}\nguild_war_register_confirm=Register?\n"
        "guild_war_apply_succeeded=Applied\nguild_war_apply=Apply\nguild_war_applied=Already applied\n"
        "guild_war_stamina=stamina\npurchase_confirm=Spend{0}for {1}?\n"
        "guild_war_stamina_purchase_reach_limit=No more today\nguild_war_stamina_reach_limit=Full\n"
        "purchase_not_enough_money=Short of {0}\npurchase_succeeded=Bought\nguild_war_not_in_battle_period=Not yet\n"
        "guild_war_not_enough_stamina=No stamina\nguild_war_set_hidden_during_battle_period=Too late\n"
        "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    LocalPlayer::Setup(kMe, 1);
    LocalPlayer::Clear();  // a fresh account record
    AddGuildCaches();
  }
  // After the connection, which starts the replicated state afresh.
  void SetUp() override {
    WorldScreenTest::SetUp();
    SetDay(kToday);
    SetWarRules(/*maxApproves=*/3, /*minRegister=*/2, /*staminaLimit=*/5);
  }
  ~GuildWarTest() override {
    LocalGuildWar::Clear();
    LocalGuild::Clear();
    LocalPlayer::Clear();
  }

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // Hands the day to the replication handler directly, without a frame on the connection. Only the
  // first value varies. Stamina purchases are counted against this day.
  static void SetDay(int32_t day) {
    WireBlob body;
    body.I32(day).I64(kSignUp + 50400).I32(2922).I32(672).I16(3).I16(1);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // The guild war rules of the server configuration (every other value 0).
  static void SetWarRules(int32_t maxApproves, int32_t minRegister, int32_t staminaLimit) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    // The place is searched for, not written down: it is where the required guild level reads as
    // 1. The helper therefore still finds the rules if values ahead of them change in size.
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mGuildWarModule.mMinGuildWarGuildLevelRequired == 1; });
    // Stops before anything is written past the end of the body when the search finds no place.
    ASSERT_LT(at, body.size());
    // Skips the two bytes of the guild level. Six 32-bit values follow, lowest byte first, in the
    // order of the list below, so the stamina limit, the fourth, starts at at + 14.
    std::size_t i = at + 2;
    for (int32_t value : {maxApproves, minRegister, 0, staminaLimit, 3600, 0})
      for (int b = 0; b < 4; ++b) body[i++] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
    // Reading two values back proves that the assumed order matches the real layout. Without this,
    // a shifted layout would show up only as puzzling failures in the tests.
    ASSERT_EQ(ServerReplication::guildWarModule().mMaxGuildWarApproves, maxApproves);
    ASSERT_EQ(ServerReplication::guildWarModule().mGuildWarStaminaLimit, staminaLimit);
  }
  // A writable view of the cached account, for values the tests set without a server frame. The
  // pointer is not checked, so the account record must exist.
  static DataStructure::AccountInfo& Account() {
    return const_cast<DataStructure::AccountInfo&>(*LocalPlayer::accountInfo());
  }
  // "Oaks" with the player at the position, the master 5300 (or the player), and 5301.
  void LoadGuild(int16_t myPosition, int32_t warSeason = 0) {
    // The guild always has one master: at position 1 the player leads and 5300 becomes vice, at
    // any other position 5300 leads.
    const std::string master = myPosition == 1 ? "4711" : "5300";
    // A warSeason of 0 leaves the guild unregistered, while kSeason registers it for the season
    // under test.
    Push({Message("GuildGet", "info={mID=7 mLevel=3 mHeader=" + master + " mGuildWarSeason=" +
                                  std::to_string(warSeason) + " mGuildWarPoints=1250 mName=\"Oaks\"} members=[" +
                                  "{mGuild=7 mID=4711 mPosition=" + std::to_string(myPosition) + "}, " +
                                  "{mGuild=7 mID=5300 mPosition=" + (myPosition == 1 ? "2" : "1") + "}, " +
                                  "{mGuild=7 mID=5301 mPosition=3}] events=[]")});
  }
  // Has to be pushed again after LocalGuildWar::Clear(), which drops the season along with the
  // rest of the war state.
  void Season(int32_t season = kSeason) { Push({TestFrame(4001).I32(season)}); }
  // The guild's entries, replacing those held, or added to them.
  void Entries(const std::vector<Entry>& entries, bool replace = true) {
    TestFrame frame(4007);
    // A flag of 1 replaces the entries held and 0 adds to them. The count must equal the number of
    // records written below, as the reader relies on it to find the end.
    frame.U32(replace ? 1 : 0).I16(static_cast<int16_t>(entries.size()));
    for (const Entry& e : entries) {
      frame.I32(kGuild).I32(e.player).I32(e.season).Bool(e.approved).Bool(e.hidden).I32(e.points).I16(0).I32(0);
      // The team part has a fixed size, so a team without heroes is sent as that many zero bytes,
      // not left out.
      frame.Raw(std::vector<uint8_t>(DataStructure::GuildWarParticipant::kTeamWireSize, 0));
    }
    Push({std::move(frame)});
  }
  void Brief(int32_t player, const std::string& nickname) {
    Push({Message("AccountBriefLoad", "mServerID=7 mPlayerID=" + std::to_string(player) + " mNickname=\"" + nickname +
                                          "\" mLevel=30 mGuild=7")});
  }
  // Returns the frames sent since the previous call, so each frame is seen once. SentIds draws on
  // the same source: after one of them has looked, the other starts from there.
  std::vector<ReceivedFrame> SentFrames() { return test_support::SentSinceLastLook(mWorld, *mClient); }
  // The ids keep the order of sending. Comparing the whole list therefore proves the order of the
  // requests and also that nothing else was sent.
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& f : SentFrames())
      if (f.id != 113) ids.push_back(f.id);  // brief requests aside
    return ids;
  }

  // Season 2 at war, Oaks registered, the player (a junior) approved for it.
  void InTheWar() {
    // The time is set first, so that the season, the guild and the entry arrive with the battles
    // already running.
    ServerReplication::RecordServerTime(kWar);
    Season();
    LoadGuild(3, kSeason);
    Entries({{kMe}});
    // The account's own season is written in directly, as none of the frames above carries it.
    Account().mGuildWarSeason = kSeason;
  }
  // Three steps let the screen and its page come in. The result is null if no screen is open, so
  // callers assert it before use.
  UISystemGuildWar* Open(UISystemGuildWar::SubPage page = UISystemGuildWar::SubPage::None) {
    UISystemGuildWar::Show(page);
    Step(3);
    return UISystemGuildWar::Get();
  }
  // The popup box on top closed, the screens under it left open.
  void Dismiss() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    if (!box) return;
    // Cancel is preferred when it is visible, so dismissing a confirmation does not confirm it. A
    // plain notice has only OK. Without a popup the helper does nothing, which lets loops call it
    // every round.
    const GameObject* cancel = box->gameObject().Find("Window/ButtonLayout/ButtonCancel");
    TapPopup(cancel && cancel->activeInHierarchy() ? "ButtonCancel" : "ButtonOK");
  }
};

// ---- Order ----------------------------------------------------------------------------------

DataStructure::GuildWarParticipant Participant(int32_t player, int heroes) {
  // Heroes are taken from the start of the pawn table at equal level and rarity, so a team of
  // three contains the team of one and rates higher. The count must not exceed the places of a
  // team, since only the end of the table is checked.
  DataStructure::GuildWarParticipant entry;
  entry.mInfo.mPlayer = player;
  const auto& pawns = PawnTable::GetAll();
  auto row = pawns.begin();
  for (int slot = 0; slot < heroes && row != pawns.end(); ++slot, ++row) {
    entry.mTeam[static_cast<std::size_t>(slot)].mPawnInstance.mKind = row->first;
    entry.mTeam[static_cast<std::size_t>(slot)].mPawnInstance.mLevel = 30;
    entry.mTeam[static_cast<std::size_t>(slot)].mPawnInstance.mRarity = 3;
  }
  return entry;
}

TEST_F(GuildWarTest, ParticipantsSortMembersByPositionThenRatingAndNonMembersLastAsEquals) {
  LoadGuild(3);  // 4711 junior, 5300 master, 5301 junior
  // Position and team strength are set against each other: the master has no hero and must still
  // come first, and 9001 has the largest team and must still come after the weak member.
  const auto strong = Participant(4711, 3), weak = Participant(5301, 1), master = Participant(5300, 0);
  const auto gone = Participant(9001, 4), goneToo = Participant(9002, 1);
  // Guards the premise of the comparisons below: if the sample table rated both teams alike, they
  // would prove nothing.
  ASSERT_GT(GuildWarParticipantOrder::Rating(strong), GuildWarParticipantOrder::Rating(weak));
  // Only slots with a hero rate: an empty team rates 0.
  EXPECT_EQ(GuildWarParticipantOrder::Rating(master), 0.0);

  using E = UIModuleGuildWarEntrance;
  EXPECT_LT(E::CompareGuildWarParticipant(master, strong), 0);  // position first
  EXPECT_LT(E::CompareGuildWarParticipant(strong, weak), 0);    // then the higher rating
  EXPECT_GT(E::CompareGuildWarParticipant(weak, strong), 0);
  EXPECT_EQ(E::CompareGuildWarParticipant(weak, weak), 0);
  EXPECT_GT(E::CompareGuildWarParticipant(gone, weak), 0);  // a former member after every member
  EXPECT_LT(E::CompareGuildWarParticipant(master, gone), 0);
  // Two former members are equal both ways, whatever their teams.
  EXPECT_EQ(E::CompareGuildWarParticipant(gone, goneToo), 0);
  EXPECT_EQ(E::CompareGuildWarParticipant(goneToo, gone), 0);

  // 9002 is given ahead of 9001. The two compare as equal, so the sort has to keep the order they
  // came in, although 9001 has the larger team.
  const auto sorted = GuildWarParticipantOrder::Sorted({&goneToo, &weak, &gone, &strong, &master});
  std::vector<int32_t> order;
  for (const auto* e : sorted) order.push_back(e->mInfo.mPlayer);
  EXPECT_EQ(order, (std::vector<int32_t>{5300, 4711, 5301, 9002, 9001}));
}

// ---- Entrance -------------------------------------------------------------------------------

TEST_F(GuildWarTest, TheEntranceFollowsThePhasesOnTheServerClock) {
  // registered is the season the guild is registered for, 0 for none. status is only the beginning
  // of the expected text, and an empty registerStatus means that the label is not checked.
  struct Case {
    const char* name;
    int64_t now;
    bool season;
    int16_t position;
    int32_t registered;
    bool applied;  // the player's approved entry of the season
    std::string status;
    bool registerGroup, operation, battleGroup, applyShown, applyUsable, history, battleUsable, stamina;
    std::string registerStatus;
  };
  // At kSignUp 225,599 seconds of sign-up remain, which is 2 days and 14 hours with some minutes
  // over, hence "2d14h". At kWar 530,399 seconds of battles remain, a little over 6 days, hence
  // "6d".
  const std::vector<Case> cases = {
      {"no season, none ahead", kAfterAll, false, 1, 0, false, "No war", false, false, false, true, true, false, false,
       false, ""},
      {"sign-up, officer", kSignUp, true, 1, 0, false, "Sign up 2d14h", true, true, false, true, true, false, false,
       false, ""},
      {"sign-up, junior", kSignUp, true, 3, 0, false, "Sign up 2d14h", true, false, false, true, true, false, false,
       false, "Officers register"},
      {"sign-up, applied", kSignUp, true, 3, 0, true, "Sign up 2d14h", true, false, false, true, false, false, false,
       false, "Officers register"},
      {"sign-up, registered", kSignUp, true, 1, kSeason, false, "Sign up 2d14h", true, false, false, true, false, false,
       false, false, "Registered"},
      {"war, registered participant", kWar, true, 3, kSeason, true, "Fight 6d", false, false, true, false, false, true,
       true, true, ""},
      {"war, registered onlooker", kWar, true, 3, kSeason, false, "Fight 6d", false, false, true, false, false, true,
       false, false, ""},
      {"war, not registered", kWar, true, 1, 0, true, "Fight 6d", true, false, false, false, false, true, false, false,
       "Not registered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rounds do not run forward in time: the first is the latest of all, so the recorded time
    // has to be able to go back.
    ServerReplication::RecordServerTime(c.now);
    if (c.season) Season();
    LoadGuild(c.position, c.registered);
    if (c.applied) Entries({{kMe}});
    UISystemGuildWar* screen = Open();
    ASSERT_NE(screen, nullptr);
    // More than a second, so that the countdown has ticked at least once before its text is read.
    Seconds(1.5f);
    // rfind from position 0 matches only at the beginning, so the smaller units of the countdown
    // may follow unchecked.
    EXPECT_EQ(TextAt(*screen, "Entrance/Status/Status").rfind(c.status, 0), 0u)
        << TextAt(*screen, "Entrance/Status/Status");
    EXPECT_EQ(Shown(*screen, "Entrance/RegisterGroup"), c.registerGroup);
    // The officers' buttons sit inside the register group, so they are expected only where the
    // group itself is shown.
    EXPECT_EQ(Shown(*screen, "Entrance/RegisterGroup/RegisterOperation"), c.registerGroup && c.operation);
    if (!c.registerStatus.empty()) {
      EXPECT_EQ(TextAt(*screen, "Entrance/RegisterGroup/RegisterStatus/Status"), c.registerStatus);
    }
    EXPECT_EQ(Shown(*screen, "Entrance/BattleGroup"), c.battleGroup);
    // Without a season these two buttons are not looked at, so the first case's values for them
    // have no effect.
    if (c.season) {
      EXPECT_EQ(Shown(*screen, "Entrance/ParticipantGroup/ButtonApply"), c.applyShown);
      EXPECT_EQ(Shown(*screen, "Entrance/ParticipantGroup/ButtonBattleHistory"), c.history);
    }
    if (c.applyShown && c.season) {
      EXPECT_EQ(Usable(*screen, "Entrance/ParticipantGroup/ButtonApply"), c.applyUsable);
    }
    if (c.battleGroup) {
      // A registered guild's battle group is shown to every member, but its button works only for
      // a participant. The onlooker case tells the two apart.
      EXPECT_EQ(Usable(*screen, "Entrance/BattleGroup/ButtonBattle"), c.battleUsable);
      EXPECT_EQ(Shown(*screen, "Entrance/BattleGroup/BattleStamina"), c.stamina);
      // The 1250 points come from LoadGuild, here with a thousands separator.
      EXPECT_EQ(TextAt(*screen, "Entrance/BattleGroup/Score/Value"), "1,250");
    }
    if (c.stamina) {
      // No stamina was set or spent in this test, so the limit of 5 from SetUp shows as full.
      EXPECT_EQ(TextAt(*screen, "Entrance/BattleGroup/BattleStamina/Value"), "<color=#78FF00>5</color>/5");
    }
    UISystem::CloseAll();
    Step(30);
    // The season and the entries would otherwise carry over. The registered sign-up case follows
    // one where the player has applied, and would start with that application still held.
    LocalGuildWar::Clear();
    LocalGuild::ClearGuildWarParticipants();
    (void)SentFrames();
  }
}

TEST_F(GuildWarTest, TheCountdownTicksOnTheServerClockIntoTheWar) {
  // Sign-up runs through second 1767225599, 9 seconds from here.
  ServerReplication::RecordServerTime(1'767'225'590);
  Season();
  LoadGuild(1, kSeason);
  Entries({{5301}});
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Entrance/Status/Status"), "Sign up 9s");
  ASSERT_EQ(screen->entrance()->participantEntries().size(), 1u);
  EXPECT_TRUE(screen->entrance()->participantEntries()[0]->root()->Find("ButtonHide")->activeSelf());
  // The first second of the battles. 604,799 seconds remain, one short of 7 days, so the text
  // begins with 6d.
  ServerReplication::RecordServerTime(1'767'225'600);
  Seconds(1.2f);
  EXPECT_EQ(TextAt(*screen, "Entrance/Status/Status").rfind("Fight 6d", 0), 0u);
  EXPECT_TRUE(Shown(*screen, "Entrance/BattleGroup"));
  // The rows trade their Hide button for the points the participant gained.
  ASSERT_EQ(screen->entrance()->participantEntries().size(), 1u);
  const GameObject* row = screen->entrance()->participantEntries()[0]->root();
  EXPECT_FALSE(row->Find("ButtonHide")->activeSelf());
  EXPECT_TRUE(row->Find("ScoreGroup")->activeSelf());
  // Past the battles the countdown reads "-" until the season finishes.
  ServerReplication::RecordServerTime(1'767'830'500);
  Seconds(1.2f);
  EXPECT_EQ(TextAt(*screen, "Entrance/Status/Status"), "Fight -");
}

TEST_F(GuildWarTest, ApplyFillsAnEmptyWarTeamFromTheActiveTeamFirst) {
  Season();
  LoadGuild(3);
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)SentFrames();

  // Neither team holds a hero: nothing at all is sent.
  ASSERT_TRUE(TapAt(*screen, "Entrance/ParticipantGroup/ButtonApply"));
  Step();
  EXPECT_TRUE(SentIds().empty());

  auto active = LocalPlayer::GetOrCreateTeam(0);
  // The third place is left empty on purpose: the copy has to keep the gap and not move hero 14
  // up.
  active->mMembers = {11, 12, 0, 14};
  active->mLoadouts = {1, 2, 3, 4};
  active->mStrategyPreset = {0, 1, 2, 0};
  ASSERT_TRUE(TapAt(*screen, "Entrance/ParticipantGroup/ButtonApply"));
  Step();
  // Heroes and strategy go out ahead of the application, so the server already has the war team
  // when it reads the application.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kTeamPawn, kTeamStrategy, kApply}));
  // Team 102 is the war team and team 0 the active one. The copy is made in the local cache as
  // well, without waiting for an answer from the server.
  const auto war = LocalPlayer::GetTeam(102);
  ASSERT_NE(war, nullptr);
  EXPECT_EQ(war->mMembers, active->mMembers);
  EXPECT_EQ(war->mLoadouts, active->mLoadouts);
  EXPECT_EQ(war->mStrategyPreset, active->mStrategyPreset);

  // A filled war team is applied with as it stands.
  ASSERT_TRUE(TapAt(*screen, "Entrance/ParticipantGroup/ButtonApply"));
  Step();
  // The server has not answered the first application, so the button still works. The war team now
  // holds heroes, so the active team is not copied again.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kApply}));
}

TEST_F(GuildWarTest, OnlyThePlayersOwnApplicationIsConfirmedAndEveryOneRedrawsTheRows) {
  Season();
  LoadGuild(1);
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Plays the server's announcement of one application. The record has the same layout as in
  // Entries, but no flag or count comes before it.
  const auto apply = [this](int32_t player) {
    TestFrame frame(kApply);
    frame.I32(kGuild).I32(player).I32(kSeason).Bool(true).Bool(false).I32(0).I16(0).I32(0);
    frame.Raw(std::vector<uint8_t>(DataStructure::GuildWarParticipant::kTeamWireSize, 0));
    Push({std::move(frame)});
    Step(2);
  };
  apply(5301);
  // Another member's application adds a row but brings no notice, and the player can still apply.
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_EQ(screen->entrance()->participantEntries().size(), 1u);
  EXPECT_TRUE(Usable(*screen, "Entrance/ParticipantGroup/ButtonApply"));
  EXPECT_EQ(TextAt(*screen, "Entrance/ParticipantGroup/ButtonApply/Label"), "Apply");
  apply(kMe);
  EXPECT_EQ(PopupText(), "Applied");
  EXPECT_EQ(screen->entrance()->participantEntries().size(), 2u);
  // The player's own application takes the Apply button out of use and says so, behind the notice.
  EXPECT_FALSE(Usable(*screen, "Entrance/ParticipantGroup/ButtonApply"));
  EXPECT_EQ(TextAt(*screen, "Entrance/ParticipantGroup/ButtonApply/Label"), "Already applied");
}

TEST_F(GuildWarTest, AnApprovalNamingNoKnownEntryOnlyRedraws) {
  Season();
  LoadGuild(1);
  // One entry is approved and one is waiting. The management page lists both and the entrance only
  // the approved one, so the counts of 2 and 1 below must survive an approval for 9999.
  Entries({{5300}, {5301, false}});
  UISystemGuildWar* screen = Open(UISystemGuildWar::SubPage::ParticipantManage);
  ASSERT_NE(screen, nullptr);
  Push({TestFrame(kApprove).I32(kGuild).I32(kSeason).I32(9999)});
  Step(2);
  EXPECT_EQ(screen->participantManage()->entries().size(), 2u);
  EXPECT_EQ(screen->entrance()->participantEntries().size(), 1u);
}

TEST_F(GuildWarTest, NamesOfOtherPlayersShowAsTyped) {
  Season();
  LoadGuild(1);
  Entries({{5301}});
  Brief(5301, "<b>{0}</b>");
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The same brief arrives once more with the row on screen, so a name drawn on arrival has to be
  // escaped just like one that was there at opening.
  Brief(5301, "<b>{0}</b>");
  Step(3);
  const auto& rows = screen->entrance()->participantEntries();
  ASSERT_EQ(rows.size(), 1u);
  const Text* name = rows[0]->root()->GetComponentAt<Text>("PlayerInfo/Nickname");
  ASSERT_NE(name, nullptr);
  // The raw text is compared with the escaped name, so the tags must not act as markup and {0}
  // must not be taken for a placeholder.
  EXPECT_EQ(name->text(), TextParse::EscapeRichText("<b>{0}</b>"));
}

// Each row's synergy icon shows its own team's faction mix (Red 101-103, Green 104-106,
// Blue 107-109, Purple 112), and an empty place of a team is a bare slot, not the team
// editor's tile for adding a hero.
TEST_F(GuildWarTest, EachRowShowsTheSynergyOfItsOwnTeamAndEmptyPlacesBare) {
  Season();
  LoadGuild(1);  // 4711 master, 5300 vice, 5301 junior; 9001 is no member
  // Places beyond the given heroes are written as empty records, so each team has four places on
  // the wire.
  const auto team = [](std::vector<int> kinds) {
    std::string out = "mTeam=[";
    for (std::size_t i = 0; i < 4; ++i) {
      if (i) out += ", ";
      out += i < kinds.size() ? "{mPawnInstance={mID=" + std::to_string(900 + i) +
                                    " mKind=" + std::to_string(kinds[i]) + " mRarity=3 mLevel=20}}"
                              : "{}";
    }
    return out + "]";
  };
  const auto entry = [&team](int32_t player, std::vector<int> kinds) {
    return "{mInfo={mGuild=7 mPlayer=" + std::to_string(player) + " mSeason=2 mApprove=1} " + team(std::move(kinds)) +
           "}";
  };
  Push({Message("GuildWarParticipantsGet", "flags=1 entries=[" + entry(kMe, {101, 102, 104, 105}) + ", " +
                                               entry(5300, {101, 102, 103, 104}) + ", " + entry(5301, {101, 104, 107}) +
                                               ", " + entry(9001, {101, 102, 104, 112}) + "]")});
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto& rows = screen->entrance()->participantEntries();
  ASSERT_EQ(rows.size(), 4u);
  // In row order: master, vice, junior and the non-member last. Two red and two green give 2_2,
  // three and one give 3_1, and one each of three factions gives the default icon. The last team
  // has two red, one green and one purple, which gives 2_1_1 and the dark icon beside it.
  const std::vector<std::vector<std::string>> expected = {
      {"Icon_2_2"}, {"Icon_3_1"}, {"Icon_Default"}, {"Icon_2_1_1", "Icon_Dark"}};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(rows[r]->participant().mInfo.mPlayer);
    const SynergyGenerator* synergy = rows[r]->root()->GetComponentAt<SynergyGenerator>("SynergyIcon");
    ASSERT_NE(synergy, nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < SynergyGenerator::kIconCount; ++i)
      if (const GameObject* icon = synergy->icon(i); icon && icon->activeSelf()) shown.push_back(icon->name());
    // The icons are collected by index, while the expected names are listed in alphabetical order.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected[r]);
  }
  // Row 2 belongs to 5301, whose three heroes leave place 3 empty.
  const auto* listing = rows[2]->root()->GetComponentAt<UIModulePawnListing>("Team");
  ASSERT_NE(listing, nullptr);
  ASSERT_NE(listing->GetEntry(3), nullptr);
  const Image* empty = listing->GetEntry(3)->object()->GetComponentAt<Image>("Placeholder");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->gameObject().activeSelf());
  EXPECT_EQ(empty->sprite(), "UI/Pawn/EmptySlot");
}

TEST_F(GuildWarTest, StaminaCostsRiseWithTheDaysPurchasesAndTheSeventhIsRefused) {
  InTheWar();
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Indexed by the purchases already made today: with 2 made, the third costs 100. Six purchases
  // have a price, so the round with count 6 must be refused and never reads this list.
  const std::vector<int32_t> prices = {50, 50, 100, 100, 150, 200};
  for (int16_t count = 0; count <= 6; ++count) {
    SCOPED_TRACE(count);
    LocalPlayer::UpdateGuildWarStaminaPurchase(count, kToday);
    screen->entrance()->OnButtonAddBattleTimes();
    Step(2);
    if (count < 6) {
      EXPECT_EQ(PopupText(), "Spend <sprite name=\"money_1\"> " + std::to_string(prices[count]) + " for stamina?");
    } else {
      EXPECT_EQ(PopupText(), "No more today");
    }
    // Cancels the offer, so nothing is bought. The count rises only through the update at the top
    // of the loop.
    Dismiss();
  }
  // Yesterday's purchases do not count today.
  LocalPlayer::UpdateGuildWarStaminaPurchase(6, kToday - 1);
  EXPECT_EQ(LocalGuildWar::GetStaminaPurchaseCountToday(), 0);
}

TEST_F(GuildWarTest, ConfirmingAPurchaseChecksTheLimitAndTheGoldAgain) {
  InTheWar();
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)SentFrames();
  struct Case {
    const char* name;
    int16_t stamina;
    int64_t gold;
    std::string popup;
    bool sent;
  };
  // No purchase was made today, so the price is 50, and 49 and 50 lie on either side of it. The
  // first case has gold to spare, so only the stamina limit can refuse it.
  for (const Case& c : std::vector<Case>{{"at the limit", 5, 1000, "Full", false},
                                         {"short of gold", 2, 49, "Short of <sprite name=\"money_1\">", false},
                                         {"bought", 2, 50, "", true}}) {
    SCOPED_TRACE(c.name);
    LocalPlayer::UpdateGuildWarStamina(c.stamina, kWar);
    Account().mMoney[1] = c.gold;
    // The handler is called directly, as if stamina or gold had changed while the confirmation was
    // open. A check made only before asking would miss that.
    screen->entrance()->OnStaminaPurchaseConfirm();
    Step(2);
    if (!c.popup.empty()) {
      EXPECT_EQ(PopupText(), c.popup);
    }
    bool sent = false;
    // Looks for the purchase among all the ids, so other requests sent meanwhile do not matter.
    for (uint16_t id : SentIds()) sent |= id == kStaminaBuy;
    EXPECT_EQ(sent, c.sent);
    Dismiss();
  }
  // The server's answer carries nothing the screen reads; it only confirms.
  Push({TestFrame(kStaminaBuy)});
  Step(2);
  EXPECT_EQ(PopupText(), "Bought");
}

TEST_F(GuildWarTest, BattleLoadsUnloadedRivalsBehindTheBlockerThenOpensTheChallengeView) {
  InTheWar();
  LocalPlayer::UpdateGuildWarStamina(3, kWar);
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Being in the war loaded the rivals once without opening them.
  Step(2);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kRivalLoad}));
  // Drops the rival state and the season with it, so the season is pushed again. The Battle button
  // then has to ask for the rivals itself.
  LocalGuildWar::Clear();
  Season();

  screen->entrance()->OnButtonBattle();
  Step(2);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kRivalLoad}));
  EXPECT_FALSE(Shown(*screen, "Challenge"));
  // A list with no rivals still counts as loaded, and the view opens on it. Until this answer
  // came, the entrance stayed up.
  Push({TestFrame(kRivalLoad).I16(0)});
  Step(3);
  EXPECT_TRUE(Shown(*screen, "Challenge"));
  EXPECT_FALSE(Shown(*screen, "Entrance"));

  // Loaded but empty: the server is asked to match rivals, and its answer opens the view.
  screen->ToEntrancePage(false);
  screen->entrance()->OnButtonBattle();
  Step();
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kRivalMatch}));
  EXPECT_FALSE(Shown(*screen, "Challenge"));
  Push({TestFrame(kRivalMatch)});
  Step(2);
  EXPECT_TRUE(Shown(*screen, "Challenge"));
}

TEST_F(GuildWarTest, BattleRefusesOutsideTheBattlesAndWithoutStamina) {
  Season();
  LoadGuild(3, kSeason);
  Entries({{kMe}});
  // The player is an approved participant of a registered guild, so only the period is left as a
  // reason to refuse.
  Account().mGuildWarSeason = kSeason;
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->entrance()->OnButtonBattle();
  Step(2);
  EXPECT_EQ(PopupText(), "Not yet");
  // Closes the first notice along with the screen, so the text read in the second half cannot be
  // left over from the first.
  UISystem::CloseAll();
  Step(30);

  ServerReplication::RecordServerTime(kWar);
  // Now the period is right and only the stamina is missing, so the two refusals are told apart by
  // their texts.
  LocalPlayer::UpdateGuildWarStamina(0, kWar);
  (void)SentFrames();
  UISystemGuildWar* again = Open();
  ASSERT_NE(again, nullptr);
  again->entrance()->OnButtonBattle();
  Step(2);
  EXPECT_EQ(PopupText(), "No stamina");
}

TEST_F(GuildWarTest, RegisterNeedsTheMinimumOfApprovals) {
  Season();
  LoadGuild(1);
  // One approval is below the minimum of 2 set in SetUp.
  Entries({{5300}});
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Entrance/RegisterGroup/RegisterOperation/ButtonRegister"));
  Step(2);
  EXPECT_EQ(PopupText(), "Need 2");
  UISystem::CloseAll();
  Step(30);
  // Two approvals meet the minimum exactly, so the confirmation comes up in place of the refusal.
  Entries({{5300}, {5301}});
  UISystemGuildWar* again = Open();
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(TapAt(*again, "Entrance/RegisterGroup/RegisterOperation/ButtonRegister"));
  Step(2);
  EXPECT_EQ(PopupText(), "Register?");
  (void)SentFrames();
  TapPopup("ButtonOK");
  // The registration request goes out after OK, and it is the only one.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{4017}));
}

TEST_F(GuildWarTest, HidingIsRefusedOnceTheBattlesHaveBegun) {
  ServerReplication::RecordServerTime(kWar);
  Season();
  LoadGuild(1, kSeason);
  // The 40 points are there for the score shown in the row during the battles.
  Entries({{5301, true, false, kSeason, 40}});
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto& rows = screen->entrance()->participantEntries();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->root()->GetComponentAt<Text>("ScoreGroup/Score")->text(), "40");
  (void)SentFrames();
  // The row's Hide button is not on show during the battles, so its handler is called directly:
  // the refusal must not depend on the button being hidden.
  rows[0]->OnButtonHide();
  Step(2);
  EXPECT_EQ(PopupText(), "Too late");
  EXPECT_TRUE(SentIds().empty());
}

// ---- Participant management -----------------------------------------------------------------

TEST_F(GuildWarTest, ApprovalsStopAtTheMaximumOfTheSeasonAndOtherSeasonsAreListedUncounted) {
  Season();
  LoadGuild(1);
  // Of season 2, two entries are approved and one is waiting, hence 2/3 approvals and 3
  // applications. The approved entry of season 1 is listed as a row but counted in neither number.
  Entries({{4711}, {5300}, {5301, false}, {9001, true, false, /*season=*/1}});
  // Opened by name on the management page.
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemGuildWar", "GuildWar", {1, 0, 0}));
  Step(3);
  UISystemGuildWar* screen = UISystemGuildWar::Get();
  ASSERT_NE(screen, nullptr);
  UIModuleGuildWarParticipantManage* manage = screen->participantManage();
  ASSERT_NE(manage, nullptr);
  EXPECT_TRUE(Shown(*screen, "ParticipantManage"));
  ASSERT_EQ(manage->entries().size(), 4u);
  // Members by position; the former member last.
  EXPECT_EQ(manage->entries().back()->participant().mInfo.mPlayer, 9001);
  EXPECT_EQ(TextAt(*screen, "ParticipantManage/Window/ParticipantGroup/ParticipantApproves/Approves"), "Approved 2/3");
  EXPECT_EQ(TextAt(*screen, "ParticipantManage/Window/ParticipantGroup/ParticipantApplies/Applies"), "3");

  // Finds a row afresh by its player, so no pointer to a row is kept across a redraw. It gives
  // null for a player without a row.
  const auto row = [&](int32_t player) {
    for (const auto& e : manage->entries())
      if (e->participant().mInfo.mPlayer == player) return e.get();
    return static_cast<UIModuleGuildWarParticipantManage::ParticipantEntry*>(nullptr);
  };
  ASSERT_NE(row(5301), nullptr);
  EXPECT_TRUE(row(5301)->root()->Find("ButtonApprove")->activeSelf());
  EXPECT_FALSE(row(5301)->root()->Find("ButtonReject")->activeSelf());
  (void)SentFrames();
  // Approving sends a request. The new count is checked after the server's own frame has come back
  // below.
  row(5301)->OnButtonApprove();
  Step();
  std::vector<ReceivedFrame> sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kApprove);

  // The server approves: three of three, and a fourth is refused without a request.
  Push({TestFrame(kApprove).I32(kGuild).I32(kSeason).I32(5301)});
  Step(2);
  EXPECT_EQ(TextAt(*screen, "ParticipantManage/Window/ParticipantGroup/ParticipantApproves/Approves"), "Approved 3/3");
  // Passing false adds 9002 to the entries held, so the three approvals stay in place and the
  // limit is already reached.
  Entries({{9002, false}}, false);
  manage->Refresh();
  ASSERT_NE(row(9002), nullptr);
  row(9002)->OnButtonApprove();
  Step(2);
  EXPECT_EQ(PopupText(), "At most 3");
  for (uint16_t id : SentIds()) EXPECT_NE(id, kApprove);
}

TEST_F(GuildWarTest, EachPageOpensOverTheEntranceByNameAndAnUnknownPageOpensNone) {
  Season();
  LoadGuild(1);
  struct Case {
    int32_t page;
    const char* shown;  // the panel brought in, none for the entrance alone
  };
  // Page 0 is the entrance alone, and 7 and -1 belong to no page. All three must open the screen
  // without any panel.
  for (const Case& c : std::vector<Case>{{0, nullptr},
                                         {1, "ParticipantManage"},
                                         {2, "Challenge"},
                                         {3, "BattleHistory"},
                                         {7, nullptr},
                                         {-1, nullptr}}) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemGuildWar", "GuildWar", {c.page, 0, 0}));
    Step(3);
    UISystemGuildWar* screen = UISystemGuildWar::Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(*screen, "Entrance"));
    // No panel but the named one may be up. The null check has to come first, because a
    // std::string cannot be built from a null pointer.
    for (const char* panel : {"ParticipantManage", "Challenge", "BattleHistory"})
      EXPECT_EQ(Shown(*screen, panel), c.shown && std::string(c.shown) == panel) << panel;
    // Closes the screen and lets it go, so that the next round opens a new one on its own page.
    UISystem::CloseAll();
    Step(30);
  }
}

TEST_F(GuildWarTest, ClosingParticipantManagementClearsItsBadge) {
  Season();
  LoadGuild(1);
  UISystemGuildWar* screen = Open(UISystemGuildWar::SubPage::ParticipantManage);
  ASSERT_NE(screen, nullptr);
  // Set after the page has opened, so it is the closing that has to clear the badge.
  UIStateBubble::SetDirty(DirtyMarker::GuildWarParticipant);
  ASSERT_TRUE(TapAt(*screen, "ParticipantManage/Window/ButtonClose"));
  Step(10);
  EXPECT_FALSE(UIStateBubble::IsDirty(DirtyMarker::GuildWarParticipant));
  EXPECT_FALSE(Shown(*screen, "ParticipantManage"));
  EXPECT_TRUE(Shown(*screen, "Entrance"));
}

// Each window over the entrance brings its own close button: the screen's gives way
// while one is shown and comes back once it has faded out.
TEST_F(GuildWarTest, TheScreensCloseButtonGivesWayToEachWindowOverTheEntrance) {
  Season();
  LoadGuild(1);
  UISystemGuildWar* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Holds the pointer by value, so it stays with this first screen even after the variable is
  // assigned again below.
  const auto closeShown = [screen] { return Shown(*screen, "Entrance/ButtonClose"); };
  EXPECT_TRUE(closeShown());
  // The member function pointer lets both windows run through the same steps: open, look, close,
  // look again.
  struct Case {
    const char* window;
    void (UISystemGuildWar::*open)();
    const char* close;
  };
  for (const Case& c :
       {Case{"ParticipantManage", &UISystemGuildWar::OpenParticipantManage, "ParticipantManage/Window/ButtonClose"},
        Case{"BattleHistory", &UISystemGuildWar::OpenBattleHistory, "BattleHistory/Window/ButtonClose"}}) {
    SCOPED_TRACE(c.window);
    (screen->*c.open)();
    Step(2);
    EXPECT_TRUE(Shown(*screen, c.window));
    EXPECT_FALSE(closeShown());
    ASSERT_TRUE(TapAt(*screen, c.close));
    // Gives the window time to fade out, as the screen's own button returns only after that.
    Seconds(1.0f);
    EXPECT_FALSE(Shown(*screen, c.window));
    EXPECT_TRUE(closeShown());
  }
  // A screen opened on a window starts without its own close button.
  UISystem::CloseAll();
  Step(30);
  screen = Open(UISystemGuildWar::SubPage::BattleHistory);
  ASSERT_NE(screen, nullptr);
  // Asks the new screen directly, since closeShown still refers to the one that was closed.
  EXPECT_FALSE(Shown(*screen, "Entrance/ButtonClose"));
}

TEST_F(GuildWarTest, LeavingTheGuildOrTheSeasonsEndClosesTheScreen) {
  Season();
  LoadGuild(1);
  ASSERT_NE(Open(), nullptr);
  // The frame names the season the screen is showing. No button is tapped, so the screen has to
  // close by itself within the seconds that follow.
  Push({TestFrame(4003).I32(kSeason)});
  Seconds(3.0f);
  EXPECT_EQ(UISystemGuildWar::Get(), nullptr);
}

}  // namespace guild_war_tests
