#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include <fmt/format.h>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

// What one advance fires, run after the advance in (at, layer, order added).
// An event fills function and argument, an enter or exit info; the other fields keep
// whatever an earlier advance left there and are not read.
struct Animator::Fired {
  enum class Kind { Event, Enter, Exit };
  double at = 0.0;  // animator seconds into the advance
  int layer = 0;
  Kind kind = Kind::Event;
  std::string function;
  EntryArgument argument;
  AnimatorStateInfo info;
};

// The list one advance fires. Its entries are reused from advance to advance (their
// strings keep their storage), so a steady animation allocates nothing. Each nesting
// depth of Advance (a receiver advancing an animator) leases a list of its own.
class Animator::FiredList {
 public:
  struct Lease {
    Lease() : list(Acquire()) {}
    ~Lease() { --Depth(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    FiredList& list;
  };

  Fired& Add(double at, int layer, Fired::Kind kind) {
    if (mCount == mItems.size()) mItems.emplace_back();
    Fired& f = mItems[mCount++];
    f.at = at;
    f.layer = layer;
    f.kind = kind;
    return f;
  }
  void AddEvent(double at, int layer, const AnimationEvent& e) {
    Fired& f = Add(at, layer, Fired::Kind::Event);
    f.function.assign(e.function);
    f.argument = e.argument;
  }
  // In (at, layer) order, entries that tie keeping the order they were added in.
  void Sort() {
    auto before = [](const Fired& x, const Fired& y) { return x.at != y.at ? x.at < y.at : x.layer < y.layer; };
    const auto first = mItems.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(mCount);
    if (mCount > 32) {
      std::stable_sort(first, last, before);
      return;
    }
    // Insertion after the last entry not after this one: stable, and no buffer.
    for (auto it = first + (mCount > 0 ? 1 : 0); it < last; ++it) {
      const auto at = std::upper_bound(first, it, *it, before);
      std::rotate(at, it, it + 1);
    }
  }
  const Fired* begin() const { return mItems.data(); }
  const Fired* end() const { return mItems.data() + mCount; }

 private:
  static FiredList& Acquire() {
    static std::deque<FiredList> lists;  // a deque: growing never moves a leased list
    size_t& depth = Depth();
    if (depth == lists.size()) lists.emplace_back();
    FiredList& list = lists[depth++];
    list.mCount = 0;
    return list;
  }
  static size_t& Depth() {
    static size_t depth = 0;
    return depth;
  }

  std::vector<Fired> mItems;
  size_t mCount = 0;
};

namespace {

std::vector<Ref<Animator>> gAnimators;  // creation order
// The last kRecordCapacity records, oldest at gRecordHead. Slots are overwritten in
// place, so a full ring records without allocating.
std::vector<AnimatorRecord> gRecords;
size_t gRecordHead = 0;
size_t gRecordCount = 0;

// A huge delta on a short looping clip would otherwise fire millions of events.
constexpr int64_t kMaxLoopsPerAdvance = 1000;

std::string ArgumentText(const EntryArgument& arg) {
  if (auto* f = std::get_if<float>(&arg)) return fmt::format("{}", *f);
  if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  return {};
}

void Record(const Animator& animator, std::string_view call, std::string_view detail, std::string_view value) {
  constexpr size_t kCapacity = Animator::kRecordCapacity;
  size_t slot = (gRecordHead + gRecordCount) % kCapacity;
  if (gRecordCount == kCapacity) {
    gRecordHead = (gRecordHead + 1) % kCapacity;  // the oldest gives way
  } else {
    ++gRecordCount;
  }
  if (slot >= gRecords.size()) gRecords.resize(slot + 1);
  AnimatorRecord& r = gRecords[slot];
  r.frame = Time::frameCount();
  r.time = Time::timeAsDouble();
  r.target.assign(animator.objectPath());
  r.call.assign(call);
  r.detail.assign(detail);
  r.value.assign(value);
}

// Calls emit(clipTime, event) for each event of the clip in (a, b] (or [a, b] when
// includeStart), clip time counted across loops, in time order. The events are sorted
// by time, so within one loop the first one past b ends the search.
template <class Emit>
void CollectEvents(const AnimationClip& clip, bool loop, double a, double b, bool includeStart, Emit emit) {
  auto after = [&](double t) { return t > a || (includeStart && t == a); };
  const double length = clip.length;
  if (!loop || length <= 0.0) {
    for (const AnimationEvent& e : clip.events) {
      if (!(e.time <= b)) break;
      if (after(e.time)) emit(e.time, e);
    }
    return;
  }
  auto first = static_cast<int64_t>(std::floor(a / length));
  auto last = static_cast<int64_t>(std::floor(b / length));
  first = std::max(first, last - kMaxLoopsPerAdvance);
  for (int64_t k = first; k <= last; ++k)
    for (const AnimationEvent& e : clip.events) {
      double t = static_cast<double>(k) * length + e.time;
      if (!(t <= b)) break;
      if (after(t)) emit(t, e);
    }
}

}  // namespace

std::string AnimatorRecord::ToString() const {
  std::string out = fmt::format("{} {} {} {}", frame, call, target, detail);
  if (!value.empty()) out += " " + value;
  return out;
}

void Animator::Register() {
  ComponentRegistry::Register<Animator>("Animator")
      .Property<std::string>("controller", &Animator::SetControllerPath, &Animator::controllerPath)
      .Property<float>("speed", &Animator::SetSpeed, &Animator::speed)
      .Property<bool>(
          "unscaledTime",
          [](Animator& a, bool on) { a.SetUpdateMode(on ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal); },
          [](const Animator& a) { return a.updateMode() == AnimatorUpdateMode::UnscaledTime; });
}

void Animator::Awake() { gAnimators.emplace_back(this); }

void Animator::AdvanceAll() {
  // Animators made by an event receiver during this pass advance from the next step.
  const size_t count = gAnimators.size();
  bool dead = false;  // one met is dropped after the pass; one that died after its turn, next pass
  for (size_t i = 0; i < count; ++i) {
    Animator* a = gAnimators[i].Get();
    if (!a) {
      dead = true;
      continue;
    }
    if (!a->isActiveAndEnabled()) continue;
    a->Advance(a->mUpdateMode == AnimatorUpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime());
  }
  if (dead) std::erase_if(gAnimators, [](const Ref<Animator>& r) { return !r; });
}

void Animator::Reset() {
  gAnimators.clear();
  ClearRecords();
}

std::vector<AnimatorRecord> Animator::Records() {
  std::vector<AnimatorRecord> out;
  out.reserve(gRecordCount);
  for (size_t i = 0; i < gRecordCount; ++i) out.push_back(gRecords[(gRecordHead + i) % kRecordCapacity]);
  return out;
}

std::vector<std::string> Animator::RecordLines() {
  std::vector<std::string> lines;
  for (const AnimatorRecord& r : Records()) lines.push_back(r.ToString());
  return lines;
}

void Animator::ClearRecords() {
  gRecordHead = 0;
  gRecordCount = 0;  // the slots keep their storage for the next records
}

// Controllers

const std::string& Animator::objectPath() const {
  if (mObjectPathVersion == 0 || !gameObject().PathUnchangedSince(mObjectPathVersion)) {
    gameObject().PathInto(mObjectPath);
    mObjectPathVersion = GameObject::pathVersion();
  }
  return mObjectPath;
}

void Animator::SetControllerPath(const std::string& path) {
  SetController(path.empty() ? nullptr : AnimatorController::Load(path));  // a bad one is logged by Load
  mControllerPath = path;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  mOverride.reset();
  mControllerPath = controller ? controller->name() : std::string();
  mController = std::move(controller);
  ++mGeneration;
  ++mValuesVersion;
  mValues.clear();
  mLayers.clear();
  mStateBase.clear();
  size_t states = 0;
  if (mController) {
    for (const AnimatorParameter& p : mController->parameters())
      mValues.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const AnimatorLayer& layer : mController->layers()) {
      LayerRun run;
      run.weight = layer.weight;
      run.playState = layer.defaultState;
      mLayers.push_back(run);
      mStateBase.push_back(states);
      states += layer.states.size();
    }
  }
  mClips.resize(states);
  ForgetClips();
}

void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrides) {
  if (overrides && overrides->runtimeController() != mController) SetController(overrides->runtimeController());
  mOverride = std::move(overrides);
  ForgetClips();
}

