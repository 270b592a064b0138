#pragma once
// Plays an animator controller on an object, headless: parameters, layers of states,
// transitions and cross-fades, clip events that call named entry points of the
// object's components, and clip curves that drive registered float and vector
// properties of the object and its children. There are no bones to pose; the state is
// kept and every parameter write, state change and event is recorded (Animator::Records).
//
// The engine advances every enabled, active animator once per step, in creation
// order, right after the routines (AdvanceAll). One advance by delta seconds (scaled
// or unscaled time, by update mode):
//   1. Play requests made since the last advance take effect: the state is entered
//      at the asked time (the layer's default state is entered the same way once a
//      controller is set).
//   2. Each layer's state advances by delta × speed × state speed (× its multiplier
//      parameter); during a cross-fade the outgoing state advances too until the
//      fade, counted in delta × speed, ends, and then exits.
//   3. A layer not cross-fading takes its first transition whose conditions hold (any
//      state transitions first): the triggers it tests are consumed, the destination
//      is entered at time 0, and the source fades out over the transition's duration.
//   4. Each layer of weight above 0 writes the properties its state's clip animates
//      (AnimationClip::curves), sampled at the state's time (wrapped in a looping
//      clip, held at the end of another), through the component registry's setters:
//      during a cross-fade the outgoing and incoming values mix by the fade's progress
//      (a property only one side animates takes that side's value); a layer of weight
//      below 1 mixes with the value the property holds. A state left at once (no fade)
//      writes its values at its last time first, so a clip that ends and moves on still
//      leaves its final values. Curve targets are found when a state is entered; a path
//      or component the object lacks is skipped. A clip without curves writes nothing.
// Entering a state at time t fires its events at exactly t; advancing from a to b
// fires those in (a, b], again on every loop of a looping clip. Everything one advance
// fires (events, enter and exit hooks) runs after the advance, in order of its time
// within the advance, then layer, then the order above. Layers of weight 0 fire no
// events. A state playing backwards (negative rate) fires none either.
// Users: ui/framework ("TransitionIn"/"TransitionOut"), screen folders, battle
// (act clips), battle/abilities, battle/ultras, battle/presentation, mapmode.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/Component.h"
#include "platform/Ref.h"

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  std::string name;  // empty when the layer plays nothing yet
  int nameHash = 0;
  double normalizedTime = 0.0;   // whole part: loops completed
  double length = 0.0;           // seconds, of the clip in the state's slot
  float speed = 1.0f;            // the state's own speed
  float speedMultiplier = 1.0f;  // its multiplier parameter, 1 without one
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

struct AnimatorRecord {
  int64_t frame = 0;   // Time::frameCount()
  double time = 0.0;   // scaled seconds
  std::string target;  // the animator's object path
  std::string call;    // SetTrigger, ResetTrigger, SetBool, SetFloat, SetInteger, Play, Enter, Exit, Event
  std::string detail;  // a parameter, state or function name
  std::string value;   // a written value, a layer index or an event's argument
  // "<frame> <call> <target> <detail> <value>", the value left out when empty.
  std::string ToString() const;
};

class alignas(64) Animator : public Component {
 public:
  using StateListener = std::function<void(int layer, const AnimatorStateInfo& state)>;

  static int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

