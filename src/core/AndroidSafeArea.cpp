/*
 * Installs the insets listener from the first component to start, passes its reports on, and turns
 * the insets it holds into a screen rectangle on request. The installed flag is static, so later
 * components skip the set-up and safeArea needs no instance. Until the listener holds a positive
 * native width, callers get the whole screen.
 */
#include "core/AndroidSafeArea.h"

#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/NativeBridge.h"
#include "platform/Screen.h"

namespace {

constexpr const char* kVersionClass = "android.os.Build$VERSION";

// Nearest integer, halves to the even neighbour (the default rounding mode).
float RoundHalfEven(float value) { return std::nearbyint(value); }

}  // namespace

void AndroidSafeArea::Register() {
  ComponentRegistry::Register<AndroidSafeArea>("AndroidSafeArea")
      .EntryPoint(WindowInsetsListener::kMessage, &AndroidSafeArea::OnApplyWindowInsets);
}

void AndroidSafeArea::Reset() {
  m_insetsListenerInstalled = false;
  WindowInsetsListener::Reset();
}

// The listener needs the Android SDK level 28 or higher.
void AndroidSafeArea::Start() {
  if (m_insetsListenerInstalled) return;
  // Asked quietly first: a desktop without the class is the usual case, not a fault.
  if (!NativeBridge::Runtime().HasClass(kVersionClass)) return;
  const auto version = NativeBridge::FindClass(kVersionClass);
  if (!version || version->GetStatic("SDK_INT").AsInt(0) < WindowInsetsListener::kMinimumSdkLevel) return;
  const NativeObject window = NativeBridge::Call(NativeBridge::CurrentActivity(), "getWindow").AsObject();
  const NativeObject decorView = NativeBridge::Call(window, "getDecorView").AsObject();
  // The object's name tells the listener where to send its reports, which come back through
  // OnApplyWindowInsets.
  WindowInsetsListener::Install(decorView, gameObject().name());
  // Copies the listener's own state, so an install that did not take leaves the flag false and a
  // later component's Start tries again.
  m_insetsListenerInstalled = WindowInsetsListener::installed();
}

void AndroidSafeArea::OnApplyWindowInsets(const std::string& report) {
  WindowInsetsListener::OnApplyWindowInsets(report);
}

glm::vec4 AndroidSafeArea::safeArea() {
  if (!m_insetsListenerInstalled || WindowInsetsListener::nativeWidth() <= 0.0f)
    return {0.0f, 0.0f, Screen::width(), Screen::height()};
  return SafeAreaFromInsets(Screen::width(), Screen::height(), WindowInsetsListener::nativeWidth(),
                            WindowInsetsListener::nativeHeight(), WindowInsetsListener::insets());
}

glm::vec4 AndroidSafeArea::SafeAreaFromInsets(float screenWidth, float screenHeight, float nativeWidth,
                                              float nativeHeight, const Insets& insets) {
  // With a 1080 x 2400 screen, a 1440 x 3200 display and only a top inset of 100, both scales are
  // 0.75 and the result is (0, 0, 1080, 2325).
  const float sx = screenWidth / nativeWidth;
  const float sy = screenHeight / nativeHeight;
  return {RoundHalfEven(sx * insets.left), RoundHalfEven(sy * insets.bottom),
          RoundHalfEven(screenWidth - sx * (insets.left + insets.right)),
          RoundHalfEven(screenHeight - sy * (insets.bottom + insets.top))};
}
