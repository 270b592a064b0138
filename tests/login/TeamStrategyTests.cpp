// The team strategy screen and the synergy viewer over the sample tables: the position
// and policy limits of the VIP levels, locked options, the packed strategy update that
// Save sends for each changed position, the quit confirmation, and the viewer's colours.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "login/TeamScreensFixture.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "summon/UISystemTeamStrategy.h"
#include "summon/UISystemTeamSynergyViewer.h"
#include "support/Golden.h"
#include "tables/TeamSynergyTable.h"
#include "ui/framework/RegisteredScreen.h"

namespace team_strategy_tests {

using Screen = UISystemTeamStrategy;
using Status = UISystemTeamStrategy::OptionStatus;

// Drives the strategy screen and the synergy viewer through a stepped engine, both by direct calls
// and by taps on button paths, then reads back labels, popups, colours and sent frames. The
// strategy tests work on edits the screen holds apart from the stored setting: they reach
// LocalTeamStrategy and the wire on Save, and are dropped on leaving. VIP level and chapter sit in
// the shared account state, so a test sets them before the tap they should govern. These constants
// number the sections of a position's options.
constexpr int32_t kTarget = 0, kUltra = 1, kSupport = 2;

// Supplies short made-up texts, so a popup or label assertion shows which key was used and in what
// order its arguments were filled in.
class TeamStrategyTest : public TeamScreensTest {
 protected:
  TeamStrategyTest()
      : TeamScreensTest(
            "team_strategy_position_reach_limit=No more positions\nteam_strategy_policy_reach_vip_limit=VIP limit\n"
            "team_strategy_policy_reach_real_limit=Real limit\nteam_strategy_close_confirm=Leave?\n"
            "team_strategy_save_confirmed=Saved\nteam_strategy_position_count={0} of {1}\n"
            "team_strategy_policy_count={0}/{1}\n") {
    account().mCurrentChapter = 3000;  // every chapter requirement met
  }

