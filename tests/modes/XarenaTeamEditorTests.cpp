// The Xarena's team settings drawn from the screen's templates: the own team's slots and
// power, the hero list under its tabs with the on-duty and invalid marks, what an edit
// sends from each setting, the rival's team in its hero list and the prepare rows.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ArenaScreenFixture.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/WireBlob.h"
#include "modes/xarena/UIModuleXarenaAttackSetting.h"
#include "modes/xarena/UIModuleXarenaDefenseSetting.h"
#include "modes/xarena/UIModuleXarenaPrepare.h"
#include "modes/xarena/UISystemXarena.h"
#include "modes/xarena/XarenaComponents.h"
#include "platform/UITestDriver.h"
#include "state/LocalXarena.h"
#include "support/PawnListingIds.h"
#include "tables/PawnTable.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace xarena_team_editor_tests {

constexpr uint16_t kTeamUpdate = 86;

class XarenaTeamEditorTest : public ArenaScreenTest {
 protected:
  XarenaTeamEditorTest() {
    RegisterXarenaComponents();
    InstallXarenaHooks();
    mXarena = GameObject::Create("XarenaCache")->AddComponent<LocalXarena>();
    LocalXarena::Clear();
    Localization::Load("xarena_pawn_duplicate=Already chosen\nxarena_setting_team=Team {0}\n");
    // Heroes 1 and 2 share kind 101; the others are one of a kind.
    for (auto [id, kind, level] :
         {std::array{1, 101, 20}, {2, 101, 18}, {3, 102, 16}, {4, 103, 14}, {5, 104, 12}, {6, 105, 10}}) {
      DataStructure::PawnInstance hero;
      hero.mID = id;
      hero.mKind = kind;
      hero.mLevel = static_cast<int16_t>(level);
      hero.mRarity = 3;
      (void)LocalPlayer::AddPawn(hero);
    }
    // The player's record: attack teams 204 to 206, defence teams 201 to 203.
    WireBlob info;
    info.I16(1).I32(30).I32(0).I32(0).I64(0).I16(0).I32(0).I16(0).I32(0).I16(0).I16(1);
    for (int32_t id : {204, 205, 206, 201, 202, 203, 0, 0, 0}) info.I32(id);
    NetReader reader(info.bytes());
    mXarena->HandleXarenaLoad(reader);
  }
  ~XarenaTeamEditorTest() override { LocalXarena::Clear(); }

  UISystemXarena* Screen() {
    if (!UISystemXarena::Get()) {
      UISystemXarena::Show(XarenaSubSystemTag::Nothing);
      Step(6);
      (void)SentIds();
    }
    return UISystemXarena::Get();
  }
  // The entrance's Defence, as the screen opens the panel.
  UIModuleXarenaDefenseSetting* OpenDefense() {
    UISystemXarena* screen = Screen();
    if (!screen) return nullptr;
    screen->ShowDefenseSetting();
    Step(2);
    return screen->defenseSetting();
  }
  static void Team(int32_t id, std::array<int32_t, 4> members) { LocalPlayer::GetOrCreateTeam(id)->mMembers = members; }
  static std::vector<int32_t> Listed(const UIModulePawnListing* listing) { return test_support::ListedIds(listing); }
  static std::vector<int32_t> Slots(const UIModulePawnListing* listing) { return test_support::ShownIds(listing); }
  // Whether the hero list's entry of the hero takes taps.
  static bool Usable(const UIModulePawnListing* listing, int32_t heroID) {
    bool usable = false;
    listing->Foreach([&](const auto& pawn, RectTransform* rect) {
      if (pawn && pawn->id() == heroID && rect)
        if (const Button* button = rect->gameObject().GetComponent<Button>()) usable = button->interactable();
    });
    return usable;
  }
  // The marks of that name on the hero's entry, as drawn (active children).
  static int Marked(const UIModulePawnListing* listing, int32_t heroID, const char* mark) {
    int marks = 0;
    listing->Foreach([&](const auto& pawn, RectTransform* rect) {
      if (!pawn || pawn->id() != heroID || !rect) return;
      for (GameObject* child : rect->gameObject().FindAll(mark))
        if (child->activeSelf()) ++marks;
    });
    return marks;
  }

  LocalXarena* mXarena = nullptr;
};

