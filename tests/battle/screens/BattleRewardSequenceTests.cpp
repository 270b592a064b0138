// The reward sequences of the battle result screen, driven by the battle-end
// frames the world server sends (175 base reward and drops, 173 drops, 171 the
// confirmed result) on the stepped game clock: the account roll and the
// level-up screen after it, the hero growth rows, the drop lists, the new-hero
// showcase, and buttons that act only once the last step has run.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ResultScreenFixture.h"
#include "battle/screens/UISystemBattleResultRewards.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnHelper.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "support/TestServer.h"
#include "tables/AccountLevelTable.h"
#include "tables/MerchInfo.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

// The sequence opens both screens by name, and the fixture registers its recorders under the same
// strings. A name that differs from the screen's leaves the recorder lists empty instead of
// failing to compile.
constexpr const char* kLevelUpScreenName = "UISystemAccountLevelUp";
constexpr const char* kHandbookDetailScreenName = "UISystemPawnHandbookDetail";

// A missing object or component reads as a marker string, so a wrong path fails its comparison
// with a readable value instead of dereferencing null.
std::string RewardLabel(UISystem& screen, std::string_view path) {
  const Text* text = screen.gameObject().GetComponentAt<Text>(path);
  return text ? text->text() : "<missing>";
}

// A path that names nothing reads as inactive too, so an EXPECT_FALSE also passes for an object
// that is not there. Check a path with an EXPECT_TRUE somewhere before relying on its negative.
bool RewardActive(UISystem& screen, std::string_view path) {
  const GameObject* o = screen.gameObject().Find(path);
  return o && o->activeSelf();
}

// A fill lies between 0 and 1, so -1 cannot be mistaken for an empty bar when the image is
// missing.
float RewardFill(UISystem& screen, std::string_view path) {
  const Image* image = screen.gameObject().GetComponentAt<Image>(path);
  return image ? image->fillAmount() : -1.0f;
}

// Hands the bytes straight to the world proxy's receive path, so the real message handlers run
// without a connection.
void ReceiveWorld(const TestFrame& frame) { ServerProxyManager::worldServerProxy().OnReceive(frame.bytes()); }

// 175: account experience, money, hero experience, then the drops.
TestFrame BaseRewardFrame(int32_t accountExp, int32_t money, int64_t heroExp, const std::vector<MerchInfo>& drops) {
  // The order and widths here are the frame's layout: two 32-bit values, one 64-bit value, then a
  // 16-bit count that has to match the number of drops written after it. An empty list writes the
  // count 0 and nothing more.
  TestFrame frame(static_cast<uint16_t>(PlayerMessage::BattleReward));
  frame.I32(accountExp).I32(money).I64(heroExp).I16(static_cast<int16_t>(drops.size()));
  // Each drop is three 32-bit values, 12 bytes, in the order type, mData0, mData1.
  for (const MerchInfo& m : drops) frame.I32(static_cast<int32_t>(m.mType)).I32(m.mData0).I32(m.mData1);
  return frame;
}

// Flattens a grid to (type, mData1) pairs in display order, so one comparison checks content,
// count and order together. mData0 is left out, and a null grid gives an empty list.
std::vector<std::pair<MerchType, int32_t>> GridCells(const UIModuleMerchandiseListing* grid) {
  std::vector<std::pair<MerchType, int32_t>> cells;
  if (!grid) return cells;
  for (int i = 0; i < grid->entryCount(); ++i)
    cells.emplace_back(grid->GetEntry(i)->info().mType, grid->GetEntry(i)->info().mData1);
  return cells;
}

// Whether the trigger was set on the animator of the object whose path ends so.
bool TriggerSet(std::string_view objectPath, std::string_view trigger) {
  // Searches the whole record of animator calls, so a hit means the trigger was set at some time,
  // not that it was the latest. Matching on the end of the path lets callers leave out the parents
  // above the screen.
  for (const AnimatorRecord& r : Animator::Records())
    if (r.call == "SetTrigger" && r.detail == trigger && r.target.ends_with(objectPath)) return true;
  return false;
}

}  // namespace

