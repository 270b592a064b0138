// The battle AI's position picker on the sample arena: the score of every ring sample
// for fixed layouts, worked out term by term from the curves and weights, and what the
// picker does when no sample is usable.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "BattlePawnFixture.h"
#include "battle/BattleAggroOffset.h"
#include "battle/SkirmishZone.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/ServicePickPosition.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/MathU.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshBuilder.h"
#include "platform/Transform.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

using namespace BehaviorTree;

namespace {

constexpr int32_t kAIServiceRingWeapon = 40101;
constexpr float kPi = std::numbers::pi_v<float>;

// The value on the line through (x0, y0) and (x1, y1), held at y0 left of x0 and at
// y1 right of x1.
float Ramp(float x, float x0, float y0, float x1, float y1) {
  if (x <= x0) return y0;
  if (x >= x1) return y1;
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

float Distance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

class AIServiceRingTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    mArena = sample_arena::BuildColliders();  // the floor the picker's rays land on
    Steps(1);                                 // the mode starts
    mMode->mState = BattleState::InProgress;
  }

  BattlePawn* Unit(int32_t kind, int32_t id, int32_t team, const glm::vec3& at) {
    return Make(Hero(kind, {kAIServiceRingWeapon}), id, team, at);
  }
  static AIController& AI(BattlePawn& pawn) { return *pawn.gameObject().GetComponent<AIController>(); }
  static float Radius(const BattlePawn& pawn) { return pawn.modelLayout() ? pawn.modelLayout()->radius() : 0.0f; }

  // A current skirmish zone at centre with the combat radius.
  static SkirmishZone* EnterZone(const glm::vec3& centre, float radius) {
    GameObject* object = GameObject::Create("Zone");
    object->transform().SetPosition(centre);
    object->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zone = object->AddComponent<SkirmishZone>();
    zone->radius = radius;
    BattleStatics::EnterSkirmishZone(zone);
    return zone;
  }

  // The unit's controller bound to it (its tree stays idle while the controller is
  // off), with the target's transform and the target under the tree's keys.
  static AIController& Aim(BattlePawn& self, BattlePawn& target) {
    AIController& ai = AI(self);
    ai.Begin();
    Blackboard& board = ai.blackboard();
    board.ModifyClassEntry(BlackboardKey::TargetTransform, &target.transform());
    board.ModifyClassEntry(BlackboardKey::TargetPawn, static_cast<BattlePawnView*>(&target));
    return ai;
  }
  // A position picker of the unit reading and writing the tree's keys.
  static std::unique_ptr<ServicePickPosition> Picker(AIController& ai) {
    auto picker = std::make_unique<ServicePickPosition>(&ai, 0.2f, 0.0f);
    picker->bbKeyTransform = BlackboardKey::TargetTransform;
    picker->bbKeyRadius = BlackboardKey::TargetRadius;
    picker->bbKeyTargetPosition = BlackboardKey::TargetPosition;
    picker->bbKeyTargetPawn = BlackboardKey::TargetPawn;
    return picker;
  }
  // After an evaluation, the picker's first usable sample: its index, score and place.
  struct Usable {
    size_t k = 0;
    float alone = 0.0f;
    glm::vec3 at{0.0f};
  };
  static std::optional<Usable> FirstUsable(ServicePickPosition& picker) {
    picker.Evaluate();
    const auto& samples = picker.samples();
    const auto usable = std::find_if(samples.begin(), samples.end(), [](const auto& s) { return s.mActive; });
    if (usable == samples.end()) return std::nullopt;
    return Usable{static_cast<size_t>(usable - samples.begin()), usable->mCompleteBias, usable->mPosition};
  }

  // Clears the tree's keys, despawns the units (null ones skipped), removes the zone and
  // lets a frame pass, for the next case to start clean.
  void Leave(Blackboard& board, std::initializer_list<BattlePawn*> units, SkirmishZone* zone) {
    for (BlackboardKey key : {BlackboardKey::TargetTransform, BlackboardKey::TargetPawn, BlackboardKey::TargetRadius,
                              BlackboardKey::TargetPosition})
      board.RemoveEntry(key);
    for (BattlePawn* unit : units) {
      if (unit) unit->Despawn();
    }
    if (zone) GameObject::Destroy(&zone->gameObject());
    Steps(1);
  }

  static void SetWeapon(WeaponType type, float minRange, float preferredRange) {
    GearTable::Data& row = *GearTable::Get(kAIServiceRingWeapon);
    row.mSubType = static_cast<int32_t>(type);
    row.mMinRange = minRange;
    row.mPreferredRange = preferredRange;
  }

  GameObject* mArena = nullptr;
};

struct Ring {
  float fraction;    // of the span between minimum and preferred range
  float preference;  // the ring's weight
  int count;
};

struct Layout {
  const char* name;
  WeaponType weapon;
  float minRange, preferredRange;
  std::vector<Ring> rings;
  float fanThreshold;       // smallest cosine to the battle's direction that passes
  bool squaredCentreCurve;  // one- and two-handed melee: the steep curve, squared
  int32_t team;             // of the picking unit; the target is on the other side
  float targetRadius;       // under the radius key; below 0: no entry (1 is taken)
  glm::vec3 target, self, ally;
  bool withFallen;  // a dead ally stands on the inner ring among its candidates
  glm::vec3 centre;
  float combatRadius;  // below 0: the outermost ring's reach from the target
};

