#pragma once
// The scene-wide lighting state: ambient light and linear distance fog (state only;
// the renderer reads it). One copy per process, written by scene set-up; Reset puts
// the defaults back (tests, scene changes).
// The ambient light is also the sky colour of a three-colour (hemisphere) ambient: sky
// above, equator at the horizon, ground below. Setting the equator or ground colour turns
// the hemisphere on (a map zone's atmosphere does); setting the flat ambient light turns it
// off again, so a scene that only sets the flat light draws it flat whatever came before.
// The skybox material, the ambient mode and intensity, and the fog mode and density
// are state the scenes set and restore; the renderer draws flat or hemisphere ambient
// and linear fog whatever they say.
// Users: render, battle stages, mapmode (zone atmospheres).

#include <memory>
#include <utility>

#include <glm/vec4.hpp>

class Material;

// Where the ambient light comes from; Flat uses the ambient colour as it is.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
 public:
  static const glm::vec4& ambientLight() { return State().ambient; }
  static void SetAmbientLight(const glm::vec4& color) {
    State().ambient = color;
    State().hemisphere = false;
  }
  static const glm::vec4& ambientSkyColor() { return State().ambient; }
  static void SetAmbientSkyColor(const glm::vec4& color) { State().ambient = color; }
  static const glm::vec4& ambientEquatorColor() { return State().ambientEquator; }
  static void SetAmbientEquatorColor(const glm::vec4& color) {
    State().ambientEquator = color;
    State().hemisphere = true;
  }
  static const glm::vec4& ambientGroundColor() { return State().ambientGround; }
  static void SetAmbientGroundColor(const glm::vec4& color) {
    State().ambientGround = color;
    State().hemisphere = true;
  }
  // Whether the renderer draws the three-colour ambient (else the flat sky colour).
  static bool ambientHemisphere() { return State().hemisphere; }
  static bool fog() { return State().fog; }
  static void SetFog(bool on) { State().fog = on; }
  static const glm::vec4& fogColor() { return State().fogColor; }
  static void SetFogColor(const glm::vec4& color) { State().fogColor = color; }
  // Fog starts at this view distance and hides everything from the end distance on.
  static float fogStartDistance() { return State().fogStart; }
  static void SetFogStartDistance(float d) { State().fogStart = d; }
  static float fogEndDistance() { return State().fogEnd; }
  static void SetFogEndDistance(float d) { State().fogEnd = d; }

  // The scene's sky material (null: none); a camera that clears to the sky shows it.
  static const std::shared_ptr<Material>& skybox() { return State().skybox; }
  static void SetSkybox(std::shared_ptr<Material> material) { State().skybox = std::move(material); }
  static AmbientMode ambientMode() { return State().ambientMode; }
  static void SetAmbientMode(AmbientMode mode) { State().ambientMode = mode; }
  static float ambientIntensity() { return State().ambientIntensity; }
  static void SetAmbientIntensity(float intensity) { State().ambientIntensity = intensity; }
  static FogMode fogMode() { return State().fogMode; }
  static void SetFogMode(FogMode mode) { State().fogMode = mode; }
  static float fogDensity() { return State().fogDensity; }
  static void SetFogDensity(float density) { State().fogDensity = density; }

  static void Reset() { State() = Values{}; }

 private:
  struct Values {
    glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1.0f};
    glm::vec4 ambientEquator{0.2f, 0.2f, 0.2f, 1.0f};
    glm::vec4 ambientGround{0.2f, 0.2f, 0.2f, 1.0f};
    bool hemisphere = false;
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    std::shared_ptr<Material> skybox;
    AmbientMode ambientMode = AmbientMode::Flat;
    float ambientIntensity = 1.0f;
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
  };
  static Values& State() {
    static Values values;
    return values;
  }
};
