// The guild delegations, their team set-up and the loot viewer built from their scenes
// over the sample tables, with the guild cache on a world connection to a loopback
// server: the server loads the running delegations (3150) and answers a start (3151), an
// acceleration (3153), a slot bought (3154) and a completion (3152). The delegation rules
// of the server configuration and the server time are the test's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "guild/UISystemGuild.h"
#include "guild/UISystemGuildDelegation.h"
#include "guild/UISystemGuildDelegationLootViewer.h"
#include "guild/UISystemGuildDelegationTeam.h"
#include "model/AccountInfo.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "support/ConfigurationBody.h"
#include "support/TestServer.h"
#include "tables/GuildQuestTable.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace guild_delegation_tests {

// Server time the fixture starts from, in seconds. Delegations get their start times relative to
// it, so the time left follows from the row's duration.
constexpr int64_t kNow = 1'767'000'000;
constexpr int32_t kMe = 4711;
// Message numbers the client sends, in the order begin, complete, accelerate, unlock.
constexpr uint16_t kBegin = 3151, kComplete = 3152, kAccelerate = 3153, kUnlock = 3154;
// Ends in a slash. A row is named Delegation followed by its table index, so its path stays the
// same wherever sorting puts it.
const std::string kRows = "Window/ScrollView/viewport/Content/";

using Delegations = UISystemGuildDelegation;
using Team = UISystemGuildDelegationTeam;

// Defaults that suit most tests: two slots at the start, four at most, 10 for each 1800 s. Tests
// name only the values they change, and designated initialisers have to follow this order.
struct Rules {
  int32_t maxTeams = 4, defaultTeams = 2, period = 1800, costPerPeriod = 10;
};

// Fixture for the list of delegations and base of the team set-up's tests. Guild and player caches
// are filled by server messages, while rules, time and money are set directly. All of these are
// static, so the destructor undoes them for the next test.
class GuildDelegationTest : public WorldScreenTest {
 protected:
  GuildDelegationTest() : WorldScreenTest(kNow) {
    // The placeholders let a test read the price or power out of a popup, and the span texts give
    // countdowns such as 6m40s.
    Localization::Load(
        "delegation_name=No. {0}\ndelegation_accelerate_confirm=Hurry for {0}?\n"
        "delegation_team_unlock_confirm=Unlock for {0}?\ndelegation_power_too_low=Needs {0}\n"
        "delegation_pawn_classes_not_match=Wrong classes\ndelegation_has_no_fixed_pawns=No team for {0}\n"
        "delegation_quick_set_disable_tips=Chapter {0} or VIP {1}\ngoto_recharge=Top up\n"
        "delegation_complete_title=Done\n83001=Patrol\n83002=Escort\n83003=Mine\n83004=Wyrm\n"
        "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    LocalPlayer::Setup(kMe, 1);
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalGuild>();
    (void)caches->AddComponent<LocalPlayer>();
    InstallGuildHooks();
    SetRules({});
  }
  ~GuildDelegationTest() override {
    // Puts back default pawn and combat modules, since a test may have set others to change the
    // heroes' ratings.
    ServerReplication::SetOfflineModules(ServerReplication::PawnModule(), ServerReplication::combatModule());
    LocalGuild::Clear();
    LocalPlayer::Clear();
  }

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // The delegation rules of the server configuration (every other value 0).
  static void SetRules(const Rules& rules) {
    // The configuration starts out empty, and the offset of one known field is found by search.
    // The delegation rules are then written at a fixed distance behind it.
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mGuildModule.mCreateCostGold == 1; });
    ASSERT_LT(at, body.size());
    // The rules begin six 4-byte values, 24 bytes, behind mCreateCostGold. A field added in
    // between moves them and this distance with it.
    std::size_t i = at + 6 * 4;
    // The order is that of the fields in the body, four bytes each with the lowest first: 1800
    // becomes 8, 7, 0, 0. The cast to unsigned lets a negative period pass through unchanged.
    for (int32_t value : {rules.maxTeams, rules.defaultTeams, rules.period, rules.costPerPeriod})
      for (int b = 0; b < 4; ++b) body[i++] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    NetReader reader(body);
    ServerReplication replication;
    replication.HandleServerConfigurationLoad(reader);
    // Reads one value back, so a distance that no longer fits is noticed here and not in a price
    // further on.
    ASSERT_EQ(ServerReplication::guildModule().mDelegationAcceleratePeriod, rules.period);
  }
  // The player's account is handed out read-only. The const_cast lets tests set money and bought
  // slots without a server message.
  static DataStructure::AccountInfo& Account() {
    return const_cast<DataStructure::AccountInfo&>(*LocalPlayer::accountInfo());
  }
  // Running delegations: index, team slot, start, accelerated, heroes.
  struct Running {
    int32_t index, team;
    int64_t start;
    // A value other than 0 makes the delegation ready to complete, whatever time is left.
    int16_t accelerated = 0;
    // Hero numbers by place, with 0 for an empty one. The position matters and is kept when shown.
    std::array<int32_t, 4> pawns{};
  };
  // One record as message text, braces included, so it can stand in a list. The reply to a start
  // has the same fields without the braces.
  static std::string Record(const Running& r) {
    return "{mIndex=" + std::to_string(r.index) + " mTeam=" + std::to_string(r.team) +
           " mStartTime=" + std::to_string(r.start) + " mAccelerated=" + std::to_string(r.accelerated) + " mPawns=[" +
           std::to_string(r.pawns[0]) + ", " + std::to_string(r.pawns[1]) + ", " + std::to_string(r.pawns[2]) + ", " +
           std::to_string(r.pawns[3]) + "]}";
  }
  // All the delegations go into one message. An empty vector gives an empty list.
  void Load(const std::vector<Running>& running) {
    std::string list;
    for (const Running& r : running) list += (list.empty() ? "" : ", ") + Record(r);
    Push({Message("GuildDelegationLoad", "records=[" + list + "]")});
  }
  // Heroes of the kinds, ids from 11 on.
  void Roster(const std::vector<int32_t>& kinds) {
    // Numbers run upwards from 11, so Roster({101, 102}) gives heroes 11 and 12. Rarity and level
    // are the same for each, so any difference in power comes from the kind.
    std::string list;
    int32_t id = 11;
    for (int32_t kind : kinds)
      list += (list.empty() ? "" : ", ") +
              ("{mID=" + std::to_string(id++) + " mKind=" + std::to_string(kind) + " mRarity=3 mLevel=20}");
    Push({Message("PawnLoad", "records=[" + list + "]")});
  }
  // Splits each matching message into its 32-bit values, one list per message, so a test can
  // compare the whole body and the number of messages at once.
  std::vector<std::vector<int32_t>> Sent(uint16_t id) {
    std::vector<std::vector<int32_t>> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      // Looking takes in everything sent since the last look, so messages with another number are
      // dropped here and cannot be asked for afterwards.
      if (frame.id != id) continue;
      NetReader reader(frame.body());
      std::vector<int32_t> values;
      while (reader.Remaining() >= 4) values.push_back(reader.ReadI32());
      found.push_back(values);
    }
    return found;
  }
  // Moves the server clock directly, so a delegation can run out without stepping through its
  // time.
  void SetTime(int64_t now) { ServerReplication::RecordServerTime(now); }
  // An object under a hidden parent counts as hidden, and so does a path that is not there.
  static bool Shown(const UISystem& screen, const std::string& path) {
    const GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  // Table indices in the order the rows are shown.
  static std::vector<int32_t> RowOrder(const Delegations& screen) {
    std::vector<int32_t> order;
    for (const auto& entry : screen.entries()) order.push_back(entry->data()->mIndex);
    return order;
  }
  // Null when no box is open, which tests use to show that nothing was asked or told.
  static UISystemPopupBox* Popup() { return UISystem::Get<UISystemPopupBox>(); }
};

