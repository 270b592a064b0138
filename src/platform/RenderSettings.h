#pragma once
// The scene-wide lighting state: ambient light and linear distance fog (state only;
// the renderer reads it). One copy per process, written by scene set-up; Reset puts
// the defaults back (tests, scene changes).
// The ambient light is also the sky colour of a three-colour (hemisphere) ambient: sky
// above, equator at the horizon, ground below. Setting the equator or ground colour turns
// the hemisphere on (a map zone's atmosphere does); setting the flat ambient light turns it
// off again, so a scene that only sets the flat light draws it flat whatever came before.
// Users: render, battle stages, mapmode (zone atmospheres).

#include <memory>

#include <glm/vec4.hpp>

class Material;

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
  };
  static Values& State() {
    static Values values;
    return values;
  }
};
