#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "support/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Hears clip events and writes "<frame> <function> <argument>" to a shared list.
class Receiver : public Component {
 public:
  static inline Lines mHeard;
  void ActBegin() { Hear("ActBegin", ""); }
  void ActTimer(float seconds) { Hear("ActTimer", fmt::format("{}", seconds)); }
  void ActTrigger() { Hear("ActTrigger", ""); }
  void ActEnd() { Hear("ActEnd", ""); }
  void Note(const std::string& text) { Hear("Note", text); }
  void Die() { Object::DestroyImmediate(&gameObject()); }

 private:
  void Hear(const char* what, const std::string& arg) {
    mHeard.push_back(fmt::format("{} {}{}{}", Time::frameCount(), what, arg.empty() ? "" : " ", arg));
  }
};

// Idle loops (notes at 0 and 0.5); the "Act" trigger cross-fades into the act clip
// (2 s, trigger at 1 s, sped by ActPlayRate), which returns to Idle at its end; the
// bool "Dead" leads from any state to Dead, whose clip kills the object.
const char* kController = R"({
  "parameters": [
    {"name": "Act", "type": "trigger"},
    {"name": "ActPlayRate", "type": "float", "default": 1},
    {"name": "Dead", "type": "bool"},
    {"name": "Mode", "type": "int", "default": 3}],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true, "events": [
      {"time": 0.5, "function": "Note", "string": "half"}, {"time": 0, "function": "Note", "string": "start"}]},
    {"name": "ActOnce", "length": 2, "events": [
      {"time": 0, "function": "ActBegin"}, {"time": 0.25, "function": "ActTimer", "float": 0.75},
      {"time": 1, "function": "ActTrigger"}, {"time": 2, "function": "ActEnd"}]},
    {"name": "ActLong", "length": 4, "events": [{"time": 3, "function": "ActTrigger"}]},
    {"name": "Death", "length": 1, "events": [{"time": 0.5, "function": "Die"}, {"time": 0.75, "function": "Note", "string": "late"}]}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Act", "clip": "ActOnce", "speedParameter": "ActPlayRate",
       "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Idle", "clip": "Idle",
       "transitions": [{"to": "Act", "conditions": [{"parameter": "Act"}], "duration": 0.25}]},
      {"name": "Dead", "clip": "Death"}],
    "anyState": [{"to": "Dead", "conditions": [{"parameter": "Dead"}]}]}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Register<Receiver>("AnimatorTestReceiver")
        .EntryPoint("ActBegin", &Receiver::ActBegin)
        .EntryPoint("ActTimer", &Receiver::ActTimer)
        .EntryPoint("ActTrigger", &Receiver::ActTrigger)
        .EntryPoint("ActEnd", &Receiver::ActEnd)
        .EntryPoint("Note", &Receiver::Note)
        .EntryPoint("Die", &Receiver::Die);
    Animator::Register();
    Receiver::mHeard.clear();
    mController = AnimatorController::Parse(kController, "Test.json");
    ASSERT_TRUE(mController);
  }

  Animator& Make(const char* name) {
    GameObject* object = GameObject::Create(name);
    auto* animator = object->AddComponent<Animator>();
    (void)ComponentRegistry::Add(*object, "AnimatorTestReceiver");
    animator->SetController(mController);
    return *animator;
  }
  // Steps of 1/16 s, exact in binary.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 16.0f);
  }
  // The frame of the first line heard that ends with `what`, or -1.
  static int64_t FrameOf(const std::string& what) {
    for (const std::string& line : Receiver::mHeard)
      if (line.size() > what.size() && line.ends_with(" " + what)) return std::stoll(line);
    return -1;
  }
  static Lines Fired() {  // the animator record's enters, exits and events
    Lines out;
    for (const AnimatorRecord& r : Animator::Records())
      if (r.call == "Enter" || r.call == "Exit" || r.call == "Event") out.push_back(r.ToString());
    return out;
  }

  Engine engine;
  std::shared_ptr<const AnimatorController> mController;
};

TEST_F(AnimatorTest, ActTriggerFiresAtItsTimeOverThePlayRate) {
  // Frames after the act state was entered (the frame ActBegin fired in).
  struct Case {
    float rate;
    int64_t trigger;
    int64_t end;
  };
  for (const Case& c : std::vector<Case>{{1.0f, 16, 32}, {2.0f, 8, 16}, {0.5f, 32, 64}}) {
    Receiver::mHeard.clear();
    Animator& a = Make("Hero");
    Steps(1);
    a.SetFloat("ActPlayRate", c.rate);
    a.SetTrigger("Act");
    Steps(80);
    int64_t begin = FrameOf("ActBegin");
    ASSERT_GE(begin, 0) << c.rate;
    EXPECT_EQ(FrameOf("ActTimer 0.75") - begin, 4 / c.rate) << c.rate;
    EXPECT_EQ(FrameOf("ActTrigger") - begin, c.trigger) << c.rate;
    EXPECT_EQ(FrameOf("ActEnd") - begin, c.end) << c.rate;
    EXPECT_FALSE(a.GetBool("Act"));  // consumed by the transition
    Object::DestroyImmediate(&a.gameObject());
  }
}

TEST_F(AnimatorTest, PlayRateChangedMidClipRescalesTheEventsStillAhead) {
  // Frames of 1/16 s: half a second at rate 1, then rate 2 (the trigger at 1 s of clip
  // time is 0.25 s away), then rate 0.5 (the end at 2 s is 2 s away).
  Animator& a = Make("Hero");
  a.Play("Act");
  Steps(8);
  const int64_t begin = FrameOf("ActBegin");
  ASSERT_GE(begin, 0);
  EXPECT_EQ(FrameOf("ActTimer 0.75") - begin, 3);  // 0.25 s at rate 1
  a.SetFloat("ActPlayRate", 2.0f);
  Steps(4);
  EXPECT_EQ(FrameOf("ActTrigger") - begin, 11);
  a.SetFloat("ActPlayRate", 0.5f);
  Steps(40);
  EXPECT_EQ(FrameOf("ActEnd") - begin, 43);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesScaledAnimatorsOnly) {
  Animator& scaled = Make("Scaled");
  Animator& unscaled = Make("Unscaled");
  unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  Animator& stopped = Make("Stopped");
  stopped.SetSpeed(0.0f);
  Steps(1);
  Time::SetTimeScale(0.0f);
  for (Animator* a : {&scaled, &unscaled, &stopped}) a->SetTrigger("Act");
  Steps(24);
  // Entering happens whatever the time; only the unscaled one's act clip moved on:
  // start notes ×3, ActBegin ×3, then its timer and trigger.
  EXPECT_EQ(Receiver::mHeard.size(), 8u);
  EXPECT_EQ(scaled.GetNextAnimatorStateInfo(0).normalizedTime, 0.0);
  EXPECT_EQ(stopped.GetNextAnimatorStateInfo(0).normalizedTime, 0.0);
  EXPECT_TRUE(unscaled.GetCurrentAnimatorStateInfo(0).IsName("Act"));
  EXPECT_EQ(unscaled.GetCurrentAnimatorStateInfo(0).nameHash, Animator::StringToHash("Act"));
  // Entered in frame 2, advanced in the 23 frames after: 1.4375 s of its 2 s clip.
  EXPECT_DOUBLE_EQ(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.71875);

  Time::SetTimeScale(1.0f);
  Receiver::mHeard.clear();
  const int64_t f = Time::frameCount();
  Steps(16);
  // The scaled act starts from 0; the unscaled one ends 0.5625 s on and returns to Idle.
  EXPECT_EQ(Receiver::mHeard, (Lines{fmt::format("{} ActTimer 0.75", f + 4), fmt::format("{} ActEnd", f + 9),
                                     fmt::format("{} Note start", f + 9), fmt::format("{} ActTrigger", f + 16)}));
  EXPECT_TRUE(stopped.IsInTransition(0));
}

