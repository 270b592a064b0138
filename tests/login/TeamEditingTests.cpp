// The saved-team list: ten entries with their names, the refill through the hero picker
// and the bytes it sends, the rename with its checks in every language, and the team
// share with its server-clock limit kept in a device preference.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroesComponents.h"
#include "heroes/UISystemBarracks.h"
#include "login/TeamScreensFixture.h"
#include "model/LoadoutView.h"
#include "model/PowerRatingHelper.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/InputField.h"
#include "platform/Preferences.h"
#include "summon/UISystemTeamEditing.h"
#include "tables/CensorshipTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemTextInput.h"
#include "ui/widgets/TeamPowerText.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace team_editing_tests {

using Screen = UISystemTeamEditing;
using Members = std::array<int32_t, 4>;

// Runs the saved-team list against a fake clock and a test server, and compares what the player
// sees, what the LocalPlayer records hold and which frames arrive. A test sets up heroes and
// records first, then opens the screen and acts on it through taps or direct handler calls. Frames
// are read in the order they were sent, so an expected one must be taken off before NothingSent is
// asked. The share test also depends on time: the recorded server time and the stored preference
// together decide whether a share goes out.
constexpr int64_t kServerNow = 1767000000;

class TeamEditingTest : public TeamScreensTest {
 protected:
  // The base constructor has already loaded tables and connected the world when this body runs.
  // The server time is recorded after the fake clock is installed, so the recording does not meet
  // the system clock.
  TeamEditingTest()
      : TeamScreensTest(
            "barracks_team_name_input_censored=Not this name\nshare_team_frequency_limit_tip=Too soon\n"
            "barracks_team_name_change=Name\nbarracks_team_name_input_prompt=Type\n") {
    clock->SetMonotonicSeconds(100.0);
    Clock::Install(clock);
    ServerReplication::RecordServerTime(kServerNow);
  }
  // Server time and the installed clock are static state that outlives the fixture; left in place
  // they would carry over into the next test.
  ~TeamEditingTest() override {
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // Returns null when the screen did not come up. A function with a return value cannot use
  // ASSERT, so callers check the pointer themselves.
  Screen* Open() {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemTeamEditing", "TeamEditing", {0, 0, 0}));
    Step(3);
    return UISystem::Get<Screen>();
  }
  // The entry is dereferenced unchecked, so the id must be one the list has, 1 to 10.
  static std::string Title(Screen& screen, int16_t id) {
    return screen.EntryObject(id)->Find("Header/Title/Label")->GetComponent<Text>()->text();
  }
  // The text typed into the open input dialog, then its OK.
  void Submit(const std::string& name) {
    // ASSERT leaves only this helper when no dialog is open; the calling test runs on and fails at
    // its next check.
    UISystemTextInput* dialog = UISystem::Get<UISystemTextInput>();
    ASSERT_NE(dialog, nullptr);
    dialog->gameObject().Find("Window/InputField")->GetComponent<InputField>()->SetText(name);
    UITestDriver::TapPath("TextInput(Clone)/Window/ButtonLayout/ButtonOK");
    Step();
  }
  static std::vector<uint8_t> NameFrame(int16_t id, std::u16string_view name) {
    return TestFrame(85).I16(id).Utf16(name).bytes();
  }

  // Shared with Clock, so Advance on this member moves the time the installed clock gives.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(TeamEditingTest, ListsAllTenSavedTeamsEvenWithoutRecords) {
  const PawnPtr a = AddHero(101, 20);
  const auto two = LocalPlayer::GetOrCreateTeam(2);
  two->mName = "Alpha";
  two->mMembers = {a->id(), 0, 0, 0};
  (void)LocalPlayer::GetOrCreateTeam(5);  // a record without a name
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  for (int16_t id = 1; id <= 10; ++id) {
    ASSERT_NE(screen->EntryObject(id), nullptr) << id;
    // Team 5 has a record but no name and gets the same numbered default as teams with no record
    // at all.
    EXPECT_EQ(Title(*screen, id), id == 2 ? "Alpha" : "Team " + std::to_string(id)) << id;
  }
  EXPECT_EQ(screen->EntryObject(0), nullptr);
  EXPECT_EQ(screen->EntryObject(11), nullptr);
  EXPECT_EQ(LocalPlayer::GetTeam(9), nullptr) << "listing creates no record";
  // Team 2 has a single hero, so the team's rating must equal that hero's own, in the short form.
  EXPECT_EQ(screen->EntryObject(2)->Find("Header/Rating/Rating")->GetComponent<Text>()->text(),
            TeamPowerText::Short(PowerRatingHelper::GetPowerRatingOf(*a)));
}

TEST_F(TeamEditingTest, RefillKeepsThePickingOrderAndResetsPresets) {
  const PawnPtr a = AddHero(101, 10, 1);
  const PawnPtr b = AddHero(102, 30, 3);
  const PawnPtr twin = AddHero(101, 5, 5);
  const PawnPtr c = AddHero(103, 8, 2);
  const auto team = LocalPlayer::GetOrCreateTeam(4);
  team->mMembers = {0, a->id(), 0, 777777};  // 777777: no longer owned
  // Nonzero presets, so that the reset after the refill can be seen.
  team->mStrategyPreset = {0, 2, 0, 1};
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);

