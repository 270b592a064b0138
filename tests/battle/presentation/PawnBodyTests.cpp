// Pawn bodies: the generated sample bodies against the act clips they are timed to, a
// body posed by its rig's animator with its weapons in hand, nothing built headless,
// and a body missing its sockets and clips.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PawnBody.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/RiggedModelFixture.h"
#include "platform/AnimationClipAsset.h"
#include "platform/Animator.h"
#include "platform/Drawing.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/ModelAsset.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"
#include "support/BattleTestViews.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

namespace {

// The hit of an act clip: ActTrigger, or ActUnleash for an ultra's special.
double HitTime(const AnimationClip& clip) {
  for (const AnimationEvent& e : clip.events)
    if (e.function == "ActTrigger" || e.function == "ActUnleash") return e.time;
  // Negative means the clip carries neither event. The sample body test skips such clips on this
  // value, so it must stay outside the range of real event times.
  return -1.0;
}

// The angle of a turn about +X, in degrees (negative raises an arm forward).
float PitchDegrees(const glm::quat& q) { return glm::degrees(2.0f * std::atan2(q.x, q.w)); }

// A unit the body reads its hit points, life and team from, as it reads a battle pawn.
class UnitComponent : public Component, public TestUnit {
 public:
  UnitComponent() : TestUnit(100.0f, 100.0f) {}
  // The fraction of hp is dropped by the cast, so tests should pass whole hit points.
  void SetHitpoints(float hp) { SetHPforcefully(static_cast<int64_t>(hp), 100); }
};

// Drawing is off unless a test switches it on, and it must be on before the rig is made and
// stepped if the test wants a body to look at.
class PawnBodyTest : public RiggedModelFixture {
 protected:
  // The drawing switch is global and outlives the test. Left on, it would leak into
  // HeadlessRunsBuildNoBody, which relies on it being off and does not set it itself.
  void TearDown() override {
    Drawing::SetActive(false);
    RiggedModelFixture::TearDown();
  }
};

TEST_F(PawnBodyTest, EverySampleBodyHasTheRigsSocketsAndStrikesAtItsActClipsHit) {
  for (int hero = 101; hero <= 112; ++hero) {
    SCOPED_TRACE(hero);
    auto body = ABM::Load<ModelAsset>("model/mesh", fmt::format("body_{}", hero));
    // An ASSERT leaves the whole test, so a hero whose model is missing also ends the checks for
    // the heroes after it. The EXPECTs below let the loop go on.
    ASSERT_TRUE(body);
    // FindNode answers with an index into nodes(), negative when there is no such node.
    for (const char* socket : {"Socket_Hand_R", "Socket_Hand_L", "Socket_Chest", "Socket_Overhead", "Socket_Ground"})
      EXPECT_GE(body->FindNode(socket), 0) << socket;
    for (const auto& mesh : body->meshes()) {
      EXPECT_GT(mesh->triangleCount(), 0u);
      EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());
    }
    // Curves name their target by node path, so the weapon arm's path is taken once here and
    // compared with each curve below.
    const std::string armPath = body->nodes()[static_cast<size_t>(body->FindNode("Mesh_Arm_R"))].path;

    std::string text;
    // The clip names come from the pawn's own template in the source tree, so a clip added to a
    // pawn there must also be in its body model or this test fails.
    ASSERT_TRUE(::Files::ReadText(
        fmt::format("{}/data/Bundles/model/pawn/pawn_{}.template.json", GAME_SOURCE_DIR, hero), text));
    int acts = 0;
    const nlohmann::json pawnTemplate = nlohmann::json::parse(text);
    for (const auto& component : pawnTemplate["components"]) {
      if (component["type"] != "AnimationHolder") continue;
      for (const auto& info : component["properties"]["clipInfos"]) {
        const std::string name = info["asset"];
        auto clip = ABM::Load<AnimationClipAsset>("anim/pawn", name);
        ASSERT_TRUE(clip) << name;
        auto bodyClip = body->FindClip(name);
        ASSERT_TRUE(bodyClip) << name << ": every clip of the catalogue moves the body";
        // The body's clip has to last as long as the act clip of the same name, or the two would
        // drift apart while playing.
        EXPECT_FLOAT_EQ(static_cast<float>(bodyClip->length), static_cast<float>(clip->clip()->length)) << name;
        const double hit = HitTime(*clip->clip());
        // Clips without a hit are checked for presence and length only, and do not count as acts.
        if (hit < 0.0) continue;
        ++acts;
        // The strike pose is a key of the weapon arm at the hit's exact time.
        bool keyed = false;
        // Key times are floats and the event time a double, so the hit is narrowed before the
        // exact comparison. Without the cast, a time such as 0.3 would never match its own key.
        // The first channel's keys stand for the whole rotation.
        for (const AnimationClipCurve& curve : bodyClip->curves)
          if (curve.path == armPath && curve.property == "localRotation")
            for (const Keyframe& key : curve.channels[0].keys()) keyed = keyed || key.time == static_cast<float>(hit);
        EXPECT_TRUE(keyed) << name << " strikes at " << hit;
      }
    }
    EXPECT_GE(acts, 3);  // two attacks and a special at least
    // The reaction to a hit is looked up by PawnBody's own constant, apart from the clips the
    // template lists.
    EXPECT_TRUE(body->FindClip(PawnBody::kHitClip));
  }
}

