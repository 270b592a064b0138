#pragma once
// GuideLookups: how the guide processes find what a sub-step needs, looked up afresh at
// every check (a process keeps no screen between ticks), and the usual window of a
// sub-step. A screen is "open" when UISystem::Get finds it and "ready" once its
// post-initialisation has finished; a control is "shown" when it exists and is active in
// the hierarchy.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "ui/framework/UISystem.h"

class Canvas;
class Component;
class GameObject;
class GuideWindow;

namespace GuideLookups {

// The root object named "Canvas" with a canvas (the one tagged as the main canvas when
// several scenes bring one), or null.
GameObject* CanvasObject();
// Its canvas, or null.
Canvas* CanvasOfCanvasObject();
// The object at the slash path below "Canvas", or null.
GameObject* FindUnderCanvas(std::string_view path);
// The object at the path below the main canvas (UIStatics::mainCanvas), or null.
GameObject* FindUnderMainCanvas(std::string_view path);
// The object at the path below a screen's or panel's object, or null.
GameObject* FindUnder(const Component* root, std::string_view path);
// The object exists and is active in the hierarchy.
bool Shown(const GameObject* object);
// The index-th (counted from 1) child named `name` that is active in the hierarchy, or the
// last such child when there are fewer (ExtensionFunctions::GetChildNode); null when none.
GameObject* ActiveChild(const GameObject* parent, std::string_view name, int index);

template <class T>
T* Open() {
  return UISystem::Get<T>();
}
template <class T>
T* Ready() {
  T* screen = UISystem::Get<T>();
  return screen && screen->postInitFinish() ? screen : nullptr;
}

// The usual window of a sub-step: shown for subStep, `lift` highlighted (order), the end
// button on `endButton`, the tip of `tipKey` (none when empty) beside `tipTarget` (the
// end button, else the lifted object) at offsetY plus `tipShift`, or at `tipAt` when set,
// and the highlight icon with the pointer on the icon target (`iconTarget`, else the tip
// target) unless `icon` is false. Null when no window could be shown.
struct StepWindow {
  GameObject* lift = nullptr;
  int32_t order = 0;
  GameObject* endButton = nullptr;
  std::string tipKey;
  GameObject* tipTarget = nullptr;
  float offsetY = 150.0f;
  glm::vec3 tipShift{0.0f};
  std::optional<glm::vec3> tipAt;
  bool icon = true;
  bool iconOnly = false;  // the highlight icon without the pointer
  GameObject* iconTarget = nullptr;
};
GuideWindow* ShowStep(int32_t subStep, const StepWindow& window);

}  // namespace GuideLookups
