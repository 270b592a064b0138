#include "core/AndroidSafeArea.h"

#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/Screen.h"

namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode).
float RoundHalfEven(float value) { return std::nearbyint(value); }

}  // namespace

void AndroidSafeArea::Register() { ComponentRegistry::Register<AndroidSafeArea>("AndroidSafeArea"); }

// The listener needs the Android SDK level 28 or higher; the desktop platform has none,
// so nothing is installed and the flag stays clear.
void AndroidSafeArea::Start() {}

glm::vec4 AndroidSafeArea::safeArea() { return {0.0f, 0.0f, Screen::width(), Screen::height()}; }

glm::vec4 AndroidSafeArea::SafeAreaFromInsets(float screenWidth, float screenHeight, float nativeWidth,
                                              float nativeHeight, const Insets& insets) {
  const float sx = screenWidth / nativeWidth;
  const float sy = screenHeight / nativeHeight;
  return {RoundHalfEven(sx * insets.left), RoundHalfEven(sy * insets.bottom),
          RoundHalfEven(screenWidth - sx * (insets.left + insets.right)),
          RoundHalfEven(screenHeight - sy * (insets.bottom + insets.top))};
}