TEST_F(AnimatorTest, OverrideSlotChangesClipLengthAndEvents) {
  Animator& a = Make("Hero");
  auto overrides = std::make_shared<AnimatorOverrideController>(mController);
  overrides->SetClip("ActOnce", mController->FindClip("ActLong"));
  a.SetOverrideController(overrides);
  a.Play("Act");
  Steps(1);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 4.0);
  Steps(60);
  // The long clip's trigger at 3 s; a played state advances in the frame it is entered.
  EXPECT_EQ(FrameOf("ActTrigger"), 48);
  EXPECT_EQ(FrameOf("ActBegin"), -1);  // the slot's own events are gone

  overrides->SetClip("ActOnce", nullptr);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 2.0);
  EXPECT_FALSE(overrides->GetClip("ActOnce"));
}

// The clip a playing state reads follows every change: an override set, replaced by
// another (whose slots changed as often), cleared, and a slot changed on an override
// while another animator does not use it.
TEST_F(AnimatorTest, StateClipFollowsOverridesAsTheyAreSetReplacedAndChanged) {
  Animator& a = Make("Hero");
  a.Play("Act");
  Steps(1);
  auto clip = [&](const char* name) { return mController->FindClip(name); };
  auto first = std::make_shared<AnimatorOverrideController>(mController);
  auto second = std::make_shared<AnimatorOverrideController>(mController);
  first->SetClip("ActOnce", clip("ActLong"));
  second->SetClip("ActOnce", clip("Death"));
  struct Case {
    std::function<void()> change;
    double length;
    bool loop;
  };
  const Case cases[] = {
      {[] {}, 2.0, false},
      {[&] { a.SetOverrideController(first); }, 4.0, false},
      {[&] { a.SetOverrideController(second); }, 1.0, false},
      {[&] { first->SetClip("ActOnce", clip("Idle")); }, 1.0, false},  // not the one in use
      {[&] { a.SetOverrideController(nullptr); }, 2.0, false},
      {[&] { a.SetOverrideController(first); }, 1.0, true},
      {[&] { first->SetClip("ActOnce", nullptr); }, 2.0, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].change();
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Act")) << i;
    EXPECT_EQ(info.length, cases[i].length) << i;
    EXPECT_EQ(info.loop, cases[i].loop) << i;
  }
}

// A slot's change reaches the states that play it under the controller set now, though
// the same slot was changed under another controller before.
TEST_F(AnimatorTest, SlotChangesReachTheStatesOfANewController) {
  auto other = AnimatorController::Parse(R"({
    "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "ActOnce", "length": 2},
              {"name": "ActLong", "length": 4}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Idle"}, {"name": "Act", "clip": "ActOnce"}]}]})",
                                         "Other.json");
  ASSERT_TRUE(other);
  Animator& a = Make("Hero");
  for (const auto& controller : {mController, other, mController}) {
    auto overrides = std::make_shared<AnimatorOverrideController>(controller);
    a.SetOverrideController(overrides);
    a.Play("Act");
    a.Advance(0.0);
    ASSERT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 2.0) << controller->name();
    overrides->SetClip("ActOnce", controller->FindClip("ActLong"));
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 4.0) << controller->name();
    overrides->SetClip("ActOnce", nullptr);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 2.0) << controller->name();
  }
}

// Transitions that failed in a state keep being tested as the parameters change: each
// kind of write, made after advances that found nothing to take, is taken on the next.
TEST_F(AnimatorTest, EveryParameterWriteIsSeenAfterAdvancesThatTookNothing) {
  auto controller = AnimatorController::Parse(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Flag", "type": "bool"},
                   {"name": "Speed", "type": "float"}, {"name": "Mode", "type": "int"}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "transitions": [
           {"to": "Triggered", "conditions": [{"parameter": "Go"}]},
           {"to": "Flagged", "conditions": [{"parameter": "Flag", "equals": true}]},
           {"to": "Fast", "conditions": [{"parameter": "Speed", "greater": 0.5}]},
           {"to": "Moded", "conditions": [{"parameter": "Mode", "equals": 2}]}]},
        {"name": "Triggered", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Go"}]}]},
        {"name": "Flagged"}, {"name": "Fast"}, {"name": "Moded"}]}]})",
                                              "Quiet.json");
  ASSERT_TRUE(controller);
  struct Case {
    std::function<void(Animator&)> write;
    const char* state;
  };
  const Case cases[] = {
      {[](Animator& a) { a.SetTrigger("Go"); }, "Triggered"},
      {[](Animator& a) { a.SetBool("Flag", true); }, "Flagged"},
      {[](Animator& a) { a.SetFloat("Speed", 0.75f); }, "Fast"},
      {[](Animator& a) { a.SetInteger("Mode", 2); }, "Moded"},
  };
  for (const Case& c : cases) {
    auto* a = GameObject::Create(c.state)->AddComponent<Animator>();
    a->SetController(controller);
    a->SetFloat("Speed", 0.25f);
    a->SetInteger("Mode", 1);
    for (int i = 0; i < 3; ++i) a->Advance(0.125);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << c.state;
    c.write(*a);
    a->Advance(0.125);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.state;
  }
  // The trigger the transition consumed, set again once the next state found nothing.
  auto* a = GameObject::Create("Again")->AddComponent<Animator>();
  a->SetController(controller);
  a->Advance(0.125);
  a->SetTrigger("Go");
  a->Advance(0.125);
  a->Advance(0.125);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Triggered"));
  a->SetTrigger("Go");
  a->Advance(0.125);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// A quiet state tries again only the transitions whose parameters changed: a write
