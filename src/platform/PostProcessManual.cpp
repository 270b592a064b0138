/*
 * Keeps one process-wide list of applied volumes and finds those that grade a given camera by
 * comparing hierarchy roots. Apply appends to the list, and Unapply or destruction removes from
 * it, so list order is grading order. The setters only rebuild the volume's own material and leave
 * its place in the list alone.
 */
#include "platform/PostProcessManual.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Ref.h"

namespace {
// The applied volumes in order of application (main thread).
std::vector<Ref<PostProcessManual>>& AppliedVolumes() {
  static std::vector<Ref<PostProcessManual>> volumes;
  return volumes;
}

const GameObject& RootOf(const GameObject& object) {
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return *root;
}
}  // namespace

// Built here so that material() is not null even before a setter runs.
PostProcessManual::PostProcessManual() { RebuildMaterial(); }

void PostProcessManual::Apply() {
  if (mApplied) return;
  mApplied = true;
  AppliedVolumes().emplace_back(this);
}

void PostProcessManual::Unapply() {
  if (!mApplied) return;
  mApplied = false;
  auto& volumes = AppliedVolumes();
  // Also sweeps out entries whose volume is already gone.
  std::erase_if(volumes, [this](const Ref<PostProcessManual>& v) { return !v || v.Get() == this; });
}

void PostProcessManual::OnDestroy() { Unapply(); }

void PostProcessManual::SetSaturation(float saturation) {
  mSaturation = saturation;
  RebuildMaterial();
}

void PostProcessManual::SetTint(const glm::vec4& tint) {
  mTint = tint;
  RebuildMaterial();
}

// colour' = tint * (s * colour + (1 - s) * luma(colour)), alpha kept. The matrix is
// column-major: column c holds what input channel c adds to each output channel.
void PostProcessManual::RebuildMaterial() {
  // The weights add up to 1, so under a white tint greys keep their brightness at any saturation.
  // At saturation 0.5, red input adds 0.6495 to red and 0.1495 to green and blue.
  const glm::vec4 luma(0.299f, 0.587f, 0.114f, 0.0f);
  glm::mat4 grade(0.0f);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      grade[c][r] = mTint[r] * ((1.0f - mSaturation) * luma[c] + (r == c ? mSaturation : 0.0f));
  // Alpha passes through; the tint's own alpha is not used.
  grade[3][3] = 1.0f;
  auto material = std::make_shared<Material>("ToneGrade", "Hidden/ColorMatrix");
  material->SetMatrix("_ColorMatrix", grade);
  material->SetColor("_ColorOffset", glm::vec4(0.0f));
  mMaterial = std::move(material);
}

std::vector<PostProcessManual*> PostProcessManual::AppliedFor(const GameObject& cameraObject) {
  std::vector<PostProcessManual*> found;
  // Roots are compared by address; a camera object without a parent is its own root.
  const GameObject& root = RootOf(cameraObject);
  for (const Ref<PostProcessManual>& volume : AppliedVolumes())
    if (PostProcessManual* v = volume.Get(); v && &RootOf(v->gameObject()) == &root) found.push_back(v);
  return found;
}

void PostProcessManual::Register() {
  ComponentRegistry::Register<PostProcessManual>("PostProcessManual")
      .Property<float>("saturation", &PostProcessManual::SetSaturation, &PostProcessManual::saturation)
      .Property<glm::vec4>("tint", &PostProcessManual::SetTint, &PostProcessManual::tint);
}