// Drives a battle to its result screen in a fixed order: a test first prepares account, handbook,
// team and placed pawns, then EndedBy delivers the frames and returns the screen, then EndBattle
// lets the sequence run, and StepUntil waits for the step under test. Until EndBattle the sequence
// stands still.
class BattleRewardSequenceTest : public ResultScreenTest {
 protected:
  BattleRewardSequenceTest() {
    // The expected labels in the tests are built from these strings: level 4 reads "Level 4", a
    // capped hero "MAX", and chapter 1005 "Chapter 1-5".
    Localization::Load(
        "ok=OK\nlevel_expression=Level {0}\nresult_return=Return\nmaze_result_continue=Continue\n"
        "experience_cap=MAX\nleaderboard_scoreformat_5=Chapter {0}-{1}\n");
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::SetLoaded();  // the caches' start empties the account
    // Both recorders note the game time of the opening, which lets the tests check when a screen
    // came up as well as how often.
    RegisteredScreen::RegisterShow(
        kLevelUpScreenName, [this](const RegisteredScreen::ShowArguments&) { levelUpOpened.push_back(Time::time()); });
    RegisteredScreen::RegisterShow(kHandbookDetailScreenName, [this](const RegisteredScreen::ShowArguments& args) {
      showcased.push_back({args.value0, args.value1, args.value2});
      showcasedAt.push_back(Time::time());
    });
    // Set after the LocalPlayer component has been added, since its start empties the account.
    // Guide step 3 is far enough for the hero showcase; step 1 is not.
    account().mLevel = 5;
    account().mCurrentChapter = 1005;
    account().mGuideStep = 3;
  }
  // The registered functions capture this fixture, so they have to be removed before it goes; a
  // later test opening one of the screens would otherwise write into a destroyed object.
  ~BattleRewardSequenceTest() override {
    RegisteredScreen::RegisterShow(kLevelUpScreenName, nullptr);
    RegisteredScreen::RegisterShow(kHandbookDetailScreenName, nullptr);
  }

  // The account stood at (level, exp) before the battle and is at (newLevel,
  // newExp) now.
  static void AccountMoved(int16_t level, int64_t exp, int16_t newLevel, int64_t newExp) {
    // The old state is written directly and the new one arrives as a server frame, so the account
    // has both a state to roll from and one to end on.
    account().mLevel = level;
    account().mExperience = exp;
    ReceiveWorld(TestFrame(static_cast<uint16_t>(PlayerMessage::AccountLevelUpdate)).I16(newLevel).I64(newExp));
  }

  // The last value is the total owned, which decides whether a dropped hero is new: the showcase
  // test treats 0 and 1 as new and 2 as already owned.
  static void HandbookRecord(int32_t kind, int32_t total) {
    ReceiveWorld(
        TestFrame(static_cast<uint16_t>(PlayerMessage::PlayerPawnHandbookUpdate)).I32(kind).I16(1).I16(0).I32(total));
  }

  // The battle's end as the server reports it: the reward, then the confirmed
  // result.
  UISystemBattleResult* EndedBy(BattleMode battleMode, BattleResult result, const TestFrame& reward,
                                int32_t chapter = 1) {
    // The chapter matters only to a test that reads the header without an account; the others keep
    // the default 1.
    BattlePersistentInfo::SetBattleInfo(battleMode, chapter);
    Step();  // the battle listens from its first frame on
    ReceiveWorld(reward);
    // The state is set by hand between the two frames, so the confirmed result meets a battle
    // whose end is already pending.
    mode->mState = BattleState::EndPending;
    ReceiveWorld(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleEnd)).I16(static_cast<int16_t>(result)));
    // Two frames bring the screen up. The lookup gives null if none opened, which is why callers
    // assert on the result before using it.
    Step(2);
    return UISystem::Get<UISystemBattleResult>();
  }

  // Plays the sequence through the header: the battle's end states have played.
  void ThroughHeader() {
    // 23 frames of 1/16 s are 1.4375 s, just past the 1.4 s the header takes (22.4 frames).
    EndBattle();
    Step(23);  // 0.7 + 0.35 + 0.35 s of header and the frames around it
  }

  std::vector<float> levelUpOpened;
  // Runs parallel to showcasedAt: entry i of one belongs to entry i of the other. The three values
  // are the arguments the detail screen was shown with.
  std::vector<std::vector<int32_t>> showcased;
  std::vector<float> showcasedAt;
};