// reaches every layer, one made while another state played is still seen on return,
// and parameters past the 63rd (sharing one bit) are seen too. Ids find each of many
// parameters, whose ids collide in their low bits.
TEST_F(AnimatorTest, QuietStatesSeeTheWritesOfTheirOwnParametersWhereverMade) {
  std::string parameters = R"({"name": "Go", "type": "trigger"}, {"name": "Back", "type": "trigger"})";
  for (int i = 0; i < 70; ++i) parameters += fmt::format(R"(, {{"name": "P{}", "type": "float"}})", i);
  auto controller = AnimatorController::Parse(fmt::format(R"({{
    "parameters": [{}],
    "layers": [
      {{"name": "Base", "defaultState": "Idle", "states": [
        {{"name": "Idle", "transitions": [
           {{"to": "Away", "conditions": [{{"parameter": "Go"}}]}},
           {{"to": "Mid", "conditions": [{{"parameter": "P3", "greater": 0.5}}]}},
           {{"to": "High", "conditions": [{{"parameter": "P69", "greater": 0.5}}]}},
           {{"to": "Above", "conditions": [{{"parameter": "P5", "greater": 0.5}}]}},
           {{"to": "Below", "conditions": [{{"parameter": "P5", "less": -0.5}}]}},
           {{"to": "On", "conditions": [{{"parameter": "P5", "equals": 0.25}}]}}]}},
        {{"name": "Away", "transitions": [{{"to": "Idle", "conditions": [{{"parameter": "Back"}}]}}]}},
        {{"name": "Mid"}}, {{"name": "High"}}, {{"name": "Above"}}, {{"name": "Below"}}, {{"name": "On"}}]}},
      {{"name": "Upper", "defaultState": "Rest", "states": [
        {{"name": "Rest", "transitions": [{{"to": "Up", "conditions": [{{"parameter": "P3", "greater": 0.5}}]}}]}},
        {{"name": "Up"}}]}}]}})",
                                                          parameters),
                                              "Many.json");
  ASSERT_TRUE(controller);
  auto state = [](const Animator* a, int layer) { return a->GetCurrentAnimatorStateInfo(layer).name; };

  auto* ids = GameObject::Create("Ids")->AddComponent<Animator>();
  ids->SetController(controller);
  for (int i = 0; i < 70; ++i) ids->SetFloat(Animator::StringToHash(fmt::format("P{}", i)), 0.25f * i);
  for (int i = 0; i < 70; ++i) {
    EXPECT_EQ(ids->GetFloat(Animator::StringToHash(fmt::format("P{}", i))), 0.25f * i) << i;
    EXPECT_EQ(ids->GetFloat(fmt::format("P{}", i)), 0.25f * i) << i;
  }
  EXPECT_FALSE(ids->HasParameter(Animator::StringToHash("P70")));

  // Both layers leave on the one write.
  auto* both = GameObject::Create("Both")->AddComponent<Animator>();
  both->SetController(controller);
  for (int i = 0; i < 3; ++i) both->Advance(0.125);
  both->SetFloat("P0", 1.0f);  // read by no transition
  both->Advance(0.125);
  ASSERT_EQ(state(both, 0), "Idle");
  both->SetFloat("P3", 1.0f);
  both->Advance(0.125);
  EXPECT_EQ(state(both, 0), "Mid");
  EXPECT_EQ(state(both, 1), "Up");

  // Written while away, the parameter past the 63rd leads on once back.
  auto* back = GameObject::Create("Back")->AddComponent<Animator>();
  back->SetController(controller);
  for (int i = 0; i < 3; ++i) back->Advance(0.125);
  back->SetTrigger("Go");
  back->Advance(0.125);
  ASSERT_EQ(state(back, 0), "Away");
  back->SetFloat("P69", 1.0f);
  back->SetTrigger("Back");
  back->Advance(0.125);
  ASSERT_EQ(state(back, 0), "Idle");
  back->Advance(0.125);
  EXPECT_EQ(state(back, 0), "High");
  EXPECT_EQ(state(back, 1), "Rest");

  // A new value on the same side of every threshold changes nothing; one across a
  // threshold, onto one or from NaN is tried again.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float from, to;
    const char* state;
  };
  const Case cases[] = {{0.0f, 0.4f, "Idle"},  {0.0f, 0.75f, "Above"}, {0.4f, -0.75f, "Below"}, {0.1f, 0.25f, "On"},
                        {nan, 0.75f, "Above"}, {0.1f, nan, "Idle"},    {-0.4f, -0.6f, "Below"}, {0.3f, 0.45f, "Idle"}};
  for (const Case& c : cases) {
    auto* a = GameObject::Create("Sides")->AddComponent<Animator>();
    a->SetController(controller);
    a->SetFloat("P5", c.from);
    for (int i = 0; i < 2; ++i) a->Advance(0.125);
    ASSERT_EQ(state(a, 0), "Idle") << c.from;
    a->SetFloat("P5", c.to);
    a->Advance(0.125);
    EXPECT_EQ(state(a, 0), c.state) << c.from << " -> " << c.to;
  }
}

// A parameter found by id, and the interval of values that crosses none of its
// thresholds, belong to the controller they were found in: a new controller that puts
// the id at another index, gives it another type or other thresholds is heard at once.
TEST_F(AnimatorTest, ParameterIdsAndThresholdsFollowANewController) {
  auto controller = [](const char* parameters, double threshold) {
    return AnimatorController::Parse(fmt::format(R"({{
      "parameters": [{}],
      "layers": [{{"name": "Base", "defaultState": "Idle", "states": [
          {{"name": "Idle", "transitions": [{{"to": "Up", "conditions": [{{"parameter": "X", "greater": {}}}]}}]}},
          {{"name": "Up"}}]}}]}})",
                                                 parameters, threshold),
                                     "Ids.json");
  };
  auto first = controller(R"({"name": "X", "type": "float"}, {"name": "Y", "type": "float"})", 0.5);
  auto second = controller(R"({"name": "Y", "type": "int"}, {"name": "X", "type": "float", "default": 0.05})", 0.15);
  auto third = controller(R"({"name": "X", "type": "int"}, {"name": "Y", "type": "float"})", 0.0);
  ASSERT_TRUE(first && second && third);
  const int x = Animator::StringToHash("X");
  const int y = Animator::StringToHash("Y");
  auto* a = GameObject::Create("Ids")->AddComponent<Animator>();
  a->SetController(first);
  a->SetFloat(x, 0.1f);
  a->SetFloat(y, 2.0f);
  a->SetFloat(x, 0.2f);  // below 0.5 as before
  a->Advance(0.125);
  a->Advance(0.125);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  a->SetController(second);
  EXPECT_EQ(a->GetFloat(x), 0.05f);
  a->SetFloat(x, 0.1f);
  a->Advance(0.125);
  a->Advance(0.125);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetFloat(x, 0.2f);  // across 0.15
  a->Advance(0.125);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Up"));
  {
    LogCapture log;
    a->SetFloat(y, 1.0f);  // an int here
    EXPECT_TRUE(log.Contains("wrong type of parameter \"Y\""));
  }
  EXPECT_EQ(a->GetInteger(y), 0);

  a->SetController(third);
  {
    LogCapture log;
    a->SetFloat(x, 1.0f);
    EXPECT_TRUE(log.Contains("wrong type of parameter \"X\""));
  }
  a->SetFloat(y, 3.0f);
  EXPECT_EQ(a->GetFloat(y), 3.0f);
  a->SetInteger(x, 1);
  a->Advance(0.125);
  a->Advance(0.125);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Up"));
}

