// A window's SDL events as injected input, from events built in the test (no display
// needed), and once through a real window's queue when a display is present.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/EventSystem.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Input.h"
#include "platform/PointerEventData.h"
#include "platform/Screen.h"
#include "platform/render/SdlInput.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;
using render::SdlInput;

// Records clicks and drags on its object.
class InputProbe : public Component, public IPointerClickHandler, public IBeginDragHandler, public IDragHandler {
 public:
  std::vector<std::string> trace;
  void OnPointerClick(PointerEventData& d) override {
    // Indexed by the button's enum value, so it needs one entry per value that can arrive, in enum
    // order. The first is empty, so a plain click of pointer 0 reads "click 0" and a right click
    // "click 0 right".
    static const char* const kButtons[] = {"", " right", " middle"};
    trace.push_back("click " + std::to_string(d.pointerId) + kButtons[static_cast<int>(d.button)]);
  }
  void OnBeginDrag(PointerEventData&) override { trace.push_back("begin drag"); }
  void OnDrag(PointerEventData& d) override {
    // The casts drop any fraction, so expectations can be written in whole pixels.
    trace.push_back("drag " + std::to_string(static_cast<int>(d.position.x)) + " " +
                    std::to_string(static_cast<int>(d.position.y)));
  }
};

// x and y are window pixels counted from the top left, as SDL reports them; the flip to a
// lower-left origin is left to the code under test.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, not pixels, and id is an arbitrary number that
// has to be mapped to a small pointer id.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(SdlInputKeys, WindowKeysMapToTheGamesKeys) {
  // Covers both ends of the digit, letter and function key ranges, two SDL keys that share Return,
  // and keys with no counterpart, which must give None. F13 sits just past the last mapped
  // function key.
  const std::vector<std::pair<SDL_Keycode, KeyCode>> cases = {
      {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_KP_ENTER, KeyCode::Return},
      {SDLK_BACKSPACE, KeyCode::Backspace},
      {SDLK_TAB, KeyCode::Tab},
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_UP, KeyCode::UpArrow},
      {SDLK_DOWN, KeyCode::DownArrow},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_RIGHT, KeyCode::RightArrow},
      {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},
      {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},
      {SDLK_F1, KeyCode::F1},
      {SDLK_F12, KeyCode::F12},
      {SDLK_LCTRL, KeyCode::LeftControl},
      {SDLK_RCTRL, KeyCode::RightControl},
      {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RSHIFT, KeyCode::RightShift},
      {SDLK_CAPSLOCK, KeyCode::None},
      {SDLK_F13, KeyCode::None},
  };
  // The key's name is added to the message because one loop checks all pairs and the line number
  // alone would not tell which failed.
  for (const auto& [sdl, key] : cases) EXPECT_EQ(SdlInput::KeyFor(sdl), key) << SDL_GetKeyName(sdl);
}

// Every test gets a fresh fixture. The members are built before SetUp runs, so the engine already
// exists when the canvas is made.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize({kWidth, kHeight});
    GameObject* canvas = MakeCanvas("Canvas", 0);
    (void)canvas->AddComponent<GraphicRaycaster>();
    // The upper-left corner of the screen: canvas (-320..-220, 80..180).
    Quad* q = MakeGraphic("Corner", canvas, {-270, 130}, {100, 100});
    probe = q->gameObject().AddComponent<InputProbe>();
  }
  // One pump of events, then a step that routes them.
  void Pump(const std::vector<SDL_Event>& events) {
    // Handle may hold a motion back so that later ones can replace it.
    for (const SDL_Event& e : events) input.Handle(e, kWidth, kHeight);
    // Ends the pump: a last motion with no button after it must still arrive in this step, so this
    // has to come before Step.
    input.Flush();
    engine.Step(1.0f / 60.0f);
  }
  // Empties the trace as it returns it, so each expectation sees only what happened since the
  // previous call.
  std::vector<std::string> Take() { return std::exchange(probe->trace, {}); }

  Engine engine;
  // Lives across pumps because it carries state from one to the next, such as which finger holds
  // which pointer id and whether Control is down.
  SdlInput input;
  InputProbe* probe = nullptr;
};