void Animator::ForgetClips() const {
  std::fill(mClips.begin(), mClips.end(), ResolvedClip{});
  mClipsVersion = mOverride ? mOverride->version() : 0;
}

// Parameters

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* call) const {
  int index = mController ? mController->FindParameter(name) : -1;
  bool fits = index >= 0 && (mController->parameters()[index].type == type ||
                             (type == AnimatorParameterType::Bool &&
                              mController->parameters()[index].type == AnimatorParameterType::Trigger));
  if (!fits) {
    Log::Warning("Animator on {0}: {1}: {2} \"{3}\"", gameObject().Path(), call,
                 index < 0 ? "no parameter" : "wrong type of parameter", name);
    return -1;
  }
  return index;
}

int Animator::Parameter(int id, AnimatorParameterType type, const char* call) const {
  int index = mController ? mController->FindParameter(id) : -1;
  if (index < 0) {
    Log::Warning("Animator on {0}: {1}: no parameter with id {2}", gameObject().Path(), call, id);
    return -1;
  }
  return Parameter(mController->parameters()[index].name, type, call);
}

void Animator::WriteParameter(int index, Value value, const char* call, std::string text) {
  if (index < 0) return;
  mValues[index] = value;
  ++mValuesVersion;
  Record(*this, call, mController->parameters()[index].name, std::move(text));
}

