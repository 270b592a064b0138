/*
 * Drives the UI from object paths or screen points by injecting pointer events into EventSystem.
 * The path calls resolve an object, turn it into a screen point and hand that to the point calls,
 * so input is aimed by position and not sent to the object itself.
 */
#include "platform/UITestDriver.h"

#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"
#include "platform/PhysicsRaycaster.h"
#include "platform/RectTransform.h"

GameObject* UITestDriver::Resolve(std::string_view path) {
  // "Hud/Menu/Play" splits into "Hud" and "Menu/Play"; without a slash the whole path is the first
  // step and rest is empty.
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  std::vector<GameObject*> roots = EventSystem::AllRoots();
  // From a root first, then from any object named like the first step; in each pass the
  // first active match wins, else the first match.
  std::vector<GameObject*> found;
  for (GameObject* root : roots)
    if (root->name() == first)
      if (GameObject* o = root->Find(rest)) found.push_back(o);
  for (GameObject* root : roots)
    for (GameObject* start : root->FindAll(first))
      if (GameObject* o = start->Find(rest)) found.push_back(o);
  // Both passes fill one list, so an active object from the second pass beats an inactive one
  // found from a root.
  for (GameObject* o : found)
    if (o->activeInHierarchy()) return o;
  return found.empty() ? nullptr : found.front();
}

namespace {

// Walks depth first, parent before children, and leaves out the whole subtree of an inactive
// object. The order matters: ColliderScreenPoint takes the first raycaster that fits.
void CollectRaycasters(GameObject& object, std::vector<PhysicsRaycaster*>& out) {
  if (!object.activeInHierarchy()) return;
  for (PhysicsRaycaster* r : object.GetComponents<PhysicsRaycaster>())
    if (r->enabled()) out.push_back(r);
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* child = object.GetChild(i); child && child->IsAlive()) CollectRaycasters(*child, out);
}

// The object's place seen through the first raycaster camera that takes hits on its
// layer and has it in front.
bool ColliderScreenPoint(const GameObject& object, glm::vec2& out) {
  std::vector<PhysicsRaycaster*> raycasters;
  for (GameObject* root : EventSystem::AllRoots()) CollectRaycasters(*root, raycasters);
  for (PhysicsRaycaster* r : raycasters) {
    const Camera* camera = r->gameObject().GetComponent<Camera>();
    // The object's layer has to be in both masks: the raycaster's for events and the camera's for
    // drawing.
    if (!camera || !camera->enabled() || !LayerMask::Contains(r->eventMask & camera->cullingMask(), object.layer()))
      continue;
    const glm::vec3 screen = camera->WorldToScreenPoint(object.transform().position());
    // A depth of zero or less puts the point at or behind the camera, so the next raycaster is
    // tried.
    if (screen.z <= 0.0f) continue;
    out = glm::vec2(screen);
    return true;
  }
  return false;
}

}  // namespace

// A widget under a canvas gives the centre of its rectangle; an object lacking either part needs a
// collider and is located through a camera. On false, out is left unwritten, so callers test the
// result before using the point.
bool UITestDriver::ScreenCenter(const GameObject& object, glm::vec2& out) {
  RectTransform* rt = object.GetComponent<RectTransform>();
  Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!rt || !canvas) return object.GetComponent<Collider>() && ColliderScreenPoint(object, out);
  out = canvas->CanvasToScreen(rt->CanvasRect().center());
  return true;
}

bool UITestDriver::TapPath(std::string_view path, InputButton button) {
  GameObject* object = Resolve(path);
  glm::vec2 point;
  if (!object || !ScreenCenter(*object, point)) {
    Log::Error("TapPath: no widget at {0}", path);
    return false;
  }
  // The tap still goes through routing, where a hidden object takes nothing.
  if (!object->activeInHierarchy()) Log::Warning("TapPath: {0} is not active", path);
  TapPoint(point, button);
  // Reports the object's active state as read after the tap call, not whether anything handled the
  // tap.
  return object->activeInHierarchy();
}

bool UITestDriver::DragPath(std::string_view path, glm::vec2 delta, int steps) {
  GameObject* object = Resolve(path);
  glm::vec2 point;
  if (!object || !ScreenCenter(*object, point)) {
    Log::Error("DragPath: no widget at {0}", path);
    return false;
  }
  // The delta is in screen units, added to the object's centre to give the end point.
  Drag(point, point + delta, steps);
  return object->activeInHierarchy();
}

bool UITestDriver::TypePath(std::string_view path, std::string_view text) {
  // Type is given only the text and no object, so the tap comes first, and a false result from it
  // means nothing is typed.
  if (!TapPath(path)) return false;
  Type(text);
  return true;
}

// Down, Move and Up are separate so that a caller can hold a press or interleave several pointers;
// one gesture keeps the same pointerId throughout.
void UITestDriver::PointerDown(glm::vec2 screenPoint, int pointerId) {
  EventSystem::InjectPointer(EventSystem::PointerAction::Down, screenPoint, pointerId);
}

void UITestDriver::PointerMove(glm::vec2 screenPoint, int pointerId) {
  EventSystem::InjectPointer(EventSystem::PointerAction::Move, screenPoint, pointerId);
}

void UITestDriver::PointerUp(glm::vec2 screenPoint, int pointerId) {
  EventSystem::InjectPointer(EventSystem::PointerAction::Up, screenPoint, pointerId);
}

void UITestDriver::TapPoint(glm::vec2 screenPoint, InputButton button) {
  EventSystem::InjectPointer(EventSystem::PointerAction::Down, screenPoint, 0, button);
  EventSystem::InjectPointer(EventSystem::PointerAction::Up, screenPoint, 0, button);
}

void UITestDriver::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  // At least one step is forced, since the loop divides by steps and a drag needs a move between
  // press and release.
  if (steps < 1) steps = 1;
  EventSystem::InjectPointer(EventSystem::PointerAction::Down, from);
  // Starts at 1 because the press already sits at from. From x = 0 to 100 in 4 steps the moves
  // land on 25, 50, 75 and 100, so the pointer has reached the end before the release.
  for (int i = 1; i <= steps; ++i)
    EventSystem::InjectPointer(EventSystem::PointerAction::Move, from + (to - from) * (float(i) / float(steps)));
  EventSystem::InjectPointer(EventSystem::PointerAction::Up, to);
}
