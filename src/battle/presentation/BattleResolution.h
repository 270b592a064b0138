#pragma once
// BattleResolution: lowers the rendering resolution for the length of a battle by the
// player's graphics level (LocalSettings::graphicsLevel, 0 to 2) and keeps the screen
// awake meanwhile. It applies once, on the first frame the stage layout is ready:
// with dynamic resolution the render buffers take the level's width and height
// factors; otherwise the resolution is fitted inside the level's largest width and
// height (keeping its shape, fractions dropped; a level past the limit lists keeps
// the screen's own). When the battle scene goes away (the component is disabled) the
// remembered resolution comes back (without dynamic resolution) and the sleep
// time-out goes back to the system setting.

#include <cstdint>
#include <vector>

#include "platform/Component.h"

class BattleResolution : public Component {
 public:
  std::vector<int32_t> limitScreenSizeWidth{720, 900};
  std::vector<int32_t> limitScreenSizeHeight{1280, 1600};
  std::vector<float> widthScalePerGraphicsLevel{0.4f, 0.65f, 0.9f};
  std::vector<float> heightScalePerGraphicsLevel{0.7f, 0.85f, 1.0f};

  struct Size {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };
  // The resolution a w x h screen gets at the graphics level.
  Size FitToLevel(int32_t level, int32_t w, int32_t h) const;

  void ApplyScreenSettings();
  bool screenSettingsApplied() const { return mScreenSettingsApplied; }

  static void Register();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool mScreenSettingsApplied = false;
  int32_t mOriginalScreenWidth = 900;
  int32_t mOriginalScreenHeight = 1600;
};
