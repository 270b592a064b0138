// The repeating area ultras: the frames their steps land on after the trigger, who each
// step reaches, the riders of effective hits, the lock on a new cast while a sequence
// runs, and sequences that go on after the caster's death or end at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "AbilityUltraLayoutFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/abilities/PhaseBladePlayer.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/ultras/AbilityUltraBlizzard.h"
#include "battle/ultras/AbilityUltraPhaseBlade.h"
#include "battle/ultras/AbilityUltraVolcano.h"
#include "platform/Random.h"
#include "platform/Transform.h"

class AbilityUltraRepeatingTest : public AbilityUltraLayoutFixture {};

// Frames are 1/16 s. Each sequence against a target beside the caster: its step count,
// the frame of its first step and the spacing, also when the caster died just after the
// trigger; a new cast is refused while it runs (ArcaneStorm may restart).
TEST_F(AbilityUltraRepeatingTest, SequencesStepOnTimeAndOutliveTheCaster) {
  using T = BattleAbilityType;
  struct Case {
    T type;
    const char* text;
    size_t steps;
    int first;
    int spacing;
    bool locks;
  };
  const std::vector<Case> cases{
      {T::Volcano, "radius 3\natk 0.6\nrepeats 4\nduration 3", 4, 1, 17, true},              // 1 s per repeat
      {T::Blizzard, "atk 0.5\nenemy_resist_down 0.1\nrepeats 5\nrange 3", 5, 12, 12, true},  // 0.7 s
      {T::PhaseBlade, "range 3\natk 1\nenemy_defense_down 0.1\nrepeats 4", 4, 9, 9, true},   // 2.2 s / 4
      {T::Amaterasu, "atk_ratio 0.4\ninterval 1\nrepeat 3", 3, 1, 16, true},
      {T::ArcaneStorm, "times 3\natk_ratio 0.5\nduration 2\ninterval 0.5\nradius 3", 3, 8, 8, false},
  };
  for (const Case& c : cases) {
    for (const bool casterDies : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int32_t>(c.type)) + (casterDies ? " caster dies" : ""));
      ASSERT_TRUE(Layout(c.type, c.text, {{1.5f, 0, 0}}));
      Steps(8);  // the blade template loads
      const auto listener = BusListener::Listen();
      ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
      AbilityUltra& ultra = *UltraOf(*mCaster);
      if (casterDies) mCaster->Kill();
      // The frames after the trigger on which the target took a hit of the ultra; the
      // act is closed as the AI does once it ended, and a new cast tried meanwhile.
      std::vector<int> frames;
      bool lockChecked = casterDies;
      for (int frame = 1; frame <= 100; ++frame) {
        Steps(1);
        if (ultra.activated() && ultra.actEnded()) ultra.Deactivate(false);
        for (size_t hits = 0; const auto& damage : listener->damages) {
          hits += damage.mTarget == mEnemies[0] && damage.mAbility == &ultra ? 1 : 0;
          if (hits > frames.size()) frames.push_back(frame);
        }
        if (!lockChecked && !ultra.activated() && frames.size() < c.steps) {
          mCaster->SetCharge(kRequirement);
          EXPECT_EQ(ultra.CanActivate(), !c.locks) << "while the sequence runs";
          lockChecked = true;
        }
      }
      EXPECT_TRUE(lockChecked);
      ASSERT_EQ(frames.size(), c.steps);
      EXPECT_NEAR(frames[0], c.first, 1);
      for (size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(frames[i] - frames[i - 1], c.spacing, 1) << i;
      if (!casterDies) {
        mCaster->SetCharge(kRequirement);
        EXPECT_TRUE(ultra.CanActivate()) << "after the sequence";
      }
      Clear();
    }
  }
}

