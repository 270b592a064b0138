#include "platform/Engine.h"

#include <mutex>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/Animator.h"
#include "platform/AssetBundle.h"
#include "platform/Audio.h"
#include "platform/CameraBrain.h"
#include "platform/CameraImageEffect.h"
#include "platform/Component.h"
#include "platform/Contain.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/Physics.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace {
Engine* gCurrent = nullptr;
// Guards gCurrent for the threads that post to the main thread without holding the engine.
std::mutex gCurrentMutex;
// Observer ids are unique across engines, so a stale id removes nothing of a later one.
int gNextObserverId = 1;

constexpr size_t kDestroysReserved = 256;
constexpr size_t kComponentsReserved = 2048;
// Roots of a scene objects are made in: effects are made as roots.
constexpr size_t kRootsReserved = 128;

}  // namespace

Engine::Engine() : mEarliestDue(std::numeric_limits<double>::infinity()) {
  if (gCurrent) throw std::logic_error("only one Engine may exist at a time");
  {
    std::lock_guard lock(gCurrentMutex);
    gCurrent = this;
  }
  MainThread::Claim();
  Time::Reset();
  Graphics::Reset();
  mScenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", 0));
  mScenes.push_back(std::make_unique<Scene>("Untitled", mNextSceneHandle++));
  mActiveScene = mScenes[1].get();
  for (auto& scene : mScenes) scene->mRoots.reserve(kRootsReserved);
  // Room for the components and the destroyed objects of a busy battle, so its frames
  // do not grow these lists.
  mComponents.reserve(kComponentsReserved);
  // The update lists too: with components whose hooks are the empty defaults never
  // listed, they would reach their size only as a battle's components come to run.
  for (auto* list : {&mUpdaters, &mLateUpdaters}) list->reserve(kComponentsReserved);
  for (auto* serials : {&mUpdaterSerials, &mLateUpdaterSerials}) serials->reserve(kComponentsReserved);
  mPendingDestroys.reserve(kDestroysReserved);
  mTimedResumes.reserve(kDestroysReserved);
  mGraveyard.reserve(kDestroysReserved);
  mReleasing.reserve(kDestroysReserved);
}

Engine::~Engine() {
  // Tear down every scene, running the destroy hooks; hooks may make new objects, so
  // repeat a few times before giving up on stragglers.
  for (int pass = 0; pass < 4; ++pass) {
    bool any = false;
    for (auto it = mScenes.rbegin(); it != mScenes.rend(); ++it) {
      for (GameObject* root : (*it)->GetRootGameObjects()) {
        Object::DestroyImmediate(root);
        any = true;
      }
    }
    if (!any) break;
  }
  RoutineScheduler::Clear();
  SceneManager::Clear();
  Animator::Reset();
  NavMeshAgent::Reset();
  NavMesh::RemoveAllNavMeshData();
  Physics::Reset();
  EventSystem::Reset();
  AssetBundle::Clear();
  Audio::Reset();
  mGraveyard.clear();
  mScenes.clear();
  {
    std::lock_guard lock(gCurrentMutex);
    gCurrent = nullptr;
  }
  MainThread::Release();
}