TEST_F(XarenaTeamEditorTest, AttackMarksFollowEveryTeamAndAFreedKindTakesTapsAgain) {
  Team(204, {1, 0, 0, 0});
  Team(205, {3, 4, 0, 0});
  Team(206, {0, 0, 0, 0});
  UISystemXarena* screen = Screen();
  ASSERT_NE(screen, nullptr);
  DataStructure::XarenaParticipant bot;
  bot.mRank = 30;
  screen->ShowAttackSetting(bot);
  Step(2);
  UIModuleXarenaAttackSetting* panel = screen->attackSetting();
  ASSERT_NE(panel, nullptr);
  const XarenaTeamEditor& editor = panel->editor();
  // Highest level first; every owned hero is listed.
  EXPECT_EQ(Listed(editor.roster()), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Slots(editor.teamListing()), (std::vector<int32_t>{1, 0, 0, 0}));
  EXPECT_EQ(editor.onDutyMarks(), 3u) << "heroes 1, 3 and 4 each stand in one team";
  EXPECT_EQ(editor.invalidMarks(), 1u) << "hero 2 shares its kind with hero 1";
  EXPECT_FALSE(Usable(editor.roster(), 2));
  EXPECT_TRUE(Usable(editor.roster(), 5));

  // Taking hero 1 off frees its kind: hero 2 is unmarked and usable, and goes in.
  panel->OnTapTeamPawn(LocalPlayer::GetPawn(1));
  EXPECT_EQ(editor.invalidMarks(), 0u);
  EXPECT_EQ(editor.onDutyMarks(), 2u) << "hero 1 stands in no team now";
  EXPECT_EQ(Marked(editor.roster(), 1, "OnDuty"), 0);
  EXPECT_TRUE(Usable(editor.roster(), 2));
  panel->OnTapRosterPawn(LocalPlayer::GetPawn(2));
  panel->OnTapRosterPawn(LocalPlayer::GetPawn(6));
  EXPECT_EQ(Slots(editor.teamListing()), (std::vector<int32_t>{2, 6, 0, 0}));
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kTeamUpdate, kTeamUpdate, kTeamUpdate}));

  // A drop on the hero's own slot sends nothing; onto another slot swaps and sends.
  panel->OnDropOnTeamPosition(LocalPlayer::GetPawn(6), 1);
  EXPECT_TRUE(SentIds().empty());
  panel->OnDropOnTeamPosition(LocalPlayer::GetPawn(6), 3);
  EXPECT_EQ(Slots(editor.teamListing()), (std::vector<int32_t>{2, 0, 0, 6}));
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kTeamUpdate}));

  // The second pair: its own team in the slots, the marks unchanged by the switch.
  panel->OnButtonTeam(1);
  EXPECT_EQ(Slots(editor.teamListing()), (std::vector<int32_t>{3, 4, 0, 0}));
  EXPECT_EQ(editor.onDutyMarks(), 4u);
  EXPECT_TRUE(Shown(panel, "SelfTeamSection/ButtonLayout/ButtonTeam2/Highlight"));
  EXPECT_FALSE(Shown(panel, "SelfTeamSection/ButtonLayout/ButtonTeam1/Highlight"));
}

TEST_F(XarenaTeamEditorTest, TabsFilterTheHeroListAndItsMarksFollow) {
  Team(201, {1, 3, 0, 0});
  UIModuleXarenaDefenseSetting* panel = OpenDefense();
  ASSERT_NE(panel, nullptr);
  const XarenaTeamEditor& editor = panel->editor();
  ASSERT_NE(editor.roster(), nullptr);
  EXPECT_EQ(editor.onDutyMarks(), 2u);
  EXPECT_EQ(editor.invalidMarks(), 0u) << "the defence has no invalid mark";

  const auto faction = PawnTable::Get(101);
  ASSERT_NE(faction, nullptr);
  const int32_t tab = static_cast<int32_t>(faction->mFaction);
  const GameObject* tabButton = panel->gameObject().Find("Content/FactionFilter/Tab" + std::to_string(tab));
  ASSERT_NE(tabButton, nullptr);
  TapOn(*tabButton);
  EXPECT_EQ(editor.filterFaction(), tab);
  std::vector<int32_t> expected;
  size_t onDuty = 0;
  for (int32_t id = 1; id <= 6; ++id) {
    const auto row = LocalPlayer::GetPawn(id)->data();
    if (row && static_cast<int32_t>(row->mFaction) == tab) {
      expected.push_back(id);
      onDuty += (id == 1 || id == 3) ? 1 : 0;
    }
  }
  EXPECT_EQ(Listed(editor.roster()), expected);
  EXPECT_EQ(editor.onDutyMarks(), onDuty) << "the marks are those of the entries now listed";
}

TEST_F(XarenaTeamEditorTest, DefenceEditsStayOnTheClientAndPrepareRowsShowEachTeam) {
  Team(201, {1, 0, 0, 0});
  Team(202, {3, 4, 0, 0});
  Team(203, {5, 0, 0, 0});
  UIModuleXarenaDefenseSetting* panel = OpenDefense();
  ASSERT_NE(panel, nullptr);
  panel->OnTapRosterPawn(LocalPlayer::GetPawn(6));
  // A player's drag of hero 6 from its slot onto the last one.
  const UIModulePawnListing* slots = panel->editor().teamListing();
  ASSERT_NE(slots, nullptr);
  ASSERT_EQ(slots->Entries().size(), 4u);
  glm::vec2 from, to;
  ASSERT_TRUE(UITestDriver::ScreenCenter(*slots->Entries()[1]->object(), from));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*slots->Entries()[3]->object(), to));
  UITestDriver::Drag(from, to, 6);
  Step(2);
  EXPECT_EQ(Slots(panel->editor().teamListing()), (std::vector<int32_t>{1, 0, 0, 6}));
  EXPECT_NE(TextAt(*panel, "TeamSection/RatingBg/Rating"), "0");
  Step(1);
  EXPECT_TRUE(SentIds().empty()) << "nothing is sent before Save";

  UISystemXarena* screen = UISystemXarena::Get();
  screen->ShowPrepare(0);
  Step(2);
  UIModuleXarenaPrepare* prepare = screen->prepare();
  ASSERT_NE(prepare, nullptr);
  const std::array<std::vector<int32_t>, 3> rows{std::vector<int32_t>{1, 0, 0, 6}, {3, 4, 0, 0}, {5, 0, 0, 0}};
  for (int32_t row = 0; row < 3; ++row) {
    const std::string path = "Window/Teams/Team" + std::to_string(row + 1) + "/Pawns";
    EXPECT_EQ(Slots(prepare->gameObject().GetComponentAt<UIModulePawnListing>(path)), rows[static_cast<size_t>(row)])
        << path;
  }
  prepare->OnMoveDown(0);
  EXPECT_EQ(Slots(prepare->gameObject().GetComponentAt<UIModulePawnListing>("Window/Teams/Team1/Pawns")),
            (std::vector<int32_t>{3, 4, 0, 0}));
}

}  // namespace xarena_team_editor_tests