// ---- The acceleration price -------------------------------------------------------------

TEST_F(GuildDelegationTest, AccelerationCostsEveryPeriodBegunAndIsNotOfferedWithoutAPeriod) {
  struct Case {
    int64_t remaining;
    int32_t period, cost;
    std::optional<int64_t> price;
  };
  // A period once begun is paid in full: 1801 s is two periods of 1800 s and costs 20, 1800 s and
  // 1 s are one each and cost 10, 7200 s is four and costs 40. A period of 0 or less cannot be
  // divided by, so there is no price at all, which differs from a price of 0.
  for (const Case& c : {Case{1801, 1800, 10, 20}, Case{1800, 1800, 10, 10}, Case{1, 1800, 10, 10},
                        Case{7200, 1800, 10, 40}, Case{100, 0, 10, std::nullopt}, Case{100, -5, 10, std::nullopt}}) {
    SetRules({.period = c.period, .costPerPeriod = c.cost});
    EXPECT_EQ(Delegations::AccelerateCost(c.remaining), c.price) << c.remaining << " s, period " << c.period;
  }
}

// ---- The list ---------------------------------------------------------------------------

TEST_F(GuildDelegationTest, RunningRowsComeFirstSoonestFirstAndTheTableKeepsItsOrder) {
  // Sample rows 1 to 4 last 3600, 7200, 14400 and 28800 s.
  Load({{3, 0, kNow - 14000}, {2, 1, kNow - 100}});
  // The table's order is noted before the screen opens. The rows are shared, so sorting them in
  // place would change the order for other readers.
  const std::vector<int32_t> before = [] {
    std::vector<int32_t> v;
    for (const auto& row : GuildQuestTable::AllData()) v.push_back(row->mIndex);
    return v;
  }();
  Delegations* screen = OpenScreen<Delegations>();
  ASSERT_NE(screen, nullptr);
  // Row 3 has 14400 - 14000 = 400 s left and row 2 has 7200 - 100 = 7100 s, so 3 leads. Rows 1 and
  // 4 are not running and follow in table order.
  EXPECT_EQ(RowOrder(*screen), (std::vector<int32_t>{3, 2, 1, 4}));
  std::vector<int32_t> after;
  for (const auto& row : GuildQuestTable::AllData()) after.push_back(row->mIndex);
  EXPECT_EQ(after, before) << "the screen sorts a copy";
  // Running delegations over slots owned, which here are the two default ones.
  EXPECT_EQ(TextAt(*screen, "Window/Footer/DelegationNum"), "2 / 2");

  // Row 3 has 400 s left: a countdown, the accelerate button at one period, no complete.
  const std::string three = kRows + "Delegation3/";
  // 400 s is 6 x 60 + 40.
  EXPECT_EQ(TextAt(*screen, three + "DelegationProgress/LeftTime"), "6m40s");
  EXPECT_TRUE(Shown(*screen, three + "ButtonAccelerate"));
  EXPECT_FALSE(Shown(*screen, three + "ButtonComplete"));
  EXPECT_FALSE(Shown(*screen, three + "ButtonAccept"));
  EXPECT_TRUE(Shown(*screen, three + "Team"));
  EXPECT_FALSE(Shown(*screen, three + "Requirement"));
  // 400 s lies within one period, so the price is 10. The search with a leading blank passes over
  // whatever stands in front of the number.
  EXPECT_NE(TextAt(*screen, three + "AccelerateCost/Cost").find(" 10"), std::string::npos);
  // A row not running offers accept and shows its requirement.
  const std::string four = kRows + "Delegation4/";
  EXPECT_TRUE(Shown(*screen, four + "ButtonAccept"));
  EXPECT_FALSE(Shown(*screen, four + "DelegationProgress"));
  EXPECT_TRUE(Shown(*screen, four + "Requirement"));
  EXPECT_EQ(TextAt(*screen, four + "Requirement/PowerRoot/Power"), "12,000") << "the power needed is grouped";
  EXPECT_EQ(TextAt(*screen, four + "Index"), "No. 4");
  EXPECT_EQ(TextAt(*screen, four + "NameBG/Name"), "Wyrm");

  // On the clock: once its time is up the row offers complete, which sends 3152.
  SetTime(kNow + 400);
  // The time left is now 0, but the rows are refreshed only about once a second.
  Seconds(1.1f);
  EXPECT_EQ(TextAt(*screen, three + "DelegationProgress/LeftTime"), "0s");
  // Complete takes the place of accelerate, and the price goes with it.
  EXPECT_TRUE(Shown(*screen, three + "ButtonComplete"));
  EXPECT_FALSE(Shown(*screen, three + "ButtonAccelerate"));
  EXPECT_FALSE(Shown(*screen, three + "AccelerateCost"));
  (void)Sent(kComplete);
  ASSERT_TRUE(TapAt(*screen, three + "ButtonComplete"));
  Step();
  // The request carries just the table index, not the slot.
  EXPECT_EQ(Sent(kComplete), (std::vector<std::vector<int32_t>>{{3}}));

  // The completion: the record goes, the loot viewer opens, the row moves back.
  Push({Message("GuildDelegationComplete",
                "index=3 loot=[{mInfo={mType=3001 mData0=0 mData1=200} mID=0}, {mInfo={mType=1 mData0=0 mData1=5000} "
                "mID=0}, {mInfo={mType=20 mData0=2 mData1=3} mID=0}, {mInfo={mType=20 mData0=1 mData1=5} mID=0}]")});
  Step(3);
  // Without its record row 3 counts as not running and returns to its table place between 1 and 4,
  // while row 2 now leads.
  EXPECT_EQ(RowOrder(*screen), (std::vector<int32_t>{2, 1, 3, 4}));
  EXPECT_EQ(TextAt(*screen, "Window/Footer/DelegationNum"), "1 / 2");
  const auto* viewer = UISystem::Get<UISystemGuildDelegationLootViewer>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(TextAt(*viewer, "Window/Title"), "Done");
  std::vector<std::pair<int32_t, int32_t>> loot;
  // Type and kind are enough to check the order. The server sent 3001, 1, 20 with kind 2 and 20
  // with kind 1, so both levels of the sorting are needed.
  for (const MerchInfo& m : viewer->loot()) loot.emplace_back(static_cast<int32_t>(m.mType), m.mData0);
  EXPECT_EQ(loot, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {20, 1}, {20, 2}, {3001, 0}}))
      << "grouped by type, each type by kind";
  // A tap beside the window, on the background.
  UITestDriver::TapPoint(glm::vec2(12.0f, 12.0f));
  Step(2);
  EXPECT_TRUE(viewer->closing());
}

