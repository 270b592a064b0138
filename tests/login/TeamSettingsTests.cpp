// The team settings screen over the sample tables: filling a mode team from the roster
// (lowest empty position, heroes no longer owned, the same-kind refusal), removing,
// swapping by drop, copying a saved team from the selector, and what Save and close send.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "heroes/HeroesComponents.h"
#include "heroes/UISystemBarracks.h"
#include "login/TeamScreensFixture.h"
#include "model/PowerRatingHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "summon/UISystemTeamSettings.h"
#include "summon/UISystemTeamStrategy.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/TeamPowerText.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace team_settings_tests {

using Screen = UISystemTeamSettings;
using Members = std::array<int32_t, 4>;

// Drives the team settings screen through taps on scene paths or direct handler calls, then
// compares the cached team record, the widgets and the frames at the test server. A test puts
// heroes and team records into LocalPlayer first and opens the screen with a team id, where 0
// means the active team. The screen edits the cache's own record, so a pointer taken before
// opening sees a change at once, and TeamUpdateFrame built from it gives the frame to expect.
// Expected frames must be read before NothingSent is asked, because that check takes the next
// frame from the connection.
class TeamSettingsTest : public TeamScreensTest {
 protected:
  // The two selector texts differ on purpose: the test of the empty selector can tell by the
  // wording which key the screen used.
  TeamSettingsTest()
      : TeamScreensTest(
            "arena_defense_team_saved=Saved\nteam_name_101=Arena defence\nteam_selector_empty=Make one in the "
            "barracks\nteam_settings_selector_empty=None saved\n") {}

  // May return null, so callers assert the result before using it.
  Screen* Open(int32_t teamID) {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemTeamSettings", "TeamSettings", {teamID, 0, 0}));
    Step(3);
    return UISystem::Get<Screen>();
  }
  // Looks only among the entries the listing holds at the moment and returns null for a hero not
  // among them. Callers that dereference the result need the hero in the listing.
  static GameObject* RosterEntryOf(Screen& screen, const PawnPtr& pawn) {
    for (const auto& entry : screen.PawnListing()->Entries())
      if (entry->mPawn == pawn) return entry->object();
    return nullptr;
  }
  static std::string RatingLabel(Screen& screen) {
    return screen.gameObject().Find("Window/PlayerTeam/RatingBg/Rating")->GetComponent<Text>()->text();
  }
};

