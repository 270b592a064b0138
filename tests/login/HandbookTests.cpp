// The hero handbook from the barracks after a login against the scripted servers: the
// hero page built in batches with its never-owned marks, the skill page's rows, class
// filter and detail panel, and the handbook card in its modes: paging through every
// handbook row, the story and salvage-inspect buttons, the new-hero flag and the salvage
// on close.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroesComponents.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemPawnHandbook.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/PawnHandbookHelper.h"
#include "support/Golden.h"
#include "support/SampleTables.h"
#include "tables/GearTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace handbook_tests {

// Message numbers used on the scripted world connection. EnterHub expects the first from the
// client once the hub has loaded, the salvage test expects the second and answers under the same
// number, and Record delivers the third.
constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kPawnSalvage = 55;
constexpr uint16_t kHandbookUpdate = 5005;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[900000, 120] mGuideStep=5}";
// Hero 11 is kind 101 at rarity 3, hero 12 is kind 104 at rarity 2. The salvage test relies on the
// two rarities, and the new-hero test on the kinds, because it sends records for kind 104 only.
constexpr const char* kRoster = "{mID=11 mKind=101 mRarity=3 mLevel=10}, {mID=12 mKind=104 mRarity=2 mLevel=12}";
// The two page titles that tests compare as literal text. Other wording is compared through
// Localization::Get, so it may change freely.
constexpr const char* kTexts = "pawn_handbook_title=Hero Handbook\nmisc_module_skillcatalog=Skill Handbook\n";

// Runs through a full set of tables and loads only the one whose asset name matches. A name that
// matches none loads nothing and reports nothing, so a misspelt asset shows up later as missing
// rows.
void LoadTable(std::string_view asset, const std::string& text) {
  for (const auto& table : TableRegistry::CreateAll())
    if (table->assetname() == asset) table->Load(text, false);
}

std::string SampleText(const std::string& asset) {
  return golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/tables/" + asset + ".txt");
}

// A sample hero row under another kind.
std::string PawnRowAs(int32_t kind) {
  // Takes the first line of the sample and swaps everything before its first space for the new
  // kind. All other fields stay as they are, so heroes made this way differ in kind alone.
  const std::string sample = SampleText("PawnData");
  std::string line = sample.substr(0, sample.find('\n'));
  return std::to_string(kind) + line.substr(line.find(' '));
}

// The sample skill 30011 under another kind, rarity and class list.
std::string SkillRowAs(int32_t kind, int32_t rarity, const std::vector<int32_t>& classes) {
  const std::string sample = SampleText("GearData");
  // The newline in the search pins the match to the start of a line, so the digits cannot match
  // inside another row, and the + 1 steps past it. The sample row therefore must not be the first
  // line of its file.
  const size_t at = sample.find("\n30011 ") + 1;
  std::string line = sample.substr(at, sample.find('\n', at) - at);
  // "30011 1 0 1 3 1 2 3 rest": kind, rarity, type, sub-type, class count, classes.
  std::string rest = line;
  // Each pass drops one field. Eight is the five leading fields plus the three classes of the
  // sample row, so the number holds only while that row lists exactly three classes.
  for (int i = 0; i < 8; ++i) rest = rest.substr(rest.find(' ') + 1);
  // Kind 39004 with rarity 4 and classes {1, 3} becomes "39004 4 0 1 2 1 3 " and the rest. Kind
  // 39003 with rarity 1 and no class becomes "39003 1 0 1 0 0 " and the rest: a count of 0, then
  // the filler.
  std::string row = std::to_string(kind) + " " + std::to_string(rarity) + " 0 1 " + std::to_string(classes.size());
  for (const int32_t c : classes) row += " " + std::to_string(c);
  if (classes.empty()) row += " 0";  // an empty list carries one filler field
  return row + " " + rest;
}

