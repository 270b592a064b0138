// The player info panel built from its template: the defence team it asks for and how
// it shows it to strangers, friends and the player himself, the replies it drops or
// refuses, the add-friend question and the challenge that opens the team entry.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ArenaScreenFixture.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "guild/GuildComponents.h"
#include "guild/UIModulePlayerInfoViewer.h"
#include "model/BattleMode.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "state/AccountBriefCache.h"
#include "state/BriefTestWire.h"
#include "state/LocalFriendList.h"

namespace player_info_viewer_tests {

// Stands for the friends screen that holds the panel.
class FriendListStandIn : public UISystem {};

// 123 is both the id of the request the tests count and the id of the reply that DefenseTeamFrame
// builds.
constexpr uint16_t kDefenseTeam = 123, kFriendAdd = 1102;
constexpr int32_t kSelf = 4711;

// A kind of 0 is an empty slot. The skin is kept apart from the kind because it travels outside
// the hero record.
struct Slot {
  int32_t kind = 0;
  int32_t skin = 0;
};

// The defence team reply: the player, the has-team flag, then (with a team) the record.
TestFrame DefenseTeamFrame(int32_t player, int16_t hideTeam, const std::array<Slot, 4>& team, int16_t hasTeam = 1) {
  TestFrame f(kDefenseTeam);
  f.I32(player).I16(hasTeam);
  // Without a team the body ends here, after 4 + 2 = 6 bytes, and the team and hideTeam arguments
  // are ignored.
  if (hasTeam == 0) return f;
  // The record starts with the player's id again, so the heroes begin at body offset 4 + 2 + 4 + 2
  // = 12.
  f.I32(player).I16(hideTeam);
  for (const Slot& slot : team) {
    // The zeroed record has full wire size and only single bytes are set below, so a kind must
    // stay under 256. The kinds 101 to 104 fit; a skin such as 101011 would not, but it is written
    // as a whole int after the record.
    std::vector<uint8_t> hero(DataStructure::PawnInstance::kWireSize, 0);
    hero[0] = 9;  // id
    hero[4] = static_cast<uint8_t>(slot.kind);
    hero[8] = 0;
    hero[10] = 5;   // rarity
    hero[12] = 30;  // level
    f.Raw(hero).I32(slot.skin).I32(0);
  }
  return f;
}

// Drops the four header bytes, because the handlers called directly by the fixture start reading
// at the body.
std::vector<uint8_t> BodyOf(const TestFrame& f) {
  const std::vector<uint8_t> all = f.bytes();
  return {all.begin() + 4, all.end()};
}

// The friend list, the briefs and the team entry's parameters are static and outlive a test, so
// they are cleared both before and after each one. Tests arrange the player's relations first,
// then go through Show and Deliver.
class PlayerInfoViewerTest : public ArenaScreenTest {
 protected:
  PlayerInfoViewerTest() {
    RegisterGuildComponents();
    LocalPlayer::Setup(kSelf, 7);
    mFriends = GameObject::Create("FriendCache")->AddComponent<LocalFriendList>();
    LocalFriendList::ClearAll();
    AccountBriefCache::Clear();
    UISystemBattleEntrance2::ClearOldParams();
    Localization::Load("friend_add_confirm=Send a request?\nplayerinfo_hidden=Hidden\n");
  }
  ~PlayerInfoViewerTest() override {
    LocalFriendList::ClearAll();
    AccountBriefCache::Clear();
    UISystemBattleEntrance2::ClearOldParams();
  }

