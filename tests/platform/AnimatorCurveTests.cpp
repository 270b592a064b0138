/*
 * Plays animation curves on a small object tree and checks the values that reach CanvasGroup
 * alpha, Image colour and RectTransform scale. Most tests parse a controller from JSON, let
 * MakeDialog build the objects its curve paths name, move time on and read the components back.
 * Time moves either through whole engine frames, where time scale and update mode matter, or
 * through Advance with exact seconds. The rest cover how bad curve data is reported while parsing,
 * and that steady playing makes no heap allocation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "AllocationCount.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

// A dialog's transitions: "In" fades the window's group in over 0.25 s and the
// backdrop's colour to a dim black, then "Shown" holds them; "Out" fades both out and
// returns to "Hidden", which animates nothing.
const char* kCurveDialog = R"({
  "parameters": [{"name": "In", "type": "trigger"}, {"name": "Out", "type": "trigger"}],
  "clips": [
    {"name": "Hidden", "length": 0, "loop": true},
    {"name": "In", "length": 0.25, "curves": [
      {"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
      {"path": "Background", "component": "Image", "property": "color", "keys": [[0, "#00000000"], [0.25, "#000000B0"]]}]},
    {"name": "Shown", "length": 0, "loop": true, "curves": [
      {"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 1]]}]},
    {"name": "Out", "length": 0.25, "curves": [
      {"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 1], [0.25, 0]]}]}],
  "layers": [{"name": "Base", "defaultState": "Hidden", "states": [
      {"name": "Hidden", "clip": "Hidden"},
      {"name": "In", "clip": "In", "transitions": [{"to": "Shown", "exitTime": 1}]},
      {"name": "Shown", "clip": "Shown"},
      {"name": "Out", "clip": "Out", "transitions": [{"to": "Hidden", "exitTime": 1}]}],
    "anyState": [{"to": "In", "conditions": [{"parameter": "In"}]},
                 {"to": "Out", "conditions": [{"parameter": "Out"}]}]}]})";

// 15 of these frames make 0.25 s, the length of the "In" and "Out" clips.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDim = 176.0f / 255.0f;  // the alpha of #000000B0

// Each test gets its own fixture and so its own Engine. mGroup and mImage are null until
// MakeDialog runs and do not own their components: once a test destroys the object, the pointer
// must not be used again.
class AnimatorCurveTest : public ::testing::Test {
 protected:
  // Must come before any parsing: a curve names its component and property by text, and the parser
  // rejects a name that is not registered.
  void SetUp() override { RegisterPlatformComponents(); }

  // "Popup" with an animator, "Window" (group and rect) and "Background" (image) below it.
  Animator& MakeDialog(const char* json) {
    auto controller = AnimatorController::Parse(json, "Curves.json");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
    // return a reference.
    EXPECT_TRUE(controller);
    GameObject* root = GameObject::Create("Popup");
    GameObject* window = GameObject::Create("Window", root);
    // Curve paths start below the animator's object: "Window" is a child of "Popup", and an empty
    // path means "Popup" itself.
    mGroup = window->AddComponent<CanvasGroup>();
    (void)window->AddComponent<RectTransform>();
    mImage = GameObject::Create("Background", root)->AddComponent<Image>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    return *animator;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  Engine engine;
  CanvasGroup* mGroup = nullptr;
  Image* mImage = nullptr;
};

TEST_F(AnimatorCurveTest, TransitionFadesInAndOutOnUnscaledTimeWhileTimeStands) {
  Animator& a = MakeDialog(kCurveDialog);
  a.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  // With the scale at 0 an animator on scaled time would stand still, so the fades below move by
  // unscaled time alone. The scale is static and outlives the fixture, which is why the test sets
  // it back to 1 at its end.
  Time::SetTimeScale(0.0f);
  // Neither end of the fade, so a write by the disabled animator would show.
  mGroup->SetAlpha(0.5f);

  // A disabled animator (a screen preparing) writes nothing.
  a.SetEnabled(false);
  // The trigger is set while the animator is disabled and stays pending; the first frame after
  // enabling takes it.
  a.SetTrigger("In");
  Frames(3);
  EXPECT_FLOAT_EQ(mGroup->alpha(), 0.5f);
  a.SetEnabled(true);

  // Frames after the one that enters "In" (written at its time 0).
  struct Case {
    int frames;
    float alpha;
  };
  Frames(1);
  int done = 0;
  // Frame counts are totals since "In" was entered, and `done` turns them into steps. Six frames
  // are 0.1 s of 0.25 s, so alpha is 0.4; at 15 the clip ends at 1. By 40 "Shown" plays: it holds
  // alpha at 1 and has no colour curve, so the backdrop keeps the last colour written.
  for (Case c : {Case{0, 0.0f}, Case{6, 0.4f}, Case{12, 0.8f}, Case{15, 1.0f}, Case{40, 1.0f}}) {
    Frames(c.frames - done);
    done = c.frames;
    EXPECT_NEAR(mGroup->alpha(), c.alpha, 1e-5f) << c.frames;
    EXPECT_NEAR(mImage->color().w, std::min(c.alpha, 1.0f) * kDim, 1e-5f) << c.frames;
  }
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
  EXPECT_EQ(mImage->color().x, 0.0f);

  // "Out" ends in "Hidden": the last frame writes the clip's end, and Hidden keeps what
  // the code then sets.
  a.SetTrigger("Out");
  // One frame enters "Out" and nine play it: 0.15 s of 0.25 s, which leaves alpha at 0.4.
  Frames(1 + 9);
  EXPECT_NEAR(mGroup->alpha(), 1.0f - 9.0f / 15.0f, 1e-5f);
  // These make 15 frames, the clip's full length. The end value must still be written in the frame
  // that leaves for "Hidden", since "Hidden" has no curve to bring alpha to 0 afterwards.
  Frames(6);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
  EXPECT_EQ(mGroup->alpha(), 0.0f);
  mGroup->SetAlpha(0.3f);
  Frames(5);
  EXPECT_FLOAT_EQ(mGroup->alpha(), 0.3f);
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorCurveTest, CrossFadeMixesBothSidesAndLetsOneSidedPropertiesThrough) {
  // A animates alpha and the window's scale; B alpha and the backdrop's colour.
  Animator& a = MakeDialog(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "clips": [
      {"name": "A", "length": 1, "loop": true, "curves": [
        {"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0.2]]},
        {"path": "Window", "component": "RectTransform", "property": "localScale", "keys": [[0, 2, 2, 1]]}]},
      {"name": "B", "length": 1, "loop": true, "curves": [
        {"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 1]]},
        {"path": "Background", "component": "Image", "property": "color", "keys": [[0, 1, 0, 0, 1]]}]}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.5}]},
      {"name": "B", "clip": "B"}]}]})");
  const Transform& window = mGroup->transform();
  // Enters "A" without letting time pass. The layer names no default state, so its first one is
  // used.
  a.Advance(0.0);
  a.SetTrigger("Go");
  struct Case {
    double advance;
    float alpha;
  };
  // The advances add up to 0, 0.125, 0.375, 0.5 and 1 s in a fade of 0.5 s, so B's share is 0,
  // 0.25, 0.75, 1 and 1. Alpha goes from A's 0.2 to B's 1: at a share of 0.25 it is 0.2 + 0.8 ×
  // 0.25 = 0.4.
  for (Case c : {Case{0.0, 0.2f}, Case{0.125, 0.4f}, Case{0.25, 0.8f}, Case{0.125, 1.0f}, Case{0.5, 1.0f}}) {
    a.Advance(c.advance);
    EXPECT_NEAR(mGroup->alpha(), c.alpha, 1e-5f) << c.advance;
    // A property that only one side animates gets that side's value in full, not scaled by its
    // share. Once A is gone nothing writes the scale, so it keeps its last value.
    EXPECT_EQ(window.localScale(), glm::vec3(2.0f, 2.0f, 1.0f));    // A's, until and after the fade
    EXPECT_EQ(mImage->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));  // B's, from the fade's start
  }
  EXPECT_FALSE(a.IsInTransition(0));
}

TEST_F(AnimatorCurveTest, ClipsWrapOrHoldAndInterpolateAsTheyAsk) {
  // Each clip: keys 0 → 1 over [0, 1] s.
  auto clip = [](const char* name, bool loop, const char* interpolation) {
    // The clips differ only in name, looping and interpolation, so a different alpha at the same
    // time comes from those settings.
    return std::string(R"({"name": ")") + name + R"(", "length": 1, "loop": )" + (loop ? "true" : "false") +
           R"(, "curves": [{"path": "Window", "component": "CanvasGroup", "property": "alpha", "interpolation": ")" +
           interpolation + R"(", "keys": [[0, 0], [1, 1]]}]})";
  };
  const std::string json = R"({"clips": [)" + clip("Loop", true, "linear") + "," + clip("Once", false, "linear") + "," +
                           clip("Step", false, "step") + "," + clip("Smooth", false, "smooth") +
                           R"(], "layers": [{"name": "Base", "states": [
      {"name": "Loop", "clip": "Loop"}, {"name": "Once", "clip": "Once"},
      {"name": "Step", "clip": "Step"}, {"name": "Smooth", "clip": "Smooth"}]}]})";
  Animator& a = MakeDialog(json.c_str());
  struct Case {
    const char* state;
    double time;
    float alpha;
  };
  // A looping clip wraps, so 3.75 s reads as 0.75; one that does not loop holds its last key, so
  // 1.25 s gives 1. "step" keeps the earlier key until the next is reached: 0 at 0.75 s, 1 at
  // exactly 1 s. "smooth" is 3t² − 2t³: at 0.25 that is 0.1875 − 0.03125 = 0.15625.
  for (Case c : {Case{"Loop", 0.25, 0.25f}, Case{"Loop", 1.25, 0.25f}, Case{"Loop", 3.75, 0.75f},
                 Case{"Once", 0.25, 0.25f}, Case{"Once", 1.25, 1.0f}, Case{"Step", 0.75, 0.0f}, Case{"Step", 1.0, 1.0f},
                 Case{"Smooth", 0.25, 0.15625f}, Case{"Smooth", 0.5, 0.5f}}) {
    // Play restarts the state at 0 even when it is already playing, so each row's time counts from
    // the clip's start and not from the row before. The advance that enters the state also moves
    // it on.
    a.Play(c.state);
    a.Advance(c.time);
    EXPECT_NEAR(mGroup->alpha(), c.alpha, 1e-5f) << c.state << " at " << c.time;
  }
}

TEST_F(AnimatorCurveTest, MissingOrDestroyedTargetsAreSkippedQuietly) {
  Animator& a = MakeDialog(R"({
    "clips": [{"name": "C", "length": 1, "loop": true, "curves": [
      {"path": "Window/Missing", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0.1]]},
      {"path": "", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0.2]]},
      {"path": "Background", "component": "Image", "property": "color", "keys": [[0, 0, 0, 1, 1]]},
      {"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0.3]]}]}],
    "layers": [{"name": "Base", "states": [{"name": "C", "clip": "C"}]}]})");
  // Opened before the first advance, so that a message about a target not found would be caught.
  LogCapture log;
  a.Advance(0.0);
  // The three alpha curves hold different values, so 0.3 shows that the curve meant for "Window"
  // wrote it.
  EXPECT_FLOAT_EQ(mGroup->alpha(), 0.3f);  // the root has no group, Window has no child "Missing"
  EXPECT_EQ(mImage->color(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  // The image's curve has already written to its target, which now vanishes between two advances.
  // The clip must drop that curve and go on writing the others. mImage dangles from here on.
  Object::DestroyImmediate(&mImage->gameObject());
  a.Advance(0.5);
  EXPECT_FLOAT_EQ(mGroup->alpha(), 0.3f);
  EXPECT_TRUE(log.Entries().empty());

  // A layer of weight between 0 and 1 mixes with the value the property holds.
  mGroup->SetAlpha(0.9f);
  // Half of the 0.9 held and half of the clip's 0.3 give 0.6. The result is written back as the
  // new held value, so alpha is set to 0.9 again before the next check.
  a.SetLayerWeight(0, 0.5f);
  a.Advance(0.1);
  EXPECT_NEAR(mGroup->alpha(), 0.6f, 1e-6f);
  mGroup->SetAlpha(0.9f);
  // At weight 0 the layer writes nothing, so the 0.9 stays.
  a.SetLayerWeight(0, 0.0f);
  a.Advance(0.1);
  EXPECT_FLOAT_EQ(mGroup->alpha(), 0.9f);
}

TEST_F(AnimatorCurveTest, MalformedCurvesAreLoggedAndLeftOutOfAClipThatStillLoads) {
  // Placed behind each bad entry, to show that one broken curve does not take its neighbours with
  // it.
  const std::string good = R"({"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 1]]})";
  auto curve = [](const std::string& component, const std::string& property, const std::string& rest) {
    return R"({"path": "Window", "component": ")" + component + R"(", "property": ")" + property + "\", " + rest + "}";
  };
  struct Case {
    std::string curves;
    std::string error;
  };
  // Each message carries the path of the offending element by index: /keys/1/0 is the time of the
  // second key, refused because 0.5 does not come after 0.5. Where a curve is repeated, the first
  // stays and the second is reported, hence /curves/1.
  const std::vector<Case> cases = {
      {"[" + curve("CanvasGroup", "alpha", R"("keys": [[0, 0], [0.5, 1, 2]])") + "," + good + "]",
       "/clips/0/curves/0/keys/1: expects [time, 1 number]: CanvasGroup.alpha is a float"},
      {"[" + curve("Image", "color", R"("keys": [[0, 1, 1, 1]])") + "," + good + "]",
       "/clips/0/curves/0/keys/0: expects [time, 4 numbers or a colour]: Image.color is a vec4"},
      {"[" + curve("Image", "color", R"("keys": [[0, "#12"]])") + "," + good + "]",
       "/clips/0/curves/0/keys/0/1: expects"},
      {"[" + curve("Nothing", "alpha", R"("keys": [[0, 1]])") + "," + good + "]",
       "/clips/0/curves/0/component: names no registered component type \"Nothing\""},
      {"[" + curve("CanvasGroup", "beta", R"("keys": [[0, 1]])") + "," + good + "]",
       "/clips/0/curves/0/property: names no property \"beta\" of CanvasGroup"},
      {"[" + curve("Image", "sprite", R"("keys": [[0, 1]])") + "," + good + "]",
       "/clips/0/curves/0/property: Image.sprite is not a float or vector property"},
      {"[" + curve("CanvasGroup", "alpha", R"("keys": [[0.5, 0], [0.5, 1]])") + "," + good + "]",
       "/clips/0/curves/0/keys/1/0: is not after the key before"},
      {"[" + curve("CanvasGroup", "alpha", R"("keys": [])") + "," + good + "]",
       "/clips/0/curves/0/keys: expects a non-empty array"},
      {"[" + curve("CanvasGroup", "alpha", R"("interpolation": "cubic", "keys": [[0, 1]])") + "," + good + "]",
       "/clips/0/curves/0/interpolation: expects linear, step or smooth"},
      {R"([{"path": "Window//X", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 1]]},)" + good + "]",
       "/clips/0/curves/0/path: expects child names joined by single slashes"},
      {"[" + good + "," + good + "]", "/clips/0/curves/1: repeats the curve of CanvasGroup.alpha on \"Window\""},
      {"[7, " + good + "]", "/clips/0/curves/0: expects an object"},
      {R"({"not": "a list"})", "/clips/0/curves: expects an array"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto controller = AnimatorController::Parse(
        R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 0.5, "function": "F"}], "curves": )" + c.curves +
            R"(}], "layers": [{"name": "L", "states": [{"name": "S", "clip": "C"}]}]})",
        "Bad.json");
    // Must stop the test on failure, as the clip is read through the controller next.
    ASSERT_TRUE(controller) << c.curves;
    const AnimationClip& clip = *controller->FindClip("C");
    EXPECT_EQ(clip.events.size(), 1u);
    // Just the last row gives an object instead of an array; no curve can be read from it. In the
    // others the good curve remains, and the event survives in all rows.
    EXPECT_EQ(clip.curves.size(), c.curves.starts_with("{") ? 0u : 1u) << c.curves;
    EXPECT_TRUE(log.Contains("AnimatorController Bad.json: " + c.error))
        << c.curves << "\n"
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_TRUE(log.Contains("clip \"C\"")) << c.curves;
  }

  // A clip standing alone names itself and its own paths.
  LogCapture log;
  // The path begins at /curves, without the /clips index a controller's message has. The clip
  // still loads, with the bad entry left out.
  auto clip = AnimationClip::Parse(R"({"name": "Alone", "length": 1, "curves": [5]})", "anim/pawn/Alone");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->curves.empty());
  EXPECT_TRUE(log.Contains("AnimationClip anim/pawn/Alone: /curves/0: expects an object"));
}

TEST_F(AnimatorCurveTest, SteadyFramesAllocateNothing) {
  Animator& a = MakeDialog(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "clips": [
      {"name": "A", "length": 1, "loop": true, "curves": [
        {"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.5, 1], [1, 0]]},
        {"path": "Window", "component": "RectTransform", "property": "localScale", "keys": [[0, 1, 1, 1], [1, 2, 2, 1]]}]},
      {"name": "B", "length": 1, "loop": true, "curves": [
        {"path": "Background", "component": "Image", "property": "color", "keys": [[0, "#000000"], [1, "#FFFFFF"]]},
        {"path": "Window", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 1]]}]}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}], "duration": 1}]},
      {"name": "B", "clip": "B"}]}]})");
  // A warm-up: these two advances enter "A" and play one frame, so what entering allocates falls
  // outside the count.
  a.Advance(0.0);
  a.Advance(kFrame);
  {
    // Starts counting where it is declared, so the scope holds nothing but the advances and the
    // check. The 30 frames carry A's time past its key at 0.5 s, so the move to another key pair
    // is measured too.
    AllocationCount count;
    for (int i = 0; i < 30; ++i) a.Advance(kFrame);
    EXPECT_EQ(count.made(), 0u) << "playing one state";
  }
  a.SetTrigger("Go");
  a.Advance(kFrame);  // enters B, binding its targets
  {
    AllocationCount count;
    // Half a second of a 1 s fade, with both clips evaluated in each frame. A, still playing on
    // its way out, also passes its end at 1 s and loops.
    for (int i = 0; i < 30; ++i) a.Advance(kFrame);
    EXPECT_EQ(count.made(), 0u) << "cross-fading";
  }
  // Confirms that the counted frames lay within the fade and not after it.
  EXPECT_TRUE(a.IsInTransition(0));
  // B's colour has moved off the black of its first key, so its curve was being played.
  EXPECT_GT(mImage->color().x, 0.0f);
}

}  // namespace