TEST_F(TeamSettingsTest, FillingTheArenaTeamEditsTheCachedRecordAndSendsOnceOnClose) {
  const PawnPtr a = AddHero(101, 30);
  const PawnPtr b = AddHero(102, 20);
  const PawnPtr twin = AddHero(101, 10);
  const PawnPtr c = AddHero(103, 5);
  // Team 101 holds a hero the roster no longer knows in position 0 and b in position 2.
  const auto team = LocalPlayer::GetOrCreateTeam(101);
  // The stale id comes with loadout 7, so position 0 looks taken in the record although no owned
  // hero stands there.
  team->mMembers = {424242, 0, b->id(), 0};
  team->mLoadouts = {7, 0, 0, 0};
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);
  // Identity matters here, not equal contents: the checks below read the edits through this
  // pointer, and a copy inside the screen would leave them looking at old values.
  ASSERT_EQ(screen->currentTeam(), team.get()) << "the screen edits the cache's own record";
  EXPECT_EQ(RatingLabel(*screen), TeamPowerText::Short(PowerRatingHelper::GetPowerRatingOf(*b)))
      << "the unknown member adds no power";

  // The stale position is the lowest empty one.
  TapOn(*RosterEntryOf(*screen, a));
  EXPECT_EQ(team->mMembers, (Members{a->id(), 0, b->id(), 0}));
  EXPECT_NE(RosterEntryOf(*screen, a)->Find("SelectedHighlight"), nullptr);
  // With a now in position 0, the lowest gap is position 1. The hero goes there, in front of b,
  // and not behind the last member.
  TapOn(*RosterEntryOf(*screen, c));
  EXPECT_EQ(team->mMembers, (Members{a->id(), c->id(), b->id(), 0}));

  // A second hero of a's kind is refused with the reason and changes nothing.
  TapOn(*RosterEntryOf(*screen, twin));
  EXPECT_EQ(PopupText(), "Same hero twice");
  // Position 3 is still free, so the refusal comes from the shared kind 101 and not from a full
  // team.
  EXPECT_EQ(team->mMembers, (Members{a->id(), c->id(), b->id(), 0}));
  ClosePopups();
  Step(3);

  // The same hero tapped again leaves; dropping b on the emptied place moves it there.
  TapOn(*RosterEntryOf(*screen, a));
  // Removing a hero leaves a gap; the others keep their positions and do not move up.
  EXPECT_EQ(team->mMembers, (Members{0, c->id(), b->id(), 0}));
  screen->OnDropOnTeamPosition(b, 0);
  // A drop on an empty place is a swap with nothing: b goes from position 2 to 0 and position 2
  // becomes 0.
  EXPECT_EQ(team->mMembers, (Members{b->id(), c->id(), 0, 0}));
  screen->OnDropOnTeamPosition(b, 0);  // onto its own place: nothing
  EXPECT_EQ(team->mMembers, (Members{b->id(), c->id(), 0, 0}));
  EXPECT_TRUE(screen->teamEdited());
  EXPECT_TRUE(NothingSent()) << "edits wait for Save or close";

  ASSERT_TRUE(Tap("TeamSettings/Window/ButtonLayout/ButtonClose"));
  // The expected frame is built from the live record after all edits, so the one update has to
  // carry the final state.
  EXPECT_EQ(NextFrame(), TeamUpdateFrame(*team));
  EXPECT_TRUE(NothingSent()) << "one update on close";
  Step(25);
  EXPECT_EQ(UISystem::Get<Screen>(), nullptr);
  // Looked up again in the cache, which shows that closing the screen left the edited record in
  // place.
  EXPECT_EQ(LocalPlayer::GetTeam(101)->mMembers, (Members{b->id(), c->id(), 0, 0}));
}

TEST_F(TeamSettingsTest, DropSwapsMembersWithTheirLoadoutsAndPresets) {
  const PawnPtr a = AddHero(101);
  const PawnPtr b = AddHero(102);
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  team.mMembers = {a->id(), b->id(), 0, 0};
  // Distinct values per place, so that a loadout or preset left behind by the swap would show.
  team.mLoadouts = {11, 12, 0, 0};
  team.mStrategyPreset = {1, 2, 0, 0};
  // Team id 0 opens the active team, the record that the reference above names.
  Screen* screen = Open(0);
  ASSERT_NE(screen, nullptr);
  // Position 0 and position 1 trade everything they hold: members a, b become b, a, loadouts 11,
  // 12 become 12, 11 and presets 1, 2 become 2, 1.
  screen->OnDropOnTeamPosition(a, 1);
  EXPECT_EQ(team.mMembers, (Members{b->id(), a->id(), 0, 0}));
  EXPECT_EQ(team.mLoadouts, (Members{12, 11, 0, 0}));
  EXPECT_EQ(team.mStrategyPreset, (std::array<int16_t, 4>{2, 1, 0, 0}));
  // Position 2 is empty and the hero's kind is new to the team, so neither a taken place nor a
  // shared kind explains why the drop does nothing.
  const PawnPtr stranger = AddHero(103);
  screen->OnDropOnTeamPosition(stranger, 2);  // only members move
  EXPECT_EQ(team.mMembers, (Members{b->id(), a->id(), 0, 0}));
}

