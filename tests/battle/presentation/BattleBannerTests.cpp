// The battle start banner, the boss alert, the fly-up text and the card layout.

#include <list>

#include "PresentationFixture.h"
#include "StillBattleMode.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/BattleStartBanner.h"
#include "battle/presentation/BattleText.h"
#include "battle/presentation/BossAlert.h"
#include "battle/presentation/CardLayout.h"
#include "battle/presentation/FlyUpEffect.h"
#include "battle/presentation/UISystemBossTag.h"
#include "core/Events.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "support/BattleTestViews.h"
#include "ui/framework/UIStatics.h"

namespace {

// Stays in the state the test sets while its unscaled battle clock runs.
class TickingMode : public StillBattleMode {
 protected:
  // Does not call the inherited Update, so only the battle clock moves. Being unscaled, it keeps
  // its pace during the slow motion that a boss alert begins.
  void Update() override { mElapsedTimeUnscaled += Time::unscaledDeltaTime(); }
};

// Counts over all animators since the last ClearRecords, so it tells how often a trigger was set
// but not on which object.
int Triggers(const char* trigger) {
  int n = 0;
  for (const auto& call : Animator::Records())
    if (call.call == "SetTrigger" && call.detail == trigger) ++n;
  return n;
}

class BattleBannerTest : public PresentationFixture {
 protected:
  // The mode is added before BattleStatics, which looks for it on waking. Records are cleared
  // last, so each test counts triggers from zero.
  void SetUp() override {
    PresentationFixture::SetUp();
    GameObject* battle = GameObject::Create("Battle");
    mMode = battle->AddComponent<TickingMode>();
    (void)battle->AddComponent<BattleStatics>();
    mBoss.mIsBoss = true;
    Animator::ClearRecords();
  }
  // The units are members and still exist here, so the statics let go of them before they are
  // destroyed.
  void TearDown() override {
    BattleStatics::Clear();
    PresentationFixture::TearDown();
  }
  // The reference stays valid through later spawns because the list never moves its elements;
  // tests use it to change a unit after it was announced.
  TestUnit& Spawn(int32_t team, const DataStructure::BattlePawnProxyDesc* desc) {
    TestUnit& unit = mUnits.emplace_back(100.0f, 100.0f);
    unit.At(mNextId++, team, glm::vec3(0.0f));
    unit.mProxyDesc = desc;
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(&unit));
    return unit;
  }
  // The Animator has to be on the object before the tested component is added, since the tests
  // count the "Refresh" triggers it receives.
  static GameObject* WithAnimator(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Animator>()->SetControllerPath("Animations/UI/ResultRefresh");
    return object;
  }
  // Counts only running slow motions of 1 s at scale 0.1, the kind a boss alert begins. With no
  // host object nothing was ever begun, which counts as zero.
  static int ActiveMotions() {
    const BattleSlowMotion* host = BattleSlowMotion::instance();
    if (!host) return 0;
    int n = 0;
    for (const auto& motion : host->motions())
      if (motion.mActive && motion.mDuration == 1.0f && motion.mScale == 0.1f) ++n;
    return n;
  }

  BattleModeBase* mMode = nullptr;
  DataStructure::BattlePawnProxyDesc mMinion;
  DataStructure::BattlePawnProxyDesc mBoss;
  int32_t mNextId = 1;
  std::list<TestUnit> mUnits;
};

TEST_F(BattleBannerTest, StartBannerPlaysOnceAtTheCountdownAndGoesThreeSecondsLater) {
  GameObject* banner = WithAnimator("StartBanner");
  (void)banner->AddComponent<BattleStartBanner>();
  // The handle reads as null once the object is destroyed, whereas the raw pointer would dangle.
  Ref<GameObject> held(banner);
  // The banner hides itself as soon as its component is added, before any frame runs.
  EXPECT_FALSE(banner->activeSelf());
  mMode->ChangeStateTo(BattleState::PreBattleSequence);
  EXPECT_FALSE(banner->activeSelf()) << "other states are ignored";
  mMode->ChangeStateTo(BattleState::Countdown);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(Triggers("Refresh"), 1);
  Steps(47);  // 2.9375 s
  ASSERT_TRUE(held.Get());
  // 49 frames are 3.0625 s. The extra frame keeps the check off the exact 3 s boundary at frame
  // 48.
  Steps(2);
  EXPECT_FALSE(held.Get()) << "destroyed 3 s after the countdown began";
}

