/*
 * Drives UI screens through opening, preparing, ticking, closing and destruction on an engine
 * stepped by hand, and checks the order in which things happen. Probe screens append their life
 * steps to one shared trace and a bus listener keeps a second list, so tests compare whole
 * sequences instead of single calls. Open configures a screen on an inactive object and then wakes
 * it, which runs registration; the start sequence waits for an engine step, so tests call Frames
 * before they expect PostInit or ticks. Take returns the trace and empties it, so a comparison
 * covers what happened since the previous Take, while Steps filters one screen's entries and
 * leaves the trace alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Events.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "support/TempFolder.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"

namespace {

using Trace = std::vector<std::string>;
// Shared by all probes and panels so that the order between different objects shows in one
// sequence. It outlives a single test, which is why SetUp clears it.
Trace gTrace;

// A screen that records every step it is driven through as "<object>:<step>".
class ProbeScreen : public UISystem {
 public:
  // At 0 the screen ticks on each frame update and receives the frame time; a positive value
  // spaces the ticks out.
  float interval = 0.0f;
  // Any value but None keeps the screen out of the list that count() and Get() read. Set it in
  // Open's configure callback, because registration happens when the object wakes.
  SingletonSlot slot = SingletonSlot::None;
  float linger = -1.0f;      // >= 0: every Close lingers this long
  std::vector<float> ticks;  // deltaTime of each Tick
  // AskForClose: answer after this many frames (0: at once) with this decision.
  int answerAfterFrames = 0;
  bool agree = true;
  // Counts questions, not answers: it rises even while an answer is still pending and stays 0 for
  // a screen the walk never reaches.
  int asked = 0;
  // Preparation holds until this is set.
  bool prepared = true;
  // Rises once per subscribed handler, so with Hear subscribed twice one event adds 2.
  int heard = 0;

  float tickInterval() const override { return interval; }
  void Init() override { Note("Init"); }
  void PostInit() override { Note("PostInit"); }
  // Kept out of the trace, since per-frame entries would break the exact sequence comparisons.
  void Tick(float deltaTime) override { ticks.push_back(deltaTime); }
  void TransitionIn() override { Note("TransitionIn"); }
  void TransitionOut() override { Note("TransitionOut"); }
  void OutOfView() override { Note("OutOfView"); }
  // "self" means the screen was handed its own pointer, not that of the screen that closed above
  // it.
  void BackToFocus(UISystem* prev) override { Note(std::string("BackToFocus ") + (prev == this ? "self" : "other")); }
  void AboutToClose() override { Note("AboutToClose"); }
  void Clear() override { Note("Clear"); }
  // Checks the flag once per frame. If it is already set, the routine ends without waiting at all.
  Routine Preparation() override {
    Note("Preparation");
    while (!prepared) co_await NextFrame();
  }
  // The question is counted before the answer is given. For a delayed answer the callback moves
  // into a routine, because this call returns long before the callback is used.
  void AskForClose(std::function<void(bool)> answer) override {
    ++asked;
    if (answerAfterFrames == 0) return answer(agree);
    StartRoutine(AnswerLater(std::move(answer)));
  }
  void Hear() { ++heard; }

  using UISystem::backToFocusPending;

 protected:
  SingletonSlot singletonSlot() const override { return slot; }
  // A negative linger passes the caller's time through; with linger 0.1, Close(2.0f) lingers 0.1
  // s.
  float ResolveLingerTime(float requested) const override { return linger >= 0.0f ? linger : requested; }

 private:
  // Takes the callback by value so that the coroutine's own frame owns it across the waits; a
  // reference could dangle once AskForClose has returned.
  Routine AnswerLater(std::function<void(bool)> answer) {
    for (int i = 0; i < answerAfterFrames; ++i) co_await NextFrame();
    // The decision is read when the answer is given, not when the question was asked, so a test
    // may change agree in between.
    answer(agree);
  }
  // The object name in front is what Steps filters by, so screens whose steps must be told apart
  // need different names.
  void Note(const std::string& step) { gTrace.push_back(gameObject().name() + ":" + step); }
};

// A separate type for typed lookups: Get<OtherScreen> passes over plain probes, while
// Get<ProbeScreen> also matches this class.
class OtherScreen : public ProbeScreen {};

// A panel that records its transitions.
class UISystemProbePanel : public UIModule {
 public:
  // Recorded under the panel's own object name, so the trace shows where its step falls among
  // those of the owning screen.
  void TransitionOut() override { gTrace.push_back(gameObject().name() + ":PanelTransitionOut"); }
};

// Counts the screens the bus reports, per event.
struct BusListener {
  // Take does not empty this list. It grows over the whole test, so a full comparison must name
  // the earlier entries too.
  Trace heard;
  void Start(UISystem* s) { heard.push_back("Start " + s->gameObject().name()); }
  void PostInit(UISystem* s) { heard.push_back("PostInit " + s->gameObject().name()); }
  void End(UISystem* s) { heard.push_back("End " + s->gameObject().name()); }
};

// Runs routines on an object that is not a screen, so closing or destroying a screen does not take
// the runner away with it.
class Host : public Component {};

class UISystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTrace.clear();
    RegisterPlatformComponents();
    RegisterUIFrameworkComponents();
    // Template and scene text refer to the class by this name; without the registration and its
    // properties the two tests that build screens from JSON could not create or configure one.
    auto reg = ComponentRegistry::Register<ProbeScreen>("ProbeScreen");
    UISystem::AddProperties(reg);
    mCanvas = GameObject::Create("MainCanvas");
    mCanvas->SetTag("MainCanvas");
    (void)mCanvas->AddComponent<RectTransform>();
    (void)mCanvas->AddComponent<Canvas>();
    (void)mCanvas->AddComponent<GraphicRaycaster>();
    (void)mCanvas->AddComponent<AudioSource>();
    // Looks the canvas up by tag and caches its components, so it must come after the tag and the
    // components are in place. The sound test depends on the AudioSource found here.
    UIStatics::ResetCanvas();
    mBus = std::make_shared<BusListener>();
    // Subscribed before any screen opens, because UISystemStart is sent while a screen is still
    // being created.
    Events::Subscribe(EventEnum::UISystemStart, mBus, &BusListener::Start);
    Events::Subscribe(EventEnum::UISystemPostInit, mBus, &BusListener::PostInit);
    Events::Subscribe(EventEnum::UISystemEnd, mBus, &BusListener::End);
  }
  void TearDown() override {
    // Undoes the scale of 0 set by the pacing test, so that it cannot carry over to tests that
    // count lingering in game time.
    Time::SetTimeScale(1.0f);
    UIStatics::Clear();
    // TearDown runs before the fixture's members are destroyed, so the bus is emptied while mBus
    // still exists.
    Events::Clear();
    Resources::Clear();
  }

  // A screen made the way a template makes one: settings first, then the object wakes.
  template <class T = ProbeScreen>
  T* Open(const std::string& name, const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
    // The type_identity in the signature keeps configure out of template deduction: a lambda
    // converts to std::function, and T comes from the default or from an explicit argument.
    GameObject* o = GameObject::Create(name, mCanvas);
    // On an active object AddComponent would wake the screen at once, and registration would read
    // the default slot and exclusive flag before configure could set them.
    o->SetActive(false);
    T* screen = o->AddComponent<T>();
    if (configure) configure(*screen);
    // Init and registration run inside this call, so their trace entries are there when Open
    // returns.
    o->SetActive(true);
    // A plain pointer that dangles once the screen is destroyed. Tests that look at a screen after
    // that point keep it in a Ref, which then reads as false.
    return screen;
  }
  // With the default step, ten frames make one second of game time at time scale 1.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  static Trace Take() { return std::exchange(gTrace, {}); }
  // Matches from position 0 with the colon included, so "Plain" does not pick up entries of
  // "Plain2".
  static Trace Steps(const std::string& name) {
    Trace out;
    for (const std::string& s : gTrace)
      if (s.rfind(name + ":", 0) == 0) out.push_back(s.substr(name.size() + 1));
    return out;
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  Engine engine;
  GameObject* mCanvas = nullptr;
  std::shared_ptr<BusListener> mBus;
};

TEST_F(UISystemTest, LifeRunsRegistrationStartTickCloseAndDestructionInOrder) {
  Ref<ProbeScreen> screen = Open("A");
  // Registration ran during creation; the start sequence waits for the first frame, so
  // set-up chained right after creation is seen by it.
  EXPECT_EQ(Take(), (Trace{"A:Init"}));
  EXPECT_EQ(mBus->heard, (Trace{"Start A"}));
  // With this off, the first frame records PostInit without a TransitionIn after it.
  screen->autoTransitionIn = false;
  UISystemProbePanel* panel = GameObject::Create("Panel")->AddComponent<UISystemProbePanel>();
  // The panel was created without a parent; adding it moves it under the screen and lets it take
  // part in the screen's closing.
  screen->AddDynamicModule(panel);
  EXPECT_EQ(panel->gameObject().parent(), &screen->gameObject());
  int closes = 0;
  screen->OnClose.AddListener([&] {
    ++closes;
    gTrace.push_back("OnClose");
  });

  engine.Step(0.1f);
  EXPECT_EQ(Take(), (Trace{"A:PostInit"}));
  EXPECT_EQ(mBus->heard, (Trace{"Start A", "PostInit A"}));
  // The flag is not yet set on the frame that ran PostInit, so code waiting for it must allow
  // further frames.
  EXPECT_FALSE(screen->postInitFinish());
  Frames(2);  // 0.2 s of game time
  EXPECT_TRUE(screen->postInitFinish());

  screen->Close(2.0f);
  EXPECT_TRUE(screen->closing());
  EXPECT_EQ(Take(), (Trace{"A:AboutToClose", "A:TransitionOut", "Panel:PanelTransitionOut", "OnClose"}));
  EXPECT_EQ(mBus->heard.back(), "End A");
  // The screen leaves the list at Close, not when its object is finally destroyed.
  EXPECT_EQ(UISystem::count(), 0);
  // Open adds no CanvasGroup, so the screen itself has to supply the one that switches input off.
  CanvasGroup* group = screen->gameObject().GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());

  // The object lingers 2 s of game time; destruction runs Clear without a second
  // AboutToClose.
  Frames(19);
  // 19 frames make 1.9 s and the next two 2.1 s. Neither check sits on the 2 s limit itself, where
  // rounding of repeated 0.1 steps could decide the result.
  ASSERT_TRUE(screen);
  Frames(2);
  EXPECT_FALSE(screen);
  EXPECT_EQ(Take(), (Trace{"A:Clear"}));
  // Destruction after a Close does not invoke OnClose again.
  EXPECT_EQ(closes, 1);
}

TEST_F(UISystemTest, SecondCloseRunsTheStepsAgainAndDestructionWithoutCloseSkipsThem) {
  ProbeScreen* a = Open("A");
  Frames(1);
  Take();
  a->Close(2.0f);
  // Closing a lingering screen again repeats the steps and sends End a second time, so listeners
  // must cope with hearing of the same screen twice.
  a->Close(2.0f);
  EXPECT_EQ(Take(), (Trace{"A:AboutToClose", "A:TransitionOut", "A:AboutToClose", "A:TransitionOut"}));
  EXPECT_EQ(std::count(mBus->heard.begin(), mBus->heard.end(), "End A"), 2);

  Ref<ProbeScreen> b = Open("B");
  Frames(1);
  Take();
  Object::DestroyImmediate(&b->gameObject());
  // Destruction alone gives AboutToClose and Clear but no TransitionOut, and the bus sends no End.
  EXPECT_EQ(Take(), (Trace{"B:AboutToClose", "B:Clear"}));
  EXPECT_EQ(std::count(mBus->heard.begin(), mBus->heard.end(), "End B"), 0);
  EXPECT_EQ(UISystem::count(), 0);  // A closed, B destroyed
}

TEST_F(UISystemTest, ExclusiveRegistrationTellsOnlyTheTopmostExclusiveScreenAndLookupsScanFromTheTop) {
  ProbeScreen* base = Open("Base", [](ProbeScreen& s) { s.exclusive = true; });
  ProbeScreen* low = Open("Low", [](ProbeScreen& s) { s.exclusive = true; });
  OtherScreen* plain = Open<OtherScreen>("Plain");
  // Base holds Init and OutOfView, Low only Init: opening the non-exclusive Plain told neither of
  // them anything.
  EXPECT_TRUE(Steps("Low").size() == 1 && Steps("Base").size() == 2);  // Base told when Low came
  Take();
  ProbeScreen* top = Open("Top", [](ProbeScreen& s) { s.exclusive = true; });
  EXPECT_EQ(Take(), (Trace{"Low:OutOfView", "Top:Init"}));  // not Base, not the plain screen

  EXPECT_EQ(UISystem::count(), 4);
  EXPECT_EQ(UISystem::GetTop(), top);
  EXPECT_EQ(UISystem::GetTopAny(), top);
  EXPECT_EQ(UISystem::Get<OtherScreen>(), plain);
  EXPECT_EQ(UISystem::Get<ProbeScreen>(), top);  // derived classes count; most recent wins
  top->Close(0.0f);
  // The two lookups part here: Plain lies above Low, but only Low is exclusive.
  EXPECT_EQ(UISystem::GetTop(), low);
  EXPECT_EQ(UISystem::GetTopAny(), plain);
  OtherScreen* plain2 = Open<OtherScreen>("Plain2");
  EXPECT_EQ(UISystem::Get<OtherScreen>(), plain2);
  (void)base;
}

// BackToFocus reaches the screen directly below the closed one two frame updates after
// the close, only if that screen is the top by then.
TEST_F(UISystemTest, BackToFocusGoesToTheScreenBelowTwoUpdatesLater) {
  struct Case {
    const char* name;
    std::vector<const char*> screens;  // bottom first
    const char* closed;
    bool nonValueChanging;
    bool openAnotherAfterOneFrame;
    const char* focused;  // nullptr: nobody
  };
  const Case cases[] = {
      {"top of two", {"A", "B"}, "B", false, false, "A"},
      {"bottom screen", {"A", "B"}, "A", false, false, nullptr},
      {"non value changing", {"A", "B"}, "B", true, false, nullptr},
      {"another opens above", {"A", "B"}, "B", false, true, nullptr},
      {"middle of three", {"A", "B", "C"}, "B", false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Held as Refs because the closed screen is destroyed within the case and the clean-up below
    // must skip it.
    std::vector<Ref<ProbeScreen>> open;
    ProbeScreen* closed = nullptr;
    for (const char* n : c.screens) {
      // The flag is set on all screens of the case, not just on the one that closes.
      ProbeScreen* s = Open(n, [&](ProbeScreen& p) { p.nonValueChanging = c.nonValueChanging; });
      open.push_back(s);
      // Compares as strings; comparing the two char pointers would test addresses, not text.
      if (std::string(n) == c.closed) closed = s;
    }
    Frames(1);
    Take();
    closed->Close(0.0f);
    Frames(1);
    // Opened between the two updates, so Late is already the top when the second one checks
    // whether the screen below may get the focus.
    Ref<ProbeScreen> late = c.openAnotherAfterOneFrame ? Open("Late") : nullptr;
    Trace afterOne = Take();
    EXPECT_TRUE(std::none_of(afterOne.begin(), afterOne.end(),
                             [](const std::string& s) { return s.find("BackToFocus") != std::string::npos; }));
    // Reaches past the second update, so a late or repeated call would show up as well.
    Frames(3);
    Trace focus;
    for (const std::string& s : Take())
      if (s.find("BackToFocus") != std::string::npos) focus.push_back(s);
    // The streamed focus.front() is evaluated only when the check fails, that is when focus is not
    // empty.
    if (c.focused) EXPECT_EQ(focus, (Trace{std::string(c.focused) + ":BackToFocus self"}));
    else EXPECT_TRUE(focus.empty()) << focus.front();
    // The screen list carries over between cases. Closing from the bottom up leaves nothing below
    // the screen being closed, so no focus return is left pending for the next case.
    for (const Ref<ProbeScreen>& s : open)
      if (s) s->Close(0.0f);
    if (late) late->Close(0.0f);
    Frames(1);
    Take();
  }
}

TEST_F(UISystemTest, TicksArePacedByTheIntervalOnUnscaledTime) {
  ProbeScreen* everySecond = Open("Second", [](ProbeScreen& s) { s.interval = 1.0f; });
  ProbeScreen* everyFrame = Open("Frame");
  Time::SetTimeScale(0.0f);  // ticking ignores the game's time scale

  // First tick at the first frame update (countdown 0), then once the countdown of 1 s
  // has gone below 0: five frames of 0.25 s later. Each tick receives the interval.
  Frames(11, 0.25f);
  // Frame 1 ticks and sets the countdown to 1. Frames 2 to 5 bring it to exactly 0, which is not
  // enough; frame 6 takes it to -0.25 and ticks, and frame 11 does the same: three ticks.
  EXPECT_EQ(everySecond->ticks, (std::vector<float>{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(everyFrame->ticks.size(), 11u);
  EXPECT_FLOAT_EQ(everyFrame->ticks.front(), 0.25f);

  // A frame longer than the interval hands over the frame time.
  everySecond->ticks.clear();
  engine.Step(1.5f);
  engine.Step(1.5f);
  // A step of 1.5 takes the countdown from 1 to -0.5, so both frames tick, and the screen gets 1.5
  // because that exceeds its interval.
  EXPECT_EQ(everySecond->ticks, (std::vector<float>{1.5f, 1.5f}));

  // ResetTick makes the next update tick.
  everySecond->ticks.clear();
  engine.Step(0.25f);
  EXPECT_TRUE(everySecond->ticks.empty());
  // Without this call the countdown would still stand at 0.75 and the next step of 0.25 would not
  // tick.
  everySecond->ResetTick();
  engine.Step(0.25f);
  EXPECT_EQ(everySecond->ticks.size(), 1u);
}

TEST_F(UISystemTest, PreparationKeepsTheScreenHiddenButTickingUntilItEnds) {
  ProbeScreen* s = Open("Prep", [](ProbeScreen& p) {
    p.needPreparation = true;
    p.prepared = false;
  });
  // Added after Open but before the first frame, so the start sequence still finds the animator
  // and the group and can switch them off.
  Animator* animator = s->gameObject().AddComponent<Animator>();
  // A value other than 1 shows that the end of preparation restores the earlier alpha instead of
  // setting it to full.
  s->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.8f);
  Frames(3);
  CanvasGroup* group = s->gameObject().GetComponent<CanvasGroup>();
  EXPECT_EQ(Steps("Prep"), (Trace{"Init", "Preparation"}));
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(s->ticks.size(), 3u);  // already ticking

  s->prepared = true;
  // One frame is enough: the routine sees the flag, and PostInit and TransitionIn follow within
  // the same step.
  Frames(1);
  EXPECT_EQ(Steps("Prep"), (Trace{"Init", "Preparation", "PostInit", "TransitionIn"}));
  EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
  EXPECT_TRUE(group->interactable());
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_TRUE(animator->enabled());

  // A screen closed while it prepares keeps its input off when preparation ends.
  ProbeScreen* c = Open("Closed", [](ProbeScreen& p) {
    p.needPreparation = true;
    p.prepared = false;
  });
  Frames(1);
  // The linger of 2 s keeps the object alive through the two frames below, so its group can still
  // be inspected after preparation ends.
  c->Close(2.0f);
  c->prepared = true;
  Frames(2);
  CanvasGroup* closedGroup = c->gameObject().GetComponent<CanvasGroup>();
  EXPECT_FALSE(closedGroup->interactable());
  EXPECT_FALSE(closedGroup->blocksRaycasts());
}

TEST_F(UISystemTest, AskForCloseAllStopsAtTheFirstRefusalAndLogsIt) {
  ProbeScreen* a = Open("A");
  ProbeScreen* b = Open("B", [](ProbeScreen& s) { s.agree = false; });
  ProbeScreen* c = Open("C", [](ProbeScreen& s) { s.answerAfterFrames = 2; });
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  LogCapture log;
  std::vector<bool> decisions;
  // The walk starts at the top: C agrees after two frames, B refuses at once, and A below it is
  // never asked.
  host->StartRoutine(UISystem::AskForCloseAll(nullptr, [&](bool d) { decisions.push_back(d); }));
  EXPECT_TRUE(decisions.empty());  // C answers later
  Frames(4);
  EXPECT_EQ(decisions, (std::vector<bool>{false}));
  EXPECT_EQ(c->asked, 1);
  EXPECT_EQ(b->asked, 1);
  EXPECT_EQ(a->asked, 0);
  EXPECT_TRUE(log.Contains("UISystem.CloseAll has been canceled by B (ProbeScreen)"));
  EXPECT_EQ(UISystem::count(), 3);  // nothing closed

  // until is asked too, and the walk stops there.
  b->agree = true;
  decisions.clear();
  // Here B agrees, and as the until screen it is the last one asked, so the result is true
  // although A was never consulted.
  host->StartRoutine(UISystem::AskForCloseAll(b, [&](bool d) { decisions.push_back(d); }));
  Frames(4);
  EXPECT_EQ(decisions, (std::vector<bool>{true}));
  EXPECT_EQ(b->asked, 2);
  EXPECT_EQ(a->asked, 0);

  // A screen that closes before answering cannot refuse; an empty list agrees at once.
  c->answerAfterFrames = 5;
  c->agree = false;
  decisions.clear();
  host->StartRoutine(UISystem::AskForCloseAll(nullptr, [&](bool d) { decisions.push_back(d); }));
  c->Close(0.0f);
  Frames(3);
  // C would have refused after five frames, but only three have passed. Its closing ends the wait,
  // and B and A both agree.
  EXPECT_EQ(decisions, (std::vector<bool>{true}));
  UISystem::CloseAll();
  Frames(1);
  decisions.clear();
  host->StartRoutine(UISystem::AskForCloseAll(nullptr, [&](bool d) { decisions.push_back(d); }));
  // Checked without stepping the engine: with nobody to ask, the decision arrives inside
  // StartRoutine.
  EXPECT_EQ(decisions, (std::vector<bool>{true}));
}

TEST_F(UISystemTest, SlotScreensStayOutOfTheListAndReplaceOrYieldAsTheirSlotSays) {
  // A Ref, because the second tray below causes this one to be destroyed.
  Ref<ProbeScreen> tray1 = Open("Tray1", [](ProbeScreen& s) { s.slot = UISystem::SingletonSlot::Tray; });
  Frames(1);
  EXPECT_EQ(UISystem::systemTray(), tray1.Get());
  EXPECT_EQ(UISystem::count(), 0);
  EXPECT_EQ(UISystem::Get<ProbeScreen>(), nullptr);
  EXPECT_EQ(mBus->heard, (Trace{"PostInit Tray1"}));  // no UISystemStart for slot screens
  Take();

  // A second tray closes the first (linger 2) and takes the slot.
  ProbeScreen* tray2 = Open("Tray2", [](ProbeScreen& s) { s.slot = UISystem::SingletonSlot::Tray; });
  EXPECT_EQ(UISystem::systemTray(), tray2);
  EXPECT_TRUE(tray1->closing());
  Frames(19);
  EXPECT_TRUE(tray1);
  Frames(2);
  EXPECT_FALSE(tray1);

  // A second blocker leaves the first in the slot; it is in no slot and no list, yet
  // starts and closes itself.
  ProbeScreen* blocker1 = Open("Blocker1", [](ProbeScreen& s) { s.slot = UISystem::SingletonSlot::InputBlocker; });
  Ref<ProbeScreen> blocker2 = Open("Blocker2", [](ProbeScreen& s) { s.slot = UISystem::SingletonSlot::InputBlocker; });
  ProbeScreen* dash = Open("Dash", [](ProbeScreen& s) { s.slot = UISystem::SingletonSlot::Dashboard; });
  ProbeScreen* tips = Open("Tips", [](ProbeScreen& s) { s.slot = UISystem::SingletonSlot::Tooltips; });
  EXPECT_EQ(UISystem::inputBlocker(), blocker1);
  EXPECT_EQ(UISystem::dashboard(), dash);
  EXPECT_EQ(UISystem::tooltips(), tips);
  EXPECT_EQ(UISystem::count(), 0);
  Frames(1);
  EXPECT_EQ(Steps("Blocker2"), (Trace{"Init", "PostInit", "TransitionIn"}));
  blocker2->Close(0.0f);
  Frames(1);
  EXPECT_FALSE(blocker2);
  // Closing a blocker that never held the slot must not empty it for the one that does.
  EXPECT_EQ(UISystem::inputBlocker(), blocker1);

  // CloseAll closes every listed screen and leaves the slots open.
  Open("A");
  Open("B");
  UISystem::CloseAll();
  EXPECT_EQ(UISystem::count(), 0);
  EXPECT_EQ(UISystem::systemTray(), tray2);
  EXPECT_EQ(UISystem::inputBlocker(), blocker1);
  EXPECT_EQ(UISystem::dashboard(), dash);
  EXPECT_EQ(UISystem::tooltips(), tips);

  // Closing a slot screen empties its slot; a destroyed one reads as empty.
  dash->Close(2.0f);
  // The slot is empty from the Close call on, although the object itself lingers for another 2 s.
  EXPECT_EQ(UISystem::dashboard(), nullptr);
  Object::DestroyImmediate(&tips->gameObject());
  EXPECT_EQ(UISystem::tooltips(), nullptr);
}

TEST_F(UISystemTest, CloseAllStopsBelowUntilTopmostFirst) {
  ProbeScreen* a = Open("A");
  ProbeScreen* b = Open("B");
  Open("C");
  Open("D");
  Take();
  // Unlike AskForCloseAll, which also asks the until screen, this stops before it: B stays open
  // together with A.
  UISystem::CloseAll(b);
  EXPECT_EQ(Take(), (Trace{"D:AboutToClose", "D:TransitionOut", "C:AboutToClose", "C:TransitionOut"}));
  EXPECT_EQ(UISystem::count(), 2);
  EXPECT_EQ(UISystem::GetTopAny(), b);
  EXPECT_FALSE(a->closing());
}

TEST_F(UISystemTest, LingerOverrideAppliesWhateverTheRequestedTime) {
  Ref<ProbeScreen> banner = Open("Banner", [](ProbeScreen& s) { s.linger = 0.1f; });
  Frames(1);
  banner->Close(2.0f);
  // 0.05 s is short of the 0.1 s override and the next step reaches 0.11 s, so the requested 2 s
  // plays no part.
  engine.Step(0.05f);
  EXPECT_TRUE(banner);
  engine.Step(0.06f);
  EXPECT_FALSE(banner);
}

TEST_F(UISystemTest, AddEventTracksOneHandlerPerTypeUntilClose) {
  ProbeScreen* s = Open("A");
  EXPECT_TRUE(s->AddEvent(EventEnum::UICastleLoaded, &ProbeScreen::Hear));
  LogCapture log;
  // The second handler of the same type is refused as tracked but stays subscribed.
  EXPECT_FALSE(s->AddEvent(EventEnum::UICastleLoaded, &ProbeScreen::Hear));
  EXPECT_TRUE(log.Contains("UISystem.AddEvent"));
  Events::Invoke(EventEnum::UICastleLoaded);
  // Both subscriptions ran, the refused one included.
  EXPECT_EQ(s->heard, 2);

  s->Close(2.0f);
  Events::Invoke(EventEnum::UICastleLoaded);
  // One event added 1 to the earlier 2: Close removed the tracked handler only.
  EXPECT_EQ(s->heard, 3);  // only the untracked one remains
  // 2.1 s destroy the screen, so s must not be used from here on; the bus is asked for its handler
  // count instead.
  Frames(21);
  Events::Invoke(EventEnum::UICastleLoaded);  // gone with its owner
  EXPECT_EQ(Events::HandlerCount(EventEnum::UICastleLoaded), 0);
}

TEST_F(UISystemTest, LifeProcessEndsWhenTheScreenStartsClosingOrIsGone) {
  ProbeScreen* s = Open("A");
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  bool ended = false;
  // Has no captures, so the coroutine does not depend on the lambda object staying alive. The flag
  // is a reference and must outlive the routine, as the test's local variables do.
  auto wait = [](Routine life, bool& flag) -> Routine {
    co_await std::move(life);
    flag = true;
  };
  host->StartRoutine(wait(s->LifeProcess(), ended));
  Frames(3);
  EXPECT_FALSE(ended);
  s->Close(2.0f);
  Frames(1);
  EXPECT_TRUE(ended);

  ProbeScreen* t = Open("B");
  bool ended2 = false;
  // Run by host, so the waiter survives the destruction of the screen it waits for. No Close is
  // called: destruction alone must end the wait.
  host->StartRoutine(wait(t->LifeProcess(), ended2));
  Object::DestroyImmediate(&t->gameObject());
  Frames(1);
  EXPECT_TRUE(ended2);
}

TEST_F(UISystemTest, OpenAndCloseSoundsPlayOnTheMenuAudioSource) {
  auto sounds = std::make_shared<MenuSoundCollection>("Sounds");
  sounds->collections.push_back({MenuSoundCollection::Type::Confirmative, {std::make_shared<AudioClip>("ok", 0.3f)}});
  sounds->collections.push_back({MenuSoundCollection::Type::Dismissive, {std::make_shared<AudioClip>("back", 0.3f)}});
  Audio::ClearCalls();
  // The sounds are set before the object wakes, so they are in place when the screen starts and
  // plays its open sound.
  ProbeScreen* s = Open("A", [&](ProbeScreen& p) {
    p.menuSounds = sounds;
    p.openSound = MenuSoundCollection::Type::Confirmative;
    p.openSoundVol = 0.5f;
    p.closeSound = MenuSoundCollection::Type::Dismissive;
  });
  Open("Silent", [&](ProbeScreen& p) { p.menuSounds = sounds; });  // Nothing plays nothing
  Frames(1);
  s->Close(2.0f);
  std::vector<std::string> played;
  for (const AudioCall& call : Audio::Calls())
    if (call.call == "PlayOneShot") played.push_back(call.detail + " " + std::to_string(call.value).substr(0, 3));
  EXPECT_EQ(played, (std::vector<std::string>{"ok 0.5", "back 1.0"}));

  // Without a menu audio source nothing plays and nothing breaks.
  UIStatics::Clear();
  // Drops the calls recorded for the earlier screens, so the final check sees only what Quiet
  // causes.
  Audio::ClearCalls();
  ProbeScreen* quiet = Open("Quiet", [&](ProbeScreen& p) {
    p.menuSounds = sounds;
    p.openSound = MenuSoundCollection::Type::Confirmative;
  });
  Frames(1);
  quiet->Close(0.0f);
  EXPECT_TRUE(Audio::Calls().empty());
}

TEST_F(UISystemTest, TemplateScreenMovesUnderTheMainCanvasKeepingItsLocalLayout) {
  auto tree = Template::Parse(R"({
    "name": "Dialog",
    "components": [
      {"type": "RectTransform", "properties": {"anchoredPosition": [30, 40]}},
      {"type": "ProbeScreen", "properties": {"usage": 2, "exclusive": true, "openSound": 99}}
    ]
  })",
                              "Dialog.json");
  ASSERT_TRUE(tree);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  // Starts after parsing, so the message about the sound value 99 must come from instantiation,
  // when the properties are applied.
  LogCapture log;
  GameObject* dialog = Instantiate(tree, elsewhere);
  ASSERT_NE(dialog, nullptr);
  // Instantiated under Elsewhere, yet it ends up under the canvas with its anchored position still
  // at (30, 40).
  EXPECT_EQ(dialog->parent(), mCanvas);
  EXPECT_EQ(dialog->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(30, 40));
  auto* screen = dialog->GetComponent<ProbeScreen>();
  EXPECT_TRUE(screen->exclusive);
  EXPECT_EQ(screen->openSound, MenuSoundCollection::Type::Nothing);  // bad value kept out
  EXPECT_TRUE(log.Contains("unknown"));
  EXPECT_EQ(UISystem::GetTop(), screen);
}

TEST_F(UISystemTest, AdditiveSceneScreenIsReparentedAndItsSceneUnloadedWhenDestroyed) {
  TempFolder resources("uisystem");
  std::filesystem::create_directories(resources / "Prefabs");
  std::ofstream(resources / "Prefabs/Plain.json") << R"({"name": "Plain"})";
  Resources::SetRoot(resources.path());
  SceneManager::LoadSceneFromText("Campaign", R"({ "roots": [
    { "name": "Root", "children": [
      { "name": "UISystemCampaign",
        "components": [ { "type": "ProbeScreen", "properties": { "usage": 1 } } ] },
      { "name": "Camera" } ] } ] })",
                                  LoadSceneMode::Additive);
  Frames(1);
  ASSERT_NE(SceneManager::GetSceneByName("Campaign"), nullptr);
  auto* screen = UISystem::Get<ProbeScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gameObject().parent(), mCanvas);
  // The screen has left the scene's hierarchy, so it keeps the scene's name to know what to unload
  // when it is destroyed.
  EXPECT_EQ(screen->additiveScene(), "Campaign");
  EXPECT_TRUE(SceneManager::GetSceneByName("Campaign")->GetRootGameObjects().empty());  // old root gone

  // A template cached but no longer held is released when the screen is destroyed.
  ASSERT_TRUE(Resources::Load("Prefabs/Plain"));
  // The template loaded just above was not stored, so the cache alone holds it.
  LogCapture log;
  screen->Close(0.0f);
  Frames(1);
  EXPECT_TRUE(log.Contains("Campaign"));
  // 0 means nothing was left to release: the screen's destruction had already done it.
  EXPECT_EQ(Resources::UnloadUnused(), 0);
  // Gives the unload one more frame to complete before the scene is looked up.
  Frames(1);
  EXPECT_EQ(SceneManager::GetSceneByName("Campaign"), nullptr);
}

}  // namespace

// Bars and screens are siblings under the canvas, and a higher index lies further in front. They
// are created as Tray, Dash, Modes, Over; once both screens have started, the order must be Modes,
// Tray, Over, Dash.
TEST_F(UISystemTest, BarsRiseOverTheirScreenButStayBelowScreensOpenedAfterIt) {
  ProbeScreen* tray = Open("Tray", [](ProbeScreen& s) { s.slot = UISystem::SingletonSlot::Tray; });
  ProbeScreen* dash = Open("Dash", [](ProbeScreen& s) { s.slot = UISystem::SingletonSlot::Dashboard; });
  // The mode selection prepares longer than the screen opened over it.
  ProbeScreen* modes = Open("Modes", [](ProbeScreen& s) {
    s.withSystemTray = true;
    s.needPreparation = true;
    s.prepared = false;
  });
  ProbeScreen* over = Open("Over", [](ProbeScreen& s) { s.withDashboard = true; });
  Frames(2);
  auto index = [](ProbeScreen* s) { return s->gameObject().GetSiblingIndex(); };
  EXPECT_GT(index(dash), index(over));

  // Modes finishes after Over has started, so its tray may rise above Modes but must not jump over
  // the newer screen.
  modes->prepared = true;
  Frames(2);
  EXPECT_GT(index(tray), index(modes));
  EXPECT_LT(index(tray), index(over));
  EXPECT_GT(index(dash), index(over));

  // With nothing opened after it, a screen's bar goes to the very front.
  over->Close(0.0f);
  Frames(2);
  ProbeScreen* last = Open("Last", [](ProbeScreen& s) { s.withSystemTray = true; });
  Frames(2);
  EXPECT_GT(index(tray), index(last));
  // The last index also puts the tray in front of Dash, which had been the frontmost bar.
  EXPECT_EQ(index(tray), mCanvas->childCount() - 1);
}
