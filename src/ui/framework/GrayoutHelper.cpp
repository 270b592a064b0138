/*
 * Keeps a record of each graphic's look and derives both the grey and the restored look from it,
 * never from what is on screen. Switching between the two therefore does not accumulate changes.
 */
#include "ui/framework/GrayoutHelper.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Material.h"

namespace {

std::shared_ptr<Material>& SharedGrayMaterial() {
  static std::shared_ptr<Material> material;
  return material;
}

// Each channel clamped to 0..1, times 255, truncated (0.5 becomes 127).
glm::u8vec4 ToColor32(const glm::vec4& c) {
  glm::u8vec4 out;
  for (int i = 0; i < 4; ++i) {
    const float v = std::clamp(c[i], 0.0f, 1.0f);  // NaN clamps to 0 below
    out[i] = static_cast<uint8_t>(v == v ? v * 255.0f : 0.0f);
  }
  return out;
}

// The way back from the 8-bit record: 0.5 was stored as 127 and returns as about 0.498.
glm::vec4 ToColor(const glm::u8vec4& c) { return glm::vec4(c) / 255.0f; }

}  // namespace

const std::shared_ptr<Material>& GrayoutHelper::GryaMaterial() {
  std::shared_ptr<Material>& material = SharedGrayMaterial();
  if (!material) material = Material::Load("Materials/UI/M_ButtonGrayout");
  return material;
}

void GrayoutHelper::Clear() { SharedGrayMaterial().reset(); }

void GrayoutHelper::Awake() {
  if (!mCollected) CollectGraphic();
}

void GrayoutHelper::OnDestroy() {
  mSettings.clear();
  mCollected = false;
}

void GrayoutHelper::CollectGraphic() {
  if (mGray) {
    Log::Warning("GrayoutHelper on {0}: records kept while grey", gameObject().Path());
    return;
  }
  mSettings.clear();
  for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>(true))
    mSettings.push_back({Ref<Graphic>(g), ToColor32(g->color()), g->material()});
  mCollected = true;
}

void GrayoutHelper::UpdateGrayStatus(bool gray) {
  if (gray == mGray) return;
  // Must come before mGray is set, because CollectGraphic refuses to record while grey.
  if (!mCollected) CollectGraphic();
  mGray = gray;
  const std::shared_ptr<Material> grey = gray ? GryaMaterial() : nullptr;
  for (const ColorSetting& s : mSettings) {
    Graphic* g = s.mGraphic.Get();
    // A graphic that is gone since it was recorded is skipped; the others still change.
    if (!g) continue;
    glm::vec4 c = ToColor(s.mColor);
    if (gray) {
      // With a colour multiplier of 0.5, a recorded channel of 255 becomes 0.5 however often grey
      // is switched on and off.
      c = glm::vec4(glm::vec3(c) * disableRootImageColorMultiplier, c.w * disableLabelAlphaMultiplier);
      g->SetColor(c);
      g->SetMaterial(grey);
    } else {
      g->SetColor(c);
      g->SetMaterial(s.mMaterial);
    }
  }
}