TEST_F(AnimatorTest, CrossFadeKeepsTheOutgoingStateFiringUntilTheFadeEnds) {
  Animator& a = Make("Hero");
  a.Advance(0.0);
  a.Advance(0.375);
  a.SetTrigger("Act");
  a.Advance(0.0);  // no time passes: the transition starts, the fade has not moved
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Act"));
  // Idle crosses 0.5 at 0.125 into this advance; the fade ends at 0.25, where Idle
  // exits before the act clip's own event at that time.
  a.Advance(0.25);
  EXPECT_FALSE(a.IsInTransition(0));
  a.Advance(1.0);  // Idle would have looped at 1.0 had it not exited
  EXPECT_EQ(Fired(), (Lines{"0 Enter Hero Idle 0", "0 Event Hero Note start", "0 Enter Hero Act 0",
                            "0 Event Hero ActBegin", "0 Event Hero Note half", "0 Exit Hero Idle 0",
                            "0 Event Hero ActTimer 0.75", "0 Event Hero ActTrigger"}));
}

TEST_F(AnimatorTest, LoopingClipFiresEveryLoopInTimeOrder) {
  Animator& a = Make("Hero");
  a.Advance(0.0);
  a.Advance(2.25);
  EXPECT_EQ(Receiver::mHeard, (Lines{"0 Note start", "0 Note half", "0 Note start", "0 Note half", "0 Note start"}));
  EXPECT_DOUBLE_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.25);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset) {
  Animator& a = Make("Hero");
  a.Advance(0.0);
  a.SetTrigger("Act");
  a.SetTrigger("Act");
  a.Advance(0.0);
  a.Advance(3.0);  // fade, act clip, back to Idle
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(std::count(Receiver::mHeard.begin(), Receiver::mHeard.end(), "0 ActBegin"), 1);

  a.SetTrigger("Act");
  a.ResetTrigger("Act");
  a.Advance(0.0);
  EXPECT_FALSE(a.IsInTransition(0));

  // Set while the act plays, which has no use for it: it waits for Idle.
  a.SetTrigger("Act");
  a.Advance(0.0);
  a.SetTrigger("Act");
  a.Advance(1.0);
  EXPECT_TRUE(a.GetBool("Act"));
  a.Advance(1.5);  // the act ends and Idle is entered
  EXPECT_TRUE(a.GetBool("Act"));
  a.Advance(0.0);  // Idle takes the waiting trigger
  EXPECT_FALSE(a.GetBool("Act"));
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Act"));
}

// The one-call locomotion write does what its three writes do one by one: the same
// weight (clamped), values, records in the same order, and warnings for a missing layer
// or parameter; without its weight it leaves the layer alone.
TEST_F(AnimatorTest, LayerWeightAndFloatsInOneCallWriteAsTheSeparateCalls) {
  const int speed = Animator::StringToHash("ActPlayRate");
  const int missing = Animator::StringToHash("Nothing");
  struct Case {
    bool withWeight;
    int layer;
    float weight;
    int idB;
  };
  const Case cases[] = {{true, 0, 0.25f, speed},
                        {true, 0, 7.0f, speed},
                        {false, 0, 0.5f, speed},
                        {true, 3, 0.5f, speed},
                        {true, 0, -1.0f, missing}};
  for (const Case& c : cases) {
    const std::string what = fmt::format("weight {} {} {}", c.withWeight, c.layer, c.weight);
    Animator& one = Make("Hero");
    Animator& three = Make("Hero");
    one.SetLayerWeight(0, 0.75f);
    three.SetLayerWeight(0, 0.75f);
    Animator::ClearRecords();
    Lines oneLog;
    {
      LogCapture log;
      one.SetLayerWeightAndFloats(c.withWeight, c.layer, c.weight, speed, 1.5f, c.idB, 2.5f);
      for (const LogCapture::Entry& e : log.Entries()) oneLog.push_back(e.message);
    }
    const Lines oneRecords = Animator::RecordLines();
    Animator::ClearRecords();
    Lines threeLog;
    {
      LogCapture log;
      if (c.withWeight) three.SetLayerWeight(c.layer, c.weight);
      three.SetFloat(speed, 1.5f);
      three.SetFloat(c.idB, 2.5f);
      for (const LogCapture::Entry& e : log.Entries()) threeLog.push_back(e.message);
    }
    EXPECT_EQ(oneRecords, Animator::RecordLines()) << what;
    EXPECT_EQ(oneLog, threeLog) << what;
    EXPECT_EQ(one.GetLayerWeight(0), three.GetLayerWeight(0)) << what;
    EXPECT_EQ(one.GetFloat(speed), three.GetFloat(speed)) << what;
  }
}

