// The guild war's rival list built from its template over the sample tables (season 1 at
// war), with the guild caches on a world connection to a loopback server: the rows in the
// order of the rival list, a hidden rival's row, the Challenge button's checks in their
// order and the team entry it opens, and the rival refresh's price, confirmation and
// refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GuildWarPanelFixture.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/Localization.h"
#include "guild/GuildComponents.h"
#include "guild/GuildWarTeamSummary.h"
#include "guild/UIModuleGuildWarChallenge.h"
#include "model/BattleMode.h"
#include "model/GuildInfo.h"
#include "model/GuildWarParticipant.h"
#include "net/NetPacket.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/GuildInfoCache.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/TestServer.h"
#include "support/WireRecords.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

namespace guild_war_challenge_tests {

// The tests drive the real panel as a player would: server frames fill the caches, the panel is
// brought in, buttons are tapped by path, and results are read from texts, popups and the frames
// the client sent. Each test puts the guild and any first rival list in place before opening the
// panel. Caches, popups and the team entry's parameters outlast a single case, so the tests that
// loop over a table reset or overwrite the state they depend on at the top of each round.
constexpr int64_t kWar = 1'802'100'000;     // season 1's war period
constexpr int64_t kSignUp = 1'801'500'000;  // season 1's sign-up period
constexpr int32_t kGuild = 7, kSeason = 1;
constexpr uint16_t kWarInfo = 4001, kEntries = 4007, kRivals = 2070, kRefresh = 2071;
// Byte offsets of the guild war module's values in the server configuration.
constexpr std::size_t kConfigurationSize = 616, kStaminaLimit = 462, kHiddenBonus = 470;

using Panel = UIModuleGuildWarChallenge;

// Hero ids come from the player and the slot, so they stay distinct across rivals: player 6001 in
// slot 2 gives 60012. A kind of 0 stands for an empty slot even though its id, rarity and level
// are set. Heroes beyond the team's size are dropped.
DataStructure::GuildWarRival Rival(int32_t guild, int32_t player, bool hidden, std::vector<int32_t> heroes) {
  DataStructure::GuildWarRival rival;
  rival.mInfo.mGuild = guild;
  rival.mInfo.mPlayer = player;
  rival.mInfo.mHidden = hidden;
  for (std::size_t slot = 0; slot < heroes.size() && slot < rival.mTeam.size(); ++slot) {
    rival.mTeam[slot].mPawnInstance.mID = static_cast<int32_t>(player * 10 + slot);
    rival.mTeam[slot].mPawnInstance.mKind = heroes[slot];
    rival.mTeam[slot].mPawnInstance.mRarity = 3;
    rival.mTeam[slot].mPawnInstance.mLevel = 20;
  }
  // One talent is enough to recognise later that the talents were handed over along with the team.
  rival.mTalents[0].mKind = 101;
  rival.mTalents[0].mLevel = 2;
  return rival;
}

class GuildWarChallengeTest : public GuildWarPanelTest {
 protected:
  GuildWarChallengeTest() {
    // The short texts keep their placeholders, so an expected string shows both which message was
    // chosen and what was filled in.
    Localization::Load(
        "ok=OK\ncancel=Cancel\nguild_war_hidden_team_bonus=Bonus {0}\nguild_war_hidden_player_name=Hidden\n"
        "guild_war_hidden_player_level=Lv ?\nguild_war_hidden_team_rating=?\n"
        "guild_war_not_in_battle_period=Not now\nguild_war_not_a_battle_unit=Not yours\n"
        "guild_war_not_enough_stamina=No stamina\nguild_war_refresh_rival_notice=Pay{0}?\n"
        "purchase_not_enough_money=Short of {0}\nlevel_expression=Lv. {0}\n");
    // These parameters are static and would outlast a test. They are cleared here and in the
    // destructor, or has_value() could be true because of an earlier test.
    UISystemBattleEntrance2::ClearOldParams();
    Configure(5, 30);
  }
  ~GuildWarChallengeTest() override { UISystemBattleEntrance2::ClearOldParams(); }

