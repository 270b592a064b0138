// Combat text over the pawns: pooled entries stacked above the head, the texts,
// triggers, colours and scales of each kind of damage and effect, the number format
// and the 2 s of game time each text lives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BattlePawnFixture.h"
#include "battle/BattleState.h"
#include "battle/presentation/BattleText.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/VisualRandom.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/CanvasScaler.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "ui/framework/UIStatics.h"

namespace {

// Uses one opaque colour for all four corners, so a gradient can be compared as if it were a
// single colour.
BattleText::Gradient Plain(float r, float g, float b) {
  const glm::vec4 c(r, g, b, 1.0f);
  return {c, c, c, c};
}

// Drives the text layer the way the battle does: a test raises a damage or effect event, the layer
// places an entry, and the helper returns that entry for inspection. The hero is on one side, the
// boss and the minion on the other.
class BattleTextTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    RegisterBattlePawnComponents();  // the ability queries
    mHero = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
    // The boss is told apart by the flag in this description. The minion gets a description with
    // the flag left at its default, and the hero gets none.
    auto bossDesc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
    bossDesc->mIsBoss = true;
    mBoss = Make(Hero(102, {40101}), 2, 2, {-14, 0, -15}, bossDesc);
    mMinion = Make(Hero(103, {40101}), 3, 2, {-13, 0, -15}, std::make_shared<DataStructure::BattlePawnProxyDesc>());
    ASSERT_TRUE(mHero && mBoss && mMinion);
    GameObject* layer = GameObject::Create("TextLayer");
    mText = layer->AddComponent<BattleText>();
    mText->SetTemplatePath("Prefabs/Battle/BattleText");
    ASSERT_TRUE(mText->textTemplate);
    // The eight gradients all differ, so an entry that picked the wrong one fails the comparison
    // instead of matching by chance.
    mText->playerDamageColor = Plain(1, 1, 1);
    mText->playerCriticalDamageColor = Plain(1, 0.5f, 0);
    mText->minionDamageColor = Plain(1, 0, 0);
    mText->bossDamageColor = Plain(0.5f, 0, 1);
    mText->healColor = Plain(0, 1, 0);
    mText->chargeColor = Plain(0, 0, 1);
    mText->poisonColor = Plain(0.5f, 1, 0);
    mText->burnColor = Plain(1, 0.25f, 0);
    // Text placement draws from this random source. A fixed fraction is what makes the exact
    // spacing checks, such as 37.5 between stacked texts, repeatable.
    VisualRandom::Install(ScriptedRandom::FromFractions({0.5}));  // no jitter
    Steps(1);
  }
  void TearDown() override {
    // The random source and the ability queries are global, so they are put back before the base
    // fixture is torn down.
    VisualRandom::Install(nullptr);
    BattleText::SetAbilityQueries({});
    BattlePawnFixture::TearDown();
  }

  // Raises one damage event and returns the entry it produced. The damage record is a local, so it
  // is valid just for the duration of the call. At least one entry must be active afterwards,
  // because Last has nothing to return otherwise.
  BattleText::TextEntry& Hit(BattlePawn* instigator, BattlePawn* target, DamageFlag flag, float number) {
    DataStructure::BattleDamage damage;
    damage.mInstigator = instigator;
    damage.mTarget = target;
    damage.mDamageFlag = flag;
    damage.mNumberWithOverflow = number;
    Events::Invoke<DataStructure::BattleDamage*>(EventEnum::Damage, &damage);
    return Last();
  }
  // Raises an effect on the hero through the given event. Data and input are separate because the
  // kinds read different fields: a heal shows the data value, while a charge gain shows the input
  // value.
  BattleText::TextEntry& Effect(EventEnum event, BattleEffectType type, float data, float input = 0.0f,
                                bool critical = false) {
    DataStructure::BattleEffect effect;
    effect.mTarget = mHero;
    effect.mType = type;
    effect.mEffectDataWithOverflow = data;
    effect.mInputValue = input;
    effect.mCritical = critical;
    Events::Invoke<DataStructure::BattleEffect*>(event, &effect);
    return Last();
  }
  // The entry placed last: the active one drawn above its siblings.
  BattleText::TextEntry& Last() {
    BattleText::TextEntry* last = nullptr;
    // Starts below the first sibling index, so an entry at index 0 can still be chosen.
    int index = -1;
    for (const auto& e : mText->entries())
      if (e->active() && e->root()->GetSiblingIndex() > index) {
        last = e.get();
        index = e->root()->GetSiblingIndex();
      }
    return *last;
  }
  static float Y(const BattleText::TextEntry& e) {
    return e.root()->GetComponent<RectTransform>()->anchoredPosition().y;
  }
  static float Scale(const BattleText::TextEntry& e) { return e.root()->transform().localScale().x; }

 public:  // named by member pointers in the case tables
  BattlePawn* mHero = nullptr;
  BattlePawn* mBoss = nullptr;
  BattlePawn* mMinion = nullptr;
  BattleText* mText = nullptr;
};