TEST_F(BattleRewardSequenceTest, ACampaignVictoryListsTheRewardThenTheDropsAndOnlyThenTheButtonsAct) {
  UISystemBattleResult* screen = EndedBy(
      BattleMode::Campaign, BattleResult::Victory,
      BaseRewardFrame(0, 1200, 340, {MerchInfo::Of(MerchType::Summon, 0, 2), MerchInfo::Of(MerchType::Money1, 0, 30)}));
  ASSERT_NE(screen, nullptr);
  // The second drop frame arrives when the screen already exists but the sequence has not begun.
  // Its ore must still join the list, after the drops of the first frame.
  ReceiveWorld(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleDrop))
                   .I16(1)
                   .I32(static_cast<int32_t>(MerchType::Ore))
                   .I32(0)
                   .I32(5));
  EXPECT_FALSE(RewardActive(*screen, "ExtendSection"));
  EXPECT_FALSE(RewardActive(*screen, "Window")) << "the window waits for the battle's end states";
  // 60 frames are 3.75 s, longer than the whole header, so a sequence that ran without waiting for
  // the end states would be caught here.
  Step(60);
  EXPECT_FALSE(screen->loadFinish());

  EndBattle();
  ASSERT_TRUE(StepUntil([&] { return RewardActive(*screen, "ExtendSection"); }));
  EXPECT_TRUE(RewardActive(*screen, "Window"));
  // Account experience 0 is left out; hero experience, money, then the drops in
  // order.
  const std::vector<std::pair<MerchType, int32_t>> expected = {{MerchType::PawnExp, 340},
                                                               {MerchType::Money0, 1200},
                                                               {MerchType::Summon, 2},
                                                               {MerchType::Money1, 30},
                                                               {MerchType::Ore, 5}};
  EXPECT_EQ(GridCells(screen->dropGrid()), expected);
  // The buttons have two places: the bottom when a reward list is shown above them, the top when
  // there is none. Checking both triggers makes sure only one of them was set.
  EXPECT_TRUE(TriggerSet("BattleResult/ButtonLayout", "RevealBottom"));
  EXPECT_FALSE(TriggerSet("BattleResult/ButtonLayout", "RevealTop"));
  EXPECT_TRUE(TriggerSet("BattleResult/ExtendSection", "Reveal"));

  // Pressed on purpose while the sequence is still running. The list is already visible at this
  // point, so visibility alone must not enable the button.
  screen->OnButtonConfirm();
  EXPECT_TRUE(castleLoads.empty()) << "inert until the last wait has passed";
  // 14 frames are 0.875 s and still inside the last wait; the next four must end it. Together they
  // pin the wait to about one second after the list appears.
  Step(14);
  EXPECT_FALSE(screen->loadFinish());
  ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }, 4));
  screen->OnButtonConfirm();
  EXPECT_EQ(castleLoads.size(), 1u);
}

// The offline battle tool has no signed-in account: its campaign result shows no name
// and no account row (rather than a level 0), and names the chapter that was played.
TEST_F(BattleRewardSequenceTest, WithoutASignedInAccountTheResultHidesTheAccountRowAndNamesTheChapterPlayed) {
  // The signed-in pass has to come first, because clearing the account for the offline pass is not
  // undone inside the loop.
  for (const bool signedIn : {true, false}) {
    SCOPED_TRACE(signedIn ? "signed in" : "offline");
    if (!signedIn) LocalPlayer::Clear();
    UISystemBattleResult* screen =
        EndedBy(BattleMode::Campaign, BattleResult::Victory, BaseRewardFrame(0, 0, 0, {}), 1002);
    ASSERT_NE(screen, nullptr);
    EndBattle();
    ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
    EXPECT_EQ(RewardActive(*screen, "Window/Account"), signedIn);
    EXPECT_EQ(RewardActive(*screen, "Window/Name"), signedIn);
    EXPECT_TRUE(RewardActive(*screen, "Window/Main/Team"));
    // The battle played is chapter 1002 in both passes. With an account the header follows the
    // account's current chapter 1005, giving 1-5; without one it falls back to the battle's own,
    // giving 1-2.
    EXPECT_EQ(RewardLabel(*screen, "Header/Chapter"), signedIn ? "Chapter 1-5" : "Chapter 1-2");
    screen->Close(0.0f);
    Step(2);
    // The next pass ends the same battle object again, so its state has to go back to running
    // after the old screen is closed.
    mode->mState = BattleState::InProgress;
  }
}

