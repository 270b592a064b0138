/*
 * Breaks a picture into a grid of tiles that wait, drift apart and darken. Play lays the tiles out
 * and gives each a random release time, push and fading speed; Update moves them by the frame
 * time; OnPopulateMesh turns them into quads. The three share mParticles, and until Play has set
 * mPlaying nothing moves or is drawn.
 */
#include "mapmode/RealmBattleTransitionRenderer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GraphicProperties.h"
#include "platform/Material.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "platform/VertexHelper.h"
#include "ui/framework/UIStatics.h"

void RealmBattleTransitionRenderer::Register() {
  using R = RealmBattleTransitionRenderer;
  auto registration = ComponentRegistry::Register<R>("RealmBattleTransitionRenderer");
  GraphicProperties(registration)
      .Property("numHorizontal", &R::numHorizontal)
      .Property("numVertical", &R::numVertical)
      .Property("emitSpeed", &R::emitSpeed)
      .Property("scatterForce", &R::scatterForce)
      .Property("scatterSpeed", &R::scatterSpeed)
      .Property("colorChangeSpeed", &R::colorChangeSpeed);
}

void RealmBattleTransitionRenderer::SetTexture(std::shared_ptr<Texture2D> texture) {
  if (texture == m_Texture) return;
  m_Texture = std::move(texture);
}

// A texture given through SetTexture wins over the material's own "_MainTex"; null when there is
// neither.
const Texture2D* RealmBattleTransitionRenderer::mainTexture() const {
  if (m_Texture) return m_Texture.get();
  if (const auto& m = material()) {
    if (const auto main = m->GetTexture("_MainTex")) return main.get();
  }
  return nullptr;
}

// The time over which the releases are spread: 20 by 10 tiles at 100 a second give 2 seconds.
float RealmBattleTransitionRenderer::releaseSpread() const {
  // No emission rate releases every tile right after the delay.
  return emitSpeed > 0.0f ? static_cast<float>(numHorizontal * numVertical) / emitSpeed : 0.0f;
}

void RealmBattleTransitionRenderer::Play(float delay) {
  const int columns = std::max(numHorizontal, 0);
  const int rows = std::max(numVertical, 0);
  // Made once; made again only if the scene changed the grid since, so that the tiles
  // and their indexes always agree.
  const auto count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // Tiles can be reused between plays because the loop below sets their position, texture
  // rectangle, timer, motion and colour afresh.
  if (mParticles.size() != count) mParticles.assign(count, Particle{});

  glm::vec2 size(0.0f);
  if (const RectTransform* rt = rectTransform()) {
    // The bounds as the parent sees them: the rectangle under the object's own scale.
    const glm::vec3& scale = gameObject().transform().localScale();
    size = rt->rect().size() * glm::vec2(scale.x, scale.y);
  }
  const float width = size.x;
  const float height = size.y;

  // The part of the texture to cut up: the whole of it, unless the main canvas has a camera with a
  // smaller viewport.
  glm::vec4 viewport(0.0f, 0.0f, 1.0f, 1.0f);
  if (const Canvas* canvas = UIStatics::mainCanvas()) {
    if (const Camera* camera = canvas->worldCamera()) viewport = camera->rect();
  }

  const float spread = releaseSpread();
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      // Tiles are stored column by column: with 3 rows, column 2, row 1 is at 1 + 2 * 3 = 7.
      Particle& p = mParticles[static_cast<std::size_t>(j + i * rows)];
      const float fi = static_cast<float>(i);
      const float fj = static_cast<float>(j);
      const float nh = static_cast<float>(columns);
      const float nv = static_cast<float>(rows);
      // Tile centres, measured from the middle of the rectangle: a width of 100 in 4 columns gives
      // x = -37.5, -12.5, 12.5 and 37.5.
      p.mPosition = {width / nh * (fi + 0.5f) - width / 2.0f, height / nv * (fj + 0.5f) - height / 2.0f, 0.0f};
      // Offset and size within the viewport: with x = 0.25, width 0.5 and 4 columns, column 1
      // starts at 0.375 and is 0.125 wide.
      p.mUVRect = {viewport.x + viewport.z * fi / nh, viewport.y + viewport.w * fj / nv, viewport.z / nh,
                   viewport.w / nv};
      // A negative timer is waiting time. With a spread of 2 and a delay of 0.5 it starts between
      // -2.5 and -0.5, and the tile moves once it is above 0.
      p.mTimer = -Random::Range(0.0f, spread) - delay;
      // One random strength serves both x and y, so the push is along the diagonal, while the
      // starting velocity below is purely horizontal.
      p.mForce = glm::vec3(1.0f, 1.0f, 0.0f) * Random::Range(scatterForce.x, scatterForce.y);
      p.mVelocity = {Random::Range(scatterSpeed.x, scatterSpeed.y), 0.0f, 0.0f};
      p.mColor = 1.0f;
      p.mColorChangeSpeed = Random::Range(colorChangeSpeed.x, colorChangeSpeed.y);
    }
  }
  mPlaying = true;
}