TEST_F(SdlInputTest, MouseClicksLandWithYFlippedToTheLowerLeftOrigin) {
  Pump({MouseButton(SDL_MOUSEBUTTONDOWN, 20, 10), MouseButton(SDL_MOUSEBUTTONUP, 20, 10)});
  EXPECT_EQ(Take(), (std::vector<std::string>{"click 0"})) << "window pixel (20, 10) is near the top";
  // Same column, but y 350 lies near the bottom of the window. Without the flip this click would
  // hit the quad and the one at y 10 would miss it.
  Pump({MouseButton(SDL_MOUSEBUTTONDOWN, 20, 350), MouseButton(SDL_MOUSEBUTTONUP, 20, 350)});
  EXPECT_TRUE(Take().empty()) << "the lower-left corner holds nothing";
  Pump({MouseButton(SDL_MOUSEBUTTONDOWN, 20, 10, SDL_BUTTON_RIGHT),
        MouseButton(SDL_MOUSEBUTTONUP, 20, 10, SDL_BUTTON_RIGHT)});
  EXPECT_EQ(Take(), (std::vector<std::string>{"click 0 right"}));
  Pump({MouseButton(SDL_MOUSEBUTTONDOWN, 20, 10, SDL_BUTTON_MIDDLE),
        MouseButton(SDL_MOUSEBUTTONUP, 20, 10, SDL_BUTTON_MIDDLE)});
  EXPECT_EQ(Take(), (std::vector<std::string>{"click 0 middle"}));
  Pump(
      {MouseButton(SDL_MOUSEBUTTONDOWN, 20, 10, SDL_BUTTON_X1), MouseButton(SDL_MOUSEBUTTONUP, 20, 10, SDL_BUTTON_X1)});
  EXPECT_TRUE(Take().empty()) << "the side buttons are nothing";
  SDL_Event fromTouch = MouseButton(SDL_MOUSEBUTTONDOWN, 20, 10);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  Pump({fromTouch});
  EXPECT_TRUE(Take().empty()) << "a finger's mouse twin is not a second pointer";
}

TEST_F(SdlInputTest, MotionsOfOnePumpMergeIntoTheLastBeforeTheNextButton) {
  Pump({MouseButton(SDL_MOUSEBUTTONDOWN, 20, 10)});
  // Three motions give one drag, at the last position: window y 12 becomes 347, which is 359 - 12
  // for a window 360 pixels high.
  Pump({MouseMotion(30, 10), MouseMotion(40, 10), MouseMotion(45, 12)});
  EXPECT_EQ(Take(), (std::vector<std::string>{"begin drag", "drag 45 347"}));
  // The release is still over the quad, yet no click is expected: a press that turned into a drag
  // does not also count as a click.
  Pump({MouseMotion(60, 12), MouseButton(SDL_MOUSEBUTTONUP, 60, 12)});
  EXPECT_EQ(Take(), (std::vector<std::string>{"drag 60 347"})) << "the move comes before the release";
}

TEST_F(SdlInputTest, FingersArePointersFromOneAtWindowPixels) {
  // Fractions are scaled by the window size: 0.05 of 640 by 360 is pixel (32, 18), inside the
  // quad, while 0.9 lands far outside it. The ids 77 and 78 become pointers 1 and 2 in order of
  // touching.
  Pump({Finger(SDL_FINGERDOWN, 77, 0.05f, 0.05f), Finger(SDL_FINGERDOWN, 78, 0.9f, 0.9f)});
  EXPECT_TRUE(EventSystem::IsPointerOverUI(1));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(2));
  Pump({Finger(SDL_FINGERUP, 77, 0.05f, 0.05f)});
  EXPECT_EQ(Take(), (std::vector<std::string>{"click 1"}));
  // Finger 78 is still down and keeps pointer 2, so the new finger gets the freed 1, not 3.
  Pump({Finger(SDL_FINGERDOWN, 79, 0.05f, 0.05f), Finger(SDL_FINGERUP, 79, 0.05f, 0.05f)});
  EXPECT_EQ(Take(), (std::vector<std::string>{"click 1"})) << "a lifted finger's slot is taken again";
  Pump({Finger(SDL_FINGERMOTION, 1234, 0.5f, 0.5f)});  // never went down: ignored
  EXPECT_TRUE(Take().empty());
}

