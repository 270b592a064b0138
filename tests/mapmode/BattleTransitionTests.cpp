// The map modes' battle transition: the renderer's tiles (column-major layout and texture
// rectangles over a small grid and a camera's viewport, release, drift on scaled time,
// the mesh and its colours clamped at black with half alpha, nothing drawn outside
// Play..Stop, the texture's sources) and the overlay on its shipped template (nothing
// drawn while idle, freezed 2 s of game time after the capture, the capture freed at 4 s
// and whenever the sequence stops early or starts again, the black cover's fades).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mapmode/MapModeComponents.h"
#include "mapmode/RealmBattleTransitionRenderer.h"
#include "mapmode/UISystemRealmBattleTransition.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "platform/Texture2D.h"
#include "platform/VertexHelper.h"
#include "ui/framework/ScreenFixture.h"

namespace {

using TileRenderer = RealmBattleTransitionRenderer;

class BattleTransitionTest : public ScreenTest {
 protected:
  BattleTransitionTest() { RegisterMapModeComponents(); }
  ~BattleTransitionTest() override { Random::Install(nullptr); }

  // A renderer of width x height canvas units on the main canvas.
  TileRenderer* MakeRenderer(float width, float height) {
    GameObject* o = GameObject::Create("Tiles", canvas);
    o->AddComponent<RectTransform>()->SetSizeDelta({width, height});
    return o->AddComponent<TileRenderer>();
  }
  static VertexHelper Mesh(const TileRenderer& renderer) {
    VertexHelper vh;
    renderer.BuildMesh(vh);
    return vh;
  }
  static int Released(const TileRenderer& renderer) {
    int n = 0;
    for (const TileRenderer::Particle& p : renderer.particles()) n += p.mTimer > 0.0f ? 1 : 0;
    return n;
  }
};

// Each tile draws its release moment, force, speed and darkening rate in that order;
// tile k gets the release fraction k / 10, the lowest force, the highest speed and the
// middle rate.
std::shared_ptr<ScriptedRandom> TileDraws(int tiles) {
  std::vector<double> fractions;
  for (int k = 0; k < tiles; ++k) {
    for (double f : {k / 10.0, 0.0, 1.0, 0.5}) fractions.push_back(f);
  }
  return ScriptedRandom::FromFractions(fractions);
}

TEST_F(BattleTransitionTest, TilesAreLaidOutColumnMajorOverTheViewport) {
  struct Case {
    const char* name;
    glm::vec4 viewport;  // of the main canvas's camera; none when width is 0
  };
  for (const Case c : {Case{"whole screen", {0, 0, 0, 0}}, Case{"camera viewport", {0.25f, 0.1f, 0.5f, 0.8f}}}) {
    SCOPED_TRACE(c.name);
    Camera* camera = nullptr;
    if (c.viewport.z > 0.0f) {
      camera = GameObject::Create("UICamera")->AddComponent<Camera>();
      camera->SetRect(c.viewport);
      canvas->GetComponent<Canvas>()->SetWorldCamera(camera);
    }
    const glm::vec4 v = camera ? c.viewport : glm::vec4(0, 0, 1, 1);
    Random::Install(TileDraws(6));
    TileRenderer* r = MakeRenderer(200, 300);
    r->numHorizontal = 2;
    r->numVertical = 3;
    r->emitSpeed = 2.0f;  // released over 3 s
    r->Play(0.25f);
    ASSERT_EQ(r->particles().size(), 6u);
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 3; ++j) {
        const int k = j + i * 3;
        const TileRenderer::Particle& p = r->particles()[k];
        EXPECT_FLOAT_EQ(p.mPosition.x, 100.0f * (i + 0.5f) - 100.0f) << k;
        EXPECT_FLOAT_EQ(p.mPosition.y, 100.0f * (j + 0.5f) - 150.0f) << k;
        EXPECT_FLOAT_EQ(p.mUVRect.x, v.x + v.z * i / 2.0f) << k;
        EXPECT_FLOAT_EQ(p.mUVRect.y, v.y + v.w * j / 3.0f) << k;
        EXPECT_FLOAT_EQ(p.mUVRect.z, v.z / 2.0f) << k;
        EXPECT_FLOAT_EQ(p.mUVRect.w, v.w / 3.0f) << k;
        EXPECT_NEAR(p.mTimer, -(k / 10.0f) * 3.0f - 0.25f, 1e-4f) << k;
        EXPECT_NEAR(p.mForce.x, 100.0f, 1e-2f) << k;
        EXPECT_EQ(p.mForce.x, p.mForce.y) << k;
        EXPECT_NEAR(p.mVelocity.x, 1000.0f, 1e-2f) << k;
        EXPECT_NEAR(p.mColorChangeSpeed, 0.15f, 1e-4f) << k;
        EXPECT_EQ(p.mColor, 1.0f) << k;
      }
    }