// Every amount is 0 and there are no drops, so no cell would be listed; the sequence then skips
// the list and still has to finish.
TEST_F(BattleRewardSequenceTest, WithoutRewardOrDropsTheButtonsRevealAtTheTop) {
  UISystemBattleResult* screen = EndedBy(BattleMode::Challenge, BattleResult::Victory, BaseRewardFrame(0, 0, 0, {}));
  ASSERT_NE(screen, nullptr);
  EndBattle();
  ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
  EXPECT_FALSE(RewardActive(*screen, "ExtendSection"));
  EXPECT_TRUE(TriggerSet("BattleResult/ButtonLayout", "RevealTop"));
  EXPECT_FALSE(TriggerSet("BattleResult/ButtonLayout", "RevealBottom"));
}

TEST_F(BattleRewardSequenceTest, TheAccountRollTakesItsTimeShowsTheLevelUpAndOpensTheLevelUpScreen) {
  struct Case {
    const char* name;
    int16_t level;
    int64_t exp;
    // Sent as the account experience of the reward frame, and also the number the growth label
    // must end on.
    int32_t gain;
    int16_t newLevel;
    int rollFrames;  // frames of 1/16 s until the roll has drawn the whole gain
    const char* shownLevel;
    const char* shownExp;
    bool effect;
    bool levelUp;
  };
  // The frame counts are the durations rounded up to whole frames: 0.3 s is 4.8 frames, so 5, and
  // 0.5 s is exactly 8. In the last case 245000 less the 199680 shown is the 45320 that level 59
  // takes; the rest exceeds the 46480 of level 60 but is not carried further.
  const Case cases[] = {
      // 30 takes 0.3 s (five frames); no level passed.
      {"small gain", 3, 100, 30, 3, 5, "Level 3", "130/520", false, false},
      // 100 and above take 0.5 s; 250 + 400 carries past the 520 of level 3.
      {"level passed", 3, 250, 400, 4, 8, "Level 4", "130/800", true, true},
      // The carry stops at the table's highest level, whatever the gain.
      {"top level", 59, 45000, 200000, 60, 8, "Level 60", "199680/46480", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by all cases, so it is emptied here for the count at the end to cover
    // one case only.
    levelUpOpened.clear();
    // The new experience is sent as the plain sum, without the carry. In the second case the
    // account gets level 4 with 650, and the label has to read 650 - 520 = 130.
    AccountMoved(c.level, c.exp, c.newLevel, c.exp + c.gain);
    UISystemBattleResult* screen =
        EndedBy(BattleMode::Campaign, BattleResult::Victory, BaseRewardFrame(c.gain, 0, 0, {}));
    ASSERT_NE(screen, nullptr);
    // The same "+0" serves below to detect the start of the roll, so it has to be on the label
    // beforehand.
    EXPECT_EQ(RewardLabel(*screen, "Window/Account/Growth"), "+0");
    ThroughHeader();
    ASSERT_TRUE(StepUntil([&] { return RewardLabel(*screen, "Window/Account/Growth") != "+0"; }, 30));
    // The label first changes at the end of the roll's first frame, so the roll began one frame
    // earlier. Without the subtraction the small gain would measure 4 frames instead of 5.
    const float rollStart = Time::time() - kBattleFrame;
    ASSERT_TRUE(
        StepUntil([&] { return RewardLabel(*screen, "Window/Account/Growth") == "+" + std::to_string(c.gain); }));
    // Multiples of 1/16 s are exact in binary floating point, so the times can be compared this
    // tightly.
    EXPECT_FLOAT_EQ(Time::time() - rollStart, static_cast<float>(c.rollFrames) * kBattleFrame);
    EXPECT_EQ(RewardLabel(*screen, "Window/Account/Level"), c.shownLevel);
    EXPECT_EQ(RewardLabel(*screen, "Window/Account/Slider/Label"), c.shownExp);
    EXPECT_EQ(RewardActive(*screen, "Window/Account/Slider/Effect"), c.effect);
    ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
    EXPECT_EQ(levelUpOpened.size(), c.levelUp ? 1u : 0u);
    screen->Close(0.0f);
    Step(2);
    mode->mState = BattleState::InProgress;
  }
}

TEST_F(BattleRewardSequenceTest, TheSequenceWaitsForTheOpenLevelUpScreen) {
  // Removes the fixture's recorder, so the name has no show function behind it and the sequence
  // gets no screen to wait for.
  RegisteredScreen::RegisterShow(kLevelUpScreenName, nullptr);
  LogCapture log;
  // 500 + 60 passes the 520 of level 3, so the sequence does reach the step that opens the
  // level-up screen.
  AccountMoved(3, 500, 4, 560);
  UISystemBattleResult* screen = EndedBy(BattleMode::Campaign, BattleResult::Victory, BaseRewardFrame(60, 0, 0, {}));
  ASSERT_NE(screen, nullptr);
  EndBattle();
  // The level-up screen is not in this build: the sequence says so and goes on.
  ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
  EXPECT_TRUE(log.Contains(kLevelUpScreenName));
}

TEST_F(BattleRewardSequenceTest, EachOwnedHeroOfTheTeamGetsAGrowthRowThatEndsOnItsHeroesState) {
  const auto hero = AddHero(1001);
  const auto capped = AddHero(1002);
  // No team is set up in this test, and these 120 stay the hero's last growth until the row shows
  // them.
  hero->GainExp(120);
  Place(1, hero->id());
  // Four pawns are placed but only two rows may follow: an unknown id and a pawn on side 2 are
  // both passed over. The rows keep the order of placement, so the capped hero comes second.
  Place(1, 9999);          // not one of the player's heroes
  Place(2, capped->id());  // an enemy
  Place(1, capped->id());
  // Writes the level straight into the instance, which puts the hero on its soft cap without
  // gaining experience. Its growth has to stay 0 for the "+0" and the minimum roll speed checked
  // below.
  const_cast<DataStructure::PawnInstance&>(capped->instance()).mLevel = static_cast<int16_t>(capped->softLevelCap());
  capped->UpdateLevelAndExp();

  UISystemBattleResult* screen = EndedBy(BattleMode::Campaign, BattleResult::Defeat, BaseRewardFrame(0, 0, 0, {}));
  ASSERT_NE(screen, nullptr);
  EndBattle();
  ASSERT_TRUE(StepUntil([&] { return !screen->growthEntries().empty(); }));
  ASSERT_EQ(screen->growthEntries().size(), 2u);
  const auto& first = *screen->growthEntries()[0];
  const auto& second = *screen->growthEntries()[1];
  // The rows start and end on the hero's current state: the first tick ends
  // them.
  EXPECT_TRUE(first.finished());
  EXPECT_TRUE(second.finished());
  // 120 / 1.5 = 80. The capped hero's 0 / 1.5 = 0 is raised to the minimum of 50.
  EXPECT_FLOAT_EQ(first.rollSpeed(), 80.0f) << "the growth over 1.5 s";
  EXPECT_FLOAT_EQ(second.rollSpeed(), 50.0f) << "never slower than 50 a second";
  GameObject* row = first.root();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetComponentAt<Text>("Growth")->text(), "+120");
  EXPECT_EQ(row->GetComponentAt<Text>("DynamicLevel")->text(), "Level " + std::to_string(hero->level()));
  EXPECT_EQ(row->GetComponentAt<Text>("Slider/Exp")->text(),
            std::to_string(hero->exp()) + "/" + std::to_string(PawnHelper::LevelUpRequiringExperience(hero->level())));
  EXPECT_FALSE(row->Find("Slider/Effect")->activeSelf());
  GameObject* cappedRow = second.root();
  // On the cap there is no next level to measure against, so the label shows the cap word instead
  // of a fraction and the bar is full.
  EXPECT_EQ(cappedRow->GetComponentAt<Text>("Slider/Exp")->text(), "MAX");
  EXPECT_FLOAT_EQ(cappedRow->GetComponentAt<Image>("Slider")->fillAmount(), 1.0f);
  EXPECT_EQ(cappedRow->GetComponentAt<Text>("Growth")->text(), "+0");
  // The hero's previous state is now its current one.
  EXPECT_EQ(hero->prevLevel(), hero->level());
  EXPECT_EQ(hero->prevExp(), hero->exp());
  ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
}

