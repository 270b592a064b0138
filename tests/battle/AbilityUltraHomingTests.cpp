// The homing multi-strike ultras: how many strikes a cast sends and when, the decay of
// repeated hits on one target, the lethal landing, the rounding of counts, and the
// arrows' range, spacing and angle.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "AbilityUltraFixture.h"
#include "battle/BattleDamage.h"
#include "battle/abilities/ShadowFlight.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "battle/ultras/AbilityUltraLightArrow.h"
#include "core/EnumFlags.h"
#include "core/MathU.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/GameObject.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"
#include "render/WindTrailFormSheet.h"

class AbilityUltraHomingTest : public AbilityUltraFixture {
 protected:
  bool Layout(BattleAbilityType type, const std::string& text, bool boss = false) {
    UseUltra(type, text);
    BattleAbilityFactory::Clear();
    mCaster = Caster(mNextId++, 2, kSpot);
    std::shared_ptr<DataStructure::BattlePawnProxyDesc> desc;
    if (boss) {
      desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
      desc->mPawnKind = 102;
      desc->mLevel = 10;
      desc->mModelScale = 1.0f;
      desc->mIsBoss = true;
    }
    mVictim = Make(Hero(102, {}), mNextId++, 1, kSpot + glm::vec3(2, 0, 0), desc);
    if (mVictim) mVictim->SetHPforcefully(100000, 100000);
    Steps(1);
    return mCaster && mVictim && UltraOf(*mCaster);
  }
  void Clear() {
    for (BattlePawn* pawn : {mVictim, mCaster}) Object::DestroyImmediate(&pawn->gameObject());
    Steps(1);
  }
  // The frames (after the trigger) of the ultra's damages on the victim.
  std::vector<int> StrikeFrames(const BusListener& listener, int budget) {
    std::vector<int> frames;
    AbilityUltra& ultra = *UltraOf(*mCaster);
    for (int frame = 1; frame <= budget; ++frame) {
      Steps(1);
      if (ultra.activated() && ultra.actEnded()) ultra.Deactivate(false);
      for (size_t hits = 0; const auto& damage : listener.damages) {
        hits += damage.mTarget == mVictim && damage.mAbility == &ultra ? 1 : 0;
        if (hits > frames.size()) frames.push_back(frame);
      }
    }
    return frames;
  }

  static constexpr glm::vec3 kSpot{-3.0f, 0.0f, -3.0f};
  BattlePawn* mCaster = nullptr;
  BattlePawn* mVictim = nullptr;
  int32_t mNextId = 1;
};

// Three shadows 0.5 s apart on the one enemy: the second hit loses "decay", the third
// (the third landing) is a fixed blow of ten times its hit points; a boss takes decayed
// normal hits throughout.
TEST_F(AbilityUltraHomingTest, ShadowRushDecaysRepeatedHitsAndKillsOnItsThirdLanding) {
  for (const bool boss : {false, true}) {
    SCOPED_TRACE(boss);
    ASSERT_TRUE(Layout(BattleAbilityType::ShadowRush,
                       "atk 2\nnumber 3\ninterval 0.5\ndecay 0.25\ninstant_death_number 3\nrange 9", boss));
    CalcProbe::calcs.clear();
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mVictim));
    const std::vector<int> frames = StrikeFrames(*listener, 60);
    ASSERT_EQ(frames.size(), 3u);
    for (size_t i = 1; i < frames.size(); ++i)
      EXPECT_GE(frames[i] - frames[i - 1], 3) << "0.5 s between launches less the spread of flight times";
    const size_t calcs = boss ? 3u : 2u;  // a fixed blow skips the calculation hooks
    ASSERT_EQ(CalcProbe::calcs.size(), calcs);
    const float expected[] = {2.0f, 1.5f, 1.125f};
    for (size_t i = 0; i < calcs; ++i) EXPECT_FLOAT_EQ(CalcProbe::calcs[i].mSkillMultiplier, expected[i]) << i;
    const auto& last = listener->damages.back();
    EXPECT_EQ(HasFlag(last.mType, DamageType::Fixed), !boss);
    EXPECT_FALSE(last.mContactDamage);
    EXPECT_FALSE(last.mMagicDamage);
    Clear();
  }
}