  // Opens the screen for a team and steps three frames before looking it up. A failed opening is
  // only a non-fatal failure here and may return null, so callers assert the pointer before using
  // it.
  Screen* Open(int32_t team) {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemTeamStrategy", "TeamStrategySetting", {team, 0, 0}));
    Step(3);
    return UISystem::Get<Screen>();
  }
  // The path is relative to the screen's own object and must lead to an object with a Text, since
  // neither lookup is checked.
  std::string Label(Screen& screen, const char* path) {
    return screen.gameObject().Find(path)->GetComponent<Text>()->text();
  }
  // Counts a missing object as hidden, and an active object under an inactive parent too. A false
  // result therefore does not tell a wrong path from a hidden object.
  static bool Shown(Screen& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  // Steps once before reading the popup, then closes it and steps on, so that it cannot be
  // mistaken for the result of a later tap.
  void ExpectPopupAndDismiss(const std::string& text) {
    Step();
    EXPECT_EQ(PopupText(), text);
    ClosePopups();
    Step(3);
  }
  // Builds the expected update: team, position, one packed 64-bit word for each of the three
  // sections, and the in-use flag as a 16-bit 0 or 1. The field order and widths are the wire
  // layout.
  static std::vector<uint8_t> StrategyFrame(int32_t team, int16_t pos, int64_t target, int64_t ultra, int64_t support,
                                            bool inUse) {
    return TestFrame(2281).I32(team).I16(pos).I64(target).I64(ultra).I64(support).I16(inUse ? 1 : 0).bytes();
  }
};

TEST_F(TeamStrategyTest, ATeamWithoutASettingOpensUnsetOnPositionZero) {
  // The fixture's few strings hold no option descriptions, so the game's English texts are loaded
  // for the Desc checks below.
  Localization::Load(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt"));
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->displayPos(), 0);
  for (const auto& option : screen->teamOptions()) EXPECT_FALSE(option.mInUse);
  EXPECT_EQ(Label(*screen, "Window/PositionCount/Label"), "Positions with a strategy: 0/1");
  EXPECT_EQ(Label(*screen, "Window/PolicySelection/Counter/Label"), "Policies set: 0/1");
  EXPECT_TRUE(Shown(*screen, "Window/MemberSelection/Member0/Select/SelectedGlow"));
  EXPECT_FALSE(Shown(*screen, "Window/MemberSelection/Member1/Select/SelectedGlow"));
  EXPECT_FALSE(Shown(*screen, "Window/MemberSelection/Member0/Reset"));
  // Seven, three and three options, each described by its battle policy.
  for (const auto& [section, count] : {std::pair{0, 7}, std::pair{1, 3}, std::pair{2, 3}}) {
    const std::string entries =
        "Window/PolicySelection/Scroll/Viewport/Content/Section" + std::to_string(section) + "/Entries";
    EXPECT_EQ(screen->gameObject().Find(entries)->childCount(), count);
    EXPECT_FALSE(Label(*screen, (entries + "/Option0/Desc").c_str()).empty());
  }
  // Opening and displaying a team without a setting must not create an update for the server.
  EXPECT_TRUE(NothingSent());
}

TEST_F(TeamStrategyTest, TheStoredFirstPositionInUseIsShownFirst) {
  LocalTeamStrategy::StrategyOption option;
  option.mUltraOptions[0] = UltraPolicyOption::AllyLowHP;
  option.mInUse = true;
  // Applied before the screen opens, because the opening picks the displayed position from the
  // stored setting: 0 and 1 are unused here, so it lands on 2.
  LocalTeamStrategy::GetSetting(5)->ApplyOption(2, option);
  Screen* screen = Open(5);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->displayPos(), 2);
  // The arguments are section, option index and position. Option values are the index plus one, so
  // index 1 is the stored AllyLowHP, whose value is 2.
  EXPECT_EQ(screen->GetStatus(kUltra, 1, 2), Status::InUse);
  EXPECT_TRUE(
      Shown(*screen, "Window/PolicySelection/Scroll/Viewport/Content/Section1/Entries/Option1/CheckBox/Checked"));
  EXPECT_TRUE(Shown(*screen, "Window/MemberSelection/Member2/Reset"));
}

TEST_F(TeamStrategyTest, BelowVipNineOnePositionCarriesAStrategy) {
  SetVipLevel(8);
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);
  // Choosing an option is what puts position 0 in use and takes the single slot; merely displaying
  // a position does not.
  screen->OnTapOption(kTarget, 0);
  EXPECT_TRUE(screen->teamOptions()[0].mInUse);
  screen->OnTapPosition(1);
  ExpectPopupAndDismiss("No more positions");
  EXPECT_EQ(screen->displayPos(), 0);
  // The reset of the position in use frees the slot.
  ASSERT_TRUE(Tap("TeamStrategySetting/Window/MemberSelection/Member0/Reset"));
  EXPECT_FALSE(screen->teamOptions()[0].mInUse);
  EXPECT_EQ(screen->GetStatus(kTarget, 0, 0), Status::Available);
  ASSERT_TRUE(Tap("TeamStrategySetting/Window/MemberSelection/Member1/Select"));
  EXPECT_EQ(screen->displayPos(), 1);

  // At VIP 9 a second position may carry one.
  SetVipLevel(9);
  // The screen has stayed open since VIP 8, so this part also checks that the limit is read at the
  // time of the tap and not kept from the opening.
  screen->OnTapOption(kTarget, 1);
  screen->OnTapPosition(3);
  EXPECT_EQ(screen->displayPos(), 3);
  screen->OnTapOption(kSupport, 0);
  EXPECT_EQ(Label(*screen, "Window/PositionCount/Label"), "2 of 2");
  // Positions 1 and 3 now fill both slots, so the unused position 0 is refused.
  screen->OnTapPosition(0);
  ExpectPopupAndDismiss("No more positions");
  screen->OnTapPosition(1);  // a position in use is always reachable
  EXPECT_EQ(screen->displayPos(), 1);
}