TEST_F(BattleBannerTest, BossAlertOnlyForALivingBossAndOnceForEachBossSkirmish) {
  GameObject* alert = WithAnimator("BossAlert");
  (void)alert->AddComponent<BossAlert>();
  EXPECT_FALSE(alert->activeSelf());
  Spawn(1, &mBoss);  // a boss on the player's side is no threat
  Spawn(2, &mMinion);
  // The three units each miss one condition: the first is on the wrong side, the second is no boss
  // and the third is dead.
  TestUnit& boss = Spawn(2, &mBoss);
  boss.mAlive = false;
  Events::Invoke(EventEnum::SkirmishEnter);
  EXPECT_FALSE(alert->activeSelf()) << "a dead boss raises no alert";
  EXPECT_EQ(Triggers("Refresh"), 0);
  // No host object exists, so no slow motion was begun at all, not even one that has already
  // ended.
  EXPECT_EQ(BattleSlowMotion::instance(), nullptr);

  boss.mAlive = true;
  Events::Invoke(EventEnum::SkirmishEnter);
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_EQ(Triggers("Refresh"), 1);
  EXPECT_EQ(ActiveMotions(), 1);
  // No frame runs between the two alerts, so the first slow motion is still active and the second
  // is counted beside it.
  Events::Invoke(EventEnum::SkirmishEnter);
  EXPECT_EQ(Triggers("Refresh"), 2);
  EXPECT_EQ(ActiveMotions(), 2) << "each alert has its own slow motion";
}

TEST_F(BattleBannerTest, FlyUpRisesFadesAndGoesOneSecondAfterNearingItsTarget) {
  GameObject* label = GameObject::Create("Damage");
  auto* rect = label->AddComponent<RectTransform>();
  rect->SetAnchoredPosition({30.0f, 100.0f});
  auto* text = label->AddComponent<Text>();
  auto* fly = label->AddComponent<FlyUpEffect>();
  Ref<GameObject> held(label);
  // y approaches 450 by 5 % a frame: the gap 350 x 0.95^n falls below 70 on frame 32.
  Steps(31);
  // After 31 frames the gap is about 71.4, still above 70; one frame more makes it about 67.8.
  EXPECT_FALSE(fly->ended());
  EXPECT_FLOAT_EQ(text->color().w, 1.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 30.0f);
  Steps(1);
  ASSERT_TRUE(fly->ended());
  EXPECT_LT(450.0f - rect->anchoredPosition().y, 70.0f);
  // The fade begins on the very frame the rise ends, so the alpha has already dropped.
  EXPECT_FLOAT_EQ(text->color().w, 0.85f);
  Steps(15);
  ASSERT_TRUE(held.Get()) << "lingers 1 s";
  EXPECT_LT(text->color().w, 0.1f);
  // 17 frames after the end are 1.0625 s, past the 1 s stay; the 15 frames before were 0.9375 s.
  Steps(2);
  EXPECT_FALSE(held.Get());
}

TEST_F(BattleBannerTest, CardLayoutPlacesTenCardsInThreeColumnsOnEachToggle) {
  GameObject* deck = GameObject::Create("Deck");
  (void)deck->AddComponent<RectTransform>();
  auto* layout = deck->AddComponent<CardLayout>();
  layout->HorizontalSpace = 10.0f;
  layout->VerticalSpace = 4.0f;
  std::vector<RectTransform*> cards;
  // One card more than the layout places. The eleventh has to keep its position.
  for (int i = 0; i < 11; ++i) {
    GameObject* card = GameObject::Create("Card");
    card->SetParent(deck, false);
    auto* rect = card->AddComponent<RectTransform>();
    rect->SetSizeDelta({100.0f, 60.0f});
    // A position that is not on the grid, so an untouched card can be told from a placed one.
    rect->SetAnchoredPosition({-1.0f, -1.0f});
    cards.push_back(rect);
  }
  Steps(3);
  EXPECT_EQ(cards[0]->anchoredPosition(), glm::vec2(-1.0f, -1.0f)) << "untouched, never laid out";
  // A change of Switch in either direction triggers one layout pass; its value alone does nothing.
  layout->Switch = true;
  Steps(1);
  // Cards 0-2, 3-6 and 7-9 form columns of three, four and three. The steps are 100 + 10 = 110
  // across and 60 + 4 = 64 down, centred on zero, so the column of four starts at 1.5 x 64 = 96.
  const struct {
    int card;
    glm::vec2 at;
  } cases[] = {{0, {-110.0f, 64.0f}}, {2, {-110.0f, -64.0f}}, {3, {0.0f, 96.0f}},  {6, {0.0f, -96.0f}},
               {7, {110.0f, 64.0f}},  {9, {110.0f, -64.0f}},  {10, {-1.0f, -1.0f}}};
  for (const auto& c : cases) EXPECT_EQ(cards[c.card]->anchoredPosition(), c.at) << "card " << c.card;
  cards[4]->SetAnchoredPosition({5.0f, 5.0f});
  Steps(1);
  EXPECT_EQ(cards[4]->anchoredPosition(), glm::vec2(5.0f, 5.0f)) << "no toggle, no layout";
  layout->Switch = false;
  Steps(1);
  EXPECT_EQ(cards[4]->anchoredPosition(), glm::vec2(0.0f, 32.0f)) << "toggled back, laid out again";
}

}  // namespace

