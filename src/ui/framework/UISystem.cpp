#include "ui/framework/UISystem.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/TypeName.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UIStatics.h"

namespace {

// The open list (bottom first) and the four singleton slots.
struct ScreenRegistry {
  std::vector<Ref<UISystem>> queue;
  Ref<UISystem> dashboard;
  Ref<UISystem> tray;
  Ref<UISystem> tooltips;
  Ref<UISystem> inputBlocker;
};

ScreenRegistry& Screens() {
  static ScreenRegistry registry;
  return registry;
}

// Entries whose object is gone read as absent; dropping them keeps indexes meaningful.
std::vector<Ref<UISystem>>& Queue() {
  auto& queue = Screens().queue;
  std::erase_if(queue, [](const Ref<UISystem>& r) { return !r; });
  return queue;
}

int IndexOf(const UISystem* screen) {
  auto& queue = Queue();
  for (size_t i = 0; i < queue.size(); ++i)
    if (queue[i].Get() == screen) return static_cast<int>(i);
  return -1;
}

void RemoveFromQueue(const UISystem* screen) {
  std::erase_if(Screens().queue, [screen](const Ref<UISystem>& r) { return !r || r.Get() == screen; });
}

// Empties the slot that holds the screen, or removes it from the open list.
void LeaveSlotOrList(const UISystem* screen) {
  ScreenRegistry& screens = Screens();
  if (screens.dashboard.Get() == screen) screens.dashboard = nullptr;
  else if (screens.tray.Get() == screen) screens.tray = nullptr;
  else if (screens.tooltips.Get() == screen) screens.tooltips = nullptr;
  else if (screens.inputBlocker.Get() == screen) screens.inputBlocker = nullptr;
  else RemoveFromQueue(screen);
}

// "Name (Class)", the way the screen is named in log lines.
std::string Describe(const UISystem& screen) {
  std::string type = screen.TypeName();
  if (type.empty()) type = TypeName::Unqualified(typeid(screen));
  return screen.gameObject().name() + " (" + type + ")";
}

}  // namespace

// ---- Settings -------------------------------------------------------------------------

void UISystem::SetUsageFromData(int value) {
  if (value < 0 || value > 2) return Log::Warning("UISystem: unknown usage {0}, kept", value);
  usage = static_cast<Usage>(value);
}

// ---- Base behaviour of the overridable steps --------------------------------------------

Routine UISystem::Preparation() { co_await NextFrame(); }

void UISystem::AskForClose(std::function<void(bool)> onMakeDicision) {
  if (onMakeDicision) onMakeDicision(true);
}

// ---- Static lookups ---------------------------------------------------------------------

void UISystem::ScanTopDown(const std::function<bool(UISystem&)>& stop) {
  auto queue = Queue();  // a copy: a callback may not change what is being scanned
  for (auto it = queue.rbegin(); it != queue.rend(); ++it)
    if (UISystem* s = it->Get(); s && stop(*s)) return;
}

UISystem* UISystem::GetTop() {
  UISystem* found = nullptr;
  ScanTopDown([&found](UISystem& s) {
    if (!s.exclusive) return false;
    found = &s;
    return true;
  });
  return found;
}

UISystem* UISystem::GetTopAny() {
  auto& queue = Queue();
  return queue.empty() ? nullptr : queue.back().Get();
}

int UISystem::count() { return static_cast<int>(Queue().size()); }

std::vector<UISystem*> UISystem::OpenScreens() {
  std::vector<UISystem*> screens;
  for (const Ref<UISystem>& r : Queue()) screens.push_back(r.Get());
  return screens;
}

void UISystem::CloseAll(UISystem* until) {
  std::vector<Ref<UISystem>> doomed;
  auto& queue = Queue();
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
    if (until && it->Get() == until) break;
    doomed.push_back(*it);
  }
  for (const Ref<UISystem>& screen : doomed)
    if (UISystem* s = screen.Get()) s->Close(2.0f);
}

Routine UISystem::AskForCloseAll(UISystem* until, std::function<void(bool)> onMakeDecision) {
  return AskForCloseAllOf(Ref<UISystem>(until), std::move(onMakeDecision));
}