    // Tile 4 (column 1, row 1): a quad of one cell around its centre, top edge first.
    const VertexHelper vh = Mesh(*r);
    ASSERT_EQ(vh.currentVertCount(), 24);
    ASSERT_EQ(vh.currentIndexCount(), 36);
    const TileRenderer::Particle& p = r->particles()[4];
    const float u0 = p.mUVRect.x, u1 = p.mUVRect.x + p.mUVRect.z;
    const float v0 = p.mUVRect.y, v1 = p.mUVRect.y + p.mUVRect.w;
    const glm::vec2 corners[4][2] = {
        {{0, 50}, {u0, v1}}, {{100, 50}, {u1, v1}}, {{100, -50}, {u1, v0}}, {{0, -50}, {u0, v0}}};
    for (int n = 0; n < 4; ++n) {
      const UIVertex& vertex = vh.vertices()[16 + n];
      EXPECT_FLOAT_EQ(vertex.position.x, corners[n][0].x) << n;
      EXPECT_FLOAT_EQ(vertex.position.y, corners[n][0].y) << n;
      EXPECT_FLOAT_EQ(vertex.uv0.x, corners[n][1].x) << n;
      EXPECT_FLOAT_EQ(vertex.uv0.y, corners[n][1].y) << n;
    }
    const std::vector<uint32_t> tile4(vh.indices().begin() + 24, vh.indices().begin() + 30);
    EXPECT_EQ(tile4, (std::vector<uint32_t>{16, 17, 18, 16, 18, 19}));

    Object::DestroyImmediate(&r->gameObject());
    if (camera) {
      canvas->GetComponent<Canvas>()->SetWorldCamera(nullptr);
      Object::DestroyImmediate(&camera->gameObject());
    }
  }
}

TEST_F(BattleTransitionTest, ReleasedTilesDriftOnScaledTimeAndTheRestWait) {
  Random::Install(TileDraws(6));
  TileRenderer* r = MakeRenderer(200, 300);
  r->numHorizontal = 2;
  r->numVertical = 3;
  r->emitSpeed = 2.0f;
  r->Play(0.0f);
  const std::vector<TileRenderer::Particle> laid = r->particles();
  Time::SetTimeScale(0.5f);
  Step(1, 0.2f);  // 0.1 s of game time

  // Tile 0 left at once: the speed grew by the force's step before it moved.
  const TileRenderer::Particle& first = r->particles()[0];
  EXPECT_NEAR(first.mVelocity.x, 1000.0f + 100.0f * 0.1f, 1e-2f);
  EXPECT_NEAR(first.mVelocity.y, 100.0f * 0.1f, 1e-3f);
  EXPECT_NEAR(first.mPosition.x, laid[0].mPosition.x + 1010.0f * 0.1f, 1e-2f);
  EXPECT_NEAR(first.mPosition.y, laid[0].mPosition.y + 10.0f * 0.1f, 1e-3f);
  // Tile 5 is released 1.5 s later: it only darkens.
  const TileRenderer::Particle& last = r->particles()[5];
  EXPECT_EQ(last.mPosition, laid[5].mPosition);
  EXPECT_EQ(last.mVelocity, laid[5].mVelocity);
  EXPECT_NEAR(last.mColor, 1.0f - 0.15f * 0.1f, 1e-5f);
  EXPECT_NEAR(last.mTimer, laid[5].mTimer + 0.1f, 1e-5f);
}

