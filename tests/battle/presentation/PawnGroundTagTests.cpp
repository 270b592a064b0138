// The ground tag under a battle pawn: fills by side, barrier, dividers, status badge,
// placement and lifetime.

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "battle/BattleEffect.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/GaugeMesh.h"
#include "battle/presentation/PawnGroundTag.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PresentationFixture.h"
#include "battle/presentation/StillBattleMode.h"
#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "support/BattleTestViews.h"

namespace pawn_ground_tag {

// A unit that is an engine object, so that the tag sees it go.
class TagUnit : public Component, public TestUnit {
 public:
  TagUnit() : TestUnit(600.0f, 1000.0f) {}
  glm::vec3 position() const override { return transform().position(); }
};

const char* kModel = R"({"name": "Hero", "components": [
    {"type": "PawnGeneralInfo", "properties": {"radius": 1.5, "hasGroundTag": false}}],
  "children": [{"name": "Bip01", "transform": {"position": [0.5, 1, 0.25]}, "children": [
      {"name": "Socket_Ground", "transform": {"position": [0, -0.9, 0]}}]}]})";

using State = PawnGroundTag::State;

class PawnGroundTagTest : public PresentationFixture {
 protected:
  TagUnit& Unit(int32_t team) {
    auto* unit = GameObject::Create("Unit")->AddComponent<TagUnit>();
    unit->mInfo.mTeam = team;
    return *unit;
  }
  PawnModelLayout* Rig(GameObject& parent) {
    GameObject* object = Instantiate(*Template::Parse(kModel, "Hero"), &parent, false);
    auto* rig = object->AddComponent<PawnModelLayout>();
    EXPECT_TRUE(rig->Setup(nullptr, nullptr));
    rig->EnterBattleState(false);
    return rig;
  }
  static std::vector<float> BarAngles(const PawnGroundTag& tag) {
    std::vector<float> angles;
    for (GameObject* bar : tag.activeBars()) {
      const glm::quat q = bar->transform().localRotation();
      angles.push_back(glm::degrees(glm::roll(q)));  // about the forward (z) axis
    }
    return angles;
  }
  static DataStructure::BattleEffect Effect(BattleEffectType type, float value = 1.0f,
                                            BattleEffectSpan span = BattleEffectSpan::None) {
    DataStructure::BattleEffect e;
    e.mType = type;
    e.mInputValue = value;
    e.mSpan = span;
    return e;
  }
};

TEST_F(PawnGroundTagTest, SetupColoursTheFillBySideAndScalesWithTheModel) {
  struct Case {
    int32_t team;
    Color32 color;
  };
  for (const Case c :
       {Case{1, PawnGroundTag::allyColor}, Case{2, PawnGroundTag::enemyColor}, Case{3, PawnGroundTag::enemyColor}}) {
    TagUnit& unit = Unit(c.team);
    PawnModelLayout* rig = Rig(unit.gameObject());
    PawnGroundTag* tag = PawnGroundTag::Create(unit, rig, false);
    ASSERT_TRUE(tag);
    ASSERT_TRUE(tag->fill() && tag->barrier() && tag->actionRing() && tag->status());
    EXPECT_EQ(tag->fill()->color(), c.color) << c.team;
    EXPECT_FLOAT_EQ(tag->fill()->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(tag->barrier()->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(tag->actionRing()->fillAmount(), 1.0f);
    EXPECT_FALSE(tag->status()->gameObject().activeSelf());
    // Radius 1.5: (1.5 - 1) x 0.8 + 1.
    EXPECT_FLOAT_EQ(tag->pivot()->transform().localScale().x, 1.4f);
    // Under the model root at the ground socket's height, 0.3 towards the camera side
    // of the ground rotation (identity here: -Z).
    const glm::vec3 at = tag->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.5f);
    EXPECT_FLOAT_EQ(at.y, 0.1f);
    EXPECT_FLOAT_EQ(at.z, 0.25f - PawnGroundTag::offset);
  }
  // A boss gets a tag only when its model asks for one.
  TagUnit& boss = Unit(2);
  EXPECT_EQ(PawnGroundTag::Create(boss, Rig(boss.gameObject()), true), nullptr);
}

TEST_F(PawnGroundTagTest, TheTagFollowsItsModelRootAndPutsBackAMovedTag) {
  TagUnit& unit = Unit(1);
  PawnModelLayout* rig = Rig(unit.gameObject());
  PawnGroundTag* tag = PawnGroundTag::Create(unit, rig, false);
  ASSERT_TRUE(tag && rig->modelRoot());
  Steps(1);
  Transform& root = rig->modelRoot()->transform();
  root.SetLocalPosition(root.localPosition() + glm::vec3(1.0f, 0.0f, 0.0f));
  Steps(1);
  EXPECT_FLOAT_EQ(tag->transform().position().x, 1.5f);
  EXPECT_FLOAT_EQ(tag->transform().position().z, 0.25f - PawnGroundTag::offset);
  // Its foot point unchanged, a tag moved by someone else goes back under its model.
  tag->transform().SetLocalPosition(glm::vec3(0.0f));
  tag->transform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
  Steps(1);
  EXPECT_FLOAT_EQ(tag->transform().position().x, 1.5f);
  EXPECT_FLOAT_EQ(tag->transform().position().y, 0.1f);
  EXPECT_FLOAT_EQ(tag->transform().position().z, 0.25f - PawnGroundTag::offset);
  EXPECT_EQ(tag->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The foot point kept between frames follows the ground socket moving alone, and
  // both moving with the unit.
  Transform& ground = rig->groundSocket()->transform();
  ground.SetLocalPosition(ground.localPosition() + glm::vec3(0.0f, -0.5f, 0.0f));
  Steps(1);
  EXPECT_FLOAT_EQ(tag->transform().position().y, -0.4f);
  unit.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.0f));
  Steps(1);
  EXPECT_FLOAT_EQ(tag->transform().position().x, 1.5f);
  EXPECT_FLOAT_EQ(tag->transform().position().z, 2.25f - PawnGroundTag::offset);
}