namespace {

// A boss with several lives: CurLife counts the lives it has left.
class LivesUnit : public TestUnit {
 public:
  // The gauge tests read against this maximum of 400.
  LivesUnit() : TestUnit(400.0f, 400.0f) {}
  bool multiLifeMonster() const override { return mMultiLife; }
  int32_t CurLife() const override { return mLives; }
  // Off by default, so a spawned boss counts as an ordinary one until a test turns this on.
  bool mMultiLife = false;
  int32_t mLives = 0;
};

class BossTagTest : public BattleBannerTest {
 protected:
  // Builds the objects that the boss tag finds by name, so the names and nesting here must match
  // its lookups. The tag component is added last, when all four layouts exist.
  void SetUp() override {
    BattleBannerTest::SetUp();
    GameObject* root = GameObject::Create("BossTag");
    const auto layout = [root](const char* name, std::vector<std::string> entries, bool box) {
      GameObject* layoutRoot = Child(root, name);
      Animate(layoutRoot);
      for (const auto& entry : entries) {
        GameObject* e = Child(layoutRoot, entry.c_str());
        (void)e->AddComponent<CanvasGroup>();
        Animate(e);
        GameObject* slider = Child(e, "HPSlider");
        (void)slider->AddComponent<Slider>();
        (void)Child(slider, "Number")->AddComponent<Text>();
        // This name hides the lambda's parameter, which has already been used for the layout root.
        GameObject* name = Child(Child(e, "NameTag"), "Name");
        (void)name->AddComponent<Text>();
        (void)Child(name, "FactionIcon")->AddComponent<Image>();
        if (box) (void)Child(Child(e, "Box"), "Number")->AddComponent<Text>();
      }
    };
    layout("Solo", {"Boss"}, false);
    layout("Duo", {"Boss0", "Boss1"}, false);
    layout("Triad", {"Boss0", "Boss1", "Boss2"}, false);
    layout("MultiLife", {"Boss"}, true);
    mTag = root->AddComponent<UISystemBossTag>();
    // A living hero on the player's side decides what a skirmish exit does: the tags leave while
    // one survives and stay when all are dead.
    mHero = &Spawn(1, nullptr);
    mMode->ChangeStateTo(BattleState::InProgress);
  }
  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = GameObject::Create(name);
    child->SetParent(parent, false);
    return child;
  }
  static void Animate(GameObject* object) {
    object->AddComponent<Animator>()->SetControllerPath("Animations/UI/BannerTransition");
  }
  // The spawn event and the tag's own Add are separate registrations, and the tag needs both: the
  // units in battle and the bosses to show.
  LivesUnit& SpawnBoss() {
    LivesUnit& unit = mBosses.emplace_back();
    unit.At(mNextId++, 2, glm::vec3(0.0f));
    unit.mProxyDesc = &mBoss;
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(&unit));
    mTag->Add(unit);
    return unit;
  }
  // Steps until the tags are revealed, at most limit frames; the frames taken.
  int StepUntilRevealed(int limit) {
    for (int n = 1; n <= limit; ++n) {
      Steps(1);
      if (mTag->revealed()) return n;
    }
    // Not revealed within the limit. Callers assert a result above zero, so this fails them.
    return -1;
  }
  // Finds inactive objects too and gives null for a missing path. Alpha and Label do not check for
  // that, so their paths must exist.
  GameObject* Entry(const char* path) const { return mTag->gameObject().Find(path); }
  float Alpha(const char* path) const { return Entry(path)->GetComponent<CanvasGroup>()->alpha(); }
  std::string Label(const char* path) const { return Entry(path)->GetComponent<Text>()->text(); }

  UISystemBossTag* mTag = nullptr;
  TestUnit* mHero = nullptr;
  std::list<LivesUnit> mBosses;
};