TEST_F(BattleTextTest, TextsOnOnePawnStackAndThePoolRecyclesAfterTwoSecondsOfGameTime) {
  // Three kinds of text (equal kinds would merge into one).
  const float first = Y(Hit(mHero, mBoss, DamageFlag::None, 10));
  // The minion's colour differs from the hero's and the next hit is a critical, so none of the
  // three merges and each takes a place of its own, 37.5 above the one before.
  const float second = Y(Hit(mMinion, mBoss, DamageFlag::None, 11));
  const float third = Y(Hit(mHero, mBoss, DamageFlag::Critical, 12));
  EXPECT_FLOAT_EQ(second - first, 37.5f);
  EXPECT_FLOAT_EQ(third - first, 75.0f);
  ASSERT_EQ(mText->entries().size(), 3u);

  // Slow motion at half speed: 2 s of game time are 4 real seconds.
  Time::SetTimeScale(0.5f);
  // A step is 1/16 s, so 62 steps at half speed give 62 / 16 * 0.5 = 1.9375 s, just short of the 2
  // s lifetime.
  Steps(62);  // 1.9375 s of game time
  for (const auto& e : mText->entries()) EXPECT_TRUE(e->active());
  // Four more steps bring the game time to 66 / 16 * 0.5 = 2.0625 s, past the lifetime. Had the
  // texts run on real time, they would have been gone before the previous check.
  Steps(4);
  for (const auto& e : mText->entries()) {
    EXPECT_FALSE(e->active());
    EXPECT_FALSE(e->text()->enabled());
  }
  Time::SetTimeScale(1.0f);

  // Recycled: the same entries, the label back on, the plate hidden.
  Hit(mHero, mBoss, DamageFlag::Critical, 5);
  // The pool stays at three entries because finished ones are reused. A reused entry must have its
  // label switched on again, and a plain hit must not show a critical plate left from earlier use.
  BattleText::TextEntry& again = Hit(mHero, mBoss, DamageFlag::None, 6);
  EXPECT_EQ(mText->entries().size(), 3u);
  EXPECT_TRUE(again.text()->enabled());
  EXPECT_FALSE(again.critPlateShown());
}

