// The battle result screen: how a battle's end opens it, what its set-up shows for each
// mode and result, the header and defeat hints over game time, and what the buttons do
// once (and only once) the sequence has finished.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ResultScreenFixture.h"
#include "battle/EventParamsBattleInfo.h"
#include "core/EventEnum.h"
#include "hub/CastleSession.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "support/TestServer.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/GuidanceManager.h"

namespace {

using Destination = CastleSession::ToDestinationType;

// Yields "<missing>" both when the path finds no object and when the object has no Text, so a
// wrong path fails the comparison with a readable value instead of dereferencing null.
std::string LabelOf(UISystem& screen, std::string_view path) {
  GameObject* o = screen.gameObject().Find(path);
  const Text* text = o ? o->GetComponent<Text>() : nullptr;
  return text ? text->text() : "<missing>";
}

// Both handlers append to one list, so a test can check how often each event came and the order
// across the two kinds. Each entry pairs the event with the chapter its info carried.
struct OutcomeListener {
  std::vector<std::pair<EventEnum, int32_t>> heard;
  void Success(EventParams::BattleInfo info) { heard.emplace_back(EventEnum::BattleSuccess, info.chapter); }
  void Fail(EventParams::BattleInfo info) { heard.emplace_back(EventEnum::BattleFail, info.chapter); }
};

// Reads the button's own flag and ignores its parents. The button layout stays hidden until the
// window is revealed, so this lets a test check what the set-up chose before the battle has ended.
// A null button counts as not shown.
bool Shown(const Button* button) { return button && button->gameObject().activeSelf(); }

}  // namespace

class BattleResultTest : public ResultScreenTest {
 protected:
  // Chapter 1005 counts as a guided chapter: a campaign defeat there starts the tutorial and
  // offers no retry. Tests that need a later chapter set 2002 before they open the screen, because
  // the set-up reads the chapter then.
  BattleResultTest() {
    account().mLevel = 5;
    account().mCurrentChapter = 1005;
  }

  // Opens the screen and plays the battle's end and the whole sequence.
  UISystemBattleResult* Finished(BattleMode battleMode, BattleResult result) {
    // The checks here are EXPECT because ASSERT can only be used in functions that return void. A
    // failed opening therefore returns null, and callers must assert on the pointer before using
    // it.
    UISystemBattleResult* screen = OpenResult(battleMode, result);
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    EndBattle();
    // The screen is returned even if the sequence does not finish in time; the test is then
    // already marked as failed.
    EXPECT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
    return screen;
  }
};

// A draw shares the defeat scene, but result() must still report Draw, so the scene alone does not
// tell the two apart.
TEST_F(BattleResultTest, TheConfirmedResultOpensTheSceneOfItsOutcome) {
  struct Case {
    BattleResult result;
    const char* scene;
  };
  for (const Case& c :
       {Case{BattleResult::Victory, "BattleResultVictory"}, Case{BattleResult::Defeat, "BattleResultDefeat"},
        Case{BattleResult::Draw, "BattleResultDefeat"}}) {
    SCOPED_TRACE(c.scene);
    UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, c.result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->additiveScene(), c.scene);
    EXPECT_EQ(screen->result(), c.result);
    // The cases share one fixture, so each closes its screen and lets two frames pass before the
    // next case opens its own.
    screen->Close(0.0f);
    Step(2);
  }
}

TEST_F(BattleResultTest, TheSequenceWaitsForTheBattlesEndAndOnlyThenTheButtonsAct) {
  UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->window()->activeSelf()) << "the window waits for the header";
  // A step is 1/16 s of game time, so this is 6.25 s, well over the 2.4 s the sequence needs. Time
  // alone must not finish it; only the battle's end may start it.
  Step(100);
  EXPECT_FALSE(screen->loadFinish()) << "the battle's end states have not played yet";
  // This early press must be dropped, not kept for later. The check after the second press expects
  // exactly one castle load, which would fail if this one were carried out late.
  screen->OnButtonConfirm();
  EXPECT_TRUE(castleLoads.empty());

  EndBattle();
  // Header 0.7 + 0.35, background 0.35, last wait 1 s: 2.4 s of game time after the end,
  // and a frame each for the hero rows and the drop list.
  Step(38);
  // 38 frames are 2.375 s, just short of the 2.4 s of waits, so the window is up while the last
  // wait still runs. The 39th frame passes 2.4 s, and the limit of 5 more leaves room for the two
  // extra frames.
  EXPECT_TRUE(screen->window()->activeSelf());
  EXPECT_FALSE(screen->loadFinish());
  ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }, 5));
  screen->OnButtonConfirm();
  EXPECT_EQ(castleLoads, std::vector<int32_t>{static_cast<int32_t>(Destination::Nothing)});
}