TEST_F(PawnBodyTest, HeadlessRunsBuildNoBody) {
  PawnModelLayout* rig = Rig(104, 41101);
  ASSERT_TRUE(rig);
  // Several frames pass first, so that a body built late would be caught too. The PawnBody
  // component itself is still expected on the rig; only its model is absent.
  Steps(3);
  auto* body = rig->gameObject().GetComponent<PawnBody>();
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->body());
  EXPECT_FALSE(rig->gameObject().FindDeep("body_104"));
}

TEST_F(PawnBodyTest, ABodyFollowsItsAnimatorToTheStrikeAndHoldsItsWeapons) {
  Drawing::SetActive(true);
  struct Case {
    int hero;
    int32_t weapon;
    const char* weaponModel;
    std::vector<const char*> held;  // sockets holding a weapon or shield model
  };
  // The sockets are listed in alphabetical order because the names found are sorted before the
  // comparison. The last case expects the same model in both hands.
  for (const Case& c : std::vector<Case>{{104, 41101, "weapon_1_1", {"Socket_Hand_R"}},
                                         {101, 40101, "weapon_0_1", {"Socket_Hand_R"}},
                                         {105, 43101, "weapon_3_1", {"Socket_Hand_L", "Socket_Hand_R"}}}) {
    SCOPED_TRACE(c.hero);
    PawnModelLayout* rig = Rig(c.hero, c.weapon);
    ASSERT_TRUE(rig);
    Steps(1);
    auto* body = rig->gameObject().GetComponent<PawnBody>();
    ASSERT_TRUE(body && body->body());
    EXPECT_EQ(body->body()->parent(), &rig->gameObject());
    EXPECT_EQ(body->body()->layer(), PawnModelLayout::PawnLayer());
    std::vector<std::string> holders;
    // Only models hanging directly from a socket count, so a node of the same name deeper inside a
    // weapon is not taken for a second weapon. The shield has a different name and is checked on
    // its own below.
    for (GameObject* weapon : body->body()->FindAll(c.weaponModel))
      if (weapon->parent()->name().starts_with("Socket_")) holders.push_back(weapon->parent()->name());
    std::sort(holders.begin(), holders.end());
    EXPECT_EQ(holders, std::vector<std::string>(c.held.begin(), c.held.end()));
    if (rig->hasShield()) {
      EXPECT_EQ(body->body()->FindDeep("shield")->parent()->name(), "Socket_Hand_L");
    }
    ASSERT_TRUE(body->poseClip());
    EXPECT_EQ(body->poseClip()->name, *rig->GetStandbyClipAssetName()) << "standing by with the weapon";

    // An attack: the body winds up, then strikes as the hit event lands.
    auto clip = rig->animationHolder()->GetAttackClip(rig->weaponData(), rig->hasShield()).at(0);
    const double hit = HitTime(*clip);
    // The clip has to be in place before the Act trigger is set, since the trigger is what starts
    // the act that plays it.
    rig->OverrideActClip(clip, 0.0f);
    bool landed = false;
    // The listener writes to a local of this loop pass, so the rig must not outlive the pass; it
    // is destroyed at the end of the body.
    rig->animationEvents()->OnActTrigger.Add({nullptr, "hit", [&] { landed = true; }});
    rig->animator()->SetTrigger("Act");
    GameObject* arm = body->body()->FindDeep("Mesh_Arm_R");
    ASSERT_TRUE(arm);
    float windUp = 0.0f;
    // The loop stops on the frame the hit event arrives, so the pose read afterwards is that
    // frame's. The limit of 40 frames keeps a lost event from hanging the test.
    for (int frame = 0; frame < 40 && !landed; ++frame) {
      Steps(1);
      // Raising the arm gives negative angles, so the smallest one seen is the highest point of
      // the wind-up.
      windUp = std::min(windUp, PitchDegrees(arm->transform().localRotation()));
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(body->poseClip()->name, clip->name);
    // The event fires on the first frame at or past its time, so the pose may be up to one frame
    // beyond the hit. The small extra absorbs rounding, and the 12 degrees allowed for the arm
    // below cover the same delay.
    EXPECT_NEAR(body->poseTime(), hit, kFrame + 1e-4);
    EXPECT_LT(windUp, -100.0f) << "the arm was raised high before the strike";
    EXPECT_NEAR(PitchDegrees(arm->transform().localRotation()), -40.0f, 12.0f) << "the strike pose at the hit";
    Object::DestroyImmediate(&rig->gameObject());
  }
}

TEST_F(PawnBodyTest, ABodyOnAUnitWearsItsTeamsRingAndRecoilsWhenHit) {
  Drawing::SetActive(true);
  PawnModelLayout* rig = Rig(104, 41101);
  ASSERT_TRUE(rig);
  GameObject* pawn = GameObject::Create("Pawn");
  auto* unit = pawn->AddComponent<UnitComponent>();
  unit->At(5, 2, glm::vec3(0.0f));
  // The unit sits on the parent object rather than on the rig, so the body has to find it above
  // itself. The ring expected below, ring_team_2, matches the 2 given to At.
  rig->gameObject().SetParent(pawn, false);
  Steps(2);
  auto* body = rig->gameObject().GetComponent<PawnBody>();
  ASSERT_TRUE(body && body->body());
  EXPECT_TRUE(body->body()->Find("ring_team_2"));
  EXPECT_FALSE(body->body()->Find("ring_team_1"));
  GameObject* torso = body->body()->FindDeep("Mesh_Torso");
  ASSERT_TRUE(torso);
  const float standing = PitchDegrees(torso->transform().localRotation());
  EXPECT_GT(standing, -5.0f);

  // Nobody announces a hit here: the body has to notice by itself that the points it reads went
  // from 100 to 80.
  unit->SetHitpoints(80.0f);
  float recoil = 0.0f;
  for (int frame = 0; frame < 4; ++frame) {
    Steps(1);
    // The lowest angle over the frames is kept, so the test does not depend on which frame the
    // recoil peaks in.
    recoil = std::min(recoil, PitchDegrees(torso->transform().localRotation()));
  }
  EXPECT_LT(recoil, -12.0f) << "the torso recoils";
  Steps(6);  // the 0.3 s reaction is over
  EXPECT_GT(PitchDegrees(torso->transform().localRotation()), -5.0f) << "and stands again";

  // A fallen unit lies without its ring; revived, it wears it again.
  GameObject* ring = body->body()->Find("ring_team_2");
  ASSERT_TRUE(ring);
  // The second fall shows that the ring can be hidden again after a revival. The same ring object
  // is watched throughout, so it has to be switched off and on rather than destroyed and rebuilt.
  for (const bool alive : {false, true, false}) {
    unit->TestUnit::mAlive = alive;
    Steps(1);
    EXPECT_EQ(ring->activeSelf(), alive);
  }
  Object::DestroyImmediate(pawn);
}

TEST_F(PawnBodyTest, ABodyMissingItsSocketsAndClipsLogsAndStillShows) {
  Drawing::SetActive(true);
  // The orb missile's model as a body: meshes without a socket or a clip.
  auto model = Template::Parse(R"({"name": "Bare", "components": [
      {"type": "Animator"}, {"type": "AnimationEventReceiver"},
      {"type": "AnimationHolder", "properties": {"bundleName": "anim/pawn", "clipInfos": [
        {"kind": 1, "asset": "Standby_1h"}, {"kind": 28, "asset": "Die"}]}},
      {"type": "PawnGeneralInfo", "properties": {"radius": 0.5}},
      {"type": "PawnBody", "properties": {"asset": "fx_orb"}}],
    "children": [{"name": "Bip01"}]})",
                               "Bare");
  ASSERT_TRUE(model);
  GameObject* object = Instantiate(*model);
  // The template has no layout component, so it is added by hand and set up with the sword whose
  // model is weapon_0_1.
  auto* rig = object->AddComponent<PawnModelLayout>();
  auto sword = GearTable::Get(40101);
  ASSERT_TRUE(sword && rig->Setup(nullptr, sword.get()));
  rig->EnterBattleState(false);
  // The capture starts after the setup, so both messages below have to come from the two frames
  // that follow.
  LogCapture log;
  Steps(2);
  EXPECT_TRUE(log.Contains("body fx_orb has no socket Socket_Hand_R; weapon_0_1 hangs from its root"));
  EXPECT_TRUE(log.Contains("body fx_orb has no clip Idle (state Idle); its pose holds"));
  const auto entries = log.Entries();
  // Any message with these words counts, so with two frames stepped a warning repeated each frame
  // would give at least 2.
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const LogCapture::Entry& e) { return e.message.find("no clip") != std::string::npos; }),
            1)
      << "logged once, not every frame";
  auto* body = object->GetComponent<PawnBody>();
  ASSERT_TRUE(body && body->body());
  // With no clip found there is nothing to pose from, yet the body and its weapon must still
  // exist, the weapon under the body's root.
  EXPECT_FALSE(body->poseClip());
  EXPECT_EQ(body->body()->FindDeep("weapon_0_1")->parent(), body->body());
  // What draws is all there: meshes with triangles under enabled renderers.
  int shown = 0;
  for (MeshRenderer* renderer : body->body()->GetComponentsInChildren<MeshRenderer>()) {
    const auto* filter = renderer->gameObject().GetComponent<MeshFilter>();
    if (renderer->enabled() && filter && filter->sharedMesh() && filter->sharedMesh()->triangleCount() > 0) ++shown;
  }
  EXPECT_GE(shown, 2) << "the orb and the sword";
  EXPECT_TRUE(body->body()->activeInHierarchy());
}

}  // namespace