TEST_F(GuildDelegationTest, AnAcceleratedRowShowsNoTimeNorPriceAndOffersComplete) {
  // Only 10 of 3600 s have passed, so the row is ready through the accelerated mark and not
  // through the clock.
  Load({{1, 0, kNow - 10, 1}});
  Delegations* screen = OpenScreen<Delegations>();
  ASSERT_NE(screen, nullptr);
  const std::string one = kRows + "Delegation1/";
  EXPECT_EQ(TextAt(*screen, one + "DelegationProgress/LeftTime"), "0s");
  EXPECT_FALSE(Shown(*screen, one + "ButtonAccelerate"));
  EXPECT_FALSE(Shown(*screen, one + "AccelerateCost"));
  EXPECT_TRUE(Shown(*screen, one + "ButtonComplete"));
}

TEST_F(GuildDelegationTest, AccelerateAsksForThePriceAndIsRefusedOnAShortfall) {
  // 1801 s left at 10 per 1800 s: 20.
  Load({{1, 0, kNow - 3600 + 1801}});
  // One less than the price, to test the limit from below. The exact amount follows further down.
  Account().mMoney[1] = 19;
  Delegations* screen = OpenScreen<Delegations>();
  ASSERT_NE(screen, nullptr);
  const std::string one = kRows + "Delegation1/";
  EXPECT_NE(TextAt(*screen, one + "AccelerateCost/Cost").find(" 20"), std::string::npos);
  ASSERT_TRUE(TapAt(*screen, one + "ButtonAccelerate"));
  Step(2);
  EXPECT_EQ(Popup(), nullptr) << "a shortfall opens nothing";
  // Exactly the price is enough.
  Account().mMoney[1] = 20;
  ASSERT_TRUE(TapAt(*screen, one + "ButtonAccelerate"));
  Step(2);
  ASSERT_NE(Popup(), nullptr);
  // The question contains the price, so the player confirms the amount. Nothing is sent before OK.
  EXPECT_NE(PopupText().find(" 20?"), std::string::npos) << PopupText();
  (void)Sent(kAccelerate);
  TapPopup("ButtonOK");
  EXPECT_EQ(Sent(kAccelerate), (std::vector<std::vector<int32_t>>{{1}}));
  // The reply names just the index. The client marks the record it already has, and the row
  // changes on this reply.
  Push({Message("GuildDelegationAccelecate", "index=1")});
  Step(2);
  EXPECT_TRUE(Shown(*screen, one + "ButtonComplete"));
  EXPECT_FALSE(Shown(*screen, one + "ButtonAccelerate"));
}