// A Volcano without a sequence running asks nothing of its caster's frames: a dead
// caster rests once its eruption is over (not before), and a new trigger wakes the
// ultra, whose steps then land on time.
TEST_F(AbilityUltraRepeatingTest, AVolcanoRestsBetweenEruptionsAndItsDeadCasterWithIt) {
  ASSERT_TRUE(Layout(BattleAbilityType::Volcano, "radius 3\natk 0.1\nrepeats 3\nduration 1", {{1.5f, 0, 0}}));
  Steps(2);
  AbilityUltra& ultra = *UltraOf(*mCaster);
  EXPECT_TRUE(ultra.idle()) << "waiting, nothing erupting";
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "second eruption" : "first eruption");
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
    EXPECT_FALSE(ultra.idle());
    if (second) mCaster->Kill();
    size_t steps = 0;
    int frames = 0;
    for (; frames < 60 && steps < 3; ++frames) {
      Steps(1);
      if (ultra.activated() && ultra.actEnded()) ultra.Deactivate(false);
      steps = HitsOn(*listener, mEnemies[0]);
      if (steps < 3) {
        EXPECT_FALSE(ultra.idle() || mCaster->restingWhileDead()) << "frame " << frames;
      }
    }
    ASSERT_EQ(steps, 3u);
    EXPECT_NEAR(frames, 17, 2) << "three steps over one second";
    Steps(3);
    if (ultra.activated()) ultra.Deactivate(false);
    Steps(2);
    if (second) {
      EXPECT_TRUE(mCaster->restingWhileDead());
    } else {
      EXPECT_TRUE(ultra.idle());
      mCaster->SetCharge(kRequirement);
    }
  }
}

// Repeats below one end the sequence at once: no step comes and a new cast is allowed.
TEST_F(AbilityUltraRepeatingTest, NoRepeatsEndTheSequenceAtOnce) {
  using T = BattleAbilityType;
  for (const auto& [type, text] :
       std::vector<std::pair<T, const char*>>{{T::Volcano, "radius 3\natk 1\nrepeats 0\nduration 3"},
                                              {T::Blizzard, "atk 1\nrepeats 0\nrange 3"},
                                              {T::PhaseBlade, "range 3\natk 1\nrepeats 0"},
                                              {T::PhaseBlade, "range 3\natk 1\nrepeats -2"},
                                              {T::Amaterasu, "atk_ratio 1\ninterval 0\nrepeat 0"},
                                              {T::ArcaneStorm, "times 0\natk_ratio 1\ninterval 0\nradius 3"}}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Layout(type, text, {{1.5f, 0, 0}}));
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
    ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
    Steps(4);
    EXPECT_TRUE(listener->damages.empty());
    mCaster->SetCharge(kRequirement);
    EXPECT_TRUE(UltraOf(*mCaster)->CanActivate());
    Clear();
  }
}

// Volcano erupts where its target stood when the cast began, and reaches a pawn whose
// root lies beyond "radius" when its model radius covers the gap; Blizzard stays on the
// spot fixed at its trigger.
TEST_F(AbilityUltraRepeatingTest, TheAreaStaysWhereTheCastFixedIt) {
  for (const auto type : {BattleAbilityType::Volcano, BattleAbilityType::Blizzard}) {
    SCOPED_TRACE(static_cast<int32_t>(type));
    const bool volcano = type == BattleAbilityType::Volcano;
    ASSERT_TRUE(Layout(type, volcano ? "radius 1\natk 1\nrepeats 1\nduration 1" : "atk 1\nrepeats 5\nrange 2",
                       {{2, 0, 0}, {2, 0, 3}}));
    const float modelRadius = mEnemies[1]->modelLayout()->radius();
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(Activate(*mCaster, mEnemies[0]));
    const glm::vec3 start = mEnemies[0]->position();
    ASSERT_TRUE(RunToTrigger(*UltraOf(*mCaster)));
    glm::vec3 centre;
    float inside;
    if (volcano) {
      centre = static_cast<const AbilityUltraVolcano*>(UltraOf(*mCaster))->position();
      EXPECT_NEAR(glm::distance(centre, start), 0.0f, 0.2f) << "where the target stood at the start";
      ASSERT_GT(modelRadius, 0.1f);
      inside = 1.0f + modelRadius - 0.05f;  // beyond the radius, inside with the model
    } else {
      centre = static_cast<const AbilityUltraBlizzard*>(UltraOf(*mCaster))->castPosition();
      inside = 0.5f;
    }
    mEnemies[0]->gameObject().transform().SetPosition(centre + glm::vec3(6, 0, 0));
    mEnemies[1]->gameObject().transform().SetPosition(centre + glm::vec3(0, 0, inside));
    Steps(16);
    size_t far = 0;
    size_t near = 0;
    for (const auto& damage : listener->damages) {
      far += damage.mTarget == mEnemies[0] ? 1 : 0;
      near += damage.mTarget == mEnemies[1] ? 1 : 0;
    }
    EXPECT_EQ(far, 0u);
    EXPECT_EQ(near, 1u);
    Clear();
  }
}

