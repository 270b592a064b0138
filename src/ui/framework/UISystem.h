#pragma once
// UISystem: the base of every screen, a component on the screen's root object.
//
// Life of a screen:
//   registration (Awake)  moves the object under the main canvas for templates and
//                         additive scenes, then puts the screen in its singleton slot
//                         (dashboard, tray, tooltips, input blocker) or appends it to
//                         the open list and raises UISystemStart; Init runs.
//   start sequence        a routine begun in Start, so set-up chained after a dialog's
//                         Show lands first: optional hidden Preparation, PostInit,
//                         TransitionIn with the open sound, UISystemPostInit, and
//                         postInitFinish 0.2 s of game time later.
//   per-frame update      Tick paced by tickInterval on unscaled time; the BackToFocus
//                         countdown after the screen above closed.
//   Close                 leaves the list or slot, transitions out, drops input and bus
//                         subscriptions, destroys the object after the linger time.
//   destruction           Clear, unloads the screen's own additive scene, releases
//                         unused templates.
// The open list and the slots are static (one copy per process); a screen whose object
// has been destroyed reads as absent. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/MenuSoundCollection.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UIEvent.h"
#include "ui/framework/UIMenuSounds.h"
#include "ui/framework/UIModule.h"

class CanvasGroup;
template <class T>
class ComponentRegistration;

class UISystem : public UIMenuSounds {
 public:
  // How the screen's object came into being.
  enum class Usage : int32_t { PlacedInScene = 0, AsAdditiveScene = 1, AsPrefab = 2 };
  // The singleton slot a screen class lives in instead of the open list.
  enum class SingletonSlot { None, Dashboard, Tray, Tooltips, InputBlocker };

  // ---- Settings (set by the screen's template or scene) -------------------------------
  Usage usage = Usage::PlacedInScene;
  bool autoTransitionIn = true;
  bool needPreparation = false;
  bool nonValueChanging = false;
  bool withDashboard = false;
  bool withSystemTray = false;
  bool exclusive = false;
  // The sound settings are UIMenuSounds'.
  // usage read from data, checked: an unknown value is logged and usage kept.
  void SetUsageFromData(int value);

  // ---- Overridable steps, base behaviour in comments ----------------------------------
  // Seconds between ticks; 0 ticks every frame.
  virtual float tickInterval() const { return 0.0f; }
  // Set-up at registration, when the object is created.
  virtual void Init() {}
  // Set-up in the start sequence, after preparation.
  virtual void PostInit() {}
  // The paced periodic step; deltaTime is the interval, or the frame time when longer.
  virtual void Tick(float deltaTime) { (void)deltaTime; }
  virtual void TransitionIn() {}
  virtual void TransitionOut() {}
  // An exclusive screen has registered above this one, the topmost exclusive screen.
  virtual void OutOfView() {}
  // The screen directly above closed and this one is the top again; prev is this screen.
  virtual void BackToFocus(UISystem* prev) { (void)prev; }
  // First step of Close, or of destruction without Close.
  virtual void AboutToClose() {}
  // Release step when the object is destroyed.
  virtual void Clear() {}
  // Awaited hidden by the start sequence when needPreparation is set; waits one frame.
  virtual Routine Preparation();
  // Whether the screen agrees to be closed, answered now or later; agrees at once.
  virtual void AskForClose(std::function<void(bool)> onMakeDicision);

  // ---- Static lookups over the open list (topmost first) ------------------------------
  // The topmost listed screen that is a T or derives from T.
  template <class T>
  static T* Get() {
    T* found = nullptr;
    ScanTopDown([&found](UISystem& s) { return (found = dynamic_cast<T*>(&s)) != nullptr; });
    return found;
  }
  // The topmost listed screen whose exclusive is set.
  static UISystem* GetTop();
  // The last listed screen.
  static UISystem* GetTopAny();
  static int count();
  // The listed screens, bottom first (screen dumps, diagnostics).
  static std::vector<UISystem*> OpenScreens();
  // Closes (linger 2) the listed screens above until, topmost first; every listed screen
  // when until is null or not listed. Slot screens stay open.
  static void CloseAll(UISystem* until = nullptr);
  // Asks the listed screens from the top down, until included, whether they agree to
  // close and reports the decision; closes nothing. A routine the caller runs.
  static Routine AskForCloseAll(UISystem* until, std::function<void(bool)> onMakeDecision);
  // The singleton slots; classes not built yet read as UISystem.
  static UISystem* dashboard();
  static UISystem* systemTray();
  static UISystem* tooltips();
  static UISystem* inputBlocker();