TEST_F(GuildDelegationTest, AcceptWithEverySlotBusyOffersTheNextSlotUpToTheMaximum) {
  // Two default slots, one bought, three running.
  for (int32_t maxTeams : {4, 3}) {
    SCOPED_TRACE(maxTeams);
    // The cache still holds the delegations and slots of the round before.
    LocalGuild::Clear();
    SetRules({.maxTeams = maxTeams});
    // Two default slots and one bought make three, and three delegations fill them. The first
    // round ends with two bought, so this is set again for the second.
    Account().mGuildDelegationTeamUnlockNum = 1;
    Account().mMoney[1] = 1000;
    Load({{1, 0, kNow}, {2, 1, kNow}, {3, 2, kNow}});
    Delegations* screen = OpenScreen<Delegations>();
    ASSERT_NE(screen, nullptr);
    (void)Sent(kUnlock);
    ASSERT_TRUE(TapAt(*screen, kRows + "Delegation4/ButtonAccept"));
    Step(3);
    // The clicked delegation is remembered although the team set-up did not open.
    EXPECT_EQ(Delegations::LastStartClickDelegation(), 4);
    EXPECT_EQ(UISystem::Get<Team>(), nullptr);
    // Three slots are already the maximum, so there is nothing to offer and the click stays
    // without a popup.
    if (maxTeams == 3) {
      EXPECT_EQ(Popup(), nullptr) << "no slot is left to buy";
    } else {
      ASSERT_NE(Popup(), nullptr);
      // The sample price of slot 4 is 600.
      EXPECT_NE(PopupText().find(" 600?"), std::string::npos) << PopupText();
      TapPopup("ButtonOK");
      EXPECT_EQ(Sent(kUnlock).size(), 1u);
      // The message gives the number of slots bought, not the total: 2 default and 2 bought make
      // the 4 shown.
      Push({Message("GuildDelegationTeamUnlock", "slots=2")});
      Step(2);
      EXPECT_EQ(TextAt(*screen, "Window/Footer/DelegationNum"), "3 / 4");
    }
    // The next round has to open a fresh screen under its own rules.
    screen->Close(0.0f);
    Step(3);
  }
}

TEST_F(GuildDelegationTest, AnUnknownHeroOfARunningTeamLeavesAnEmptyPlace) {
  Roster({101});
  // Place one holds a hero that is not in the roster, place two a known one, and the other two are
  // empty.
  Load({{2, 0, kNow - 100, 0, {99, 11, 0, 0}}});
  Delegations* screen = OpenScreen<Delegations>();
  ASSERT_NE(screen, nullptr);
  const auto* team = screen->gameObject().GetComponentAt<UIModulePawnListing>(kRows + "Delegation2/Team");
  ASSERT_NE(team, nullptr);
  EXPECT_TRUE(Shown(*screen, kRows + "Delegation2/Team"));
  const std::vector<Team::PawnPtr> shown = team->filteredList();
  // The list keeps its four places. Dropping the unknown hero would move hero 11 from the second
  // place to the first.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], nullptr);
  ASSERT_NE(shown[1], nullptr);
  EXPECT_EQ(shown[1]->id(), 11);
}

// ---- The team set-up --------------------------------------------------------------------

