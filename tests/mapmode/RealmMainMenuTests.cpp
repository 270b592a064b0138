// The Realm map's main menu built from its template over a run the test sets in the
// Realm cache, on the markers' loopback world connection. The mode's side (its state,
// leaving, the running battle) is answered by a screen that stands for the mode; time
// is stepped at 60 frames a second, so the menu's 0.3 s tick sees a change within 18
// frames.

#include <algorithm>
#include <string>
#include <vector>

#include "MapMainMenuFixture.h"
#include "core/TextFormat.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/UISystemRealmMainMenu.h"
#include "model/RealmArtifactType.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "ui/framework/RegisteredScreen.h"

namespace realm_main_menu_tests {

// Replaces the menu's questions to the mode with static fields, so that a test chooses the mode's
// state and counts exits and given-up battles. The tests write the run straight into the
// LocalRealm cache, open the menu and step frames; the menu's tick compares the cache with the
// values it last took and passes differences on to labels, icons and animator triggers. The cache
// has to be filled before OpenMenu(), because the menu takes its starting values and its artifact
// records as it opens. Artifacts, zones and the server's rules come in through load helpers, and
// animator triggers are checked through recorded calls.
class TestRealmMainMenu : public UISystemRealmMainMenu {
 public:
  // Static because the menu is created from its template: a test can set these before an instance
  // exists and read them after it is destroyed.
  static inline RealmModeState state = RealmModeState::Explore;
  static inline int exits = 0;
  static inline int aborts = 0;

  // The name given here has to match the last argument in OpenMenu(), which is how the template
  // gets this class.
  static void Register() {
    auto r = ComponentRegistry::Register<TestRealmMainMenu>("TestRealmMainMenu");
    AddProperties(r);
  }

 protected:
  RealmModeState ModeState() const override { return state; }
  // This and the next answer are null, so the menu runs here without zone details and without a
  // player on the map.
  const RealmZoneInfo* ZoneInfo(int16_t) const override { return nullptr; }
  const Transform* PlayerTransform() const override { return nullptr; }
  void ExitMode() override { ++exits; }
  // Counts the request and reports success; no battle is touched.
  bool AbortRealmBattle() override {
    ++aborts;
    return true;
  }
};

class RealmMainMenuTest : public MapMainMenuTest<TestRealmMainMenu> {
 protected:
  RealmMainMenuTest() {
    TestRealmMainMenu::Register();
    // The statics keep their values from test to test, so each test starts by resetting them.
    TestRealmMainMenu::state = RealmModeState::Explore;
    TestRealmMainMenu::exits = 0;
    TestRealmMainMenu::aborts = 0;
    RealmController::enableAuto = false;
    RealmController::pauseAuto = false;
    Localization::Load(
        "realm_party_level=Lv. {0}\nrealm_boss_unlocked=Boss awake\nrealm_artifact_use_confirm_1=Restore energy?\n"
        "realm_artifact_use_confirm_2=Boost drops?\n");
    // Opening one of these screens is noted by name in mOpened, which the button tests compare in
    // order.
    RecordShows({"UISystemRealmBarracks", "UISystemRealmMapViewer", "UISystemRealmInventory", "UISystemRealmInfo"});
  }
  // The auto flags belong to RealmController and not to this fixture, so they are put back for
  // whatever test runs next.
  ~RealmMainMenuTest() override {
    RealmController::enableAuto = false;
    RealmController::pauseAuto = false;
  }

  // Builds the real menu's template with the test class in place of the menu's own.
  TestRealmMainMenu& OpenMenu() {
    return MapMainMenuTest::OpenMenu(UISystemRealmMainMenu::kTemplatePath, "UISystemRealmMainMenu",
                                     "TestRealmMainMenu");
  }