TEST_F(BossTagTest, ASoloBossShowsOnceInCombatAndItsGaugeFillsFromZero) {
  LivesUnit& boss = SpawnBoss();
  // The half point shows that the label drops the fraction: 300.5 reads as 300.
  boss.mHitpoints = 300.5f;
  ASSERT_EQ(UISystemBossTag::Instance(), mTag);
  // One second, twice the reveal delay, so only the lack of combat holds the tag back. The delay
  // counts from before combat, which is why the reveal follows at once below.
  Steps(16);
  EXPECT_FALSE(mTag->revealed()) << "not before the teams are in combat";
  EXPECT_FALSE(Entry("Solo")->activeSelf());
  boss.mHasTarget = true;
  ASSERT_GT(StepUntilRevealed(2), 0) << "0.5 s have long passed: shown as combat begins";
  EXPECT_TRUE(Entry("Solo")->activeSelf());
  EXPECT_FALSE(Entry("Duo")->activeSelf());
  EXPECT_FLOAT_EQ(Alpha("Solo/Boss"), 0.0f);
  EXPECT_FALSE(Entry("Solo/Boss/NameTag/Name/FactionIcon")->activeSelf()) << "no faction, no icon";
  EXPECT_EQ(Entry("Solo/Boss/NameTag/Name")->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_FALSE(Entry("Solo/Boss/Box")) << "a missing box leaves the life count out";
  Steps(2);  // the entry saw its boss's target on the reveal's tick and waits 0.2 s
  EXPECT_FLOAT_EQ(Alpha("Solo/Boss"), 0.0f);
  // Now 0.25 s since the reveal, past the entry's wait of 0.2 s; two frames earlier it was 0.125
  // s.
  Steps(2);
  EXPECT_FLOAT_EQ(Alpha("Solo/Boss"), 1.0f);
  const float early = mTag->entries().at(0)->displayedHitpoints();
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 300.0f);
  // Four more seconds let the gauge settle at its target, 300.5 / 400, about 0.75.
  Steps(64);
  EXPECT_EQ(Label("Solo/Boss/HPSlider/Number"), "300/400");
  EXPECT_NEAR(Entry("Solo/Boss/HPSlider")->GetComponent<Slider>()->value(), 0.75f, 0.01f);
}

TEST_F(BossTagTest, TwoBossesShowInTurnAndLeaveWhenThePlayerSideSurvivesTheSkirmish) {
  LivesUnit& first = SpawnBoss();
  LivesUnit& second = SpawnBoss();
  first.mHasTarget = second.mHasTarget = true;
  // Seven frames are 0.4375 s; the eighth reaches 0.5 s.
  Steps(7);  // in combat at once; the reveal waits 0.5 s
  EXPECT_FALSE(mTag->revealed());
  ASSERT_GT(StepUntilRevealed(2), 0);
  EXPECT_TRUE(Entry("Duo")->activeSelf());
  ASSERT_EQ(mTag->entries().size(), 2u);
  Steps(2);  // 0.125 s after the entries saw their targets
  EXPECT_FLOAT_EQ(Alpha("Duo/Boss0"), 0.0f);
  Steps(2);  // 0.25 s
  EXPECT_FLOAT_EQ(Alpha("Duo/Boss0"), 1.0f);
  EXPECT_FLOAT_EQ(Alpha("Duo/Boss1"), 0.0f);
  // The second entry waits longer than the first: still hidden at 0.25 s, shown by 0.5 s.
  Steps(4);  // 0.5 s
  EXPECT_FLOAT_EQ(Alpha("Duo/Boss1"), 1.0f);

  LivesUnit& late = SpawnBoss();
  Steps(1);
  EXPECT_EQ(mTag->entries().size(), 2u) << "a boss added after the reveal gets no entry";

  Animator::ClearRecords();
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_FALSE(mTag->revealed());
  EXPECT_EQ(mTag->pawnCount(), 0u);
  EXPECT_EQ(Triggers("TransitionOut"), 1) << "the layout at once, its entries in turn";
  Steps(5);  // 0.3125 s
  // One trigger for the layout and one for each of the two entries; their turns end within 2 x
  // 0.125 = 0.25 s.
  EXPECT_EQ(Triggers("TransitionOut"), 3);
  EXPECT_TRUE(Entry("Duo")->activeSelf());
  // 21 frames since the exit are 1.3125 s, past the 1.25 s after which the layout is hidden.
  Steps(16);
  EXPECT_FALSE(Entry("Duo")->activeSelf()) << "gone 2 x 0.125 + 1 s later";

  // The exit emptied the tag's list, so the boss has to be added again. It is now the only one
  // listed, which selects the Solo layout.
  mTag->Add(late);  // a later skirmish begins the cycle again, now alone
  ASSERT_GT(StepUntilRevealed(10), 0);
  EXPECT_TRUE(Entry("Solo")->activeSelf());
}