TEST(GuildDelegationQuickSet, TakesTheWeakestTeamThatMeetsThePower) {
  using C = Team::Candidate;
  // Class 1: 800, 900, 2000 (roster order 2000 first); one each of classes 3 and 4.
  const std::vector<C> roster = {{1, 1, 2000}, {2, 3, 1000}, {3, 1, 800}, {4, 4, 1000}, {5, 1, 900}};
  // Two heroes of class 1 and one each of 3 and 4. A candidate is given as number, class and
  // power.
  const std::vector<int32_t> required = {1, 1, 3, 4};
  // 3700 is too weak, so the 800 goes; 4900 is still too weak with no spare left.
  EXPECT_EQ(Team::QuickSetTeam(required, 5000, roster), std::nullopt);
  // The weakest team is 800 + 900 + 1000 + 1000 = 3700. For 4900 the 800 is replaced by the next
  // of its class, 900 + 2000 + 1000 + 1000, which meets the power exactly. The result follows the
  // required classes, and within a class the weaker hero comes first.
  EXPECT_EQ(Team::QuickSetTeam(required, 4900, roster), (std::vector<int32_t>{5, 1, 2, 4}));
  // The first team already has 3700, so nothing is replaced although a stronger hero is at hand.
  EXPECT_EQ(Team::QuickSetTeam(required, 3700, roster), (std::vector<int32_t>{3, 5, 2, 4}));
  // A class with too few candidates fails at once.
  EXPECT_EQ(Team::QuickSetTeam(std::vector<int32_t>{1, 1, 1, 1}, 0, roster), std::nullopt);
  // Without required classes there is no team to build, which is reported as a failure and not as
  // an empty team.
  EXPECT_EQ(Team::QuickSetTeam(std::vector<int32_t>{}, 0, roster), std::nullopt);
}

// Adds a delegation of its own, number 9, whose required classes are taken from the heroes
// themselves, so the tests hold whatever classes the sample table gives those kinds.
class GuildDelegationTeamTest : public GuildDelegationTest {
 protected:
  // Heroes 11 to 16 of the first sample kinds; the delegation 9 asks for the classes of
  // 11, 12, 13 and 14 and the power given.
  void Prepare(int32_t power) {
    // The heroes have to be there first, since their classes go into the row.
    Roster({101, 102, 103, 104, 105, 106});
    std::string classes;
    std::vector<int32_t> kinds;
    for (int32_t id = 11; id <= 14; ++id) {
      const auto pawn = LocalPlayer::GetPawn(id);
      ASSERT_NE(pawn, nullptr);
      // Each hero adds a pair of class and count 1. Heroes of the same class give that class twice
      // instead of a count of 2.
      classes += " " + std::to_string(pawn->data()->mLockWeaponType) + " 1";
    }
    // The power needed stands just before the number of class pairs, here 4, and the pairs end the
    // row.
    GuildQuestTable().Load("9 101 83004 1 600 1 3001 0 50 " + std::to_string(power) + " 4" + classes + "\n", false);
  }
  // Sum of the exact ratings with their fractions, which is what the start's check compares.
  static float Power(std::initializer_list<int32_t> ids) {
    float sum = 0.0f;
    for (int32_t id : ids) sum += PowerRatingHelper::GetPowerRatingOf(*LocalPlayer::GetPawn(id));
    return sum;
  }
  // What the heroes' cards show, added up.
  static int64_t CardPower(std::initializer_list<int32_t> ids) {
    // Each rating is made a whole number before it is added, so the sum can be lower than the
    // whole part of Power's: four ratings of 100.5 give 400 here and 402 there.
    int64_t sum = 0;
    for (int32_t id : ids)
      sum += static_cast<int64_t>(PowerRatingHelper::GetShownPowerRatingOf(*LocalPlayer::GetPawn(id)));
    return sum;
  }
  // An empty place is listed as 0, so the places keep their positions.
  static std::vector<int32_t> ListedIds(const Team& team) {
    std::vector<int32_t> ids;
    if (const auto* list = team.gameObject().GetComponentAt<UIModulePawnListing>("Window/Team"))
      for (const auto& entry : list->Entries()) ids.push_back(entry->mPawn ? entry->mPawn->id() : 0);
    return ids;
  }
  // Returns null when the set-up did not open. An index without a row still opens it.
  Team* OpenTeam(int32_t index) {
    Team::Show(index);
    Step(3);
    return UISystem::Get<Team>();
  }
  // Sets the team as the picker would. Fewer than four heroes leave the remaining places empty.
  void Pick(Team& team, std::initializer_list<int32_t> ids) {
    std::vector<Team::PawnPtr> pawns;
    for (int32_t id : ids) pawns.push_back(LocalPlayer::GetPawn(id));
    team.SetTeam(pawns);
  }
};