// Directions: the battle runs along +z (no stage path), so a team-1 unit faces a sample
// direction d with the cosine -d.z, another unit with d.z.
const Layout kLayouts[] = {
    {"one-handed sword, two rings, team 1",
     WeaponType::OneHand,
     0.5f,
     3.0f,
     {{0.12f, 1.0f, 16}, {0.95f, 1.0f, 16}},
     0.2f,
     true,
     1,
     0.75f,
     /*target*/ {-4, 0, -12},
     /*self*/ {4, 0, -4},
     /*ally by the outer ring*/ {-4, 0, -16.125f},
     true,
     /*centre*/ {-4, 0, -14},
     4.0f},
    {"bow, three rings, team 2",
     WeaponType::Bow,
     1.0f,
     7.0f,
     {{0.25f, 0.8f, 14}, {0.55f, 0.9f, 16}, {1.0f, 1.0f, 18}},
     0.55f,
     false,
     2,
     -1.0f,
     /*target*/ {0, 0, 8},
     /*self*/ {5, 0, 0},
     /*ally by the middle ring*/ {3.48f, 0, 12.64f},
     false,
     /*centre: the target, the outer ring on the combat circle*/ {0, 0, 8},
     -1.0f},
    {"dagger, two rings, team 1",
     WeaponType::Dagger,
     0.5f,
     2.5f,
     {{0.12f, 1.0f, 16}, {0.95f, 1.0f, 16}},
     -1.0f,
     false,
     1,
     0.5f,
     /*target*/ {5, 0, 14},
     /*self*/ {0, 0, 10},
     /*ally by the outer ring*/ {8.9f, 0, 14},
     false,
     /*centre*/ {3, 0, 14},
     5.0f},
};

}  // namespace

// One evaluation per layout: every sample's direction, distance, usability and score
// against the hand computation, and the published place is the best sample's.
TEST_F(AIServiceRingTest, SampleScoresMatchTheCurvesAndWeights) {
  ASSERT_EQ(BattleStatics::playerDirection(), glm::vec3(0, 0, 1));
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    SetWeapon(l.weapon, l.minRange, l.preferredRange);
    BattlePawn* self = Unit(101, 1, l.team, l.self);
    BattlePawn* ally = Unit(102, 2, l.team, l.ally);
    BattlePawn* target = Unit(104, 4, 3 - l.team, l.target);
    ASSERT_TRUE(self && ally && target);
    const float own = Radius(*self);
    const float allyRadius = Radius(*ally);
    const float targetRadius = l.targetRadius < 0.0f ? ServicePickPosition::defaultPawnRadius : l.targetRadius;
    const float span = l.preferredRange - l.minRange;
    const float outerReach = l.minRange + l.rings.back().fraction * span + own + targetRadius;
    const float combatRadius = l.combatRadius < 0.0f ? outerReach : l.combatRadius;
    BattlePawn* fallen = nullptr;
    if (l.withFallen) {
      // Towards (-0.6, 0, -0.8) on the inner ring: the candidate there would be crowded.
      const float reach = l.minRange + l.rings.front().fraction * span + own + targetRadius;
      fallen = Unit(103, 3, l.team, l.target + glm::vec3(-0.6f, 0, -0.8f) * reach);
      ASSERT_TRUE(fallen);
      fallen->Kill();
    }
    SkirmishZone* zone = EnterZone(l.centre, combatRadius);
    BattleStatics::RegisterClash();
    Steps(1);  // combat starts; the units' lists are refreshed
    ASSERT_TRUE(BattleStatics::inCombat());
    ASSERT_EQ(self->allies().size(), 1u);
    const glm::vec3 p = self->position();
    const glm::vec3 a = ally->position();
    const glm::vec3 t = target->transform().position();

    AIController& ai = Aim(*self, *target);
    Blackboard& board = ai.blackboard();
    if (l.targetRadius >= 0.0f) board.ModifyFloatEntry(BlackboardKey::TargetRadius, l.targetRadius);
    MathU::SrandSeq(20240611);
    const auto picker = Picker(ai);
    picker->Evaluate();

    // The ring phases are the first draws after the seed, one per ring.
    MathU::SrandSeq(20240611);
    std::vector<float> phases;
    for (size_t r = 0; r < l.rings.size(); ++r) phases.push_back(MathU::RangeRandomSeq(-kPi, kPi));

    const auto& samples = picker->samples();
    size_t total = 0;
    for (const Ring& ring : l.rings) total += static_cast<size_t>(ring.count);
    ASSERT_EQ(samples.size(), total);
    size_t index = 0;
    int best = -1;
    float bestScore = 0.0f;
    int crowded = 0, offCentre = 0, nearby = 0;  // how many usable samples each term bites on
    for (size_t r = 0; r < l.rings.size(); ++r) {
      const Ring& ring = l.rings[r];
      for (int j = 0; j < ring.count; ++j, ++index) {
        SCOPED_TRACE(index);
        const auto& s = samples[index];
        // Direction: the ring's phase plus an even share of the full turn.
        const float angle = phases[r] + static_cast<float>(j) * 2.0f * kPi / static_cast<float>(ring.count);
        const glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
        EXPECT_NEAR(s.mDirection.x, dir.x, 1e-5f);
        EXPECT_NEAR(s.mDirection.z, dir.z, 1e-5f);
        EXPECT_EQ(s.mDirection.y, 0.0f);
        // Distance from the target's edge: minimum range + ring share of the span + own radius.
        const float base = l.minRange + ring.fraction * span + own;
        EXPECT_NEAR(s.mBaseDistance, base, 1e-5f);
        EXPECT_EQ(s.mPreferenceBias, ring.preference);
        const glm::vec3 candidate = t + dir * (base + targetRadius);

        // Facing: the cosine to the reverse of the battle's direction for team 1, to the
        // battle's direction for team 2; it must exceed the weapon's threshold.
        const float facing = l.team == 1 ? -dir.z : dir.z;
        if (!(facing > l.fanThreshold)) {
          EXPECT_FALSE(s.mWithinFanArea);
          EXPECT_FALSE(s.mActive);
          EXPECT_EQ(s.mCompleteBias, 0.0f);
          continue;
        }
        EXPECT_TRUE(s.mWithinFanArea);
        ASSERT_TRUE(s.mActive);
        // Every candidate of the layouts stands on the open floor: the navigation-mesh
        // point under it is the candidate itself.
        EXPECT_NEAR(s.mPosition.x, candidate.x, 2e-3f);
        EXPECT_NEAR(s.mPosition.y, 0.0f, 0.1f);  // the mesh lies a little above the floor
        EXPECT_NEAR(s.mPosition.z, candidate.z, 2e-3f);
        const glm::vec3 at = s.mPosition;

        // Travel: 1 up to 3 m from the unit (9 m squared), falling linearly to 0.5 at
        // 15 m (225 m squared) and staying there.
        const float toSelfSq = (at.x - p.x) * (at.x - p.x) + (at.y - p.y) * (at.y - p.y) + (at.z - p.z) * (at.z - p.z);
        const float travel = Ramp(toSelfSq, 9.0f, 1.0f, 225.0f, 0.5f);
        if (travel < 1.0f) ++nearby;
        // Off-centre: squared horizontal distance to the combat centre over the squared
        // combat radius. Melee without a dagger: 1 at the centre falling to 0 at 1.05,
        // squared; otherwise 1 up to 0.95 falling to 0 at 1.05.
        const float ratio = ((at.x - l.centre.x) * (at.x - l.centre.x) + (at.z - l.centre.z) * (at.z - l.centre.z)) /
                            (combatRadius * combatRadius);
        const float offcentre = l.squaredCentreCurve
                                    ? Ramp(ratio, 0.0f, 1.0f, 1.05f, 0.0f) * Ramp(ratio, 0.0f, 1.0f, 1.05f, 0.0f)
                                    : Ramp(ratio, 0.95f, 1.0f, 1.05f, 0.0f);
        if (offcentre < 1.0f) ++offCentre;
        // Crowding: clearance to the one living ally (the fallen one does not count),
        // less both model radii, at most 100; 0.1 when touching, rising to 1 at 0.3 m.
        const float clearance = std::min(100.0f, Distance(a, at) - allyRadius - own);
        const float overlap = Ramp(clearance, 0.0f, 0.1f, 0.3f, 1.0f);
        if (overlap < 1.0f) ++crowded;
        // Score: the product of the three terms and the ring's preference.
        const float score = overlap * offcentre * travel * ring.preference;
        EXPECT_NEAR(s.mCompleteBias, score, 1e-4f);
        if (score > bestScore + 1e-6f) {
          bestScore = score;
          best = static_cast<int>(index);
        }
      }
    }
    // The layout bites on every term.
    EXPECT_GT(crowded, 0);
    EXPECT_GT(offCentre, 0);
    EXPECT_GT(nearby, 0);

    ASSERT_GE(best, 0);
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i].mPicked, static_cast<int>(i) == best) << i;
    glm::vec3 published{0.0f};
    ASSERT_TRUE(board.EntrySet(BlackboardKey::TargetPosition));
    board.RetrieveVectorEntry(BlackboardKey::TargetPosition, published);
    EXPECT_EQ(published, samples[static_cast<size_t>(best)].mPosition);

    Leave(board, {self, ally, target, fallen}, zone);
  }
}