  // The tap also selects team 4. OnPawnsPicked below takes no team id, so it relies on this
  // selection.
  ASSERT_TRUE(Tap("TeamEditing/Content/Scroll/Viewport/Layout/Team4/Grid/Pawn2"));
  Step(3);
  UISystemPawnSelector* picker = UISystem::Get<UISystemPawnSelector>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(screen->selectedTeamSlot(), 4);
  EXPECT_EQ(picker->selection(), (std::vector<PawnPtr>{a})) << "the owned members, in position order";
  // The picker lists by rarity, then level; the second hero of a's kind is refused.
  const std::vector<PawnPtr>& listed = picker->listing()->filteredList();
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0], twin);
  EXPECT_EQ(listed[1], b);
  // Refused entries stay in the list and are marked invalid instead: twin shares kind 101 with the
  // selected a.
  const auto& invalid = picker->invalidEntries();
  EXPECT_NE(std::find(invalid.begin(), invalid.end(), twin), invalid.end());
  EXPECT_EQ(std::find(invalid.begin(), invalid.end(), a), invalid.end()) << "a selected hero can be deselected";

  screen->OnPawnsPicked({c, a, b});
  // The picks fill the places from 0 in picking order, so a moves from position 1 behind c, and
  // the unknown 777777 is gone.
  EXPECT_EQ(team->mMembers, (Members{c->id(), a->id(), b->id(), 0}));
  EXPECT_EQ(team->mStrategyPreset, (std::array<int16_t, 4>{0, 0, 0, 0}));
  // A hero without a main loadout counts as loadout 0, the same value an empty place gets.
  const auto loadout = [](const PawnPtr& p) { return p->mainLoadout() ? p->mainLoadout()->id() : 0; };
  EXPECT_EQ(team->mLoadouts, (Members{loadout(c), loadout(a), loadout(b), 0}));
  EXPECT_EQ(NextFrame(), TeamUpdateFrame(*team));

  // Two of a kind in the answer stop the whole refill.
  screen->OnPawnsPicked({twin, a});
  EXPECT_EQ(PopupText(), "Same hero twice");
  // The kinds are checked before anything is written: the record still holds c, a, b from the
  // refill above, not a half-written twin.
  EXPECT_EQ(team->mMembers, (Members{c->id(), a->id(), b->id(), 0}));
  EXPECT_TRUE(NothingSent());

  // An empty selection empties the team and sends it.
  screen->OnPawnsPicked({});
  EXPECT_EQ(team->mMembers, (Members{0, 0, 0, 0}));
  EXPECT_EQ(NextFrame(), TeamUpdateFrame(*team));
}

TEST_F(TeamEditingTest, RenameRefusesCensoredLongAndControlNamesInEveryLanguage) {
  CensorshipTable censorship;
  censorship.Load("1\tbadword\n", false);
  // Rules out this gate as the source of the refusal below: the rename has to find the phrase even
  // where HasCensoredPhrase answers false.
  ASSERT_FALSE(CensorshipTable::HasCensoredPhrase("badword")) << "the table's own gate is off in English";
  const auto team = LocalPlayer::GetOrCreateTeam(3);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);

  ASSERT_TRUE(Tap("TeamEditing/Content/Scroll/Viewport/Layout/Team3/Header/ButtonLayout/ButtonEdit"));
  Step(3);
  // The phrase sits inside a longer name, so a comparison of whole names would miss it.
  Submit("my badword team");
  EXPECT_EQ(PopupText(), "Not this name");
  EXPECT_NE(UISystem::Get<UISystemTextInput>(), nullptr) << "the dialog stays open";
  EXPECT_TRUE(NothingSent());
  // Closes the popup only. The input dialog stays, and the valid name further down is submitted
  // through it.
  ClosePopups();
  Step(3);

  struct Case {
    std::string name;
    bool accepted;
  };
  // The limit lies between 16 letters, accepted, and 17, refused. An empty name, a control
  // character, markup and a byte that is not valid UTF-8 are refused, while multi-byte characters
  // pass.
  for (const Case& c :
       {Case{"", false}, Case{"abcdefghijklmnop", true}, Case{"abcdefghijklmnopq", false}, Case{"tab\there", false},
        Case{"<b>bold</b>", false}, Case{"\xe9\x98\x9f\xe4\xbc\x8d", true}, Case{std::string("bad\xff", 4), false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Screen::IsAcceptableTeamName(c.name), c.accepted);
  }

  Submit("Vanguard");
  EXPECT_EQ(NextFrame(), NameFrame(3, u"Vanguard"));
  // The existing record takes the new name at once, without an answer from the server.
  EXPECT_EQ(team->mName, "Vanguard");
  EXPECT_EQ(Title(*screen, 3), "Vanguard");
  Step(25);
  EXPECT_EQ(UISystem::Get<UISystemTextInput>(), nullptr);
}