TEST_F(PawnGroundTagTest, TheTagTurnsWithTheGroundRotationOverAStillFootPoint) {
  // With a camera the rig's ground rotation faces away from it along the ground; the
  // tag stands its offset towards that rotation's back.
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  (void)camera->AddComponent<Camera>();
  TagUnit& unit = Unit(1);
  PawnModelLayout* rig = Rig(unit.gameObject());
  rig->SetEvaluateGroundAnyway(true);
  PawnGroundTag* tag = PawnGroundTag::Create(unit, rig, false);
  ASSERT_TRUE(tag);
  Steps(2);
  EXPECT_NEAR(tag->transform().position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(tag->transform().position().z, 0.25f - PawnGroundTag::offset, 1e-5f);
  // The camera turns to look along +X: only the rotation changes, not the foot point.
  camera->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  Steps(2);
  EXPECT_NEAR(tag->transform().position().x, 0.5f - PawnGroundTag::offset, 1e-5f);
  EXPECT_NEAR(tag->transform().position().y, 0.1f, 1e-5f);
  EXPECT_NEAR(tag->transform().position().z, 0.25f, 1e-5f);
  // Then the model root moves under the turned rotation.
  Transform& root = rig->modelRoot()->transform();
  root.SetLocalPosition(root.localPosition() + glm::vec3(0.0f, 0.0f, 1.0f));
  Steps(1);
  EXPECT_NEAR(tag->transform().position().x, 0.5f - PawnGroundTag::offset, 1e-5f);
  EXPECT_NEAR(tag->transform().position().z, 1.25f, 1e-5f);
  // Each frame the tag stands, to the bit, at the foot point plus the offset of that
  // frame's rotation: through turns alone, moves alone and both at once.
  const auto expected = [&] {
    const glm::vec3 foot(rig->modelRoot()->transform().position().x, rig->groundSocket()->transform().position().y,
                         rig->modelRoot()->transform().position().z);
    return foot + (rig->groundRotation() * glm::vec3(0.0f, 0.0f, -1.0f)) * PawnGroundTag::offset;
  };
  struct Step {
    float turn;   // the camera's heading, degrees
    float shift;  // along the model root's x
  };
  for (const Step step : {Step{30.0f, 0.0f}, Step{30.0f, 0.25f}, Step{-45.0f, 0.5f}, Step{-45.0f, 0.0f}}) {
    camera->transform().SetRotation(glm::angleAxis(glm::radians(step.turn), glm::vec3(0.0f, 1.0f, 0.0f)));
    root.SetLocalPosition(root.localPosition() + glm::vec3(step.shift, 0.0f, 0.0f));
    for (int frame = 0; frame < 3; ++frame) {
      Steps(1);
      EXPECT_EQ(tag->transform().position(), expected()) << step.turn << " " << step.shift << " " << frame;
      EXPECT_EQ(tag->transform().localRotation(), rig->groundRotation());
    }
  }
}

TEST_F(PawnGroundTagTest, DividerCounts) {
  struct Case {
    float total, perBar;
    int bars;
  };
  for (const Case c : {Case{5000, 1050, 4},    // remainder 800: not below 210
                       Case{4300, 1050, 3},    // remainder 100: the last block dropped
                       Case{31500, 1050, 12},  // 30 blocks, capped
                       Case{1000, 1050, 0}, Case{0, 1050, 0}, Case{5000, 0, 0}}) {
    EXPECT_EQ(PawnGroundTag::BarCount(c.total, c.perBar), c.bars) << c.total << " / " << c.perBar;
  }
}

TEST_F(PawnGroundTagTest, DividersAppearAfterHalfASecondAndFollowTheBarrier) {
  TagUnit& unit = Unit(1);
  unit.mAttributes.mMaxHitpoints = 1100.0f;  // 250 per block without a team: 4 blocks
  PawnGroundTag* tag = PawnGroundTag::Create(unit, nullptr, false);
  ASSERT_TRUE(tag);
  EXPECT_FLOAT_EQ(tag->hpPerBar(), 250.0f);
  Steps(7);
  EXPECT_TRUE(tag->activeBars().empty());
  Steps(1);  // 0.5 s
  const std::vector<float> four = BarAngles(*tag);
  ASSERT_EQ(four.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(four[i], -42.5f + 42.5f * static_cast<float>(i), 1e-3f);
  const std::vector<GameObject*> before = tag->activeBars();

  // A barrier of 0.5 or less shows no band but still divides the health fill.
  unit.mBarrierHp = 0.4f;
  Steps(1);
  EXPECT_FALSE(tag->barrier()->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(tag->fill()->fillAmount(), 600.0f / 1100.4f);
  // A real one: both fills over barrier + maximum, the dividers redrawn for 1560 (6).
  unit.mBarrierHp = 460.0f;
  Steps(1);
  EXPECT_TRUE(tag->barrier()->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(tag->fill()->fillAmount(), 600.0f / 1560.0f);
  EXPECT_FLOAT_EQ(tag->barrier()->fillAmount(), 1060.0f / 1560.0f);
  ASSERT_EQ(tag->activeBars().size(), 6u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(tag->activeBars()[i], before[i]);  // reused
  // Gone again: back to four, the last two hidden.
  unit.mBarrierHp = 0.0f;
  Steps(1);
  EXPECT_FALSE(tag->barrier()->gameObject().activeSelf());
  EXPECT_EQ(tag->activeBars(), before);
  // Hit points alone move the fill, not the dividers.
  unit.mHitpoints = 275.0f;
  Steps(1);
  EXPECT_FLOAT_EQ(tag->fill()->fillAmount(), 0.25f);
  EXPECT_EQ(tag->activeBars(), before);
}

// The first dividers follow the maximum as it stands at half a second, whatever it was
// when the tag was made.
TEST_F(PawnGroundTagTest, FirstDividersFollowTheMaximumAtHalfASecond) {
  struct Case {
    float atSetup, atDrawing;
    size_t bars;
  };
  for (const Case c : {Case{1100.0f, 1100.0f, 4}, Case{1100.0f, 1600.0f, 6}, Case{1600.0f, 600.0f, 2},
                       Case{100.0f, 1100.0f, 4}, Case{1100.0f, 0.0f, 0}}) {
    TagUnit& unit = Unit(1);
    unit.mAttributes.mMaxHitpoints = c.atSetup;
    PawnGroundTag* tag = PawnGroundTag::Create(unit, nullptr, false);
    ASSERT_TRUE(tag);
    Steps(1);
    EXPECT_TRUE(tag->activeBars().empty());
    unit.mAttributes.mMaxHitpoints = c.atDrawing;
    Steps(7);  // 0.5 s
    EXPECT_EQ(tag->activeBars().size(), c.bars) << c.atSetup << " then " << c.atDrawing;
    size_t shown = 0;
    for (GameObject* bar : tag->activeBars())
      if (bar->transform().parent() == &tag->pivot()->transform()) ++shown;
    EXPECT_EQ(shown, c.bars) << "every divider hangs from the pivot";
    Object::DestroyImmediate(&tag->gameObject());
  }
}

TEST_F(PawnGroundTagTest, StatusBadgeByTheCountOfBuffsAndDebuffs) {
  using T = BattleEffectType;
  struct Case {
    std::vector<DataStructure::BattleEffect> effects;
    State state;
  };
  const std::vector<Case> cases{
      {{}, State::Nothing},
      {{Effect(T::AttackUp)}, State::FewBuff},
      {{Effect(T::AttackUp), Effect(T::DefenseUp), Effect(T::HealOverTime)}, State::ManyBuff},
      {{Effect(T::Poison), Effect(T::Stun)}, State::FewDebuff},
      {{Effect(T::Poison), Effect(T::Stun), Effect(T::AttackDown)}, State::ManyDebuff},
      {{Effect(T::AttackUp), Effect(T::DefenseUp), Effect(T::HealOverTime), Effect(T::Poison), Effect(T::Stun),
        Effect(T::AttackDown)},
       State::MixBuff},
      {{Effect(T::AttackUp), Effect(T::DefenseUp), Effect(T::Poison), Effect(T::Stun), Effect(T::AttackDown)},
       State::MixDebuff},
      // A scripted effect at (almost) no value does not count.
      {{Effect(T::AttackUp), Effect(T::Poison, 0.001f, BattleEffectSpan::ControlledByScript)}, State::FewBuff},
      {{Effect(T::Poison, 0.5f, BattleEffectSpan::ControlledByScript)}, State::FewDebuff},
  };
  TagUnit& unit = Unit(2);
  PawnGroundTag* tag = PawnGroundTag::Create(unit, nullptr, false);
  ASSERT_TRUE(tag);
  for (const Case& c : cases) {
    unit.mEffects = c.effects;
    EXPECT_EQ(PawnGroundTag::StatusOf(&unit), c.state) << c.effects.size();
    Steps(1);
    EXPECT_EQ(tag->state(), c.state);
    const bool shown = c.state != State::Nothing;
    EXPECT_EQ(tag->status()->gameObject().activeSelf(), shown);
  }
  unit.mEffects = {Effect(T::Stun)};
  Steps(1);
  EXPECT_EQ(tag->status()->sprite(), tag->mFewDebuffSprite);
  unit.mEffects = {Effect(T::AttackUp), Effect(T::Stun)};
  Steps(1);
  EXPECT_EQ(tag->status()->sprite(), tag->mMixBuffSprite);
  unit.TestUnit::mAlive = false;
  EXPECT_EQ(PawnGroundTag::StatusOf(&unit), State::Nothing);
  EXPECT_EQ(PawnGroundTag::StatusOf(nullptr), State::Nothing);
}

TEST_F(PawnGroundTagTest, TheTagGoesWithItsPawnAndAZeroGaugeIsEmpty) {
  TagUnit& dying = Unit(1);
  TagUnit& leaving = Unit(2);
  Ref<PawnGroundTag> first = PawnGroundTag::Create(dying, nullptr, false);
  Ref<PawnGroundTag> second = PawnGroundTag::Create(leaving, nullptr, false);
  ASSERT_TRUE(first && second);
  Steps(1);
  dying.TestUnit::mAlive = false;
  Object::DestroyImmediate(&leaving.gameObject());
  Steps(1);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);

  // No maximum and no barrier: an empty fill, never a division by zero.
  TagUnit& empty = Unit(1);
  empty.mAttributes.mMaxHitpoints = 0.0f;
  PawnGroundTag* tag = PawnGroundTag::Create(empty, nullptr, false);
  ASSERT_TRUE(tag);
  EXPECT_FLOAT_EQ(tag->fill()->fillAmount(), 0.0f);
  empty.mHitpoints = 10.0f;
  Steps(1);
  EXPECT_FLOAT_EQ(tag->fill()->fillAmount(), 0.0f);
}

TEST_F(PawnGroundTagTest, TheActionRingFillsTowardsTheNextAct) {
  BattleStatics::Clear();
  auto* mode = GameObject::Create("Battle")->AddComponent<StillBattleMode>();
  TagUnit& unit = Unit(1);
  PawnGroundTag* tag = PawnGroundTag::Create(unit, nullptr, false);
  ASSERT_TRUE(tag);
  struct Case {
    float elapsed, last, next, ring;
  };
  // A ring held full while its act waits empties again when the next act starts.
  for (const Case c :
       {Case{5.0f, 4.0f, 6.0f, 0.5f}, Case{6.5f, 4.0f, 6.0f, 1.0f}, Case{7.0f, 4.0f, 6.0f, 1.0f},
        Case{4.0f, 4.0f, 6.0f, 0.0f}, Case{5.0f, 5.0f, 5.0f, 1.0f}}) {  // due at once: full, no division by zero
    mode->mElapsedTime = c.elapsed;
    unit.mLastActTime = c.last;
    unit.mEarliestNextActTime = c.next;
    Steps(1);
    EXPECT_FLOAT_EQ(tag->actionRing()->fillAmount(), c.ring) << c.elapsed << " " << c.last << " " << c.next;
  }
  BattleStatics::Clear();
}

// A half-circle arc gauge from radius 0.5 to 1 in `segments` segments.
GaugeMesh* HalfArcGauge(int segments) {
  auto* gauge = GameObject::Create("Gauge")->AddComponent<GaugeMesh>();
  gauge->angle = 180.0f;
  gauge->innerRadius = 0.5f;
  gauge->outerRadius = 1.0f;
  gauge->segments = segments;
  return gauge;
}

TEST_F(PawnGroundTagTest, GaugeMeshLightsTheFilledShareOfItsArc) {
  GaugeMesh* gauge = HalfArcGauge(8);
  gauge->SetFillAmount(0.5f);
  gauge->Rebuild();
  const Mesh& mesh = *gauge->mesh();
  // Half of 8 segments: 5 pairs from the +X end (90 degrees right of +Y) to +Y.
  ASSERT_EQ(mesh.vertices().size(), 10u);
  EXPECT_NEAR(mesh.vertices()[1].x, 1.0f, 1e-5f);
  EXPECT_NEAR(mesh.vertices()[1].y, 0.0f, 1e-5f);
  EXPECT_NEAR(mesh.vertices()[9].x, 0.0f, 1e-5f);
  EXPECT_NEAR(mesh.vertices()[9].y, 1.0f, 1e-5f);
  EXPECT_EQ(mesh.triangleCount(), 8u);
  // Every triangle faces -Z, the side the gauge shows.
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    EXPECT_LT(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).z, 0.0f);
  gauge->SetFillAmount(0.0f);
  gauge->Rebuild();
  EXPECT_EQ(gauge->mesh()->triangleCount(), 0u);
}

TEST_F(PawnGroundTagTest, GaugeMeshRebuiltAgainAndAgainDrawsWhatAFreshOneDraws) {
  GaugeMesh* gauge = HalfArcGauge(8);
  const auto expectFresh = [&](const char* step) {
    GaugeMesh* fresh = HalfArcGauge(8);
    fresh->SetFillAmount(gauge->fillAmount());
    fresh->SetColor(gauge->color());
    fresh->Rebuild();
    const Mesh& a = *gauge->mesh();
    const Mesh& b = *fresh->mesh();
    EXPECT_EQ(a.vertices(), b.vertices()) << step;
    EXPECT_EQ(a.uv(), b.uv()) << step;
    EXPECT_EQ(a.colors(), b.colors()) << step;
    EXPECT_EQ(a.triangles(), b.triangles()) << step;
    Object::DestroyImmediate(&fresh->gameObject());
  };
  // Fills that grow, shrink, empty and come back, then a new colour, each built into the
  // lists an earlier rebuild left.
  const Color32 red{255, 0, 0, 255};
  const Color32 blue{0, 0, 255, 255};
  gauge->SetColor(red);
  for (float fill : {0.3f, 0.7f, 0.9f, 0.2f, 0.0f, 0.55f, 1.0f, 0.1f}) {
    gauge->SetFillAmount(fill);
    gauge->Rebuild();
    expectFresh("fill");
  }
  gauge->SetColor(blue);
  gauge->Rebuild();
  expectFresh("colour");
  gauge->SetFillAmount(0.8f);
  gauge->Rebuild();
  expectFresh("colour and fill");
  // Someone else writes the mesh: the next rebuilds start from nothing they left.
  gauge->mesh()->SetColors(std::vector<Color32>(gauge->mesh()->vertices().size(), red));
  gauge->SetFillAmount(0.4f);
  gauge->Rebuild();
  expectFresh("after an outside write");
  gauge->SetFillAmount(0.6f);
  gauge->Rebuild();
  expectFresh("after an outside write, again");
}

TEST_F(PawnGroundTagTest, GaugeMeshBuildsItsArcWhenDrawnFromWhatTheLateUpdateFound) {
  GaugeMesh* gauge = HalfArcGauge(8);
  const MeshFilter* filter = gauge->gameObject().GetComponent<MeshFilter>();
  ASSERT_TRUE(filter && filter->sharedMesh());
  const auto expectDrawn = [&](float fill, const char* step) {
    GaugeMesh* fresh = HalfArcGauge(8);
    fresh->SetFillAmount(fill);
    fresh->Rebuild();
    const Mesh& drawn = *filter->BuiltMesh();
    const Mesh& expected = *fresh->mesh();
    EXPECT_EQ(drawn.vertices(), expected.vertices()) << step;
    EXPECT_EQ(drawn.uv(), expected.uv()) << step;
    EXPECT_EQ(drawn.colors(), expected.colors()) << step;
    EXPECT_EQ(drawn.triangles(), expected.triangles()) << step;
    EXPECT_EQ(drawn.bounds(), expected.bounds()) << step;
    Object::DestroyImmediate(&fresh->gameObject());
  };
  gauge->SetFillAmount(0.3f);
  Steps(1);
  // Nothing read the mesh: nothing was built.
  EXPECT_TRUE(filter->sharedMesh()->vertices().empty());
  expectDrawn(0.3f, "first");
  gauge->SetFillAmount(0.7f);
  Steps(1);
  gauge->SetFillAmount(0.1f);  // after the late update: drawn from the next one
  expectDrawn(0.7f, "changed");
  Steps(1);
  expectDrawn(0.1f, "next frame");
  // Many frames without a change (the late update leaves the frame loop), then changes
  // of fill, colour and sprite: each is drawn from the next frame's late update.
  Steps(20);
  gauge->SetFillAmount(0.6f);
  Steps(1);
  expectDrawn(0.6f, "after a quiet spell");
  Steps(20);
  gauge->SetColor(Color32{1, 2, 3, 4});
  Steps(1);
  EXPECT_EQ(filter->BuiltMesh()->colors().front(), (Color32{1, 2, 3, 4}));
  // A quad is built in the late update, and an arc found before it is not drawn over it.
  gauge->SetFillAmount(0.9f);
  Steps(1);
  gauge->shape = GaugeMesh::Shape::Quad;
  gauge->SetFillAmount(0.5f);
  Steps(1);
  EXPECT_EQ(filter->sharedMesh()->vertices().size(), 4u);
  EXPECT_EQ(filter->BuiltMesh()->vertices().size(), 4u);
}

TEST_F(PawnGroundTagTest, GaugeMeshCutsItsLastSegmentAtTheFillAndFollowsItsShape) {
  GaugeMesh* gauge = HalfArcGauge(4);
  // The bounds a rebuild hands the mesh are those of its vertices.
  const auto expectBoundsOfVertices = [](const Mesh& mesh) {
    Mesh copy("copy");
    copy.SetVertices(mesh.vertices());
    EXPECT_EQ(mesh.bounds(), copy.bounds());
  };
  // A fill of 0.6 reaches into the third of four 45-degree segments: spokes at -90, -45
  // and 0 degrees from +Y, the last at 18 degrees.
  gauge->SetFillAmount(0.6f);
  gauge->Rebuild();
  {
    const auto& v = gauge->mesh()->vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[3].x, -std::sin(glm::radians(-45.0f)), 1e-5f);
    EXPECT_NEAR(v[5].y, 1.0f, 1e-5f);
    EXPECT_NEAR(v[7].x, -std::sin(glm::radians(18.0f)), 1e-5f);
    EXPECT_NEAR(v[7].y, std::cos(glm::radians(18.0f)), 1e-5f);
    EXPECT_NEAR(v[6].x, 0.5f * v[7].x, 1e-5f);
    EXPECT_EQ(gauge->mesh()->triangleCount(), 6u);
    expectBoundsOfVertices(*gauge->mesh());
  }
  // A new shape after a rebuild is drawn at the next change.
  gauge->segments = 8;
  gauge->outerRadius = 2.0f;
  gauge->SetFillAmount(1.0f);
  gauge->Rebuild();
  const auto& v = gauge->mesh()->vertices();
  ASSERT_EQ(v.size(), 18u);
  EXPECT_NEAR(v[17].x, -2.0f, 1e-5f);
  EXPECT_NEAR(v[9].y, 2.0f, 1e-5f);
  const auto& t = gauge->mesh()->triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    EXPECT_LT(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).z, 0.0f);
  expectBoundsOfVertices(*gauge->mesh());
}

}  // namespace pawn_ground_tag
