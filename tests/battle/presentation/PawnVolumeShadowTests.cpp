// The rig's leg shadows: a model whose general info asks for them gets a set-up
// ShadowRenderer from Setup, and its blob shadow stands down while the legs' shadows
// reach the ground, coming back when the light goes out.

#include <memory>
#include <string>

#include "battle/presentation/PawnBody.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PresentationFixture.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/LayerMask.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "render/ShadowLight.h"
#include "render/ShadowRenderer.h"

namespace {

// A model with both legs (thigh roots and foot sockets), its shadow asked for or not,
// one thigh left out on request.
std::string Model(bool withShadow, bool rightThigh = true) {
  // Both variants put the right foot at the same height: under the thigh it is 0.9 - 0.85 = 0.05,
  // and without the thigh the socket hangs directly from Bip01 at 0.05. Only the thigh root
  // differs.
  const std::string right = rightThigh ? R"({"name": "Bip01 R Thigh", "transform": {"position": [0.1, 0.9, 0]},
        "children": [{"name": "Socket_Foot_R", "transform": {"position": [0, -0.85, 0]}}]})"
                                       : R"({"name": "Socket_Foot_R", "transform": {"position": [0.1, 0.05, 0]}})";
  return std::string(R"({"name": "Walker", "components": [
      {"type": "PawnGeneralInfo", "properties": {"radius": 0.5, "withShadow": )") +
         (withShadow ? "true" : "false") + R"(, "shadowRadiusAtFoot": 0.12, "shadowRadiusAtRoot": 0.17}}],
    "children": [{"name": "Bip01", "children": [
      {"name": "Bip01 L Thigh", "transform": {"position": [-0.1, 0.9, 0]},
        "children": [{"name": "Socket_Foot_L", "transform": {"position": [0, -0.85, 0]}}]},
      )" +
         right + "]}]}";
}

// Builds the scene in separate steps, so a test can set up a rig first and bring in the light
// later.
class PawnVolumeShadowTest : public PresentationFixture {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A second call
  // replaces mModel, while the earlier object stays in the scene.
  PawnModelLayout& Rig(const std::string& json) {
    mModel = Template::Parse(json, "Walker");
    EXPECT_TRUE(mModel);
    GameObject* object = Instantiate(*mModel);
    auto* rig = object->AddComponent<PawnModelLayout>();
    EXPECT_TRUE(rig->Setup(nullptr, nullptr));
    return *rig;
  }
  void Stage() {
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, the level the foot
    // heights in the model are counted from.
    GameObject* ground = GameObject::Create("ShadowReceiver");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 3.0f, -6.0f});
    (void)eye->AddComponent<Camera>();
  }
  // Kept out of Stage so that a test can first check the rig with no shadow light at all. The
  // caller can reach the Light through refLight().
  ShadowLight& Sun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    (void)sun->AddComponent<Light>();
    return *sun->AddComponent<ShadowLight>();
  }

  std::shared_ptr<const Template> mModel;
};

TEST_F(PawnVolumeShadowTest, TheBlobStandsDownWhileTheLegShadowsReachTheGround) {
  Stage();
  PawnModelLayout& rig = Rig(Model(true));
  ShadowRenderer* legs = rig.gameObject().GetComponent<ShadowRenderer>();
  ASSERT_NE(legs, nullptr) << "Setup adds it for withShadow";
  EXPECT_TRUE(legs->isSetUp());
  EXPECT_EQ(rig.AddVolumeShadow(), legs) << "added only if missing";
  GameObject* blob = rig.AddBlobShadow(&rig.gameObject(), rig.radius());
  ASSERT_NE(blob, nullptr);
  MeshRenderer* blobRenderer = blob->GetComponent<MeshRenderer>();
  ASSERT_NE(blobRenderer, nullptr);

  // The body's flat shadow turns faint exactly while the leg shadows lie on the ground.
  auto* body = rig.gameObject().AddComponent<PawnBody>();
  // Steps run before each group of checks so the components can react to the changed scene.
  Steps(2);
  EXPECT_TRUE(blobRenderer->enabled()) << "no shadow light: the blob is the shadow";
  EXPECT_FALSE(body->faintShadow());
  ShadowLight& sun = Sun();
  Steps(2);
  // ASSERT stops the test here if the list is empty, since the next check indexes element 0.
  ASSERT_EQ(legs->perLightInstances().size(), 1u);
  EXPECT_NEAR(legs->perLightInstances()[0].mMaterial[0]->GetColor("_RadiusAndAlpha").z, 0.96f, 0.02f)
      << "the foot 0.05 above the ground";
  EXPECT_FALSE(blobRenderer->enabled());
  EXPECT_TRUE(body->faintShadow());
  // Only the Light is disabled; its object and the ShadowLight stay, so the per-light list has to
  // empty without anything being destroyed.
  sun.refLight()->SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(legs->perLightInstances().empty());
  EXPECT_TRUE(blobRenderer->enabled());
  EXPECT_FALSE(body->faintShadow());
}

TEST_F(PawnVolumeShadowTest, OnlyModelsThatAskGetLegShadowsAndAMissingThighIsNamed) {
  PawnModelLayout& plain = Rig(Model(false));
  EXPECT_EQ(plain.gameObject().GetComponent<ShadowRenderer>(), nullptr);
  // Capturing starts after the plain rig is built, so the message found below comes from the lame
  // one.
  LogCapture log;
  PawnModelLayout& lame = Rig(Model(true, false));
  EXPECT_TRUE(log.Contains("ShadowRenderer(Setup): missing required socket from model layout. Walker"));
  ShadowRenderer* legs = lame.gameObject().GetComponent<ShadowRenderer>();
  ASSERT_NE(legs, nullptr);
  // A missing thigh does not fail the rig: Rig still expects Setup to return true, and the
  // renderer is present but disabled.
  EXPECT_FALSE(legs->enabled());
}

}  // namespace