TEST_F(BattleTransitionTest, WithTheDefaultsMostTilesAreStillWaitingAfterFourSeconds) {
  Random::Install(std::make_shared<XorShiftRandom>(38));
  TileRenderer* r = MakeRenderer(1080, 1920);
  EXPECT_FLOAT_EQ(r->releaseSpread(), 14.4f);
  r->Play(0.1f);
  ASSERT_EQ(r->particles().size(), 144u);
  const std::vector<TileRenderer::Particle> laid = r->particles();
  Step(40);  // 4 s

  const int released = Released(*r);
  // About 3.9 / 14.4 of the tiles have broken away; the others stand darkened in place.
  EXPECT_GT(released, 15);
  EXPECT_LT(released, 72);
  for (std::size_t k = 0; k < laid.size(); ++k) {
    const TileRenderer::Particle& p = r->particles()[k];
    if (p.mTimer > 0.0f) EXPECT_GT(p.mPosition.x, laid[k].mPosition.x) << k;
    else EXPECT_EQ(p.mPosition, laid[k].mPosition) << k;
    EXPECT_LE(p.mColor, 1.0f) << k;
    EXPECT_GE(p.mColor, 1.0f - 0.3f * 4.0f - 1e-4f) << k;
  }
}

TEST_F(BattleTransitionTest, TilesDarkenToBlackAtHalfTheirAlpha) {
  TileRenderer* r = MakeRenderer(100, 100);
  r->numHorizontal = 1;
  r->numVertical = 1;
  r->colorChangeSpeed = {0.5f, 0.5f};
  r->SetColor({1.0f, 0.5f, 1.0f, 1.0f});
  r->Play(0.0f);
  struct Moment {
    int frames;  // of 0.1 s, from the last moment
    Color32 expected;
  };
  // Brightness 0.5 halves the colour, the alpha half-way back to the graphic's; from
  // brightness 0 on (here -0.5) the tile stays black at half alpha.
  for (const Moment& m : {Moment{0, {255, 127, 255, 255}}, Moment{10, {127, 63, 127, 191}}, Moment{20, {0, 0, 0, 127}},
                          Moment{20, {0, 0, 0, 127}}}) {
    Step(m.frames);
    const VertexHelper vh = Mesh(*r);
    ASSERT_EQ(vh.currentVertCount(), 4);
    for (const UIVertex& v : vh.vertices()) {
      EXPECT_EQ(v.color.r, m.expected.r) << Time::time();
      EXPECT_EQ(v.color.g, m.expected.g) << Time::time();
      EXPECT_EQ(v.color.b, m.expected.b) << Time::time();
      EXPECT_EQ(v.color.a, m.expected.a) << Time::time();
    }
  }
  EXPECT_LT(r->particles()[0].mColor, -1.0f);
}

TEST_F(BattleTransitionTest, NothingIsDrawnBeforePlayOrAfterStop) {
  TileRenderer* r = MakeRenderer(100, 100);
  EXPECT_EQ(Mesh(*r).currentVertCount(), 0);
  r->Play(0.0f);
  EXPECT_EQ(Mesh(*r).currentVertCount(), 144 * 4);
  r->Stop();
  EXPECT_EQ(Mesh(*r).currentVertCount(), 0);
  // Stopped tiles no longer move or darken.
  const std::vector<TileRenderer::Particle> stopped = r->particles();
  Step(5);
  EXPECT_EQ(r->particles()[0].mColor, stopped[0].mColor);
  EXPECT_EQ(r->particles()[0].mTimer, stopped[0].mTimer);
  // A later Play reuses the tiles and draws again; a grid changed in between is remade.
  r->Play(0.0f);
  EXPECT_EQ(Mesh(*r).currentVertCount(), 144 * 4);
  r->numVertical = 2;
  r->Play(0.0f);
  EXPECT_EQ(r->particles().size(), 18u);
  EXPECT_EQ(Mesh(*r).currentVertCount(), 18 * 4);
  r->numHorizontal = 0;
  r->Play(0.0f);
  EXPECT_EQ(Mesh(*r).currentVertCount(), 0);
}