// The limit counts sections that hold a value, not taps: one section below VIP 5 and two at VIP 5.
// The two popups separate a limit that a higher VIP level lifts from one that it does not.
TEST_F(TeamStrategyTest, PolicyLimitFollowsVipFiveAndReplacingWithinASectionIsFree) {
  struct Case {
    int32_t vip;
    std::vector<std::pair<int32_t, int32_t>> taps;  // (section, index) in order
    std::string popup;                              // after the last tap; "" for none
    std::array<int32_t, 3> values;                  // the position's three sections afterwards
  };
  // Values are the index plus one. At VIP 0, target 0 then 3 leaves 4, a replacement within one
  // section. At VIP 13, ultra 1 then 2 leaves 3 although two sections are already filled. Tapping
  // target 2 twice clears it and leaves 0.
  const std::vector<Case> cases = {
      {0, {{kTarget, 0}, {kTarget, 3}}, "", {4, 0, 0}},
      {4, {{kTarget, 2}, {kUltra, 0}}, "VIP limit", {3, 0, 0}},
      {5, {{kTarget, 2}, {kUltra, 1}}, "", {3, 2, 0}},
      {5, {{kTarget, 2}, {kUltra, 1}, {kSupport, 0}}, "Real limit", {3, 2, 0}},
      {13, {{kTarget, 2}, {kUltra, 1}, {kUltra, 2}}, "", {3, 3, 0}},
      {5, {{kTarget, 2}, {kTarget, 2}}, "", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "VIP " << c.vip << ", " << c.taps.size() << " taps");
    SetVipLevel(c.vip);
    Screen* screen = Open(101);
    ASSERT_NE(screen, nullptr);
    for (const auto& [section, index] : c.taps) screen->OnTapOption(section, index);
    Step();
    // PopupText gives "(none)" when no popup is open, so the table's empty string is mapped to
    // that.
    EXPECT_EQ(PopupText(), c.popup.empty() ? "(none)" : c.popup);
    const auto& option = screen->teamOptions()[0];
    EXPECT_EQ((std::array<int32_t, 3>{Screen::SectionValue(option, 0), Screen::SectionValue(option, 1),
                                      Screen::SectionValue(option, 2)}),
              c.values);
    // A position is in use exactly while one of its sections holds a value; clearing the last one
    // must release it.
    EXPECT_EQ(option.mInUse, c.values != (std::array<int32_t, 3>{0, 0, 0}));
    ClosePopups();
    // Closes without saving, so the next case starts again from an unset team 101 and not from
    // these taps.
    screen->Close(0.0f);
    Step(5);
  }
}

TEST_F(TeamStrategyTest, LockedOptionsShowTheLockAndIgnoreTaps) {
  // Set before opening and one chapter short of the requirement, which tests the boundary itself.
  account().mCurrentChapter = 1004;  // the sample's first options need chapter 1005
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetStatus(kTarget, 0, 0), Status::Locked);
  // Out-of-range arguments give Undefined instead of Locked: positions run from 0 to 3, and the
  // target section's indices from 0 to 6.
  EXPECT_EQ(screen->GetStatus(kTarget, 0, 4), Status::Undefined);
  EXPECT_EQ(screen->GetStatus(kTarget, 7, 0), Status::Undefined);
  const std::string option = "Window/PolicySelection/Scroll/Viewport/Content/Section0/Entries/Option0";
  EXPECT_TRUE(Shown(*screen, option + "/Locked"));
  EXPECT_FALSE(Shown(*screen, option + "/CheckBox"));
  // Calls the handler directly, as the check box is hidden. The handler itself has to refuse a
  // locked option, and does so without a popup.
  screen->OnTapOption(kTarget, 0);
  EXPECT_EQ(Screen::SectionValue(screen->teamOptions()[0], kTarget), 0);
  EXPECT_EQ(PopupText(), "(none)");
}