void Animator::SetTrigger(std::string_view name) {
  WriteParameter(Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"), {0.0f, 0, true}, "SetTrigger", {});
}
void Animator::SetTrigger(int id) {
  WriteParameter(Parameter(id, AnimatorParameterType::Trigger, "SetTrigger"), {0.0f, 0, true}, "SetTrigger", {});
}
void Animator::ResetTrigger(std::string_view name) {
  WriteParameter(Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"), {}, "ResetTrigger", {});
}
void Animator::ResetTrigger(int id) {
  WriteParameter(Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger"), {}, "ResetTrigger", {});
}
void Animator::SetBool(std::string_view name, bool value) {
  WriteParameter(Parameter(name, AnimatorParameterType::Bool, "SetBool"), {0.0f, 0, value}, "SetBool", value ? "true" : "false");
}
void Animator::SetBool(int id, bool value) {
  WriteParameter(Parameter(id, AnimatorParameterType::Bool, "SetBool"), {0.0f, 0, value}, "SetBool", value ? "true" : "false");
}
bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && mValues[i].b;
}
bool Animator::GetBool(int id) const {
  int i = Parameter(id, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && mValues[i].b;
}
void Animator::SetFloat(std::string_view name, float value) {
  WriteParameter(Parameter(name, AnimatorParameterType::Float, "SetFloat"), {value, 0, false}, "SetFloat", fmt::format("{}", value));
}
void Animator::SetFloat(int id, float value) {
  WriteParameter(Parameter(id, AnimatorParameterType::Float, "SetFloat"), {value, 0, false}, "SetFloat", fmt::format("{}", value));
}
float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? mValues[i].f : 0.0f;
}
float Animator::GetFloat(int id) const {
  int i = Parameter(id, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? mValues[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  WriteParameter(Parameter(name, AnimatorParameterType::Int, "SetInteger"), {0.0f, value, false}, "SetInteger", std::to_string(value));
}
void Animator::SetInteger(int id, int value) {
  WriteParameter(Parameter(id, AnimatorParameterType::Int, "SetInteger"), {0.0f, value, false}, "SetInteger", std::to_string(value));
}
int Animator::GetInteger(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? mValues[i].i : 0;
}
int Animator::GetInteger(int id) const {
  int i = Parameter(id, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? mValues[i].i : 0;
}
bool Animator::HasParameter(std::string_view name) const { return mController && mController->FindParameter(name) >= 0; }
bool Animator::HasParameter(int id) const { return mController && mController->FindParameter(id) >= 0; }

// Layers and states

int Animator::GetLayerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (mController->layers()[i].name == name) return i;
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? mLayers[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    Log::Warning("Animator on {0}: SetLayerWeight: no layer {1}", gameObject().Path(), layer);
    return;
  }
  mLayers[layer].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int found = -1;
  for (int l = 0; l < layerCount() && found < 0; ++l) {
    if (layer >= 0 && l != layer) continue;
    if (int s = mController->FindState(l, state); s >= 0) {
      mLayers[l].playState = s;
      mLayers[l].playNormalizedTime = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
      found = l;
    }
  }
  if (found < 0) {
    Log::Warning("Animator on {0}: Play: no state \"{1}\" on layer {2}", gameObject().Path(), state, layer);
    return;
  }
  Record(*this, "Play", state, std::to_string(found));
}

const AnimationClip* Animator::ClipOf(int layer, int state) const {
  if (mOverride && mOverride->version() != mClipsVersion) ForgetClips();
  ResolvedClip& r = mClips[mStateBase[layer] + static_cast<size_t>(state)];
  if (!r.resolved) r = {FindClipOf(layer, state), true};
  return r.clip;
}

const AnimationClip* Animator::FindClipOf(int layer, int state) const {
  const std::string& slot = mController->layers()[layer].states[state].clip;
  if (slot.empty()) return nullptr;
  // The override's clip for the slot, else its controller's clip of that name.
  const AnimatorController* controller = mController.get();
  if (mOverride) {
    for (const auto& [name, clip] : mOverride->overrides())
      if (name == slot) return clip.get();
    controller = mOverride->runtimeController().get();
  }
  if (!controller) return nullptr;
  for (const auto& clip : controller->clips())
    if (clip->name == slot) return clip.get();
  return nullptr;
}

double Animator::RateOf(int layer, int state) const {
  const AnimatorState& s = mController->layers()[layer].states[state];
  double rate = s.speed;
  if (s.speedParameter >= 0) rate *= mValues[s.speedParameter].f;
  return rate;
}

AnimatorStateInfo Animator::InfoOf(int layer, const StateRun& run) const {
  AnimatorStateInfo info;
  FillInfo(layer, run, info);
  return info;
}

void Animator::FillInfo(int layer, const StateRun& run, AnimatorStateInfo& info) const {
  if (run.state < 0) {
    info.name.clear();
    info.nameHash = 0;
    info.normalizedTime = 0.0;
    info.length = 0.0;
    info.speed = 1.0f;
    info.speedMultiplier = 1.0f;
    info.loop = false;
    return;
  }
  const AnimatorState& s = mController->layers()[layer].states[run.state];
  const AnimationClip* clip = ClipOf(layer, run.state);
  info.name.assign(s.name);
  info.nameHash = StringToHash(s.name);
  info.length = clip ? clip->length : 0.0;
  info.normalizedTime = NormalizedTimeOf(info.length, run);
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameter >= 0 ? mValues[s.speedParameter].f : 1.0f;
  info.loop = LoopOf(s, clip);
}

double Animator::NormalizedTimeOf(double length, const StateRun& run) {
  return length > 0.0 ? run.time / length : 1.0;  // an empty state is over at once
}

bool Animator::LoopOf(const AnimatorState& s, const AnimationClip* clip) {
  return s.loop >= 0 ? s.loop == 1 : (clip && clip->loop);
}

bool Animator::LoopOf(int layer, const StateRun& run) const {
  if (run.state < 0) return false;
  return LoopOf(mController->layers()[layer].states[run.state], ClipOf(layer, run.state));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRun& l = mLayers[layer];
  return InfoOf(layer, l.fading ? l.from : l.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !mLayers[layer].fading) return {};
  return InfoOf(layer, mLayers[layer].current);
}

bool Animator::IsInTransition(int layer) const { return layer >= 0 && layer < layerCount() && mLayers[layer].fading; }

void Animator::AddStateEnterListener(Object* owner, StateListener listener) {
  mEnterListeners.push_back({Ref<Object>(owner), owner != nullptr, std::move(listener)});
}

void Animator::AddStateExitListener(Object* owner, StateListener listener) {
  mExitListeners.push_back({Ref<Object>(owner), owner != nullptr, std::move(listener)});
}

void Animator::Notify(std::vector<Listener>& listeners, int layer, const AnimatorStateInfo& info) {
  Ref<Animator> self(this);
  // Listeners added by a listener hear the next change, not this one.
  const size_t count = listeners.size();
  for (size_t i = 0; i < count && self; ++i) {
    if (listeners[i].owned && !listeners[i].owner) continue;
    StateListener fn = listeners[i].fn;  // the list may grow while it runs
    fn(layer, info);
  }
  if (self) std::erase_if(listeners, [](const Listener& l) { return l.owned && !l.owner; });
}

// Advancing

bool Animator::ConditionsHold(const AnimatorTransition& t, const StateRun& run, int layer,
                              std::optional<double>& normalizedTime) const {
  if (t.hasExitTime) {
    if (!normalizedTime) {
      normalizedTime = 0.0;
      if (run.state >= 0) {
        const AnimationClip* clip = ClipOf(layer, run.state);
        normalizedTime = NormalizedTimeOf(clip ? clip->length : 0.0, run);
      }
    }
    if (*normalizedTime < t.exitTime) return false;
  }
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = mValues[c.parameter];
    double x = 0.0;
    switch (mController->parameters()[c.parameter].type) {
      case AnimatorParameterType::Trigger:
      case AnimatorParameterType::Bool: x = v.b ? 1.0 : 0.0; break;
      case AnimatorParameterType::Float: x = v.f; break;
      case AnimatorParameterType::Int: x = v.i; break;
    }
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::IsSet: holds = x != 0.0; break;
      case AnimatorConditionMode::Equals: holds = x == c.threshold; break;
      case AnimatorConditionMode::NotEquals: holds = x != c.threshold; break;
      case AnimatorConditionMode::Greater: holds = x > c.threshold; break;
      case AnimatorConditionMode::Less: holds = x < c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Enter(int layer, int state, double time, double at, FiredList& fired) {
  LayerRun& l = mLayers[layer];
  l.current = {state, time};
  FillInfo(layer, l.current, fired.Add(at, layer, Fired::Kind::Enter).info);
  const AnimationClip* clip = ClipOf(layer, state);
  if (!clip || l.weight <= 0.0f) return;
  CollectEvents(*clip, LoopOf(mController->layers()[layer].states[state], clip), time, time, true,
                [&](double, const AnimationEvent& e) { fired.AddEvent(at, layer, e); });
}

void Animator::Exit(int layer, const StateRun& run, double at, FiredList& fired) {
  FillInfo(layer, run, fired.Add(at, layer, Fired::Kind::Exit).info);
}

void Animator::Run(int layer, StateRun& run, double step, double at, FiredList& fired) {
  if (run.state < 0 || step <= 0.0) return;
  const double rate = RateOf(layer, run.state);
  const double a = run.time;
  const double b = std::max(0.0, a + step * rate);
  run.time = b;
  const AnimationClip* clip = ClipOf(layer, run.state);
  if (!clip || rate <= 0.0 || mLayers[layer].weight <= 0.0f) return;
  CollectEvents(*clip, LoopOf(mController->layers()[layer].states[run.state], clip), a, b, false,
                [&](double t, const AnimationEvent& e) { fired.AddEvent(at + (t - a) / rate, layer, e); });
}

void Animator::Advance(double delta) {
  if (!mController || !std::isfinite(delta) || delta < 0.0) return;
  // Nothing runs other code before the fired list does, and that stops at a new controller.
  const AnimatorController* controller = mController.get();
  const double step = std::isfinite(mSpeed) && mSpeed > 0.0f ? delta * mSpeed : 0.0;
  FiredList::Lease lease;
  FiredList& fired = lease.list;
  for (int layer = 0; layer < layerCount(); ++layer) {
    LayerRun& l = mLayers[layer];
    if (l.playState >= 0) {
      if (l.fading) Exit(layer, l.from, 0.0, fired);
      if (l.current.state >= 0) Exit(layer, l.current, 0.0, fired);
      l.fading = false;
      int state = std::exchange(l.playState, -1);
      const AnimationClip* clip = ClipOf(layer, state);
      Enter(layer, state, l.playNormalizedTime * (clip ? clip->length : 0.0), 0.0, fired);
    }
    if (l.fading) {
      const double part = std::min(step, l.fadeDuration - l.fadeElapsed);
      Run(layer, l.from, part, 0.0, fired);
      l.fadeElapsed += step;
      if (l.fadeElapsed >= l.fadeDuration) {
        l.fading = false;
        Exit(layer, l.from, part, fired);
      }
    }
    Run(layer, l.current, step, 0.0, fired);
    if (l.fading || l.current.state < 0) continue;

    const AnimatorLayer& def = controller->layers()[layer];
    const AnimatorTransition* taken = nullptr;
    std::optional<double> normalizedTime;  // of the current state, once a transition asks
    // A transition without exit time reads the parameters alone: one that failed in this
    // state at these values fails again.
    const bool quiet = l.quietState == l.current.state && l.quietValues == mValuesVersion;
    auto holds = [&](const AnimatorTransition& t) {
      return !(quiet && !t.hasExitTime) && ConditionsHold(t, l.current, layer, normalizedTime);
    };
    for (const AnimatorTransition& t : def.anyState)
      if (t.destination != l.current.state && holds(t)) {
        taken = &t;
        break;
      }
    if (!taken)
      for (const AnimatorTransition& t : def.states[l.current.state].transitions)
        if (holds(t)) {
          taken = &t;
          break;
        }
    if (!taken) {
      l.quietState = l.current.state;
      l.quietValues = mValuesVersion;
      continue;
    }
    for (const AnimatorCondition& c : taken->conditions)
      if (controller->parameters()[c.parameter].type == AnimatorParameterType::Trigger) {
        mValues[c.parameter].b = false;
        ++mValuesVersion;
      }
    if (taken->duration > 0.0) {
      l.from = l.current;
      l.fading = true;
      l.fadeElapsed = 0.0;
      l.fadeDuration = taken->duration;
    } else {
      Exit(layer, l.current, step, fired);
    }
    Enter(layer, taken->destination, 0.0, step, fired);
  }

  fired.Sort();
  Ref<Animator> self(this);
  const uint64_t generation = mGeneration;
  for (const Fired& f : fired) {
    // A receiver may destroy the object or change the controller; the rest is void then.
    if (!self || !gameObject().IsAlive() || mGeneration != generation) break;
    switch (f.kind) {
      case Fired::Kind::Event:
        Record(*this, "Event", f.function, ArgumentText(f.argument));
        ComponentRegistry::SendMessage(gameObject(), f.function, f.argument);
        break;
      case Fired::Kind::Enter:
        Record(*this, "Enter", f.info.name, std::to_string(f.layer));
        Notify(mEnterListeners, f.layer, f.info);
        break;
      case Fired::Kind::Exit:
        Record(*this, "Exit", f.info.name, std::to_string(f.layer));
        Notify(mExitListeners, f.layer, f.info);
        break;
    }
  }
}