  // The Realm rules: the three artifact cooldowns and the drop-rate boost's duration.
  static void SetArtifactRules(std::array<int32_t, 3> cooldowns, int32_t boostDuration) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    // The place of the Realm block is found by a probe on the decoded configuration, not written
    // down as a number, so a change in the fields ahead of it does not move the write to a wrong
    // place. The block is overwritten from mMaxBrigadeSize on.
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mRealmModule.mMaxBrigadeSize == 1; });
    WireBlob rules;
    // Nine I16, one I32 and one F32, 26 bytes of zeros, stand before the first cooldown. The order
    // has to follow the server's layout exactly.
    rules.I16(0).I16(0).I16(0).I16(0).I16(0).I32(0).F32(0.0f).I16(0).I16(0).I16(0).I16(0);
    rules.I32(cooldowns[0]).I32(cooldowns[1]).I32(cooldowns[2]).F32(0.0f).I32(boostDuration);
    // Overwrites in place, so the length of the body and the fields behind the block stay as they
    // were.
    std::copy(rules.bytes().begin(), rules.bytes().end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    NetReader reader(body);
    ServerReplication replication;
    replication.HandleServerConfigurationLoad(reader);
    // Reads the last value written back out of the decoded rules. If the layout shifted, this
    // fails here and not later as a puzzling cooldown.
    ASSERT_EQ(ServerReplication::realmModule().mArtifactDropRateEnhanceDuration, boostDuration);
  }
  // A lastUse of 0 stands for an artifact that has not been used, so no cooldown runs. The count
  // is the number of uses left, shown as the label when the artifact is ready.
  struct Artifact {
    RealmArtifactType type;
    int64_t lastUse;
    int32_t count;
  };
  // Replaces the cache's records with this list, including with an empty one. The LocalRealm
  // object is a temporary, but the records it loads stay.
  static void LoadArtifacts(const std::vector<Artifact>& artifacts) {
    WireBlob body;
    body.I16(static_cast<int16_t>(artifacts.size()));
    for (const Artifact& a : artifacts) body.I32(static_cast<int32_t>(a.type)).I64(a.lastUse).I32(0).I32(a.count);
    NetReader reader(body.bytes());
    LocalRealm realm;
    realm.HandleArtifactLoad(reader);
  }
  // Writes into the cache without raising an event, so an open menu learns of it on its next tick.
  // The defaults, progress 0 of 3, leave the zone's boss asleep.
  static void SetRun(int32_t currency, int32_t credit, int16_t progress = 0, int16_t requirement = 3) {
    DataStructure::RealmSaveState& save = LocalRealm::saveState();
    save.mLevel = 3;
    save.mCurrentZone = 101;
    save.mCurrency = currency;
    save.mCredit = credit;
    save.mCurrentZoneProgress = progress;
    save.mCurrentZoneRequirement = requirement;
  }
};