  UIModulePlayerInfoViewer& Viewer() {
    // Built on first use, so a test can put its own panel into mViewer beforehand and the helpers
    // then work on that one.
    if (!mViewer) mViewer = &Build<UIModulePlayerInfoViewer>("Prefabs/Social/PlayerInfoViewer");
    return *mViewer;
  }
  void Show(int32_t player) {
    Viewer().SetPlayer(player);
    Viewer().TransitionIn();
    Step(2);
  }
  // Hands the body straight to this panel's handler, bypassing the connection and the choice of
  // which panel gets the reply. The two-panel test covers that choice by sending through mClient.
  void Deliver(const TestFrame& f) {
    const std::vector<uint8_t> body = BodyOf(f);
    NetReader reader(body);
    Viewer().HandleArenaDefenseTeamBriefReplicate(reader);
  }
  void MakeFriend(int32_t player) {
    // The frame id does not matter here: BodyOf cuts the header off and the handler is called by
    // name.
    TestFrame f(0);
    f.I32(kSelf).I32(0).I16(0).I16(0).I64(0).I64(0).I16(1).I32(7).I32(player).I64(0).I64(0).I16(0).I16(0);
    const std::vector<uint8_t> body = BodyOf(f);
    NetReader reader(body);
    mFriends->HandleFriendLoad(reader);
  }
  void MakeWaiting(int32_t player) {
    TestFrame f(0);
    // The player's id comes before the 7 here, the reverse of the order in MakeFriend.
    f.I16(1).I32(player).I32(7).I32(kSelf).I64(0);
    const std::vector<uint8_t> body = BodyOf(f);
    NetReader reader(body);
    mFriends->HandleFriendReceptorLoad(reader);
  }

  // The entries shown: "H" for a hero, "M" for a masked one.
  std::string Entries() {
    std::string shown;
    // Inactive entries are skipped, and the letters follow the panel's entry order. Empty slots
    // add no letter, so the string can be shorter than four.
    for (GameObject* entry : Viewer().pawnEntries())
      if (entry->activeInHierarchy()) shown += Kind(*entry);
    return shown;
  }
  // A masked entry is recognised by its "Lock" child, so the hero entry's template must not have a
  // child of that name.
  static std::string Kind(const GameObject& entry) { return entry.Find("Lock") ? "M" : "H"; }
  bool ButtonShown(const char* name) { return Shown(Viewer(), std::string("Window/ButtonLayout/") + name); }

  LocalFriendList* mFriends = nullptr;
  UIModulePlayerInfoViewer* mViewer = nullptr;
};

TEST_F(PlayerInfoViewerTest, ShowingAPlayerAsksForHisDefenceTeamOnceAndShowsHisId) {
  (void)SentIds();
  Show(5504);
  // Reading SentIds also uses the ids up; the empty() check after the second Show depends on that.
  EXPECT_EQ(Count(SentIds(), kDefenseTeam), 1);
  EXPECT_EQ(TextAt(Viewer(), "Window/AccountInfo/Detail/IDEntry/ID"), "5504");
  EXPECT_TRUE(Shown(Viewer(), "Window/DefenseTeam/Empty")) << "nothing shown before the reply";
  EXPECT_FALSE(ButtonShown("ButtonChallenge"));

  Deliver(DefenseTeamFrame(5504, 0, {{{101}, {102}, {103}, {104}}}));
  EXPECT_EQ(Entries(), "HHHH");
  // The same player again keeps what is shown and asks nothing.
  Show(5504);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_EQ(Entries(), "HHHH");
  // Another player starts over.
  Show(5505);
  EXPECT_EQ(Count(SentIds(), kDefenseTeam), 1);
  // The previous player's heroes must go as soon as the player changes, not when the new reply
  // arrives.
  EXPECT_EQ(Entries(), "");
  EXPECT_FALSE(Viewer().hasDefenseTeam());
}

// In these rows the hide flag masks the team only for a stranger. A challenge needs an unmasked
// team of someone else, and the friend button shows only to strangers. The waiting row uses an
// open team, so it pins the button and not the masking.
TEST_F(PlayerInfoViewerTest, WhoLooksDecidesWhetherTheTeamIsMaskedAndWhichButtonsShow) {
  enum class Who { Stranger, Friend, Waiting, Self };
  struct Case {
    const char* name;
    Who viewer;
    int16_t hidden;
    std::array<Slot, 4> team;
    std::string entries;
    bool challenge, addFriend;
  };
  const Case cases[] = {
      {"open team", Who::Stranger, 0, {{{101}, {102}, {103}, {104}}}, "HHHH", true, true},
      {"hidden team", Who::Stranger, 1, {{{101}, {102}, {103}, {104}}}, "MMMM", false, true},
      {"friend, hidden team", Who::Friend, 1, {{{101}, {102}, {103}, {104}}}, "HHHH", true, false},
      {"asked to be a friend", Who::Waiting, 0, {{{101}, {102}, {103}, {104}}}, "HHHH", true, false},
      {"himself, hidden team", Who::Self, 1, {{{101}, {102}, {103}, {104}}}, "HHHH", false, false},
      {"empty slots", Who::Stranger, 0, {{{101}, {0}, {103}, {104}}}, "HHH", true, true},
      {"empty slots, hidden", Who::Stranger, 1, {{{0}, {102}, {0}, {104}}}, "MM", false, true},
  };
  int32_t next = 6000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs a player not shown just before, since showing the same one keeps the old
    // team. The ids run 6001, 6002 and so on; kSelf is fixed but appears in a single row.
    const int32_t player = c.viewer == Who::Self ? kSelf : ++next;
    // Relations are reset and set before Show, because the friend button is already checked before
    // the reply.
    LocalFriendList::ClearAll();
    if (c.viewer == Who::Friend) MakeFriend(player);
    if (c.viewer == Who::Waiting) MakeWaiting(player);
    Show(player);
    EXPECT_EQ(ButtonShown("ButtonFriend"), c.addFriend) << "before the team";
    Deliver(DefenseTeamFrame(player, c.hidden, c.team));
    Step();
    EXPECT_EQ(Entries(), c.entries);
    EXPECT_EQ(ButtonShown("ButtonChallenge"), c.challenge);
    EXPECT_EQ(ButtonShown("ButtonFriend"), c.addFriend);
    // No row expects an empty string, so the empty mark must be hidden in each of them.
    EXPECT_EQ(Shown(Viewer(), "Window/DefenseTeam/Empty"), c.entries.empty());
  }
}

