// The result sequences of the player-versus-player and guild modes: the arena's tier
// pips and point breakdown driven by the server's outcome record (176), the guild war
// points (2077), the friendly match, and the guild chapter's fixed drops, each played on
// the frame clock until the buttons act.

#include <string>
#include <vector>

#include "ResultScreenFixture.h"
#include "battle/modes/BattleModeArena.h"
#include "battle/modes/BattleModeFriendly.h"
#include "battle/modes/BattleModeGuildWar.h"
#include "battle/screens/BattleResultVersusProcess.h"
#include "model/GuildInfo.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "support/ShownText.h"
#include "support/TestServer.h"
#include "tables/ArenaTierTable.h"

namespace {

// A battle mode of the given kind whose battle stays where the test puts it.
template <class Mode>
class HeldMode : public Mode {
 public:
  using BattleModeBase::ConfirmResult;
  using BattleModeBase::mState;
  // Empty, so the mode adds no pawns of its own; a test that needs units places them itself with
  // Place().
  void SpawnPlayerPawns() override {}

 protected:
  // Empty, so none of the mode's per-frame logic runs and the state that End() writes into mState
  // is not moved on from here.
  void Update() override {}
};

constexpr const char* kPipLayout = "Window/Tier/Root/SubTier/Layout";

// A missing object or component reads as "<missing>", which keeps it apart from a text that is
// merely empty and shows up plainly in a failed comparison.
std::string TextAt(UISystem& screen, std::string_view path) {
  const Text* text = screen.gameObject().GetComponentAt<Text>(path);
  return text ? text->text() : "<missing>";
}

// Reads the object's own flag only. A path that leads nowhere counts as hidden, so an EXPECT_FALSE
// on it holds both for a section switched off and for one the screen does not have.
bool ShownAt(UISystem& screen, std::string_view path) {
  const GameObject* o = screen.gameObject().Find(path);
  return o && o->activeSelf();
}

// The pips shown now, as a string of '#' (filled) and '.' (empty).
std::string PipsOf(UISystem& screen) {
  std::string pips;
  const GameObject* layout = screen.gameObject().Find(kPipLayout);
  // The layout is tested in the loop condition: without one the result is an empty string, the
  // same as for a layout with no active pips.
  for (int i = 0; layout && i < layout->childCount(); ++i) {
    const GameObject* pip = layout->GetChild(i);
    // The template is the pattern the pips are cloned from and is not a pip itself; inactive
    // children are left out as well.
    if (pip->name() == "Template" || !pip->activeSelf()) continue;
    const Image* fill = pip->GetComponentAt<Image>("Fill");
    // A pip with no Fill image counts as empty, just like one whose image is disabled.
    pips += fill && fill->enabled() ? '#' : '.';
  }
  return pips;
}

// The triggers set on animators whose object path ends with the suffix, oldest first.
std::vector<std::string> TriggersSetOn(std::string_view suffix) {
  std::vector<std::string> fired;
  // Records pile up until ClearRecords, so a looping test that checks triggers clears them at the
  // start of each case. The suffix must end the path: "Window/Tier" matches the tier's own
  // animator but not the pips below it, whose paths end in "Layout/Template(Clone)".
  for (const AnimatorRecord& r : Animator::Records())
    if (r.call == "SetTrigger" && r.target.ends_with(suffix)) fired.push_back(r.detail);
  return fired;
}

}  // namespace

// Fixture for the versus sequences. A test sets up the account, calls StartBattle, delivers the
// server records it wants, and then calls End, which returns the opened screen; from there it
// steps frames and reads the screen through the helpers above. The records go in before End
// because the sequence starts inside it.
class VersusResultTest : public ResultScreenTest {
 protected:
  VersusResultTest() {
    // The texts are given here rather than taken from the game's data, so the expected strings
    // below depend only on these patterns: 35 in "Total {0}" reads "Total 35".
    Localization::Load(
        "level_expression=Level {0}\nresult_return=Return\narena_point_total=Total {0}\n"
        "arena_point_performance_defeat=Defeated {0}\narena_point_performance_not_perfect=Lost {0}\n"
        "arena_point_performance_perfect=Perfect\nguild_war_battle_result_points=+{0} guild points\n");
    BattleResultVersusProcess::Install();
    account().mNickname = "Tessa";
    account().mLevel = 20;
    account().mCurrentChapter = 3005;
    // The records are shared by the whole process, so whatever was recorded before this point must
    // not count in a test.
    Animator::ClearRecords();
    // The sequences read the battle of their own mode.
    GameObject::DestroyImmediate(battle);
    // Both pointers are cleared along with the destroyed battle, so nothing can reach it through
    // them.
    battle = nullptr;
    mode = nullptr;
  }