Engine& Engine::Current() {
  AssertMainThread("Engine::Current");
  if (!gCurrent) throw std::logic_error("no Engine exists");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

bool Engine::PostToCurrentMain(std::function<void()> fn) {
  std::lock_guard lock(gCurrentMutex);
  if (!gCurrent) return false;
  gCurrent->PostToMain(std::move(fn));
  return true;
}

void Engine::Step(float unscaledDelta) {
  AssertMainThread("Engine::Step");
  mInStep = true;
  DrainMainQueue();
  Time::Advance(unscaledDelta);
  RunContained("scene loading", [] { SceneManager::CompletePending(); });
  RunContained("asset bundles", [] { AssetBundle::CompletePending(); });
  RunStarts();
  RunContained("input", [] { EventSystem::Process(); });
  RunTimedResumes();
  RunUpdates<false>();
  RunContained("routines", [] { RoutineScheduler::RunFrame(); });
  RunContained("navigation", [] { NavMeshAgent::UpdateAll(Time::deltaTime()); });
  RunContained("physics", [] { Physics::Simulate(); });
  RunContained("animators", [] { Animator::AdvanceAll(); });
  RunUpdates<true>();
  RunContained("camera brains", [] { CameraBrain::UpdateAll(); });
  RunContained("end-of-frame routines", [] { RoutineScheduler::RunEndOfFrame(); });
  RunContained("camera image effects", [] { CameraImageEffect::RunAll(); });
  RunEndOfStepObservers();
  Graphics::EndFrame();
  RunDueDestroys();
  RunContained("audio", [] { Audio::Advance(); });
  CompactComponents();
  mInStep = false;
  ReleaseGraveyard();
}

int Engine::AddEndOfStepObserver(std::function<void()> observer) {
  int id = gNextObserverId++;
  mEndOfStepObservers.push_back({id, std::move(observer), false});
  return id;
}

void Engine::RemoveEndOfStepObserver(int id) {
  // While observers run, one is only marked: it may be the one running.
  for (auto& o : mEndOfStepObservers)
    if (o.id == id) o.removed = true;
  if (!mRunningObservers) std::erase_if(mEndOfStepObservers, [](const EndOfStepObserver& o) { return o.removed; });
}

void Engine::RunEndOfStepObservers() {
  if (mEndOfStepObservers.empty()) return;
  mRunningObservers = true;
  // Up to the count at the start: one added now first runs at the next step.
  const size_t count = mEndOfStepObservers.size();
  for (size_t i = 0; i < count; ++i)
    if (!mEndOfStepObservers[i].removed) RunContained("end-of-step observer", mEndOfStepObservers[i].fn);
  mRunningObservers = false;
  std::erase_if(mEndOfStepObservers, [](const EndOfStepObserver& o) { return o.removed; });
}

void Engine::AddLoadHook(std::function<void()> hook) { mLoadHooks.push_back(std::move(hook)); }

void Engine::NotifySceneWoke() {
  if (mLoadHooksRan) return;
  mLoadHooksRan = true;
  for (auto& hook : mLoadHooks) RunContained("load hook", hook);
}

void Engine::PostToMain(std::function<void()> fn) {
  std::lock_guard lock(mMainQueueMutex);
  mMainQueue.push_back(std::move(fn));
  mMainQueuePosted.store(true, std::memory_order_release);
}

void Engine::DrainMainQueue() {
  if (!mMainQueuePosted.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> queue;
  {
    std::lock_guard lock(mMainQueueMutex);
    queue.swap(mMainQueue);
    mMainQueuePosted.store(false, std::memory_order_relaxed);
  }
  for (auto& fn : queue) RunContained("main-thread queue", fn);
}

Scene& Engine::CreateScene(const std::string& name) {
  mScenes.push_back(std::make_unique<Scene>(name, mNextSceneHandle++));
  mScenes.back()->mRoots.reserve(kRootsReserved);
  return *mScenes.back();
}

void Engine::DestroyScene(Scene& scene) {
  if (&scene == mScenes[0].get()) return;  // the persistent scene lives as long as the engine
  scene.mLoaded = false;
  // Objects that destroy hooks create must not land in the dying scene.
  if (mActiveScene == &scene) {
    mActiveScene = nullptr;
    for (auto it = mScenes.rbegin(); it != mScenes.rend() - 1; ++it)
      if (it->get() != &scene && (*it)->mLoaded) {
        mActiveScene = it->get();
        break;
      }
  }
  // Hooks may still add roots (for example by reparenting); repeat a bounded number
  // of passes, then destroy stragglers without their hooks rather than leak them.
  for (int pass = 0; pass < 8 && scene.rootCount() > 0; ++pass)
    for (GameObject* root : scene.GetRootGameObjects()) Object::DestroyImmediate(root);
  if (scene.rootCount() > 0) Log::Error("scene {0}: objects kept appearing while it was destroyed", scene.name());
  for (auto it = mScenes.begin(); it != mScenes.end(); ++it) {
    if (it->get() == &scene) {
      std::unique_ptr<Scene> owned = std::move(*it);
      mScenes.erase(it);
      // Roots already destroyed sit in the graveyard and no longer point at the scene.
      for (auto& root : owned->mRoots) {
        root->MarkDestroyedRecursive();
        root->mScene = nullptr;
        Bury(std::move(root));
      }
      return;
    }
  }
}

void Engine::MoveToScene(GameObject& root, Scene& scene) {
  if (!root.IsAlive() || root.parent() || root.scene() == &scene || !scene.mLoaded) return;
  Scene* from = root.scene();
  auto& list = from->mRoots;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &root) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      list.erase(it);
      owned->SetSceneRecursive(&scene);
      scene.mRoots.push_back(std::move(owned));
      return;
    }
  }
}

