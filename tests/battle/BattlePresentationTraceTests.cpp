// A scripted minute of battle as a person watches it: eight units on the sample arena
// stage (four heroes of the player, two enemy heroes, an ordinary enemy and later a boss
// that the mode spawns), with a barrier hit until it breaks, a stun, a poison, final
// blows on both sides, the battle speed toggle, the victory and the server's answer.
// Every second frame writes what the presentation drives into one golden line: the time
// scale, the camera's framing (entry weights, field-of-view offset, nudge), the effects
// the units' directors spawned and that are gone, and the sound (mixer blend, music loop
// volume, beat clock). The events go through the units' own interfaces; the units' AI
// runs without auto attacks, so nothing else hurts them. Leaving the battle scene in the
// middle of a slow motion puts the time scale back to 1.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BattleSceneFixture.h"
#include "battle/presentation/BattleAudioTrace.h"
#include "battle/presentation/BattleCameraDirector.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "core/VisualRandom.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "support/Golden.h"

namespace {

using S = BattleState;

constexpr int32_t kArenaStage = 8000001;
constexpr float kStep = 1.0f / 30.0f;
constexpr int kFrames = 1800;  // one minute

class BattlePresentationTraceTest : public BattleSceneFixture {
 protected:
  void TearDown() override {
    BattlePawnVisualDirector::SetEffectTracing(false);
    VisualRandom::Install(nullptr);
    Random::Install(nullptr);
    Time::SetTimeScale(1.0f);
    BattleSceneFixture::TearDown();
  }

  // The unit of the hero id.
  static BattlePawn* Unit(int32_t heroId) {
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      auto* pawn = dynamic_cast<BattlePawn*>(handle.Get());
      if (pawn && pawn->heroId() == heroId) return pawn;
    }
    return nullptr;
  }
  // One contact hit of attacker on target at a fixed attack, never missed or blocked.
  static void Hit(BattlePawn& attacker, BattlePawn& target, float attack) {
    DataStructure::BattleDamageCalc calc = AutoAttackCalc(attacker, target, attack);
    calc.mContactDamage = true;
    attacker.DoDamage(calc);
  }
  // A blow that leaves the target no life.
  static void FinalBlow(BattlePawn& attacker, BattlePawn& target) {
    target.SetHPforcefully(10, static_cast<int64_t>(target.currentAttributes().mMaxHitpoints));
    Hit(attacker, target, 100000.0f);
    EXPECT_FALSE(target.alive()) << target.heroId();
  }

  static std::string Line(int frame) {
    const auto* camera = BattleStatics::director();
    return fmt::format("{:04d} scale {:.3f} {} | {} | {}\n", frame, Time::timeScale(),
                       camera ? camera->TraceLine() : std::string("camera -"), BattlePawnVisualDirector::TraceLine(),
                       BattleAudioTrace::Line());
  }
};

// A proxy enemy of the kind through the mode's spawn path, at the position.
BattlePawn* SpawnProxy(BattleModeBase& mode, int32_t id, int32_t kind, bool boss, const glm::vec3& position) {
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  desc->mID = id;
  desc->mPawnKind = kind;
  desc->mLevel = 10;
  desc->mRarity = 1;
  desc->mIsBoss = boss;
  desc->mModelScale = boss ? 1.5f : 1.0f;
  desc->mSpawnPosition = position + glm::vec3(0.0f, 0.0f, 2.0f);
  BattlePawnView* view = mode.SpawnFromPawnProxyDesc(desc, 2, false);
  BattlePawn* pawn = view ? view->AsBattlePawn() : nullptr;
  if (pawn) pawn->SetHPforcefully(5000, 5000);
  return pawn;
}