TEST_F(GuildDelegationTeamTest, StartChecksPowerAndClassesThenSendsTheTeamInTheFreeSlot) {
  // Prepared twice: the first call brings the heroes so that their power can be added up, the
  // second sets a requirement made from that sum.
  Prepare(0);
  // The fraction is cut off, so this team meets exact and misses exact + 1, the closest whole
  // numbers on either side.
  const int32_t exact = static_cast<int32_t>(Power({11, 12, 13, 14}));
  Prepare(exact + 1);
  Load({{1, 0, kNow}});  // slot 0 is busy
  Team* team = OpenTeam(9);
  ASSERT_NE(team, nullptr);
  // Slot 0 is taken, so the lowest free slot is 1.
  EXPECT_EQ(team->TeamIndex, 1);
  EXPECT_EQ(TextAt(*team, "Window/Header/Title"), "Wyrm");
  Pick(*team, {11, 12, 13, 14});
  // The left number adds up the cards as shown, the right one is the requirement.
  EXPECT_EQ(TextAt(*team, "Window/PowerRoot/Power"),
            TextFormat::Number(CardPower({11, 12, 13, 14}), "N0") + " / " + TextFormat::Number(exact + 1, "N0"));
  (void)Sent(kBegin);
  ASSERT_TRUE(TapAt(*team, "Window/ButtonStart"));
  Step(2);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(PopupText(), "Needs " + TextFormat::Number(exact + 1, "N0"));
  TapPopup("ButtonOK");

  // The power met exactly, but a hero of another class in place of the fourth.
  team->RequiredPower = exact;
  const auto fifth = LocalPlayer::GetPawn(15);
  const bool otherClass = fifth->data()->mLockWeaponType != LocalPlayer::GetPawn(14)->data()->mLockWeaponType;
  // Whether hero 15 fits depends on the sample tables. The case runs only when the class differs
  // and the power is still met, since power is checked first and its message would hide the one
  // about the classes.
  if (otherClass && Power({11, 12, 13, 15}) >= static_cast<float>(exact)) {
    Pick(*team, {11, 12, 13, 15});
    ASSERT_TRUE(TapAt(*team, "Window/ButtonStart"));
    Step(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupText(), "Wrong classes");
    TapPopup("ButtonOK");
  }
  // Three heroes leave a class unmet: nothing is sent.
  Pick(*team, {11, 12, 13});
  // No power is needed now, so the missing fourth class is the only reason left to refuse.
  team->RequiredPower = 0;
  ASSERT_TRUE(TapAt(*team, "Window/ButtonStart"));
  Step(2);
  EXPECT_EQ(PopupText(), "Wrong classes");
  TapPopup("ButtonOK");
  // Covers the refused starts so far, as Sent was last emptied before the first of them.
  EXPECT_TRUE(Sent(kBegin).empty());
  team->RequiredPower = exact;
  Pick(*team, {11, 12, 13, 14});
  ASSERT_TRUE(TapAt(*team, "Window/ButtonStart"));
  Step(2);
  // The delegation, the slot, then the four heroes in the team's order.
  EXPECT_EQ(Sent(kBegin), (std::vector<std::vector<int32_t>>{{9, 1, 11, 12, 13, 14}}));

  // The server's reply adds the record and closes the set-up.
  std::string record = Record({9, 1, kNow, 0, {11, 12, 13, 14}});
  // The reply has the record's fields at its top level, so the braces around the record are cut
  // off.
  Push({Message("GuildDelegationBegin", record.substr(1, record.size() - 2))});
  Step(3);
  EXPECT_NE(LocalGuild::GetGuildDelegationByIndex(9), nullptr);
  // The set-up stays open after the request and closes on the reply.
  EXPECT_TRUE(team->closing());
}

TEST_F(GuildDelegationTeamTest, ThePowerLabelAddsUpTheCardsAndNeverPromisesMoreThanTheStartTakes) {
  Prepare(0);
  Team* team = OpenTeam(9);
  ASSERT_NE(team, nullptr);
  Pick(*team, {12, 13, 15, 16});
  int64_t cards = 0;
  const auto* list = team->gameObject().GetComponentAt<UIModulePawnListing>("Window/Team");
  ASSERT_NE(list, nullptr);
  // The ratings are read from the cards' texts, so the sum is what a player would get by adding
  // them up.
  for (const auto& entry : list->Entries()) {
    const Text* rating = ExtensionFunctions::FindInHierarchy<Text>(entry->object(), "Rating");
    ASSERT_NE(rating, nullptr);
    cards += std::stoll(rating->text());
  }
  // The sample heroes' fractions add up to more than a point, which a label of the summed
  // ratings would show above the cards.
  ASSERT_EQ(cards, CardPower({12, 13, 15, 16}));
  // A condition on the sample data: without at least a point lost to the fractions, both ways of
  // adding would show the same label and the test would prove nothing.
  ASSERT_LT(cards, static_cast<int64_t>(Power({12, 13, 15, 16})));
  // The requirement is set to the very sum shown, the lowest label that promises enough.
  team->RequiredPower = static_cast<int32_t>(cards);
  team->Refresh();
  EXPECT_EQ(TextAt(*team, "Window/PowerRoot/Power"),
            TextFormat::Number(cards, "N0") + " / " + TextFormat::Number(cards, "N0"));
  // A label that meets the requirement is never told that the team is too weak.
  ASSERT_TRUE(TapAt(*team, "Window/ButtonStart"));
  Step(2);
  // Only the refusal for power is ruled out. These four need not have the required classes and may
  // still be refused for that.
  EXPECT_NE(PopupText(), "Needs " + TextFormat::Number(cards, "N0"));
}

TEST_F(GuildDelegationTeamTest, AnEmptyTeamsStartLooksDisabledYetATapTellsThePowerNeeded) {
  Prepare(100);
  Team* team = OpenTeam(9);
  ASSERT_NE(team, nullptr);
  // The button only looks disabled. It still takes the tap below, which is how the player learns
  // what is needed.
  EXPECT_FALSE(Usable(*team, "Window/ButtonStart"));
  ASSERT_TRUE(TapAt(*team, "Window/ButtonStart"));
  Step(2);
  EXPECT_EQ(PopupText(), "Needs 100");
  TapPopup("ButtonOK");
  // One hero is enough for the enabled look. Power and classes are checked at the tap.
  Pick(*team, {12});
  EXPECT_TRUE(Usable(*team, "Window/ButtonStart")) << "a team with a hero";
  Pick(*team, {});
  EXPECT_FALSE(Usable(*team, "Window/ButtonStart"));
}

