#pragma once
// Drawing by code, recorded for the renderer: render-target switches, clears, quads
// and meshes drawn through a material's pass, and cameras rendered on request. The
// calls of a frame are kept in order (pending()); at the step's end the renderer, when
// attached, runs them, and the engine then moves them to lastFrame() for tests to read.
// Headless nothing is drawn. Each draw keeps a copy of its material as it was at the
// call, so a property set afterwards in the same frame does not reach an earlier draw.
//
// A null render target is the screen, or, inside a camera's image effect
// (CameraImageEffect), that camera's picture; cameraPicture() stands for the picture a
// camera's effects read. Main thread only.
// Users: ui/framework (bokeh backgrounds and the interface camera's post process).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/Ref.h"

class Camera;
class Material;
class Mesh;
class RenderTexture;

class Graphics {
 public:
  enum class CommandKind { SetRenderTarget, Clear, DrawQuad, DrawMesh, RenderCamera };
  struct Command {
    CommandKind kind = CommandKind::Clear;
    std::shared_ptr<RenderTexture> target;     // SetRenderTarget, RenderCamera: where to
    glm::vec4 color{0.0f};                     // Clear
    std::shared_ptr<const Material> material;  // DrawQuad, DrawMesh: as at the call
    int pass = 0;
    std::shared_ptr<const Mesh> mesh;  // DrawMesh: as at the call
    glm::mat4 matrix{1.0f};            // DrawMesh
    Ref<Camera> camera;                // RenderCamera: the camera; else the camera whose effect drew, or none
    bool beforeCanvases = false;       // drawn by an effect that works on its camera's scene alone
  };

  // The texture draws go to; null for the screen (or the camera's picture in an effect).
  static void SetRenderTarget(std::shared_ptr<RenderTexture> texture);
  static const std::shared_ptr<RenderTexture>& activeRenderTarget() { return mActive; }
  // Clears the active target's colour (and depth) to the colour.
  static void Clear(const glm::vec4& color);
  // One quad over the whole active target (clip space -1..1, UVs 0..1) through the pass.
  static void DrawFullscreenQuad(const Material& material, int pass);
  // The mesh, its vertices moved by the matrix straight into clip space, through the pass.
  static void DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int pass);
  // Renders the camera once into the texture (its scene and its canvases), whether or not
  // the camera is enabled; a null texture renders into the camera's own target.
  static void RenderCamera(Camera& camera, std::shared_ptr<RenderTexture> texture = nullptr);

  // Values every shader reads by name ("_GlobalUILightDir", "_WindIntensity"); zero
  // (the identity for a matrix) when never set.
  static void SetGlobalVector(std::string name, const glm::vec4& value);
  static glm::vec4 GetGlobalVector(std::string_view name);
  static const std::map<std::string, glm::vec4, std::less<>>& globalVectors() { return mGlobals; }
  static void SetGlobalFloat(std::string name, float value);
  static float GetGlobalFloat(std::string_view name);
  static void SetGlobalMatrix(std::string name, const glm::mat4& value);
  static glm::mat4 GetGlobalMatrix(std::string_view name);

  // A mesh drawn into the scene for this frame only, as if a renderer on the layer held
  // it: every camera whose culling mask has the layer draws it, its vertices moved by the
  // matrix into world space, both faces, sorted with the other renderers (blended
  // materials back to front). The mesh is drawn as it is at the step's end (effects
  // rewrite theirs every frame; no copy is taken); the material as at the call.
  struct SceneDraw {
    std::shared_ptr<Mesh> mesh;
    glm::mat4 matrix{1.0f};
    std::shared_ptr<const Material> material;
    int layer = 0;
  };
  static void DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix, const Material* material, int layer);
  static const std::vector<SceneDraw>& pendingSceneDraws() { return mSceneDraws; }
  static const std::vector<SceneDraw>& lastFrameSceneDraws() { return mLastSceneDraws; }

  // The stand-in for the picture a camera's image effects read.
  static const std::shared_ptr<RenderTexture>& cameraPicture();

  static const std::vector<Command>& pending() { return mPending; }
  static const std::vector<Command>& lastFrame() { return mLastFrame; }

  // For the frame loop and image-effect runner.
  static void EndFrame();
  // beforeCanvases: the effect's draws run right after the camera's scene, before the
  // canvases and the later cameras draw over it (CameraImageEffect::beforeCanvases).
  static void BeginCameraEffects(Camera& camera, bool beforeCanvases = false);
  static void EndCameraEffects();
  // Forgets every command, the active target and the globals (a new engine, a test).
  static void Reset();

 private:
  static Command& Push(CommandKind kind);

  static inline std::shared_ptr<RenderTexture> mActive;
  static inline std::vector<Command> mPending;
  static inline std::vector<Command> mLastFrame;
  static inline std::map<std::string, glm::vec4, std::less<>> mGlobals;
  static inline std::map<std::string, float, std::less<>> mGlobalFloats;
  static inline std::map<std::string, glm::mat4, std::less<>> mGlobalMatrices;
  static inline std::vector<SceneDraw> mSceneDraws;
  static inline std::vector<SceneDraw> mLastSceneDraws;
  static inline Ref<Camera> mEffectCamera;
  static inline bool mEffectBeforeCanvases = false;
};