  // A resource path ("Character/BattleAnimController"); empty clears the controller.
  // Setting a controller resets parameters and layers; its default states are entered
  // at the next advance.
  const std::string& controllerPath() const { return mControllerPath; }
  void SetControllerPath(const std::string& path);
  const std::shared_ptr<const AnimatorController>& controller() const { return mController; }
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Its clip slots replace the controller's clips; a different base controller is set.
  const std::shared_ptr<AnimatorOverrideController>& overrideController() const { return mOverride; }
  void SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrides);

  // Parameters by name or id. A missing name or a wrong type is warned and ignored.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;  // also a trigger's state
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  bool HasParameter(std::string_view name) const;
  bool HasParameter(int id) const;

  int layerCount() const { return static_cast<int>(mLayers.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 when absent
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]
  // In one call, as a rig's locomotion writes them every frame: SetLayerWeight(layer,
  // weight) when withWeight, then SetFloat(idA, a), then SetFloat(idB, b).
  void SetLayerWeightAndFloats(bool withWeight, int layer, float weight, int idA, float a, int idB, float b);

  float speed() const { return mSpeed; }
  void SetSpeed(float speed) { mSpeed = speed; }
  AnimatorUpdateMode updateMode() const { return mUpdateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { mUpdateMode = mode; }

  // Enters a state at the next advance, at a normalised time, cancelling any fade.
  // Layer -1 takes the first layer that has the state.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

  // During a cross-fade the current state is the outgoing one and the next state the
  // one being entered; otherwise the next state has no name.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // Hooks called when a state is entered or exits; dropped once their owner dies (a
  // null owner never dies).
  void AddStateEnterListener(Object* owner, StateListener listener);
  void AddStateExitListener(Object* owner, StateListener listener);

  // One advance by delta seconds of the animator's own time; AdvanceAll calls it.
  void Advance(double delta);

  ~Animator() override;

  static void Register();
  // The engine's animation phase and teardown (Reset also empties the record).
  static void AdvanceAll();
  static void Reset();

  // The object's slash path, kept until the object or an ancestor is renamed or moved.
  const std::string& objectPath() const;

  static constexpr size_t kRecordCapacity = 8192;  // older records are dropped
  static std::vector<AnimatorRecord> Records();    // oldest first
  static std::vector<std::string> RecordLines();
  static void ClearRecords();
  // The record is kept for readers that ask for it (tests): on at start. A run that reads
  // none (the client, the benchmarks) turns it off, so writes, plays and events format
  // no texts and take no slots.
  static void SetRecording(bool on);
  static bool recording();

 protected:
  void Awake() override;

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  // A parameter's value, with what a write of it reads besides: its type, and an open
  // interval of condition inputs holding none of its thresholds (empty until a write
  // finds one). A write whose old and new inputs both lie inside it leaves every
  // condition's answer as it was. Aligned to its size, so that a write reads one cache
  // line of it.
  struct alignas(32) Param : Value {
    AnimatorParameterType type = AnimatorParameterType::Float;
    double quietLo = 0.0;
    double quietHi = 0.0;
  };
  // A parameter id met before and its index, kept per id's low bits: SetFloat(id) and the
  // like find their parameter without the controller's table.
  struct IdEntry {
    int id = 0;
    int index = -1;  // -1: empty
  };
  static constexpr size_t kIdEntries = 4;
  struct StateRun {
    int state = -1;
    double time = 0.0;  // clip seconds since entry, not wrapped
    // While eventsEpoch is the epoch of the state's entry in mClips: no event of the
    // state's clip lies in (time, nextEvent), so an advance to before nextEvent fires
    // none. Set by Run once it has searched; 0 (never an epoch) on entry, and dropped
    // when time runs backwards.
    double nextEvent = 0.0;
    uint64_t eventsEpoch = 0;
  };
  // A property a state's clip animates, found when the state was entered.
  struct CurveTarget {
    Ref<Component> component;
    std::shared_ptr<const ComponentType> type;  // owns the property
    uint32_t property = 0;                      // index in type->properties()
    uint32_t curve = 0;                         // index in the clip's curves
  };
  // What a state writes: its clip's curves bound to the components they drive.
  struct CurveBinding {
    std::shared_ptr<const AnimationClip> clip;  // null: the state writes nothing
    std::vector<CurveTarget> targets;           // storage kept from state to state
  };
  struct ResolvedClip;
  // What a quiet advance reads while the layer's answer is kept comes first, in one
  // cache line; what any other advance reads in the next.
  struct alignas(64) LayerRun {
    // While quietStamp is mQuietStamp and the weight is on the same side of 0 as then
    // (quietSilent: at most 0), the last quiet advance's test holds for this layer but
    // for its time: any advance to a time b >= current.time with b < quietBefore, at
    // the state's rate quietRate, is quiet too.
    uint64_t quietStamp = 0;  // 0: nothing kept
    double quietRate = 0.0;
    double quietBefore = 0.0;
    StateRun current;
    float weight = 1.0f;
    bool quietSilent = false;
    int playState = -1;              // a Play request for the next advance
    ResolvedClip* states = nullptr;  // the layer's first state's entry in mClips
    // In this state no transition held, at parameter values that every condition still
    // answers alike but for the parameters whose AnimatorParameterBit is in changed.
    uint64_t changed = 0;
    int quietState = -1;
    bool fading = false;
    bool curves = false;         // currentCurves or fromCurves has a clip (NoteCurves)
    CurveBinding currentCurves;  // of current
    StateRun from;               // the outgoing state while fading
    double fadeElapsed = 0.0;
    double fadeDuration = 0.0;
    double playNormalizedTime = 0.0;
    CurveBinding fromCurves;  // of from, while fading
  };
  struct Listener {
    Ref<Object> owner;
    bool owned = false;
    StateListener fn;
  };
  struct Fired;
  class FiredList;
  struct RecordSlot;

  // The next record slot, filled but for its value: the object path is shared with the
  // animator, the call is a literal and the detail shared with its owner.
  static RecordSlot& Record(const Animator& animator, const char* call, std::shared_ptr<const std::string> detail);
  static std::vector<RecordSlot>& RecordRing();
  // A name owned by the controller, shared for a record.
  std::shared_ptr<const std::string> ControllerName(const std::string& name) const {
    return std::shared_ptr<const std::string>(mController, &name);
  }
  // A state's name, shared; null (an empty name) for none.
  std::shared_ptr<const std::string> StateName(int layer, int state) const {
    return state < 0 ? nullptr : ControllerName(mController->layers()[layer].states[state].name);
  }

  int Parameter(std::string_view name, AnimatorParameterType type, const char* call) const;
  inline int Parameter(int id, AnimatorParameterType type, const char* call) const;
  // Parameter(id)'s answer, warned of, when the id has no parameter (index -1) or one of
  // another type.
  int MissingParameter(int id, int index, AnimatorParameterType type, const char* call) const;
  // The field of the parameter found by Parameter(key, type, call); the field type's zero
  // when there is none.
  template <class V, class Key>
  inline V ReadParameter(Key key, AnimatorParameterType type, V Value::*field, const char* call) const;
  // Writes the parameter, found by Parameter(..., T, ...); its record slot, for the
  // caller to give the value's text, or null when nothing is recorded.
  template <AnimatorParameterType T>
  inline RecordSlot* WriteParameter(int index, Value value, const char* call);
  // The rest of a write whose inputs a and b do not both lie in the parameter's quiet
  // interval: the layers hear of a threshold crossed, and the interval is found anew.
  void WriteAcross(int index, double a, double b);
  RecordSlot& RecordWrite(int index, const char* call);
  // SetFloat(id, value) but for its call overhead; SetFloatRecord gives a record its
  // value's text, out of line.
  inline void WriteFloat(int id, float value);
  static void SetFloatRecord(RecordSlot& record, float value);
  // SetLayerWeight once the layer is known to exist.
  inline void WriteLayerWeight(int layer, float weight);
  // The clip a state's slot plays, owned by the override or the controller; null for none.
  const AnimationClip* ClipOf(int layer, int state) const { return ClipRefOf(layer, state).get(); }
  const std::shared_ptr<const AnimationClip>& ClipRefOf(int layer, int state) const {
    CheckOverrideVersion();
    return KnownClipRefOf(layer, state);
  }
  // ClipRefOf once CheckOverrideVersion has run and the override cannot have changed
  // since: Advance checks once, as no other code runs before its fired list does.
  const std::shared_ptr<const AnimationClip>& KnownClipRefOf(int layer, int state) const {
    const ResolvedClip& r = mClips[mStateBase[layer] + static_cast<size_t>(state)];
    return r.resolved ? r.clip : ResolveClip(layer, state);
  }
  void CheckOverrideVersion() const {
    if (AnimatorOverrideController::changes() == mClipsChanges || !mOverride) return;
    mClipsChanges = AnimatorOverrideController::changes();
    if (mOverride->version() != mClipsVersion) ForgetOverridden();
  }
  // The override's version moved on: forgets the entries of the one slot it changed, or
  // all of them after more changes.
  void ForgetOverridden() const;
  // ClipRefOf once a state's clip is not known: looked up and kept.
  const std::shared_ptr<const AnimationClip>& ResolveClip(int layer, int state) const;
  // ClipOf's lookup, uncached.
  const std::shared_ptr<const AnimationClip>& FindClipOf(int layer, int state) const;
  void ForgetClips() const;
  AnimatorStateInfo InfoOf(int layer, const StateRun& run) const;
  // InfoOf written into info, reusing its storage.
  void FillInfo(int layer, const StateRun& run, AnimatorStateInfo& info) const;
  static double NormalizedTimeOf(double length, const StateRun& run);
  static bool LoopOf(const AnimatorState& s, const AnimationClip* clip);
  bool LoopOf(int layer, const StateRun& run) const;
  // Whether the transition's conditions hold at the parameters' values (not its exit time).
  bool ConditionsHold(const AnimatorTransition& t) const;
  // A condition on the parameter answers otherwise: each layer's quiet state may have a
  // transition now.
  void Changed(int index) {
    const uint64_t bit = AnimatorParameterBit(index);
    for (LayerRun& l : mLayers) l.changed |= bit;
    ForgetQuiet();
  }
  // Something a quiet advance tests other than the time changed: every layer's kept
  // answer is dropped.
  void ForgetQuiet() const { ++mQuietStamp; }
  void Enter(int layer, int state, double time, double at, FiredList& fired);
  void Exit(int layer, const StateRun& run, double at, FiredList& fired);
  // A state's entry in mClips, resolved.
  const ResolvedClip& Resolved(int layer, int state) const;
  void Run(int layer, ResolvedClip* states, StateRun& run, double step, double at, FiredList& fired);
  // Advance's common case, once the step is known and above 0: every layer goes on in
  // its state, reaching no event, trying no transition (its quiet state, no exit time
  // reached) and writing no curves. Moves the times on and answers true, or answers
  // false having changed nothing.
  static constexpr size_t kQuietLayers = 4;
  bool AdvanceQuietly(double step);
  // Keeps what AdvanceQuietly found of a layer that passed its test, in state s at rate.
  void KeepQuiet(LayerRun& l, const ResolvedClip& s, double rate) const;
  // The rest of an advance by step seconds.
  [[gnu::noinline]] void AdvanceLayers(double step);
  void Notify(std::vector<Listener>& listeners, int layer, const AnimatorStateInfo& info);
  void Bind(int layer, int state, CurveBinding& binding);
  static void Unbind(CurveBinding& binding);
  static void NoteCurves(LayerRun& l) { l.curves = l.currentCurves.clip || l.fromCurves.clip; }
  // The layer's animated values (step 4 at the top), or those of one state alone.
  void WriteCurves(int layer);
  void WriteCurves(int layer, const StateRun& run, const CurveBinding& binding);
  glm::vec4 Sample(int layer, const StateRun& run, const CurveBinding& binding, const CurveTarget& target) const;
  void Apply(int layer, const CurveTarget& target, const glm::vec4& value);

  // What every advance reads first, in the cache line after the base's; then what a
  // parameter write reads (and the controller an advance tests), in the next one.
  float mSpeed = 1.0f;
  AnimatorUpdateMode mUpdateMode = AnimatorUpdateMode::Normal;
  // AnimatorOverrideController::changes() when mClipsVersion was last found current.
  mutable uint64_t mClipsChanges = 0;
  mutable uint64_t mQuietStamp = 1;  // see LayerRun::quietStamp
  std::vector<LayerRun> mLayers;
  mutable IdEntry mIds[kIdEntries];  // of this controller only
  std::vector<Param> mValues;        // the controller's parameters, in its order
  uint64_t mRateParameters = 0;      // AnimatorParameterBit of each state's speed parameter
  std::shared_ptr<const AnimatorController> mController;
  std::shared_ptr<AnimatorOverrideController> mOverride;
  // ClipOf's answers, per state of the controller (a layer's states from
  // mStateBase[layer] on); forgotten when the controller or the override is set, and
  // those of a slot when the override changes it. With each, what an advance reads of
  // the state and its clip, in one cache line.
  struct alignas(64) ResolvedClip {
    std::shared_ptr<const AnimationClip> clip;
    double length = 0.0;  // the clip's, 0 without one
    double firstExitTime = 0.0;
    uint64_t untimedReads = 0;
    uint64_t epoch = 0;  // new with each resolving (++mClipsEpoch), 0 while not resolved
    // The state's speed parameter's mValues[i].f, null without one: mValues keeps its
    // place until a new controller, which forgets every entry.
    const float* speedValue = nullptr;
    float speed = 1.0f;
    bool resolved = false;
    bool loop = false;  // LoopOf the state and clip
    bool timedTransitions = false;
  };
  mutable std::vector<ResolvedClip> mClips;
  mutable uint64_t mClipsEpoch = 0;  // the latest entry's epoch
  mutable uint64_t mClipsVersion = 0;
  // The entries of mClips whose states play mForgetSlot, as ForgetOverridden last found
  // them (mForgetCount of them; -1: none kept); dropped with a new controller. Kept
  // only for a slot of few states and a name held without allocating.
  static constexpr int kForgetEntries = 6;
  mutable std::string mForgetSlot;
  mutable uint32_t mForgetEntries[kForgetEntries] = {};
  mutable int mForgetCount = -1;
  std::vector<size_t> mStateBase;
  uint64_t mGeneration = 0;  // changes with the controller; an advance stops if it does
  std::string mControllerPath;
  std::vector<Listener> mEnterListeners;
  std::vector<Listener> mExitListeners;
  // Shared with the records naming it; rewritten in place while no record does.
  mutable std::shared_ptr<std::string> mObjectPath;
  mutable uint64_t mObjectPathVersion = 0;  // GameObject::pathVersion() mObjectPath was made at (0: never)
};