  // Creates the mode on an object of its own and runs one frame before handing it out. The object
  // stays until the caller destroys it, which the looping tests do at the end of each case.
  template <class Mode>
  HeldMode<Mode>* StartBattle() {
    auto* held = GameObject::Create("Battle")->AddComponent<HeldMode<Mode>>();
    Step(1);
    return held;
  }

  // Hands the bytes straight to the world server proxy's receive entry, so no connection is
  // needed.
  static void Deliver(const TestFrame& frame) { ServerProxyManager::worldServerProxy().OnReceive(frame.bytes()); }
  // The arena outcome record (176).
  static void ArenaOutcome(int16_t offset, int32_t base, int32_t performance, int32_t payback, int16_t kills) {
    // The order and widths of the fields are the record's layout: a 16-bit offset, three 32-bit
    // point values, then the 16-bit kill count.
    Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleArenaOffset))
                .I16(offset)
                .I32(base)
                .I32(performance)
                .I32(payback)
                .I16(kills));
  }

  // Ends the battle and returns the result screen, or null if none opened, which is why callers
  // assert on it first. The battle mode is stored before the result is confirmed, and the state is
  // then set to Ended by hand because the held mode's empty Update would not get there.
  template <class Mode>
  UISystemBattleResult* End(HeldMode<Mode>* held, BattleMode battleMode, BattleResult result) {
    BattlePersistentInfo::SetBattleInfo(battleMode, 1);
    held->ConfirmResult(result);
    // The end states have played: the sequences start on the battle's end.
    held->mState = BattleState::Ended;
    Step(2);
    return UISystem::Get<UISystemBattleResult>();
  }

  // Steps until the pips read `expected`; false after the frame limit.
  bool PipsBecome(UISystem& screen, const std::string& expected, int limit = 200) {
    // Returns on the first frame that matches, so a caller can count the following frames from the
    // moment the pips changed.
    return StepUntil([&] { return PipsOf(screen) == expected; }, limit);
  }

  // Sets the tier as it stands after the battle. The tier before it is not stored anywhere: the
  // sequence has to work it back from the offset in the outcome record.
  void ArenaAccount(int16_t tier, int16_t subTier) {
    account().mArenaTier = tier;
    account().mArenaSubTier = subTier;
  }
};

TEST_F(VersusResultTest, ArenaVictoryWithinATierFillsTheNextPip) {
  // Sub-tier 2 now with an offset of 1 means sub-tier 1 before, so the pips go from "#.." to "##."
  // inside tier 4.
  ArenaAccount(4, 2);
  auto* arena = StartBattle<BattleModeArena>();
  ArenaOutcome(1, 20, 15, 0, 3);
  UISystemBattleResult* screen = End(arena, BattleMode::Arena, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->loadFinish()) << "buttons are inert while the sequence plays";
  EXPECT_TRUE(ShownAt(*screen, "Window/Name"));
  EXPECT_FALSE(ShownAt(*screen, "Window/Main/Team"));

  // No wait for the battle's end: the header (1.4 s) plays, then the tier before the battle.
  ASSERT_TRUE(PipsBecome(*screen, "#..", 40));
  Step(5);  // 0.3 s
  EXPECT_EQ(PipsOf(*screen), "##.") << "the next pip fills after 0.3 s";
  // Exactly one trigger: the pip that was already filled does not animate again.
  EXPECT_EQ(TriggersSetOn("Layout/Template(Clone)"), std::vector<std::string>{"TransitionIn"});
  EXPECT_TRUE(TriggersSetOn("Window/Tier").empty()) << "no tier change";
  // A press during the sequence must have no effect; the same press after loadFinish() loads the
  // castle once.
  screen->OnButtonConfirm();
  EXPECT_TRUE(castleLoads.empty());

  ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
  EXPECT_EQ(PipsOf(*screen), "##.");
  EXPECT_EQ(TriggersSetOn("ButtonLayout"), std::vector<std::string>{"RevealTop"});
  screen->OnButtonConfirm();
  EXPECT_EQ(castleLoads.size(), 1u);
}