TEST_F(RealmMainMenuTest, TheFirstStateShowsTheLevelAndBothCurrenciesWithThePanelAndLootTemplateHidden) {
  SetRun(12'340, 20);
  TestRealmMainMenu& menu = OpenMenu();
  // No frame has been stepped yet: these labels are filled while the menu opens, not by the tick.
  EXPECT_EQ(Label("BottomLeft/LevelRoot/Level/Label"), "Lv. 3");
  EXPECT_EQ(Label("ResourceRoot/Currency/Label"), "12,340");
  EXPECT_EQ(Label("ResourceRoot/Credit/Label"), "20");
  EXPECT_FALSE(Shown(mRoot, "SystemButtonLayout/AreaArtifact/Layout"));
  EXPECT_FALSE(Shown(mRoot, "LootDisplayer"));
  EXPECT_FALSE(menu.artifactExpanded());
  // These are the values later gains are measured from. As they equal the run's, the first tick
  // finds nothing to animate.
  EXPECT_EQ(menu.cachedCurrency(), 12'340);
  EXPECT_EQ(menu.cachedCredit(), 20);
}

// Each change is seen by a tick, then counts up (or not) to the new value.
TEST_F(RealmMainMenuTest, CurrencyAndCreditCountUpOnlyForGainsWithOneIconAPulse) {
  // The icon fields are the expected numbers of loot triggers, counted separately for each
  // currency.
  struct Case {
    int32_t currencyGain, creditGain;
    int currencyIcons, creditIcons;
  };
  const Case cases[] = {
      {1, 0, 0, 0},  // a gain of 1 or 2 just shows the new value
      {2, 0, 0, 0},
      {3, 0, 3, 0},    // 3 counts for the 0.3 s cap: pulses at 0, 0.11 and 0.22 s
      {-50, 0, 0, 0},  // spending shows the new value
      {0, 1, 0, 1},    // a credit of 1: one icon, at the first pulse
      // 10 counts for the 2 s cap with a pulse every 0.13 s: an icon only when the number
      // grew since the last one (101 to 109; 110 lands on the count's last frame).
      {0, 10, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "currency +" << c.currencyGain << ", credit +" << c.creditGain);
    // Recorded animator calls pile up across the menus built in this loop, so they are cleared for
    // the counts to cover one case.
    Animator::ClearRecords();
    // The cache still holds the previous case's gain, so the run is set back to 1,000 and 100.
    SetRun(1'000, 100);
    TestRealmMainMenu& menu = OpenMenu();
    // 20 frames are a third of a second, so the first 0.3 s tick has passed before anything
    // changes.
    Frames(20);
    LocalRealm::saveState().mCurrency += c.currencyGain;
    LocalRealm::saveState().mCredit += c.creditGain;
    Frames(20);  // the tick has seen it and the first 0.1 s wait is over
    EXPECT_TRUE(menu.lootAnimationRunning());
    // The longest animation here takes about 2.6 s, or 156 frames, so 200 more are enough for it
    // to end.
    Frames(200);
    EXPECT_FALSE(menu.lootAnimationRunning());
    EXPECT_EQ(Label("ResourceRoot/Currency/Label"), TextFormat::Number(1'000 + c.currencyGain, "N0"));
    EXPECT_EQ(Label("ResourceRoot/Credit/Label"), TextFormat::Number(100 + c.creditGain, "N0"));
    EXPECT_EQ(Count("SetTrigger", "LootCurrency"), c.currencyIcons);
    EXPECT_EQ(Count("SetTrigger", "LootCredit"), c.creditIcons);
    EXPECT_EQ(menu.lootDisplayerCount(), 0) << "the icons are gone once the animation ends";
    // The menu is removed at once, so the next case starts from a new one with fresh starting
    // values.
    Object::DestroyImmediate(mRoot);
    Frames(1);
  }
}

TEST_F(RealmMainMenuTest, ACountUpTakesAtMostItsCapAndShowsNumbersBetween) {
  SetRun(1'000, 100);
  TestRealmMainMenu& menu = OpenMenu();
  Frames(20);
  LocalRealm::saveState().mCredit = 104;  // 4 credits: 2 s of count
  // Collects a label only when it differs from the one before, so the list shows the sequence of
  // numbers and not how long each stood. A skipped number or a step back would make it differ from
  // the expected one.
  std::vector<std::string> shown;
  int framesCounting = 0;
  // Until the animation starts the zero count keeps the loop going, and afterwards it ends with
  // the animation. The limit of 300 frames stops it if the animation never starts or never ends.
  for (int i = 0; i < 300 && (framesCounting == 0 || menu.lootAnimationRunning()); ++i) {
    Frames(1);
    const std::string label = Label("ResourceRoot/Credit/Label");
    if (shown.empty() || shown.back() != label) shown.push_back(label);
    if (menu.lootAnimationRunning()) ++framesCounting;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"100", "101", "102", "103", "104"}));
  // 0.1 s wait, 0.2 s wait, the 2 s count, the 0.3 s linger: about 156 frames.
  EXPECT_NEAR(framesCounting, 156, 4);
}

TEST_F(RealmMainMenuTest, ASmallGainShowsTheNewValueATenthOfASecondAfterTheTickSawIt) {
  SetRun(1'000, 100);
  TestRealmMainMenu& menu = OpenMenu();
  Frames(20);
  LocalRealm::saveState().mCurrency = 1'001;
  // Steps one frame at a time to catch the frame in which the tick starts the animation. A tick
  // comes within 18 frames, so 30 is a bound that is reached only on failure.
  int frames = 0;
  while (!menu.lootAnimationRunning() && frames++ < 30) Frames(1);
  ASSERT_TRUE(menu.lootAnimationRunning());
  int shownAfter = 0;
  // Counts from that frame until the label changes, again with a bound so that a label that stays
  // the same ends the loop.
  while (Label("ResourceRoot/Currency/Label") == "1,000" && shownAfter < 30) {
    Frames(1);
    ++shownAfter;
  }
  EXPECT_EQ(Label("ResourceRoot/Currency/Label"), "1,001");
  EXPECT_NEAR(shownAfter, 6, 1) << "0.1 s at 60 frames a second";
}

TEST_F(RealmMainMenuTest, ASecondChangeRestartsTheAnimationFromTheLastTargetAndItsIconsGo) {
  SetRun(1'000, 100);
  TestRealmMainMenu& menu = OpenMenu();
  Frames(20);
  LocalRealm::saveState().mCredit = 110;
  // The tick takes at most 18 of these frames and the two opening waits another 18, so the 2 s
  // count is under way and has icons out.
  Frames(40);
  ASSERT_GT(menu.lootDisplayerCount(), 0);
  // The cached value jumps to the target when the tick sees the change, although the label is
  // still counting. The next gain is therefore measured from 110 and not from the number on
  // screen.
  EXPECT_EQ(menu.cachedCredit(), 110);
  LocalRealm::saveState().mCredit = 111;
  Frames(20);
  EXPECT_EQ(menu.lootDisplayerCount(), 0) << "the stopped animation's icons are destroyed";
  Frames(20);
  // The new count starts above the previous target: 110 + 1 shows at once.
  EXPECT_EQ(Label("ResourceRoot/Credit/Label"), "111");
  // Runs well past the length of the first count, to show that the stopped animation does not
  // write its own numbers over the label later.
  Frames(200);
  EXPECT_EQ(Label("ResourceRoot/Credit/Label"), "111");
}

TEST_F(RealmMainMenuTest, NothingCountsBehindABattle) {
  SetRun(1'000, 100);
  TestRealmMainMenu& menu = OpenMenu();
  Frames(20);
  // In battle the tick leaves the run's values alone, the level included.
  TestRealmMainMenu::state = RealmModeState::Combat;
  LocalRealm::saveState().mCurrency = 2'000;
  LocalRealm::saveState().mLevel = 4;
  // 40 frames hold at least two ticks, so a change would have shown by now.
  Frames(40);
  EXPECT_FALSE(menu.lootAnimationRunning());
  EXPECT_EQ(Label("ResourceRoot/Currency/Label"), "1,000");
  EXPECT_EQ(Label("BottomLeft/LevelRoot/Level/Label"), "Lv. 3");
  // The cached values were not moved during the battle, so the whole gain of 1,000 is still found
  // and animated once the map is back.
  TestRealmMainMenu::state = RealmModeState::Explore;
  Frames(20);
  EXPECT_TRUE(menu.lootAnimationRunning());
  EXPECT_EQ(Label("BottomLeft/LevelRoot/Level/Label"), "Lv. 4");
}

TEST_F(RealmMainMenuTest, TheBossBannerFollowsProgressChangesAndUnlocksOnce) {
  // The zone id has to be the 101 that SetRun() makes the current zone. The last value tells
  // whether the zone is cleared.
  LoadZones({{101, 3, false}});
  SetRun(0, 0, 1, 3);
  OpenMenu();
  Frames(20);
  EXPECT_EQ(Label("BossMessage/Progress"), "1/3");
  // The first tick counts as a change, because the banner has shown no progress before it.
  EXPECT_EQ(Count("SetTrigger", "Refresh"), 1);
  Frames(40);
  EXPECT_EQ(Count("SetTrigger", "Refresh"), 1) << "no change, no refresh";
  // Progress equal to the requirement is enough: 3 of 3 wakes the boss, and the text replaces the
  // "3/3" count.
  LocalRealm::saveState().mCurrentZoneProgress = 3;
  Frames(20);
  EXPECT_EQ(Label("BossMessage/Progress"), "Boss awake");
  EXPECT_EQ(Count("SetTrigger", "Unlock"), 1);
  LocalRealm::saveState().mCurrentZoneProgress = 4;
  Frames(20);
  EXPECT_EQ(Count("SetTrigger", "Unlock"), 1) << "already past the requirement";
}

TEST_F(RealmMainMenuTest, AZoneWhoseBossIsAlreadyAwakeUnlocksOnTheFirstTick) {
  LoadZones({{101, 3, false}});
  // The run starts at 3 of 3, so there is no change to watch for. The banner still has to fire its
  // unlock, or it would stay in its locked look.
  SetRun(0, 0, 3, 3);
  OpenMenu();
  Frames(20);
  EXPECT_EQ(Label("BossMessage/Progress"), "Boss awake");
  EXPECT_EQ(Count("SetTrigger", "Unlock"), 1);
}

TEST_F(RealmMainMenuTest, TheBossBannerHidesInAClearedZoneAndResetsOnAZoneRebuild) {
  LoadZones({{101, 3, false}});
  SetRun(0, 0, 1, 3);
  OpenMenu();
  Frames(20);
  Events::Invoke(EventEnum::RealmModeStart);
  EXPECT_TRUE(Shown(mRoot, "BossMessage"));
  // The rebuild fires Reset and also withdraws Unlock, so an unlock trigger that is still waiting
  // does not play after the reset.
  Events::Invoke(EventEnum::RealmZoneResetStart);
  EXPECT_EQ(Count("SetTrigger", "Reset"), 1);
  EXPECT_EQ(Count("ResetTrigger", "Unlock"), 1);
  // The reloaded zone is now cleared, and the state change that follows makes the menu judge the
  // banner again.
  LoadZones({{101, 3, true}});
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  EXPECT_FALSE(Shown(mRoot, "BossMessage"));
}

// The artifact entries as the panel shows them, 150 s after an energy restore with a
// 600 s cooldown and so on.
TEST_F(RealmMainMenuTest, ArtifactEntriesShowUsesCooldownsAndTheBoostInEffect) {
  // Here index is the entry's number in the panel: 1 for the energy restore, 2 for the drop-rate
  // boost. The value in fill is compared only when fillEnabled is set.
  struct Case {
    const char* what;
    std::vector<Artifact> records;
    int index;
    bool fillEnabled;
    float fill;
    std::string label;
    bool available;
    bool effective;
  };
  // A cooldown fills the image by the time passed: 150 of 600 s gives 0.25 with 450 s left. For
  // the boost the effect comes first: 100 s into its 300 s the label shows the 200 s remaining.
  // The cooldown still counts from the use and not from the effect's end, so at 450 s the fill is
  // 0.75 and 150 s remain.
  const Case cases[] = {
      {"no record", {}, 1, false, 1.0f, "", false, false},
      {"ready", {{RealmArtifactType::EnergyRestore, 0, 2}}, 1, true, 1.0f, "2", true, false},
      {"cooling",
       {{RealmArtifactType::EnergyRestore, kNow - 150, 2}},
       1,
       true,
       0.25f,
       StringHelper::TimeSpanString(450),
       false,
       false},
      {"cooldown just over: an equal time still cools",
       {{RealmArtifactType::EnergyRestore, kNow - 600, 2}},
       1,
       true,
       1.0f,
       StringHelper::TimeSpanString(0),
       false,
       false},
      {"cooldown over", {{RealmArtifactType::EnergyRestore, kNow - 601, 2}}, 1, true, 1.0f, "2", true, false},
      {"no uses at start", {{RealmArtifactType::EnergyRestore, 0, 0}}, 1, false, 0.0f, "0", false, false},
      {"boost in effect",
       {{RealmArtifactType::DropRateEnhance, kNow - 100, 1}},
       2,
       true,
       1.0f,
       StringHelper::TimeSpanString(200),
       false,
       true},
      {"boost over, cooling",
       {{RealmArtifactType::DropRateEnhance, kNow - 450, 1}},
       2,
       true,
       0.75f,
       StringHelper::TimeSpanString(150),
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetArtifactRules({900, 600, 600}, 300);
    // Drops the previous case's run, so that "no record" really starts without one.
    LocalRealm::ClearAll();
    SetRun(0, 0);
    LoadArtifacts(c.records);
    TestRealmMainMenu& menu = OpenMenu();
    // The entries sit in a panel that starts closed, so it is opened before they are read.
    ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaArtifact/ButtonArtifact"));
    EXPECT_TRUE(menu.artifactExpanded());
    const std::string entry = "SystemButtonLayout/AreaArtifact/Layout/Artifact" + std::to_string(c.index);
    Image* fill = mRoot->GetComponentAt<Image>(entry + "/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->enabled(), c.fillEnabled);
    // With the image disabled its fill amount is not seen, so that case's number is left
    // unchecked.
    if (c.fillEnabled) {
      EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-4f);
    }
    EXPECT_EQ(Label((entry + "/Label").c_str()), c.label);
    EXPECT_EQ(menu.artifactEntry(c.index).mAvailable, c.available);
    EXPECT_EQ(Shown(mRoot, (entry + "/Effective").c_str()), c.effective);
    Object::DestroyImmediate(mRoot);
    Frames(1);
  }
}

TEST_F(RealmMainMenuTest, AnEntryFollowsItsRecordWhenTheCacheReloadsItsArtifacts) {
  SetArtifactRules({900, 600, 600}, 300);
  SetRun(0, 0);
  // Only the restore has a record when the menu opens, which decides what the teleport's entry
  // shows later.
  LoadArtifacts({{RealmArtifactType::EnergyRestore, 0, 2}});
  OpenMenu();
  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaArtifact/ButtonArtifact"));
  // The server's new list (a use of the restore) replaces the cache's records.
  LoadArtifacts({{RealmArtifactType::Teleport, 0, 1}, {RealmArtifactType::EnergyRestore, kNow - 150, 1}});
  // In the new list the restore has moved from first to second place. Its entry must find it by
  // type, since neither the old position nor the old record holds any more.
  Frames(20);
  EXPECT_EQ(Label("SystemButtonLayout/AreaArtifact/Layout/Artifact1/Label"), StringHelper::TimeSpanString(450));
  EXPECT_EQ(Label("SystemButtonLayout/AreaArtifact/Layout/Artifact0/Label"), "")
      << "an artifact without a record at start-up stays empty";
}

TEST_F(RealmMainMenuTest, TheArtifactPanelClosesAfterItsTransition) {
  SetRun(0, 0);
  OpenMenu();
  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaArtifact/ButtonArtifact"));
  EXPECT_TRUE(Shown(mRoot, "SystemButtonLayout/AreaArtifact/Layout"));
  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaArtifact/ButtonArtifact"));
  // The second tap only starts the closing: the layout stays active for the transition to be seen,
  // and is switched off within the next 12 frames, or 0.2 s.
  EXPECT_EQ(Count("SetTrigger", "TransitionOut"), 1);
  EXPECT_TRUE(Shown(mRoot, "SystemButtonLayout/AreaArtifact/Layout"));
  Frames(12);
  EXPECT_FALSE(Shown(mRoot, "SystemButtonLayout/AreaArtifact/Layout"));
}

TEST_F(RealmMainMenuTest, UsingAnArtifactAsksFirstAndSendsItsTypeWithZeroData) {
  // The server has to be connected before the taps, because the test reads the request from its
  // side.
  Connect();
  SetArtifactRules({900, 600, 600}, 300);
  SetRun(0, 0);
  LoadArtifacts({{RealmArtifactType::Teleport, 0, 1},
                 {RealmArtifactType::EnergyRestore, 0, 2},
                 {RealmArtifactType::DropRateEnhance, 0, 1}});
  OpenMenu();
  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaArtifact/ButtonArtifact"));

  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaArtifact/Layout/Artifact1"));
  EXPECT_EQ(PopupText(), "Restore energy?");
  EXPECT_TRUE(PopupHasCancel());
  // Cancelling must leave no trace, so the request received further down is known to come from the
  // second popup.
  ASSERT_TRUE(TapPopup("ButtonCancel"));
  EXPECT_TRUE(SentIds().empty()) << "Cancel sends nothing";

  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaArtifact/Layout/Artifact2"));
  EXPECT_EQ(PopupText(), "Boost drops?");
  ASSERT_TRUE(TapPopup("ButtonOK"));
  const ReceivedFrame frame = mClient->Receive();
  EXPECT_EQ(frame.id, static_cast<uint16_t>(PlayerMessage::RealmArtifactUse));
  WireBlob expected;
  // The body is three I32: the artifact's type, 2 for the boost, and two zeros for data this use
  // does not need.
  expected.I32(2).I32(0).I32(0);
  EXPECT_EQ(std::vector<uint8_t>(frame.body().begin(), frame.body().end()), expected.bytes());
  // A single entry, since the cancelled use added none.
  EXPECT_EQ(mBlockedUntil, std::vector<PlayerMessage>{PlayerMessage::RealmArtifactUse});

  // The teleport chooses its destination on the map viewer.
  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaArtifact/Layout/Artifact0"));
  // The teleport sends nothing yet and asks no question, because its destination is still to be
  // picked.
  EXPECT_EQ(mOpened, std::vector<std::string>{"UISystemRealmMapViewer"});
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(RealmMainMenuTest, AnArtifactThatCannotBeUsedAsksNothing) {
  Connect();
  SetArtifactRules({900, 600, 600}, 300);
  SetRun(0, 0);
  // This leaves two different reasons for refusal: Artifact0 has no record at all, and Artifact1
  // has uses left but is 10 s into its 600 s cooldown.
  LoadArtifacts({{RealmArtifactType::EnergyRestore, kNow - 10, 2}});
  OpenMenu();
  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaArtifact/ButtonArtifact"));
  for (const char* entry : {"Artifact0", "Artifact1"}) {
    // The tap itself has to land on the entry; it is the menu that then declines to act.
    ASSERT_TRUE(TapMenu(std::string("SystemButtonLayout/AreaArtifact/Layout/") + entry));
    EXPECT_EQ(Popup(), nullptr) << entry;
  }
  EXPECT_TRUE(SentIds().empty());
  EXPECT_TRUE(mOpened.empty());
}

TEST_F(RealmMainMenuTest, TheMenuButtonsOpenTheRunScreensByName) {
  SetRun(0, 0);
  OpenMenu();
  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaBarracks/ButtonBarracks"));
  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaMap/ButtonMap"));
  ASSERT_TRUE(TapMenu("SystemButtonLayout/AreaInventory/ButtonInventory"));
  ASSERT_TRUE(TapMenu("BottomLeft/LevelRoot"));
  // The names are compared in the order of the taps, so two buttons that were swapped would be
  // noticed.
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemRealmBarracks", "UISystemRealmMapViewer",
                                               "UISystemRealmInventory", "UISystemRealmInfo"}));
}

TEST_F(RealmMainMenuTest, TheAutoButtonTurnsAPausedOrStoppedRunOnAndARunningOneOff) {
  struct Case {
    bool enable, pause, enableAfter;
  };
  SetRun(0, 0);
  OpenMenu();
  // The four cases cover both flags fully. Auto ends up off only when it was on and not paused,
  // and the pause is lifted by each tap: a paused run resumes on one tap and does not need two.
  for (const Case& c :
       {Case{false, false, true}, Case{true, true, true}, Case{false, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "enable " << c.enable << ", pause " << c.pause);
    RealmController::enableAuto = c.enable;
    RealmController::pauseAuto = c.pause;
    ASSERT_TRUE(TapMenu("ButtonAutoArea/ButtonAuto"));
    EXPECT_EQ(RealmController::enableAuto, c.enableAfter);
    EXPECT_FALSE(RealmController::pauseAuto);
    // The flags change with the tap, but the indicator follows on the next tick.
    Frames(20);
    EXPECT_EQ(Shown(mRoot, "AutoIndicator"), c.enableAfter);
  }
  // The flags are set directly here, because a tap would lift the pause and this state could not
  // be reached through the button.
  RealmController::enableAuto = true;
  RealmController::pauseAuto = true;
  Frames(20);
  EXPECT_FALSE(Shown(mRoot, "AutoIndicator")) << "a paused run shows no indicator";
}

TEST_F(RealmMainMenuTest, TheCloseButtonLeavesTheMapOrGivesUpTheBattle) {
  SetRun(0, 0);
  OpenMenu();
  ASSERT_TRUE(TapMenu("ButtonCloseArea/ButtonClose"));
  EXPECT_EQ(TestRealmMainMenu::exits, 1);
  // The button looks at the mode's state when it is tapped, so the same open menu now gives up the
  // battle and does not leave the map. The exit count staying at 1 shows that the two actions
  // exclude each other.
  TestRealmMainMenu::state = RealmModeState::Combat;
  ASSERT_TRUE(TapMenu("ButtonCloseArea/ButtonClose"));
  EXPECT_EQ(TestRealmMainMenu::exits, 1);
  EXPECT_EQ(TestRealmMainMenu::aborts, 1);
}

TEST_F(RealmMainMenuTest, AHiddenMenuTakesNoTaps) {
  SetRun(0, 0);
  TestRealmMainMenu& menu = OpenMenu();
  // Hiding keeps the object: the animator fades it by its flag, and the canvas group stops taking
  // raycasts so that taps do not land on an unseen button. Show() has to undo both, or the menu
  // would come back visible but dead.
  menu.Hide();
  EXPECT_FALSE(mRoot->GetComponent<Animator>()->GetBool("IsVisible"));
  EXPECT_FALSE(mRoot->GetComponent<CanvasGroup>()->blocksRaycasts());
  menu.Show();
  EXPECT_TRUE(mRoot->GetComponent<Animator>()->GetBool("IsVisible"));
  EXPECT_TRUE(mRoot->GetComponent<CanvasGroup>()->blocksRaycasts());
}

}  // namespace realm_main_menu_tests