TEST_F(BattleTransitionTest, TheTextureIsTheHeldOneElseTheMaterialsElseWhite) {
  TileRenderer* r = MakeRenderer(100, 100);
  EXPECT_EQ(r->mainTexture(), nullptr);
  auto material = std::make_shared<Material>("Tiles", "UI/Default");
  auto fromMaterial = std::make_shared<Texture2D>("M", 2, 2, Texture2D::Format::RGBA32);
  material->SetTexture("_MainTex", fromMaterial);
  r->SetMaterial(material);
  EXPECT_EQ(r->mainTexture(), fromMaterial.get());
  auto held = std::make_shared<Texture2D>("H", 2, 2, Texture2D::Format::RGBA32);
  r->SetTexture(held);
  EXPECT_EQ(r->mainTexture(), held.get());
  r->SetTexture(nullptr);
  EXPECT_EQ(r->mainTexture(), fromMaterial.get());
}

// ---- The overlay on its template -------------------------------------------------------

class BattleTransitionOverlayTest : public BattleTransitionTest {
 protected:
  BattleTransitionOverlayTest() {
    GameObject* mapUI = GameObject::Create("MapUI", canvas);
    (void)mapUI->AddComponent<RectTransform>();
    GameObject* o = Instantiate(Resources::Load("Prefabs/MapMode/BattleTransition"), mapUI);
    EXPECT_NE(o, nullptr);
    overlay = o ? o->GetComponent<UISystemRealmBattleTransition>() : nullptr;
    EXPECT_NE(overlay, nullptr);
    Step();
  }
  ~BattleTransitionOverlayTest() override { Screen::ResetSize(); }

  TileRenderer& renderer() const { return *overlay->renderer(); }
  Image& cover() const { return *overlay->gameObject().Find("GeneralTransition")->GetComponent<Image>(); }
  // Steps until `seconds` of game time have passed since `start`.
  void StepGameTime(double start, double seconds) {
    while (Time::timeAsDouble() - start + 1e-6 < seconds) Step();
  }

  UISystemRealmBattleTransition* overlay = nullptr;
};

TEST_F(BattleTransitionOverlayTest, DrawsNothingWhileIdle) {
  ASSERT_NE(overlay->renderer(), nullptr);
  ASSERT_NE(overlay->generalTransition(), nullptr);
  Step(10);
  EXPECT_EQ(Mesh(renderer()).currentVertCount(), 0);
  EXPECT_FALSE(cover().IsDrawn());
  EXPECT_FALSE(renderer().raycastTarget());
  EXPECT_FALSE(cover().raycastTarget());
  EXPECT_FALSE(overlay->freezed());
}

TEST_F(BattleTransitionOverlayTest, CapturesAtTheFrameEndFreezesAtTwoSecondsAndFreesTheCaptureAtFour) {
  Screen::SetSize({640, 360});
  Time::SetTimeScale(0.5f);  // the sequence runs on game time
  overlay->TransitionToBattle();
  EXPECT_EQ(renderer().texture(), nullptr);  // not before the frame has ended
  Step();
  const double captured = Time::timeAsDouble();
  const std::weak_ptr<Texture2D> capture = renderer().texture();
  ASSERT_NE(capture.lock(), nullptr);
  EXPECT_EQ(capture.lock()->width(), 640);
  EXPECT_EQ(capture.lock()->height(), 360);
  EXPECT_TRUE(renderer().playing());
  EXPECT_EQ(renderer().particles()[0].mTimer <= -0.1f, true);  // the overlay's delay
  EXPECT_GT(Mesh(renderer()).currentVertCount(), 0);

  StepGameTime(captured, 1.9);
  EXPECT_FALSE(overlay->freezed());
  StepGameTime(captured, 2.1);
  EXPECT_TRUE(overlay->freezed());
  StepGameTime(captured, 3.9);
  EXPECT_TRUE(renderer().playing());
  EXPECT_FALSE(capture.expired());
  StepGameTime(captured, 4.1);
  EXPECT_FALSE(renderer().playing());
  EXPECT_EQ(renderer().texture(), nullptr);
  EXPECT_TRUE(capture.expired());
  EXPECT_EQ(Mesh(renderer()).currentVertCount(), 0);
  // Freezed until the next transition.
  Step(10);
  EXPECT_TRUE(overlay->freezed());
  overlay->TransitionToBattle();
  EXPECT_FALSE(overlay->freezed());
}