// Shared set-up for the handbook tests: a fake clock, the sample tables and the objects that must
// exist before login. A test first replaces the table rows it needs, then calls EnterHub, sends
// any records, and only then opens the handbook or the card, since the pages are built from what
// is loaded by then.
class HandbookTest : public CastleRoadFixture {
 protected:
  HandbookTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    Localization::Parse(kTexts);
    // The popup chain asks this hook for the guide step. It answers 0 here, whatever mGuideStep
    // the account logs in with.
    CastlePopupChain::currentGuideStep = [] { return 0; };
    RegisterHeroesComponents();
    GameObject* replication = GameObject::Create("Replication");
    // This object and the managers below are made before login, and the way to the hub changes
    // scenes, so both are marked to outlive a scene change.
    SceneManager::KeepAcrossScenes(replication);
    (void)replication->AddComponent<ServerReplication>();
    GameObject* managers = GameObject::Create("Managers");
    SceneManager::KeepAcrossScenes(managers);
    managers->AddComponent<BubbleManager>()->SetBubbleTemplate("Prefabs/Common/Bubble");
  }
  // Replication state and the installed clock are global, so they are put back here. Otherwise the
  // next test would start with this one's.
  ~HandbookTest() override {
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // Logs in, steps until the hub has finished loading, takes the client's alert frame and then
  // delivers the roster. The returned connection is the one tests use to send records and to read
  // what the client sends.
  TestConnection& EnterHub(const std::string& account = kAccount) {
    TestConnection& world = LogIn(account);
    StepUntil([&] {
      // The hub screen does not exist during the first frames, so the pointer is tested before it
      // is asked whether loading is done.
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    // The roster is written as text, parsed into a wire value and encoded by the message's own
    // definition. The braces and brackets here wrap the two entries of kRoster into one record
    // list.
    Deliver(world, worldProxy,
            FindServerMessage("PawnLoad")->encode(ParseWireValue(std::string("{records=[") + kRoster + "]}")));
    return world;
  }
  // Delivers one handbook record; the fields must be written in this order and width. An ever of 0
  // means never owned, and a reward of 0 means not yet claimed. So 103, 1, 0, 1 is a kind obtained
  // once whose reward is still waiting.
  void Record(TestConnection& world, int32_t kind, int16_t ever, int16_t reward, int32_t total) {
    Deliver(world, worldProxy, TestFrame(kHandbookUpdate).I32(kind).I16(ever).I16(reward).I32(total));
  }
  // The handbook from the barracks' handbook button, as a player opens it.
  UISystemPawnHandbook* OpenHandbook() {
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
    // The barracks opens over several frames. The ten further frames give it time to settle before
    // its own button is tapped.
    StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
    Step(10);
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/Barracks/TeamSection/ButtonLayout/ButtonHandbook"));
    StepUntil([] { return UISystem::Get<UISystemPawnHandbook>() != nullptr; });
    Step();
    // Null if the handbook did not open. The taps above are only expectations and do not stop the
    // test, so callers assert on this result before using it.
    return UISystem::Get<UISystemPawnHandbook>();
  }
  // The meaning of the two values depends on the mode: the ViewPawn calls pass a hero kind and 3,
  // the AddPawn calls a hero id and 0. The result is null if the card does not appear within the
  // limit, so callers assert on it.
  UISystemPawnHandbookDetail* OpenDetail(int32_t value0, int32_t value1, UISystemPawnHandbookDetail::Mode mode) {
    (void)RegisteredScreen::OpenScene("UISystemPawnHandbookDetail", "PawnHandbookDetail",
                                      {value0, value1, static_cast<int32_t>(mode)});
    StepUntil([] { return UISystem::Get<UISystemPawnHandbookDetail>() != nullptr; }, 30);
    Step();
    return UISystem::Get<UISystemPawnHandbookDetail>();
  }
  // Looks at the whole parent chain, so an active object under a hidden parent counts as not
  // shown. A path that finds nothing also gives false, so a negative check passes for a mistyped
  // path too.
  static bool Shown(const UISystem& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  // The path is relative to the screen. The frame stepped after the tap lets its effect show
  // before the caller checks, and the result tells whether there was something to tap.
  bool TapOn(const UISystem& screen, const std::string& path) {
    const bool found = UITestDriver::TapPath(screen.gameObject().Path() + "/" + path);
    Step();
    return found;
  }
  // A tap on the object's centre (sibling rows share a name, so no path names it).
  bool TapObject(const GameObject& object) {
    glm::vec2 at;
    const bool found = UITestDriver::ScreenCenter(object, at);
    if (found) UITestDriver::TapPoint(at);
    Step();
    return found;
  }
  // Gives 0 when no hero is shown, which is not a kind used in these tests.
  static int32_t ShownKind() {
    const auto& pawn = UISystemPawnHandbookDetail::shownPawn();
    return pawn ? pawn->instance().mKind : 0;
  }
  // Counts the active tiles in each active row of a group, top to bottom, so seven visible tiles
  // at five to a row give {5, 2}. Children with other names, such as the detail panel, are
  // skipped. A missing group gives the same empty list as a group without visible rows.
  static std::vector<int> RowSizes(const UISystem& screen, const std::string& group) {
    std::vector<int> sizes;
    const GameObject* g = screen.gameObject().Find("Window/SkillViewer/Scroll/Viewport/ScrollContent/" + group);
    if (!g) return sizes;
    for (int i = 0; i < g->childCount(); ++i)
      if (const GameObject* row = g->GetChild(i); row->name() == "Row" && row->activeSelf()) {
        int shown = 0;
        for (int j = 0; j < row->childCount(); ++j) shown += row->GetChild(j)->activeSelf() ? 1 : 0;
        sizes.push_back(shown);
      }
    return sizes;
  }

  // Initialised before the constructor body runs, so the body can already install it. The
  // destructor body puts the system clock back before this member is released.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
};

// ---- Hero page --------------------------------------------------------------------------

TEST_F(HandbookTest, TwentyFiveRowsAppearInBatchesOfTwelveHalfASecondApartAndPagingWraps) {
  // 25 handbook kinds of origin rarity 1 to 3, with a rarity-0 and a rarity-4 row that
  // get no tile, and a kind the hero table lacks.
  std::string heroes = SampleText("PawnData");
  std::string rows;
  std::vector<int32_t> kinds;
  for (int32_t i = 0; i < 25; ++i) {
    // Origin rarity cycles 1, 2, 3 with the index: 201 gets 1, 202 gets 2, 224 (index 23) gets 3
    // and 225 (index 24) gets 1. The group paths checked further down follow from this.
    const int32_t kind = 201 + i;
    heroes += "\n" + PawnRowAs(kind);
    rows += std::to_string(kind) + " " + std::to_string(1 + i % 3) + " 1 pawn_story_101 2_0 20 1\n";
    kinds.push_back(kind);
  }
  // Kinds 300 and 301 do have hero rows, so only their origin rarity keeps them off the page. Kind
  // 999 is the reverse: an accepted rarity, but no hero row.
  heroes += "\n" + PawnRowAs(300) + "\n" + PawnRowAs(301) + "\n";
  rows += "300 0 1 pawn_story_101 2_0 20 1\n301 4 1 pawn_story_101 2_0 20 1\n999 2 1 pawn_story_101 2_0 20 1\n";
  LoadTable("PawnData", heroes);
  // The sample handbook rows are cleared so that paging runs over these 28 rows and nothing else.
  PawnHandbookTable::Clear();
  LoadTable("PawnHandbookData", rows);
  (void)EnterHub();
  UISystemPawnHandbook* handbook = OpenHandbook();
  ASSERT_NE(handbook, nullptr);
  EXPECT_EQ(handbook->pageView(), UISystemPawnHandbook::PageView::Pawn);
  EXPECT_EQ(handbook->gameObject().GetComponentAt<Text>("Window/Header/Title")->text(), "Hero Handbook");

  // Twelve at once, twelve more half a second later, the last half a second after that.
  std::vector<size_t> counts{handbook->pawnEntries().size()};
  std::vector<float> at{Time::time()};
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    if (handbook->pawnEntries().size() == counts.back()) continue;
    counts.push_back(handbook->pawnEntries().size());
    at.push_back(Time::time());
  }
  ASSERT_EQ(counts, (std::vector<size_t>{12, 24, 25}))
      << "rarity 0 and 4 rows and a kind without a hero row get no tile";
  // A batch is noticed only at the end of a frame, hence the tolerance of one frame and a little
  // rounding. The first gap is not measured, because the first batch appeared before sampling
  // began.
  EXPECT_NEAR(at[2] - at[1], 0.5f, kFrame + 0.001f);
  EXPECT_TRUE(handbook->pawnsViewerBuilt());
  const std::string groups = "Window/PawnsViewer/Scroll/Viewport/ScrollContent/";
  EXPECT_TRUE(Shown(*handbook, groups + "ContentRarity1/PawnEntry_201"));
  EXPECT_TRUE(Shown(*handbook, groups + "ContentRarity2/PawnEntry_202"));
  EXPECT_TRUE(Shown(*handbook, groups + "ContentRarity3/PawnEntry_224"));
  EXPECT_TRUE(Shown(*handbook, groups + "ContentRarity1/PawnEntry_225"));
  EXPECT_EQ(handbook->gameObject().Find(groups + "ContentRarity2/PawnEntry_999"), nullptr);

  // A tap opens the card in handbook mode at the kind's highest merge rarity; paging wraps
  // through every handbook row, those of rarity 0 and 4 included.
  ASSERT_TRUE(TapOn(*handbook, groups + "ContentRarity3/PawnEntry_224"));
  StepUntil([] { return UISystem::Get<UISystemPawnHandbookDetail>() != nullptr; }, 30);
  Step();
  UISystemPawnHandbookDetail* card = UISystem::Get<UISystemPawnHandbookDetail>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(UISystemPawnHandbookDetail::mode(), UISystemPawnHandbookDetail::Mode::PawnHandbook);
  EXPECT_EQ(ShownKind(), 224);
  const std::string paging = "FrontCanvas/BottomContainer/PawnSwitch/";
  ASSERT_TRUE(Shown(*card, paging + "ButtonNext"));
  // From 224 the card moves in table order, and the step after 999, the last row, lands on 201,
  // the first.
  const std::vector<int32_t> forward{225, 300, 301, 999, 201};
  const std::string skills = "FrontCanvas/BottomContainer/SkillContainer/";
  for (const int32_t expected : forward) {
    ASSERT_TRUE(TapOn(*card, paging + "ButtonNext"));
    EXPECT_EQ(ShownKind(), expected);
    // 999 has no hero row: no main skill, and the previous hero's trait does not linger.
    const bool known = expected != 999;
    EXPECT_EQ(Shown(*card, skills + "MainSkill"), known) << expected;
    EXPECT_EQ(card->gameObject().GetComponentAt<RawImage>(skills + "PawnTrait/Icon")->enabled(), known) << expected;
  }
  ASSERT_TRUE(TapOn(*card, paging + "ButtonPrev"));
  EXPECT_EQ(ShownKind(), 999) << "back from the first row is the last";
  card->OnEndSwipePortrait(0);
  EXPECT_EQ(ShownKind(), 999) << "a swipe that went nowhere only recentres";
}

TEST_F(HandbookTest, TilesMarkKindsNeverOwnedAndLightTheBubbleOfAWaitingReward) {
  TestConnection& world = EnterHub();
  Record(world, 103, 1, 0, 1);  // owned, reward waiting (origin rarity 2)
  Record(world, 104, 0, 0, 1);  // a record that was never owned
  Record(world, 109, 1, 1, 3);  // reward already claimed
  Record(world, 101, 1, 0, 2);  // origin rarity 1: no reward at all
  UISystemPawnHandbook* handbook = OpenHandbook();
  ASSERT_NE(handbook, nullptr);
  Step(30);
  ASSERT_EQ(handbook->pawnEntries().size(), 12u) << "every sample hero has a handbook row";
  struct Case {
    int32_t kind;
    bool neverOwned;
    bool bubble;
  };
  // Kind 104 shows that the bubble follows the unclaimed reward and not ownership. Kind 101 stays
  // dark despite its unclaimed record because of its origin rarity, and 112, which has no record
  // at all, counts as never owned.
  for (const Case c : {Case{103, false, true}, Case{104, true, true}, Case{109, false, false}, Case{101, false, false},
                       Case{112, true, false}}) {
    SCOPED_TRACE(c.kind);
    const auto entry =
        std::ranges::find(handbook->pawnEntries(), c.kind, &UISystemPawnHandbook::HandbookPawnEntry::mPawnKind);
    ASSERT_NE(entry, handbook->pawnEntries().end());
    EXPECT_EQ(entry->mNeverPossess->activeSelf(), c.neverOwned);
    EXPECT_EQ(PawnHandbookHelper::hasReward(c.kind), c.bubble);
    GameObject* bubble = entry->mBubble.Get();
    ASSERT_NE(bubble, nullptr);
    // A bubble counts as lit either through a badge held by the manager or through a visible
    // child, so both are checked.
    bool lit = BubbleManager::BadgeOf(bubble) != nullptr;
    for (int i = 0; i < bubble->childCount(); ++i) lit = lit || bubble->GetChild(i)->activeInHierarchy();
    EXPECT_EQ(lit, c.bubble);
  }
  const auto record = PawnHandbookHelper::GetPawnHandbookRecordInfo(104);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->mTotalNum, 1);
  EXPECT_FALSE(PawnHandbookHelper::GetPawnHandbookRecordInfo(112).has_value());
  ASSERT_TRUE(TapOn(*handbook, "Window/ButtonClose"));
  EXPECT_TRUE(handbook->closing());
}

// ---- Skill page -------------------------------------------------------------------------

TEST_F(HandbookTest, SkillPageLaysOutFiveToARowByRarityGroupAndFiltersByClass) {
  // Four made-up skills join the samples: 39001 for class 1, 39002 for class 2, 39003 for no class
  // in particular, and 39004 of rarity 4 for classes 1 and 3. Kind 77777 in the list below has no
  // gear row.
  LoadTable("GearData", SampleText("GearData") + "\n" + SkillRowAs(39001, 1, {1}) + "\n" + SkillRowAs(39002, 1, {2}) +
                            "\n" + SkillRowAs(39003, 1, {}) + "\n" + SkillRowAs(39004, 4, {1, 3}) + "\n");
  // Seven skills of rarity 1 (two of them class-bound) and one of rarity 4.
  LoadTable("SkillHandbookData", "30011\n30021\n30031\n30041\n39001\n39002\n39003\n39004\n77777\n");
  (void)EnterHub();
  UISystemPawnHandbook* handbook = OpenHandbook();
  ASSERT_NE(handbook, nullptr);
  ASSERT_TRUE(TapOn(*handbook, "Window/ButtonSkillsList"));
  EXPECT_EQ(handbook->pageView(), UISystemPawnHandbook::PageView::Skill);
  EXPECT_EQ(handbook->gameObject().GetComponentAt<Text>("Window/Header/Title")->text(), "Skill Handbook");
  EXPECT_TRUE(Shown(*handbook, "Window/SkillFilter"));
  EXPECT_FALSE(Shown(*handbook, "Window/PawnsViewer"));
  EXPECT_EQ(handbook->skillEntries().size(), 8u) << "a kind without a gear row gets no tile";
  EXPECT_EQ(RowSizes(*handbook, "ContentRarity1"), (std::vector<int>{5, 2}));
  EXPECT_EQ(RowSizes(*handbook, "ContentRarity2"), (std::vector<int>{1}));

  // Option index: 0 Knight (bit 2), 1 Rogue (bit 4), 2 Sage (bit 8), 3 all; a mask of 0
  // fits every class, the sample skills fit all three.
  struct Case {
    int32_t option;
    std::vector<int> first;
    std::vector<int> second;
  };
  // Option 1 keeps the four samples, 39002 and 39003, six tiles in rows of 5 and 1, and drops
  // 39004, whose mask is 2 + 8. Option 2 loses both 39001 and 39002, leaving exactly one full row,
  // while 39004 fits.
  for (const Case& c : {Case{1, {5, 1}, {}}, Case{0, {5, 1}, {1}}, Case{2, {5}, {1}}, Case{3, {5, 2}, {1}}}) {
    SCOPED_TRACE(c.option);
    handbook->OnSkillFilter(c.option);
    // The stored class is the option index plus one, so 4 stands for all classes.
    EXPECT_EQ(handbook->skillFilterClass(), c.option + 1);
    EXPECT_EQ(RowSizes(*handbook, "ContentRarity1"), c.first);
    EXPECT_EQ(RowSizes(*handbook, "ContentRarity2"), c.second);
    EXPECT_EQ(Shown(*handbook, "Window/SkillViewer/Scroll/Viewport/ScrollContent/Caption2"), !c.second.empty());
  }
  // The choice survives a page switch; no tile was made twice.
  handbook->OnSkillFilter(1);
  ASSERT_TRUE(TapOn(*handbook, "Window/ButtonPawnsList"));
  EXPECT_FALSE(Shown(*handbook, "Window/SkillFilter"));
  ASSERT_TRUE(TapOn(*handbook, "Window/ButtonSkillsList"));
  EXPECT_EQ(handbook->skillFilterClass(), 2);
  EXPECT_EQ(handbook->skillEntries().size(), 8u);
  EXPECT_EQ(handbook->gameObject().GetComponentAt<Text>("Window/SkillFilter/Label")->text(),
            Localization::Get("class_filter_1"));
  // The drop-down opens its options; choosing one applies it.
  ASSERT_TRUE(TapOn(*handbook, "Window/SkillFilter"));
  ASSERT_TRUE(Shown(*handbook, "Window/SkillFilter/Options/Option3"));
  ASSERT_TRUE(TapOn(*handbook, "Window/SkillFilter/Options/Option3"));
  EXPECT_EQ(handbook->skillFilterClass(), 4);
  EXPECT_FALSE(Shown(*handbook, "Window/SkillFilter/Options"));
}

TEST_F(HandbookTest, SkillDetailOpensBelowTheTilesRowAndShowsTheSourceHeroOnlyWhenThereIsOne) {
  // The skill hero 101 yields on salvage, and 39003, which no hero yields.
  const int32_t yielded = PawnTable::Get(101)->mDropSkill;
  ASSERT_NE(GearTable::Get(yielded), nullptr);
  LoadTable("GearData", SampleText("GearData") + "\n" + SkillRowAs(39003, 1, {}) + "\n" + SkillRowAs(39004, 1, {}) +
                            "\n" + SkillRowAs(39005, 1, {}) + "\n" + SkillRowAs(39006, 1, {}) + "\n" +
                            SkillRowAs(39007, 1, {}) + "\n");
  // The order matters: four fillers put the yielded skill at index 4, the last tile of the first
  // row, and 39003 at index 5, alone in the second row.
  LoadTable("SkillHandbookData", "39004\n39005\n39006\n39007\n" + std::to_string(yielded) + "\n39003\n");
  (void)EnterHub();
  UISystemPawnHandbook* handbook = OpenHandbook();
  ASSERT_NE(handbook, nullptr);
  ASSERT_TRUE(TapOn(*handbook, "Window/ButtonSkillsList"));
  GameObject* group = handbook->gameObject().Find("Window/SkillViewer/Scroll/Viewport/ScrollContent/ContentRarity1");
  ASSERT_NE(group, nullptr);
  const auto& entries = handbook->skillEntries();
  ASSERT_EQ(entries.size(), 6u);
  ASSERT_EQ(RowSizes(*handbook, "ContentRarity1"), (std::vector<int>{5, 1}));
  GameObject* detail = nullptr;
  // Besides returning the panel's place among the group's children, this stores the panel in
  // detail, so it has to run before detail is used. It returns -1 while the group has no panel.
  auto detailIndex = [&] {
    for (int i = 0; i < group->childCount(); ++i)
      if (group->GetChild(i)->name() == "SkillDetail") return detail = group->GetChild(i), i;
    return -1;
  };
  auto highlighted = [&] {
    int lit = 0;
    for (const auto& e : entries) lit += e->mHighlight->activeSelf() ? 1 : 0;
    return lit;
  };
  // Calls the button's handlers directly, so the tile's position on screen plays no part.
  auto click = [&](size_t index) {
    entries[index]->mButton->onClick().Invoke();
    Step();
  };
  // The last tile sits in the second row: the panel goes below it, without a hero.
  click(5);
  EXPECT_EQ(detailIndex(), 2);
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->activeSelf());
  EXPECT_FALSE(detail->Find("Content/Pawn")->activeSelf()) << "no hero yields 39003";
  EXPECT_FALSE(detail->Find("Content/PawnCaption")->activeSelf());
  EXPECT_EQ(highlighted(), 1);
  // The yielded skill in the first row: the panel moves up below that row, with the hero.
  click(4);
  EXPECT_EQ(detailIndex(), 1);
  EXPECT_TRUE(detail->Find("Content/Pawn")->activeSelf());
  EXPECT_EQ(highlighted(), 1);
  // Back to the second row: the panel, now earlier in the group, lands below that row,
  // and the hero box hides again.
  click(5);
  // With the panel at index 1 the second row sits at 2. Once the panel is taken out that row
  // slides back to 1, so the place below it is 2 and not 3.
  EXPECT_EQ(detailIndex(), 2);
  EXPECT_FALSE(detail->Find("Content/Pawn")->activeSelf());
  // The same tile twice closes the panel.
  click(5);
  EXPECT_FALSE(detail->activeSelf());
  EXPECT_EQ(highlighted(), 0);
}