// With no usable sample (the target stands off the floor, so no ray finds ground) the
// unit is sent to the target itself while the target is within the combat radius;
// outside it the place is withdrawn and a team-1 unit's aggro passes the target over.
TEST_F(AIServiceRingTest, NoUsableSampleFallsBackOnTheCombatCircle) {
  struct Case {
    const char* name;
    int32_t team;
    float combatRadius;
    bool sentToTarget;
    bool skipped;
  };
  const glm::vec3 offFloor(60, 0, 60);
  for (const Case& c :
       {Case{"inside the circle", 1, 100.0f, true, false}, Case{"outside, team 1", 1, 15.0f, false, true},
        Case{"outside, team 2", 2, 15.0f, false, false}}) {
    SCOPED_TRACE(c.name);
    SetWeapon(WeaponType::OneHand, 0.5f, 3.0f);
    BattlePawn* self = Unit(101, 1, c.team, {0, 0, -12});
    BattlePawn* target = Unit(104, 4, 3 - c.team, {2, 0, -12});
    BattlePawn* other = Unit(105, 5, 3 - c.team, {-2, 0, -12});
    ASSERT_TRUE(self && target && other);
    for (auto [on, offset] : {std::pair{target, 20.0f}, std::pair{other, 5.0f}}) {
      DataStructure::BattleAggroOffset& ao = BattleStatics::reusableAggroOffset();
      ao.mSource = BattleAggroSource::Strategy;
      ao.mInstigator = on;
      ao.mTarget = self;
      ao.mOffset = offset;
      self->ApplyAggroOffset(ao);
    }
    SkirmishZone* zone = EnterZone({0, 0, 0}, c.combatRadius);
    Steps(1);
    ASSERT_EQ(self->GetCurrentAggroing(), target);
    target->transform().SetPosition(offFloor);

    AIController& ai = Aim(*self, *target);
    Blackboard& board = ai.blackboard();
    board.ModifyVectorEntry(BlackboardKey::TargetPosition, glm::vec3(1, 2, 3));  // an older pick
    const auto picker = Picker(ai);
    picker->Evaluate();

    for (const auto& s : picker->samples()) EXPECT_FALSE(s.mActive);
    // A withdrawn place is no longer set (a retrieve would still read the old value).
    EXPECT_EQ(board.EntrySet(BlackboardKey::TargetPosition), c.sentToTarget);
    if (c.sentToTarget) {
      glm::vec3 published{0.0f};
      board.RetrieveVectorEntry(BlackboardKey::TargetPosition, published);
      EXPECT_EQ(published, offFloor);
    }
    target->transform().SetPosition({2, 0, -12});
    Steps(1);
    EXPECT_EQ(self->GetCurrentAggroing(), c.skipped ? other : target);

    Leave(board, {self, target, other}, zone);
  }
}