  // Each value is written as four bytes, lowest first, at its offset, so 30 becomes 1E 00 00 00.
  // The rest of the body is 0, which is why a caller has to give both values even to change one.
  static void Configure(int32_t staminaLimit, int32_t hiddenBonus) {
    std::vector<uint8_t> body(kConfigurationSize, 0);
    for (const auto& [offset, value] : {std::pair{kStaminaLimit, staminaLimit}, std::pair{kHiddenBonus, hiddenBonus}})
      for (std::size_t i = 0; i < 4; ++i)
        body[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
  }
  // "Oaks" registered for season 1, at war, with my entry approved or not.
  void TakePart(bool approved = true) {
    // The guild comes first, with the player as its master and season 1 as the season it is
    // registered for, then the season itself. The entry follows in a push of its own, once both
    // are known.
    Push({Message("GuildGet",
                  "info={mID=7 mLevel=3 mHeader=4711 mGuildWarSeason=1 mName=\"Oaks\"} "
                  "members=[{mGuild=7 mID=4711 mPosition=1}]"),
          TestFrame(kWarInfo).I32(kSeason)});
    TestFrame entries(kEntries);
    // The leading 1 replaces the entries already held, so a later case can turn an approved entry
    // into an unapproved one. The second 1 is the number of entries that follow.
    entries.U32(1).I16(1).I32(kGuild).I32(kMe).I32(kSeason).Bool(approved).Bool(false).I32(0).I16(0).I32(0);
    // The team has a fixed size on the wire, so even an empty one needs all its bytes or the frame
    // would end short.
    entries.Raw(std::vector<uint8_t>(DataStructure::GuildWarParticipant::kTeamWireSize, 0));
    Push({std::move(entries)});
  }
  // The list is encoded with the record writer and then moved into a test frame. The packet's
  // first four bytes are left off because TestFrame brings its own id.
  void Rivals(const std::vector<DataStructure::GuildWarRival>& rivals) {
    TranscriptBody::RecordLoad<DataStructure::GuildWarRival> body;
    body.records = rivals;
    NetPacket packet = NetPacket::Create(PlayerMessage::GuildWarRivalLoad);
    wire_reflect::Put(packet, body);
    // A failure here leaves only this helper: the calling test goes on without the list having
    // been pushed.
    ASSERT_TRUE(packet.UpdateHeader());
    Push({TestFrame(kRivals).Raw(packet.Base().subspan(4))});
  }
  void SetTime(int64_t now) {
    // The server clock runs on the monotonic clock from its last stamp.
    mClock->SetMonotonicSeconds(Clock::MonotonicSeconds() + static_cast<double>(now - ServerReplication::serverTime()));
    Step();
  }
  // Writes the gold straight into the account record, with no server frame. Index 1 is the
  // currency the texts show as money_1.
  static void SetGold(int64_t gold) { LocalPlayerTestAccess::account().mMoney[1] = gold; }
  Panel& Open() {
    Panel& panel = OpenPanel<Panel>("Prefabs/GuildWar/Challenge");
    // OpenPanel switches the root off before bringing the panel in, so it is switched on here for
    // its buttons to be tapped.
    panel.gameObject().SetActive(true);
    return panel;
  }
  // Reads the object's own flag, not those of its parents. A missing root or path counts as not
  // shown.
  static bool Shown(const GameObject* root, const std::string& path) {
    const GameObject* child = root ? root->Find(path) : nullptr;
    return child && child->activeSelf();
  }
  static UISystemPopupBox* Popup() { return UISystem::Get<UISystemPopupBox>(); }
  // A missing box gives a marker text instead of a null, so a case can state in its table that no
  // popup is expected.
  static std::string PopupText() {
    UISystemPopupBox* box = Popup();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  // The boxes are destroyed at once, not at the end of the frame, because the loop ends only when
  // Get finds no box any more.
  void ClosePopups() {
    while (UISystemPopupBox* box = Popup()) Object::DestroyImmediate(&box->gameObject());
  }
  // The row must exist, as the index is not checked.
  bool TapChallenge(const Panel& panel, std::size_t row) {
    return Tap(panel.rows()[row]->root()->Path() + "/ButtonChallenge");
  }
};

// ---- Rows -------------------------------------------------------------------------------------

TEST_F(GuildWarChallengeTest, RowsFollowTheRivalListAndAHiddenRivalShowsOnlyItsGuildAndTheBonus) {
  TakePart();
  Rivals({Rival(8, 6001, false, {101, 104, 0, 110}), Rival(9, 6002, true, {101, 104, 107, 110})});
  Panel& panel = Open();
  EXPECT_EQ(TextOf(&panel.gameObject(), "RefreshCost/Cost"), "100");
  ASSERT_EQ(panel.rows().size(), 2u);
  const GameObject* open = panel.rows()[0]->root();
  const GameObject* hidden = panel.rows()[1]->root();
  EXPECT_EQ(panel.rows()[1]->index(), 1);
  EXPECT_TRUE(Shown(open, "Team"));
  EXPECT_FALSE(Shown(open, "TeamMask"));
  EXPECT_FALSE(Shown(open, "Bonus"));
  // Three heroes rated, the empty slot adding nothing.
  ASSERT_NE(panel.rows()[0]->team(), nullptr);
  EXPECT_GT(panel.rows()[0]->team()->summary().rating(), 0.0);
  EXPECT_EQ(panel.rows()[0]->team()->summary().pawns()[2], nullptr);
  EXPECT_NE(TextOf(open, "InfoPlate/Rating"), "?");

  EXPECT_FALSE(Shown(hidden, "Team"));
  EXPECT_TRUE(Shown(hidden, "TeamMask"));
  EXPECT_TRUE(Shown(hidden, "Bonus"));
  // 30 is the hidden bonus set by the constructor.
  EXPECT_EQ(TextOf(hidden, "Bonus/Label"), "Bonus 30");
  EXPECT_EQ(TextOf(hidden, "InfoPlate/Nickname"), "Hidden");
  EXPECT_EQ(TextOf(hidden, "InfoPlate/Level"), "Lv ?");
  EXPECT_EQ(TextOf(hidden, "InfoPlate/Rating"), "?");
  // The hidden player's brief is never asked for.
  Step(2);
  // SentIds leaves brief requests out, so the raw frames are searched here. A request for the open
  // rival 6001 is fine.
  for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
    if (frame.id == static_cast<uint16_t>(PlayerMessage::AccountBriefLoad)) {
      NetReader reader(frame.body());
      EXPECT_NE(reader.ReadI32(), 6002);
    }

  // A rival list that changed is shown as it stands at the next bringing-in.
  Rivals({Rival(9, 6003, false, {107})});
  panel.TransitionIn();
  ASSERT_EQ(panel.rows().size(), 1u);
  EXPECT_EQ(panel.rows()[0]->rival()->mInfo.mPlayer, 6003);
  Rivals({});
  panel.TransitionIn();
  EXPECT_TRUE(panel.rows().empty());
}

TEST_F(GuildWarChallengeTest, ARivalsNameReadsAsTyped) {
  TakePart();
  Rivals({Rival(8, 6001, false, {101})});
  Panel& panel = Open();
  // The name arrives with the panel already open, so the row has to take it up from the brief. It
  // mixes tags, a whole placeholder and a lone brace, which rich text or formatting could swallow.
  Push({Message("AccountBriefLoad", "mServerID=7 mPlayerID=6001 mNickname=\"<b>{0}</b>{\" mLevel=30 mGuild=8")});
  EXPECT_EQ(Readable(panel.rows()[0]->root(), "InfoPlate/Nickname"), "<b>{0}</b>{");
}

// ---- Challenge ----------------------------------------------------------------------------------

TEST_F(GuildWarChallengeTest, TheChallengeChecksThePeriodThenTakingPartThenStaminaInThatOrder) {
  struct Case {
    const char* what;
    int64_t now;
    bool approved;
    int32_t staminaLimit;
    std::string popup;
    bool opens;
  };
  // The first case fails all three checks and must show only the message about the period. Each
  // later case passes one check more, so the outcome tells which check stopped it. Not taking part
  // is refused without a popup.
  const std::vector<Case> cases = {
      {"sign-up, not taking part, no stamina", kSignUp, false, 0, "Not now", false},
      {"war, not taking part", kWar, false, 5, "<no popup>", false},
      {"war, no stamina", kWar, true, 0, "No stamina", false},
      {"war, stamina left", kWar, true, 5, "<no popup>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UISystemBattleEntrance2::ClearOldParams();
    ClosePopups();
    SetTime(c.now);
    Configure(c.staminaLimit, 30);
    TakePart(c.approved);
    Rivals({Rival(8, 6001, false, {101, 104}), Rival(9, 6002, true, {107, 110, 101, 104})});
    Panel& panel = Open();
    // Row 1 is the hidden rival.
    ASSERT_TRUE(TapChallenge(panel, 1));
    Step(2);
    EXPECT_EQ(PopupText(), c.popup);
    EXPECT_EQ(UISystemBattleEntrance2::mEnemyTeam.has_value(), c.opens);
    if (!c.opens) continue;
    // A hidden rival still hands its whole team to the team entry.
    EXPECT_EQ(UISystemBattleEntrance2::mBattleMode, BattleMode::GuildWar);
    EXPECT_EQ(UISystemBattleEntrance2::mChapter, 0);
    EXPECT_EQ(UISystemBattleEntrance2::mSubData, 1);
    // Slot 3 of {107, 110, 101, 104} holds 104. Row 0 has only two heroes, so its team could not
    // pass here.
    EXPECT_EQ((*UISystemBattleEntrance2::mEnemyTeam)[3].mPawnInstance.mKind, 104);
    ASSERT_TRUE(UISystemBattleEntrance2::mEnemyTalents.has_value());
    EXPECT_EQ((*UISystemBattleEntrance2::mEnemyTalents)[0].mKind, 101);
  }
}

// ---- Refresh ------------------------------------------------------------------------------------

TEST_F(GuildWarChallengeTest, TheRefreshNamesItsPriceAndIsSentOnlyWithTheGoldForIt) {
  struct Case {
    const char* what;
    int64_t now;
    bool approved;
    int64_t gold;
    std::string popup;
    bool sent;
  };
  // 99 and 100 lie on either side of the price. The last two cases have 1000 gold, so money cannot
  // be the reason for their refusal.
  const std::vector<Case> cases = {
      {"99 gold", kWar, true, 99, "Short of <sprite name=\"money_1\">", false},
      {"100 gold", kWar, true, 100, "<no popup>", true},
      {"not taking part", kWar, false, 1000, "Not yours", false},
      {"sign-up", kSignUp, true, 1000, "Not now", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClosePopups();
    SetTime(c.now);
    TakePart(c.approved);
    SetGold(c.gold);
    Panel& panel = Open();
    (void)SentIds();
    ASSERT_TRUE(Tap(panel.gameObject().Path() + "/ButtonRefresh"));
    Step(2);
    // The confirmation appears in every case, even those refused later: the checks take effect on
    // OK, not on the tap.
    EXPECT_EQ(PopupText(), "Pay <sprite name=\"money_1\"> 100 ?");
    // Cancel does nothing.
    TapPopup("ButtonCancel");
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(SentIds().empty());
    ASSERT_TRUE(Tap(panel.gameObject().Path() + "/ButtonRefresh"));
    Step(2);
    TapPopup("ButtonOK");
    EXPECT_EQ(PopupText(), c.popup);
    const std::vector<uint16_t> sent = SentIds();
    // Only refresh requests are counted, so other frames do not disturb the result.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kRefresh), c.sent ? 1 : 0);
  }
}

}  // namespace guild_war_challenge_tests