TEST_F(GuildDelegationTeamTest, TheQuickSetListsClassesInNeedOrderEachWeakestFirst) {
  UnlockableFeatureTable().Load("1 0 2 1010\n", false);  // the quick set has no lock
  // The rating rules are taken as a copy, given scales that rise with rarity, and set again. The
  // fixture's destructor puts the default ones back.
  ServerReplication::PawnModule rated = ServerReplication::pawnModule();
  rated.mAttributeScalePerRarity = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 2.0f};
  ServerReplication::SetOfflineModules(rated, ServerReplication::combatModule());
  // Heroes 11 and 12 share a class, the stronger first in the roster; 13 and 14 are of
  // two other classes.
  Push({Message("PawnLoad",
                "records=[{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=107 mRarity=2 mLevel=5}, "
                "{mID=13 mKind=102 mRarity=3 mLevel=20}, {mID=14 mKind=103 mRarity=3 mLevel=20}]")});
  const auto classOf = [](int32_t id) { return std::to_string(LocalPlayer::GetPawn(id)->data()->mLockWeaponType); };
  // What the sample kinds have to fulfil: 11 and 12 share a class, 13 and 14 have one of their own
  // each, and 12 is the weaker of the pair.
  ASSERT_EQ(classOf(11), classOf(12));
  ASSERT_NE(classOf(13), classOf(11));
  ASSERT_NE(classOf(14), classOf(11));
  ASSERT_NE(classOf(14), classOf(13));
  ASSERT_LT(Power({12}), Power({11}));
  // Needed first: 13's class, then two of 11's, then 14's.
  GuildQuestTable().Load(
      "9 101 83004 1 600 1 3001 0 50 0 3 " + classOf(13) + " 1 " + classOf(11) + " 2 " + classOf(14) + " 1\n", false);
  Team* team = OpenTeam(9);
  ASSERT_NE(team, nullptr);
  ASSERT_TRUE(TapAt(*team, "Window/ButtonQuickSet"));
  Step(2);
  std::vector<int32_t> picked;
  for (const auto& pawn : team->team()) picked.push_back(pawn ? pawn->id() : 0);
  // The row asks for 13's class first, so 13 leads although it comes third in the roster. Then
  // follow 12 and 11, the weaker first, and 14 closes.
  EXPECT_EQ(picked, (std::vector<int32_t>{13, 12, 11, 14}));
  // A list with a sorting of its own would show other heroes in the places than the ones the start
  // sends.
  EXPECT_EQ(ListedIds(*team), picked) << "the team list keeps the team's order";
}

TEST_F(GuildDelegationTeamTest, HeroesOutOnADelegationAreNeitherOfferedNorQuickSet) {
  Prepare(0);
  // Hero 11 is out with another delegation, and its class is among those required here, so being
  // out is the only reason to leave it aside.
  Load({{1, 0, kNow, 0, {11, 0, 0, 0}}});
  Team* team = OpenTeam(9);
  ASSERT_NE(team, nullptr);
  EXPECT_FALSE(team->TeamMemberFilter(LocalPlayer::GetPawn(11)));
  EXPECT_TRUE(team->TeamMemberFilter(LocalPlayer::GetPawn(12)));
  // A hero of no required class is not offered either.
  for (int32_t id = 15; id <= 16; ++id) {
    const auto pawn = LocalPlayer::GetPawn(id);
    const bool required =
        std::count(team->RequiredClasses.begin(), team->RequiredClasses.end(), pawn->data()->mLockWeaponType) > 0;
    // What is expected is worked out from the class, since the sample kinds of 15 and 16 may share
    // one with 11 to 14.
    EXPECT_EQ(team->TeamMemberFilter(pawn), required) << id;
  }
}

TEST_F(GuildDelegationTeamTest, PickerOrderPutsTeamMembersFirstInDescendingSlotOrder) {
  Prepare(0);
  Team* team = OpenTeam(9);
  ASSERT_NE(team, nullptr);
  // Hero 12 takes place 0 and hero 13 place 1.
  Pick(*team, {12, 13});
  const auto p = [](int32_t id) { return LocalPlayer::GetPawn(id); };
  // A result below 0 puts the first hero in front, so members come before those outside the team.
  EXPECT_LT(team->PawnComparer(p(12), p(14)), 0);
  EXPECT_GT(team->PawnComparer(p(14), p(13)), 0);
  // 13 holds the higher place and therefore comes before 12.
  EXPECT_GT(team->PawnComparer(p(12), p(13)), 0) << "members in descending slot order";
  // A hero compared with itself gives 0, which a consistent order needs.
  EXPECT_EQ(team->PawnComparer(p(14), p(14)), 0);
  // Equal heroes otherwise fall back to the hero kind.
  EXPECT_LT(team->PawnComparer(p(14), p(15)) * (p(14)->kind() < p(15)->kind() ? 1 : -1), 1);
}