TEST_F(TeamSettingsTest, CopyingASavedTeamReplacesAllPositionsAndReturnsToTheWindow) {
  const PawnPtr a = AddHero(101);
  const PawnPtr b = AddHero(102);
  const PawnPtr c = AddHero(103);
  const auto saved3 = LocalPlayer::GetOrCreateTeam(3);
  // The gaps at positions 0 and 2 are part of what is copied: the result must keep them and not
  // close up the heroes.
  saved3->mMembers = {0, a->id(), 0, b->id()};
  saved3->mLoadouts = {0, 31, 0, 32};
  saved3->mStrategyPreset = {0, 2, 0, 1};
  LocalPlayer::GetOrCreateTeam(4)->mMembers = {999999, 0, 0, 0};  // no owned hero: not offered
  (void)LocalPlayer::GetOrCreateTeam(5);                          // empty: not offered
  LocalPlayer::GetOrCreateTeam(7)->mMembers = {c->id(), 0, 0, 0};
  const auto edited = LocalPlayer::GetOrCreateTeam(101);
  // The name and id belong to the edited team and must survive the copy; only members, loadouts
  // and presets come from the saved one.
  edited->mName = "Mine";
  edited->mMembers = {c->id(), 0, 0, 0};
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);

  ASSERT_TRUE(Tap("TeamSettings/Window/ButtonLayout/ButtonTeamEditing"));
  // The selector takes the place of the window, so the window is hidden while the rows are shown.
  Step(2);  // the rows take their places
  EXPECT_TRUE(screen->selectorShown());
  EXPECT_FALSE(screen->gameObject().Find("Window")->activeSelf());
  GameObject* layout = screen->gameObject().Find("TeamSelector/Content/Scroll/Viewport/Layout");
  std::vector<std::string> rows;
  // Inactive children of the layout are skipped, as they are not rows the player can see.
  for (int i = 0; i < layout->childCount(); ++i)
    if (layout->GetChild(i)->activeSelf()) rows.push_back(layout->GetChild(i)->name());
  // Teams 4 and 5 have records but no owned hero, so having a record is not enough to be offered.
  // The rows stand in order of team id.
  EXPECT_EQ(rows, (std::vector<std::string>{"Team3", "Team7"}));
  EXPECT_EQ(layout->Find("Team3/Header/Title/Label")->GetComponent<Text>()->text(), "Team 3");
  EXPECT_FALSE(screen->gameObject().Find("TeamSelector/Content/Empty")->activeSelf());

  ASSERT_TRUE(Tap("TeamSettings/TeamSelector/Content/Scroll/Viewport/Layout/Team3"));
  // Position 0 held c and is now 0: the copy overwrites empty places too and does not merge the
  // two teams.
  EXPECT_EQ(edited->mMembers, (Members{0, a->id(), 0, b->id()}));
  EXPECT_EQ(edited->mLoadouts, (Members{0, 31, 0, 32}));
  EXPECT_EQ(edited->mStrategyPreset, (std::array<int16_t, 4>{0, 2, 0, 1}));
  EXPECT_EQ(edited->mID, 101);
  EXPECT_EQ(edited->mName, "Mine");
  // A copy counts as an edit, which is why the close further down sends the team although no hero
  // was tapped.
  EXPECT_TRUE(screen->teamEdited());
  Step(3);  // 0.1 s later the window is back
  EXPECT_FALSE(screen->selectorShown());
  EXPECT_TRUE(screen->gameObject().Find("Window")->activeSelf());
  EXPECT_TRUE(NothingSent());
  screen->OnButtonClose();
  // The update carries id 101 with the copied members, not the id of team 3.
  EXPECT_EQ(NextFrame(), TeamUpdateFrame(*edited));
}

TEST_F(TeamSettingsTest, TheSelectorWithoutSavedTeamsSaysSo) {
  (void)AddHero(101);
  (void)LocalPlayer::GetOrCreateTeam(2);  // empty: not offered
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap("TeamSettings/Window/ButtonLayout/ButtonTeamEditing"));
  Step(2);
  ASSERT_TRUE(screen->selectorShown());
  GameObject* empty = screen->gameObject().Find("TeamSelector/Content/Empty");
  ASSERT_NE(empty, nullptr);
  // Checks the parents as well, so a text that is switched on inside a hidden selector would not
  // pass.
  EXPECT_TRUE(empty->activeInHierarchy());
  EXPECT_EQ(empty->GetComponent<Text>()->text(), "None saved");
}

