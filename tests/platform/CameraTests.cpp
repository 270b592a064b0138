/*
 * Checks how a camera converts points between world, viewport and screen space and into rays, and
 * how cameras are found by tag and by depth. Further tests cover tag lookup, a canvas drawn
 * through a camera, and cameras loaded from a template. The tests share a fixture that owns the
 * engine, and they build their objects after it exists. Expected pixel values rest on a 1920 x
 * 1080 screen. The screen size is static state that outlives a test, so the fixture resets it
 * after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "platform/Transform.h"

namespace {

// The default tolerance suits values of a few units; callers pass a larger one for pixel
// coordinates and for round trips, where rounding errors are bigger.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // Without this the 1000 x 500 screen set by the viewport test would carry over into later tests
  // of the same process and break their pixel values.
  void TearDown() override { Screen::ResetSize(); }

  // Angles are in degrees. With the default zero angles the camera looks down +Z, which the
  // expected depths rely on.
  Camera* MakeCamera(const std::string& name, glm::vec3 position = {0, 0, 0}, glm::vec3 euler = {0, 0, 0}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }

  Engine engine;
};

// A 60-degree camera at the origin looking down +Z on a 1920 x 1080 screen: at depth 10
// the view reaches 10·tan 30° up and 16/9 of that to the right.
TEST_F(CameraTest, PerspectiveProjectionMapsTheViewFrustumOntoTheUnitSquare) {
  Camera* cam = MakeCamera("Cam");
  const float up = 10.0f * std::tan(glm::radians(30.0f));
  const float right = up * 16.0f / 9.0f;
  // The viewport's z is the depth in world units, not a value from 0 to 1. That is what lets the
  // same table be run backwards through ViewportToWorldPoint.
  struct Case {
    glm::vec3 world, viewport;
  } cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 10}},          {{right, up, 10}, {1, 1, 10}},         {{-right, -up, 10}, {0, 0, 10}},
      {{right / 2, 0, 10}, {0.75f, 0.5f, 10}}, {{right, up, 20}, {0.75f, 0.75f, 20}},  // twice as deep: half as far out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
  }
  // Neighbouring floats near 1920 are about 0.00012 apart, more than the default tolerance, hence
  // the wider one.
  ExpectNear(cam->WorldToScreenPoint({right, up, 10}), {1920, 1080, 10}, 1e-2f);
}

TEST_F(CameraTest, OrthographicProjectionIgnoresDepth) {
  Camera* cam = MakeCamera("Cam", {1, 2, -10});
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5.0f);
  // The orthographic size is half the view's height, so the view spans y from -3 to 7 around the
  // camera's 2, and 16/9 of 5 to each side of x = 1.
  const float halfWidth = 5.0f * 16.0f / 9.0f;
  // Depth is counted from the camera at z = -10: world z = 0 is 10 deep and z = 90 is 100 deep,
  // yet both corners land on the same unit square.
  ExpectNear(cam->WorldToViewportPoint({1 + halfWidth, 2 + 5, 0}), {1, 1, 10});
  ExpectNear(cam->WorldToViewportPoint({1 - halfWidth, 2 - 5, 90}), {0, 0, 100});
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 1, 3}), {1, 7, -7});
  // Every ray runs along the view.
  Ray ray = cam->ViewportPointToRay({0, 1, 0});
  ExpectNear(ray.direction, {0, 0, 1});
  // The ray starts on the near plane, not at the camera's position, and at the top left corner
  // that viewport point (0, 1) names.
  ExpectNear(ray.origin, {1 - halfWidth, 7, -10 + cam->nearClipPlane()});
}

// The two projection paths (the direct one and the matrices) must agree, for a moved
// and turned camera in both projections.
TEST_F(CameraTest, MatricesAgreeWithThePointConversionsAndRoundTrip) {
  Camera* cam = MakeCamera("Cam", {3, -2, 5}, {20, 35, 10});
  // An off-centre part of the screen makes the view 960 x 648 pixels, so a conversion that used
  // the whole screen's aspect or forgot the offset would fail here.
  cam->SetRect({0.1f, 0.2f, 0.5f, 0.6f});
  const glm::vec3 points[] = {{4, -1, 12}, {-6, 3, 30}, {3.5f, -2.5f, 5.8f}};
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    // Read from right to left: world to camera space first, then the projection.
    glm::mat4 pv = cam->projectionMatrix() * cam->worldToCameraMatrix();
    for (const glm::vec3& p : points) {
      SCOPED_TRACE(testing::Message() << (ortho ? "ortho " : "persp ") << p.x << "," << p.y << "," << p.z);
      glm::vec4 clip = pv * glm::vec4(p, 1.0f);
      glm::vec3 v = cam->WorldToViewportPoint(p);
      // Dividing by w gives -1 to 1 across the view; half of that plus 0.5 gives the viewport's 0
      // to 1. In the orthographic pass w is 1 and the division changes nothing.
      EXPECT_NEAR(v.x, 0.5f + 0.5f * clip.x / clip.w, 1e-4f);
      EXPECT_NEAR(v.y, 0.5f + 0.5f * clip.y / clip.w, 1e-4f);
      // The view matrix looks down its negative Z, so a point in front has a negative z there and
      // the sign is turned to get the depth.
      EXPECT_NEAR(v.z, -(cam->worldToCameraMatrix() * glm::vec4(p, 1.0f)).z, 1e-4f);
      ExpectNear(cam->ViewportToWorldPoint(v), p, 1e-3f);
      ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 1e-3f);
      // The ray through the point's screen position passes through the point.
      Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(p));
      glm::vec3 toPoint = p - ray.origin;
      // With a unit direction the length of this cross product is the point's distance from the
      // ray's line. It is also 0 for a point behind the origin, so the dot product below checks
      // that the point lies ahead.
      EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 1e-3f);
      EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
  }
}

TEST_F(CameraTest, ViewportRectSetsPixelSizeAspectAndScreenOffset) {
  Camera* cam = MakeCamera("Cam");
  // The rectangle is x, y, width and height as fractions of the screen: it starts at 0.25 * 1920 =
  // 480 and is 960 wide. The view's centre is therefore at 480 + 480 = 960 and its right edge at
  // 1440.
  cam->SetRect({0.25f, 0.0f, 0.5f, 1.0f});
  EXPECT_FLOAT_EQ(cam->pixelWidth(), 960.0f);
  EXPECT_FLOAT_EQ(cam->pixelHeight(), 1080.0f);
  EXPECT_FLOAT_EQ(cam->aspect(), 960.0f / 1080.0f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 7}), {960, 540, 7});
  ExpectNear(cam->ViewportToScreenPoint({0, 0, 0}), {480, 0, 0});
  ExpectNear(cam->ScreenToViewportPoint({1440, 1080, 2}), {1, 1, 2});

  // The pixel size follows the screen.
  Screen::SetSize({1000, 500});
  // The same rectangle on the new screen: 0.5 * 1000 wide and the full 500 high, without SetRect
  // being called again.
  EXPECT_FLOAT_EQ(cam->pixelWidth(), 500.0f);
  EXPECT_FLOAT_EQ(cam->pixelHeight(), 500.0f);

  // Rectangles are kept inside the screen.
  cam->SetRect({-0.5f, 0.5f, 2.0f, 1.0f});
  // The part outside is cut off: -0.5 to 1.5 on x becomes 0 to 1, and 0.5 to 1.5 on y becomes 0.5
  // to 1, which leaves a height of 0.5.
  EXPECT_EQ(cam->rect(), glm::vec4(0.0f, 0.5f, 1.0f, 0.5f));
}

// Degenerate set-ups give finite values instead of dividing by zero.
TEST_F(CameraTest, DegenerateViewsStayFinite) {
  Camera* cam = MakeCamera("Cam");
  // The point lies in the camera's own plane, at depth 0, where a perspective division would
  // divide by zero.
  glm::vec3 inPlane = cam->WorldToViewportPoint({1, 1, 0});
  EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
  cam->SetRect({0.5f, 0.5f, 0.0f, 0.0f});
  // A view without pixels would give 0 / 0; the aspect falls back to 1.
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  glm::vec3 v = cam->ScreenToViewportPoint({10, 10, 0});
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  // With the near plane at distance 0 its centre coincides with the camera, so a direction taken
  // between those two points would have no length.
  cam->SetNearClipPlane(0.0f);
  cam->SetRect({0, 0, 1, 1});
  Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(ray.direction, {0, 0, 1});
  cam->SetFieldOfView(-5.0f);
  EXPECT_GT(cam->fieldOfView(), 0.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);

  // Made and tagged before "Main", so that enabling it later shows that the order of creation
  // decides, not the order of enabling.
  Camera* disabled = MakeCamera("Disabled");
  disabled->gameObject().SetTag("MainCamera");
  disabled->SetEnabled(false);
  Camera* hidden = MakeCamera("Hidden");
  hidden->gameObject().SetTag("MainCamera");
  hidden->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* main = MakeCamera("Main");
  main->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), main);
  disabled->SetEnabled(true);
  EXPECT_EQ(Camera::main(), disabled);

  // Destroyed at once, not at the end of the frame, so the very next lookup must already pass it
  // over.
  Object::DestroyImmediate(&disabled->gameObject());
  EXPECT_EQ(Camera::main(), main);
  (void)untagged;
}

TEST_F(CameraTest, AllCamerasAreSortedByDepth) {
  Camera* a = MakeCamera("A");
  Camera* b = MakeCamera("B");
  Camera* c = MakeCamera("C");
  a->SetDepth(5);
  b->SetDepth(-1);
  c->SetDepth(5);
  MakeCamera("Off")->SetEnabled(false);
  // A and C tie at depth 5 and keep the order they were made in; the disabled camera is left out.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

// The first camera is the front of the sorted list, ties going to the one found first.
TEST_F(CameraTest, FirstCameraIsTheFrontOfAllCameras) {
  EXPECT_EQ(Camera::firstCamera(), nullptr);
  struct Case {
    const char* name;
    float depth;
    bool enabled;
  };
  // The front goes A, A, B, B, D, D. "Off" has the lowest depth but is disabled, and C and E only
  // tie with the camera already in front, so they do not replace it.
  for (const Case& c : {Case{"A", 5, true}, Case{"Off", -9, false}, Case{"B", 2, true}, Case{"C", 2, true},
                        Case{"D", -1, true}, Case{"E", -1, true}}) {
    Camera* camera = MakeCamera(c.name);
    camera->SetDepth(c.depth);
    camera->SetEnabled(c.enabled);
    // An assertion that stops the test, because front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(Camera::allCameras().empty());
    EXPECT_EQ(Camera::firstCamera(), Camera::allCameras().front()) << c.name;
  }
  EXPECT_EQ(Camera::firstCamera()->gameObject().name(), "D");
}

// The tag lookup covers every loaded scene and the objects kept across scenes, finds
// tagged children and skips inactive ones.
TEST_F(CameraTest, FindWithTagSeesKeptObjectsChildrenAndOnlyActiveOnes) {
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root);
  child->SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), child);
  // The child itself stays switched on; it is skipped because its parent is inactive.
  root->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);

  GameObject* kept = GameObject::Create("Kept");
  kept->SetTag("Player");
  SceneManager::KeepAcrossScenes(kept);
  EXPECT_EQ(GameObject::FindWithTag("Player"), kept);

  root->SetActive(true);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{child, kept}));
  Object::DestroyImmediate(child);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{kept}));
}

// A camera-rendered canvas covers its camera's rectangle: its scale and centre come
// from those pixels, not the whole screen's.
TEST_F(CameraTest, CameraCanvasMapsThroughItsCamerasViewport) {
  Camera* cam = MakeCamera("UICam");
  cam->SetRect({0.1f, 0.0f, 0.8f, 1.0f});  // 1536 x 1080 pixels from x = 192
  GameObject* o = GameObject::Create("Canvas");
  (void)o->AddComponent<RectTransform>();
  auto* canvas = o->AddComponent<Canvas>();
  auto* scaler = o->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1920, 1080});
  // A match of 1 scales by height alone: 1080 / 1080 = 1, so canvas units equal pixels and the
  // width is 1536. Matching by width would give a scale of 0.8 and a canvas 1920 units wide.
  scaler->SetMatchWidthOrHeight(1.0f);
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  EXPECT_EQ(canvas->pixelRect(), glm::vec4(192, 0, 1536, 1080));
  EXPECT_FLOAT_EQ(canvas->canvasSize().x, 1536.0f);
  // The canvas origin is the centre of the camera's rectangle: 192 + 1536 / 2 = 960. The
  // rectangle's lower left corner is then (-768, -540).
  EXPECT_EQ(canvas->CanvasToScreen({0, 0}), glm::vec2(960, 540));
  EXPECT_EQ(canvas->ScreenToCanvas({192, 0}), glm::vec2(-768, -540));

  // Without its camera it covers the screen again.
  Object::DestroyImmediate(&cam->gameObject());
  // The reference reads as null once the camera is destroyed, instead of pointing at a dead
  // object.
  EXPECT_EQ(canvas->worldCamera(), nullptr);
  EXPECT_EQ(canvas->pixelRect(), glm::vec4(0, 0, 1920, 1080));
}

TEST_F(CameraTest, TemplatesCarryCamerasAndCanvasCameraReferences) {
  // Called before the template is parsed, since its text names the components by type.
  RegisterPlatformComponents();
  auto t = Template::Parse(R"({
    "name": "UI",
    "children": [
      { "name": "Cam", "tag": "UICamera", "components": [ { "type": "Camera", "properties": {
          "orthographic": true, "fieldOfView": 40, "orthographicSize": 3, "nearClipPlane": 1,
          "farClipPlane": 50, "rect": [0, 0.25, 1, 0.5], "cullingMask": 32, "depth": 2 } } ] },
      { "name": "Canvas", "components": [ { "type": "RectTransform" },
          { "type": "Canvas", "properties": { "renderMode": 1, "worldCamera": "Cam" } } ] }
    ]})",
                           "camera-test");
  ASSERT_TRUE(t);
  GameObject* ui = Instantiate(*t);
  ASSERT_TRUE(ui);
  Camera* cam = ui->Find("Cam")->GetComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_TRUE(cam->orthographic());
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 40.0f);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.0f);
  EXPECT_FLOAT_EQ(cam->nearClipPlane(), 1.0f);
  EXPECT_FLOAT_EQ(cam->farClipPlane(), 50.0f);
  EXPECT_EQ(cam->rect(), glm::vec4(0, 0.25f, 1, 0.5f));
  EXPECT_EQ(cam->cullingMask(), 32);
  EXPECT_FLOAT_EQ(cam->depth(), 2.0f);
  // The template gives the canvas its camera by object name, "Cam"; after instantiation that name
  // has become a pointer to the camera component.
  EXPECT_EQ(ui->Find("Canvas")->GetComponent<Canvas>()->worldCamera(), cam);

  // A copy of the live object points at its own camera.
  GameObject* copy = Instantiate(*ui);
  // The original is still alive, so a reference copied as it stands would point at the original's
  // camera and fail this comparison.
  EXPECT_EQ(copy->Find("Canvas")->GetComponent<Canvas>()->worldCamera(), copy->Find("Cam")->GetComponent<Camera>());
}

}  // namespace