Routine UISystem::AskForCloseAllOf(Ref<UISystem> until, std::function<void(bool)> onMakeDecision) {
  bool refused = false;
  int index = count() - 1;
  while (index >= 0) {
    // Screens may close while an answer is awaited: never read past the list's end.
    auto& queue = Queue();
    index = std::min(index, static_cast<int>(queue.size()) - 1);
    if (index < 0) break;
    Ref<UISystem> screen = queue[static_cast<size_t>(index)];
    auto answer = std::make_shared<std::optional<bool>>();
    screen->AskForClose([answer](bool agree) {
      if (!answer->has_value()) *answer = agree;
    });
    // A screen destroyed before answering cannot refuse any more.
    while (!answer->has_value() && screen) co_await NextFrame();
    if (answer->has_value() && !answer->value()) {
      refused = true;
      Log::Info("UISystem.CloseAll has been canceled by {0}", screen ? Describe(*screen) : std::string("(destroyed)"));
      break;
    }
    if (until && screen == until) break;
    --index;
  }
  if (onMakeDecision) onMakeDecision(!refused);
}

UISystem* UISystem::dashboard() { return Screens().dashboard.Get(); }
UISystem* UISystem::systemTray() { return Screens().tray.Get(); }
UISystem* UISystem::tooltips() { return Screens().tooltips.Get(); }
UISystem* UISystem::inputBlocker() { return Screens().inputBlocker.Get(); }

// ---- Life ------------------------------------------------------------------------------

void UISystem::Awake() { Register(); }

void UISystem::Register() {
  GameObject& self = gameObject();
  if (Canvas* canvas = UIStatics::mainCanvas(); canvas && usage != Usage::PlacedInScene) {
    GameObject& canvasObject = canvas->gameObject();
    if (usage == Usage::AsAdditiveScene) {
      GameObject* root = &self;
      while (root->parent()) root = root->parent();
      // Only a scene of the screen's own is unloaded later: never the canvas's scene.
      Scene* scene = self.scene();
      if (scene && scene != canvasObject.scene()) mAdditiveScene = scene->name();
      self.SetParent(&canvasObject, false);
      // The old root goes, unless it is the screen itself or holds the main canvas.
      if (root != &self && !canvasObject.IsChildOf(*root)) Object::DestroyImmediate(root);
    } else {
      self.SetParent(&canvasObject, false);
    }
  }

  ScreenRegistry& screens = Screens();
  Ref<UISystem>* slot = nullptr;
  switch (singletonSlot()) {
    case SingletonSlot::Tray:
      slot = &screens.tray;
      break;
    case SingletonSlot::Dashboard:
      slot = &screens.dashboard;
      break;
    case SingletonSlot::Tooltips:
      slot = &screens.tooltips;
      break;
    case SingletonSlot::InputBlocker:
      // An open blocker is not replaced; a second one lives outside every slot and list.
      if (!screens.inputBlocker) screens.inputBlocker = this;
      Init();
      return;
    case SingletonSlot::None:
      break;
  }
  if (slot) {
    // The newcomer replaces the slot's screen, which closes.
    if (UISystem* old = slot->Get(); old && old != this) old->Close(2.0f);
    *slot = this;
    Init();
    return;
  }

  if (exclusive)
    if (UISystem* top = GetTop()) top->OutOfView();
  Queue().emplace_back(this);
  Events::Invoke<UISystem*>(EventEnum::UISystemStart, this);
  Init();
}

void UISystem::Start() { StartRoutine(StartSequence()); }

Routine UISystem::StartSequence() {
  if (needPreparation) {
    CanvasGroup* group = GlobalCanvasGroup();
    Ref<Animator> animator = gameObject().GetComponent<Animator>();
    if (animator) animator->SetEnabled(false);
    const bool interactable = group->interactable();
    const bool blocksRaycasts = group->blocksRaycasts();
    const float alpha = group->alpha();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0.0f);
    co_await Preparation();
    PostInit();
    if (CanvasGroup* g = mGlobalCanvasGroup.Get()) {
      g->SetAlpha(alpha);
      // A screen closed while it prepared keeps its input off.
      if (!mClosing) {
        g->SetInteractable(interactable);
        g->SetBlocksRaycasts(blocksRaycasts);
      }
    }
    if (Animator* a = animator.Get()) a->SetEnabled(true);
  } else {
    PostInit();
  }
  RaiseBars();
  if (autoTransitionIn) {
    TransitionIn();
    PlaySound(openSound, openSoundVol);
  }
  mTickTimer = 0.0f;
  Events::Invoke<UISystem*>(EventEnum::UISystemPostInit, this);
  if (!IsAlive() || !gameObject().activeInHierarchy()) co_return;
  co_await WaitSeconds(0.2f);
  mPostInitFinish = true;
}

void UISystem::Update() {
  const float frame = Time::unscaledDeltaTime();
  mTickTimer -= frame;
  if (mTickTimer < 0.0f) {
    const float interval = tickInterval();
    mTickTimer = interval;
    Tick(std::max(interval, frame));
    if (!IsAlive()) return;
  }
  if (mBackToFocusPending >= 1) {
    --mBackToFocusPending;
    if (mBackToFocusPending == 0 && GetTopAny() == this) BackToFocus(this);
  }
}

