#pragma once
// Drives the widgets as a player would, for tests and scripted runs: every action
// injects pointer or key events that the event system routes at the next step (or at
// an explicit EventSystem::Process), so blockers, groups and inactive objects apply as
// they would for a real tap. Nothing here calls a listener directly.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/Input.h"
#include "platform/PointerEventData.h"

class GameObject;

class UITestDriver {
 public:
  // Down and up at the centre of the object's rectangle. The path is a slash path from
  // a root ("Canvas/Window/ButtonClose") or from any object found by its first step
  // ("Window/ButtonClose"); active objects are preferred. False (logged) when no such
  // object with a rectangle under a canvas, or collider seen by a raycaster camera,
  // exists.
  // With another button: a mouse click of the right or middle button (pointer 0).
  static bool TapPath(std::string_view path, InputButton button = InputButton::Left);
  static void TapPoint(glm::vec2 screenPoint, InputButton button = InputButton::Left);
  // One pointer event each, for scripts that hold, drag or pinch across frames (a test
  // steps the engine between them); pointer ids above 0 are further fingers.
  static void PointerDown(glm::vec2 screenPoint, int pointerId = 0);
  static void PointerMove(glm::vec2 screenPoint, int pointerId = 0);
  static void PointerUp(glm::vec2 screenPoint, int pointerId = 0);
  // Down at from, moves in equal steps, up at to (screen pixels).
  static void Drag(glm::vec2 from, glm::vec2 to, int steps = 4);
  // A drag from the centre of the object's rectangle by delta pixels; false as TapPath.
  static bool DragPath(std::string_view path, glm::vec2 delta, int steps = 4);
  static void Key(KeyCode key) { Input::InjectKeyPress(key); }
  // A key held across steps, down from the next step until released: a tap or key with
  // Control or Shift held is HoldKey(KeyCode::LeftControl), the tap, ReleaseKey.
  static void HoldKey(KeyCode key) { Input::InjectKeyDown(key); }
  static void ReleaseKey(KeyCode key) { Input::InjectKeyUp(key); }
  // Types text at the next step into the focused input field ("\b" deletes, "\n"
  // submits).
  static void Type(std::string_view text) { Input::InjectText(text); }
  // Taps the field at the path, which focuses it and selects its text, then types the
  // text in the same step, replacing it; false as TapPath.
  static bool TypePath(std::string_view path, std::string_view text);

  static GameObject* Resolve(std::string_view path);
  // The centre of an object's rectangle in screen pixels; for an object with a collider
  // and no rectangle, its position seen through the first PhysicsRaycaster camera that
  // takes hits on its layer. False when it has neither, or no such camera sees it.
  static bool ScreenCenter(const GameObject& object, glm::vec2& out);
};