// The battle's team as the battle start set it up: a member per hero id, lent by the aid
// entry when aidID is not 0.
void SetUpTeam(const std::vector<std::pair<int32_t, int64_t>>& members) {
  // Call this before EndedBy: the hero experience is given out to this team while the frames are
  // handled, before the screen is returned.
  BattlePersistentInfo::Team team;
  for (auto [id, aidID] : members) {
    auto member = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
    member->mPawnInstance.mID = id;
    member->mPawnInstance.mAidID = aidID;
    team.push_back(member);
  }
  BattlePersistentInfo::SetPlayerTeam(std::move(team));
}

TEST_F(BattleRewardSequenceTest, TheRewardsHeroExperienceLevelsTheTeamsOwnHeroesAndTheirRowsShowTheGrowth) {
  const auto hero = AddHero(1001);
  const auto bystander = AddHero(1002);  // owned, and its id is the lent hero's
  const int32_t firstLevel = PawnHelper::LevelUpRequiringExperience(1);
  ASSERT_GT(firstLevel, 0);
  // One level's requirement plus 7 takes a fresh level 1 hero to level 2 with exactly 7 left over,
  // which tells a proper carry from a reset to 0.
  const int32_t gain = firstLevel + 7;
  // The second member has an aid id, so it is lent, yet its hero id equals one the player owns.
  // Matching by id alone would wrongly level the owned hero.
  SetUpTeam({{hero->id(), 0}, {bystander->id(), 7001}});
  Place(1, hero->id());
  Place(1, bystander->id());

  // The levels are checked before EndBattle, because the experience is applied when the frames
  // arrive and not when the rows play.
  UISystemBattleResult* screen = EndedBy(BattleMode::Campaign, BattleResult::Victory, BaseRewardFrame(0, 0, gain, {}));
  ASSERT_NE(screen, nullptr);
  // The hero has levelled locally, its growth recorded; the lent hero's id names an own
  // hero that was not in the battle, which gains nothing.
  EXPECT_EQ(hero->level(), 2);
  EXPECT_EQ(hero->exp(), 7);
  EXPECT_EQ(hero->lastGrowth(), gain);
  EXPECT_EQ(bystander->level(), 1);
  EXPECT_EQ(bystander->exp(), 0);
  EXPECT_EQ(bystander->lastGrowth(), 0);

  EndBattle();
  ASSERT_TRUE(StepUntil([&] { return screen->growthEntries().size() == 2u; }));
  ASSERT_TRUE(StepUntil([&] { return screen->growthEntries()[0]->finished(); }));
  GameObject* row = screen->growthEntries()[0]->root();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetComponentAt<Text>("Growth")->text(), "+" + std::to_string(gain));
  EXPECT_EQ(row->GetComponentAt<Text>("DynamicLevel")->text(), "Level 2");
  // The growth label shows the full gain while the bar shows only what is left after the level: 7
  // of level 2's requirement.
  EXPECT_EQ(row->GetComponentAt<Text>("Slider/Exp")->text(),
            "7/" + std::to_string(PawnHelper::LevelUpRequiringExperience(2)));
  ASSERT_TRUE(StepUntil([&] { return screen->growthEntries()[1]->finished(); }));
  // The lent hero still gets a row, as it stood on the field, but one without growth.
  EXPECT_EQ(screen->growthEntries()[1]->root()->GetComponentAt<Text>("Growth")->text(), "+0");
}