void RealmBattleTransitionRenderer::Update() {
  if (!mPlaying) return;
  const float dt = Time::deltaTime();
  for (Particle& p : mParticles) {
    p.mTimer += dt;
    if (p.mTimer > 0.0f) {
      p.mVelocity += p.mForce * dt;
      p.mPosition += p.mVelocity * dt;
    }
    // Outside the timer test on purpose of effect: tiles darken from the moment of Play, even
    // while they still wait to move.
    p.mColor -= p.mColorChangeSpeed * dt;
  }
}

void RealmBattleTransitionRenderer::OnPopulateMesh(VertexHelper& vh) const {
  if (mParticles.empty() || !mPlaying) return;
  const RectTransform* rt = rectTransform();
  // Also keeps the two divisions below from dividing by zero.
  if (!rt || numHorizontal <= 0 || numVertical <= 0) return;
  const UIRect r = rt->rect();
  const float w = r.width / static_cast<float>(numHorizontal);
  const float h = r.height / static_cast<float>(numVertical);
  const glm::vec4 base = color();
  for (const Particle& p : mParticles) {
    // mColor keeps falling below 0 in Update, so it is clamped here to stop the colour turning
    // negative.
    glm::vec4 c = base * std::max(0.0f, p.mColor);
    // Dark tiles keep half their alpha: they fade to black, not to nothing.
    c.w = (c.w + base.w) * 0.5f;
    // With a base alpha of 1, a fully dark tile has c.w = (0 + 1) * 0.5 = 0.5.
    const Color32 tint = Color32::From(c);
    const float u0 = p.mUVRect.x;
    const float v0 = p.mUVRect.y;
    const float u1 = p.mUVRect.x + p.mUVRect.z;
    const float v1 = p.mUVRect.y + p.mUVRect.w;
    // Triangle indexes count from the vertices already in the helper, so each tile's four corners
    // start at the current count. They run top left, top right, bottom right, bottom left, and the
    // two triangles share the diagonal from the first to the third.
    const int first = vh.currentVertCount();
    vh.AddVert(p.mPosition + glm::vec3(-w / 2.0f, h / 2.0f, 0.0f), tint, {u0, v1});
    vh.AddVert(p.mPosition + glm::vec3(w / 2.0f, h / 2.0f, 0.0f), tint, {u1, v1});
    vh.AddVert(p.mPosition + glm::vec3(w / 2.0f, -h / 2.0f, 0.0f), tint, {u1, v0});
    vh.AddVert(p.mPosition + glm::vec3(-w / 2.0f, -h / 2.0f, 0.0f), tint, {u0, v0});
    vh.AddTriangle(first, first + 1, first + 2);
    vh.AddTriangle(first, first + 2, first + 3);
  }
}