// A layer's weight is clamped to [0, 1] to the bit, as std::clamp does (-0 and values
// just inside a bound kept), and an infinity or NaN reads as 0; both writes agree.
TEST_F(AnimatorTest, LayerWeightIsClampedToTheBitAndNonFiniteWeightsAreZero) {
  using Limits = std::numeric_limits<float>;
  const float belowOne = std::nextafter(1.0f, 0.0f);
  const struct {
    float weight;
    float expected;
  } cases[] = {{0.5f, 0.5f},
               {0.0f, 0.0f},
               {-0.0f, -0.0f},
               {1.0f, 1.0f},
               {belowOne, belowOne},
               {std::nextafter(1.0f, 2.0f), 1.0f},
               {Limits::denorm_min(), Limits::denorm_min()},
               {-Limits::denorm_min(), 0.0f},
               {-3.0f, 0.0f},
               {7.0f, 1.0f},
               {Limits::max(), 1.0f},
               {Limits::lowest(), 0.0f},
               {Limits::infinity(), 0.0f},
               {-Limits::infinity(), 0.0f},
               {Limits::quiet_NaN(), 0.0f},
               {-Limits::quiet_NaN(), 0.0f}};
  const int speed = Animator::StringToHash("ActPlayRate");
  Animator& a = Make("Hero");
  for (const auto& c : cases) {
    const uint32_t expected = std::bit_cast<uint32_t>(c.expected);
    a.SetLayerWeight(0, 0.25f);  // a value unlike every expected one
    a.SetLayerWeight(0, c.weight);
    EXPECT_EQ(std::bit_cast<uint32_t>(a.GetLayerWeight(0)), expected) << c.weight;
    a.SetLayerWeight(0, 0.25f);
    a.SetLayerWeightAndFloats(true, 0, c.weight, speed, 1.0f, speed, 1.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(a.GetLayerWeight(0)), expected) << c.weight;
  }
}

TEST_F(AnimatorTest, ParametersConditionsPlayAndHooks) {
  Animator& a = Make("Hero");
  EXPECT_TRUE(a.HasParameter("Mode"));
  EXPECT_TRUE(a.HasParameter(Animator::StringToHash("ActPlayRate")));
  EXPECT_FALSE(a.HasParameter("Speed"));
  EXPECT_EQ(a.GetInteger("Mode"), 3);
  a.SetFloat(Animator::StringToHash("ActPlayRate"), 1.5f);
  EXPECT_EQ(a.GetFloat("ActPlayRate"), 1.5f);
  {
    LogCapture log;
    a.SetFloat("Mode", 2.0f);  // an int parameter: refused
    a.SetBool("Nothing", true);
    EXPECT_TRUE(log.Contains("wrong type of parameter \"Mode\""));
    EXPECT_TRUE(log.Contains("no parameter \"Nothing\""));
  }
  EXPECT_EQ(a.GetInteger("Mode"), 3);

  Lines hooks;
  GameObject* owner = GameObject::Create("Owner");
  a.AddStateEnterListener(nullptr, [&](int, const AnimatorStateInfo& s) { hooks.push_back("enter " + s.name); });
  a.AddStateExitListener(owner, [&](int, const AnimatorStateInfo& s) { hooks.push_back("exit " + s.name); });
  a.Play("Act", 0, 0.5f);  // at 1 s of the act clip: its trigger fires on entry
  a.Advance(0.0);
  EXPECT_EQ(Receiver::mHeard, (Lines{"0 ActTrigger"}));
  a.Play("Idle");
  Object::DestroyImmediate(owner);  // its exit hook goes with it
  a.Advance(0.0);
  EXPECT_EQ(hooks, (Lines{"enter Act", "enter Idle"}));

  // Any-state transition on a bool; a layer of weight 0 fires no events.
  a.SetLayerWeight(0, 0.0f);
  a.SetBool("Dead", true);
  a.Advance(0.0);
  a.Advance(1.0);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Dead"));
  EXPECT_TRUE(a.gameObject().IsAlive());
}

TEST_F(AnimatorTest, ReceiverDestroyingTheObjectEndsTheAdvance) {
  Animator& a = Make("Hero");
  Ref<Animator> ref(&a);
  a.SetBool("Dead", true);
  Steps(1);        // Idle, then at once Dead
  a.Advance(1.0);  // Die at 0.5 destroys the object; the note at 0.75 never fires
  EXPECT_FALSE(ref);
  EXPECT_EQ(Receiver::mHeard, (Lines{"1 Note start"}));
  Steps(2);
}

TEST_F(AnimatorTest, AnimatorsDestroyedBeforeTheirTurnAreSkippedAndDropped) {
  // The first animator's entering Dead destroys the second's object at once, in the
  // same pass, before the second would have entered Act; one destroyed between steps is
  // passed by too, and animators made later still advance.
  Animator& killer = Make("Killer");
  Animator& victim = Make("Victim");
  Ref<Animator> victimRef(&victim);
  Steps(1);
  Receiver::mHeard.clear();
  killer.AddStateEnterListener(nullptr, [&](int, const AnimatorStateInfo& info) {
    if (info.IsName("Dead")) Object::DestroyImmediate(&victim.gameObject());
  });
  killer.SetBool("Dead", true);
  victim.SetTrigger("Act");
  Steps(1);
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(FrameOf("ActBegin"), -1);
  Object::DestroyImmediate(&Make("Brief").gameObject());
  Animator& later = Make("Later");
  later.SetTrigger("Act");
  Steps(2);
  EXPECT_EQ(Receiver::mHeard, (Lines{"3 Note start", "3 ActBegin"}));
  EXPECT_TRUE(later.IsInTransition(0));
}

TEST_F(AnimatorTest, StateSpeedParameterFollowsANewController) {
  // The same state's speed parameter sits at another index in the second controller.
  auto controller = [](const char* parameters) {
    return AnimatorController::Parse(fmt::format(R"({{
      "parameters": [{}],
      "clips": [{{"name": "Walk", "length": 4, "loop": true}}],
      "layers": [{{"name": "Base", "defaultState": "Walk", "states": [
          {{"name": "Walk", "clip": "Walk", "speedParameter": "Rate"}}]}}]}})",
                                                 parameters),
                                     "Rate.json");
  };
  auto first = controller(R"({"name": "Rate", "type": "float", "default": 1})");
  auto second = controller(
      R"({"name": "Other", "type": "float", "default": 3}, {"name": "Rate", "type": "float", "default": 0.5})");
  ASSERT_TRUE(first && second);
  auto* a = GameObject::Create("Rate")->AddComponent<Animator>();
  a->SetController(first);
  a->Advance(0.0);
  a->Advance(1.0);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25);
  a->SetFloat("Rate", 2.0f);
  a->Advance(1.0);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75);

  a->SetController(second);
  a->Advance(0.0);
  a->Advance(1.0);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125);
  a->SetFloat("Other", 8.0f);
  a->SetFloat("Rate", 4.0f);
  a->Advance(1.0);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.125);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, 4.0f);
}

