/*
 * Drives small constraint components through real engine frames and checks where each leaves its
 * object. A test builds a few objects, adds the component, advances time with Steps, then reads
 * the transforms back, so timing and placement are tested together. The engine belongs to the
 * fixture, and CharacterMarkerTest extends that fixture with a text label and a marker. Several
 * cases also destroy or withhold what the component looks at and expect the object to stay where
 * it was.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "render/AttachSelfToMainCamera.h"
#include "render/Glue.h"
#include "render/JointHepler.h"
#include "render/RenderComponents.h"
#include "render/SetLocationToCharacter.h"
#include "render/StayInTheCenterOfView.h"

namespace {

// For positions that went through parent transforms and so carry rounding; values that are copied
// unchanged are compared with EXPECT_EQ instead.
void ExpectAt(const glm::vec3& a, const glm::vec3& b, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class ConstraintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
  }
  // Steps of 1/8 s, exact in binary.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.125f);
  }
  Camera& MainCamera(const glm::vec3& position, const glm::vec3& euler) {
    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition(position);
    eye->transform().SetEulerAngles(euler);
    return *eye->AddComponent<Camera>();
  }

  Engine engine;
};

TEST_F(ConstraintTest, GlueCopiesLocalCoordinatesUnderOtherParentsAndKeepsThemWhenTheTargetDies) {
  GameObject* far = GameObject::Create("Far");
  // The parent's offset tells local from world copying: the target's world x is 101, yet Self must
  // end up at 1.
  far->transform().SetPosition({100.0f, 0.0f, 0.0f});
  GameObject* target = GameObject::Create("Target", far);
  target->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  GameObject* self = GameObject::Create("Self");
  Glue* glue = Glue::Attach(self, target);
  ASSERT_NE(glue, nullptr);
  EXPECT_EQ(self->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f)) << "copied at once";
  EXPECT_EQ(Glue::Attach(self, target), glue) << "one glue per object";

  target->transform().SetLocalPosition({4.0f, 5.0f, 6.0f});
  Steps(1);
  EXPECT_EQ(self->transform().localPosition(), glm::vec3(4.0f, 5.0f, 6.0f));

  Object::DestroyImmediate(target);
  // Moving Self by hand shows whether Glue still writes: any further copy would replace the 7s.
  self->transform().SetLocalPosition({7.0f, 7.0f, 7.0f});
  Steps(1);
  EXPECT_EQ(self->transform().localPosition(), glm::vec3(7.0f, 7.0f, 7.0f));
  EXPECT_EQ(Glue::Attach(nullptr, far), nullptr);
}

TEST_F(ConstraintTest, JointHeplerMirrorsTheFirstChildOnlyWhenTheSecondMoves) {
  GameObject* joint = GameObject::Create("Joint");
  joint->transform().SetPosition({1.0f, 0.0f, 0.0f});
  GameObject* moved = GameObject::Create("Moved", joint);
  moved->transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
  GameObject* watched = GameObject::Create("Watched", joint);
  watched->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  ASSERT_NE(joint->AddComponent<JointHepler>(), nullptr);
  Steps(3);
  EXPECT_EQ(moved->transform().localPosition(), glm::vec3(0.0f, 5.0f, 0.0f)) << "still while the second child is";

  // The joint is at (1, 0, 0), so the watched child at (3, 1, 0) mirrors to 2 × joint - child =
  // (-1, -1, 0).
  watched->transform().SetPosition({3.0f, 1.0f, 0.0f});
  Steps(1);
  ExpectAt(moved->transform().position(), {-1.0f, -1.0f, 0.0f}, "mirrored through the joint");
  // The joint itself moving carries both children: the watched one moved in the world.
  joint->transform().SetPosition({2.0f, 0.0f, 0.0f});
  // The watched child keeps its local (2, 1, 0) and lands at (4, 1, 0); mirrored through (2, 0, 0)
  // that gives (0, -1, 0).
  Steps(1);
  ExpectAt(moved->transform().position(), {0.0f, -1.0f, 0.0f}, "after the joint moved");

  Object::DestroyImmediate(watched);
  Steps(1);  // nothing left to watch: no fault, no move
  ExpectAt(moved->transform().position(), {0.0f, -1.0f, 0.0f}, "second child gone");

  GameObject* lone = GameObject::Create("Lone");
  GameObject* only = GameObject::Create("Only", lone);
  ASSERT_NE(lone->AddComponent<JointHepler>(), nullptr);
  lone->transform().SetPosition({9.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(only->transform().localPosition(), glm::vec3(0.0f));
}

// Adds a text label under a canvas and a marker under a holder. The label and the holder are both
// off the origin, so a marker placed with local instead of world coordinates would miss.
class CharacterMarkerTest : public ConstraintTest {
 protected:
  void SetUp() override {
    ConstraintTest::SetUp();
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* line = GameObject::Create("Line", canvas);
    auto* rect = line->AddComponent<RectTransform>();
    rect->SetSizeDelta({400.0f, 40.0f});
    line->transform().SetPosition({10.0f, 20.0f, 0.0f});
    label = line->AddComponent<Text>();
    label->SetText("ab*cd*");
    holder = GameObject::Create("Holder");
    holder->transform().SetPosition({-3.0f, 0.0f, 0.0f});
    marker = GameObject::Create("Marker", holder);
  }
  // The world centre of the index-th laid-out character of the label.
  glm::vec3 CharacterCentre(int index) const {
    const auto* rect = label->gameObject().GetComponent<RectTransform>();
    // Character boxes are measured from the rect's minimum corner, so that corner is added to
    // reach the label's local space before the transform to world.
    const glm::vec2 c = rect->rect().min() + label->layout().characters()[static_cast<size_t>(index)].box.center();
    return label->transform().TransformPoint(glm::vec3(c, 0.0f));
  }
  // The fields are filled after AddComponent has returned, so the tests step the engine before
  // they expect the marker on a character.
  SetLocationToCharacter& Place(const char* character, bool everyFrame) {
    auto* place = marker->AddComponent<SetLocationToCharacter>();
    place->label = Ref<Text>(label);
    place->character = character;
    place->checkEveryFrame = everyFrame;
    return *place;
  }

  Text* label = nullptr;
  GameObject* holder = nullptr;
  GameObject* marker = nullptr;
};

TEST_F(CharacterMarkerTest, MarkerSitsOnTheFirstMatchingCharacterAndChecksOnlyTwoFramesAfterStart) {
  SetLocationToCharacter& place = Place("*", false);
  // In "ab*cd*" the character '*' stands at indexes 2 and 5; the first one wins.
  Steps(1);
  ExpectAt(marker->transform().position(), CharacterCentre(2), "on the first '*'");
  EXPECT_EQ(place.checkFrames(), 1);
  Steps(1);
  EXPECT_EQ(place.checkFrames(), 0);

  // Checking has stopped: a later text does not move the marker...
  label->SetText("*abcd");
  Steps(2);
  // The '*' is now at index 0, more than one unit from where the marker still stands.
  EXPECT_GT(glm::distance(marker->transform().position(), CharacterCentre(0)), 1.0f);
  // ...until the component is enabled again.
  place.SetEnabled(false);
  place.SetEnabled(true);
  ExpectAt(marker->transform().position(), CharacterCentre(0), "placed when enabled");
}

TEST_F(CharacterMarkerTest, EveryFrameFollowsTheTextAndAMissingCharacterOrLabelLeavesTheMarker) {
  Place("*", true);
  // Five frames outlast the two-frame check of the other mode, so the move below can only come
  // from checkEveryFrame.
  Steps(5);
  label->SetText("xy*");
  Steps(1);
  ExpectAt(marker->transform().position(), CharacterCentre(2), "followed the new text");
  const glm::vec3 kept = marker->transform().position();
  label->SetText("none here");
  Steps(1);
  EXPECT_EQ(marker->transform().position(), kept) << "no match: no move";
  // This leaves the fixture's label pointer dangling, so from here on only the marker is read.
  Object::DestroyImmediate(&label->gameObject());
  Steps(1);
  EXPECT_EQ(marker->transform().position(), kept) << "label gone";
}

TEST_F(ConstraintTest, ViewCentreMarkerMovesToTheRayHitEveryThirdOfASecondAndStaysOnAMiss) {
  // Looking straight down from 10 above a ground box whose top is at y = 0.
  Camera& camera = MainCamera({2.0f, 10.0f, 3.0f}, {90.0f, 0.0f, 0.0f});
  GameObject* ground = GameObject::Create("Ground");
  auto* box = ground->AddComponent<BoxCollider>();
  box->SetSize({100.0f, 1.0f, 100.0f});
  box->SetCenter({0.0f, -0.5f, 0.0f});
  GameObject* marker = GameObject::Create("Marker");
  ASSERT_NE(marker->AddComponent<StayInTheCenterOfView>(), nullptr);
  Steps(2);  // 0.25 s: not yet
  EXPECT_EQ(marker->transform().position(), glm::vec3(0.0f));
  Steps(1);  // 0.375 s
  ExpectAt(marker->transform().position(), {2.0f, 0.0f, 3.0f}, "on the hit point");

  // Beyond 64 units the ground is missed: the marker stays.
  camera.transform().SetPosition({5.0f, 70.0f, 5.0f});
  // Six steps are 0.75 s, enough for at least two checks, so the marker stays because the ray
  // misses and not because none was cast.
  Steps(6);
  ExpectAt(marker->transform().position(), {2.0f, 0.0f, 3.0f}, "kept on a miss");
  camera.transform().SetPosition({5.0f, 60.0f, 5.0f});
  Steps(3);
  ExpectAt(marker->transform().position(), {5.0f, 0.0f, 5.0f}, "within reach again");
}

TEST_F(ConstraintTest, AttachSelfToMainCameraKeepsTheLocalPlacementAndTurnsItselfOff) {
  Camera& camera = MainCamera({0.0f, 5.0f, -10.0f}, {10.0f, 0.0f, 0.0f});
  GameObject* sky = GameObject::Create("Sky");
  sky->transform().SetLocalPosition({0.0f, 0.0f, 50.0f});
  auto* attach = sky->AddComponent<AttachSelfToMainCamera>();
  Steps(1);
  // Only the parent changes: the local (0, 0, 50) is kept, so the object now lies 50 along the
  // camera's own z axis.
  EXPECT_EQ(sky->parent(), &camera.gameObject());
  EXPECT_EQ(sky->transform().localPosition(), glm::vec3(0.0f, 0.0f, 50.0f));
  EXPECT_FALSE(attach->enabled());

  GameObject* alone = GameObject::Create("Alone");
  // With the camera gone the component finds nothing to attach to, yet it still turns itself off.
  Object::DestroyImmediate(&camera.gameObject());
  auto* none = alone->AddComponent<AttachSelfToMainCamera>();
  Steps(1);
  EXPECT_EQ(alone->parent(), nullptr) << "no camera: stays";
  EXPECT_FALSE(none->enabled());
}

}  // namespace
