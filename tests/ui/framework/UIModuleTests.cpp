/*
 * Steps an Engine by hand, so every frame length is chosen by the test, and checks panels, menu
 * sounds, touch effects, pointer handling and animation events by what they leave behind. Order is
 * checked through one shared trace: probes and callbacks append strings to it, and a test compares
 * the whole list, so an extra or misplaced call fails as surely as a lacking one. Sounds are read
 * from the call log that Audio keeps, which a test clears before it counts. Time scale and
 * UIStatics are static state, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UITestDriver.h"
#include "ui/framework/PointerHandler.h"
#include "ui/framework/TouchParticles.h"
#include "ui/framework/UIAnimationEventReceiver.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIInvisibleGraphic.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UIStatics.h"

namespace {

using Trace = std::vector<std::string>;

// Init and PostInit write through trace without a null check, so trace must be set before the
// panel's object is first active.
class ProbePanel : public UIModule {
 public:
  Trace* trace = nullptr;
  std::vector<float> ticks;
  void Init() override { trace->push_back("Init"); }
  void PostInit() override { trace->push_back("PostInit"); }
  void Tick(float deltaTime) override { ticks.push_back(deltaTime); }
};

// Records the taps that reach exactly its object.
class TapCounter : public Component, public IPointerClickHandler {
 public:
  Trace* trace = nullptr;
  void OnPointerClick(PointerEventData&) override { trace->push_back("tap " + gameObject().name()); }
};

// A 1920 x 1080 screen under one overlay canvas at scale 1: canvas point (0, 0) is the
// screen's centre.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterUIFrameworkComponents();
    mCanvas = GameObject::Create("MainCanvas");
    mCanvas->SetTag("MainCanvas");
    (void)mCanvas->AddComponent<RectTransform>();
    (void)mCanvas->AddComponent<Canvas>();
    (void)mCanvas->AddComponent<GraphicRaycaster>();
    (void)mCanvas->AddComponent<AudioSource>();
    // Comes last, when the tagged canvas and its AudioSource are already in place.
    UIStatics::ResetCanvas();
  }
  // Runs even when an assertion ends a test early, so a time scale of 0 set in one test can't
  // freeze the next.
  void TearDown() override {
    Time::SetTimeScale(1.0f);
    UIStatics::Clear();
  }

  // A full-screen touch target.
  template <class G = Image>
  GameObject* Target(const std::string& name, GameObject* parent) {
    // At 1920 x 1080 the rect covers the whole canvas, so the point used by Tap lies inside every
    // target and only draw order decides which is hit.
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta({1920.0f, 1080.0f});
    (void)o->AddComponent<G>();
    return o;
  }
  void Tap() {
    // Half of 1920 x 1080, which is canvas point (0, 0). The single step after it is enough for
    // press, release and click to arrive, so callers can compare the trace straight away.
    UITestDriver::TapPoint({960.0f, 540.0f});
    engine.Step(1.0f / 60.0f);
  }

  // As a fixture member it exists before SetUp creates the first object, and each test gets a
  // fresh one.
  Engine engine;
  GameObject* mCanvas = nullptr;
  Trace trace;
};

TEST_F(PanelTest, PanelLifeFollowsItsObjectAndTicksEveryFrameOnUnscaledTime) {
  GameObject* o = GameObject::Create("Panel", mCanvas);
  // Inactive while the component is added, so Init waits until trace is set. SetActive(true) then
  // runs it at once: the first check passes before any Step.
  o->SetActive(false);
  auto* panel = o->AddComponent<ProbePanel>();
  panel->trace = &trace;
  o->SetActive(true);
  EXPECT_EQ(trace, (Trace{"Init"}));
  // With the scale at 0 a scaled delta would tick 0, yet the panel must receive the full 0.2 and
  // 0.3. PostInit appears once over both frames.
  Time::SetTimeScale(0.0f);
  engine.Step(0.2f);
  engine.Step(0.3f);
  EXPECT_EQ(trace, (Trace{"Init", "PostInit"}));
  EXPECT_EQ(panel->ticks, (std::vector<float>{0.2f, 0.3f}));

  panel->SetInteractable(false);
  // The test never adds a CanvasGroup: the first SetInteractable call does, and the second must
  // reuse it, hence the count of 1 below.
  auto* group = o->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
  panel->SetInteractable(true);
  EXPECT_EQ(o->GetComponents<CanvasGroup>().size(), 1u);
  EXPECT_TRUE(group->interactable());
  EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(PanelTest, OpenAndCloseSoundsPlayOnlyWithATypeASetAndAMenuSource) {
  auto sounds = std::make_shared<MenuSoundCollection>("Sounds");
  sounds->collections.push_back({MenuSoundCollection::Type::Confirmative, {std::make_shared<AudioClip>("ok", 0.3f)}});
  GameObject* o = GameObject::Create("Panel", mCanvas);
  auto* panel = o->AddComponent<UIModule>();
  auto played = [] {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise, so calls of other kinds are ignored.
    for (const AudioCall& c : Audio::Calls()) n += c.call == "PlayOneShot";
    return n;
  };
  Audio::ClearCalls();
  panel->PlayOpenSound();  // no set, no type
  panel->menuSounds = sounds;
  panel->PlayCloseSound();  // closeSound is Nothing
  EXPECT_EQ(played(), 0);
  panel->openSound = MenuSoundCollection::Type::Confirmative;
  panel->openSoundVol = 0.25f;
  panel->PlayOpenSound();
  ASSERT_EQ(played(), 1);
  EXPECT_EQ(Audio::Calls().back().detail, "ok");
  EXPECT_FLOAT_EQ(Audio::Calls().back().value, 0.25f);
  // The set and the type stay assigned; only the shared statics are cleared, and that alone keeps
  // the count at 1.
  UIStatics::Clear();
  panel->PlayOpenSound();
  EXPECT_EQ(played(), 1);
}

TEST_F(PanelTest, TouchParticlesFollowTheFingerAndBurstOnRelease) {
  auto sounds = std::make_shared<MenuSoundCollection>("Sounds");
  // The set is read by position: type t at place t - 1.
  for (int type = 1; type <= static_cast<int>(MenuSoundCollection::Type::Tap); ++type)
    sounds->collections.push_back({static_cast<MenuSoundCollection::Type>(type),
                                   {std::make_shared<AudioClip>(type == 4 ? "tap" : "other", 0.1f)}});
  // Kept inactive until the sounds and the three particle children exist, so the component finds
  // them when it wakes.
  GameObject* holder = GameObject::Create("Touch", mCanvas);
  holder->SetActive(false);
  auto* touch = holder->AddComponent<TouchParticles>();
  touch->menuSounds = sounds;
  GameObject* effect = GameObject::Create("Effect", holder);
  (void)effect->AddComponent<RectTransform>();
  std::map<std::string, ParticleSystem*> systems;
  for (const char* name : {"Burst", "Trail", "Drag"})
    systems[name] = GameObject::Create(name, effect)->AddComponent<ParticleSystem>();
  holder->SetActive(true);
  // A running total since ClearCalls, which is why the second tap below expects 2 rather than 1.
  const auto taps = [] {
    int n = 0;
    for (const AudioCall& c : Audio::Calls()) n += c.call == "PlayOneShot" && c.detail == "tap";
    return n;
  };
  // True only when both streaks emit; one of them stopping is enough to make it false.
  const auto emitting = [&] { return systems["Trail"]->emissionEnabled() && systems["Drag"]->emissionEnabled(); };
  const auto step = [this] { engine.Step(1.0f / 60.0f); };
  Audio::ClearCalls();
  step();
  EXPECT_FALSE(systems["Burst"]->gameObject().activeSelf());
  EXPECT_FALSE(emitting());

  // Down: the sound once and the effect at the finger; the streaks start a frame later.
  UITestDriver::PointerDown({400.0f, 300.0f});
  step();
  EXPECT_EQ(taps(), 1);
  EXPECT_FLOAT_EQ(Audio::Calls().back().value, TouchParticles::kTapVolume);
  EXPECT_EQ(effect->transform().localPosition(), UIStatics::ScreenToUIPosition({400.0f, 300.0f}));
  EXPECT_FALSE(emitting());
  UITestDriver::PointerMove({500.0f, 300.0f});
  step();
  EXPECT_TRUE(emitting());
  EXPECT_EQ(taps(), 1) << "no sound while the finger is held";
  EXPECT_EQ(effect->transform().localPosition(), UIStatics::ScreenToUIPosition({500.0f, 300.0f}));

  // Up: the burst plays where the effect stood, the streaks stop a frame after.
  UITestDriver::PointerUp({500.0f, 300.0f});
  for (int i = 0; i < 3; ++i) step();
  EXPECT_TRUE(systems["Burst"]->gameObject().activeSelf());
  EXPECT_FALSE(emitting());

  // A tap of one frame sounds and bursts too.
  systems["Burst"]->gameObject().SetActive(false);
  // Burst was hidden just before, so finding it active again proves that this tap played it.
  UITestDriver::TapPoint({200.0f, 200.0f});
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(taps(), 2);
  EXPECT_TRUE(systems["Burst"]->gameObject().activeSelf());
}

TEST_F(PanelTest, PassedTapReachesTheCatcherFirstThenExactlyOneObjectBeneath) {
  // Drawn in order: Parent (with its own tap handler) > Below, then Deeper's sibling
  // order puts Blocker on top.
  GameObject* deeper = Target("Deeper", mCanvas);
  deeper->AddComponent<TapCounter>()->trace = &trace;
  GameObject* parent = GameObject::Create("Parent", mCanvas);
  (void)parent->AddComponent<RectTransform>();
  // Parent has a handler but no graphic, so a tap could reach it only by climbing from Below.
  parent->AddComponent<TapCounter>()->trace = &trace;
  GameObject* below = Target("Below", parent);
  below->AddComponent<TapCounter>()->trace = &trace;
  GameObject* blocker = Target<UIInvisibleGraphic>("Blocker", mCanvas);
  PointerHandler* handler = PointerHandler::Get(blocker);
  EXPECT_EQ(PointerHandler::Get(blocker), handler);  // no second one
  EXPECT_EQ(blocker->GetComponents<PointerHandler>().size(), 1u);
  EXPECT_EQ(PointerHandler::Get(nullptr), nullptr);
  handler->onPointerClick = [&](PointerEventData&) { trace.push_back("blocker"); };
  handler->onPointerDown = [&](PointerEventData&) { trace.push_back("down"); };
  handler->onPointerUp = [&](PointerEventData&) { trace.push_back("up"); };

  Tap();
  EXPECT_EQ(trace, (Trace{"down", "up", "blocker"}));  // not passed without the flag
  trace.clear();

  handler->NeedPassEvent = true;
  Tap();
  // Only the object itself beneath, not its parent and not what lies further down;
  // presses and releases are never passed on.
  EXPECT_EQ(trace, (Trace{"down", "up", "blocker", "tap Below"}));
  trace.clear();

  // Nothing beneath: the pass-on does nothing.
  Object::DestroyImmediate(deeper);
  // Takes Below with it, leaving Blocker as the only target before the next tap.
  Object::DestroyImmediate(parent);
  Tap();
  EXPECT_EQ(trace, (Trace{"down", "up", "blocker"}));
}

TEST_F(PanelTest, PassedTapThatComesBackToItsOwnHandlerIsNotPassedAgain) {
  // The hit is a child of the catcher; the catcher's own graphic lies beneath it, so
  // the tap is passed to the catcher's object once and stops there.
  GameObject* catcher = Target("Catcher", mCanvas);
  GameObject* face = Target("Face", catcher);
  (void)face;
  PointerHandler* handler = PointerHandler::Get(catcher);
  handler->NeedPassEvent = true;
  int taps = 0;
  handler->onPointerClick = [&](PointerEventData&) { ++taps; };
  Tap();
  // Face has no handler, so its tap climbs to the catcher (1). Passing it on hits the catcher's
  // own graphic (2), and there it ends; a further pass would give 3 or more.
  EXPECT_EQ(taps, 2);
}

TEST_F(PanelTest, TransitionOutFinishedCallsTheOneShotCallbackOnceFromAClipEvent) {
  GameObject* o = GameObject::Create("Animated", mCanvas);
  auto* receiver = o->AddComponent<UIAnimationEventReceiver>();
  int calls = 0;
  receiver->OnTransitionOutFinished = [&] { ++calls; };
  // Both sends return 1 although the callback runs only for the first: the result reflects the
  // receiver's method being reached, not the callback being set.
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "TransitionOutFinished"), 1);
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "TransitionOutFinished"), 1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
