#pragma once
// The window-insets listener of Android 28 and later: a platform service that keeps the
// display cut-out insets of the current window. Install puts it on a view (the decor
// view of the activity's window) by "setOnApplyWindowInsetsListener" with the name of
// the game object that receives its reports; the native side then sends that object
// the native message "onApplyWindowInsets" with "left top right bottom width height":
// the insets and the display's own size, in native pixels. The receiver hands the text
// to OnApplyWindowInsets. A report that does not read is logged and leaves the insets
// as they were. Main thread only.

#include <string>
#include <string_view>

#include "platform/NativeBridge.h"

// Display cut-out insets in native pixels.
struct WindowInsets {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

class WindowInsetsListener {
 public:
  using Insets = WindowInsets;

  // The Android level the listener needs.
  static constexpr int32_t kMinimumSdkLevel = 28;
  static constexpr const char* kMessage = "onApplyWindowInsets";

  static void Install(const NativeObject& view, const std::string& receiverObject);
  static bool installed() { return mInstalled; }
  static void OnApplyWindowInsets(std::string_view report);

  static const Insets& insets() { return mInsets; }
  // The display's own size in native pixels; 0 until the first report.
  static float nativeWidth() { return mNativeWidth; }
  static float nativeHeight() { return mNativeHeight; }

  // Not installed, no insets; for tests.
  static void Reset();

 private:
  static inline bool mInstalled = false;
  static inline Insets mInsets;
  static inline float mNativeWidth = 0.0f;
  static inline float mNativeHeight = 0.0f;
};
