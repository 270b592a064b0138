#pragma once
// Profiler: an on-screen frame-time display for developers. Every frame it adds the
// unscaled frame time and counts the frame; once more than a second (tickInterval) has
// gathered it shows seconds per frame, "0.000" (0.017 at 60 frames per second), and
// starts counting again. The text goes into the label on its own object when there is
// one (taken when the component is created); otherwise it is drawn every frame as an
// immediate label in black, 100 x 20 at (40, 40) from the screen's top left.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class Text;

class Profiler : public Component {
 public:
  static constexpr float tickInterval = 1.0f;

  static void Register();

  float frametime() const { return mFrametime; }
  // The text shown, "0.000" until the first second has gathered.
  const std::string& shownText() const { return mShown; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ref<Text> mLabel;
  float mTimer = 0.0f;
  int32_t mFrameCount = 0;
  float mFrametime = 0.0f;
  std::string mShown = "0.000";
};