Scene& Engine::activeScene() {
  if (!mActiveScene) {
    mScenes.push_back(std::make_unique<Scene>("Untitled", mNextSceneHandle++));
    mActiveScene = mScenes.back().get();
  }
  return *mActiveScene;
}

void Engine::SetActiveScene(Scene& scene) {
  if (&scene == mScenes[0].get() || !scene.mLoaded) return;
  for (auto& s : mScenes)
    if (s.get() == &scene) mActiveScene = &scene;
}

Scene& Engine::persistentScene() { return *mScenes[0]; }

std::vector<Scene*> Engine::scenes() const {
  std::vector<Scene*> out;
  for (size_t i = 1; i < mScenes.size(); ++i) out.push_back(mScenes[i].get());
  return out;
}

Scene* Engine::FindScene(const std::string& name) const {
  for (size_t i = 1; i < mScenes.size(); ++i)
    if (mScenes[i]->name() == name && mScenes[i]->isLoaded()) return mScenes[i].get();
  return nullptr;
}

void Engine::RegisterComponent(Component& c) {
  mComponents.emplace_back(&c);
  c.mSerial = mNextSerial++;
  mStartQueue.emplace_back(&c);
}

void Engine::ListForUpdates(Component& c) {
  if (!c.mUpdateSuspended) EnterUpdateList(c, false);
  if (!c.mLateUpdateSuspended) EnterUpdateList(c, true);
}

void Engine::EnterUpdateList(Component& c, bool late) {
  bool& in = late ? c.mInLateUpdaters : c.mInUpdaters;
  if (in) return;
  // A hook found to be the empty default never runs again.
  if (late ? c.mNoLateUpdate : c.mNoUpdate) return;
  std::vector<Component*>& updaters = late ? mLateUpdaters : mUpdaters;
  std::vector<uint64_t>& serials = late ? mLateUpdaterSerials : mUpdaterSerials;
  // Mostly the latest registered of those listed; one that waited goes back among them,
  // before the first larger serial, found by a search whose steps choose without
  // branching (a branch there would mispredict half of the time).
  auto at = static_cast<std::ptrdiff_t>(serials.size());
  if (!serials.empty() && serials.back() > c.mSerial) {
    const uint64_t* base = serials.data();
    for (size_t n = serials.size(); n > 1; n -= n / 2) base = base[n / 2] <= c.mSerial ? base + n / 2 : base;
    at = (base - serials.data()) + (*base <= c.mSerial ? 1 : 0);
  }
  updaters.insert(updaters.begin() + at, &c);
  serials.insert(serials.begin() + at, c.mSerial);
  if (mWalkList == &updaters) {
    // At or before the entry running: it runs from the next walk.
    if (static_cast<size_t>(at) <= mWalkAt) ++mWalkAt;
    ++mWalkEnd;
  }
  in = true;
}

void Engine::Unlist(Component& c) {
  // No engine, or another one than listed it: nothing of it is held.
  if (!gCurrent) return;
  auto clear = [&c](std::vector<Component*>& list, const std::vector<uint64_t>& serials) {
    const auto at = static_cast<size_t>(std::lower_bound(serials.begin(), serials.end(), c.mSerial) - serials.begin());
    if (at < list.size() && list[at] == &c) list[at] = nullptr;
  };
  if (c.mInUpdaters) clear(gCurrent->mUpdaters, gCurrent->mUpdaterSerials);
  if (c.mInLateUpdaters) clear(gCurrent->mLateUpdaters, gCurrent->mLateUpdaterSerials);
  // An emptied entry is dropped when the list is next compacted (the walks count them).
  c.mInUpdaters = false;
  c.mInLateUpdaters = false;
}