// Crowding only lowers a score below a gap of 0.3 m: at or past it a sample scores
// exactly as with no ally near, and just short of it the score drops. The ally is set
// at a chosen gap from one usable sample, either side of the curve's end.
TEST_F(AIServiceRingTest, CrowdingBitesExactlyBelowTheCurvesEnd) {
  SetWeapon(WeaponType::OneHand, 0.5f, 3.0f);
  BattlePawn* self = Unit(101, 1, 1, {4, 0, -4});
  BattlePawn* ally = Unit(102, 2, 1, {15, 0, 15});  // far from every sample
  BattlePawn* target = Unit(104, 4, 2, {-4, 0, -12});
  ASSERT_TRUE(self && ally && target);
  SkirmishZone* zone = EnterZone({-4, 0, -14}, 4.0f);
  BattleStatics::RegisterClash();
  Steps(1);
  ASSERT_EQ(self->allies().size(), 1u);
  AIController& ai = Aim(*self, *target);
  const auto picker = Picker(ai);
  const auto usable = FirstUsable(*picker);
  ASSERT_TRUE(usable);
  const auto& samples = picker->samples();
  const size_t k = usable->k;
  const float alone = usable->alone;
  const glm::vec3 at = usable->at;
  ASSERT_GT(alone, 0.0f);
  const float reach = Radius(*self) + Radius(*ally);

  struct Case {
    float gap;
    bool crowded;
  };
  for (const Case& c :
       {Case{0.2f, true}, Case{0.29f, true}, Case{0.299f, true}, Case{0.301f, false}, Case{0.32f, false},
        Case{0.349f, false}, Case{0.351f, false}, Case{0.4f, false}, Case{3.0f, false}}) {
    SCOPED_TRACE(c.gap);
    // Outwards from the target, on the floor: the horizontal offset that makes the
    // three-dimensional distance the radii plus the gap.
    const glm::vec3 out = glm::normalize(glm::vec3(at.x - target->position().x, 0.0f, at.z - target->position().z));
    const float distance = reach + c.gap;
    const float horizontal = std::sqrt(distance * distance - at.y * at.y);
    ally->transform().SetPosition(glm::vec3(at.x, 0.0f, at.z) + out * horizontal);
    picker->Evaluate();
    ASSERT_TRUE(picker->samples()[k].mActive);
    ASSERT_EQ(samples[k].mPosition, at);
    if (c.crowded) {
      EXPECT_LT(samples[k].mCompleteBias, alone);
    } else {
      EXPECT_EQ(samples[k].mCompleteBias, alone);
    }
  }

  Leave(ai.blackboard(), {self, ally, target}, zone);
}

// With several allies, each of them crowds a sample when it stands close, wherever it
// comes in the allies' order, and of two close ones the nearer decides.
TEST_F(AIServiceRingTest, CrowdingReadsEveryAllyAndTheNearestDecides) {
  SetWeapon(WeaponType::OneHand, 0.5f, 3.0f);
  BattlePawn* self = Unit(101, 1, 1, {4, 0, -4});
  BattlePawn* target = Unit(104, 4, 2, {-4, 0, -12});
  std::vector<BattlePawn*> allies;
  for (int32_t i = 0; i < 6; ++i) allies.push_back(Unit(102, 10 + i, 1, {15.0f + 2.0f * i, 0, 15}));
  ASSERT_TRUE(self && target);
  for (BattlePawn* ally : allies) ASSERT_TRUE(ally);
  SkirmishZone* zone = EnterZone({-4, 0, -14}, 4.0f);
  BattleStatics::RegisterClash();
  Steps(1);
  ASSERT_EQ(self->allies().size(), allies.size());
  AIController& ai = Aim(*self, *target);
  const auto picker = Picker(ai);
  const auto usable = FirstUsable(*picker);
  ASSERT_TRUE(usable);
  const auto& samples = picker->samples();
  const size_t k = usable->k;
  const float alone = usable->alone;
  const glm::vec3 at = usable->at;
  ASSERT_GT(alone, 0.0f);
  const glm::vec3 out = glm::normalize(glm::vec3(at.x - target->position().x, 0.0f, at.z - target->position().z));
  // The ally's position at the gap from the sample, outwards from the target.
  const auto placeAt = [&](BattlePawn& ally, float gap) {
    const float distance = Radius(*self) + Radius(ally) + gap;
    const float horizontal = std::sqrt(distance * distance - at.y * at.y);
    return glm::vec3(at.x, 0.0f, at.z) + out * horizontal;
  };
  const auto farAway = [](size_t i) { return glm::vec3(15.0f + 2.0f * static_cast<float>(i), 0, 15); };

  // One close ally at a time: its gap alone sets the score, the same for every place in
  // the order.
  std::vector<float> crowdedScores;
  for (size_t i = 0; i < allies.size(); ++i) {
    SCOPED_TRACE(i);
    allies[i]->transform().SetPosition(placeAt(*allies[i], 0.15f));
    picker->Evaluate();
    ASSERT_TRUE(picker->samples()[k].mActive);
    EXPECT_LT(samples[k].mCompleteBias, alone);
    crowdedScores.push_back(samples[k].mCompleteBias);
    allies[i]->transform().SetPosition(farAway(i));
  }
  for (float score : crowdedScores) EXPECT_EQ(score, crowdedScores.front());
  picker->Evaluate();
  EXPECT_EQ(picker->samples()[k].mCompleteBias, alone);

  // Two close allies, the nearer one either first or last: the score is the nearer's.
  allies[5]->transform().SetPosition(placeAt(*allies[5], 0.25f));
  picker->Evaluate();
  const float fartherOnly = picker->samples()[k].mCompleteBias;
  EXPECT_GT(fartherOnly, crowdedScores.front());
  EXPECT_LT(fartherOnly, alone);
  allies[0]->transform().SetPosition(placeAt(*allies[0], 0.15f));
  picker->Evaluate();
  EXPECT_EQ(picker->samples()[k].mCompleteBias, crowdedScores.front());
  allies[0]->transform().SetPosition(placeAt(*allies[0], 0.25f));
  allies[5]->transform().SetPosition(placeAt(*allies[5], 0.15f));
  picker->Evaluate();
  EXPECT_EQ(picker->samples()[k].mCompleteBias, crowdedScores.front());

  Leave(ai.blackboard(), {self, target, allies[0], allies[1], allies[2], allies[3], allies[4], allies[5]}, zone);
}