// With three sub-tiers per tier, stepping back by the offset crosses a tier border. Tier 5,
// sub-tier 0 less 1 is tier 4, sub-tier 2: "##.". Tier 4, sub-tier 2 plus 2 is tier 5, sub-tier 1:
// "#..". The old tier plays its pip animation first and only then gives way to the tier now.
TEST_F(VersusResultTest, ArenaTierChangesShowTheOldTierThenTheNewOne) {
  struct Case {
    const char* name;
    int16_t tier, subTier, offset;
    BattleResult result;
    const char* before;    // the previous tier's pips
    // In the defeat case the pips read the same before and after the animation, so only the
    // TransitionOut trigger shows that it ran.
    const char* animated;  // after the pip animation
    const char* pipTrigger;
    const char* after;  // the tier now
  };
  // Every sample tier below 9 has three sub-tiers.
  const Case cases[] = {
      {"victory into the next tier", 5, 0, 1, BattleResult::Victory, "##.", "###", "TransitionIn", "..."},
      {"defeat out of a tier", 4, 2, -2, BattleResult::Defeat, "#..", "#..", "TransitionOut", "##."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator::ClearRecords();
    ArenaAccount(c.tier, c.subTier);
    auto* arena = StartBattle<BattleModeArena>();
    ArenaOutcome(c.offset, 10, 5, 0, 2);
    UISystemBattleResult* screen = End(arena, BattleMode::Arena, c.result);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PipsBecome(*screen, c.before, 80));
    Step(5);
    EXPECT_EQ(PipsOf(*screen), c.animated);
    EXPECT_EQ(TriggersSetOn("Layout/Template(Clone)"), std::vector<std::string>{c.pipTrigger});
    ASSERT_TRUE(PipsBecome(*screen, c.after, 25)) << "the tier now replaces the old one";
    // The tier's own animator is triggered once, for the change of tier; a move inside a tier
    // leaves it alone.
    EXPECT_EQ(TriggersSetOn("Window/Tier"), std::vector<std::string>{"Refresh"});
    ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
    // Screen and battle are both removed and two frames run, so the next case works with its own
    // screen and battle.
    screen->Close(0.0f);
    GameObject::DestroyImmediate(&arena->gameObject());
    Step(2);
  }
}

