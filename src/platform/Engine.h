#pragma once
// The frame loop and the world it runs: scenes, the component update order, pending
// destruction and the main-thread queue. Exactly one engine exists at a time; game
// code reaches it through the static services (Time, SceneManager, Object::Destroy).
//
// One step, in order: main-thread queue; clocks; scene loads and unloads, then bundle
// opens and asset loads due now; Start of new components; pointer and key routing;
// Update; routines; navigation agents, then the trigger pass; animators and their clip events; LateUpdate; camera
// brains; end-of-frame routines; end-of-step observers; due deferred and delayed destroys; audio on unscaled time.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Ref.h"

class Component;
class GameObject;
class Scene;

class Engine {
 public:
  Engine();
  ~Engine();  // destroys every object, running their destroy hooks
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  void Step(float unscaledDelta);
  bool inStep() const { return mInStep; }

  // Hooks that run once, after the first scene's objects woke and before any Start or
  // Update. The scene loader calls NotifySceneWoke after waking a scene's objects.
  // Register hooks before the first scene loads; one added later never runs.
  void AddLoadHook(std::function<void()> hook);
  void NotifySceneWoke();

  // Functions queued from any thread; run on the main thread at the start of a step.
  void PostToMain(std::function<void()> fn);
  // The same on the current engine, from any thread without holding it; false when no
  // engine runs.
  static bool PostToCurrentMain(std::function<void()> fn);

  // The host's focus and background notifications, callable from any thread: queued
  // to the main thread and delivered at the start of the next step. A notification
  // that repeats the current state is not delivered again.
  void NotifyApplicationFocus(bool hasFocus);
  void NotifyApplicationPause(bool paused);
  bool hasFocus() const { return mHasFocus; }
  bool applicationPaused() const { return mApplicationPaused; }

  // Observers of each step's end (a renderer reads the frame's state there): called on
  // the main thread in the order added, after the end-of-frame routines and before the
  // due destroys. An exception in one is logged and stays inside the step. One added
  // while observers run is first called at the next step; one removed, even by an
  // observer, is not called again. The id, unique in the process, is for
  // RemoveEndOfStepObserver; an unknown one is ignored.
  int AddEndOfStepObserver(std::function<void()> observer);
  void RemoveEndOfStepObserver(int id);

  void RequestQuit() { mQuitRequested = true; }
  bool quitRequested() const { return mQuitRequested; }

  // Scenes. The active scene receives new root objects; the persistent scene holds
  // objects kept across scene loads.
  Scene& CreateScene(const std::string& name);
  void DestroyScene(Scene& scene);  // destroys its objects now
  Scene& activeScene();
  void SetActiveScene(Scene& scene);
  Scene& persistentScene();
  std::vector<Scene*> scenes() const;               // loaded scenes in load order, persistent excluded
  Scene* FindScene(const std::string& name) const;  // the first of the name still loaded
  // Moves a root object (with its subtree) to the end of another loaded scene's roots;
  // activation and placement do not change. Children and dead objects are ignored.
  void MoveToScene(GameObject& root, Scene& scene);

 private:
  friend class Object;
  friend class Component;
  friend class GameObject;