// The ground probes of a picker are kept while nothing they depend on changed: asked
// again, every sample answers to the bit as before; with the floor switched off or
// the navigation mesh gone the samples lose their ground at the next evaluation and
// find it again once it is back, and a moved target moves every sample with it.
TEST_F(AIServiceRingTest, KeptGroundProbesFollowTheFloorTheMeshAndTheTarget) {
  struct Snapshot {
    bool active, hit;
    glm::vec3 position;
    float score;
    bool operator==(const Snapshot& o) const {
      return active == o.active && hit == o.hit && std::memcmp(&position, &o.position, sizeof position) == 0 &&
             std::memcmp(&score, &o.score, sizeof score) == 0;
    }
  };
  const auto snapshot = [](const ServicePickPosition& picker) {
    std::vector<Snapshot> out;
    for (const auto& s : picker.samples()) out.push_back({s.mActive, s.mRaycastHit, s.mPosition, s.mCompleteBias});
    return out;
  };
  SetWeapon(WeaponType::OneHand, 0.5f, 3.0f);
  BattlePawn* self = Unit(101, 1, 1, {4, 0, -4});
  BattlePawn* target = Unit(104, 4, 2, {-4, 0, -12});
  ASSERT_TRUE(self && target);
  // The zone's trigger box stands away from the samples: with the floor off, nothing is
  // under them.
  SkirmishZone* zone = EnterZone({-4, 0, -20}, 10.0f);
  Steps(1);
  AIController& ai = Aim(*self, *target);
  const auto picker = Picker(ai);
  picker->Evaluate();
  const std::vector<Snapshot> first = snapshot(*picker);
  ASSERT_GT(std::count_if(first.begin(), first.end(), [](const Snapshot& s) { return s.active; }), 8);
  picker->Evaluate();
  EXPECT_EQ(snapshot(*picker), first);

  BoxCollider* floor = mArena->Find("Floor")->GetComponent<BoxCollider>();
  ASSERT_TRUE(floor);
  const std::pair<const char*, std::function<void(bool)>> grounds[] = {
      {"the floor", [&](bool on) { floor->SetEnabled(on); }},
      {"the mesh",
       [&](bool on) {
         if (on) {
           NavMesh::AddNavMeshData(
               NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sample_arena::Sources()));
         } else {
           NavMesh::RemoveAllNavMeshData();
         }
       }},
  };
  for (const auto& [what, set] : grounds) {
    SCOPED_TRACE(what);
    set(false);
    picker->Evaluate();
    for (const auto& s : picker->samples()) EXPECT_FALSE(s.mActive);
    set(true);
    picker->Evaluate();
    EXPECT_EQ(snapshot(*picker), first);
  }

  target->transform().SetPosition({-3, 0, -12});
  picker->Evaluate();
  const auto& samples = picker->samples();
  for (size_t k = 0; k < samples.size(); ++k) {
    if (!first[k].active || !samples[k].mActive) continue;
    EXPECT_NEAR(samples[k].mPosition.x - first[k].position.x, 1.0f, 1e-4f) << k;
    EXPECT_NEAR(samples[k].mPosition.z - first[k].position.z, 0.0f, 1e-4f) << k;
  }

  Leave(ai.blackboard(), {self, target}, zone);
}

