#pragma once
// AndroidSafeArea: the part of the screen free of display cut-outs, in screen pixels
// (x, y, width, height). On Android 28 and later a window-insets listener keeps the
// current cut-out insets and safeArea scales them from the display's native pixels to
// the rendered screen; elsewhere (the desktop client has no such listener) it is the
// platform's own safe area, the whole screen. Main thread.

#include <glm/vec4.hpp>

#include "platform/Component.h"

class AndroidSafeArea : public Component {
 public:
  // The cut-out insets in native pixels, as the listener reports them.
  struct Insets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  };

  static glm::vec4 safeArea();
  // The insets scaled from native (nativeWidth x nativeHeight) to screen pixels, each
  // value rounded to the nearest integer, halves to the even one.
  static glm::vec4 SafeAreaFromInsets(float screenWidth, float screenHeight, float nativeWidth, float nativeHeight,
                                      const Insets& insets);

  static bool insetsListenerInstalled() { return m_insetsListenerInstalled; }

  static void Register();

 protected:
  void Start() override;

 private:
  static inline bool m_insetsListenerInstalled = false;
};