namespace {
// Orders the timed resumptions' heap: the earliest due on top.
template <class Entry>
bool DueLater(const Entry& a, const Entry& b) {
  return a.dueScaledTime > b.dueScaledTime;
}
}  // namespace

void Engine::ResumeUpdateAt(Component& c, double dueScaledTime) {
  mTimedResumes.push_back({dueScaledTime, Ref<Component>(&c)});
  std::push_heap(mTimedResumes.begin(), mTimedResumes.end(), DueLater<TimedResume>);
}

void Engine::RunTimedResumes() {
  const double now = Time::timeAsDouble();
  // Each resumption enters its component at its registration place, so their order
  // among themselves does not matter.
  while (!mTimedResumes.empty() && !(now < mTimedResumes.front().dueScaledTime)) {
    std::pop_heap(mTimedResumes.begin(), mTimedResumes.end(), DueLater<TimedResume>);
    TimedResume entry = std::move(mTimedResumes.back());
    mTimedResumes.pop_back();
    Component* c = entry.component.Get();
    if (c && c->mResumeTimed && c->mResumeAt == entry.dueScaledTime) c->SetUpdateSuspended(false);
  }
}

void Engine::RunStarts() {
  // Only components queued before this phase began start now; later ones next step.
  const size_t count = mStartQueue.size();
  // Those still waiting are compacted in place, in their order; a start only appends to
  // the queue (by index: the append may move it), so the entries before i are settled.
  const uint64_t epoch = sStartableEpoch;
  size_t kept = mStartsCheckedEpoch == epoch ? std::min(mStartsWaiting, count) : 0;
  for (size_t i = kept; i < count; ++i) {
    Component* c = mStartQueue[i].Get();
    if (!c || c->mStarted) continue;
    // Enabled and in the active hierarchy, as the gate tells without reading the object
    // (a live component's object is alive).
    if (c->mAwoken && !(c->mHookGate & (Component::kGateDisabled | Component::kGateInactive))) {
      ListForUpdates(*c);
      c->RunStart();
    } else {
      if (kept != i) mStartQueue[kept] = mStartQueue[i];
      ++kept;
    }
  }
  // The components queued by the starts follow those still waiting.
  if (kept != count) {
    mStartQueue.erase(mStartQueue.begin() + static_cast<std::ptrdiff_t>(kept),
                      mStartQueue.begin() + static_cast<std::ptrdiff_t>(count));
  }
  // A start that made something startable moved the epoch on: the next pass looks at all.
  mStartsWaiting = kept;
  mStartsCheckedEpoch = epoch;
}