TEST_F(TeamEditingTest, RenamingATeamWithoutARecordGivesTheEntryItsOwn) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // True means the name was accepted. With no record to change, only the entry shows it, and the
  // frame still goes out.
  EXPECT_TRUE(screen->OnSubmitName(9, "Night"));
  EXPECT_EQ(NextFrame(), NameFrame(9, u"Night"));
  EXPECT_EQ(Title(*screen, 9), "Night");
  EXPECT_EQ(LocalPlayer::GetTeam(9), nullptr) << "the player's team list waits for the server";
}

TEST_F(TeamEditingTest, ShareIsLimitedByTheServerClockAcrossRestarts) {
  const PawnPtr a = AddHero(101, 20);
  const PawnPtr b = AddHero(104, 20);
  const auto team = LocalPlayer::GetOrCreateTeam(2);
  team->mMembers = {0, a->id(), 0, b->id()};
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);

  // No team record: nothing to share.
  screen->OnButtonShare(8);
  EXPECT_TRUE(NothingSent());

  ASSERT_TRUE(Tap("TeamEditing/Content/Scroll/Viewport/Layout/Team2/Header/ButtonLayout/ButtonShare"));
  const ReceivedFrame chat = NextReceived();
  EXPECT_EQ(chat.id, 142);
  // The team's power as its cards add up: each hero's whole points.
  const float power =
      std::trunc(PowerRatingHelper::GetPowerRatingOf(*a)) + std::trunc(PowerRatingHelper::GetPowerRatingOf(*b));
  // Each hero's power is truncated before adding, which can differ from truncating the sum: 10.6
  // and 10.6 give 20, not 21. The count is 4 because empty places are sent too.
  const std::vector<uint8_t> extra =
      TestFrame(0).I32(2).F32(power).I16(4).I32(0).I32(a->id()).I32(0).I32(b->id()).bytes();
  // Guards the iterator arithmetic below, which would start before the buffer if the frame were
  // shorter. The 4 bytes taken off are the header TestFrame puts in front.
  ASSERT_GE(chat.bytes.size(), extra.size() - 4);
  EXPECT_EQ(std::vector<uint8_t>(chat.bytes.end() - static_cast<long>(extra.size() - 4), chat.bytes.end()),
            std::vector<uint8_t>(extra.begin() + 4, extra.end()))
      << "the shared team closes the chat line, with zero ids for empty positions";
  // A float near this value has steps of 128, so 1767000000 is stored as 1767000064, 64 s ahead of
  // the real share time.
  EXPECT_EQ(Preferences::GetFloat(Screen::kShareTimePref), static_cast<float>(kServerNow));

  // A second share inside 300 s of server time is refused.
  clock->Advance(200.0);
  screen->OnButtonShare(2);
  Step();
  EXPECT_EQ(PopupText(), "Too soon");
  EXPECT_TRUE(NothingSent());
  ClosePopups();
  Step(3);

  // The preference outlives the application; the limit follows the server clock only.
  const float stored = Preferences::GetFloat(Screen::kShareTimePref);
  // The limit is measured from the rounded value. Counting from kServerNow would miss the edge:
  // kServerNow + 300 is only 236 s past the stored time.
  const int64_t storedSeconds = static_cast<int64_t>(std::trunc(static_cast<double>(stored)));
  ServerReplication::RecordServerTime(storedSeconds + 299);
  screen->OnButtonShare(2);
  EXPECT_TRUE(NothingSent());
  ClosePopups();
  Step(3);
  // Exactly 300 s is enough; 299 s above was not.
  ServerReplication::RecordServerTime(storedSeconds + 300);
  screen->OnButtonShare(2);
  EXPECT_EQ(NextReceived().id, 142);
}

TEST_F(TeamEditingTest, CloseGoesBackToTheBarracks) {
  // The base fixture registers the widget, battle and summon components but not these, and closing
  // leads to the barracks screen.
  RegisterHeroesComponents();
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap("TeamEditing/Header/ButtonClose"));
  Step(25);
  EXPECT_EQ(UISystem::Get<Screen>(), nullptr);
  EXPECT_NE(UISystem::Get<UISystemBarracks>(), nullptr);
}

}  // namespace team_editing_tests