// The banner comes once the last fall has played out, not at the end of the battle that
// the deciding death brings; a fall that never ends holds it a bounded time only.
TEST_F(BattleResultTest, TheBannerWaitsForTheLastFallToPlayOut) {
  // The case that never ends must stay last. Placed units remain in the battle, so a unit still
  // falling would hold back the banner of any case after it.
  const struct {
    const char* name;
    int fallFrames;  // frames the fall lasts after the end; -1: it never ends
    int bannerBy;    // frames after the end by which the banner shows
  } cases[] = {{"no fall", 0, 2}, {"a fall of 1 s", 16, 18}, {"a fall that never ends", -1, 52}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode is shared by the cases and the previous one has ended its battle, so the state is
    // put back before the next screen opens.
    mode->mState = BattleState::EndPending;
    TestUnit& fallen = Place(1, 0);  // the earlier cases' units have finished falling
    fallen.mAlive = false;
    // Both 16 and -1 start the unit falling; only 0 leaves it dead but at rest.
    fallen.mFalling = c.fallFrames != 0;
    UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, BattleResult::Defeat);
    ASSERT_NE(screen, nullptr);
    GameObject* header = screen->gameObject().FindDeep("Header");
    ASSERT_NE(header, nullptr);
    EndBattle();
    int frame = 0;
    // frame counts the steps taken since the end. For 16, the flag drops just before the 17th
    // step, so a banner shown by that step leaves frame at 17, inside the range 16 to 18. For -1
    // the flag never drops. The cap of 80 keeps a banner that never shows from looping forever; it
    // then fails the upper bound.
    for (; frame < 80 && !header->activeSelf(); ++frame) {
      if (frame == c.fallFrames) fallen.mFalling = false;
      Step();
    }
    EXPECT_LE(frame, c.bannerBy);
    if (c.fallFrames > 0) {
      EXPECT_GE(frame, c.fallFrames) << "not while the unit still falls";
    }
    if (c.fallFrames < 0) {
      // 40 frames are 2.5 s and the upper bound of 52 is 3.25 s, so the wait for a fall may give
      // up only between the two.
      EXPECT_GE(frame, 40) << "the limit, not before";
    }
    screen->Close(0.0f);
    Step(2);
  }
}

TEST_F(BattleResultTest, NoButtonShowsUntilTheBattleHasEndedAndTheWindowIsRevealed) {
  // The reward sequence, its defeat variant, and the basic sequence of a mode with no
  // reward steps installed.
  struct Case {
    BattleMode mode;
    BattleResult result;
  };
  for (const Case& c :
       {Case{BattleMode::Campaign, BattleResult::Victory}, Case{BattleMode::Campaign, BattleResult::Defeat},
        Case{BattleMode::Arena, BattleResult::Victory}}) {
    // Puts mode and result into one number, with the result as the last digit, so that a failure
    // names its case.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.result));
    // Each case starts again in the final countdown, since the case before it ended the battle on
    // the same mode object.
    mode->mState = BattleState::EndCountdown;
    UISystemBattleResult* screen = OpenResult(c.mode, c.result);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->buttonLayout(), nullptr);
    Step(60);
    // activeInHierarchy also takes the parents into account. A button may already be switched on
    // by the set-up, yet must stay invisible as long as its layout or window is hidden.
    EXPECT_FALSE(screen->buttonLayout()->activeInHierarchy()) << "the fight's last seconds still play";
    EXPECT_FALSE(screen->confirmButton()->gameObject().activeInHierarchy());
    EndBattle();
    ASSERT_TRUE(StepUntil([screen] { return screen->window()->activeSelf(); }));
    EXPECT_TRUE(screen->buttonLayout()->activeInHierarchy()) << "the buttons come with the window";
    ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
    // Either button will do, because a victory in the last chapter of the catalog shows the claim
    // button in place of confirm.
    EXPECT_TRUE(screen->confirmButton()->gameObject().activeInHierarchy() ||
                screen->receiveBonusButton()->gameObject().activeInHierarchy());
    screen->Close(0.0f);
    Step(2);
  }
}