// Without speculative devirtualisation: the only override the compiler sees here is the
// empty default, which runs once per component at most (it closes the gate), so a guess
// at it would only cost every call a compare and a jump.
template <bool Late>
void Engine::RunUpdates() {
  const std::vector<Component*>& list = Late ? mLateUpdaters : mUpdaters;
  bool& stale = Late ? mLateUpdatersStale : mUpdatersStale;
  // Components registered while the loop runs wait for the next step; a resumption that
  // enters an entry moves the walk's position and end with its edit (EnterUpdateList).
  mWalkList = &list;
  mWalkAt = 0;
  mWalkEnd = list.size();
  // Dead, without the hook or suspended: compaction drops it. Not started, disabled or its object
  // out of the active hierarchy: passed by. A live component's object is alive too (its
  // components die first), so the gate's copy of the object's active chain is all
  // activeInHierarchy adds, and the walk reads nothing of the object.
  constexpr uint8_t dropped =
      Component::kGateDead | (Late ? Component::kGateNoLateUpdate | Component::kGateLateUpdateSuspended
                                   : Component::kGateNoUpdate | Component::kGateUpdateSuspended);
  constexpr uint8_t closed = dropped | Component::kGateNotStarted | Component::kGateDisabled | Component::kGateInactive;
  size_t droppable = 0;
  // The first entry met that compaction would drop: the entries before it stay, so a
  // compaction starts there (an entry entered since can only have moved it later).
  size_t firstDroppable = std::numeric_limits<size_t>::max();
  // One handler for the walk: a hook that throws is reported, and the walk goes on
  // with the next component.
  while (mWalkAt < mWalkEnd) {
    Component* running = nullptr;
    try {
      for (; mWalkAt < mWalkEnd; ++mWalkAt) {
        Component* c = list[mWalkAt];
        if (!c) {
          if (droppable++ == 0) firstDroppable = mWalkAt;
          continue;
        }
        const uint8_t gate = c->mHookGate;
        if (gate & closed) {
          if ((gate & dropped) && droppable++ == 0) firstDroppable = mWalkAt;
          continue;
        }
        running = c;
        if constexpr (Late) c->LateUpdate();
        else c->Update();
      }
    } catch (...) {
      // Its memory stays until the graveyard is released, even if the hook destroyed it.
      running->ReportHookException(Late ? "LateUpdate" : "Update");
      ++mWalkAt;
    }
  }
  mWalkList = nullptr;
  const size_t count = mWalkEnd;
  // An entry to drop costs each walk a test, a compaction a pass over the whole list:
  // the list is compacted once an eighth of it would go.
  if (droppable > 0 && droppable * 8 >= count) {
    stale = true;
    size_t& from = Late ? mLateUpdatersCompactFrom : mUpdatersCompactFrom;
    from = std::min(from, firstDroppable);
  }
}

// Components added while the loop runs wait for the next notification; one destroyed
// by an earlier handler reads as null and is skipped.
template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
  const size_t count = mComponents.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = mComponents[i].Get();
    if (!c || !c->mAwoken || !c->mEnabled || !c->gameObject().activeInHierarchy()) continue;
    fn(*c);
  }
}

void Engine::NotifyApplicationFocus(bool hasFocus) {
  PostToMain([this, hasFocus] {
    if (mHasFocus == hasFocus) return;
    mHasFocus = hasFocus;
    ForEachLiveComponent([hasFocus](Component& c) { c.RunApplicationFocus(hasFocus); });
  });
}

void Engine::NotifyApplicationPause(bool paused) {
  PostToMain([this, paused] {
    if (mApplicationPaused == paused) return;
    mApplicationPaused = paused;
    ForEachLiveComponent([paused](Component& c) { c.RunApplicationPause(paused); });
  });
}

void Engine::CompactComponents() {
  // Every walk skips dead entries, and the update walks skip no-hook ones, so keeping
  // them a while changes nothing but the walk's length: an update list is compacted
  // after its walk met enough of them, the full list when it has doubled since it last
  // was.
  if (mComponents.size() >= mCompactComponentsAt) {
    std::erase_if(mComponents, [](const Ref<Component>& r) { return !r; });
    mCompactComponentsAt = std::max<size_t>(2 * mComponents.size(), 64);
  }
  // A component whose hook turned out to be the empty default never runs it again; a
  // suspended one enters again at its registration place as it resumes. A listed
  // component's gate tells all three, its death included (it closes as it dies).
  auto compact = [](std::vector<Component*>& list, std::vector<uint64_t>& serials, size_t from, bool Component::*listed,
                    uint8_t drop) {
    size_t kept = std::min(from, list.size());
    for (size_t k = kept; k < list.size(); ++k) {
      Component* c = list[k];
      if (!c) continue;
      if (c->mHookGate & drop) {
        c->*listed = false;
        continue;
      }
      serials[kept] = serials[k];
      list[kept++] = c;
    }
    list.resize(kept);
    serials.resize(kept);
  };
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  if (std::exchange(mUpdatersStale, false))
    compact(mUpdaters, mUpdaterSerials, std::exchange(mUpdatersCompactFrom, kNone), &Component::mInUpdaters,
            Component::kGateDead | Component::kGateNoUpdate | Component::kGateUpdateSuspended);
  if (std::exchange(mLateUpdatersStale, false))
    compact(mLateUpdaters, mLateUpdaterSerials, std::exchange(mLateUpdatersCompactFrom, kNone),
            &Component::mInLateUpdaters,
            Component::kGateDead | Component::kGateNoLateUpdate | Component::kGateLateUpdateSuspended);
}