// Combat text on a boss near the top of the screen stays below the boss tag's name and
// bar while the tag shows, and may rise to the battle menu's band once the tag leaves.
TEST_F(BossTagTest, CombatTextKeepsBelowTheBossTagWhileItShows) {
  GameObject* layer = GameObject::Create("TextLayer");
  layer->AddComponent<CanvasScaler>()->SetReferenceResolution({1920.0f, 1080.0f});
  BattleText* text = layer->AddComponent<BattleText>();
  text->SetTemplatePath("Prefabs/Battle/BattleText");
  ASSERT_TRUE(text->textTemplate);
  // Uses the height the reference resolution gives when there is no canvas to measure.
  const float height = UIStatics::canvasHeight() > 0.0f ? UIStatics::canvasHeight() : 1080.0f;
  LivesUnit& boss = SpawnBoss();
  // The highest text of a pile on a boss drawn close to the top edge.
  const auto highest = [&] {
    float top = -1e9f;
    for (int i = 0; i < BattleText::kMaxStack; ++i) {
      // The position is far up, so the top of the pile is set by the limit under test and not by
      // where the boss stands.
      BattleText::TextEntry* entry = text->AddTextAtPawn(boss, {0.0f, 900.0f, 0.0f});
      if (!entry) return top;
      top = std::max(top, entry->root()->GetComponent<RectTransform>()->anchoredPosition().y);
    }
    // 4.375 s, so that leftover texts do not raise or block the next pile.
    Steps(70);  // gone before the next pile
    return top;
  };
  // Anchored positions count from the centre, so the top edge is at half the height: 540 for 1080,
  // less the margin.
  EXPECT_FLOAT_EQ(highest(), height * 0.5f - BattleText::kTopMargin) << "before the tag shows";
  boss.mHasTarget = true;
  ASSERT_GT(StepUntilRevealed(16), 0);
  EXPECT_FLOAT_EQ(highest(), height * 0.5f - BattleText::kBossTagTopMargin) << "while the tag shows";
  Events::Invoke(EventEnum::SkirmishExit);
  // Measured with no frame after the exit: the limit follows the revealed flag, though the layout
  // is still on its way out.
  EXPECT_FLOAT_EQ(highest(), height * 0.5f - BattleText::kTopMargin) << "after the tag left";
}

TEST_F(BossTagTest, AMultiLifeBossCountsTheLifeBeingLostWhileItIsDown) {
  LivesUnit& boss = SpawnBoss();
  boss.mMultiLife = true;
  boss.mLives = 2;
  boss.mHasTarget = true;
  // 0.75 s, past the 0.5 s reveal delay.
  Steps(12);
  ASSERT_TRUE(Entry("MultiLife")->activeSelf());
  EXPECT_FALSE(Entry("MultiLife/Boss/NameTag")->activeSelf());
  EXPECT_TRUE(Entry("MultiLife/Boss/Box")->activeSelf());
  EXPECT_EQ(Label("MultiLife/Boss/Box/Number"), "x2");
  Steps(16);
  const auto scale = [this] { return Entry("MultiLife/Boss/Box")->transform().localScale().x; };
  EXPECT_FLOAT_EQ(scale(), 1.0f) << "the first count pulsed and settled";
  // CurLife already reads 1 while the boss is down, but the label counts the life being lost as
  // well: 1 + 1 = x2. Once it stands again the label shows the plain count, x1.
  boss.mLives = 1;
  boss.mAlive = false;
  boss.mReviving = true;  // down between lives, still in the fight
  Steps(4);
  EXPECT_EQ(Label("MultiLife/Boss/Box/Number"), "x2");
  EXPECT_FLOAT_EQ(scale(), 1.0f) << "the same count does not pulse";
  boss.mAlive = true;
  boss.mReviving = false;
  // Only now does the shown number change, and the change is what starts the pulse.
  Steps(4);  // 0.25 s into the swell
  EXPECT_EQ(Label("MultiLife/Boss/Box/Number"), "x1");
  EXPECT_GT(scale(), 1.2f);
  Steps(12);
  EXPECT_FLOAT_EQ(scale(), 1.0f);

  // The opposite of the two-boss test, where a living hero made the same event hide the tags.
  mHero->mAlive = false;
  Steps(1);
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_TRUE(mTag->revealed()) << "with every hero dead the tags stay";
}

}  // namespace
