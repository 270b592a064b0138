/*
 * Puts a pawn visual director on rigged test pawns, feeds it damage, battle effects, pawn facts,
 * animation events and voice lines, and checks what then stands in the scene. A fake subject
 * answers the director's questions from plain fields, so a test changes a fact by writing a field.
 * Facts that the director polls need a frame step before their result shows, while direct calls
 * such as a taken hit make their effect at once. Effects are found by object name and their
 * lifetimes are counted in frames of 1/16 s. Battle mode, time scale, effect tracing and the
 * random generators are global, so tests that change them put them back.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleState.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/BattlePawnVisualSubject.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/EffectPool.h"
#include "battle/presentation/GroundSurfaceDefination.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/RiggedModelFixture.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/ABM.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/MathU.h"
#include "core/VisualRandom.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Random.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"
#include "state/LocalSettings.h"
#include "support/BattleTestViews.h"
#include "ui/framework/UIStatics.h"

namespace {

using DataStructure::BattleDamage;
using DataStructure::BattleEffect;

// A pawn as the director reads it: a plain view, a rig and the facts the battle pawn
// answers. Damage records name pawns by opaque tokens that map back to subjects.
class TestSubject : public BattlePawnVisualSubject {
 public:
  explicit TestSubject(int32_t team) : unit(1000.0f, 1000.0f) { unit.At(team, team, {}); }

  BattlePawnView& visualPawnView() override { return unit; }
  PawnModelLayout* modelLayout() const override { return rig; }
  BattlePawnVisualDirector* visualDirector() const override { return director; }
  bool hasBarrier() const override { return barrier; }
  bool isFixed() const override { return fixed; }
  bool IsBattleAbilityActing() const override { return false; }
  bool hasUltraAbility() const override { return ultra; }
  int32_t weaponSubType() const override { return weapon; }
  bool PlaySpecificHitEffect(const BattleDamage&) override { return ownHitEffect; }
  // A null or unregistered pawn has no entry and gives null, which is how a damage without an
  // attacker looks to the director. The map pointer itself is not checked: subjects built by hand
  // in the ultra and voice tests leave it null, so no damage may be sent through them.
  BattlePawnVisualSubject* VisualSubjectOf(BattlePawn* pawn) const override {
    const auto it = others->find(pawn);
    return it == others->end() ? nullptr : it->second;
  }
  // The subject's own address serves as the pawn pointer. No BattlePawn lives there, so the token
  // may be compared and looked up but never dereferenced. It stays valid as a key because the
  // subject is held on the heap and does not move.
  BattlePawn* token() { return reinterpret_cast<BattlePawn*>(this); }

  TestUnit unit;
  PawnModelLayout* rig = nullptr;
  BattlePawnVisualDirector* director = nullptr;
  bool barrier = false;
  bool fixed = false;
  bool ownHitEffect = false;
  bool ultra = false;
  // Negative means no weapon; an attacker in this state pushes nobody back.
  int32_t weapon = -1;
  // Borrowed from the fixture, which shares one map among the pawns it makes so that they can find
  // each other.
  std::map<BattlePawn*, BattlePawnVisualSubject*>* others = nullptr;
};

// Makes pawns, damage records and effect lookups for the tests. The fixture owns the subjects,
// while their directors live on scene objects and refer back to them.
class BattlePawnVisualDirectorTest : public RiggedModelFixture {
 protected:
  void SetUp() override {
    RiggedModelFixture::SetUp();
    // Restarts the visual generator, so the random choices in a test do not depend on the tests
    // that ran before it.
    VisualRandom::Install(nullptr);
  }
  void TearDown() override {
    // The battle mode set by a test is static and would otherwise carry over into the next one.
    BattlePersistentInfo::Clear();
    RiggedModelFixture::TearDown();
  }

  // A pawn object at x with a rigged model of hero 101 and the weapon row, its director set up.
  TestSubject& MakePawn(int32_t team, float x, int32_t weaponKind = 40101) {
    // The rig and the weapon are stored in the subject before Setup, which thus gets a complete
    // pawn. A failed rig is reported but does not stop the helper, so callers that depend on it
    // assert the rig themselves.
    auto subject = std::make_unique<TestSubject>(team);
    subject->others = &mTokens;
    GameObject* root = GameObject::Create("Pawn");
    root->transform().SetPosition({x, 0.0f, 0.0f});
    // The view holds its position apart from the transform, so both are set to the same place.
    subject->unit.mPosition = {x, 0.0f, 0.0f};
    PawnModelLayout* rig = Rig(101, weaponKind);
    EXPECT_TRUE(rig);
    if (rig) rig->gameObject().SetParent(root, false);
    subject->rig = rig;
    if (rig && rig->weaponData()) subject->weapon = rig->weaponData()->mSubType;
    subject->director = root->AddComponent<BattlePawnVisualDirector>();
    subject->director->Setup(*subject);
    mTokens[subject->token()] = subject.get();
    // Later pawns may make the vector grow, but that moves only the owning pointers; references
    // returned earlier stay good for the rest of the test.
    mSubjects.push_back(std::move(subject));
    return *mSubjects.back();
  }

  // A plain hit: the flags keep their defaults, and a test sets the one it is about on the
  // returned copy.
  static BattleDamage Hit(TestSubject& from, TestSubject& to) {
    BattleDamage damage;
    damage.mInstigator = from.token();
    damage.mTarget = to.token();
    damage.mNumber = 10.0f;
    return damage;
  }

  // The live effect objects made from the template, in scene order.
  static std::vector<GameObject*> Effects(const std::string& asset) {
    // The whole name must match, so asking for one trail does not also count another with a
    // similar name. The pointers are bare and hold only until the effect is disposed, so tests
    // look again after stepping frames.
    std::vector<GameObject*> found;
    const std::string name = "_VisualEffect_" + asset;
    // The lambda receives itself as an argument because it cannot name itself. It goes down
    // through the children since an effect may hang anywhere below a root, not just at the top.
    const auto walk = [&](auto&& self, GameObject& object) -> void {
      if (object.name() == name) found.push_back(&object);
      for (int i = 0; i < object.childCount(); ++i) self(self, *object.GetChild(i));
    };
    GameObject::ForEachSceneRoot([&](GameObject& root) {
      walk(walk, root);
      return true;
    });
    return found;
  }

  std::map<BattlePawn*, BattlePawnVisualSubject*> mTokens;
  std::vector<std::unique_ptr<TestSubject>> mSubjects;
};

TEST_F(BattlePawnVisualDirectorTest, SignificanceByTeamModeAndCombat) {
  TestUnit hero(1.0f, 1.0f), enemy(1.0f, 1.0f);
  hero.At(1, 1, {});
  enemy.At(2, 2, {});
  // The two flags are the expected answers for each side, kept apart so that a mode which tells
  // the sides apart can be added as one more row.
  struct Case {
    BattleMode mode;
    bool hero, enemy;
  };
  // Outside a skirmish (inCombat false) every death is significant.
  for (const Case& c : {Case{BattleMode::Campaign, true, true}, Case{BattleMode::Arena, true, true},
                        Case{BattleMode::TestBattle, true, true}}) {
    BattlePersistentInfo::SetBattleInfo(c.mode, 1);
    EXPECT_EQ(BattlePawnVisualDirector::IsSignificantPawn(hero), c.hero);
    EXPECT_EQ(BattlePawnVisualDirector::IsSignificantPawn(enemy), c.enemy);
  }
}

// The damage flag must not decide whether the effect appears: one hit for each of the three flags
// has to leave three effects. Tracing is switched on before the first hit so that its counts cover
// exactly these.
TEST_F(BattlePawnVisualDirectorTest, DodgedOrImmuneHitsStillShowTheHitEffectTurnedToTheAttacker) {
  TestSubject& attacker = MakePawn(1, 0.0f);
  TestSubject& target = MakePawn(2, 4.0f);
  BattlePawnVisualDirector::SetEffectTracing(true);
  for (DamageFlag flag : {DamageFlag::None, DamageFlag::Dodged, DamageFlag::Immune}) {
    BattleDamage damage = Hit(attacker, target);
    damage.mDamageFlag = flag;
    target.director->TakeDamage(damage);
  }
  const auto hits = Effects("E_Hit_Taken");
  ASSERT_EQ(hits.size(), 3u);
  // At the ground socket, the forward axis towards the attacker (-X).
  const glm::vec3 forward = hits[0]->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // The attacker stands at x = 0 and the target at x = 4, so the direction from target to attacker
  // is (0 - 4) / 4 = -1 along x.
  EXPECT_NEAR(forward.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hits[0]->transform().position().x, target.rig->groundSocket()->transform().position().x, 1e-4f);

  // An ability that plays its own effect, or a damage without an attacker, shows none.
  target.ownHitEffect = true;
  target.director->TakeDamage(Hit(attacker, target));
  target.ownHitEffect = false;
  BattleDamage orphan = Hit(attacker, target);
  orphan.mInstigator = nullptr;
  target.director->TakeDamage(orphan);
  // Still the three from the loop: neither of the two hits above added one.
  EXPECT_EQ(Effects("E_Hit_Taken").size(), 3u);
  EXPECT_EQ(BattlePawnVisualDirector::TraceLine(), "effects spawned 3 disposed 0");
  Steps(17);  // one second and a frame
  EXPECT_TRUE(Effects("E_Hit_Taken").empty());
  EXPECT_EQ(BattlePawnVisualDirector::TraceLine(), "effects spawned 3 disposed 3");
  BattlePawnVisualDirector::SetEffectTracing(false);
}

// The result screen opens as the battle reaches EndCountdown: the hit effects still
// playing go at once and a late hit shows none, until a new battle starts.
TEST_F(BattlePawnVisualDirectorTest, ADecidedBattleClearsItsHitEffectsAndShowsNoMore) {
  TestSubject& attacker = MakePawn(1, 0.0f);
  TestSubject& target = MakePawn(2, 4.0f);
  target.director->TakeDamage(Hit(attacker, target));
  // EndPending must leave the effect alone. The frame step gives a wrongly ordered disposal the
  // time to take place before the count is read.
  Events::Invoke(EventEnum::BattleStateChange, BattleState::EndPending);
  Steps(1);
  EXPECT_EQ(Effects("E_Hit_Taken").size(), 1u) << "undecided while the server's verdict is awaited";
  Events::Invoke(EventEnum::BattleStateChange, BattleState::EndCountdown);
  Steps(1);
  EXPECT_TRUE(Effects("E_Hit_Taken").empty());
  target.director->TakeDamage(Hit(attacker, target));
  Steps(1);
  EXPECT_TRUE(Effects("E_Hit_Taken").empty()) << "a hit after the result shows no effect";
  // The block set by EndCountdown lasts across frames and hits; the Countdown of the next battle
  // lifts it. The hit after it is counted without a step because TakeDamage makes the effect at
  // once.
  Events::Invoke(EventEnum::BattleStateChange, BattleState::Countdown);
  target.director->TakeDamage(Hit(attacker, target));
  EXPECT_EQ(Effects("E_Hit_Taken").size(), 1u);
}

TEST_F(BattlePawnVisualDirectorTest, DisposedHitEffectsWaitInThePoolForTheNextHits) {
  TestSubject& attacker = MakePawn(1, 0.0f);
  TestSubject& target = MakePawn(2, 4.0f);
  // The pool keeps its copies by template, so the test loads the same asset from the director's
  // own bundle to ask about it.
  const auto loaded = ABM::Load<TemplateAsset>(BattlePawnVisualDirector::kEffectBundle, "E_Hit_Taken");
  ASSERT_TRUE(loaded && loaded->get());
  const Template& hit = *loaded->get();
  // Copies may already be waiting from earlier use, so the counts below are relative to this one.
  const size_t before = EffectPool::idle(hit);
  target.director->TakeDamage(Hit(attacker, target));
  target.director->TakeDamage(Hit(attacker, target));
  Steps(17);  // one second and a frame
  ASSERT_TRUE(Effects("E_Hit_Taken").empty());
  EXPECT_TRUE(EffectPool::recorded(hit));
  // The two hits overlapped and could not share a copy, so both copies come back: before + 2. The
  // next hit takes one of them and leaves before + 1.
  EXPECT_EQ(EffectPool::idle(hit), before + 2);
  // The next hit takes a waiting copy, placed at the socket and turned as a new one.
  target.director->TakeDamage(Hit(attacker, target));
  EXPECT_EQ(EffectPool::idle(hit), before + 1);
  const auto hits = Effects("E_Hit_Taken");
  ASSERT_EQ(hits.size(), 1u);
  const glm::vec3 forward = hits[0]->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(forward.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hits[0]->transform().position().x, target.rig->groundSocket()->transform().position().x, 1e-4f);
}

// The director tells an absorbed hit from an emptying one by asking hasBarrier() when barrier
// damage arrives: still true means absorbed, already false means this hit broke it. The same
// damage record is therefore used for both, with only the subject's flag changed in between.
TEST_F(BattlePawnVisualDirectorTest, BarrierHitTakesTheAurasSizeAndTheEmptyingHitShatters) {
  TestSubject& attacker = MakePawn(2, 0.0f);
  TestSubject& target = MakePawn(1, 3.0f);
  target.barrier = true;
  Steps(1);  // the barrier aura shows
  VisualEffectHandler* aura = target.director->GetBarrierHandler();
  ASSERT_TRUE(aura);

  BattleDamage absorbed = Hit(attacker, target);
  absorbed.mIsBarrierDamage = true;
  target.director->TakeDamage(absorbed);
  ASSERT_EQ(Effects("E_Barrier_Hit").size(), 1u);
  // Its shell takes the aura shell's place and size: half the model's height.
  const Transform& shell = aura->root()->GetChild(0)->transform();
  const Transform& hitShell =
      Effects("E_Barrier_Hit")[0]->GetComponent<VisualEffectHandler>()->root()->GetChild(0)->transform();
  // Both shells are sized from the model, not by a fixed number: a model 1.8 high would give a
  // scale of 0.9.
  EXPECT_FLOAT_EQ(shell.localScale().x, target.rig->generalInfo()->height * 0.5f);
  EXPECT_EQ(hitShell.localScale(), shell.localScale());
  EXPECT_EQ(hitShell.localPosition(), shell.localPosition());
  EXPECT_TRUE(Effects("E_Hit_Taken").empty());
  EXPECT_TRUE(Effects("E_Barrier_Shatter").empty());
  // A hit that is merely absorbed must not slow the battle down.
  EXPECT_EQ(BattleSlowMotion::instance(), nullptr);

  // The flag has to drop before the call, since the pawn's state is already updated when the
  // director hears of the emptying hit.
  target.barrier = false;  // this hit empties it
  target.director->TakeDamage(absorbed);
  EXPECT_EQ(Effects("E_Hit_Taken").size(), 1u);
  EXPECT_EQ(Effects("E_Barrier_Shatter").size(), 1u);
  ASSERT_TRUE(BattleSlowMotion::instance());
  const auto& motion = BattleSlowMotion::instance()->motions()[0];
  EXPECT_TRUE(motion.mActive);
  EXPECT_FLOAT_EQ(motion.mScale, 0.2f);
  EXPECT_FLOAT_EQ(motion.mDuration, 0.25f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);

  // The aura goes on the next frame and fades out over a second.
  Ref<GameObject> fading(&aura->gameObject());
  Steps(1);
  EXPECT_EQ(target.director->GetBarrierHandler(), nullptr);
  EXPECT_TRUE(fading);
  // Time scale is global. Left at 0.2, 17 frames would add up to about 0.21 s of scaled time
  // instead of 1.06 s, too little for the fade. The slow motion object goes too, so that it cannot
  // act on the scale again.
  Time::SetTimeScale(1.0f);
  Object::Destroy(&BattleSlowMotion::instance()->gameObject());
  Steps(17);
  EXPECT_FALSE(fading);
}

// Hit stop and pause both hold the animator at speed 0, and it may run again only when neither
// does. Ending the pause must not cut the hit stop short, and the pause must still work by itself
// after the hit stop is over.
TEST_F(BattlePawnVisualDirectorTest, HitStopFreezesTheAttackerAcrossAPause) {
  TestSubject& attacker = MakePawn(1, 0.0f);
  TestSubject& target = MakePawn(2, 2.0f);
  Animator* animator = attacker.rig->animator();
  ASSERT_TRUE(animator);
  BattleDamage damage = Hit(attacker, target);
  damage.mContactDamage = true;
  attacker.director->DealDamage(damage);
  EXPECT_TRUE(attacker.director->hitstop());
  EXPECT_EQ(animator->speed(), 0.0f);
  Steps(1);  // 0.0625 of 0.1 s
  Events::Invoke<bool>(EventEnum::BattlePaused, true);
  EXPECT_EQ(animator->speed(), 0.0f);
  Events::Invoke<bool>(EventEnum::BattlePaused, false);
  EXPECT_EQ(animator->speed(), 0.0f);  // the hit stop still runs
  // The second frame brings the clock to 0.125 s, past the 0.1 s hit stop. The pause added
  // nothing, as no frame was stepped during it.
  Steps(1);
  EXPECT_FALSE(attacker.director->hitstop());
  EXPECT_EQ(animator->speed(), 1.0f);
  Events::Invoke<bool>(EventEnum::BattlePaused, true);
  EXPECT_EQ(animator->speed(), 0.0f);
  Events::Invoke<bool>(EventEnum::BattlePaused, false);
  EXPECT_EQ(animator->speed(), 1.0f);

  // A ranged hit stops nothing.
  damage.mContactDamage = false;
  attacker.director->DealDamage(damage);
  EXPECT_FALSE(attacker.director->hitstop());
}

TEST_F(BattlePawnVisualDirectorTest, AHiddenDirectorSitsOutTheFramesAndTakesThemAgainWhenShown) {
  TestSubject& attacker = MakePawn(1, 0.0f);
  TestSubject& target = MakePawn(2, 2.0f);
  BattleDamage damage = Hit(attacker, target);
  damage.mContactDamage = true;
  attacker.director->DealDamage(damage);
  ASSERT_TRUE(attacker.director->hitstop());
  attacker.director->SetVisible(false);
  // Four frames are 0.25 s, which would have ended the 0.1 s hit stop had its clock been running.
  // Once shown again, two frames (0.125 s) are enough.
  Steps(4);
  EXPECT_TRUE(attacker.director->hitstop());  // hidden, the hit stop's clock stands
  attacker.director->SetVisible(true);
  Steps(2);
  EXPECT_FALSE(attacker.director->hitstop());
}

TEST_F(BattlePawnVisualDirectorTest, TrailKeysPickSweepsAndThrustsOnlyForBlades) {
  struct Case {
    const char* key;
    const char* asset;  // null: no trail
    float scale;
  };
  // The letters choose the trail and the number after them adjusts it. For l and r it is added to
  // a scale of 1, so "r0.5" gives 1.5, and text that is no number, as in "rx", adds nothing. For s
  // and os it is an angle and the scale stays 1. A lone "o", an unknown letter or an empty key
  // makes no trail.
  const std::vector<Case> cases = {{"l", "E_Blade_Trail_CW", 1.0f},
                                   {"r0.5", "E_Blade_Trail_CCW", 1.5f},
                                   {"s90", "E_Blade_Trail_Straight", 1.0f},
                                   {"os-45", "E_Blade_Trail_Straight", 1.0f},
                                   {"rx", "E_Blade_Trail_CCW", 1.0f},
                                   {"o", nullptr, 0.0f},
                                   {"q", nullptr, 0.0f},
                                   {"", nullptr, 0.0f}};
  TestSubject& blade = MakePawn(1, 0.0f, 40101);
  ASSERT_TRUE(blade.rig->weaponData());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The key goes in through the rig's event receiver, as an animation would send it, so this
    // also covers the link that leads from there to the director.
    blade.rig->animationEvents()->TrailBegin(c.key);
    for (const char* asset : {"E_Blade_Trail_CW", "E_Blade_Trail_CCW", "E_Blade_Trail_Straight"}) {
      const auto made = Effects(asset);
      // All three assets are checked for each key, so a wrong or additional trail fails too. The
      // null test comes first because a string must not be compared with a null pointer.
      const bool expected = c.asset && std::string(asset) == c.asset;
      ASSERT_EQ(made.size(), expected ? 1u : 0u) << asset;
      if (expected) {
        EXPECT_FLOAT_EQ(made[0]->transform().localScale().x, c.scale);
        // No frame is stepped in this loop, so the trail has to go at once or the next key would
        // count it as its own.
        Object::DestroyImmediate(made[0]);
      }
    }
  }
  // "s90": the thrust turned a quarter about the up axis from the rig's facing.
  blade.rig->animationEvents()->TrailBegin("s90");
  const auto thrust = Effects("E_Blade_Trail_Straight");
  ASSERT_EQ(thrust.size(), 1u);
  const glm::vec3 forward = thrust[0]->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // The rig faces +Z, and a quarter turn about the up axis takes +Z to +X.
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);

  // Bows, rods and orbs leave no trail whatever the key.
  for (int32_t weapon : {42101, 44101, 45101}) {
    TestSubject& other = MakePawn(1, 5.0f, weapon);
    ASSERT_TRUE(other.rig && other.rig->weaponData());
    for (const Case& c : cases) other.rig->animationEvents()->TrailBegin(c.key);
  }
  EXPECT_EQ(Effects("E_Blade_Trail_CW").size() + Effects("E_Blade_Trail_CCW").size(), 0u);
  EXPECT_EQ(Effects("E_Blade_Trail_Straight").size(), 1u);  // the blade's own, above
}

TEST_F(BattlePawnVisualDirectorTest, SetbackSlidesByTheAttackersWeaponAndDebuffShowsAfterItsDelay) {
  // A unit counts as a monster when it has a proxy descriptor; the contents are not needed here,
  // so an empty one will do.
  DataStructure::BattlePawnProxyDesc monster;
  struct Case {
    int32_t weapon;
    bool monsterAttacker;
    float distance;
  };
  // The distance depends on the attacker's weapon sub type and shrinks to 0.333 of it for a
  // monster: 0.9 becomes 0.2997, so the target ends at x = 3.2997 instead of 3.9. Without a weapon
  // no slide starts at all.
  for (const Case& c :
       {Case{1, false, 0.9f}, Case{1, true, 0.9f * 0.333f}, Case{5, false, 0.05f}, Case{-1, false, 0.0f}}) {
    SCOPED_TRACE(c.weapon);
    // New pawns for each case, so the target starts from x = 3 again and not from where the last
    // slide left it.
    TestSubject& attacker = MakePawn(2, 0.0f);
    TestSubject& target = MakePawn(1, 3.0f);
    // Replaces the sub type that MakePawn read from the rig's weapon row.
    attacker.weapon = c.weapon;
    attacker.unit.mProxyDesc = c.monsterAttacker ? &monster : nullptr;
    target.director->ApplyHitSetback(Hit(attacker, target), {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(target.director->hitBack(), c.distance > 0.0f);
    Steps(3);  // past the 0.12 s slide
    EXPECT_FALSE(target.director->hitBack());
    EXPECT_NEAR(target.director->transform().position().x, 3.0f + c.distance, 1e-4f);
  }

  TestSubject& pawn = MakePawn(1, 0.0f);
  pawn.director->PlayDebuffEffect(0.5f);
  Steps(7);  // 0.4375 s
  EXPECT_TRUE(Effects("E_Debuff").empty());
  Steps(2);
  EXPECT_EQ(Effects("E_Debuff").size(), 1u);
}

// The mark needs three facts together: the enemy side, a proxy descriptor and a target. The first
// pawn lacks just the target at the start, and the hero and the ally below each lack one of the
// other two. The director polls these facts, hence a frame after each change.
TEST_F(BattlePawnVisualDirectorTest, AnEnemyMonsterNoticesItsFirstTarget) {
  DataStructure::BattlePawnProxyDesc monster;
  TestSubject& enemy = MakePawn(2, 0.0f);
  enemy.unit.mProxyDesc = &monster;
  Steps(1);
  EXPECT_FALSE(enemy.director->exclamationPlayed());  // no target yet
  enemy.unit.mHasTarget = true;
  Steps(1);
  EXPECT_TRUE(enemy.director->exclamationPlayed());
  ASSERT_TRUE(enemy.director->exclamation());
  EXPECT_NEAR(enemy.director->exclamation()->transform().position().y,
              enemy.rig->overheadSocket()->transform().position().y, 1e-4f);

  // A hero of the other side, and a monster on the player's side, show none.
  TestSubject& hero = MakePawn(2, 4.0f);
  hero.unit.mHasTarget = true;
  TestSubject& ally = MakePawn(1, 8.0f);
  ally.unit.mProxyDesc = &monster;
  ally.unit.mHasTarget = true;
  Steps(2);
  EXPECT_FALSE(hero.director->exclamationPlayed());
  EXPECT_FALSE(ally.director->exclamationPlayed());
}

TEST_F(BattlePawnVisualDirectorTest, UltraBlinkShowsTheFactionsCueOnlyForAPawnWithAnUltra) {
  TestSubject& plain = MakePawn(1, 0.0f);
  plain.director->UltraBlink();
  EXPECT_TRUE(Effects("E_UltraCue_3").empty());

  // Built by hand because MakePawn runs Setup itself, and here the hero's faction and the ultra
  // flag are to be in place before that. The faction selects the cue: a Blue hero gets the asset
  // ending in 3.
  auto subject = std::make_unique<TestSubject>(1);
  subject->unit.WithHero(Faction::Blue, 1);
  subject->ultra = true;
  subject->rig = Rig(101, 40101);
  ASSERT_TRUE(subject->rig);
  subject->director = GameObject::Create("Caster")->AddComponent<BattlePawnVisualDirector>();
  subject->director->Setup(*subject);
  subject->director->UltraBlink();
  const auto cue = Effects("E_UltraCue_3");
  ASSERT_EQ(cue.size(), 1u);
  EXPECT_EQ(cue[0]->transform().position(), subject->rig->chestSocket()->transform().position());
  Steps(33);  // two seconds and a frame
  EXPECT_TRUE(Effects("E_UltraCue_3").empty());
}

TEST_F(BattlePawnVisualDirectorTest, AttackSpeedAurasFollowTheDualModifier) {
  TestSubject& pawn = MakePawn(1, 0.0f);
  struct Case {
    float up, down;
    bool fast, slow;
  };
  for (const Case& c : {Case{0.5f, 0.0f, true, false}, Case{0.2f, 0.0f, false, false}, Case{0.5f, 0.5f, false, true},
                        Case{0.0f, 0.2f, false, false}}) {
    SCOPED_TRACE(c.up);
    pawn.unit.mAttributes.mAutoAttackSpeedUp = c.up;
    pawn.unit.mAttributes.mAutoAttackSpeedDown = c.down;
    Steps(1);
    const auto& auras = pawn.director->statusVisuals();
    EXPECT_EQ(auras[1]->Visible(), c.fast);
    EXPECT_EQ(auras[2]->Visible(), c.slow);
  }
}

// Frames whose facts do not change leave the auras alone, but a shown aura whose effect
// was destroyed comes back, and a fact changing after quiet frames is seen.
TEST_F(BattlePawnVisualDirectorTest, AurasFollowFactsAndLostEffectsAfterQuietFrames) {
  TestSubject& pawn = MakePawn(1, 0.0f);
  const auto& auras = pawn.director->statusVisuals();
  pawn.unit.mAttributes.mInvincible = true;
  // The first frame shows the aura; the other two are quiet ones in which no fact changes.
  Steps(3);
  VisualEffectHandler* first = auras[3]->handler();
  ASSERT_TRUE(first);
  // Destroyed behind the director's back and at once, so Visible() has to notice the loss before
  // any frame runs.
  Object::DestroyImmediate(&first->gameObject());
  EXPECT_FALSE(auras[3]->Visible());
  Steps(1);
  ASSERT_TRUE(auras[3]->Visible());
  EXPECT_NE(auras[3]->handler(), first);
  // Both facts change before the same frame, so one sync has to hide one aura and show the other.
  pawn.unit.mAttributes.mInvincible = false;
  pawn.unit.mAttributes.mPhysicalImmunity = true;
  Steps(1);
  EXPECT_FALSE(auras[3]->Visible());
  EXPECT_TRUE(auras[4]->Visible());
  pawn.unit.mAttributes.mPhysicalImmunity = false;
  Steps(1);
  EXPECT_FALSE(auras[4]->Visible());
}

TEST_F(BattlePawnVisualDirectorTest, CamouflageFadesOverOneAndAHalfSeconds) {
  TestSubject& pawn = MakePawn(1, 0.0f);
  pawn.unit.mAttributes.mCannotBeTargeted = true;
  Steps(1);
  VisualEffectHandler* camo = pawn.director->statusVisuals()[5]->handler();
  ASSERT_TRUE(camo);
  // The effect stands at the scene root and not below the pawn.
  EXPECT_EQ(camo->gameObject().parent(), nullptr);
  Ref<GameObject> fading(&camo->gameObject());
  pawn.unit.mAttributes.mCannotBeTargeted = false;
  Steps(1);
  EXPECT_FALSE(pawn.director->statusVisuals()[5]->Visible());
  // With 23 frames the fade is at 1.4375 s and the object must still exist; two more bring it to
  // 1.5625 s, past the end.
  Steps(23);  // 1.4375 s
  EXPECT_TRUE(fading);
  Steps(2);
  EXPECT_FALSE(fading);
}

// The effect record itself carries the object made for it, and that is what ties the calls
// together: a second apply finds it and adds nothing, and the removal clears it.
TEST_F(BattlePawnVisualDirectorTest, StunShowsOverTheHeadUntilItLeaves) {
  TestSubject& pawn = MakePawn(2, 0.0f);
  BattleEffect stun;
  stun.mType = BattleEffectType::Stun;
  pawn.director->ApplyBattleEffect(stun);
  Animator* animator = pawn.rig->animator();
  EXPECT_TRUE(animator->GetBool("IsStun"));
  ASSERT_TRUE(stun.mVisualEffect);
  pawn.director->ApplyBattleEffect(stun);  // shown already: no second one
  EXPECT_EQ(Effects("E_Stun").size(), 1u);
  // Copied before the removal empties the record's own reference, so that the fading object can
  // still be watched.
  Ref<GameObject> shown = stun.mVisualEffect;
  pawn.director->RemoveBattleEffect(stun);
  EXPECT_FALSE(animator->GetBool("IsStun"));
  EXPECT_FALSE(stun.mVisualEffect);
  Steps(9);  // 0.5 s and a frame
  EXPECT_FALSE(shown);

  BattleEffect quiet;
  quiet.mType = BattleEffectType::Poison;
  quiet.mNoVisualEffect = true;
  pawn.director->ApplyBattleEffect(quiet);
  EXPECT_FALSE(quiet.mVisualEffect);
}

TEST_F(BattlePawnVisualDirectorTest, WaterKeepsItsSplashUntilSolidGroundAndStepsSplashOrRaiseDust) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  (void)camera->AddComponent<Camera>();
  camera->transform().SetPosition({0.0f, 8.0f, -10.0f});
  GameObject* ground = GameObject::Create("Ground");
  auto* box = ground->AddComponent<BoxCollider>();
  // With a height of 1 and its centre at -0.5 the box's top lies at y = 0, the height at which the
  // pawn stands.
  box->SetSize({40.0f, 1.0f, 40.0f});
  box->SetCenter({0.0f, -0.5f, 0.0f});
  auto* surface = ground->AddComponent<GroundSurfaceDefination>();
  surface->surface = GroundSurfaceType::Water;
  TestSubject& pawn = MakePawn(1, 0.0f);
  pawn.rig->SetEvaluateGroundAnyway(true);
  Steps(2);
  // The rig's reading is asserted before the effects here and after each change of surface, so a
  // late or failed ground reading is not mistaken for a wrong effect.
  ASSERT_EQ(pawn.rig->groundSurface(), GroundSurfaceType::Water);
  VisualEffectHandler* splash =
      pawn.director->groundEffectConstant(BattlePawnVisualDirector::GroundEffectType::Splashy);
  ASSERT_TRUE(splash);
  EXPECT_FALSE(splash->emissionPaused());
  pawn.rig->animationEvents()->FootTouchGround();
  EXPECT_TRUE(pawn.director->groundEffect(BattlePawnVisualDirector::GroundEffectType::Splashy));
  EXPECT_FALSE(pawn.director->groundEffect(BattlePawnVisualDirector::GroundEffectType::Dusty));

  surface->surface = GroundSurfaceType::Nothing;  // a ground that names no surface
  Steps(6);
  ASSERT_EQ(pawn.rig->groundSurface(), GroundSurfaceType::Nothing);
  // An unnamed surface is not solid ground: the constant splash keeps emitting, and a step on it
  // makes no dust. Only the change to grass below pauses the emission.
  EXPECT_FALSE(splash->emissionPaused());
  pawn.rig->animationEvents()->FootTouchGround();  // no burst slot for it
  EXPECT_FALSE(pawn.director->groundEffect(BattlePawnVisualDirector::GroundEffectType::Dusty));

  surface->surface = GroundSurfaceType::Grass;
  Steps(6);
  ASSERT_EQ(pawn.rig->groundSurface(), GroundSurfaceType::Grass);
  EXPECT_TRUE(splash->emissionPaused());
  pawn.rig->animationEvents()->FootTouchGround();
  EXPECT_TRUE(pawn.director->groundEffect(BattlePawnVisualDirector::GroundEffectType::Dusty));

  // Hiding the model drops the ground effects.
  pawn.director->SetVisible(false);
  EXPECT_FALSE(pawn.director->groundEffect(BattlePawnVisualDirector::GroundEffectType::Dusty));
  EXPECT_FALSE(pawn.director->groundEffectConstant(BattlePawnVisualDirector::GroundEffectType::Splashy));
}

// Voice lines of a hero whose group has one line of a second for each of the two types.
class BattlePawnVoiceOverTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    // The position in clipGroup is the voice line type: the first three groups are empty, the
    // fourth serves Special and the fifth Hit. One clip for each leaves no random choice, so the
    // names and lengths are known.
    ASSERT_TRUE(StartBundles(
        {{"voice",
          {{"voice_9.json",
            R"({"bundleName": "voice", "clipGroup": [{"clipAssetName": []}, {"clipAssetName": []}, {"clipAssetName": []},
                                  {"clipAssetName": ["v9_special_1"]}, {"clipAssetName": ["v9_hit_1"]}]})"},
           {"v9_special_1.clip.json", R"({"length": 1.0})"},
           {"v9_hit_1.clip.json", R"({"length": 1.0})"}}}}));
    // The hit line is heard through the audio source of the tagged main canvas. The canvas is
    // reset once this one is ready, and again in TearDown, so that none is kept from one test to
    // the next.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetTag("MainCanvas");
    (void)canvas->AddComponent<Canvas>();
    mMenuAudio = canvas->AddComponent<AudioSource>();
    UIStatics::ResetCanvas();
    mSubject.unit.WithHero(Faction::Red, 1);
    mSubject.unit.mHero->mVoiceOverBundleName = "voice";
    mSubject.unit.mHero->mVoiceOverAssetName = "voice_9";
    mDirector = GameObject::Create("Pawn")->AddComponent<BattlePawnVisualDirector>();
    mDirector->Setup(mSubject);
    LocalSettings::voiceOverEnabled(true);
  }
  void TearDown() override {
    // The setting is static, so it is switched off again for the tests that follow.
    LocalSettings::voiceOverEnabled(false);
    UIStatics::ResetCanvas();
    PresentationFixture::TearDown();
  }
  // Frames (1/16 s) until the voice-over flag drops, at most limit.
  int FramesPlaying(int limit = 100) {
    // Returns 0 when nothing plays. A result equal to the limit means the line was still playing,
    // so a flag that never drops fails the test instead of hanging it.
    for (int i = 0; i < limit; ++i) {
      if (!mDirector->playingVoiceOverClip()) return i;
      Steps(1);
    }
    return limit;
  }

  TestSubject mSubject{1};
  BattlePawnVisualDirector* mDirector = nullptr;
  AudioSource* mMenuAudio = nullptr;
};

TEST_F(BattlePawnVoiceOverTest, AQueuedLineWaitsForTheFirstAndAnUnqueuedOneIsDropped) {
  mDirector->PlayVoiceOverClip(PawnVoiceOverGroup::Type::Special, true, true);
  mDirector->PlayVoiceOverClip(PawnVoiceOverGroup::Type::Special, true, true);
  EXPECT_TRUE(mDirector->playingVoiceOverClip());
  // Two lines of 16 frames each make at least 32; played together they would end near 16. The
  // upper bound allows half a second for the change from one to the next.
  const int queued = FramesPlaying();
  EXPECT_GE(queued, 32);  // two lines of a second each, one after the other
  EXPECT_LT(queued, 40);

  mDirector->PlayVoiceOverClip(PawnVoiceOverGroup::Type::Hit, false, false);
  mDirector->PlayVoiceOverClip(PawnVoiceOverGroup::Type::Hit, false, false);  // dropped
  Steps(4);
  // One entry and not two shows that the second hit line was dropped, neither mixed in nor kept
  // for later.
  ASSERT_EQ(mMenuAudio->oneShots().size(), 1u);
  EXPECT_EQ(mMenuAudio->oneShots()[0]->name(), "v9_hit_1");
  const int single = FramesPlaying();
  // Four of the 16 frames have passed already, so at least 12 remain. A queued second line would
  // push the count well beyond 20.
  EXPECT_GE(single, 12);
  EXPECT_LT(single, 20);

  // A line that may be muted stays silent while voice-overs are off; a hit line is not mutable.
  LocalSettings::voiceOverEnabled(false);
  mDirector->PlayVoiceOverClip(PawnVoiceOverGroup::Type::Special, true, true);
  EXPECT_FALSE(mDirector->playingVoiceOverClip());
  mDirector->PlayVoiceOverClip(PawnVoiceOverGroup::Type::Hit, false, false);
  EXPECT_TRUE(mDirector->playingVoiceOverClip());
}

// Visual draws must not shift the battle's random sequences, or the same battle would turn out
// differently depending on what was shown. The test also pins that restarting the visual generator
// repeats its draws.
TEST(VisualRandomTest, DrawingVisualsLeavesTheBattleGeneratorsAlone) {
  VisualRandom::Install(nullptr);
  const float a = VisualRandom::Value();
  const int b = VisualRandom::Range(0, 10);
  VisualRandom::Install(nullptr);  // restarted: the same visuals every run
  EXPECT_EQ(VisualRandom::Value(), a);
  EXPECT_EQ(VisualRandom::Range(0, 10), b);

  auto scripted = ScriptedRandom::FromFractions({0.5});
  Random::Install(scripted);
  MathU::SrandSeq(11);
  // The first draw after seeding is the reference. The same seed is set again, and after 100
  // visual draws the sequence must still give that first value.
  const int32_t expected = MathU::RandSeq();
  MathU::SrandSeq(11);
  for (int i = 0; i < 100; ++i) (void)VisualRandom::Value();
  EXPECT_EQ(MathU::RandSeq(), expected);
  // The scripted source was never asked, so the visual draws do not go through the platform
  // generator either.
  EXPECT_EQ(scripted->Consumed(), 0u);
  Random::Install(nullptr);
}

}  // namespace