TEST_F(AnimatorTest, BadControllerDataIsRefusedWithFileAndPath) {
  struct Case {
    const char* json;
    const char* error;
  };
  const char* clip = R"("clips": [{"name": "C", "length": 1}])";
  auto layers = [](const char* states) {
    return std::string(R"("layers": [{"name": "L", "states": [)") + states + "]}]";
  };
  std::vector<std::pair<std::string, std::string>> cases = {
      {"{not json", "not valid JSON"},
      {"[]", ": expects an object"},
      {"{}", "/layers: needs at least one layer"},
      {"{" + layers(R"({"name": "S", "clip": "Missing"})") + "}", "/layers/0/states/0/clip: names no clip \"Missing\""},
      {"{" + std::string(clip) + "," +
           layers(R"({"name": "S", "clip": "C", "transitions": [{"to": "T", "exitTime": 1}]})") + "}",
       "/layers/0/states/0/transitions/0/to: names no state \"T\""},
      {"{" + layers(R"({"name": "S", "transitions": [{"to": "S"}]})") + "}",
       "/layers/0/states/0/transitions/0: needs conditions or an exit time"},
      {R"({"parameters": [{"name": "F", "type": "float"}], )" +
           layers(R"({"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "F"}]}]})") + "}",
       "/layers/0/states/0/transitions/0/conditions/0: needs equals"},
      {R"({"parameters": [{"name": "B", "type": "bool"}], )" +
           layers(R"({"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "B", "greater": 1}]}]})") +
           "}",
       "/layers/0/states/0/transitions/0/conditions/0/greater: does not apply"},
      {R"({"parameters": [{"name": "P", "type": "trigger"}, {"name": "P", "type": "bool"}]})",
       "/parameters/1/name: repeats \"P\""},
      {R"({"parameters": [{"name": "P", "type": "vector"}]})", "/parameters/0/type: expects trigger"},
      {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
       "/clips/0/events/0/time: is out of range"},
      {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 0, "function": "F", "int": 1, "string": "x"}]}]})",
       "/clips/0/events/0: takes at most one"},
      {R"({"clips": [{"name": "C", "length": -1}]})", "/clips/0/length: is out of range"},
  };
  for (const auto& [json, error] : cases) {
    LogCapture log;
    EXPECT_FALSE(AnimatorController::Parse(json, "Bad.json")) << json;
    EXPECT_TRUE(log.Contains("AnimatorController Bad.json: ")) << json;
    EXPECT_TRUE(log.Contains(error)) << json << "\n" << (log.Entries().empty() ? "" : log.Entries()[0].message);
  }
}

TEST_F(AnimatorTest, LoadsByResourcePathAndSurvivesABadOne) {
  TempFolder temp("animator");
  Resources::SetRoot(temp.path());
  std::filesystem::create_directories(temp / "Character");
  ASSERT_TRUE(Files::WriteText(temp / "Character/BattleAnimController.json", kController));
  ASSERT_TRUE(
      Files::WriteText(temp / "Character/Broken.json", R"({"layers": [{"name": "L", "states": [{"name": 5}]}]})"));

  GameObject* object = GameObject::Create("Hero");
  auto* animator = static_cast<Animator*>(ComponentRegistry::Add(*object, "Animator"));
  ASSERT_TRUE(animator);
  std::string error;
  ASSERT_TRUE(ComponentRegistry::FindFor(*animator)
                  ->FindProperty("controller")
                  ->fromJson(animator, nlohmann::ordered_json("Character/BattleAnimController"), error));
  ASSERT_TRUE(animator->controller());
  EXPECT_EQ(animator->controller()->name(), "Character/BattleAnimController");
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  LogCapture log;
  animator->SetControllerPath("Character/Broken");
  EXPECT_TRUE(log.Contains("Character/Broken.json: /layers/0/states/0/name: expects a non-empty string"));
  EXPECT_FALSE(animator->controller());
  EXPECT_EQ(animator->controllerPath(), "Character/Broken");
  animator->SetControllerPath("Character/Missing");
  EXPECT_TRUE(log.Contains("\"Character/Missing\" not found"));
  animator->SetTrigger("Act");  // warned, nothing else
  animator->Play("Idle");
  Steps(2);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "");
  Resources::Clear();
}

}  // namespace

// The record names the object by its path as it stands at each write, however the
// object or an ancestor was renamed or moved since the last one.
TEST_F(AnimatorTest, RecordTargetFollowsRenamesAndReparenting) {
  GameObject* squad = GameObject::Create("Squad");
  GameObject* other = GameObject::Create("Other");
  Animator& a = Make("Hero");
  a.gameObject().SetParent(squad);
  auto target = [&] {
    a.SetFloat("ActPlayRate", 1.5f);
    return Animator::Records().back().target;
  };
  EXPECT_EQ(target(), "Squad/Hero");
  EXPECT_EQ(target(), "Squad/Hero");
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* path;
  };
  const std::vector<Case> cases = {
      {"renamed", [&] { a.gameObject().SetName("Knight"); }, "Squad/Knight"},
      {"parent renamed", [&] { squad->SetName("Band"); }, "Band/Knight"},
      {"reparented", [&] { a.gameObject().SetParent(other); }, "Other/Knight"},
      {"parent moved under another", [&] { other->SetParent(squad); }, "Band/Other/Knight"},
      {"made a root", [&] { a.gameObject().SetParent(nullptr); }, "Knight"},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(target(), c.path) << c.what;
  }
}

// An advance skips the search for events when none lies before the next one it found;
// whatever moves that next event closer makes the following advances search again.
TEST_F(AnimatorTest, EventsAheadFireAfterTheClipOrTheTimeChanged) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> run;
    Lines heard;
  };
  const Case cases[] = {
      {"small steps over loops of a looping clip",
       [](Animator& a) {
         for (int i = 0; i < 18; ++i) a.Advance(0.125);
       },
       {"0 Note start", "0 Note half", "0 Note start", "0 Note half", "0 Note start"}},
      {"the slot's clip replaced by one with an event nearer",
       [&](Animator& a) {
         auto overrides = std::make_shared<AnimatorOverrideController>(mController);
         overrides->SetClip("ActOnce", mController->FindClip("ActLong"));  // its trigger at 3 s
         a.SetOverrideController(overrides);
         a.Play("Act");
         a.Advance(0.5);
         overrides->SetClip("ActOnce", mController->FindClip("ActOnce"));  // its trigger at 1 s
         a.Advance(0.75);
       },
       {"0 ActTrigger"}},
      {"another slot changed, then the state's own",
       [&](Animator& a) {
         auto overrides = std::make_shared<AnimatorOverrideController>(mController);
         overrides->SetClip("ActOnce", mController->FindClip("ActLong"));
         a.SetOverrideController(overrides);
         a.Play("Act");
         a.Advance(0.5);
         overrides->SetClip("Idle", mController->FindClip("Death"));
         a.Advance(0.25);
         overrides->SetClip("ActOnce", mController->FindClip("ActOnce"));
         a.Advance(0.5);
       },
       {"0 ActTrigger"}},
      {"the slot of the state fading out changed mid-fade",
       [&](Animator& a) {
         auto overrides = std::make_shared<AnimatorOverrideController>(mController);
         a.SetOverrideController(overrides);
         a.Advance(0.0625);
         a.SetTrigger("Act");
         a.Advance(0.0625);                                             // Idle at 0.125 fades out, its next note at 0.5
         overrides->SetClip("Idle", mController->FindClip("ActOnce"));  // a timer at 0.25
         a.Advance(0.125);
       },
       {"0 Note start", "0 ActBegin", "0 ActTimer 0.75"}},
      {"time run backwards and forwards again",
       [](Animator& a) {
         a.Play("Act");
         a.Advance(1.5);
         a.SetFloat("ActPlayRate", -1.0f);
         a.Advance(1.0);
         a.SetFloat("ActPlayRate", 1.0f);
         a.Advance(0.625);
       },
       {"0 ActBegin", "0 ActTimer 0.75", "0 ActTrigger", "0 ActTrigger"}},
      {"a layer silenced by weight 0, then given its weight back",
       [](Animator& a) {
         a.Play("Act");
         a.SetLayerWeight(0, 0.0f);
         a.Advance(0.5);
         a.SetLayerWeight(0, 1.0f);
         a.Advance(0.75);
       },
       {"0 ActTrigger"}},
  };
  for (const Case& c : cases) {
    Receiver::mHeard.clear();
    c.run(Make("Hero"));
    EXPECT_EQ(Receiver::mHeard, c.heard) << c.what;
  }
}