// A picker evaluated again and again scores as a picker made afresh on the same rings:
// its kept outcome, fan, ground answers and per-sample terms follow the unit, its allies,
// the zone, the fight and the target's radius.
TEST_F(AIServiceRingTest, KeptPickerScoresAsAFreshOneAfterEachChange) {
  struct Snapshot {
    bool active, fan, picked;
    glm::vec3 position;
    float score;
    bool operator==(const Snapshot& o) const {
      return active == o.active && fan == o.fan && picked == o.picked &&
             std::memcmp(&position, &o.position, sizeof position) == 0 &&
             std::memcmp(&score, &o.score, sizeof score) == 0;
    }
  };
  // A sample left out keeps the ground point it last had: only a scored one's counts.
  const auto snapshot = [](const ServicePickPosition& picker) {
    std::vector<Snapshot> out;
    for (const auto& s : picker.samples())
      out.push_back(
          {s.mActive, s.mWithinFanArea, s.mPicked, s.mActive ? s.mPosition : glm::vec3(0.0f), s.mCompleteBias});
    return out;
  };
  constexpr int32_t kSeed = 4242;
  SetWeapon(WeaponType::OneHand, 0.5f, 3.0f);
  BattlePawn* self = Unit(101, 1, 1, {4, 0, -4});
  BattlePawn* ally = Unit(102, 2, 1, {15, 0, 15});
  BattlePawn* target = Unit(104, 4, 2, {-4, 0, -12});
  ASSERT_TRUE(self && ally && target);
  Steps(1);
  AIController& ai = Aim(*self, *target);
  Blackboard& board = ai.blackboard();
  MathU::SrandSeq(kSeed);
  const auto kept = Picker(ai);

  SkirmishZone* first = nullptr;
  SkirmishZone* second = nullptr;
  GameObject* third = nullptr;
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing yet", [] {}},
      {"nothing again", [] {}},
      {"a zone",
       [&] {
         first = EnterZone({-4, 0, -14}, 4.0f);
       }},
      {"a clash",
       [&] {
         BattleStatics::RegisterClash();
         Steps(1);
       }},
      {"the unit moves",
       [&] {
         self->transform().SetPosition({3, 0, -5});
       }},
      {"the ally comes to a sample",
       [&] {
         for (const auto& s : kept->samples()) {
           if (!s.mActive) continue;
           ally->transform().SetPosition(s.mPosition + glm::vec3(0.2f, 0.0f, 0.0f));
           break;
         }
       }},
      {"another zone",
       [&] {
         second = EnterZone({-6, 0, -12}, 6.0f);
       }},
      {"the target's radius", [&] { board.ModifyFloatEntry(BlackboardKey::TargetRadius, 1.5f); }},
      // A zone without a trigger box leaves the colliders as they are: once it is gone,
      // the fan widens over samples not probed under the new radius.
      {"a zone without a trigger",
       [&] {
         third = GameObject::Create("Zone");
         third->transform().SetPosition({-5, 0, -13});
         third->AddComponent<SkirmishZone>()->radius = 5.0f;
         BattleStatics::EnterSkirmishZone(third->GetComponent<SkirmishZone>());
       }},
      {"no zone",
       [&] {
         GameObject::Destroy(third);
         Steps(1);
       }},
      // The same again, under the same ground answers: the fan's samples leave it and
      // come back to answers that are kept.
      {"a zone without a trigger again",
       [&] {
         third = GameObject::Create("Zone");
         third->transform().SetPosition({-5, 0, -13});
         third->AddComponent<SkirmishZone>()->radius = 5.0f;
         BattleStatics::EnterSkirmishZone(third->GetComponent<SkirmishZone>());
       }},
      {"no zone again",
       [&] {
         Object::DestroyImmediate(third);
         third = nullptr;
       }},
  };
  std::vector<Snapshot> previous;
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    kept->Evaluate();
    const std::vector<Snapshot> got = snapshot(*kept);
    glm::vec3 keptPosition{0.0f};
    const bool keptFound = board.RetrieveVectorEntry(BlackboardKey::TargetPosition, keptPosition) &&
                           board.EntrySet(BlackboardKey::TargetPosition);
    MathU::SrandSeq(kSeed);
    const auto fresh = Picker(ai);
    fresh->Evaluate();
    EXPECT_TRUE(got == snapshot(*fresh));
    glm::vec3 freshPosition{0.0f};
    const bool freshFound = board.RetrieveVectorEntry(BlackboardKey::TargetPosition, freshPosition) &&
                            board.EntrySet(BlackboardKey::TargetPosition);
    EXPECT_EQ(keptFound, freshFound);
    EXPECT_EQ(std::memcmp(&keptPosition, &freshPosition, sizeof keptPosition), 0);
    ASSERT_GT(std::count_if(got.begin(), got.end(), [](const Snapshot& s) { return s.active; }), 4);
    if (!previous.empty() && std::string_view(what) != "nothing again") {
      EXPECT_FALSE(got == previous);  // the change reaches the scores
    }
    previous = got;
  }

  GameObject::Destroy(&first->gameObject());
  Leave(board, {self, ally, target}, second);
}