TEST_F(PlayerInfoViewerTest, RepliesForAnotherPlayerWithoutATeamOrCutShortChangeNothing) {
  Show(5504);
  Deliver(DefenseTeamFrame(5503, 0, {{{101}, {102}, {103}, {104}}}));
  EXPECT_EQ(Entries(), "") << "a late reply for the player shown before";
  Deliver(DefenseTeamFrame(5504, 0, {}, 0));
  EXPECT_EQ(Entries(), "");
  EXPECT_FALSE(ButtonShown("ButtonChallenge")) << "no team: no challenge";

  const std::vector<uint8_t> whole = BodyOf(DefenseTeamFrame(5504, 0, {{{101}, {102}, {103}, {104}}}));
  // The cuts fall inside the player id (3), after the has-team flag (6), after the hide flag but
  // before the first hero (12), and one byte short of the end. The last one shows that heroes
  // already read are not displayed until the whole record has been read.
  for (std::size_t cut : {std::size_t{3}, std::size_t{6}, std::size_t{12}, whole.size() - 1}) {
    const std::vector<uint8_t> body(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    NetReader reader(body);
    EXPECT_NO_THROW(Viewer().HandleArenaDefenseTeamBriefReplicate(reader)) << cut;
    EXPECT_FALSE(Viewer().hasDefenseTeam()) << cut;
    EXPECT_EQ(Entries(), "") << cut;
  }
  // The whole reply still shows.
  Deliver(DefenseTeamFrame(5504, 0, {{{101}, {102}, {103}, {104}}}));
  EXPECT_EQ(Entries(), "HHHH");
}

TEST_F(PlayerInfoViewerTest, TheReplyReachesThePanelThatAskedLastWhenTwoPanelsAreAlive) {
  UIModulePlayerInfoViewer& first = Viewer();
  // Built directly, because Viewer() would return the first panel again.
  UIModulePlayerInfoViewer& second = Build<UIModulePlayerInfoViewer>("Prefabs/Social/PlayerInfoViewer");
  first.SetPlayer(5504);
  second.SetPlayer(5503);
  // The first panel asks again after the second, so the panel that asked last is not the one built
  // last.
  first.SetPlayer(5505);
  mClient->Send(DefenseTeamFrame(5505, 0, {{{101}, {102}, {0}, {0}}}));
  // The reply comes over the real connection, so the world has to be updated until it is handled.
  ASSERT_TRUE(PumpUntil([&first] { return first.hasDefenseTeam(); }, [this] { mWorld.Update(0.0f); }));
  // The two slots of kind 0 get no entry at all.
  EXPECT_EQ(first.pawnEntries().size(), 2u);
  EXPECT_FALSE(second.hasDefenseTeam());
}

TEST_F(PlayerInfoViewerTest, ChallengeOpensTheTeamEntryForAFriendlyBattleAgainstTheShownTeam) {
  Show(5504);
  Viewer().OnButtonChallenge();
  // Relies on ClearOldParams in the fixture's constructor; a mode left by an earlier test would
  // spoil this check.
  EXPECT_NE(UISystemBattleEntrance2::mBattleMode, BattleMode::Friendly) << "no team yet: nothing happens";
  EXPECT_TRUE(UISystemBattleEntrance2::mEnemyPawns.empty());

  Deliver(DefenseTeamFrame(5504, 0, {{{101, 101011}, {0}, {103}, {104}}}));
  const GameObject* button = Viewer().gameObject().Find("Window/ButtonLayout/ButtonChallenge");
  ASSERT_NE(button, nullptr);
  Step(5);
  // Goes through the button itself, unlike the direct call above, so its wiring to the handler is
  // covered too.
  TapOn(*button);
  EXPECT_EQ(UISystemBattleEntrance2::mBattleMode, BattleMode::Friendly);
  EXPECT_EQ(UISystemBattleEntrance2::mChapter, 0);
  EXPECT_EQ(UISystemBattleEntrance2::mSubData, 5504);
  // The enemy list keeps all four positions, with null for an empty slot, whereas the panel leaves
  // such a slot out. Null is written as 0 here so that positions can be compared.
  std::vector<int32_t> kinds, skins;
  for (const auto& pawn : UISystemBattleEntrance2::mEnemyPawns) {
    kinds.push_back(pawn ? pawn->instance().mKind : 0);
    skins.push_back(pawn ? pawn->GetDisplaySkinKind() : 0);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{101, 0, 103, 104}));
  EXPECT_EQ(skins, (std::vector<int32_t>{101011, 0, 0, 0})) << "the team entry shows the skins the panel showed";
}

