#pragma once
// A running engine with the sample templates and scenes of data/, a main canvas, a few
// texts and in-memory preferences, for tests of screens. Taps go through the event
// system as a player's would; Step advances one frame of kFrame unscaled seconds.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/CoreComponents.h"
#include "core/Localization.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "support/MainCanvas.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"

class ScreenTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  ScreenTest() {
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
    Preferences::OpenInMemory();
    Localization::Reset();
    Localization::Load("ok=OK\ncancel=Cancel\naction_goto=Go\nfast_loot_countdown=Ends in:");
    Animator::ClearRecords();

    canvas = CreateMainCanvas();
    UIStatics::ResetCanvas();
  }
  ~ScreenTest() override {
    Time::SetTimeScale(1.0f);
    UIStatics::Clear();
    Localization::Reset();
    EventSystem::Reset();
  }

  void Step(int frames = 1, float delta = kFrame) {
    for (int i = 0; i < frames; ++i) engine.Step(delta);
  }
  // Steps until at least `seconds` of unscaled time have passed since the engine began.
  void StepUntil(float seconds, float delta = kFrame) {
    while (Time::unscaledTime() + 1e-4f < seconds) engine.Step(delta);
  }
  // A tap routed in the next step.
  bool Tap(std::string_view path) {
    const bool found = UITestDriver::TapPath(path);
    Step();
    return found;
  }
  // A tap at the centre of the object, routed in the next step to whatever is on top.
  void TapOn(const GameObject& object) {
    glm::vec2 point;
    ASSERT_TRUE(UITestDriver::ScreenCenter(object, point));
    UITestDriver::TapPoint(point);
    Step();
  }

  // The text of the popup box on top, or "<no popup>".
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  // Taps a button of the popup box ("ButtonOK", "ButtonCancel") and steps past the box's
  // linger, so that the next box's path is its own.
  void TapPopup(const char* button) {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->gameObject().Path() + "/Window/ButtonLayout/" + button));
    Step(25);
  }

  Engine engine;
  GameObject* canvas = nullptr;
};