// A layer that advanced quietly for a while (its answer kept) hears every change made
// to what its quiet test reads: its weight either way, an override's clip, a Play
// request.
TEST_F(AnimatorTest, LongQuietStretchesFollowWeightOverrideAndPlay) {
  struct Case {
    const char* what;
    const char* actClip;  // in the act slot at first
    std::function<void(Animator&, AnimatorOverrideController&)> change;
    Lines heard;  // after the change, "<frames since the change> <function>"
  };
  const Case cases[] = {
      {"silenced past the trigger, then given its weight back before the end",
       "ActOnce",
       [&](Animator& a, AnimatorOverrideController&) {
         a.SetLayerWeight(0, 0.0f);
         Steps(12);  // clip time 0.5 to 1.25: the trigger passes unheard
         a.SetLayerWeight(0, 1.0f);
       },
       {"23 ActEnd", "23 Note", "31 Note", "39 Note"}},
      {"an idle loop silenced over a note, then heard again",
       "ActOnce",
       [&](Animator& a, AnimatorOverrideController&) {
         a.Play("Idle");
         Steps(4);
         a.SetLayerWeight(0, 0.0f);
         Steps(8);  // clip time 0.25 to 0.75: the note at 0.5 passes unheard
         a.SetLayerWeight(0, 1.0f);
       },
       {"1 Note", "16 Note", "24 Note", "32 Note", "40 Note"}},
      {"the act slot given a clip whose trigger lies nearer",
       "ActLong",
       [&](Animator&, AnimatorOverrideController& overrides) {
         overrides.SetClip("ActOnce", mController->FindClip("ActOnce"));
       },
       {"7 ActTrigger", "23 ActEnd", "23 Note"}},
      {"the act played again from its start",
       "ActOnce",
       [&](Animator& a, AnimatorOverrideController&) { a.Play("Act"); },
       {"1 ActBegin", "4 ActTimer", "16 ActTrigger"}},
  };
  for (const Case& c : cases) {
    Animator& a = Make("Hero");
    auto overrides = std::make_shared<AnimatorOverrideController>(mController);
    overrides->SetClip("ActOnce", mController->FindClip(c.actClip));
    a.SetOverrideController(overrides);
    a.Play("Act");
    Steps(9);  // past 0.5 s of clip time, the last frames quiet
    Receiver::mHeard.clear();
    const int64_t from = Time::frameCount();
    c.change(a, *overrides);
    Steps(30);
    Lines heard;
    for (const std::string& line : Receiver::mHeard) {
      const size_t space = line.find(' ');
      const size_t end = line.find(' ', space + 1);
      heard.push_back(fmt::format("{} {}", std::stoll(line) - from, line.substr(space + 1, end - space - 1)));
    }
    EXPECT_EQ(heard, c.heard) << c.what;
    Object::DestroyImmediate(&a.gameObject());  // heard no more
  }
}

// An exit time is reached at exactly the advance whose clip time first gives a
// normalised time at or past it, however many quiet advances lead there, with steps,
// lengths and rates that binary fractions do not hold.
TEST_F(AnimatorTest, ExitTimeIsReachedAtItsAdvanceAfterManyQuietOnes) {
  struct Case {
    double length;
    double exitTime;
    double step;
    float rate;
  };
  const Case cases[] = {{0.3, 0.7, 0.01, 1.0f},   {0.3, 0.7, 0.01, 0.7f},  {1.0 / 3.0, 0.9, 1.0 / 60.0, 1.1f},
                        {2.0, 1.0, 0.0625, 1.0f}, {0.7, 0.1, 0.001, 0.3f}, {0.25, 0.999, 0.003, 1.3f}};
  for (const Case& c : cases) {
    const std::string what = fmt::format("length {} exit {} step {} rate {}", c.length, c.exitTime, c.step, c.rate);
    auto controller = AnimatorController::Parse(fmt::format(R"({{
      "parameters": [{{"name": "Rate", "type": "float", "default": 1}}],
      "clips": [{{"name": "Clip", "length": {}}}],
      "layers": [{{"name": "Base", "defaultState": "Wait", "states": [
          {{"name": "Wait", "clip": "Clip", "speedParameter": "Rate",
           "transitions": [{{"to": "Done", "exitTime": {}}}]}},
          {{"name": "Done"}}]}}]}})",
                                                            c.length, c.exitTime),
                                                "Exit.json");
    ASSERT_TRUE(controller) << what;
    // The advance that first reaches the exit time, worked out as an advance does it.
    double t = 0.0;
    int expected = 0;
    const double rate = 1.0 * static_cast<double>(c.rate);
    do {
      t = std::max(0.0, t + c.step * rate);
      ++expected;
    } while ((c.length > 0.0 ? t / c.length : 1.0) < c.exitTime && expected < 100000);
    auto* a = GameObject::Create("Exit")->AddComponent<Animator>();
    a->SetController(controller);
    a->SetFloat("Rate", c.rate);
    for (int i = 1; i < expected; ++i) a->Advance(c.step);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Wait")) << what << " after " << expected - 1;
    a->Advance(c.step);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName("Wait")) << what << " after " << expected;
  }
}