TEST_F(BattlePresentationTraceTest, AScriptedMinuteOfBattleGivesItsGoldenTrace) {
  // The engine's generator restarts too: the units' cosmetic rolls do not depend on
  // what ran before in the process.
  Random::Install(std::make_shared<XorShiftRandom>(7));
  VisualRandom::Install(nullptr);
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetPlayerTeam(TeamOf({{11, 101}, {12, 102}, {13, 103}, {14, 106}}));
  BattlePersistentInfo::SetEnemyTeam(TeamOf({{21, 104}, {22, 105}}), true);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Explore, kArenaStage);
  SceneManager::LoadScene("Battle", LoadSceneMode::Single);
  LoadModeScene("BattleModeExplore");
  ASSERT_TRUE(StepUntil(S::InProgress, 400));
  BattleModeBase* mode = Mode();
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(BattleStatics::director(), nullptr);
  BattlePawn* tank = Unit(11);
  BattlePawn* striker = Unit(12);
  BattlePawn* fallen = Unit(13);
  BattlePawn* foe = Unit(21);
  BattlePawn* stunned = Unit(22);
  ASSERT_TRUE(tank && striker && fallen && Unit(14) && foe && stunned);
  ASSERT_EQ(BattleStatics::pawns().size(), 6u);
  for (BattlePawn* unit : {tank, striker, fallen, foe, stunned}) unit->SetHPforcefully(5000, 5000);

  BattlePawnVisualDirector::SetEffectTracing(true);
  BattlePawn* minion = nullptr;
  BattlePawn* boss = nullptr;
  std::string trace;
  trace.reserve(kFrames * 100);
  std::vector<float> scales(kFrames);
  for (int frame = 0; frame < kFrames; ++frame) {
    switch (frame) {
      case 30:  // an ordinary enemy joins: the music counts as playing (the stage is a
                // defensive one, so the camera leaves it out)
        minion = SpawnProxy(*mode, 80, 107, false, stunned->position());
        ASSERT_NE(minion, nullptr);
        break;
      case 60:  // a barrier of 400 on the tank, hit by 100 a second from 3 s on
        ASSERT_TRUE(Apply(*tank, BattleEffectType::Barrier, 400.0f));
        break;
      case 90:
      case 120:
      case 150:
        Hit(*foe, *tank, 100.0f);
        break;
      case 180:  // the break
        ASSERT_TRUE(tank->hasBarrier());
        Hit(*foe, *tank, 200.0f);
        EXPECT_FALSE(tank->hasBarrier());
        break;
      case 300:  // a 3-second stun and a 6-second poison
        ASSERT_TRUE(
            Apply(*stunned, BattleEffectType::Stun, 0.0f, BattleEffectSpan::Timed, false, striker, nullptr, 3.0f));
        ASSERT_TRUE(
            Apply(*minion, BattleEffectType::Poison, 40.0f, BattleEffectSpan::Timed, false, striker, nullptr, 6.0f));
        break;
      case 600:  // final blows: an enemy hero, then a hero of the player
        FinalBlow(*striker, *foe);
        break;
      case 750:
        FinalBlow(*stunned, *fallen);
        break;
      case 900:  // the boss: the music fades out
        boss = SpawnProxy(*mode, 90, 110, true, stunned->position());
        ASSERT_NE(boss, nullptr);
        boss->SetHPforcefully(20000, 20000);
        EXPECT_EQ(BattleStatics::pawns().size(), 8u);
        break;
      case 1050:
        Hit(*boss, *striker, 300.0f);
        break;
      case 1200:
        FinalBlow(*tank, *minion);
        break;
      case 1350:  // the battle speed toggle at 2
        BattleSlowMotion::SetPlayRate(2.0f);
        break;
      case 1440:
        FinalBlow(*striker, *boss);
        break;
      case 1500:  // the last enemy hero: the rout is won
        FinalBlow(*striker, *stunned);
        break;
      case 1560:  // the server's answer: the end countdown
        ASSERT_EQ(mode->state(), S::EndPending);
        Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::RealmBattleEnd))
                    .I16(static_cast<int16_t>(BattleResult::Victory)));
        break;
      default:
        break;
    }
    mEngine.Step(kStep);
    scales[static_cast<size_t>(frame)] = Time::timeScale();
    if (frame % 2 == 0) trace += Line(frame);
  }
  // The cues' slow motions in the time scale: the barrier's break, an enemy falling in
  // the skirmish, a hero of the player falling; the toggle's rate, softened cues under
  // it, the victory putting it back; 1 at the end.
  const std::vector<std::pair<int, float>> cues = {{179, 1.0f},  {180, 0.2f},  {186, 0.2f},  {188, 1.0f},
                                                   {600, 0.5f},  {750, 0.2f},  {1200, 0.5f}, {1350, 2.0f},
                                                   {1440, 1.0f}, {1460, 2.0f}, {1500, 0.5f}, {1799, 1.0f}};
  for (const auto& [frame, scale] : cues) EXPECT_FLOAT_EQ(scales[static_cast<size_t>(frame)], scale) << frame;
  golden::ExpectGolden(std::string(GAME_SOURCE_DIR) + "/tests/battle/goldens/presentation-minute.trace", trace);

  // A slow motion under way when the battle is left to the castle: the scale is 1 again.
  BattleSlowMotion::SetPlayRate(2.0f);
  BattleSlowMotion::Begin(1.0f, 0.2f);
  mEngine.Step(kStep);
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.4f);
  BattleStatics::SetCastleLoader([](int32_t) { SceneManager::LoadScene("Loading", LoadSceneMode::Single); });
  BattleStatics::ExitBattle(true, 0);
  mEngine.Step(kStep);
  EXPECT_EQ(BattleSlowMotion::instance(), nullptr);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(BattleSlowMotion::playRate(), 1.0f);
}

}  // namespace