TEST_F(TeamSettingsTest, SaveAlwaysSendsAndCloseSendsOnlyAfterAnEdit) {
  const PawnPtr a = AddHero(101);
  const auto team = LocalPlayer::GetOrCreateTeam(102);
  Screen* screen = Open(102);
  ASSERT_NE(screen, nullptr);
  // Team 102 is still empty here, so Save neither needs an edit nor a member to send.
  ASSERT_TRUE(Tap("TeamSettings/Window/ButtonLayout/ButtonSave"));
  EXPECT_EQ(NextFrame(), TeamUpdateFrame(*team)) << "Save sends the unedited team too";
  EXPECT_EQ(PopupText(), "Saved");
  ClosePopups();
  Step(3);
  // The direct call stands for a tap on the roster entry. It changes the record, so the next
  // expected frame differs from the first.
  screen->OnTapRosterPawn(a);
  screen->OnButtonSave();
  EXPECT_EQ(NextFrame(), TeamUpdateFrame(*team));
  ClosePopups();
  Step(3);
  screen->OnButtonClose();  // Save kept the edit mark
  // The same content goes out a second time: sending through Save does not clear the edit mark,
  // and close looks at that mark alone.
  EXPECT_EQ(NextFrame(), TeamUpdateFrame(*team));
  EXPECT_TRUE(NothingSent());
}

TEST_F(TeamSettingsTest, ClosingWithoutAnEditSendsNothing) {
  (void)AddHero(101);
  // Both ways out must behave alike, so the screen is opened anew for each path.
  for (const char* path : {"Window/ButtonLayout/ButtonClose", "Background"}) {
    SCOPED_TRACE(path);
    Screen* screen = Open(101);
    ASSERT_NE(screen, nullptr);
    // The background lies under the window: its button is pressed as a tap beside the window would.
    screen->gameObject().Find(path)->GetComponent<Button>()->onClick().Invoke();
    // The screen has to be gone before the next pass, which opens it again and fetches it by type.
    Step(25);
    EXPECT_EQ(UISystem::Get<Screen>(), nullptr);
    EXPECT_TRUE(NothingSent());
  }
}

TEST_F(TeamSettingsTest, FullTeamIgnoresARosterTap) {
  std::vector<PawnPtr> heroes;
  // Five different kinds, so the fifth hero can be turned away only because the four places are
  // taken, not for a shared kind.
  for (int32_t kind : {101, 102, 103, 104, 105}) heroes.push_back(AddHero(kind));
  const auto team = LocalPlayer::GetOrCreateTeam(101);
  for (size_t i = 0; i < 4; ++i) team->mMembers[i] = heroes[i]->id();
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);
  screen->OnTapRosterPawn(heroes[4]);
  EXPECT_EQ(team->mMembers[3], heroes[3]->id());
  // The ignored tap leaves no edit mark either, so closing afterwards would have nothing to send.
  EXPECT_FALSE(screen->teamEdited());
}