TEST_F(PlayerInfoViewerTest, AFriendshipMadeSinceShowsWhenTheSamePlayerIsShownAgain) {
  Show(5503);
  Deliver(DefenseTeamFrame(5503, 1, {{{101}, {102}, {103}, {0}}}));
  EXPECT_EQ(Entries(), "MMM");
  EXPECT_TRUE(ButtonShown("ButtonFriend"));
  (void)SentIds();
  MakeFriend(5503);
  // Showing the same player again must weigh the relation anew while reusing the team received
  // earlier, which the panel keeps even when it masks it.
  Show(5503);
  EXPECT_TRUE(SentIds().empty()) << "the team is kept, not asked for again";
  EXPECT_EQ(Entries(), "HHH");
  EXPECT_TRUE(ButtonShown("ButtonChallenge"));
  EXPECT_FALSE(ButtonShown("ButtonFriend"));
}

TEST_F(PlayerInfoViewerTest, AfterAFriendlyBattleTheCastleReopensTheScreenTheChallengeCameFrom) {
  ComponentRegistry::Register<FriendListStandIn>("UISystemFriendList");
  std::vector<std::string> opened;
  RegisteredScreen::RegisterShow("UISystemFriendList", [&opened](const RegisteredScreen::ShowArguments&) {
    opened.push_back("UISystemFriendList");
  });
  GameObject* screen = GameObject::Create("FriendList", canvas);
  ASSERT_NE(ComponentRegistry::Add(*screen, "UISystemFriendList"), nullptr);
  // The panel is placed under the screen because the screen to return to is found from where the
  // panel sits.
  GameObject* panel = Instantiate(Resources::Load("Prefabs/Social/PlayerInfoViewer"), screen);
  ASSERT_NE(panel, nullptr);
  // Set before the first Viewer() call, so Show and Viewer() use this panel instead of building
  // one without a parent screen.
  mViewer = panel->GetComponent<UIModulePlayerInfoViewer>();
  Show(5504);
  Deliver(DefenseTeamFrame(5504, 0, {{{101}, {102}, {103}, {104}}}));
  Viewer().OnButtonChallenge();
  EXPECT_EQ(UIModulePlayerInfoViewer::returnScreen().typeName, "UISystemFriendList");

  struct Case {
    const char* name;
    int32_t from, toDest;
    BattleMode mode;
    bool reopens;
  };
  // Each of the first three rows breaks exactly one condition of the last: the mode, the origin or
  // the destination.
  const Case cases[] = {
      {"another mode's battle", 2, 0, BattleMode::Arena, false},
      {"a login", 1, 0, BattleMode::Friendly, false},
      {"a battle that goes somewhere else", 2, 3, BattleMode::Friendly, false},
      {"the friendly battle", 2, 0, BattleMode::Friendly, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    // The challenge is pressed anew for each case so that a return is pending whatever the case
    // before did with it.
    Viewer().OnButtonChallenge();
    BattlePersistentInfo::SetBattleInfo(c.mode, 0);
    UIModulePlayerInfoViewer::OnCastleSessionStart(c.from, c.toDest);
    EXPECT_EQ(opened.size(), c.reopens ? 1u : 0u);
  }
  // Once back, a later battle returns nowhere.
  opened.clear();
  // Same arguments and battle mode as the row that reopened the screen, so only the return having
  // been used up explains the silence.
  UIModulePlayerInfoViewer::OnCastleSessionStart(2, 0);
  EXPECT_TRUE(opened.empty());
  // The battle info is static as well, and the fixture's destructor does not reset it.
  BattlePersistentInfo::Clear();
}

TEST_F(PlayerInfoViewerTest, AddFriendAsksFirstAndSendsTheRequestOnOk) {
  Show(5504);
  (void)SentIds();
  Viewer().OnButtonFriend();
  Step(2);
  EXPECT_EQ(PopupText(), "Send a request?");
  EXPECT_EQ(Count(SentIds(), kFriendAdd), 0) << "nothing before the answer";
  ASSERT_NE(Popup(), nullptr);
  Popup()->OnOK.Invoke();
  // The team request sent by Show can still be ahead in the client's stream, so frames with that
  // id are skipped.
  ReceivedFrame sent = mClient->Receive();
  while (sent.id == kDefenseTeam) sent = mClient->Receive();
  ASSERT_EQ(sent.id, kFriendAdd);
  NetReader reader(std::span<const uint8_t>(sent.bytes).subspan(4));
  // The request carries the id as 64 bits, although the panel takes it as 32.
  EXPECT_EQ(reader.ReadI64(), 5504);

  // A friend or the player himself is not asked.
  MakeFriend(5504);
  Viewer().OnButtonFriend();
  Show(kSelf);
  Viewer().OnButtonFriend();
  Step(2);
  EXPECT_EQ(Count(SentIds(), kFriendAdd), 0);
}

TEST_F(PlayerInfoViewerTest, TheNicknameReadsAsTyped) {
  (void)GameObject::Create("Briefs")->AddComponent<AccountBriefCache>();
  AccountBriefCache::Clear();
  Show(5503);
  mClient->Send(wire::Brief(5503, "<i>Quill</i>"));
  ASSERT_TRUE(PumpUntil([] { return AccountBriefCache::GetBrief(5503) != nullptr; }, [this] { mWorld.Update(0.0f); }));
  const Text* name = Viewer().gameObject().GetComponentAt<Text>("Window/AccountInfo/Nickname");
  ASSERT_NE(name, nullptr);
  // Escaped with a zero-width space after each '<': the markup reads as typed.
  std::string readable = name->ReadableText();
  // U+200B takes three bytes in UTF-8, hence the erase of 3.
  for (std::size_t at = readable.find("\u200B"); at != std::string::npos; at = readable.find("\u200B"))
    readable.erase(at, 3);
  EXPECT_EQ(readable, "<i>Quill</i>");
}

}  // namespace player_info_viewer_tests