TEST_F(TeamStrategyTest, SaveSendsThePackedUpdateOfEachChangedPositionOnce) {
  // Two positions end up in use, 0 and 2, which needs the VIP 9 limit; at a lower level the tap on
  // position 2 would be refused.
  SetVipLevel(9);
  LocalTeamStrategy::StrategyOption stored;
  // A section can store several entries, while the screen shows and edits the first. The other two
  // are here to prove that an edit keeps them.
  stored.mTargetOptions = {TargetPolicyOption::Sage, TargetPolicyOption::Rogue, TargetPolicyOption::Boss};
  stored.mInUse = true;
  LocalTeamStrategy::GetSetting(101)->ApplyOption(0, stored);
  // Sends an update of its own, which has to be read off the connection before the test can claim
  // that nothing was sent.
  LocalTeamStrategy::GetSetting(101)->Sync();
  (void)NextFrame();  // the stored setting's own update
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);

  // Position 0 loses its first target (its other entries keep it in use); position 2 gains an ultra.
  screen->OnTapOption(kTarget, 6);  // Sage, in use: cleared
  EXPECT_EQ(Screen::SectionValue(screen->teamOptions()[0], kTarget), 0);
  screen->OnTapPosition(2);
  screen->OnTapOption(kUltra, 1);  // AllyLowHP
  EXPECT_TRUE(NothingSent()) << "nothing leaves before Save";
  ASSERT_TRUE(Tap("TeamStrategySetting/Window/Save"));
  // The untouched second and third target entries travel in bytes 1 and 2.
  EXPECT_EQ(NextFrame(), StrategyFrame(101, 0, 0x010600, 0, 0, true));
  // Positions 1 and 3 were not changed and send no frame; the changed ones arrive in ascending
  // order.
  EXPECT_EQ(NextFrame(), StrategyFrame(101, 2, 0, 2, 0, true));
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(PopupText(), "Saved");
  EXPECT_NE(UISystem::Get<Screen>(), nullptr) << "the screen stays open";
  ClosePopups();
  Step(3);
  // The first save makes the edited options the new reference for later comparisons, so there is
  // no difference left to send.
  ASSERT_TRUE(Tap("TeamStrategySetting/Window/Save"));
  EXPECT_TRUE(NothingSent()) << "a second save without changes sends nothing";
}

TEST_F(TeamStrategyTest, QuitAsksOnlyWhenThereAreUnsavedChanges) {
  Screen* screen = Open(101);
  ASSERT_NE(screen, nullptr);
  screen->OnTapOption(kTarget, 1);
  ASSERT_TRUE(Tap("TeamStrategySetting/Window/Quit"));
  Step();
  EXPECT_EQ(PopupText(), "Leave?");
  ASSERT_TRUE(Tap("PopupBox(Clone)/Window/ButtonLayout/ButtonCancel"));
  // Waits long enough for a closing screen to disappear, so finding it afterwards shows that
  // Cancel really kept it.
  Step(25);
  ASSERT_NE(UISystem::Get<Screen>(), nullptr) << "Cancel stays";
  ASSERT_TRUE(Tap("TeamStrategySetting/Window/Quit"));
  Step();
  ASSERT_TRUE(Tap("PopupBox(Clone)/Window/ButtonLayout/ButtonOK"));
  Step(30);
  EXPECT_EQ(UISystem::Get<Screen>(), nullptr);
  EXPECT_FALSE(LocalTeamStrategy::GetSetting(101)->PositionInUse(0)) << "OK leaves without saving";
  EXPECT_TRUE(NothingSent());

  // The discarded edit must not come back: the reopened screen counts as unchanged, so Quit closes
  // it without asking.
  screen = Open(101);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap("TeamStrategySetting/Window/Quit"));
  Step(25);
  EXPECT_EQ(UISystem::Get<Screen>(), nullptr) << "no changes: it closes at once";
}