TEST_F(SdlInputTest, KeysAndTextReachTheStepsSnapshot) {
  Pump({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE)});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "down and up in one pump still lasts a step";
  // An empty pump still runs a step, and that is where the held-back release shows up.
  Pump({});
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

  Pump({Key(SDL_KEYDOWN, SDLK_a)});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  Pump({Key(SDL_KEYDOWN, SDLK_a, true)});
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A)) << "a repeat is no new press";
  Pump({Key(SDL_KEYUP, SDLK_a)});
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The second character is two bytes in UTF-8, so this also checks that text passes through
  // whole.
  SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof text.text.text);
  // Backspace and Return arrive as keys, not as text, yet must appear in the input string as \b
  // and \n in event order. The repeated Backspace adds a second \b, although a repeat does not
  // count as a new press.
  Pump({text, Key(SDL_KEYDOWN, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_BACKSPACE, true), Key(SDL_KEYDOWN, SDLK_RETURN)});
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9\b\b\n");
}

TEST_F(SdlInputTest, ControlWithALetterIsAShortcutNotTypedText) {
  SDL_Event s{};
  s.type = SDL_TEXTINPUT;
  SDL_strlcpy(s.text.text, "s", sizeof s.text.text);
  // Control goes down in an earlier pump than the letter, so its held state must outlast a pump.
  Pump({Key(SDL_KEYDOWN, SDLK_LCTRL)});
  Pump({Key(SDL_KEYDOWN, SDLK_s), s});
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::S)) << "the letter still reaches Input";
  EXPECT_EQ(Input::inputString(), "") << "nothing typed into a focused field";
  Pump({Key(SDL_KEYUP, SDLK_s), Key(SDL_KEYUP, SDLK_LCTRL)});
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
  // The very same text event is let through now that Control is up, so it was the modifier that
  // held it back before.
  Pump({Key(SDL_KEYDOWN, SDLK_RSHIFT), s});
  EXPECT_TRUE(Input::GetKey(KeyCode::RightShift));
  EXPECT_EQ(Input::inputString(), "s") << "Shift types as ever (SDL's text already holds the capital)";
}

// A real window's event queue; needs a display (the app tests run one under Xvfb).
TEST(SdlWindowInput, PushedEventsReachTheWidgetsThroughPumpEvents) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  Engine engine;
  render::RendererOptions options;
  options.window = true;
  options.width = kWidth;
  options.height = kHeight;
  std::string error;
  // Declared after the engine it attaches to, so it is destroyed first, while the engine still
  // exists.
  auto renderer = render::Renderer::Create(options, &error);
  ASSERT_TRUE(renderer) << error;
  renderer->Attach(engine);
  GameObject* canvas = MakeCanvas("Canvas", 0);
  (void)canvas->AddComponent<GraphicRaycaster>();
  auto* probe = MakeGraphic("Corner", canvas, {-270, 130}, {100, 100})->gameObject().AddComponent<InputProbe>();
  renderer->PumpEvents();  // the window's own start-up events
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e = MouseButton(type, 20, 10);
    e.button.windowID = 0;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  SDL_Event key = Key(SDL_KEYDOWN, SDLK_F2);
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  // True means the run goes on; only the quit event at the end turns it false.
  EXPECT_TRUE(renderer->PumpEvents());
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(probe->trace, (std::vector<std::string>{"click 0"}));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F2));
  // The window's size is the screen's.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
  EXPECT_TRUE(renderer->PumpEvents());
  EXPECT_EQ(renderer->width(), 400);
  EXPECT_EQ(Screen::size(), glm::vec2(400, 300));
  engine.Step(1.0f / 60.0f);
  std::vector<uint8_t> frame;
  ASSERT_TRUE(renderer->ReadPixels(frame));
  // Four bytes per pixel at the new size, so 480000 bytes; a frame still at the old size would
  // differ.
  EXPECT_EQ(frame.size(), size_t{400} * 300 * 4);
  // The game's windowed resolution resizes the window itself.
  Screen::SetResolution(270, 480, false);
  // No PumpEvents call comes between the request and the checks, so this step alone has to resize
  // the window, the renderer and the screen.
  engine.Step(1.0f / 60.0f);
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(renderer->width(), 270);
  EXPECT_EQ(Screen::size(), glm::vec2(270, 480));
  // Screen is used through static calls, so the resolution set above could otherwise carry over
  // into later tests.
  Screen::Reset();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_FALSE(renderer->PumpEvents()) << "closing the window ends the run";
}

}  // namespace
