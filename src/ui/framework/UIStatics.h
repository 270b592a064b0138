#pragma once
// UIStatics: the main canvas ("MainCanvas" tag), the UI camera ("UICamera" tag), the
// menu audio source and the main canvas's reference size, refreshed by ResetCanvas;
// and conversions between world, screen and centred canvas positions.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
class Camera;
class Canvas;
class AudioSource;
class UIStatics {
 public:
  static void ResetCanvas();
  static Camera* uiCamera();        // null when none or destroyed
  static Canvas* mainCanvas();      // null when none or destroyed
  static AudioSource* menuAudio();  // null when none or destroyed
  static float canvasWidth();
  static float canvasHeight();
  static glm::vec3 WorldToUIPosition(glm::vec3 world);
  static glm::vec3 ScreenToUIPosition(glm::vec2 screen);
  static glm::vec2 ScreenToUIVector(glm::vec2 screen);
  static glm::vec2 UIToScreenVector(glm::vec2 canvas);
  static bool PointInViewport(glm::vec2 canvas);
  static void Clear();  // forget everything (tests, teardown)
};