TEST_F(TeamSettingsTest, StrategyMarkersFollowTheStoredSettingAfterTheStrategyScreenCloses) {
  std::vector<PawnPtr> heroes;
  for (int32_t kind : {101, 102, 103}) heroes.push_back(AddHero(kind));
  const auto team = LocalPlayer::GetOrCreateTeam(101);
  for (size_t i = 0; i < 3; ++i) team->mMembers[i] = heroes[i]->id();
  LocalTeamStrategy::StrategyOption option;
  option.mTargetOptions[0] = TargetPolicyOption::Boss;
  // The setting is stored before the screen opens, so the first check shows that opening alone
  // draws the marker at position 2.
  option.mInUse = true;
  LocalTeamStrategy::GetSetting(101)->ApplyOption(2, option);
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);
  // Reads the widgets afresh on each call, so the same lambda serves before and after the change.
  // A missing marker counts as not shown, which suits the empty position 3.
  const auto shown = [&] {
    std::vector<bool> markers;
    for (int i = 0; i < 4; ++i) {
      GameObject* marker = screen->TeamListing()->GetEntry(i)->object()->Find("Arrange/StrategyPos");
      markers.push_back(marker && marker->activeSelf());
    }
    return markers;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
  // Another screen over this one changes the setting; coming back redraws the markers.
  LocalTeamStrategy::GetSetting(101)->ApplyOption(2, LocalTeamStrategy::StrategyOption{});
  LocalTeamStrategy::GetSetting(101)->ApplyOption(0, option);
  // This screen does not touch the strategy itself. The redraw therefore has to come from the
  // return to the settings screen, not from a change made in the covering one.
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemTeamSynergyViewer", "TeamSynergyViewer", {0, 0, 0}));
  Step(3);
  ASSERT_TRUE(Tap("TeamSynergyViewer/Window/ButtonClose"));
  Step(25);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(TeamSettingsTest, TabsFilterTheRosterAndStartAtAllOnEveryOpening) {
  std::vector<PawnPtr> heroes;
  for (int32_t kind = 101; kind <= 112; ++kind) heroes.push_back(AddHero(kind));
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->PawnListing()->filteredList().size(), heroes.size());
  screen->OnFactionTab(2);
  for (const PawnPtr& p : screen->PawnListing()->filteredList())
    EXPECT_EQ(static_cast<int32_t>(p->data()->mFaction), 2);
  // Needed beside the loop above, which would also pass over an empty list.
  EXPECT_FALSE(screen->PawnListing()->filteredList().empty());
  // The class tab narrows the faction tab's result and does not replace it: the heroes left must
  // satisfy both.
  screen->OnClassTab(1);
  for (const PawnPtr& p : screen->PawnListing()->filteredList()) {
    EXPECT_EQ(static_cast<int32_t>(p->data()->mFaction), 2);
    EXPECT_EQ(p->data()->mLockWeaponType, 1);
  }
  screen->OnButtonClose();
  Step(25);
  screen = Open(101);
  ASSERT_NE(screen, nullptr);
  // All twelve heroes are listed again, so neither tab choice from the previous opening has been
  // kept.
  EXPECT_EQ(screen->PawnListing()->filteredList().size(), heroes.size());
}

TEST_F(TeamSettingsTest, StrategyButtonOpensTheStrategyOfTheTeamOnlyOnceUnlocked) {
  (void)AddHero(101);
  // Set before the screen opens, so that the button starts locked.
  account().mCurrentChapter = 1004;  // the sample unlocks the team strategy at chapter 1005
  Screen* screen = Open(102);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap("TeamSettings/Window/TeamStrategy"));
  Step(3);
  // The tap itself succeeds on the locked button; what must not happen is that the strategy screen
  // opens.
  EXPECT_EQ(UISystem::Get<UISystemTeamStrategy>(), nullptr);
  account().mCurrentChapter = 1005;
  Step(12);  // the lock mark checks again each second
  ASSERT_TRUE(Tap("TeamSettings/Window/TeamStrategy"));
  Step(3);
  ASSERT_NE(UISystem::Get<UISystemTeamStrategy>(), nullptr);
  // The strategy screen gets the id of the team being edited, 102, and not the active team.
  EXPECT_EQ(UISystemTeamStrategy::mTeam, 102);
}

TEST_F(TeamSettingsTest, BarracksButtonOpensTheSettingsOfTheActiveTeam) {
  // The barracks screen needs these components, which the base fixture does not register, so this
  // comes before Show.
  RegisterHeroesComponents();
  (void)AddHero(101);
  UISystemBarracks::Show(0, 0);
  Step(30);
  ASSERT_NE(UISystem::Get<UISystemBarracks>(), nullptr);
  ASSERT_TRUE(Tap("Barracks/TeamSection/ButtonTeamSettings"));
  Step(3);
  Screen* screen = UISystem::Get<Screen>();
  ASSERT_NE(screen, nullptr);
  // Compares addresses: the screen must work on the active team's own record, and a copy with the
  // same members would fail.
  EXPECT_EQ(screen->currentTeam(), &LocalPlayer::activeTeam());
}

}  // namespace team_settings_tests