  void RegisterComponent(Component& c);
  // Enters a component that is about to start into the update lists, in registration order.
  void ListForUpdates(Component& c);
  // Called as a component's memory is released: its update list entries empty out.
  static void Unlist(Component& c);
  // Enters a started component not in one update list into it at its registration place
  // (a suspended one's entry stays, passed by its gate, until compaction drops it). During
  // the walk of that list, the walk's position and end move with the edit, so no other
  // entry is skipped or visited twice.
  void EnterUpdateList(Component& c, bool late);
  void QueueDestroy(Object& object, double dueScaledTime);
  // Queues a component suspended by SuspendUpdateUntil; RunTimedResumes lifts the
  // suspensions due, before the Update walk.
  void ResumeUpdateAt(Component& c, double dueScaledTime);
  void RunTimedResumes();
  void RunStarts();
  // Built without speculative devirtualisation (Engine.cpp tells why); clang guesses no
  // virtual targets and has no such option.
  template <bool Late>
#if defined(__clang__)
  void RunUpdates();
#else
  [[gnu::optimize("no-devirtualize-speculatively")]] void RunUpdates();
#endif
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);
  void RunDueDestroys();
  void RunEndOfStepObservers();
  void DrainMainQueue();
  void CompactComponents();
  void ReleaseGraveyard();

  struct PendingDestroy {
    Ref<Object> object;
    double dueScaledTime;
    uint64_t order;
  };

  bool mInStep = false;
  bool mQuitRequested = false;
  bool mHasFocus = true;
  bool mApplicationPaused = false;
  bool mLoadHooksRan = false;
  int mNextSceneHandle = 1;
  uint64_t mDestroyOrder = 0;
  std::vector<std::function<void()>> mLoadHooks;
  struct EndOfStepObserver {
    int id;
    std::function<void()> fn;
    bool removed;
  };
  // A deque: an observer adding another does not move the one running.
  std::deque<EndOfStepObserver> mEndOfStepObservers;
  bool mRunningObservers = false;
  std::vector<std::unique_ptr<Scene>> mScenes;  // [0] is the persistent scene
  Scene* mActiveScene = nullptr;
  std::vector<Ref<Component>> mComponents;  // creation order
  // The components that started, in the same order, less those known to have no Update
  // (or LateUpdate) or suspended from it as the list was last compacted: the frame loop
  // walks these, and compaction drops what they no longer need to visit. One that has not started could not run a hook,
  // so it enters them as it starts (between steps' walks). Plain pointers, so a walk reads no handle table: a
  // component's memory stays until its destructor empties its entry (Unlist), and a dead one is told by its gate.
  std::vector<Component*> mUpdaters;
  std::vector<Component*> mLateUpdaters;
  // The serials of their entries, which an emptied entry keeps, so that each list stays
  // sorted by them (beside the lists: a walk reads pointers only).
  std::vector<uint64_t> mUpdaterSerials;
  std::vector<uint64_t> mLateUpdaterSerials;
  // The walk under way: its list (null: none), the entry it is at and its end.
  const std::vector<Component*>* mWalkList = nullptr;
  size_t mWalkAt = 0;
  size_t mWalkEnd = 0;
  uint64_t mNextSerial = 1;
  // A walk of the update lists met entries compaction would drop, an eighth of the list
  // or more; the full list is compacted once it reaches mCompactComponentsAt entries
  // (twice its size when last compacted), so dead entries cost no per-frame scan.
  bool mUpdatersStale = false;
  bool mLateUpdatersStale = false;
  // Where the compaction of a stale list starts: the first entry its walk found to drop
  // (entries only enter a list, shifting later ones on, until it is compacted).
  size_t mUpdatersCompactFrom = std::numeric_limits<size_t>::max();
  size_t mLateUpdatersCompactFrom = std::numeric_limits<size_t>::max();
  size_t mCompactComponentsAt = 0;
  std::vector<Ref<Component>> mStartQueue;
  // Moves on whenever a component that has not started may have become able to: enabled,
  // or its object's hierarchy activated (which wakes it). While it stays, the entries the last start pass left
  // waiting (the first mStartsWaiting) still wait, and a pass looks only at later ones.
  static inline uint64_t sStartableEpoch = 1;
  static void NoteStartable() { ++sStartableEpoch; }
  uint64_t mStartsCheckedEpoch = 0;
  size_t mStartsWaiting = 0;
  // Timed suspensions as a min-heap by due time; an entry whose component has since
  // changed its suspension (mResumeTimed, mResumeAt) is dropped as it comes up.
  struct TimedResume {
    double dueScaledTime;
    Ref<Component> component;
  };
  std::vector<TimedResume> mTimedResumes;
  std::vector<PendingDestroy> mPendingDestroys;
  // No pending destroy is due before this scaled time (infinity: none is pending), so
  // a step before it skips the pass; dead entries wait until a pass drops them.
  double mEarliestDue;
  std::vector<std::unique_ptr<Object>> mGraveyard;  // destroyed, released at a safe point
  // The batch being released; both lists keep their storage from frame to frame.
  std::vector<std::unique_ptr<Object>> mReleasing;
  std::mutex mMainQueueMutex;
  std::vector<std::function<void()>> mMainQueue;
  // Set with each post under the mutex, cleared as a drain takes the queue: a step with
  // nothing posted takes no lock.
  std::atomic<bool> mMainQueuePosted{false};

 public:
  // Hands a destroyed object's memory to the engine; released when no callback runs.
  void Bury(std::unique_ptr<Object> object);
};