TEST_F(BattleTransitionOverlayTest, AnEarlyEndFreesTheCaptureAndStopsTheTiles) {
  enum class End { Deactivated, Destroyed, Restarted };
  for (End end : {End::Deactivated, End::Destroyed, End::Restarted}) {
    SCOPED_TRACE(static_cast<int>(end));
    if (!overlay) {
      GameObject* o = Instantiate(Resources::Load("Prefabs/MapMode/BattleTransition"), canvas);
      overlay = o->GetComponent<UISystemRealmBattleTransition>();
      Step();
    }
    overlay->TransitionToBattle();
    Step();
    const std::weak_ptr<Texture2D> capture = renderer().texture();
    ASSERT_NE(capture.lock(), nullptr);
    Step(10);  // 1 s
    Ref<TileRenderer> tiles = overlay->renderer();
    switch (end) {
      case End::Deactivated:
        overlay->gameObject().SetActive(false);
        EXPECT_TRUE(capture.expired());
        EXPECT_FALSE(tiles->playing());
        // Shown again, it draws nothing and never freezes from the stopped sequence.
        overlay->gameObject().SetActive(true);
        Step(40);
        EXPECT_EQ(Mesh(*tiles).currentVertCount(), 0);
        EXPECT_FALSE(overlay->freezed());
        break;
      case End::Destroyed:
        Object::DestroyImmediate(&overlay->gameObject());
        EXPECT_TRUE(capture.expired());
        overlay = nullptr;
        break;
      case End::Restarted: {
        overlay->TransitionToBattle();
        Step();
        EXPECT_TRUE(capture.expired());
        const std::weak_ptr<Texture2D> second = renderer().texture();
        ASSERT_NE(second.lock(), nullptr);
        EXPECT_TRUE(renderer().playing());
        const double captured = Time::timeAsDouble();
        // The freeze counts from the second capture.
        StepGameTime(captured, 1.9);
        EXPECT_FALSE(overlay->freezed());
        StepGameTime(captured, 4.1);
        EXPECT_TRUE(overlay->freezed());
        EXPECT_TRUE(second.expired());
        break;
      }
    }
  }
}

TEST_F(BattleTransitionOverlayTest, TheBlackCoverFadesInAndOut) {
  // A fade out while hidden is swallowed: no flash, and it does not cut the next fade in.
  overlay->TransitionOutOfBlack();
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_EQ(cover().color().w, 0.0f);
  }
  struct Fade {
    void (UISystemRealmBattleTransition::*call)();
    float to;
  };
  for (const Fade fade : {Fade{&UISystemRealmBattleTransition::TransitionToBlack, 1.0f},
                          Fade{&UISystemRealmBattleTransition::TransitionOutOfBlack, 0.0f}}) {
    SCOPED_TRACE(fade.to);
    (overlay->*fade.call)();
    Step(3);  // under way
    EXPECT_GT(cover().color().w, 0.0f);
    EXPECT_LT(cover().color().w, 1.0f);
    Step(10);  // done after half a second, and held
    EXPECT_EQ(cover().color().w, fade.to);
    EXPECT_EQ(cover().IsDrawn(), fade.to > 0.0f);
  }
}

}  // namespace
