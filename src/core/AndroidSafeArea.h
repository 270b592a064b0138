#pragma once
// AndroidSafeArea: the part of the screen free of display cut-outs, in screen pixels
// (x, y, width, height). On Android 28 and later (the bridge's "SDK_INT" of
// "android.os.Build$VERSION") its first frame installs the window-insets listener on
// the decor view of the current activity's window, once per process; safeArea then
// scales the listener's insets from the display's native pixels to the rendered screen.
// Elsewhere (the desktop stand-ins have no such class unless scripted) it is the
// platform's own safe area, the whole screen. Main thread.

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/WindowInsetsListener.h"

class AndroidSafeArea : public Component {
 public:
  // The cut-out insets in native pixels, as the listener reports them.
  using Insets = WindowInsetsListener::Insets;

  static glm::vec4 safeArea();
  // The insets scaled from native (nativeWidth x nativeHeight) to screen pixels, each
  // value rounded to the nearest integer, halves to the even one.
  static glm::vec4 SafeAreaFromInsets(float screenWidth, float screenHeight, float nativeWidth, float nativeHeight,
                                      const Insets& insets);

  static bool insetsListenerInstalled() { return m_insetsListenerInstalled; }
  // The listener's reports ("onApplyWindowInsets", sent to this component's object).
  void OnApplyWindowInsets(const std::string& report);
  // Not installed; for tests.
  static void Reset();

  static void Register();

 protected:
  void Start() override;

 private:
  static inline bool m_insetsListenerInstalled = false;
};