// Each effective hit leaves its purgeable rider again; a dodged hit leaves none.
TEST_F(AbilityUltraRepeatingTest, EffectiveHitsLeaveTheirRiderEachTime) {
  using T = BattleAbilityType;
  for (const bool dodged : {false, true}) {
    for (const auto& [type, text, effect] : std::vector<std::tuple<T, const char*, BattleEffectType>>{
             {T::Blizzard, "atk 1\nenemy_resist_down 0.1\nrepeats 2\nrange 3", BattleEffectType::ResistanceDown},
             {T::PhaseBlade, "range 3\natk 1\nenemy_defense_down 0.1\nrepeats 2", BattleEffectType::DefenseDown}}) {
      SCOPED_TRACE(std::string(text) + (dodged ? " dodged" : ""));
      SetCombat(0.0f, dodged ? 1.0f : 0.0f, 0.0f);
      ASSERT_TRUE(Layout(type, text, {{1.5f, 0, 0}}));
      const auto listener = BusListener::Listen();
      ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
      ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
      Steps(60);
      size_t riders = 0;
      for (const auto& applied : listener->effects) {
        if (applied.mAbility != UltraOf(*mCaster)) continue;
        ++riders;
        EXPECT_EQ(applied.mType, effect);
        EXPECT_TRUE(applied.mCanBePurgedOrExpelled);
        EXPECT_FLOAT_EQ(applied.mInputValue, 0.1f);
      }
      // A repeated application merges into the effect already carried.
      if (dodged) {
        EXPECT_EQ(riders, 0u);
      } else {
        EXPECT_GE(riders, 1u);
        EXPECT_TRUE(mEnemies[0]->GetBattleEffectOfTypeFromAbility(effect, UltraOf(*mCaster)));
      }
      Clear();
    }
  }
}

// The blade show: ten points on the circle in a shuffled order, one blade per update at
// its time, 2.2 s in all; later indices step by 0.2 s.
TEST(PhaseBladePlayerTest, ShowSpreadsTheBladesOnTheCircleOnTime) {
  Random::Install(std::make_shared<XorShiftRandom>(3));
  PhaseBladePlayer show(nullptr);
  EXPECT_FLOAT_EQ(show.Play({1, 0, 2}, 5.0f, 10), 2.2f);
  EXPECT_FLOAT_EQ(show.GetTimingFor(9), 2.0f);
  EXPECT_FLOAT_EQ(show.GetTimingFor(12), 2.6f);
  ASSERT_EQ(show.positions().size(), 10u);
  for (const glm::vec3& point : show.positions()) {
    EXPECT_NEAR(glm::distance(point, glm::vec3(1, 0, 2)), 5.0f, 1e-4f);
  }
  for (size_t i = 0; i < 10; ++i) {
    for (size_t j = i + 1; j < 10; ++j) EXPECT_GT(glm::distance(show.positions()[i], show.positions()[j]), 1.0f);
  }
  int updates = 0;
  while (show.playing() && updates < 100) {
    show.Update(0.1f);
    ++updates;
  }
  EXPECT_EQ(show.count(), 10);
  EXPECT_EQ(updates, 21);  // the last blade at 2.0 s, and the next update ends the show
  const std::vector<int32_t> order = PhaseBladePlayer::GenerateShuffleList(10);
  std::vector<int32_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
  Random::Install(nullptr);
}