// The scores a picker works out only when its samples are read are those of its last
// evaluation: a picker evaluated after several changes, unread in between, scores as one
// made afresh, and none passes the picked sample's.
TEST_F(AIServiceRingTest, ScoresLeftForAReadAreThoseOfTheLastEvaluation) {
  const auto scores = [](const ServicePickPosition& picker) {
    std::vector<std::pair<bool, uint32_t>> out;
    for (const auto& s : picker.samples()) out.emplace_back(s.mActive, std::bit_cast<uint32_t>(s.mCompleteBias));
    return out;
  };
  constexpr int32_t kSeed = 77;
  SetWeapon(WeaponType::OneHand, 0.5f, 3.0f);
  BattlePawn* self = Unit(101, 1, 1, {4, 0, -4});
  BattlePawn* ally = Unit(102, 2, 1, {15, 0, 15});
  BattlePawn* target = Unit(104, 4, 2, {-4, 0, -12});
  ASSERT_TRUE(self && ally && target);
  SkirmishZone* zone = EnterZone({-4, 0, -14}, 4.0f);
  Steps(1);
  AIController& ai = Aim(*self, *target);
  MathU::SrandSeq(kSeed);
  const auto kept = Picker(ai);
  kept->Evaluate();
  std::vector<glm::vec3> places;
  for (const auto& s : kept->samples())
    if (s.mActive) places.push_back(s.mPosition);
  ASSERT_GT(places.size(), 4u);

  // The ally crowding the place just picked lowers the best score, so samples left
  // unscored before are scored at once; the unit moving each time changes every score.
  Blackboard& board = ai.blackboard();
  const auto crowdThePick = [&] {
    glm::vec3 pick{0.0f};
    ASSERT_TRUE(board.RetrieveVectorEntry(BlackboardKey::TargetPosition, pick));
    ally->transform().SetPosition(pick + glm::vec3(0.2f, 0.0f, 0.0f));
  };
  const std::pair<const char*, std::function<void()>> unread[] = {
      {"the ally comes to a sample", [&] { ally->transform().SetPosition(places[1] + glm::vec3(0.2f, 0.0f, 0.0f)); }},
      {"the unit moves",
       [&] {
         self->transform().SetPosition({3, 0, -5});
       }},
      {"the unit moves on, the ally to its pick",
       [&] {
         self->transform().SetPosition({2, 0, -6});
         crowdThePick();
       }},
      {"the unit moves back, the ally to its pick",
       [&] {
         self->transform().SetPosition({4, 0, -4});
         crowdThePick();
       }},
  };
  for (const auto& [what, change] : unread) {
    SCOPED_TRACE(what);
    change();
    kept->Evaluate();
  }
  const auto got = scores(*kept);
  MathU::SrandSeq(kSeed);
  const auto fresh = Picker(ai);
  fresh->Evaluate();
  EXPECT_TRUE(got == scores(*fresh));

  // No score read passes the picked sample's, which was worked out at once.
  const auto& samples = kept->samples();
  float largest = 0.0f;
  const ServicePickPosition::SamplePoint* picked = nullptr;
  for (const auto& s : samples) {
    if (s.mActive) largest = std::max(largest, s.mCompleteBias);
    if (s.mPicked) picked = &s;
  }
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->mCompleteBias, largest);

  Leave(ai.blackboard(), {self, ally, target}, zone);
}

// An evaluation probes and scores only the samples whose score bound can still pass the
// best one; a read of the samples probes and scores the rest. By the wall, a pillar and
// the arena's edge (where the mesh moves samples off their ring points), in the open,
// with and without a fight, and with ties among samples the unit stands by: once every
// sample is scored, the sample picked is the first of the highest score.
TEST_F(AIServiceRingTest, PickIsTheFirstBestOfEverySampleProbed) {
  struct Case {
    const char* name;
    WeaponType weapon;
    float minRange, preferredRange;
    int32_t team;
    glm::vec3 target, self, ally;
    float combatRadius;  // of a zone at the target, with a clash; 0: no zone
  };
  const Case cases[] = {
      {"sword by the wall", WeaponType::OneHand, 0.5f, 3.0f, 1, {2.2f, 0, 0}, {8, 0, 1}, {15, 0, 15}, 0.0f},
      {"bow by the wall, fighting", WeaponType::Bow, 1.0f, 7.0f, 2, {2.5f, 0, 2}, {9, 0, -3}, {4, 0, 6}, 6.0f},
      {"dagger at a pillar", WeaponType::Dagger, 0.5f, 2.5f, 1, {-9.8f, 0, -9.8f}, {-5, 0, -4}, {-8, 0, -7}, 0.0f},
      {"sword at the edge, fighting", WeaponType::OneHand, 0.5f, 3.0f, 2, {18.6f, 0, 4}, {12, 0, 4}, {17, 0, 1}, 3.0f},
      {"bow, the unit by the target", WeaponType::Bow, 1.0f, 7.0f, 1, {-6, 0, 8}, {-6, 0, 8.5f}, {-9, 0, 10}, 0.0f},
      {"dagger in the open, fighting", WeaponType::Dagger, 0.5f, 2.5f, 2, {6, 0, -6}, {3, 0, -9}, {7, 0, -4}, 2.5f},
  };
  size_t moved = 0;  // usable samples the mesh moved off their ring points
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWeapon(c.weapon, c.minRange, c.preferredRange);
    BattlePawn* self = Unit(101, 1, c.team, c.self);
    BattlePawn* ally = Unit(102, 2, c.team, c.ally);
    BattlePawn* target = Unit(104, 4, 3 - c.team, c.target);
    ASSERT_TRUE(self && ally && target);
    SkirmishZone* zone = nullptr;
    if (c.combatRadius > 0.0f) {
      zone = EnterZone(c.target, c.combatRadius);
      BattleStatics::RegisterClash();
    }
    Steps(1);
    AIController& ai = Aim(*self, *target);
    MathU::SrandSeq(9001);
    const auto picker = Picker(ai);
    picker->Evaluate();

    const auto& samples = picker->samples();
    const glm::vec3 t = target->transform().position();
    int best = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
      const auto& s = samples[i];
      if (!s.mActive) continue;
      if (s.mCompleteBias > 0.0f && (best < 0 || s.mCompleteBias > samples[static_cast<size_t>(best)].mCompleteBias))
        best = static_cast<int>(i);
      const glm::vec3 ring = t + s.mDirection * (s.mBaseDistance + ServicePickPosition::defaultPawnRadius);
      if (std::hypot(s.mPosition.x - ring.x, s.mPosition.z - ring.z) > 0.05f) ++moved;
    }
    ASSERT_GE(best, 0);
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i].mPicked, static_cast<int>(i) == best) << i;
    glm::vec3 published{0.0f};
    ASSERT_TRUE(ai.blackboard().RetrieveVectorEntry(BlackboardKey::TargetPosition, published));
    EXPECT_EQ(published, samples[static_cast<size_t>(best)].mPosition);

    Leave(ai.blackboard(), {self, ally, target}, zone);
  }
  EXPECT_GT(moved, 0u);
}