// Where no parameter changed since all transitions failed, only those with an exit
// time are tried again: still in their order, the any-state ones first, never into
// the state playing.
TEST_F(AnimatorTest, TimedTransitionsAreTakenInOrderAfterQuietAdvances) {
  auto controller = AnimatorController::Parse(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "clips": [{"name": "Four", "length": 4}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Four", "transitions": [
           {"to": "Gone", "conditions": [{"parameter": "Go"}]},
           {"to": "Late", "exitTime": 0.5},
           {"to": "Gone", "conditions": [{"parameter": "Go"}], "exitTime": 0.125},
           {"to": "Early", "exitTime": 0.25}]},
        {"name": "Late"}, {"name": "Early"}, {"name": "Gone"}, {"name": "Any"}],
      "anyState": [{"to": "Idle", "exitTime": 0},
                   {"to": "Gone", "conditions": [{"parameter": "Go"}]},
                   {"to": "Any", "exitTime": 0.75}]}]})",
                                              "Timed.json");
  ASSERT_TRUE(controller);
  struct Case {
    double advance;  // seconds in Idle, one step of 0.25 s and the rest in one more
    const char* state;
  };
  const Case cases[] = {{0.75, "Idle"}, {1.0, "Early"}, {2.0, "Late"}, {3.0, "Any"}};
  for (const Case& c : cases) {
    auto* a = GameObject::Create(c.state)->AddComponent<Animator>();
    a->SetController(controller);
    a->Advance(0.25);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << c.advance;
    a->Advance(c.advance - 0.25);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.advance;
  }
}

// A state waiting for its exit time reads the length of the clip in its slot as it is
// now: an override that shortens it mid-state lets the transition through at once.
TEST_F(AnimatorTest, ExitTimeFollowsTheClipLengthOfAnOverrideSetMidState) {
  Animator& a = Make("Hero");
  auto overrides = std::make_shared<AnimatorOverrideController>(mController);
  a.SetOverrideController(overrides);
  a.Play("Act");
  a.Advance(0.0);
  a.Advance(1.0);  // half of the 2 s act clip
  a.Advance(0.0);
  ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Act"));
  overrides->SetClip("ActOnce", mController->FindClip("Death"));  // 1 s: its end is reached
  a.Advance(0.0);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// A record keeps the texts it was made with: the object's path at the time, though it
// was renamed since, and the names and arguments of a controller, an override clip and
// an object all gone since. A slot reused once the ring is full holds only its new record.
TEST_F(AnimatorTest, RecordsOutliveTheirAnimatorControllerAndClips) {
  Animator::ClearRecords();
  auto controller = AnimatorController::Parse(R"({
    "parameters": [{"name": "AParameterNamedAtLength", "type": "float"}],
    "clips": [{"name": "Slot", "length": 1}],
    "layers": [{"name": "Base", "defaultState": "AStateNamedAtSomeLength",
                "states": [{"name": "AStateNamedAtSomeLength", "clip": "Slot"}]}]})",
                                              "Long.json");
  ASSERT_TRUE(controller);
  auto clip = AnimationClip::Parse(
      R"({"name": "Noted", "length": 1, "events": [
          {"time": 0, "function": "Note", "string": "a note longer than a short string"}]})",
      "Noted.json");
  ASSERT_TRUE(clip);
  auto overrides = std::make_shared<AnimatorOverrideController>(controller);
  overrides->SetClip("Slot", clip);
  GameObject* squad = GameObject::Create("ASquadNamedAtSomeLength");
  Animator& a = Make("AHeroNamedAtSomeLength");
  a.gameObject().SetParent(squad);
  a.SetOverrideController(overrides);
  a.Advance(0.0);
  for (float value : {0.75f, -1.17549435e-38f, -1.2345678e15f}) a.SetFloat("AParameterNamedAtLength", value);
  squad->SetName("Renamed");
  a.SetFloat("AParameterNamedAtLength", 2.0f);

  const std::string path = "ASquadNamedAtSomeLength/AHeroNamedAtSomeLength";
  const std::string parameter = " SetFloat " + path + " AParameterNamedAtLength ";
  const Lines expected = {
      "0 Enter " + path + " AStateNamedAtSomeLength 0",
      "0 Event " + path + " Note a note longer than a short string",
      "0" + parameter + fmt::format("{}", 0.75f),
      "0" + parameter + fmt::format("{}", -1.17549435e-38f),
      "0" + parameter + fmt::format("{}", -1.2345678e15f),
      "0 SetFloat Renamed/AHeroNamedAtSomeLength AParameterNamedAtLength 2",
  };
  a.SetController(nullptr);
  overrides.reset();
  clip.reset();
  controller.reset();
  Object::DestroyImmediate(squad);
  EXPECT_EQ(Animator::RecordLines(), expected);

  Animator& b = Make("B");
  for (size_t i = expected.size(); i < Animator::kRecordCapacity; ++i) b.SetTrigger("Act");
  b.SetInteger("Mode", 7);
  b.SetBool("Dead", true);  // in the slot of the event with its long argument
  const std::vector<AnimatorRecord> records = Animator::Records();
  ASSERT_EQ(records.size(), Animator::kRecordCapacity);
  EXPECT_EQ(records[records.size() - 2].ToString(), "0 SetInteger B Mode 7");
  EXPECT_EQ(records.back().ToString(), "0 SetBool B Dead true");
  EXPECT_EQ(records.front().ToString(), "0" + parameter + fmt::format("{}", 0.75f));
}

TEST_F(AnimatorTest, WithTheRecordOffItPlaysAlikeAndRecordsNothing) {
  // The same script heard with the record on and off; frames counted from each start.
  auto play = [&](const char* name) {
    Receiver::mHeard.clear();
    const int64_t start = Time::frameCount();
    Animator& a = Make(name);
    Steps(4);
    a.SetTrigger("Act");
    a.SetFloat("ActPlayRate", 2.0f);
    a.SetInteger("Mode", 5);
    Steps(24);
    EXPECT_EQ(a.GetFloat("ActPlayRate"), 2.0f);
    EXPECT_EQ(a.GetInteger("Mode"), 5);
    a.SetBool("Dead", true);
    Steps(16);
    Lines heard;
    for (const std::string& line : Receiver::mHeard)
      heard.push_back(std::to_string(std::stoll(line) - start) + line.substr(line.find(' ')));
    return heard;
  };
  Animator::ClearRecords();
  const Lines recorded = play("On");
  EXPECT_FALSE(Animator::Records().empty());
  Animator::ClearRecords();
  Animator::SetRecording(false);
  const Lines quiet = play("Off");
  const bool empty = Animator::Records().empty();
  Animator::SetRecording(true);
  EXPECT_TRUE(empty);
  EXPECT_EQ(quiet, recorded);
  EXPECT_GE(FrameOf("ActTrigger"), 0);  // the events did reach the receiver
}