TEST_F(BattleResultTest, ModesWithoutASequenceEnableConfirmAtOnce) {
  for (BattleMode m : {BattleMode::Realm, BattleMode::TestBattle, BattleMode::TestChallenge, BattleMode::Replay}) {
    SCOPED_TRACE(static_cast<int>(m));
    // Confirm adds one load per case, so the list is emptied for the exact comparison below to
    // hold in each round.
    castleLoads.clear();
    UISystemBattleResult* screen = OpenResult(m, BattleResult::Victory);
    ASSERT_NE(screen, nullptr);
    // Nothing to play and nothing to wait for: the player is never stuck on the screen.
    EXPECT_TRUE(screen->loadFinish());
    // Express is pressed before confirm, while the list is still empty, so that a load caused by
    // it cannot be mistaken for confirm's.
    screen->OnButtonExpress();
    EXPECT_TRUE(castleLoads.empty()) << "these modes have no express action";
    screen->OnButtonConfirm();
    EXPECT_EQ(castleLoads, std::vector<int32_t>{static_cast<int32_t>(Destination::Nothing)});
    screen->Close(0.0f);
    Step(2);
  }
}

TEST_F(BattleResultTest, AnInstalledSequenceReplacesTheBasicOneOfItsMode) {
  int ran = 0;
  // The lambda is a coroutine, and a coroutine reads its captures through the closure object, not
  // from its own frame. The stored closure must therefore outlive any run of the sequence, and ran
  // must outlive both.
  UISystemBattleResult::SetSequence(BattleMode::Arena, [&ran](UISystemBattleResult& screen) -> Routine {
    ++ran;
    screen.SetLoadFinish();
    // This keyword is what makes the body a coroutine. Without it the lambda would be a plain
    // function that ends without returning its Routine.
    co_return;
  });
  UISystemBattleResult* screen = OpenResult(BattleMode::Arena, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  // The test neither steps nor ends the battle itself, so the sequence must have been started,
  // once, as part of opening the screen.
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(screen->loadFinish()) << "no wait for the battle's end: the installed sequence decides";
}

TEST_F(BattleResultTest, ButtonsFollowTheModeChapterAndResult) {
  struct Case {
    const char* name;
    BattleMode mode;
    BattleResult result;
    int32_t chapter;
    bool express;
    // A null label means the text is not checked, which is used for buttons that are hidden.
    const char* expressLabel;
    bool confirm;
    const char* confirmLabel;
    bool bonus;
  };
  // Chapter and result decide the campaign rows. A victory offers "Next" until the catalog ends:
  // at 1010 there is nothing to go on to, so both usual buttons give way to the claim button. A
  // defeat offers "Again" at 2002 but not at the guided 1005.
  const Case cases[] = {
      {"campaign victory", BattleMode::Campaign, BattleResult::Victory, 1005, true, "Next", true, "Return", false},
      {"campaign victory, last of catalog", BattleMode::Campaign, BattleResult::Victory, 1010, false, nullptr, false,
       nullptr, true},
      {"campaign defeat, guided chapter", BattleMode::Campaign, BattleResult::Defeat, 1005, false, nullptr, true,
       "Return", false},
      {"campaign defeat, later chapter", BattleMode::Campaign, BattleResult::Defeat, 2002, true, "Again", true,
       "Return", false},
      {"challenge", BattleMode::Challenge, BattleResult::Victory, 1005, true, "Next", true, "Return", false},
      {"arena", BattleMode::Arena, BattleResult::Victory, 2002, false, nullptr, true, "Return", false},
      {"explore", BattleMode::Explore, BattleResult::Victory, 2002, false, nullptr, true, "Continue", false},
      {"maze", BattleMode::Maze, BattleResult::Defeat, 2002, false, nullptr, true, "Continue", false},
      {"friendly", BattleMode::Friendly, BattleResult::Victory, 2002, false, nullptr, true, "Return", false},
      {"test battle", BattleMode::TestBattle, BattleResult::Victory, 2002, true, "Again", true, "Return", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the screen opens, as the buttons are chosen during set-up. Nothing ends the
    // battle in this test, so the checks see the set-up's choice alone.
    account().mCurrentChapter = c.chapter;
    UISystemBattleResult* screen = OpenResult(c.mode, c.result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shown(screen->expressButton()), c.express);
    if (c.expressLabel) {
      EXPECT_EQ(LabelOf(*screen, "ButtonLayout/ButtonExpress/Label"), c.expressLabel);
    }
    EXPECT_EQ(Shown(screen->confirmButton()), c.confirm);
    if (c.confirmLabel) {
      EXPECT_EQ(LabelOf(*screen, "ButtonLayout/ButtonConfirm/Label"), c.confirmLabel);
    }
    EXPECT_EQ(Shown(screen->receiveBonusButton()), c.bonus);
    if (c.bonus) {
      EXPECT_EQ(LabelOf(*screen, "ButtonLayout/ButtonReceiveBonus/Label"), "Claim");
    }
    screen->Close(0.0f);
    Step(2);
  }
}

// The result banner's word is a localised caption over word-free art, in the player's
// language (the traditional-Chinese sample texts).
TEST_F(BattleResultTest, TheBannerWordIsInThePlayersLanguage) {
  // GAME_SOURCE_DIR has to be a string literal, since it is joined to the path by placing the two
  // side by side. The game's own text bundle is read here, so the test covers its entries as well
  // as the screen.
  std::ifstream in(GAME_SOURCE_DIR "/data/Bundles/localization/ChineseT.txt");
  std::stringstream texts;
  texts << in.rdbuf();
  Localization::Load(texts.str());
  for (const auto& [result, word] :
       {std::pair{BattleResult::Victory, "勝利"}, std::pair{BattleResult::Defeat, "失敗"}}) {
    UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(LabelOf(*screen, "Header/Caption"), word);
    screen->Close(0.0f);
    Step(2);
  }
}

TEST_F(BattleResultTest, SetUpShowsTheAccountBeforeTheBattleAndTheChapter) {
  account().mNickname = "Tessa";
  UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(LabelOf(*screen, "Window/Name"), "Tessa");
  // Chapter id 1005 is shown as 1-5.
  EXPECT_EQ(LabelOf(*screen, "Header/Chapter"), "Chapter 1-5");
  EXPECT_EQ(LabelOf(*screen, "Window/Account/Growth"), "+0");
  EXPECT_EQ(LabelOf(*screen, "ExtendSection/ButtonBuyBack/Label"), "Buy loot\n<sprite name=\"money_1\">50");
  // The level before the battle: the record's state when it was last loaded (level 0 after Clear).
  EXPECT_EQ(LabelOf(*screen, "Window/Account/Level"), "Level 0");
}

TEST_F(BattleResultTest, ACampaignResultNamesTheNextFeatureAChapterUnlocks) {
  // The first three placeholders together become "1-6" and the last one takes the text of
  // feature_unlock_GearRefine. With the account at 1005, the next chapter that unlocks something
  // is thus 1-6.
  Localization::Load(
      "account_levelup_campaignchapter=Clear {0}{1}{2} to open {3}\n"
      "feature_unlock_GearRefine=gear refining\n");
  UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  GameObject* label = screen->gameObject().Find("Window/Main/UnlockCampaignChapter");
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(LabelOf(*screen, "Window/Main/UnlockCampaignChapter"), "Clear 1-6 to open gear refining");
  screen->Close(0.0f);
  Step(2);

  screen = OpenResult(BattleMode::Arena, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  // The account is unchanged from the campaign half, so the mode alone must hide the line.
  EXPECT_FALSE(screen->gameObject().Find("Window/Main/UnlockCampaignChapter")->activeSelf());
}

TEST_F(BattleResultTest, TheOutcomeEventCarriesTheBattle) {
  auto listener = std::make_shared<OutcomeListener>();
  Events::Subscribe(EventEnum::BattleSuccess, listener, &OutcomeListener::Success);
  Events::Subscribe(EventEnum::BattleFail, listener, &OutcomeListener::Fail);
  for (BattleResult r : {BattleResult::Victory, BattleResult::Defeat, BattleResult::Draw}) {
    UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, r);
    ASSERT_NE(screen, nullptr);
    screen->Close(0.0f);
    Step(2);
  }
  // The whole list is compared, so a draw must raise neither event, and the other two results
  // exactly one each. The expected chapter is 1, the value carried by the event, and not the
  // account's 1005.
  EXPECT_EQ(listener->heard,
            (std::vector<std::pair<EventEnum, int32_t>>{{EventEnum::BattleSuccess, 1}, {EventEnum::BattleFail, 1}}));
}

TEST_F(BattleResultTest, TheHeaderCountsThePlayersFallenHeroes) {
  const int32_t a = AddHero(101)->instance().mID;
  const int32_t b = AddHero(102)->instance().mID;
  const int32_t c = AddHero(103)->instance().mID;
  // Of the five units placed, four are dead but only this one counts. The second is reviving, 9999
  // is not a hero the player owns, and the last is placed under 2 instead of 1. The third hero is
  // alive.
  Place(1, a).mAlive = false;
  TestUnit& reviving = Place(1, b);
  reviving.mAlive = false;
  reviving.mReviving = true;
  Place(1, c);
  Place(1, 9999).mAlive = false;  // not one of the player's heroes
  Place(2, 0).mAlive = false;
  UISystemBattleResult* screen = Finished(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->numKilled(), 1);
}

TEST_F(BattleResultTest, DefeatHintsOpenAfterTheirIntervalPastTheGuidedChapters) {
  account().mCurrentChapter = 2002;
  std::ifstream bundle(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt");
  std::stringstream texts;
  texts << bundle.rdbuf();
  Localization::Load(texts.str());
  UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, BattleResult::Defeat);
  ASSERT_NE(screen, nullptr);
  EndBattle();
  // Looks the button up afresh on each call, so the same check can be repeated as game time
  // passes.
  const auto interactable = [screen](int i) {
    const Button* b = screen->guideButton(i)->GetComponent<Button>();
    return b->interactable();
  };
  ASSERT_TRUE(StepUntil([screen] { return screen->guideButton(0)->activeInHierarchy(); }));
  EXPECT_FALSE(interactable(0));
  // At 1/16 s a frame, 32 frames make the 2 s interval. After 31 the hint must still be closed;
  // the two further frames bring 2.0625 s, by which time all four must be open.
  Step(31);  // 2 s of game time less one frame
  EXPECT_FALSE(interactable(3));
  Step(2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(interactable(i)) << i;

  // The hints can become interactable before the sequence is over, so the test waits for its end
  // before it calls their handlers.
  ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
  // Each hint names its destination under its tile.
  struct Case {
    void (UISystemBattleResult::*guide)();
    Destination destination;
    const char* caption;
  };
  // The cases are in tile order: the first handler belongs to guideButton(0), the last to
  // guideButton(3).
  int tile = 0;
  for (const Case& c : {Case{&UISystemBattleResult::OnGuide_1, Destination::Barracks, "Level up heroes"},
                        Case{&UISystemBattleResult::OnGuide_2, Destination::Barracks, "Upgrade gear"},
                        Case{&UISystemBattleResult::OnGuide_3, Destination::Summon, "Summon heroes"},
                        Case{&UISystemBattleResult::OnGuide_4, Destination::Shop, "Visit the shop"}}) {
    const Text* caption = screen->guideButton(tile++)->GetComponentAt<Text>("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), c.caption);
    // The first two hints lead to the same destination, so without emptying the list a second
    // press that did nothing could not be told from one that worked.
    castleLoads.clear();
    (screen->*c.guide)();
    EXPECT_EQ(castleLoads, std::vector<int32_t>{static_cast<int32_t>(c.destination)});
  }
}

TEST_F(BattleResultTest, AGuidedDefeatStartsTheTutorialAndKeepsTheHintsClosed) {
  int guides = 0;
  // The hook is static and the lambda refers to a local counter, so it must not stay installed
  // after this test.
  GuidanceManager::startDefeatGuide = [&guides] { ++guides; };
  UISystemBattleResult* screen = Finished(BattleMode::Campaign, BattleResult::Defeat);
  // Removed before the assertion below, because a failed ASSERT leaves the test at once and would
  // skip the removal.
  GuidanceManager::startDefeatGuide = nullptr;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(guides, 1);
  for (int i = 0; i < 4; ++i) {
    GameObject* guide = screen->guideButton(i);
    EXPECT_FALSE(guide->GetComponent<Button>()->interactable()) << i;
    EXPECT_FALSE(guide->Find("IconGo")->activeSelf()) << i;
  }
}

TEST_F(BattleResultTest, ConfirmInExploreAndMazeClosesOnlyTheScreen) {
  for (BattleMode m : {BattleMode::Explore, BattleMode::Maze}) {
    UISystemBattleResult* screen = Finished(m, BattleResult::Victory);
    ASSERT_NE(screen, nullptr);
    // Taps through the UI by path instead of calling the handler, so the button must also be
    // visible, enabled and connected to its action.
    ASSERT_TRUE(UITestDriver::TapPath("BattleResult/ButtonLayout/ButtonConfirm"));
    Step();
    EXPECT_TRUE(screen->closing());
    EXPECT_TRUE(castleLoads.empty());
    EXPECT_TRUE(battle->activeSelf()) << "the map mode goes on underneath";
    // Closing takes time: after one frame the screen only reports that it is closing. These 2.5 s
    // let it finish before the next mode opens its own screen.
    Step(40);
    // Finished() ends the battle, so the state goes back to running for the next round.
    mode->mState = BattleState::InProgress;
  }
}

TEST_F(BattleResultTest, ConfirmInTheServerlessPipelineReturnsToTheOfflineClient) {
  Defines::AuthPipeline = AuthenticationPipline::Serverless;
  UISystemBattleResult* screen = Finished(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  // Created after the sequence has played, so that the message looked for below belongs to the
  // confirm press.
  LogCapture log;
  screen->OnButtonConfirm();
  Step();
  EXPECT_TRUE(castleLoads.empty()) << "the battle is left without loading the castle";
  EXPECT_TRUE(log.Contains("ServerlessClient"));
}

TEST_F(BattleResultTest, AnInstalledConfirmActionReplacesTheDefault) {
  int confirmed = 0;
  UISystemBattleResult::SetConfirmAction([&confirmed](UISystemBattleResult&) { ++confirmed; });
  UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  screen->OnButtonConfirm();
  // An installed action is held back by the same condition as the default one: the press counts
  // only once loadFinish() is true.
  EXPECT_EQ(confirmed, 0) << "not before the sequence has finished";
  EndBattle();
  ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
  screen->OnButtonConfirm();
  EXPECT_EQ(confirmed, 1);
  // The installed action runs instead of the castle load, not in addition to it.
  EXPECT_TRUE(castleLoads.empty());
}

TEST_F(BattleResultTest, ExpressActions) {
  // A campaign defeat past the guided chapters goes back to the battle entrance.
  account().mCurrentChapter = 2002;
  UISystemBattleResult* screen = Finished(BattleMode::Campaign, BattleResult::Defeat);
  ASSERT_NE(screen, nullptr);
  screen->OnButtonExpress();
  EXPECT_EQ(castleLoads, std::vector<int32_t>{static_cast<int32_t>(Destination::BattleEntrance)});
  screen->Close(0.0f);
  Step(2);

  // Ranging with the day's attempts used up: a popup, no battle.
  account().mRangingLastParticipateDay = 0;
  account().mRangingDailyCount = 4;
  account().mRangingDailyRechargeCount = 1;
  // The campaign half ended the battle, so the mode is set running again before Finished() ends it
  // a second time.
  mode->mState = BattleState::InProgress;
  screen = Finished(BattleMode::Ranging, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  // Makes sure that no popup is open beforehand, so the one found after the press must come from
  // it.
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  screen->OnButtonExpress();
  Step(2);
  EXPECT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  // The list was not emptied, so the single entry is the load from the campaign half and the
  // refused express has added none.
  EXPECT_EQ(castleLoads.size(), 1u);
}

TEST_F(BattleResultTest, OnlyASucceededBuyBackReplyMarksTheLootAsBought) {
  Localization::Load(
      "ok=OK\nresult_purchase_loot=Buy loot\nresult_purchase_loot_popup=Loot bought\n"
      "result_purchase_loot_purchased=Bought\nresult_purchase_loot_failed=Not bought\n");
  UISystemBattleResult* screen = Finished(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->buyBackButton()->interactable());
  // Refused (code 1), an unknown code and a reply without its code: the button stays.
  const uint16_t id = static_cast<uint16_t>(PlayerMessage::BattleDropBuyBack);
  // Only code 0 means success. The third frame carries no code at all, and must be taken as a
  // refusal, not read as 0.
  for (const TestFrame& refusal : {TestFrame(id).I16(1), TestFrame(id).I16(7), TestFrame(id)}) {
    // The reply goes straight to the proxy without the button being pressed, so the screen has to
    // react to the message itself.
    ServerProxyManager::worldServerProxy().OnReceive(refusal.bytes());
    Step(2);
    EXPECT_TRUE(screen->buyBackButton()->interactable());
    EXPECT_EQ(LabelOf(*screen, "ExtendSection/ButtonBuyBack/Label"), "Buy loot\n<sprite name=\"money_1\">50");
    UISystemPopupBox* popup = UISystem::Get<UISystemPopupBox>();
    ASSERT_NE(popup, nullptr);
    // Looks through the popup's texts for the message, so the test does not depend on where the
    // popup places it.
    bool said = false;
    for (const Text* text : popup->gameObject().GetComponentsInChildren<Text>(true))
      said = said || text->text() == "Not bought";
    EXPECT_TRUE(said);
    // Each popup is closed before the next reply. Otherwise a leftover one would satisfy the check
    // in a later round, and also the last check after the accepted reply.
    popup->Close(0.0f);
    Step(2);
  }
  ServerProxyManager::worldServerProxy().OnReceive(TestFrame(id).I16(0).bytes());
  Step(2);
  EXPECT_FALSE(screen->buyBackButton()->interactable());
  EXPECT_EQ(LabelOf(*screen, "ExtendSection/ButtonBuyBack/Label"), "Bought");
  EXPECT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
}

TEST_F(BattleResultTest, WithoutTheScreenTheBattleLogsItsAbsence) {
  BattleModeBase::SetResultScreen({});
  LogCapture log;
  // Confirms the result on the mode directly, as no screen can be opened here. The log capture
  // must already exist at this point to catch the message.
  mode->ConfirmResult(BattleResult::Victory);
  Step(2);
  EXPECT_TRUE(log.Contains("UISystemBattleResult is not available"));
  EXPECT_EQ(UISystem::Get<UISystemBattleResult>(), nullptr);
}

TEST_F(BattleResultTest, AStatisticsRowShowsCaptionsAndShortHandValues) {
  Localization::Load("result_stat_0=Dealt\nresult_stat_1=Taken\nresult_stat_2=Healed\nresult_stat_3=Ultras\n");
  UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(screen, nullptr);
  // The template row stays inactive in the layout and serves only as the source for copies.
  GameObject* source = screen->gameObject().Find("Window/Stats/Layout/Template");
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->activeSelf());
  GameObject* row = Instantiate(*source, source->parent());
  TestUnit& unit = Place(1, AddHero(101)->instance().mID);
  // Large values are shortened: 123456.7 becomes 123 with a smaller K. Below that the fraction is
  // cut off, not rounded, so 1234.9 gives 1,234 and not 1,235.
  unit.mStats.mDamageDealt = 123456.7f;
  unit.mStats.mDamageTaken = 1234.9f;
  // The healing shown is what the unit gave to others plus what it gave itself, 1000 + 500 =
  // 1,500. The 7 it received is set so that adding it by mistake would show up as 1,507.
  unit.mStats.mTotalApplyHeal = 1000.0f;
  unit.mStats.mTotalSelfHeal = 500.0f;
  unit.mStats.mTotalReceiveHeal = 7.0f;
  unit.mStats.mNumUltra = 3;
  UISystemBattleResult::StatEntry entry(row, screen);
  entry.Refresh(LocalPlayer::GetPawn(unit.heroId()), unit);
  const auto text = [row](const std::string& path) { return row->Find(path)->GetComponent<Text>()->text(); };
  EXPECT_EQ(text("Layout/Stat0/Left"), "Dealt");
  EXPECT_EQ(text("Layout/Stat3/Left"), "Ultras");
  EXPECT_EQ(text("Layout/Stat0/Right"), "123<size=75%>K</size>");
  EXPECT_EQ(text("Layout/Stat1/Right"), "1,234");
  EXPECT_EQ(text("Layout/Stat2/Right"), "1,500");
  EXPECT_EQ(text("Layout/Stat3/Right"), "3");
}