// Plain numbers of one kind landing on a pawn within the merge window read as one
// text showing their sum; anything else (another pawn, side, kind, a critical, or the
// window past) stacks a text of its own.
TEST_F(BattleTextTest, PlainNumbersOfOneKindOnAPawnMergeWithinTheWindow) {
  const auto activeCount = [this] {
    return std::ranges::count_if(mText->entries(), [](const auto& e) { return e->active(); });
  };
  struct Case {
    const char* name;
    // Stored as callables so that the events are raised inside the loop, with the wait between
    // them, and not while the table is being built.
    std::function<BattleText::TextEntry&()> first, second;
    int waitSteps;  // 1/16 s of game time each
    bool merged;
    std::string mergedText;
  };
  const auto hit = [this](BattlePawn* BattleTextTest::*from, BattlePawn* BattleTextTest::*to, DamageFlag flag,
                          float n) {
    // The arguments are captured by value because the callable outlives this call. The pawn itself
    // is looked up through the member pointer when the hit is made.
    return [=, this]() -> BattleText::TextEntry& { return Hit(this->*from, this->*to, flag, n); };
  };
  const auto effect = [this](EventEnum event, BattleEffectType type, float n, bool critical = false) {
    // Passes the same number as data and as input, so the table need not know which field a kind
    // reads.
    return [=, this]() -> BattleText::TextEntry& { return Effect(event, type, n, n, critical); };
  };
  using T = BattleTextTest;
  const auto over = EventEnum::BattleEffectOverTime;
  // Merged texts show the sum, formatted again as one number: 30 + 12 gives 42, with the 2 in
  // small type, and losses of 2 and 3 give "- 5". Hits 4 steps (0.25 s) apart merge and hits 9
  // steps (0.5625 s) apart do not, so the window ends between those two.
  const std::vector<Case> cases{
      {"two plain hits", hit(&T::mHero, &T::mBoss, DamageFlag::None, 30),
       hit(&T::mHero, &T::mBoss, DamageFlag::None, 12), 4, true, "4<size=80%>2</size>"},
      {"the window past", hit(&T::mHero, &T::mBoss, DamageFlag::None, 30),
       hit(&T::mHero, &T::mBoss, DamageFlag::None, 12), 9, false, ""},
      {"another pawn", hit(&T::mHero, &T::mBoss, DamageFlag::None, 30),
       hit(&T::mHero, &T::mMinion, DamageFlag::None, 12), 0, false, ""},
      {"another side's colour", hit(&T::mHero, &T::mBoss, DamageFlag::None, 30),
       hit(&T::mMinion, &T::mBoss, DamageFlag::None, 12), 0, false, ""},
      {"a critical", hit(&T::mHero, &T::mBoss, DamageFlag::None, 30),
       hit(&T::mHero, &T::mBoss, DamageFlag::Critical, 12), 0, false, ""},
      {"poison ticks", effect(over, BattleEffectType::Poison, 5), effect(over, BattleEffectType::Poison, 6), 4, true,
       TextFormat::Format(Localization::Get("battle_damage_poison"), "1<size=80%>1</size>")},
      {"a poison and a burn tick", effect(over, BattleEffectType::Poison, 5), effect(over, BattleEffectType::Burn, 6),
       0, false, ""},
      {"charge losses", effect(EventEnum::BattleEffect, BattleEffectType::UltraChargeDecrease, 2),
       effect(EventEnum::BattleEffect, BattleEffectType::UltraChargeDecrease, 3), 0, true, "- 5"},
      {"critical heals", effect(EventEnum::BattleEffect, BattleEffectType::Heal, 5, true),
       effect(EventEnum::BattleEffect, BattleEffectType::Heal, 6, true), 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 70 steps are 4.375 s, well over the 2 s lifetime, so the active counts below belong to this
    // case alone.
    Steps(70);  // every earlier text gone
    BattleText::TextEntry* first = &c.first();
    // Read before the second event, because a merge returns the same entry and a later reading
    // would not reveal that it had moved.
    const float y = Y(*first);
    Steps(c.waitSteps);
    BattleText::TextEntry* second = &c.second();
    EXPECT_EQ(activeCount(), c.merged ? 1 : 2);
    // Identity is the real test of a merge: the second event must return the very entry the first
    // one made. The count then confirms that no extra text appeared.
    EXPECT_EQ(first == second, c.merged);
    if (c.merged) {
      EXPECT_EQ(second->text()->text(), c.mergedText);
      EXPECT_FLOAT_EQ(Y(*second), y) << "the merged text stays in its place";
    }
  }
}

// The result screen opens as the battle reaches EndCountdown: the texts still floating
// go at once and a late hit shows none, until a new battle starts.
TEST_F(BattleTextTest, ADecidedBattleClearsItsTextsAndShowsNoMore) {
  Hit(mHero, mBoss, DamageFlag::None, 10);
  // Another pawn and a critical, so the two texts cannot merge and the count starts at 2.
  Hit(mHero, mMinion, DamageFlag::Critical, 20);
  const auto activeCount = [&] {
    return std::ranges::count_if(mText->entries(), [](const auto& e) { return e->active(); });
  };
  // EndPending comes before the result screen and must leave the floating texts alone, as
  // InProgress must.
  for (const BattleState state : {BattleState::EndPending, BattleState::InProgress}) {
    Events::Invoke(EventEnum::BattleStateChange, state);
    EXPECT_EQ(activeCount(), 2) << "state " << static_cast<int>(state);
  }
  // The first of these states does the clearing. The other two check that the layer stays closed
  // while the battle moves on to its end.
  for (const BattleState state : {BattleState::EndCountdown, BattleState::EndBattleSequence, BattleState::Ended}) {
    SCOPED_TRACE(static_cast<int>(state));
    Events::Invoke(EventEnum::BattleStateChange, state);
    EXPECT_EQ(activeCount(), 0);
    for (const auto& e : mText->entries()) EXPECT_FALSE(e->text()->enabled());
    // Raised directly instead of through Hit, which would look for the newest active entry when
    // there is none.
    DataStructure::BattleDamage late;
    late.mInstigator = mHero;
    late.mTarget = mBoss;
    late.mNumberWithOverflow = 5;
    Events::Invoke<DataStructure::BattleDamage*>(EventEnum::Damage, &late);
    EXPECT_EQ(activeCount(), 0) << "a hit after the result shows no text";
  }
  // Countdown marks the start of a new battle and lifts the block, so the next hit shows again as
  // the single active text.
  Events::Invoke(EventEnum::BattleStateChange, BattleState::Countdown);
  Hit(mHero, mBoss, DamageFlag::None, 7);
  EXPECT_EQ(activeCount(), 1);
}

// A pile of texts never rises into the top band of the screen, where the battle menu's
// counters stand, nor grows into a tall column: a pawn's column holds kMaxStack places,
// lowered below the band, and in a full column the oldest text makes way. No two live
// texts overlap, on one pawn or on neighbours.
TEST_F(BattleTextTest, TextsKeepAShortColumnBelowTheTopBandAndNeverOverlap) {
  mText->gameObject().AddComponent<CanvasScaler>()->SetReferenceResolution({1920.0f, 1080.0f});
  // Falls back to the reference height when the canvas reports no height, so the limit below is
  // still meaningful.
  const float height = UIStatics::canvasHeight() > 0.0f ? UIStatics::canvasHeight() : 1080.0f;
  // Anchored positions are measured from the middle of the canvas, so half the height is its top
  // edge: 540 for a height of 1080, less the margin.
  const float top = height * 0.5f - BattleText::kTopMargin;
  struct Case {
    const char* name;
    // The 900 used near the top is more than half of the 1080 reference height, so without the
    // limit that pile would rise out of view.
    glm::vec3 offset;  // added to the head's point: a pawn mid-screen or near the top
    std::vector<BattlePawn * BattleTextTest::*> targets;
    int hits;
  };
  const std::vector<Case> cases{
      {"a pile on one pawn", {0, 0, 0}, {&BattleTextTest::mBoss}, 10},
      {"near the top", {0, 900, 0}, {&BattleTextTest::mBoss}, 6},
      {"neighbours", {0, 0, 0}, {&BattleTextTest::mBoss, &BattleTextTest::mMinion}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steps(70);  // every earlier text gone
    std::vector<BattleText::TextEntry*> placed;
    for (int i = 0; i < c.hits; ++i) {
      // Hits go round the targets in turn: with two neighbours and 12 hits, each pawn receives 6.
      BattlePawn* target = this->*c.targets[static_cast<size_t>(i) % c.targets.size()];
      // Calls the placement directly so that each case can pass its own offset. An entry may occur
      // more than once in placed, since a full column gives up its oldest text.
      placed.push_back(mText->AddTextAtPawn(*target, BattleText::pawnTextPixelOffset + c.offset));
      ASSERT_TRUE(placed.back());
    }
    std::vector<glm::vec2> live;
    for (const auto& e : mText->entries())
      if (e->active()) live.push_back(e->root()->GetComponent<RectTransform>()->anchoredPosition());
    // The limit holds for each pawn's column, so it is multiplied by the number of targets.
    EXPECT_LE(live.size(), static_cast<size_t>(BattleText::kMaxStack) * c.targets.size());
    EXPECT_TRUE(placed.back()->active()) << "the newest text always shows";
    // Compares each pair once. Two texts collide when they are close on both axes, so side by side
    // or stacked is fine. The tolerance lets neighbours in a column stand slightly closer than a
    // full step.
    for (size_t a = 0; a < live.size(); ++a) {
      EXPECT_LE(live[a].y, top);
      for (size_t b = a + 1; b < live.size(); ++b)
        EXPECT_FALSE(std::fabs(live[a].x - live[b].x) < BattleText::kTextWidth &&
                     std::fabs(live[a].y - live[b].y) < BattleText::kStackStep - BattleText::kStackTolerance)
            << a << " and " << b << " overlap";
    }
  }
}

TEST_F(BattleTextTest, EachKindOfDamageHasItsTextTriggerColourAndScale) {
  const std::string parried = Localization::Get("battle_damage_parried");
  const std::string critical = Localization::Get("battle_damage_critical");
  struct Case {
    // The side that deals the damage picks the colour, not the one that takes it.
    BattlePawn* BattleTextTest::*instigator;
    DamageFlag flag;
    float number;
    std::string text;
    const char* trigger;
    BattleText::Gradient BattleText::*gradient;
    bool plate;
    float scale;
  };
  const DamageFlag blockedCrit = DamageFlag::Blocked | DamageFlag::Critical;
  // When flags combine, one takes precedence: Immune with Dodged reads as immune, and Blocked with
  // Critical shows the parried word, the ordinary colour and the smaller scale. The hero's pure
  // critical shows a plate, while the minion's spells out the word instead. Fractions are cut off,
  // so 7.9 reads 7.
  const Case cases[] = {
      {&BattleTextTest::mHero, DamageFlag::None, 7.9f, "7", "Damage", &BattleText::playerDamageColor, false, 0.445f},
      {&BattleTextTest::mBoss, DamageFlag::None, 12345, "1<size=80%>2345</size>", "Damage",
       &BattleText::bossDamageColor, false, 0.445f},
      {&BattleTextTest::mMinion, DamageFlag::None, 3, "3", "Damage", &BattleText::minionDamageColor, false, 0.445f},
      {&BattleTextTest::mHero, DamageFlag::Immune | DamageFlag::Dodged, 5, Localization::Get("battle_damage_immune"),
       "DamageParry", &BattleText::playerDamageColor, false, 0.445f},
      {&BattleTextTest::mHero, DamageFlag::Dodged, 5, Localization::Get("battle_damage_dodged"), "DodgeEnemy",
       &BattleText::playerDamageColor, false, 0.445f},
      {&BattleTextTest::mMinion, DamageFlag::Dodged, 5, Localization::Get("battle_damage_dodged"), "DodgePlayer",
       &BattleText::minionDamageColor, false, 0.445f},
      {&BattleTextTest::mHero, blockedCrit, 40, "<size=50%>" + parried + "</size> 4<size=80%>0</size>",
       "DamageCritParry", &BattleText::playerDamageColor, false, 0.445f},
      {&BattleTextTest::mBoss, DamageFlag::Blocked, 4, "<size=50%>" + parried + "</size> 4", "DamageParry",
       &BattleText::bossDamageColor, false, 0.445f},
      {&BattleTextTest::mHero, DamageFlag::Critical, 9, "9", "DamageCrit", &BattleText::playerCriticalDamageColor, true,
       0.5f},
      {&BattleTextTest::mMinion, DamageFlag::Critical, 9, "<size=50%>" + critical + "</size> 9", "DamageCrit",
       &BattleText::minionDamageColor, false, 0.5f},
  };
  for (const Case& c : cases) {
    // The hero strikes the boss and the other two strike the hero, so the damage always crosses
    // sides. No two plain rows share both a colour and a target, so none of them merges.
    BattlePawn* target = this->*c.instigator == mHero ? mBoss : mHero;
    // The entry is checked before the next row is raised, because later hits on the same pawn may
    // push it out of a full column.
    const BattleText::TextEntry& e = Hit(this->*c.instigator, target, c.flag, c.number);
    EXPECT_EQ(e.text()->text(), c.text) << c.trigger;
    EXPECT_EQ(e.lastTrigger(), c.trigger) << c.text;
    EXPECT_EQ(e.text()->colorGradient(), mText->*c.gradient) << c.text;
    EXPECT_EQ(e.critPlateShown(), c.plate) << c.text;
    EXPECT_FLOAT_EQ(Scale(e), c.scale) << c.text;
  }
}

TEST_F(BattleTextTest, HealsChargesAndTicksOverTime) {
  const std::string critical = Localization::Get("battle_damage_critical");
  // A critical heal puts the small critical word in front of the number, as an enemy's critical
  // hit does: 250 becomes a full-size 2 followed by a small 50.
  const BattleText::TextEntry& heal = Effect(EventEnum::BattleEffect, BattleEffectType::Heal, 250, 0, true);
  EXPECT_EQ(heal.text()->text(), "<size=50%>" + critical + "</size> 2<size=80%>50</size>");
  EXPECT_EQ(heal.lastTrigger(), "HealCrit");
  EXPECT_EQ(heal.text()->colorGradient(), mText->healColor);
  EXPECT_FLOAT_EQ(Scale(heal), 0.5f) << "a heal of no auto ability";

  // Data is 0 and input is 6.5, so the 6 shows that a charge gain reads the input value and cuts
  // off the fraction.
  const BattleText::TextEntry& gain = Effect(EventEnum::BattleEffect, BattleEffectType::UltraCharge, 0, 6.5f);
  EXPECT_EQ(gain.text()->text(), "6");
  EXPECT_EQ(gain.lastTrigger(), "Heal");
  EXPECT_EQ(gain.text()->colorGradient(), mText->chargeColor);
  // A charge loss reads the data value instead, and is marked by a leading "- ".
  const BattleText::TextEntry& loss = Effect(EventEnum::BattleEffect, BattleEffectType::UltraChargeDecrease, 3);
  EXPECT_EQ(loss.text()->text(), "- 3");

  // Ticks arrive through their own event and are drawn smaller, at 0.28. The localized pattern is
  // wrapped around the number after its digits have been formatted.
  const BattleText::TextEntry& poison = Effect(EventEnum::BattleEffectOverTime, BattleEffectType::Poison, 42);
  EXPECT_EQ(poison.text()->text(),
            TextFormat::Format(Localization::Get("battle_damage_poison"), "4<size=80%>2</size>"));
  EXPECT_EQ(poison.lastTrigger(), "Poison");
  EXPECT_EQ(poison.text()->colorGradient(), mText->poisonColor);
  EXPECT_FLOAT_EQ(Scale(poison), 0.28f);
  const BattleText::TextEntry& burn = Effect(EventEnum::BattleEffectOverTime, BattleEffectType::Burn, 1);
  EXPECT_EQ(burn.lastTrigger(), "Burn");
  EXPECT_EQ(burn.text()->colorGradient(), mText->burnColor);
  // This tick restores health, so it uses the Heal trigger and shows the bare number without a
  // localized pattern.
  const BattleText::TextEntry& regen = Effect(EventEnum::BattleEffectOverTime, BattleEffectType::ReverseBurn, 8);
  EXPECT_EQ(regen.text()->text(), "8");
  EXPECT_EQ(regen.lastTrigger(), "Heal");
  EXPECT_FLOAT_EQ(Scale(regen), 0.28f);
  const BattleText::TextEntry& charge =
      Effect(EventEnum::BattleEffectOverTime, BattleEffectType::UltraChargeOverTime, 2);
  EXPECT_EQ(charge.text()->colorGradient(), mText->chargeColor);

  // Other effect types and unknown pawns show nothing (and make no older text give way).
  const auto activeCount = [this] {
    int active = 0;
    // Each active entry adds 1, since a bool counts as 0 or 1.
    for (const auto& e : mText->entries()) active += e->active();
    return active;
  };
  const size_t live = mText->entries().size();
  // Both numbers are needed: the size of the pool shows whether an entry was added, and the active
  // count shows whether one was hidden.
  const int shown = activeCount();
  // Each type is sent through the event that does not show it: poison appears as a tick over time
  // and a heal as an immediate effect. The returned entry is an older one and is ignored.
  Effect(EventEnum::BattleEffect, BattleEffectType::Poison, 5);
  Effect(EventEnum::BattleEffectOverTime, BattleEffectType::Heal, 5);
  // Neither a target nor an instigator is set, so there is no pawn to place a text above and the
  // event must be dropped.
  DataStructure::BattleDamage stray;
  Events::Invoke<DataStructure::BattleDamage*>(EventEnum::Damage, &stray);
  EXPECT_EQ(mText->entries().size(), live);
  EXPECT_EQ(activeCount(), shown);
}

TEST(BattleTextFormat, CapitalNumbersKeepTheFirstDigitFullSize) {
  // From 100000 the number is shortened to thousands and from 10000000 to millions, cutting off
  // the rest: 9999999 / 1000 is 9999, shown as 9 and a small 999K. The suffix belongs to the small
  // part, and a single digit gets no size tag. The last case does not fit in 32 bits, hence the
  // 64-bit type.
  const std::pair<int64_t, const char*> cases[] = {
      {7, "7"},
      {0, "0"},
      {12345, "1<size=80%>2345</size>"},
      {99999, "9<size=80%>9999</size>"},
      {100000, "1<size=80%>00K</size>"},
      {9999999, "9<size=80%>999K</size>"},
      {10000000, "1<size=80%>0M</size>"},
      {2500000000, "2<size=80%>500M</size>"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(BattleText::ToCapitalStr(number), text) << number;
}

}  // namespace