TEST_F(BattleRewardSequenceTest, ABattleWithoutHeroExperienceShowsNoGrowthLeftFromAnEarlierOne) {
  const auto hero = AddHero(1001);
  hero->GainExp(70);  // an earlier battle's growth
  // Forgetting the old growth must not take back the experience it stood for, so the amount is
  // kept for comparison.
  const int32_t expBefore = hero->exp();
  SetUpTeam({{hero->id(), 0}});
  Place(1, hero->id());
  // The reward has account experience but no hero experience, so any growth on the row could only
  // come from the earlier 70.
  UISystemBattleResult* screen = EndedBy(BattleMode::Campaign, BattleResult::Defeat, BaseRewardFrame(5, 0, 0, {}));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(hero->lastGrowth(), 0) << "the battle's start forgot it";
  EXPECT_EQ(hero->exp(), expBefore);
  EndBattle();
  ASSERT_TRUE(StepUntil([&] { return !screen->growthEntries().empty() && screen->growthEntries()[0]->finished(); }));
  EXPECT_EQ(screen->growthEntries()[0]->root()->GetComponentAt<Text>("Growth")->text(), "+0");
}

TEST_F(BattleRewardSequenceTest, ADefeatStillRollsTheAccountAndListsTheDrops) {
  AccountMoved(3, 100, 3, 140);
  UISystemBattleResult* screen = EndedBy(BattleMode::Campaign, BattleResult::Defeat,
                                         BaseRewardFrame(40, 0, 0, {MerchInfo::Of(MerchType::Money0, 0, 9)}));
  ASSERT_NE(screen, nullptr);
  EndBattle();
  ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
  EXPECT_EQ(RewardLabel(*screen, "Window/Account/Growth"), "+40");
  EXPECT_EQ(RewardLabel(*screen, "Window/Account/Slider/Label"), "140/520");
  EXPECT_NEAR(RewardFill(*screen, "Window/Account/Slider"), 140.0f / 520.0f, 1e-6f);
  // The reward's own money is 0 and gets no cell, so the single Money0 cell is the drop of 9,
  // listed after the account experience.
  const std::vector<std::pair<MerchType, int32_t>> expected = {{MerchType::AccountExp, 40}, {MerchType::Money0, 9}};
  EXPECT_EQ(GridCells(screen->dropGrid()), expected);
}

