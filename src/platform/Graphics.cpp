/*
 * Records drawing calls in static lists instead of executing them. Commands pass through Push,
 * which stamps them with the camera whose effect is running, while DrawMesh fills a separate list
 * of scene draws. EndFrame turns both lists into the last frame's; global values stay until Reset.
 * BeginCameraEffects and EndCameraEffects must enclose an effect's calls, or later commands keep
 * its camera.
 */
#include "platform/Graphics.h"

#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/RenderTexture.h"

namespace {

// A frame that records far more than any screen does is a runaway loop: the oldest
// commands go, so memory stays bounded headless.
constexpr size_t kPendingLimit = 4096;

}  // namespace

Graphics::Command& Graphics::Push(CommandKind kind) {
  // At 4096 pending commands, each new one drops the oldest.
  if (mPending.size() >= kPendingLimit) mPending.erase(mPending.begin());
  Command& c = mPending.emplace_back();
  c.kind = kind;
  c.camera = mEffectCamera;
  c.beforeCanvases = mEffectCamera && mEffectBeforeCanvases;
  // The reference points into the vector, so it is good only until the next Push.
  return c;
}

void Graphics::SetRenderTarget(std::shared_ptr<RenderTexture> texture) {
  mActive = std::move(texture);
  Push(CommandKind::SetRenderTarget).target = mActive;
}

void Graphics::Clear(const glm::vec4& color) { Push(CommandKind::Clear).color = color; }

void Graphics::DrawFullscreenQuad(const Material& material, int pass) {
  Command& c = Push(CommandKind::DrawQuad);
  c.material = material.Copy(material.name());
  c.pass = pass;
}

void Graphics::DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int pass) {
  Command& c = Push(CommandKind::DrawMesh);
  c.mesh = std::make_shared<Mesh>(mesh);
  c.matrix = matrix;
  c.material = material.Copy(material.name());
  c.pass = pass;
}

void Graphics::RenderCamera(Camera& camera, std::shared_ptr<RenderTexture> texture) {
  Command& c = Push(CommandKind::RenderCamera);
  // Replaces the effect camera that Push filled in.
  c.camera = &camera;
  c.target = texture ? std::move(texture) : camera.targetTexture();
}

void Graphics::SetGlobalVector(std::string name, const glm::vec4& value) { mGlobals[std::move(name)] = value; }

glm::vec4 Graphics::GetGlobalVector(std::string_view name) {
  // std::less<> lets the string_view be looked up without building a string; find, unlike
  // operator[], adds no entry for a missing name.
  auto it = mGlobals.find(name);
  return it != mGlobals.end() ? it->second : glm::vec4(0.0f);
}

void Graphics::SetGlobalFloat(std::string name, float value) { mGlobalFloats[std::move(name)] = value; }

float Graphics::GetGlobalFloat(std::string_view name) {
  const auto it = mGlobalFloats.find(name);
  return it != mGlobalFloats.end() ? it->second : 0.0f;
}

void Graphics::SetGlobalMatrix(std::string name, const glm::mat4& value) { mGlobalMatrices[std::move(name)] = value; }

glm::mat4 Graphics::GetGlobalMatrix(std::string_view name) {
  const auto it = mGlobalMatrices.find(name);
  return it != mGlobalMatrices.end() ? it->second : glm::mat4(1.0f);
}

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix, const Material* material, int layer) {
  if (!mesh) return;
  mSceneDraws.push_back({std::move(mesh), matrix, material ? material->Copy(material->name()) : nullptr, layer});
}

const std::shared_ptr<RenderTexture>& Graphics::cameraPicture() {
  // One object for the whole run, so it can be recognised by its pointer; Reset leaves it alone.
  static const std::shared_ptr<RenderTexture> picture = std::make_shared<RenderTexture>(1, 1, 0);
  return picture;
}

void Graphics::EndFrame() {
  // The swap must come before the clear: it keeps this frame's commands and hands the older
  // frame's storage to the next recording.
  mLastFrame.swap(mPending);
  mPending.clear();
  mLastSceneDraws.swap(mSceneDraws);
  mSceneDraws.clear();
  mActive = nullptr;
}

void Graphics::BeginCameraEffects(Camera& camera, bool beforeCanvases) {
  mEffectCamera = &camera;
  mEffectBeforeCanvases = beforeCanvases;
  // No SetRenderTarget command is recorded here; in the list the switch shows only as a change in
  // the commands' camera.
  mActive = nullptr;
}

void Graphics::EndCameraEffects() {
  mEffectCamera = nullptr;
  mEffectBeforeCanvases = false;
  mActive = nullptr;
}

void Graphics::Reset() {
  mActive = nullptr;
  mPending.clear();
  mLastFrame.clear();
  mGlobals.clear();
  mGlobalFloats.clear();
  mGlobalMatrices.clear();
  mSceneDraws.clear();
  mLastSceneDraws.clear();
  mEffectCamera = nullptr;
  mEffectBeforeCanvases = false;
}