void Object::Destroy(Object* object, float delaySeconds) {
  AssertMainThread("Object::Destroy");
  if (!object || !object->IsAlive()) return;
  if (!(delaySeconds > 0.0f)) delaySeconds = 0.0f;
  Engine::Current().QueueDestroy(*object, Time::timeAsDouble() + delaySeconds);
}

namespace {
// The order of pending destroys: by due time, then by queue order.
template <class Entry>
bool DueBefore(const Entry& a, const Entry& b) {
  return a.dueScaledTime != b.dueScaledTime ? a.dueScaledTime < b.dueScaledTime : a.order < b.order;
}
}  // namespace

void Engine::QueueDestroy(Object& object, double dueScaledTime) {
  Ref<Object> ref(&object);
  mEarliestDue = std::min(mEarliestDue, dueScaledTime);
  for (auto it = mPendingDestroys.begin(); it != mPendingDestroys.end(); ++it) {
    if (it->object != ref) continue;
    // A sooner destroy of an object already waiting moves its entry up, keeping its order.
    if (dueScaledTime < it->dueScaledTime) {
      PendingDestroy moved = std::move(*it);
      moved.dueScaledTime = dueScaledTime;
      mPendingDestroys.erase(it);
      mPendingDestroys.insert(
          std::upper_bound(mPendingDestroys.begin(), mPendingDestroys.end(), moved, DueBefore<PendingDestroy>),
          std::move(moved));
    }
    return;
  }
  // The latest queued goes last among those of its time: mostly the end of the list.
  PendingDestroy entry{ref, dueScaledTime, mDestroyOrder++};
  if (mPendingDestroys.empty() || !(dueScaledTime < mPendingDestroys.back().dueScaledTime)) {
    mPendingDestroys.push_back(std::move(entry));
    return;
  }
  mPendingDestroys.insert(
      std::upper_bound(mPendingDestroys.begin(), mPendingDestroys.end(), entry, DueBefore<PendingDestroy>),
      std::move(entry));
}

void Engine::RunDueDestroys() {
  // Destroy hooks may queue more destruction; those due now go in this same pass.
  for (int round = 0; round < 64; ++round) {
    double now = Time::timeAsDouble();
    if (now < mEarliestDue) return;
    static std::vector<PendingDestroy> due;  // reused: this runs on the main thread alone
    due.clear();
    // The list is in destroy order: those due now lead it. Dead ones among them are
    // dropped; those after them wait untouched (a dead one is dropped as it comes due).
    size_t count = 0;
    for (; count < mPendingDestroys.size() && mPendingDestroys[count].dueScaledTime <= now; ++count)
      if (mPendingDestroys[count].object) due.push_back(mPendingDestroys[count]);
    mPendingDestroys.erase(mPendingDestroys.begin(), mPendingDestroys.begin() + static_cast<std::ptrdiff_t>(count));
    // Before the destroys: their hooks may queue more, lowering it again.
    mEarliestDue =
        mPendingDestroys.empty() ? std::numeric_limits<double>::infinity() : mPendingDestroys.front().dueScaledTime;
    if (due.empty()) return;
    for (auto& p : due) Object::DestroyImmediate(p.object.Get());
  }
}

void Engine::Bury(std::unique_ptr<Object> object) { mGraveyard.push_back(std::move(object)); }

void Engine::ReleaseGraveyard() {
  // Releasing may run destructors that bury more; loop until it settles. A destructor
  // that asks for a release meanwhile leaves it to the loop already running.
  if (!mReleasing.empty()) return;
  while (!mGraveyard.empty()) {
    mReleasing.swap(mGraveyard);
    mReleasing.clear();
  }
}