TEST_F(BattleRewardSequenceTest, NewHeroesAmongTheDropsAreShowcasedOneAfterAnother) {
  HandbookRecord(1001, 1);
  HandbookRecord(1002, 0);
  HandbookRecord(1003, 2);  // already owned twice: not new
  const std::vector<MerchInfo> drops = {MerchInfo::Of(MerchType::Pawn, 1001, 3), MerchInfo::Of(MerchType::Money0, 0, 5),
                                        MerchInfo::Of(MerchType::Pawn, 1003, 1),
                                        MerchInfo::Of(MerchType::Pawn, 1002, 4),
                                        MerchInfo::Of(MerchType::Pawn, 1004, 1)};  // no record: not new
  UISystemBattleResult* screen = EndedBy(BattleMode::Campaign, BattleResult::Victory, BaseRewardFrame(0, 0, 0, drops));
  ASSERT_NE(screen, nullptr);
  EndBattle();
  const float ended = Time::time();
  ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
  // Each entry holds the drop's two data values followed by 1. The order is that of the drops,
  // with the money and the heroes that are not new passed over.
  const std::vector<std::vector<int32_t>> expected = {{1001, 3, 1}, {1002, 4, 1}};
  EXPECT_EQ(showcased, expected);
  ASSERT_EQ(showcasedAt.size(), 2u);
  // Each after its own 0.5 s; the second after the first's 0.5 s open and 0.4 s
  // after.
  EXPECT_NEAR(showcasedAt[0] - ended, 0.5f, kBattleFrame * 1.5f);
  // 0.5 s open, 0.4 s after it and the second hero's own 0.5 s add up to 1.4 s. The tolerance of
  // one and a half frames allows for steps that end between frames.
  EXPECT_NEAR(showcasedAt[1] - showcasedAt[0], 1.4f, kBattleFrame * 1.5f);
}