TEST_F(TeamStrategyTest, SynergyViewerColoursOnlyTheHighestActiveGrade) {
  Localization::Load(
      "synergy_desc_above_num={0}+ \nsynergy_desc_num={0} \nsynergy_desc_2=Two\nsynergy_desc_3=Three\n"
      "synergy_desc_20=Twenty\nsynergy_desc_10=Ten\nsynergy_desc_60=Sixty\n");
  // Kinds 2 and 3 are grades of the same group, layout 6, while 20 and 60 belong to layouts 2 and
  // 5. That gives one group with two active grades to choose between.
  std::vector<std::shared_ptr<TeamSynergyTable::Data>> active;
  for (int32_t kind : {2, 3, 20, 60}) active.push_back(TeamSynergyTable::Get(kind));
  UISystemTeamSynergyViewer::Show(active);
  Step(3);
  auto* viewer = UISystem::Get<UISystemTeamSynergyViewer>();
  ASSERT_NE(viewer, nullptr);
  // Gives one flag per line of a layout, in display order, true where the colour equals the active
  // colour exactly.
  const auto colours = [&](int32_t layout) {
    std::vector<bool> lit;
    for (Text* line : viewer->Lines(layout)) lit.push_back(line->color() == UISystemTeamSynergyViewer::activeColor);
    return lit;
  };
  EXPECT_EQ(colours(1), (std::vector<bool>{false}));
  EXPECT_EQ(colours(2), (std::vector<bool>{true}));
  EXPECT_EQ(colours(5), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(colours(6), (std::vector<bool>{false, false, true, false})) << "grade 2 is active too, only 3 is lit";
  ASSERT_EQ(viewer->Lines(6).size(), 4u);
  // The "2+ " prefix comes from synergy_desc_above_num, whose trailing space separates it from the
  // description. The lines of layouts 1 and 2 show their description alone.
  EXPECT_EQ(viewer->Lines(6)[1]->text(), "2+ Two");
  EXPECT_EQ(viewer->Lines(2)[0]->text(), "Twenty");
  EXPECT_EQ(viewer->Lines(1)[0]->text(), "Ten");
  GameObject* lineTemplate =
      viewer->gameObject().Find("Window/Scroll/Viewport/Content/Layout1/Template/AttributeGrid/Template");
  ASSERT_NE(lineTemplate, nullptr);
  // The template stays in the grid, so it must be inactive itself or it would appear as an extra
  // line. activeSelf is used because a hidden parent would satisfy activeInHierarchy.
  EXPECT_FALSE(lineTemplate->activeSelf());

  // Screens that open it by name pass the active kinds.
  ASSERT_TRUE(Tap("TeamSynergyViewer/Window/ButtonClose"));
  Step(25);
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemTeamSynergyViewer", "TeamSynergyViewer", {10, 0, 0}));
  Step(3);
  // The earlier pointer belongs to the viewer that was just closed, so it has to be fetched again.
  viewer = UISystem::Get<UISystemTeamSynergyViewer>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(colours(1), (std::vector<bool>{true}));
  EXPECT_EQ(colours(2), (std::vector<bool>{false}));
}

TEST_F(TeamStrategyTest, SynergyViewerHeadsEachGroupWithItsFactionsAboveItsLines) {
  Localization::Load(
      "faction_name_1=Ember\nfaction_name_2=Grove\nfaction_name_3=Tide\nfaction_name_4=Dawn\nfaction_name_5=Dusk\n"
      "synergy_header_elements={0} / {1} / {2}\nsynergy_desc_10=Ten\nsynergy_desc_1=One\nsynergy_desc_50=Fifty\n");
  // Shown with no active synergy: headers depend on the group and not on what is lit.
  UISystemTeamSynergyViewer::Show({});
  Step(3);
  auto* viewer = UISystem::Get<UISystemTeamSynergyViewer>();
  ASSERT_NE(viewer, nullptr);
  // Layout, the faction names its header holds (none: no header shown).
  const std::vector<std::pair<int32_t, std::vector<std::string>>> cases{
      {1, {"Ember", "Grove", "Tide"}}, {2, {}}, {3, {}}, {4, {}}, {5, {"Dawn"}}, {6, {"Dusk"}}};
  for (const auto& [layout, names] : cases) {
    SCOPED_TRACE(layout);
    Text* header = viewer->Header(layout);
    // A layout without a header may return null or an inactive object; both count as not shown.
    const bool shown = header && header->gameObject().activeInHierarchy();
    ASSERT_EQ(shown, !names.empty());
    if (!shown) continue;
    // Looks for each name inside the text, so separators do not matter; layout 1 joins its three
    // through synergy_header_elements.
    for (const auto& name : names) EXPECT_NE(header->text().find(name), std::string::npos) << header->text();
    // The lines start under the header and the group grows by the header's height.
    const float headerHeight = header->gameObject().GetComponent<RectTransform>()->sizeDelta().y;
    ASSERT_FALSE(viewer->Lines(layout).empty());
    GameObject* grid = viewer->Lines(layout)[0]->gameObject().parent()->parent();
    // Y grows upwards, so moving down by the header's height is a negative offset.
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->anchoredPosition().y, -headerHeight);
    GameObject* root = viewer->gameObject().Find("Window/Scroll/Viewport/Content/Layout" + std::to_string(layout));
    const float lines = static_cast<float>(viewer->Lines(layout).size());
    // Allows at least 40 units per line: a group of three lines must measure its header plus 120
    // or more. A root that ignored the header could come out too short for its lines.
    EXPECT_GE(root->GetComponent<RectTransform>()->sizeDelta().y, headerHeight + lines * 40.0f);
  }
}

}  // namespace team_strategy_tests