// ---- Handbook card ----------------------------------------------------------------------

TEST_F(HandbookTest, TheCardOpensOnlyOnceTheFirstGuidesAreOver) {
  (void)EnterHub();
  struct Case {
    int32_t step;
    int32_t subStep;
    bool opens;
  };
  // The limit is step 1, sub-step 24. The 0.30 case shows that a high sub-step does not make up
  // for a low step, and 2.0 that a later step needs no sub-step.
  for (const Case c : {Case{0, 30, false}, Case{1, 23, false}, Case{1, 24, true}, Case{2, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.step << "." << c.subStep);
    // The logged-in account is already at step 5, past the limit, so each case writes its own step
    // straight into the player's account.
    LocalPlayerTestAccess::account().mGuideStep = c.step;
    LocalPlayerTestAccess::account().mSubGuideStep = c.subStep;
    UISystemPawnHandbookDetail::Show(UISystemPawnHandbookDetail::MakeDisplayPawn(101),
                                     UISystemPawnHandbookDetail::Mode::ViewPawn);
    Step(3);
    UISystemPawnHandbookDetail* card = UISystem::Get<UISystemPawnHandbookDetail>();
    EXPECT_EQ(card != nullptr, c.opens);
    // The card must be gone before the next case, or UISystem::Get would find the old one and a
    // refused opening would look like a success.
    if (card) card->Close(0.0f);
    Step(3);
  }
}

TEST_F(HandbookTest, StoryAndSalvageInspectShowForHandbookKindsAboveOriginRarityOne) {
  (void)EnterHub();
  struct Case {
    int32_t kind;  // origin rarity in the sample handbook
    bool buttons;
  };
  for (const Case c : {Case{101, false}, Case{103, true}, Case{109, true}}) {
    SCOPED_TRACE(c.kind);
    UISystemPawnHandbookDetail* card = OpenDetail(c.kind, 3, UISystemPawnHandbookDetail::Mode::ViewPawn);
    ASSERT_NE(card, nullptr);
    const std::string buttons = "FrontCanvas/BottomContainer/ButtonLayout/";
    EXPECT_EQ(Shown(*card, buttons + "PawnStory"), c.buttons);
    EXPECT_EQ(Shown(*card, buttons + "SalvageInspectBtn"), c.buttons);
    EXPECT_FALSE(Shown(*card, "FrontCanvas/BottomContainer/PawnSwitch/ButtonNext")) << "only handbook mode pages";
    EXPECT_FALSE(Shown(*card, "FrontCanvas/RightContainer/NewHeroFlag"));
    if (c.buttons) {
      ASSERT_TRUE(TapOn(*card, buttons + "SalvageInspectBtn"));
      EXPECT_TRUE(Shown(*card, "FrontCanvas/SalvageInspectViewer"));
      // The expected name is followed through the tables, from the hero kind to its drop skill to
      // that skill's name text, so it holds for whatever the sample data contains.
      const auto drop = GearTable::Get(PawnTable::Get(c.kind)->mDropSkill);
      ASSERT_NE(drop, nullptr);
      EXPECT_EQ(card->gameObject()
                    .GetComponentAt<Text>("FrontCanvas/SalvageInspectViewer/Window/SkillIcon/Name/Text")
                    ->text(),
                Localization::Get(drop->mNameID));
      UITestDriver::TapPoint({2.0f, 2.0f});  // the blocker around the window
      Step();
      EXPECT_FALSE(Shown(*card, "FrontCanvas/SalvageInspectViewer"));
      // The story covers the card, which comes back when the story closes.
      card->OnButtonStoryClick();
      EXPECT_FALSE(Shown(*card, "FrontCanvas"));
    }
    card->Close(0.0f);
    Step(3);
  }
}

TEST_F(HandbookTest, TheSummonHallsPulledHeroGetsTheNewHeroFlagWhileAtMostOneWasObtained) {
  TestConnection& world = EnterHub();
  struct Case {
    int32_t pawnId;
    int32_t total;  // -1: no record of the kind
    bool flag;
  };
  // Hero 12 is of kind 104, whose total is raised from 0 to 2 across the cases; the flag goes out
  // at 2. Hero 11 is of kind 101, for which no record is sent, and a missing record gives no flag,
  // unlike a total of 0.
  for (const Case c : {Case{12, 0, true}, Case{12, 1, true}, Case{12, 2, false}, Case{11, -1, false}}) {
    SCOPED_TRACE(testing::Message() << c.pawnId << " " << c.total);
    if (c.total >= 0) Record(world, 104, 1, 0, c.total);
    // The summon hall opens the card by name with the pulled hero's id and mode AddPawn.
    UISystemPawnHandbookDetail* card = OpenDetail(c.pawnId, 0, UISystemPawnHandbookDetail::Mode::AddPawn);
    ASSERT_NE(card, nullptr);
    // The card shows the player's own hero, not a display hero built from the kind.
    EXPECT_EQ(UISystemPawnHandbookDetail::shownPawn(), LocalPlayer::GetPawn(c.pawnId));
    EXPECT_EQ(Shown(*card, "FrontCanvas/RightContainer/NewHeroFlag"), c.flag);
    card->Close(0.0f);
    Step(3);
  }
}

TEST_F(HandbookTest, AutoSalvageOnCloseSendsTheHeroForRarityTwoAndJustClosesForRarityThree) {
  TestConnection& world = EnterHub();
  // Rarity 3 (hero 11): the flag is dropped at set-up, the close button closes.
  UISystemPawnHandbookDetail* card = OpenDetail(11, 0, UISystemPawnHandbookDetail::Mode::AddPawn);
  ASSERT_NE(card, nullptr);
  UISystemPawnHandbookDetail::SetAutoSalvageFlag(true);
  card->Close(0.0f);
  Step(3);
  (void)RegisteredScreen::OpenScene("UISystemPawnHandbookDetail", "PawnHandbookDetail", {11, 0, 1});
  // The flag has to be set after the opening is requested but before the card is set up, so
  // OpenDetail, which waits for the card, cannot be used. For a rarity 3 hero the set-up then
  // clears it, as the check below shows.
  UISystemPawnHandbookDetail::SetAutoSalvageFlag(true);
  StepUntil([] { return UISystem::Get<UISystemPawnHandbookDetail>() != nullptr; }, 30);
  Step();
  card = UISystem::Get<UISystemPawnHandbookDetail>();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(UISystemPawnHandbookDetail::autoSalvage());
  ASSERT_TRUE(TapOn(*card, "FrontCanvas/BottomContainer/ButtonLayout/ButtonClose"));
  EXPECT_TRUE(card->closing());
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  Step(10);

  // Rarity 2 (hero 12): PawnSalvage with that one hero, the loot popup, then the close.
  (void)RegisteredScreen::OpenScene("UISystemPawnHandbookDetail", "PawnHandbookDetail", {12, 0, 1});
  UISystemPawnHandbookDetail::SetAutoSalvageFlag(true);
  StepUntil([] { return UISystem::Get<UISystemPawnHandbookDetail>() != nullptr; }, 30);
  Step();
  card = UISystem::Get<UISystemPawnHandbookDetail>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(UISystemPawnHandbookDetail::autoSalvage());
  ASSERT_TRUE(TapOn(*card, "FrontCanvas/BottomContainer/ButtonLayout/ButtonClose"));
  const ReceivedFrame salvage = world.Expect(kPawnSalvage);
  // The body is a 16-bit count and then one 32-bit hero id, low byte first: 1, 0 is one hero, and
  // 12, 0, 0, 0 is id 12.
  EXPECT_EQ(std::vector<uint8_t>(salvage.body().begin(), salvage.body().end()),
            (std::vector<uint8_t>{1, 0, 12, 0, 0, 0}));
  EXPECT_FALSE(card->closing()) << "the card waits for the loot popup";
  // The reply carries no fields; its arrival alone is enough to bring up the loot popup.
  Deliver(world, worldProxy, TestFrame(kPawnSalvage));
  StepUntil([] { return UISystem::Get<UISystemExpeditionLootCollector>() != nullptr; }, 30);
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), Localization::Get("autosalvage_loot_title"));
  // Ten frames with the popup open show that the card closes because the popup is dismissed, not
  // because time passes.
  Step(10);
  EXPECT_FALSE(card->closing());
  loot->Close(0.0f);
  Step(5);
  EXPECT_TRUE(card->closing()) << "dismissing the popup closes the card";
}

}  // namespace handbook_tests