// A picker read after every evaluation and one read only at the end, evaluating through
// the same changes (the fan narrowing and widening with a zone, the unit and the target
// moving), hold the same samples to the bit: the probes and scores left for a read, and
// those taken when samples leave the fan, are the ones the evaluations would have given.
TEST_F(AIServiceRingTest, SamplesReadLateMatchSamplesReadAfterEachEvaluation) {
  struct Snapshot {
    bool active, hit, fan, picked;
    uint32_t position[3], score;
    bool operator==(const Snapshot&) const = default;
  };
  const auto snapshot = [](const ServicePickPosition& picker) {
    std::vector<Snapshot> out;
    for (const auto& s : picker.samples())
      out.push_back({s.mActive,
                     s.mRaycastHit,
                     s.mWithinFanArea,
                     s.mPicked,
                     {std::bit_cast<uint32_t>(s.mPosition.x), std::bit_cast<uint32_t>(s.mPosition.y),
                      std::bit_cast<uint32_t>(s.mPosition.z)},
                     std::bit_cast<uint32_t>(s.mCompleteBias)});
    return out;
  };
  constexpr int32_t kSeed = 515;
  SetWeapon(WeaponType::OneHand, 0.5f, 3.0f);
  BattlePawn* self = Unit(101, 1, 1, {6, 0, 2});
  BattlePawn* ally = Unit(102, 2, 1, {5, 0, -3});
  BattlePawn* target = Unit(104, 4, 2, {2.2f, 0, 1});
  ASSERT_TRUE(self && ally && target);
  Steps(1);
  AIController& ai = Aim(*self, *target);
  MathU::SrandSeq(kSeed);
  const auto read = Picker(ai);
  MathU::SrandSeq(kSeed);
  const auto late = Picker(ai);

  SkirmishZone* zone = nullptr;
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the first evaluation", [] {}},
      {"a zone narrows the fan",
       [&] {
         zone = EnterZone({3, 0, 0}, 5.0f);
       }},
      {"the unit moves",
       [&] {
         self->transform().SetPosition({5, 0, -2});
       }},
      {"the target moves",
       [&] {
         target->transform().SetPosition({2.6f, 0, -1});
       }},
      {"the zone goes",
       [&] {
         GameObject::Destroy(&zone->gameObject());
         zone = nullptr;
         Steps(1);
       }},
      {"the unit moves back",
       [&] {
         self->transform().SetPosition({6, 0, 2});
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    read->Evaluate();
    (void)read->samples();
    late->Evaluate();
  }
  EXPECT_TRUE(snapshot(*late) == snapshot(*read));

  Leave(ai.blackboard(), {self, ally, target}, zone);
}

// The picker asks for an extra evaluation exactly when its key holds a live transform
// other than the one it last picked for; a kept "no" gives way to a write, a change of
// key and a new pick.
TEST_F(AIServiceRingTest, ExtraEvaluationFollowsTheTransformUnderItsKey) {
  SetWeapon(WeaponType::OneHand, 0.5f, 3.0f);
  BattlePawn* self = Unit(101, 1, 1, {4, 0, -4});
  BattlePawn* target = Unit(104, 4, 2, {-4, 0, -12});
  BattlePawn* other = Unit(105, 5, 2, {-6, 0, -12});
  ASSERT_TRUE(self && target && other);
  Steps(1);
  AIController& ai = Aim(*self, *target);
  Blackboard& board = ai.blackboard();
  const auto picker = Picker(ai);
  EXPECT_TRUE(picker->NeedExtraReevaluation());  // nothing picked yet
  picker->Evaluate();
  for (int pass = 0; pass < 2; ++pass) EXPECT_FALSE(picker->NeedExtraReevaluation()) << pass;

  const uint64_t before = board.version();
  board.ModifyClassEntry(BlackboardKey::TargetTransform, &other->transform());
  EXPECT_NE(board.version(), before);
  EXPECT_TRUE(picker->NeedExtraReevaluation());
  picker->Evaluate();
  EXPECT_FALSE(picker->NeedExtraReevaluation());

  board.RemoveEntry(BlackboardKey::TargetTransform);
  EXPECT_FALSE(picker->NeedExtraReevaluation());
  board.ModifyClassEntry(BlackboardKey::TargetTransform, &other->transform());  // the one picked
  EXPECT_FALSE(picker->NeedExtraReevaluation());

  // Another key holding another transform, with no write in between.
  board.ModifyClassEntry(BlackboardKey::SelectedAbility, &target->transform());
  EXPECT_FALSE(picker->NeedExtraReevaluation());
  picker->bbKeyTransform = BlackboardKey::SelectedAbility;
  EXPECT_TRUE(picker->NeedExtraReevaluation());
  // A key outside the set, sharing that key's low byte, holds nothing; back on the key,
  // its transform is found again.
  picker->bbKeyTransform = static_cast<BlackboardKey>(static_cast<int32_t>(BlackboardKey::SelectedAbility) + 256);
  for (int pass = 0; pass < 2; ++pass) EXPECT_FALSE(picker->NeedExtraReevaluation()) << pass;
  picker->bbKeyTransform = BlackboardKey::SelectedAbility;
  EXPECT_TRUE(picker->NeedExtraReevaluation());
  picker->bbKeyTransform = BlackboardKey::TargetTransform;

  // The picked transform's unit gone: no live transform, no extra evaluation.
  other->Despawn();
  Steps(1);
  EXPECT_FALSE(picker->NeedExtraReevaluation());

  board.RemoveEntry(BlackboardKey::SelectedAbility);
  board.RemoveEntry(BlackboardKey::TargetTransform);
  board.RemoveEntry(BlackboardKey::TargetPawn);
  board.RemoveEntry(BlackboardKey::TargetPosition);
  self->Despawn();
  target->Despawn();
  Steps(1);
}