TEST_F(BattleRewardSequenceTest, NoShowcaseOnADefeatOrBeforeTheTutorialsSecondStep) {
  // A total of 0 makes the hero new, so nothing but the result or the guide step can suppress the
  // showcase.
  HandbookRecord(1001, 0);
  const std::vector<MerchInfo> drops = {MerchInfo::Of(MerchType::Pawn, 1001, 3)};
  struct Case {
    BattleResult result;
    int32_t guideStep;
  };
  // Each case changes one condition only: a defeat with the tutorial far enough, then a victory
  // with it too early.
  for (const Case& c : {Case{BattleResult::Defeat, 3}, Case{BattleResult::Victory, 1}}) {
    SCOPED_TRACE(c.guideStep);
    account().mGuideStep = c.guideStep;
    UISystemBattleResult* screen = EndedBy(BattleMode::Campaign, c.result, BaseRewardFrame(0, 0, 0, drops));
    ASSERT_NE(screen, nullptr);
    EndBattle();
    ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
    EXPECT_TRUE(showcased.empty());
    screen->Close(0.0f);
    Step(2);
    mode->mState = BattleState::InProgress;
  }
}

TEST_F(BattleRewardSequenceTest, RangingShowsItsOwnDropListSortedByType) {
  UISystemBattleResult* screen = EndedBy(
      BattleMode::Ranging, BattleResult::Victory,
      BaseRewardFrame(0, 300, 0, {MerchInfo::Of(MerchType::Summon, 0, 1), MerchInfo::Of(MerchType::Money1, 0, 8)}));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(RewardActive(*screen, "RangingRoot"));
  EndBattle();
  ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
  EXPECT_FALSE(RewardActive(*screen, "ExtendSection"));
  EXPECT_TRUE(RewardActive(*screen, "RangingRoot"));
  EXPECT_EQ(RewardLabel(*screen, "RangingRoot/TotalDamage"), "0");
  EXPECT_EQ(RewardLabel(*screen, "RangingRoot/DropBox/Number"), "x0");
  std::vector<std::pair<MerchType, int32_t>> cells = GridCells(screen->rangingDropGrid());
  // The 300 money and the two drops; both experience amounts are 0 and left out.
  ASSERT_EQ(cells.size(), 3u);
  for (std::size_t i = 1; i < cells.size(); ++i)
    EXPECT_LE(static_cast<int32_t>(cells[i - 1].first), static_cast<int32_t>(cells[i].first));
}

TEST_F(BattleRewardSequenceTest, ExploreAndMazeRunTheRewardStepsAndConfirmClosesOnlyTheScreen) {
  for (BattleMode m : {BattleMode::Explore, BattleMode::Maze}) {
    SCOPED_TRACE(static_cast<int>(m));
    UISystemBattleResult* screen = EndedBy(m, BattleResult::Victory, BaseRewardFrame(0, 50, 0, {}));
    ASSERT_NE(screen, nullptr);
    EndBattle();
    ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }));
    EXPECT_EQ(GridCells(screen->dropGrid()).size(), 1u);
    // Unlike after a campaign battle, confirming here must not load the castle: the screen closes
    // and the player stays where he was.
    screen->OnButtonConfirm();
    EXPECT_TRUE(screen->closing());
    EXPECT_TRUE(castleLoads.empty());
    // Confirm closes the screen over time, so this waits 40 frames, 2.5 s, before the next mode
    // reuses the battle.
    Step(40);
    mode->mState = BattleState::InProgress;
  }
}

TEST_F(BattleRewardSequenceTest, WithoutABattleTheWindowStaysHiddenAndTheListIsEmpty) {
  // With no battle there are no end states to wait for and no rewards to read, so the screen is
  // shown directly instead of through the server frames.
  GameObject::Destroy(battle);
  Step();
  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 1);
  UISystemBattleResult::Show(BattleResult::Victory);
  Step(2);
  UISystemBattleResult* screen = UISystem::Get<UISystemBattleResult>();
  ASSERT_NE(screen, nullptr);
  // 20 frames are 1.25 s, less than the 1.4 s of the header alone, so the limit proves that the
  // earlier steps were skipped.
  ASSERT_TRUE(StepUntil([&] { return screen->loadFinish(); }, 20)) << "only the last wait";
  EXPECT_FALSE(RewardActive(*screen, "Window"));
  EXPECT_FALSE(RewardActive(*screen, "ExtendSection"));
  EXPECT_TRUE(showcased.empty());
}