void UISystem::Close(float lingerTime) {
  AboutToClose();
  mClosing = true;
  const int index = IndexOf(this);

  LeaveSlotOrList(this);

  TransitionOut();
  PlaySound(closeSound, closeSoundVol);
  for (const Ref<UIModule>& module : mDynamicModules)
    if (UIModule* m = module.Get()) m->TransitionOut();

  // The screen that was directly below gets BackToFocus two frame updates from now,
  // if it is the top then.
  if (index >= 1 && !nonValueChanging) {
    auto& queue = Queue();
    if (index - 1 < static_cast<int>(queue.size()))
      if (UISystem* below = queue[static_cast<size_t>(index - 1)].Get()) below->mBackToFocusPending = 2;
  }

  OnClose.Invoke();
  DisableInteraction();
  Object::Destroy(&gameObject(), ResolveLingerTime(lingerTime));
  Events::Invoke<UISystem*>(EventEnum::UISystemEnd, this);
  ClearEvents();
}

void UISystem::OnDestroy() {
  LeaveSlotOrList(this);

  if (!mClosing) AboutToClose();
  Clear();
  // A scene already gone or going (a single load replaces everything) needs no unload.
  if (!mAdditiveScene.empty() && SceneManager::GetSceneByName(mAdditiveScene)) {
    Log::Info("UISystem: unloading scene {0}", mAdditiveScene);
    SceneManager::UnloadScene(mAdditiveScene);
  }
  Resources::UnloadUnused();
}

// ---- Operations --------------------------------------------------------------------------

CanvasGroup* UISystem::GlobalCanvasGroup() {
  if (!mGlobalCanvasGroup) mGlobalCanvasGroup = gameObject().GetOrAddComponent<CanvasGroup>();
  return mGlobalCanvasGroup.Get();
}

void UISystem::DisableInteraction() {
  CanvasGroup* group = GlobalCanvasGroup();
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  for (GraphicRaycaster* raycaster : gameObject().GetComponentsInChildren<GraphicRaycaster>(true))
    raycaster->SetEnabled(false);
}

void UISystem::AddDynamicModule(UIModule* module) {
  if (!module) return;
  module->gameObject().SetParent(&gameObject(), false);
  mDynamicModules.emplace_back(module);
}

Routine UISystem::LifeProcess() { return LifeProcessOf(Ref<UISystem>(this)); }

Routine UISystem::LifeProcessOf(Ref<UISystem> screen) {
  while (screen && !screen->closing()) co_await NextFrame();
}

void UISystem::BringToFront() { gameObject().SetAsLastSibling(); }

void UISystem::RaiseBar(UISystem& bar) const {
  GameObject& object = bar.gameObject();
  // A screen whose preparation ends after a later one has opened (the mode selection behind
  // a screen opened on the castle's return) puts its bar just below the first screen opened
  // after it, never over it.
  int below = -1;
  bool after = false;
  for (const Ref<UISystem>& r : Queue()) {
    UISystem* s = r.Get();
    if (s == this) {
      after = true;
    } else if (s && after && !s->closing() && s->gameObject().parent() == object.parent()) {
      const int index = s->gameObject().GetSiblingIndex();
      if (below < 0 || index < below) below = index;
    }
  }
  if (below < 0) {
    bar.BringToFront();
    return;
  }
  // Moving the bar from below that screen shifts the screen down by one.
  if (object.GetSiblingIndex() < below) --below;
  object.SetSiblingIndex(below);
}

void UISystem::RaiseBars() const {
  if (withDashboard)
    if (UISystem* d = dashboard()) RaiseBar(*d);
  if (withSystemTray)
    if (UISystem* t = systemTray()) RaiseBar(*t);
}

void UISystem::PlaySound(MenuSoundCollection::Type type, float volume) const {
  PlayMenuSound(menuSounds.get(), type, volume);
}

bool UISystem::RecordEvent(EventEnum type, Events::HandlerPtr handler) {
  if (!handler) {
    Log::Error("UISystem.AddEvent: the {0} handler given to {1} is not a method of that screen", Events::Name(type),
               Describe(*this));
    return false;
  }
  if (!mRegisterdEvents.emplace(type, std::move(handler)).second) {
    Log::Error("UISystem.AddEvent: {0} already holds a handler for {1}; the new one stays subscribed untracked",
               Describe(*this), Events::Name(type));
    return false;
  }
  return true;
}

void UISystem::ClearEvents() {
  for (auto& [type, handler] : mRegisterdEvents) Events::Unsubscribe(type, handler);
  mRegisterdEvents.clear();
}