TEST_F(GuildDelegationTeamTest, AMissingRowIsLoggedAndLeavesAnEmptyRequirement) {
  Roster({101});
  // Set up before the screen opens, as the message is logged during opening.
  LogCapture log;
  Team* team = OpenTeam(77);
  ASSERT_NE(team, nullptr);
  EXPECT_TRUE(log.Contains("can not find data from GuildQuestTable, delegation index is 77"));
  EXPECT_TRUE(team->RequiredClasses.empty());
  // Without a requirement the label shows the team's power alone, with no second number behind it.
  EXPECT_EQ(TextAt(*team, "Window/PowerRoot/Power"), "0");
}

TEST_F(GuildDelegationTeamTest, QuickSetWhenLockedTellsHowToUnlockIt) {
  Prepare(0);
  Team* team = OpenTeam(9);
  ASSERT_NE(team, nullptr);
  // The sample unlock: chapter 1-8 cleared, or VIP 4.
  ASSERT_TRUE(team->quickSetDisabled());
  // The mask only marks the button as locked. The tap below still reaches it and brings the
  // explanation.
  EXPECT_TRUE(Shown(*team, "Window/ButtonQuickSet/DisableMask"));
  ASSERT_TRUE(TapAt(*team, "Window/ButtonQuickSet"));
  Step(2);
  EXPECT_EQ(PopupText(), "Chapter 1-8 or VIP 4");
  EXPECT_TRUE(team->team()[0] == nullptr) << "nothing is picked";
}

TEST_F(GuildDelegationTeamTest, QuickSetOnTheScreenTakesFreeHeroesOrTellsThePowerMissing) {
  UnlockableFeatureTable().Load("1 0 2 1010\n", false);  // the quick set has no lock
  Prepare(0);
  // Hero 12 is out: the delegation of the classes of 11 to 14 is staffed with 16 in its place
  // when 16 shares 12's class, and fails otherwise.
  Load({{1, 0, kNow, 0, {12, 0, 0, 0}}});
  Team* team = OpenTeam(9);
  ASSERT_NE(team, nullptr);
  ASSERT_FALSE(team->quickSetDisabled());
  EXPECT_FALSE(Shown(*team, "Window/ButtonQuickSet/DisableMask"));
  ASSERT_TRUE(TapAt(*team, "Window/ButtonQuickSet"));
  Step(2);
  std::vector<int32_t> picked;
  for (const auto& pawn : team->team())
    if (pawn) picked.push_back(pawn->id());
  const int32_t spareClass = LocalPlayer::GetPawn(12)->data()->mLockWeaponType;
  // True if hero 12, who is out, was picked after all.
  const bool spare = std::any_of(picked.begin(), picked.end(), [](int32_t id) { return id == 12; });
  EXPECT_FALSE(spare) << "a hero out on a delegation is never taken";
  // Either outcome is right, depending on whether a free hero has 12's class. A team has to fill
  // its four places, and an empty one has to come with the notice.
  if (!picked.empty()) {
    EXPECT_EQ(picked.size(), 4u);
    EXPECT_TRUE(std::all_of(PawnHelper::GetClassDifference(team->RequiredClasses, team->team()).begin(),
                            PawnHelper::GetClassDifference(team->RequiredClasses, team->team()).end(),
                            [](int32_t m) { return m == 0; }));
  } else {
    // Prepare(0) asks for no power, so the notice names 0 although the missing class is the
    // reason.
    EXPECT_EQ(PopupText(), "No team for 0") << "class " << spareClass;
    TapPopup("ButtonOK");
  }
  // No free team is strong enough: the power asked for is told.
  team->RequiredPower = 1'000'000;
  // The requirement now exceeds what these heroes reach together, so even the strongest choice
  // fails.
  ASSERT_TRUE(TapAt(*team, "Window/ButtonQuickSet"));
  Step(2);
  EXPECT_EQ(PopupText(), "No team for 1,000,000") << "the power needed is grouped";
}

TEST_F(GuildDelegationTeamTest, ATapOnTheTeamOpensThePickerWithTheRequirementAndItsPickBecomesTheTeam) {
  Prepare(2500);
  // Hero 11 is away, so the set-up opens with a requirement that part of the roster cannot serve.
  Load({{1, 0, kNow, 0, {11, 0, 0, 0}}});
  Team* team = OpenTeam(9);
  ASSERT_NE(team, nullptr);
  Pick(*team, {12});
  team->OpenPicker();  // what a tap on an entry of the team list does
  Step(3);
  auto* picker = UISystem::Get<UISystemPawnSelector>();
  ASSERT_NE(picker, nullptr);
  const Text* power = picker->gameObject().GetComponentAt<Text>("Window/Content/Requirement/PowerRoot/Power");
  ASSERT_NE(power, nullptr);
  // Only the part from the slash on is compared. The number before it depends on the heroes'
  // ratings.
  EXPECT_EQ(power->text().substr(power->text().find(" / ")), " / 2,500") << power->text();
  // The picker's pick, in its order, becomes the team; the rest of the places stay empty.
  std::vector<Team::PawnPtr> picked = {LocalPlayer::GetPawn(13), LocalPlayer::GetPawn(12)};
  team->SetTeam(picked);
  // The order of the pick is kept: 13 takes the first place, which 12 held before.
  EXPECT_EQ(team->team()[0]->id(), 13);
  EXPECT_EQ(team->team()[1]->id(), 12);
  EXPECT_EQ(team->team()[2], nullptr);
  EXPECT_EQ(team->team()[3], nullptr);
}

}  // namespace guild_delegation_tests
