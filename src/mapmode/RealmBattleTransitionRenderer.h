#pragma once
// RealmBattleTransitionRenderer: the shattered frame of the battle transition. It cuts a
// texture (the captured screen) into a grid of tiles over its rectangle; once Play has
// laid them out each tile waits a random moment, then drifts off to the right and up,
// accelerating, while every tile darkens at its own rate down to black at half its
// alpha. Tiles are indexed column-major (k = row + column * numVertical). Nothing is
// drawn before Play, after Stop or without tiles. The release moments and speeds come
// from the engine's unseeded generator: the effect is visual only. The tiles move on
// scaled time in the per-frame step; the platform rebuilds the mesh every frame it is
// drawn. Main thread only.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Graphic.h"

class Texture2D;

class RealmBattleTransitionRenderer : public Graphic {
 public:
  // One tile.
  struct Particle {
    float mTimer = 0.0f;        // seconds since release; negative while it waits
    glm::vec3 mPosition{0.0f};  // tile centre in the graphic's own space
    glm::vec3 mVelocity{0.0f};  // units per second
    glm::vec3 mForce{0.0f};     // units per second squared
    glm::vec4 mUVRect{0.0f};    // x, y, width, height of its part of the texture
    float mColor = 1.0f;        // brightness; falls below 0, drawn clamped at 0
    float mColorChangeSpeed = 0.0f;
  };

  // ---- Settings (the scene may override them) -------------------------------------------
  int numHorizontal = 9;                    // tile columns
  int numVertical = 16;                     // tile rows
  float emitSpeed = 10.0f;                  // tiles released per second on average
  glm::vec2 scatterForce{100.0f, 1000.0f};  // (min, max) acceleration magnitude
  glm::vec2 scatterSpeed{100.0f, 1000.0f};  // (min, max) initial sideways speed
  glm::vec2 colorChangeSpeed{0.0f, 0.3f};   // (min, max) brightness lost per second

  static void Register();

  // The picture the tiles show. Setting a different one keeps it (shared with the
  // caller, which frees it by dropping both); setting the held one does nothing.
  const std::shared_ptr<Texture2D>& texture() const { return m_Texture; }
  void SetTexture(std::shared_ptr<Texture2D> texture);

  // Lays the tiles out over the rectangle and starts animating; no tile moves for the
  // first delay seconds.
  void Play(float delay);
  // Stops animating and drawing.
  void Stop() { mPlaying = false; }
  bool playing() const { return mPlaying; }
  // The tiles, in index order; empty before the first Play.
  const std::vector<Particle>& particles() const { return mParticles; }
  // Seconds over which the tiles are released after the delay.
  float releaseSpread() const;

  // The held texture; else the material's main texture; else none (plain white).
  const Texture2D* mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) const override;

 protected:
  void Update() override;

 private:
  std::shared_ptr<Texture2D> m_Texture;
  std::vector<Particle> mParticles;
  bool mPlaying = false;
};
