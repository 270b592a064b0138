/*
 * Translates SDL events one at a time into pointer, key and text injections. Handle is called for
 * each event of a pump and Flush once after the last. Between them the object remembers a mouse
 * motion not yet sent, the keys that went down in this pump, the slot of each touching finger and
 * the Control keys held. Buttons and fingers send the waiting motion first, so pointer events keep
 * their order.
 */
#include "platform/render/SdlInput.h"

#include <algorithm>

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_touch.h>

#include "platform/EventSystem.h"

namespace render {

KeyCode SdlInput::KeyFor(SDL_Keycode key) {
  // Relies on letters being consecutive in both enumerations: SDLK_c is 2 past SDLK_a and gives A
  // + 2. The digits and function keys below work the same way.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    default:
      return KeyCode::None;
  }
}

void SdlInput::Handle(const SDL_Event& event, int windowWidth, int windowHeight) {
  const float height = static_cast<float>(windowHeight);
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // a finger, seen as touch
      // A pixel's centre, y from the bottom.
      mMoveX = static_cast<float>(event.motion.x) + 0.5f;
      // In a window 600 high, the top row 0 becomes 599.5 and the bottom row 599 becomes 0.5.
      mMoveY = height - (static_cast<float>(event.motion.y) + 0.5f);
      mMovePending = true;
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      InputButton button = InputButton::Left;
      // Side buttons return before the flush, so a waiting motion goes on merging.
      if (event.button.button == SDL_BUTTON_RIGHT) button = InputButton::Right;
      else if (event.button.button == SDL_BUTTON_MIDDLE) button = InputButton::Middle;
      else if (event.button.button != SDL_BUTTON_LEFT) return;
      // The pointer has to arrive before it presses or releases.
      FlushMove();
      const glm::vec2 point{static_cast<float>(event.button.x) + 0.5f,
                            height - (static_cast<float>(event.button.y) + 0.5f)};
      EventSystem::InjectPointer(
          event.type == SDL_MOUSEBUTTONDOWN ? EventSystem::PointerAction::Down : EventSystem::PointerAction::Up, point,
          0, button);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, seen as a mouse
      FlushMove();
      const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (slot < 0) return;  // more fingers than slots, or one never seen going down
      // SDL gives fingers as fractions of the window: in 800 x 600, (0.25, 0.25) becomes (200,
      // 450).
      const glm::vec2 point{event.tfinger.x * static_cast<float>(windowWidth), height - event.tfinger.y * height};
      EventSystem::PointerAction action = EventSystem::PointerAction::Move;
      if (event.type == SDL_FINGERDOWN) action = EventSystem::PointerAction::Down;
      if (event.type == SDL_FINGERUP) {
        action = EventSystem::PointerAction::Up;
        // Frees the slot for the next finger; the local copy still names the right pointer for
        // this last event.
        mFingerDown[static_cast<size_t>(slot)] = false;
      }
      // Pointer 0 belongs to the mouse, so slot 0 is pointer 1.
      EventSystem::InjectPointer(action, point, slot + 1);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyFor(event.key.keysym.sym);
      const bool down = event.type == SDL_KEYDOWN;
      if (key == KeyCode::LeftControl || key == KeyCode::RightControl) {
        const unsigned bit = key == KeyCode::LeftControl ? 1u : 2u;
        // One bit per key, so releasing left while right is held goes from 3 to 2 and Control
        // still counts as held.
        mControlsHeld = down ? (mControlsHeld | bit) : (mControlsHeld & ~bit);
      }
      // Held keys repeat: typing repeats, the key stays down.
      if (down && key == KeyCode::Backspace) Input::InjectText("\b");
      if (down && key == KeyCode::Return) Input::InjectText("\n");
      // Comes after the text injection, so repeats still type but do not press the key again.
      if (key == KeyCode::None || event.key.repeat) return;
      if (down) {
        Input::InjectKeyDown(key);
        // Once the list is full, a further key still goes down but is not remembered, so its
        // release is sent as a plain key up.
        if (mDownThisPumpCount < static_cast<int>(mDownThisPump.size())) mDownThisPump[mDownThisPumpCount++] = key;
        return;
      }
      const auto begin = mDownThisPump.begin(), end = begin + mDownThisPumpCount;
      // Down and up before one step: down at that step, up at the next.
      if (std::find(begin, end, key) != end) Input::InjectKeyPress(key);
      else Input::InjectKeyUp(key);
      return;
    }
    // Either sign of Control is enough to drop the text: this object's own bits or SDL's modifier
    // state.
    case SDL_TEXTINPUT:
      // With Control held a letter is a shortcut (Control+S saves), never typed text;
      // the letter's key event still reaches Input.
      if (mControlsHeld == 0 && (SDL_GetModState() & KMOD_CTRL) == 0) Input::InjectText(event.text.text);
      return;
    default:
      return;
  }
}

// Call once per pump, after its last event. If the count were not reset, a key held over several
// pumps would be released as though it had just been tapped.
void SdlInput::Flush() {
  FlushMove();
  mDownThisPumpCount = 0;
}

void SdlInput::FlushMove() {
  if (!mMovePending) return;
  mMovePending = false;
  EventSystem::InjectPointer(EventSystem::PointerAction::Move, {mMoveX, mMoveY}, 0);
}

// A finger keeps its slot while it touches. With fingers in slots 0 and 1, lifting the first and
// adding another gives the newcomer slot 0, while the second stays in 1.
int SdlInput::FingerSlot(int64_t fingerId, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (mFingerDown[static_cast<size_t>(i)] && mFingers[static_cast<size_t>(i)] == fingerId) return i;
  // Only a finger going down may claim a slot.
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i)
    if (!mFingerDown[static_cast<size_t>(i)]) {
      mFingerDown[static_cast<size_t>(i)] = true;
      mFingers[static_cast<size_t>(i)] = fingerId;
      return i;
    }
  // With ten fingers down, an eleventh gets no slot, and its later motion and release are ignored
  // too.
  return -1;
}

}  // namespace render
