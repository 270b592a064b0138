#pragma once
// GuideConditions: what the guide processes share above the guidance library: the account
// and screen state they test before they start or begin a sub-step, and the windows that
// several of them show (the battle result's confirm button, a mode selection button, a
// tap-anywhere word over a darkened screen). Everything is looked up afresh at every call;
// nothing keeps a screen between ticks. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "ui/guidance/GuideLookups.h"

class GameObject;
class GuideBase;
class GuideWindow;

namespace GuideConditions {

// ---- Account and screens ----------------------------------------------------------------
// The campaign chapter the account has reached; 0 before the account record arrives.
int32_t CurrentChapter();
// The castle hub is open / open and finished loading.
bool CastleOpen();
bool CastleLoaded();
// The world map is open (over the hub).
bool WorldMapOpen();
// The castle hub is loaded and the world map is not open over it.
bool CastleLoadedWithoutWorldMap();
// The battle result is open and finished loading.
bool BattleResultLoaded();

// ---- The opening sub-step at the battle result ------------------------------------------
// Which counters move when the opening sub-step is skipped: the simple steps move only the
// driver's (their progress is saved with the process's own sub-step 1 until the next move),
// the feature processes move both.
enum class ResultSkip { DriverOnly, BothCounters };
// The check of an opening sub-step that taps the battle result's confirm button: with
// `worldMapTest` an open world map holds it; with the castle hub open the battle is long
// over, so the sub-step is skipped to 2 (the counters `skip` names) and the answer is
// false; otherwise true once the result is loaded and its confirm button shown.
bool ResultConfirmCanBegin(GuideBase& process, ResultSkip skip, bool worldMapTest = false);
// The battle result's confirm button, or null.
GameObject* ResultConfirm();
// Its window: lifted, ended on, the tip above it and the pointer on it.
GuideWindow* ShowOnResultConfirm(int32_t subStep, const std::string& tipKey);

// ---- Windows ----------------------------------------------------------------------------
// The usual window on one control: lifted, ended on, the tip of `tipKey` (none when empty)
// `offsetY` above it and, unless `icon` is false, the pointer on it. Null when the
// control is missing or no window could be shown.
GuideWindow* ShowOnControl(int32_t subStep, GameObject* control, const std::string& tipKey, float offsetY = 150.0f,
                           bool icon = true);
// The window at mask alpha 0, put in place by a check before its sub-step shows.
void PreMask(int32_t subStep);

// A mode selection map's button ("ModeSelection/Scroll/Viewport/WorldRoot/<name>"), or null.
GameObject* ModeButton(std::string_view name);
// The mode selection map is ready and shows the button `name`.
bool ModeButtonReady(std::string_view name);
// Scrolls the mode selection map so that `target` stands inside its viewport, clear of the
// tray along the bottom and the resource panel along the top; nothing when it already does.
void ScrollModeMapTo(const GameObject* target);
// The window of a mode button: the map scrolled to it, its picture switched on, the button
// lifted and its child "Button" carrying the end button, the pointer and the tip
// (`offsetY` above it, moved by `tipShift`). Null when the button or its "Button" is
// missing, or no window could be shown.
GuideWindow* ShowOnModeButton(int32_t subStep, std::string_view name, const std::string& tipKey, float offsetY,
                              glm::vec3 tipShift = glm::vec3(0.0f));

// A dark band across the whole canvas width, from `bottom` to `top` in guide-canvas y (0 at
// the centre), cut at the canvas's edges; DarkBand{} darkens the whole canvas.
inline constexpr float kEdge = 1.0e6f;  // beyond any canvas edge
struct DarkBand {
  float bottom = -kEdge;
  float top = kEdge;
};
// What a tap-anywhere window is ended by, what it darkens and whether its own mask clears.
enum class EndOn { Mask, Window };
struct TapAnywhere {
  EndOn endOn = EndOn::Mask;
  std::vector<DarkBand> bands;
  bool clearMask = true;
};
// A window that a tap anywhere ends: shown as in `window` without the pointer, the end
// button on the mask or on the window itself, the mask transparent (unless told otherwise)
// and the bands darkening what the sub-step does not point at. Null when none could be
// shown.
GuideWindow* ShowTapAnywhere(int32_t subStep, const GuideLookups::StepWindow& window, const TapAnywhere& how = {});

}  // namespace GuideConditions