TEST_F(VersusResultTest, ArenaTierEdgesAreGuarded) {
  struct Case {
    const char* name;
    int16_t tier, subTier;
    // False means no outcome record is delivered at all, which differs from a delivered offset of
    // 0: the points section then stays hidden.
    bool outcome;
    int16_t offset;
    const char* pips;
  };
  // In the third and fourth rows the step back leaves the table: one above tier 9, sub-tier 1 and
  // one below tier 0, sub-tier 0. There is no earlier tier to show, so the tier now appears
  // without animation. In the last row the tier now is itself unknown and no pips appear.
  const Case cases[] = {
      {"offset 0: the unchanged tier, no animation", 3, 1, true, 0, "#.."},
      {"no outcome arrived: the tier as it is", 3, 2, false, 0, "##."},
      {"a defeat from above the top tier", 9, 1, true, -1, "#"},
      {"a victory from below the lowest tier", 0, 0, true, 1, "..."},
      {"a tier outside the table", 12, 1, true, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator::ClearRecords();
    ArenaAccount(c.tier, c.subTier);
    auto* arena = StartBattle<BattleModeArena>();
    if (c.outcome) ArenaOutcome(c.offset, 10, 5, 0, 2);
    UISystemBattleResult* screen = End(arena, BattleMode::Arena, BattleResult::Victory);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
    EXPECT_EQ(PipsOf(*screen), c.pips);
    EXPECT_TRUE(TriggersSetOn("Layout/Template(Clone)").empty());
    EXPECT_TRUE(TriggersSetOn("Window/Tier").empty());
    // The points depend on the record alone, so they show even for the tier outside the table.
    EXPECT_EQ(ShownAt(*screen, "Window/Main/ArenaPoints"), c.outcome) << "points only with the server's outcome";
    screen->Close(0.0f);
    GameObject::DestroyImmediate(&arena->gameObject());
    Step(2);
  }
}

// The performance line is chosen by result and losses: a victory with none fallen is "Perfect",
// one with two fallen is "Lost 2". A defeat shows the kill count from the record, here 3, and not
// the one unit that fell.
TEST_F(VersusResultTest, ArenaPointsFollowTheResultAndTheFallen) {
  struct Case {
    const char* name;
    BattleResult result;
    int fallen;
    int32_t payback;
    const char* performance;
  };
  const Case cases[] = {
      {"perfect victory", BattleResult::Victory, 0, 0, "Perfect"},
      {"victory with two fallen", BattleResult::Victory, 2, 4, "Lost 2"},
      {"defeat", BattleResult::Defeat, 1, 0, "Defeated 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArenaAccount(2, 1);
    auto* arena = StartBattle<BattleModeArena>();
    // Drops the units of the case before, which would otherwise count among the fallen.
    units.clear();
    for (int i = 0; i < 3; ++i) {
      TestUnit& unit = Place(1, AddHero(101 + i)->id());
      // The first c.fallen units are dead: with 2, units 0 and 1 have fallen and unit 2 lives.
      unit.mAlive = i >= c.fallen;
    }
    ArenaOutcome(1, 20, 15, c.payback, 3);
    UISystemBattleResult* screen = End(arena, BattleMode::Arena, c.result);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
    // The total is base plus performance plus payback: 20 + 15 = 35, and with a payback of 4
    // "Total 39".
    const std::string total = std::string("Total ").append(std::to_string(35 + c.payback));
    EXPECT_EQ(TextAt(*screen, "Window/Main/ArenaPoints/Total/Label"), total);
    EXPECT_EQ(TextAt(*screen, "Window/Main/ArenaPoints/Base/Right"), "20");
    EXPECT_EQ(TextAt(*screen, "Window/Main/ArenaPoints/Performance/Left"), c.performance);
    EXPECT_EQ(TextAt(*screen, "Window/Main/ArenaPoints/Performance/Right"), "15");
    // The payback row appears from 1 point up, so its text is checked only in that case.
    EXPECT_EQ(ShownAt(*screen, "Window/Main/ArenaPoints/Payback"), c.payback >= 1);
    if (c.payback >= 1) {
      EXPECT_EQ(TextAt(*screen, "Window/Main/ArenaPoints/Payback/Right"), std::to_string(c.payback));
    }
    screen->Close(0.0f);
    GameObject::DestroyImmediate(&arena->gameObject());
    Step(2);
  }
}

TEST_F(VersusResultTest, GuildWarShowsTheGuildAndItsGainedPoints) {
  // The guild record as the guild's load left it.
  LocalGuild::GuildInfo()->mID = 7;
  // The name carries a colour tag on purpose: the screen must show the tag as plain characters
  // instead of colouring the word.
  LocalGuild::GuildInfo()->mName = "<color=red>Wolves</color>";
  auto* war = StartBattle<BattleModeGuildWar>();
  // Only the last value, 35, reaches the points line; the 1200 before it is not what was gained.
  Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::GuildWarBattleResult)).I16(0).I32(1200).I32(35));
  UISystemBattleResult* screen = End(war, BattleMode::GuildWar, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(ShownAt(*screen, "Window/Name"));
  EXPECT_TRUE(ShownAt(*screen, "Window/GuildWarPoints"));
  const Text* name = screen->gameObject().GetComponentAt<Text>("Window/GuildWarPoints/Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(ShownText(name), "<color=red>Wolves</color>") << "a guild's name is never markup";
  EXPECT_EQ(TextAt(*screen, "Window/GuildWarPoints/Points"), "+35 guild points");
  ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
  EXPECT_FALSE(ShownAt(*screen, "ButtonToggle"));
  EXPECT_EQ(TriggersSetOn("ButtonLayout"), std::vector<std::string>{"RevealTop"});
  // The guild record is shared state and would otherwise carry over into later tests.
  LocalGuild::Clear();
}

TEST_F(VersusResultTest, FriendlyMatchShowsTheToggleAndNoSections) {
  auto* friendly = StartBattle<BattleModeFriendly>();
  UISystemBattleResult* screen = End(friendly, BattleMode::Friendly, BattleResult::Defeat);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
  EXPECT_TRUE(ShownAt(*screen, "ButtonToggle"));
  EXPECT_FALSE(ShownAt(*screen, "Window/Main/Team"));
  EXPECT_FALSE(ShownAt(*screen, "Window/Tier"));
  EXPECT_FALSE(ShownAt(*screen, "Window/Main/ArenaPoints"));
  EXPECT_FALSE(ShownAt(*screen, "Window/GuildWarPoints"));
  EXPECT_EQ(TriggersSetOn("ButtonLayout"), std::vector<std::string>{"RevealTop"});
}

// Guild chapter, Legion and Xarena: a growth row per hero of the player's team, then the
// drop list; a guild chapter not won shows its fixed drops instead of the drop list.
TEST_F(VersusResultTest, GuildModesGrowTheTeamThenListTheDrops) {
  struct Case {
    BattleMode mode;
    BattleResult result;
    bool dropList;
  };
  const Case cases[] = {
      {BattleMode::GuildChapter, BattleResult::Victory, true},
      {BattleMode::GuildChapter, BattleResult::Defeat, false},
      {BattleMode::Legion, BattleResult::Defeat, true},
      {BattleMode::Xarena, BattleResult::Victory, true},
  };
  for (const Case& c : cases) {
    // Mode and result are packed into one number so that a failure names the case: the last digit
    // is the result, the rest the mode.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.result));
    Animator::ClearRecords();
    // The plain base mode serves for every case, because the sequence follows the battle mode
    // passed to End() and not the class of the component.
    auto* held = StartBattle<BattleModeBase>();
    units.clear();
    Place(1, AddHero(101)->id());
    Place(1, AddHero(102)->id());
    // A unit on the other side, with no hero behind it; it must not get a growth row, so the count
    // below stays at 2.
    Place(2, 0);
    // The record is a count followed by three 32-bit values per drop, here one drop of 300.
    Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleDrop))
                .I16(1)
                .I32(static_cast<int32_t>(MerchType::Money0))
                .I32(0)
                .I32(300));
    UISystemBattleResult* screen = End(held, c.mode, c.result);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(ShownAt(*screen, "Window/Main/Team"));
    EXPECT_TRUE(screen->differenceInWindowHeight());
    ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
    int rows = 0;
    const GameObject* team = screen->gameObject().Find("Window/Main/Team");
    // Counts active clones only; the template they are made from carries another name.
    for (int i = 0; team && i < team->childCount(); ++i)
      rows += team->GetChild(i)->name() == "Template(Clone)" && team->GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(rows, 2) << "one row per hero of the player's";
    EXPECT_EQ(ShownAt(*screen, "ExtendSection"), c.dropList);
    if (c.mode == BattleMode::GuildChapter) {
      EXPECT_EQ(ShownAt(*screen, "FixedDropSection"), !c.dropList);
    }
    EXPECT_EQ(TriggersSetOn("ButtonLayout"), std::vector<std::string>{"RevealBottom"});
    screen->Close(0.0f);
    GameObject::DestroyImmediate(&held->gameObject());
    Step(2);
  }
}