  // ---- Operations of a screen ---------------------------------------------------------
  // Closes the screen; its object is destroyed lingerTime seconds later. A second call
  // runs the steps again: callers that may close twice test closing() first.
  void Close(float lingerTime);
  bool closing() const { return mClosing; }
  // Raised by Close, in subscription order.
  UIEvent<> OnClose;
  // The next frame update ticks.
  void ResetTick() { mTickTimer = 0.0f; }
  // The screen ignores touches from now on.
  void DisableInteraction();
  // Moves the panel's object under this screen's object; it transitions out on Close.
  void AddDynamicModule(UIModule* module);
  // Runs until the screen is closing or gone; safe to await after the screen died.
  Routine LifeProcess();
  // Subscribes a member handler (zero to three parameters) of this screen's class on the
  // bus until the screen closes. One handler per event type: a second AddEvent of the
  // same type logs an error and returns false; that handler stays subscribed, untracked,
  // until the screen's object is gone.
  template <class C, class... P>
  bool AddEvent(EventEnum type, void (C::*method)(P...));
  // Moves the screen's object to the end of its siblings, drawn above them.
  void BringToFront();

  // ---- Run-time state -----------------------------------------------------------------
  // Set 0.2 s of game time after the start sequence ended (only for an active screen).
  bool postInitFinish() const { return mPostInitFinish; }
  const std::string& additiveScene() const { return mAdditiveScene; }
  // Frame updates left before BackToFocus is considered; 0 when none is pending.
  int backToFocusPending() const { return mBackToFocusPending; }

  // Adds the settings as properties of a screen class's registration (the class and
  // every screen derived from it register with these); include ComponentRegistry.h.
  template <class T>
  static ComponentRegistration<T>& AddProperties(ComponentRegistration<T>& registration);

 protected:
  // The slot classes (dashboard, tray, tooltips, input blocker) report their slot here.
  virtual SingletonSlot singletonSlot() const { return SingletonSlot::None; }
  // The linger Close uses for a requested one; classes that always vanish after a fixed
  // time override it.
  virtual float ResolveLingerTime(float requested) const { return requested; }

  // Derived screens that override these call the base first.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void ScanTopDown(const std::function<bool(UISystem&)>& stop);
  static Routine LifeProcessOf(Ref<UISystem> screen);
  static Routine AskForCloseAllOf(Ref<UISystem> until, std::function<void(bool)> onMakeDecision);

  void Register();
  Routine StartSequence();
  // Brings the dashboard and the tray to the front as this screen asks, keeping the screens
  // opened after it (with their own bars) above them.
  void RaiseBars() const;
  void RaiseBar(UISystem& bar) const;
  CanvasGroup* GlobalCanvasGroup();
  void PlaySound(MenuSoundCollection::Type type, float volume) const;
  bool RecordEvent(EventEnum type, Events::HandlerPtr handler);
  void ClearEvents();

  bool mClosing = false;
  bool mPostInitFinish = false;
  std::string mAdditiveScene;
  std::vector<Ref<UIModule>> mDynamicModules;
  Ref<CanvasGroup> mGlobalCanvasGroup;
  int mBackToFocusPending = 0;
  float mTickTimer = 0.0f;
  std::map<EventEnum, Events::HandlerPtr> mRegisterdEvents;
};

template <class C, class... P>
bool UISystem::AddEvent(EventEnum type, void (C::*method)(P...)) {
  C* self = dynamic_cast<C*>(this);
  // A null record (the method's class is not this screen's) is refused with a log.
  if (!self || !method) return RecordEvent(type, nullptr);
  return RecordEvent(type, Events::Subscribe(type, self, method));
}

template <class T>
ComponentRegistration<T>& UISystem::AddProperties(ComponentRegistration<T>& r) {
  r.template Property<int>(
       "usage", [](T& s, const int& v) { s.SetUsageFromData(v); }, [](const T& s) { return static_cast<int>(s.usage); })
      .template Property<bool>(
          "autoTransitionIn", [](T& s, const bool& v) { s.autoTransitionIn = v; },
          [](const T& s) { return s.autoTransitionIn; })
      .template Property<bool>(
          "needPreparation", [](T& s, const bool& v) { s.needPreparation = v; },
          [](const T& s) { return s.needPreparation; })
      .template Property<bool>(
          "nonValueChanging", [](T& s, const bool& v) { s.nonValueChanging = v; },
          [](const T& s) { return s.nonValueChanging; })
      .template Property<bool>(
          "withDashboard", [](T& s, const bool& v) { s.withDashboard = v; }, [](const T& s) { return s.withDashboard; })
      .template Property<bool>(
          "withSystemTray", [](T& s, const bool& v) { s.withSystemTray = v; },
          [](const T& s) { return s.withSystemTray; })
      .template Property<bool>(
          "exclusive", [](T& s, const bool& v) { s.exclusive = v; }, [](const T& s) { return s.exclusive; });
  return AddSoundProperties(r);
}