// A shadow draws its curve from the sample's form sheet "E_ShadowRush_Formsheet" once the
// sheet has loaded: the angle, then the curve, then the flight time, from the seeded
// sequence; its trail then bends off the straight line. Before the sheet is asked for,
// only the angle and the flight time are drawn and the flight stays straight.
TEST_F(AbilityUltraHomingTest, ShadowsDrawTheirCurveFromTheFormSheetOnceItHasLoaded) {
  ASSERT_TRUE(Layout(BattleAbilityType::ShadowRush, "atk 1\nnumber 1\ninterval 1"));
  const auto trail = ABM::Prepare<TemplateAsset>("effects", "E_ShadowRush_Trail");
  ASSERT_TRUE(trail);
  const float kTwoPi = 6.28318530717958647692f;
  for (const bool sheet : {false, true}) {
    SCOPED_TRACE(sheet);
    ShadowFlight flight;
    if (sheet) {
      flight.PrepareFormSheet();
      for (int i = 0; i < 20 && !flight.formSheet(); ++i) Steps(1);
      ASSERT_TRUE(flight.formSheet());
      ASSERT_FALSE(flight.formSheet()->forms.empty());
    }
    for (int i = 0; i < 20 && !trail->finished(); ++i) Steps(1);
    MathU::SrandSeq(11);
    flight.Launch(mVictim, 0.0f, trail);
    const ShadowInstance& shadow = flight.slots()[0];
    ASSERT_TRUE(shadow.mActive);
    MathU::SrandSeq(11);
    (void)MathU::RangeRandomSeq(0.0f, kTwoPi);
    const int32_t form = sheet ? MathU::RangeRandomSeq(0, static_cast<int32_t>(flight.formSheet()->forms.size()))
                               : ShadowInstance::noForm;
    EXPECT_EQ(shadow.mFormIndex, form);
    EXPECT_FLOAT_EQ(shadow.mLifetime, MathU::RangeRandomSeq(0.3f, 0.6f));

    // Half-way through the flight the trail is off the straight line only with a curve.
    const float half = shadow.mLifetime / 2.0f;
    flight.Tick(half, half, [](BattlePawn*, const glm::vec3&) {});
    ASSERT_TRUE(shadow.mTrailRoot.Get());
    const glm::vec3 at = shadow.mTrailRoot.Get()->gameObject().transform().position();
    const PawnModelLayout* model = mVictim->modelLayout();
    const GameObject* chest = model ? model->chestSocket() : nullptr;
    const glm::vec3 aim = chest ? chest->transform().position() : mVictim->position();
    const glm::vec3 line = glm::normalize(aim - shadow.mStartPosition);
    const glm::vec3 fromStart = at - shadow.mStartPosition;
    const float offLine = glm::length(fromStart - line * glm::dot(fromStart, line));
    if (sheet) {
      EXPECT_GT(offLine, 0.05f);
    } else {
      EXPECT_LT(offLine, 1e-3f);
    }
    flight.ClearTrails();
  }
}

// Counts round half to even, and a count of 0 or less still sends one strike.
TEST_F(AbilityUltraHomingTest, StrikeCountsRoundAndNeverDropBelowOne) {
  using T = BattleAbilityType;
  struct Case {
    T type;
    std::string text;
    size_t strikes;
  };
  const std::vector<Case> cases{
      {T::ShadowRush, "atk 1\nnumber 2.5\ninterval 0.2\ninstant_death_number 99", 2},
      {T::ShadowRush, "atk 1\nnumber 0\ninterval 0.2\ninstant_death_number 99", 1},
      {T::HiddenBitterness, "each_atk_ratio 1\ncount 3.5\ninterval 0.2", 4},
      {T::HiddenBitterness, "each_atk_ratio 1\ncount -1\ninterval 0.2", 1},
      {T::LightArrow, "atk 1\nnumber 2.5\ninterval 0.2\norbit_life 0.1\nrange 10", 2},
      {T::LightArrow, "atk 1\nnumber 0\ninterval 0.2\norbit_life 0.1\nrange 10", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Layout(c.type, c.text));
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mVictim));
    if (c.type == T::LightArrow) {
      for (const ArrowInstance& arrow : UltraOf<AbilityUltraLightArrow>(*mCaster)->arrows()) {
        EXPECT_TRUE(std::isfinite(arrow.mCirculateAngle)) << "no angle from a division by zero";
      }
    }
    EXPECT_EQ(StrikeFrames(*listener, 60).size(), c.strikes);
    Clear();
  }
}

// Shadows keep launching and landing after the caster's death.
TEST_F(AbilityUltraHomingTest, HiddenBitternessOutlivesItsCaster) {
  ASSERT_TRUE(Layout(BattleAbilityType::HiddenBitterness, "each_atk_ratio 1.4\ncount 3\ninterval 0.3"));
  CalcProbe::calcs.clear();
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(CastToTrigger(*mCaster, mVictim));
  mCaster->Kill();
  EXPECT_EQ(StrikeFrames(*listener, 40).size(), 3u);
  for (const auto& calc : CalcProbe::calcs) EXPECT_FLOAT_EQ(calc.mSkillMultiplier, 1.4f);
}

// Ripe arrows leave at most one per 0.3 s, as magic hits, and only while an enemy is in
// range; without a "range" they orbit and never go.
TEST_F(AbilityUltraHomingTest, LightArrowsGoOnePerSpellWhileAnEnemyIsInRange) {
  for (const bool ranged : {true, false}) {
    SCOPED_TRACE(ranged);
    ASSERT_TRUE(Layout(BattleAbilityType::LightArrow, ranged ? "atk 1\nnumber 3\ninterval 0.05\norbit_life 0\nrange 10"
                                                             : "atk 1\nnumber 3\ninterval 0.05\norbit_life 0"));
    CalcProbe::calcs.clear();
    const auto listener = BusListener::Listen();
    ASSERT_TRUE(CastToTrigger(*mCaster, mVictim));
    const std::vector<int> frames = StrikeFrames(*listener, 40);
    ASSERT_EQ(frames.size(), ranged ? 3u : 0u);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 5) << "0.3 s apart";
    for (const auto& calc : CalcProbe::calcs) {
      EXPECT_TRUE(calc.mMagicDamage);
      EXPECT_FALSE(calc.mContactDamage);
    }
    Clear();
  }
}
