/*
 * Waits frame by frame for the stage layout, then applies the graphics level's resolution once and
 * undoes it on disable. mScreenSettingsApplied links the steps: it stops Update from applying
 * again and tells OnDisable whether there is anything to restore.
 */
#include "battle/presentation/BattleResolution.h"

#include "battle/BattleStatics.h"
#include "battle/StageLayout.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "state/LocalSettings.h"

void BattleResolution::Register() { ComponentRegistry::Register<BattleResolution>("BattleResolution"); }

void BattleResolution::Update() {
  if (mScreenSettingsApplied) return;
  const StageLayout* layout = BattleStatics::stageLayout();
  if (layout && layout->ready()) ApplyScreenSettings();
}

// The height limit is tested against the height left by the width step, and both ratios come from
// the original w and h, so rounding does not add up. Example: 1000 x 2000 at level 0 (720 x 1280)
// becomes 720 x 1440, then 1280 high and 640 wide.
BattleResolution::Size BattleResolution::FitToLevel(int32_t level, int32_t w, int32_t h) const {
  Size size{w, h};
  // Besides skipping unusable input, this keeps zero out of the divisions below and a negative
  // level out of the unsigned cast.
  if (level < 0 || w <= 0 || h <= 0) return size;
  const size_t i = static_cast<size_t>(level);
  const int32_t lw = i < limitScreenSizeWidth.size() ? limitScreenSizeWidth[i] : w;
  const int32_t lh = i < limitScreenSizeHeight.size() ? limitScreenSizeHeight[i] : h;
  if (lw < size.width) {
    size.height = static_cast<int32_t>(static_cast<float>(lw) * (static_cast<float>(h) / static_cast<float>(w)));
    size.width = lw;
  }
  if (lh < size.height) {
    size.height = lh;
    size.width = static_cast<int32_t>(static_cast<float>(lh) * (static_cast<float>(w) / static_cast<float>(h)));
  }
  return size;
}

void BattleResolution::ApplyScreenSettings() {
  mScreenSettingsApplied = true;
  const int32_t level = LocalSettings::graphicsLevel();
  if (Screen::dynamicResolutionSupported()) {
    // A level without factors (only the developer console sets one) keeps full buffers.
    const bool known = level >= 0 && static_cast<size_t>(level) < widthScalePerGraphicsLevel.size() &&
                       static_cast<size_t>(level) < heightScalePerGraphicsLevel.size();
    const float ws = known ? widthScalePerGraphicsLevel[static_cast<size_t>(level)] : 1.0f;
    const float hs = known ? heightScalePerGraphicsLevel[static_cast<size_t>(level)] : 1.0f;
    Screen::ResizeBuffers(ws, hs);
    Log::Info("Using Dynamic Resolution. Level:{0}, width scale:{1}, height scale:{2}", level, ws, hs);
  } else {
    // The screen must still have its own resolution here, since these two values are what
    // OnDisable puts back.
    const Screen::Resolution current = Screen::currentResolution();
    mOriginalScreenWidth = current.width;
    mOriginalScreenHeight = current.height;
    const Size size = FitToLevel(level, current.width, current.height);
    Screen::SetResolution(size.width, size.height, true);
  }
  Screen::SetSleepTimeout(SleepTimeout::kNeverSleep);
}

void BattleResolution::OnDisable() {
  // A battle left before its stage was ready changed nothing, and restoring then would force the
  // default 900 x 1600 on the screen.
  if (!mScreenSettingsApplied) return;
  if (!Screen::dynamicResolutionSupported()) Screen::SetResolution(mOriginalScreenWidth, mOriginalScreenHeight, true);
  Screen::SetSleepTimeout(SleepTimeout::kSystemSetting);
}