TEST_F(VersusResultTest, ALostGuildChapterShowsItsFixedDropsAndAlwaysEnablesTheButtons) {
  // With drops: the fixed drop section opens and the buttons reveal below it.
  auto* held = StartBattle<BattleModeBase>();
  // Two drops, so the section's grid must end up with two active cells.
  Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleDrop))
              .I16(2)
              .I32(static_cast<int32_t>(MerchType::Money0))
              .I32(0)
              .I32(300)
              .I32(static_cast<int32_t>(MerchType::Money1))
              .I32(0)
              .I32(5));
  UISystemBattleResult* screen = End(held, BattleMode::GuildChapter, BattleResult::Defeat);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(ShownAt(*screen, "FixedDropSection")) << "hidden until the step";
  ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
  EXPECT_TRUE(ShownAt(*screen, "FixedDropSection"));
  EXPECT_EQ(TriggersSetOn("FixedDropSection"), std::vector<std::string>{"Reveal"});
  EXPECT_EQ(TriggersSetOn("ButtonLayout"), std::vector<std::string>{"RevealBottom"});
  int cells = 0;
  const GameObject* grid = screen->gameObject().Find("FixedDropSection/Scroll/Layout");
  for (int i = 0; grid && i < grid->childCount(); ++i) cells += grid->GetChild(i)->activeSelf() ? 1 : 0;
  EXPECT_EQ(cells, 2);
  screen->Close(0.0f);
  GameObject::DestroyImmediate(&held->gameObject());
  Step(2);

  // A screen without the section: no reveal, and the buttons still act.
  Animator::ClearRecords();
  held = StartBattle<BattleModeBase>();
  screen = End(held, BattleMode::GuildChapter, BattleResult::Defeat);
  ASSERT_NE(screen, nullptr);
  // Removed after the screen has opened but before the sequence reaches its fixed drop step, which
  // must then pass over the missing section and still finish.
  GameObject::DestroyImmediate(screen->gameObject().Find("FixedDropSection"));
  ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
  EXPECT_TRUE(TriggersSetOn("ButtonLayout").empty());
  screen->OnButtonConfirm();
  // The first half never pressed confirm, so the one load comes from this press.
  EXPECT_EQ(castleLoads.size(), 1u);
}
