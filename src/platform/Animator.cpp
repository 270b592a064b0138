#include "platform/Animator.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <glm/common.hpp>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

// What one advance fires, run after the advance in (at, layer, order added).
// An event fills event (sharing its clip, which a receiver may drop), an enter or exit
// state and info; the other fields keep whatever an earlier advance left there and are
// not read.
struct Animator::Fired {
  enum class Kind { Event, Enter, Exit };
  double at = 0.0;  // animator seconds into the advance
  int layer = 0;
  Kind kind = Kind::Event;
  std::shared_ptr<const AnimationEvent> event;
  int state = -1;
  AnimatorStateInfo info;
};

// One record as kept in the ring. The texts are shared with their owners (the
// animator's path, the controller's names, a clip's events), so a record copies
// pointers and stays valid after its animator and controller are gone; a value is a
// short number or word held in the slot, or an event's text argument, shared.
struct Animator::RecordSlot {
  int64_t frame = 0;
  double time = 0.0;
  std::shared_ptr<const std::string> target;
  const char* call = "";
  std::shared_ptr<const std::string> detail;
  std::shared_ptr<const std::string> sharedValue;  // the value when set, else text
  uint8_t size = 0;
  char text[15] = {};

  void SetValue(std::string_view value) {
    if (value.size() <= sizeof text) {
      sharedValue.reset();
      size = static_cast<uint8_t>(value.size());
      std::copy(value.begin(), value.end(), text);
    } else {
      sharedValue = std::make_shared<const std::string>(value);  // longer than any number
    }
  }
  void ShareValue(std::shared_ptr<const std::string> value) { sharedValue = std::move(value); }
  std::string_view value() const { return sharedValue ? std::string_view(*sharedValue) : std::string_view(text, size); }
  void Release() {
    target.reset();
    detail.reset();
    sharedValue.reset();
  }
};

// The list one advance fires. Its entries are reused from advance to advance (their
// strings keep their storage), so a steady animation allocates nothing. Each nesting
// depth of Advance (a receiver advancing an animator) leases a list of its own.
class Animator::FiredList {
 public:
  struct Lease {
    Lease() : list(Acquire()) {}
    ~Lease() { Release(); }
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
  void AddEvent(double at, int layer, const std::shared_ptr<const AnimationClip>& clip, const AnimationEvent& e) {
    Add(at, layer, Fired::Kind::Event).event = std::shared_ptr<const AnimationEvent>(clip, &e);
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
  bool empty() const { return mCount == 0; }
  const Fired* begin() const { return mItems.data(); }
  const Fired* end() const { return mItems.data() + mCount; }

 private:
  // The outermost advance takes sFirst, with no pointer to follow; nested ones a list
  // of sLists, by depth.
  static inline FiredList& Acquire();
  static void Release() { --sDepth; }

  // Constant-initialised, so a lease tests no guard.
  static FiredList sFirst;
  static inline std::vector<std::unique_ptr<FiredList>> sLists;  // held apart: growing never moves a leased list
  static inline size_t sDepth = 0;

  std::vector<Fired> mItems;
  size_t mCount = 0;
};

constinit Animator::FiredList Animator::FiredList::sFirst;

inline Animator::FiredList& Animator::FiredList::Acquire() {
  FiredList* list = &sFirst;
  if (sDepth > 0) {
    if (sDepth > sLists.size()) sLists.push_back(std::make_unique<FiredList>());
    list = sLists[sDepth - 1].get();
  }
  ++sDepth;
  list->mCount = 0;
  return *list;
}

namespace {

// Creation order. An animator takes its entry out (nulls it) when its memory goes, and
// one that reads as destroyed before that is passed by and dropped after a pass; so
// the pass reads each animator's liveness from the animator, without a handle lookup.
std::vector<Animator*> gAnimators;
size_t gRecordHead = 0;
size_t gRecordCount = 0;
bool gRecording = true;

// A huge delta on a short looping clip would otherwise fire millions of events.
constexpr int64_t kMaxLoopsPerAdvance = 1000;

// A number's text ("{}", the decimal digits of an int), as records write it, without
// allocating.
class NumberText {
 public:
  explicit NumberText(float value)
      : mSize(std::min(fmt::format_to_n(mText, sizeof mText, "{}", value).size, sizeof mText)) {}
  explicit NumberText(int value)
      : mSize(static_cast<size_t>(std::to_chars(mText, mText + sizeof mText, value).ptr - mText)) {}
  std::string_view view() const { return {mText, mSize}; }

 private:
  char mText[32];
  size_t mSize;
};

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

// A bound below every event time CollectEvents(clip, loop, a', b, false) can fire for any
// a' >= a, counted as it counts them, or infinity: an advance from a' to before the
// bound fires nothing. In a loop k = floor(a / length) the first event after a is the
// earliest; every later loop starts no sooner than loop k + 1 does.
double NextEventAfter(const AnimationClip& clip, bool loop, double a) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (!std::isfinite(a)) return a;  // no bound: every advance searches
  const double length = clip.length;
  if (!loop || length <= 0.0) {
    for (const AnimationEvent& e : clip.events)
      if (e.time > a) return e.time;
    return kNever;
  }
  if (clip.events.empty()) return kNever;
  const auto k = static_cast<int64_t>(std::floor(a / length));
  const double nextLoop = static_cast<double>(k + 1) * length + clip.events.front().time;
  for (const AnimationEvent& e : clip.events) {
    const double t = static_cast<double>(k) * length + e.time;
    if (t > a) return std::min(t, nextLoop);
  }
  return nextLoop;
}

// Adds the events of a state advancing by `rate` from clip time a to b, at their times
// into the advance from `at`, and returns NextEventAfter(b). Kept out of line: most
// advances fire nothing and never come here.
template <class List>
[[gnu::noinline]] double AddEventsIn(const std::shared_ptr<const AnimationClip>& clip, bool loop, double a, double b,
                                     double rate, double at, int layer, List& fired) {
  CollectEvents(*clip, loop, a, b, false,
                [&](double t, const AnimationEvent& e) { fired.AddEvent(at + (t - a) / rate, layer, clip, e); });
  return NextEventAfter(*clip, loop, b);
}

// What a condition compares its threshold with: bools and triggers as 0 or 1.
template <class Value>
double ConditionInput(const Value& v, AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
    case AnimatorParameterType::Bool:
      return v.b ? 1.0 : 0.0;
    case AnimatorParameterType::Float:
      return v.f;
    case AnimatorParameterType::Int:
      return v.i;
  }
  return 0.0;
}

// The least clip time at which a state's exit-time test, (length > 0 ? b / length : 1)
// < firstExitTime, fails, so that for every time b >= 0 the test holds exactly while
// b < the bound (the quotient never falls as b grows); NaN when not found in a few
// steps of one representable value each.
double ExitTimeBound(double length, double firstExitTime) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (!(length > 0.0)) return 1.0 < firstExitTime ? kInfinity : -kInfinity;
  auto holds = [&](double b) { return b / length < firstExitTime; };
  // The neighbours of a time above 0 (finite for up), one representable value away.
  auto up = [](double b) { return std::bit_cast<double>(std::bit_cast<uint64_t>(b) + 1); };
  auto down = [](double b) { return std::bit_cast<double>(std::bit_cast<uint64_t>(b) - 1); };
  double g = firstExitTime * length;  // near the bound
  if (std::isnan(g)) return std::isnan(firstExitTime) ? -kInfinity : g;
  if (!(g > 0.0)) g = 0.0;  // -0 too
  constexpr int kSteps = 16;
  if (holds(g)) {  // g is finite: infinity never holds
    for (int i = 0; i < kSteps; ++i) {
      g = up(g);
      if (!holds(g)) return g;
    }
    return std::numeric_limits<double>::quiet_NaN();
  }
  for (int i = 0; i < kSteps; ++i) {
    if (g == 0.0) return 0.0;  // no time holds
    const double below = down(g);
    if (holds(below)) return g;
    g = below;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

bool ConditionHolds(const AnimatorCondition& c, double x) {
  switch (c.mode) {
    case AnimatorConditionMode::IsSet:
      return x != 0.0;
    case AnimatorConditionMode::Equals:
      return x == c.threshold;
    case AnimatorConditionMode::NotEquals:
      return x != c.threshold;
    case AnimatorConditionMode::Greater:
      return x > c.threshold;
    case AnimatorConditionMode::Less:
      return x < c.threshold;
  }
  return false;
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
          [](Animator& a, bool on) {
            a.SetUpdateMode(on ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal);
          },
          [](const Animator& a) { return a.updateMode() == AnimatorUpdateMode::UnscaledTime; });
}

void Animator::Awake() {
  if (IsAlive()) gAnimators.push_back(this);
}

Animator::~Animator() {
  if (auto it = std::find(gAnimators.begin(), gAnimators.end(), this); it != gAnimators.end()) *it = nullptr;
}

void Animator::AdvanceAll() {
  // Animators made by an event receiver during this pass advance from the next step.
  const size_t count = gAnimators.size();
  bool dead = false;  // one met is dropped after the pass; one that died after its turn, next pass
  for (size_t i = 0; i < count; ++i) {
    Animator* a = gAnimators[i];
    if (!a || !a->IsAlive()) {
      dead = true;
      continue;
    }
    if (!a->AttachedActiveAndEnabled()) continue;
    a->Advance(a->mUpdateMode == AnimatorUpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime());
  }
  if (dead) std::erase_if(gAnimators, [](const Animator* a) { return !a || !a->IsAlive(); });
}

void Animator::Reset() {
  gAnimators.clear();
  ClearRecords();
}

// The ring of the last kRecordCapacity records, oldest at gRecordHead: room for all of
// them is taken with the first, and slots are overwritten in place, so recording does
// not allocate after that.
std::vector<Animator::RecordSlot>& Animator::RecordRing() {
  static std::vector<RecordSlot> ring;
  return ring;
}

Animator::RecordSlot& Animator::Record(const Animator& animator, const char* call,
                                       std::shared_ptr<const std::string> detail) {
  std::vector<RecordSlot>& ring = RecordRing();
  if (ring.capacity() < kRecordCapacity) ring.reserve(kRecordCapacity);
  const size_t slot = (gRecordHead + gRecordCount) % kRecordCapacity;
  if (gRecordCount == kRecordCapacity) {
    gRecordHead = (gRecordHead + 1) % kRecordCapacity;  // the oldest gives way
  } else {
    ++gRecordCount;
  }
  if (slot >= ring.size()) ring.emplace_back();
  RecordSlot& r = ring[slot];
  r.frame = Time::frameCount();
  r.time = Time::timeAsDouble();
  animator.objectPath();
  r.target = animator.mObjectPath;
  r.call = call;
  r.detail = std::move(detail);
  return r;
}

std::vector<AnimatorRecord> Animator::Records() {
  const std::vector<RecordSlot>& ring = RecordRing();
  std::vector<AnimatorRecord> out(gRecordCount);
  for (size_t i = 0; i < gRecordCount; ++i) {
    const RecordSlot& s = ring[(gRecordHead + i) % kRecordCapacity];
    AnimatorRecord& r = out[i];
    r.frame = s.frame;
    r.time = s.time;
    if (s.target) r.target = *s.target;
    r.call = s.call;
    if (s.detail) r.detail = *s.detail;
    r.value = s.value();
  }
  return out;
}

std::vector<std::string> Animator::RecordLines() {
  std::vector<std::string> lines;
  for (const AnimatorRecord& r : Records()) lines.push_back(r.ToString());
  return lines;
}

void Animator::SetRecording(bool on) { gRecording = on; }
bool Animator::recording() { return gRecording; }

void Animator::ClearRecords() {
  gRecordHead = 0;
  gRecordCount = 0;                                // the ring keeps its storage for the next records
  for (RecordSlot& s : RecordRing()) s.Release();  // and lets go of the texts it shared
}

// Controllers

const std::string& Animator::objectPath() const {
  if (mObjectPathVersion == 0 || !gameObject().PathUnchangedSince(mObjectPathVersion)) {
    // Records keep the path they named: a new string when one does, else this one rewritten.
    if (!mObjectPath || mObjectPath.use_count() > 1) mObjectPath = std::make_shared<std::string>();
    gameObject().PathInto(*mObjectPath);
    mObjectPathVersion = GameObject::pathVersion();
  }
  return *mObjectPath;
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
  mValues.clear();
  for (IdEntry& entry : mIds) entry = {};
  mLayers.clear();
  mStateBase.clear();
  mRateParameters = 0;
  ForgetQuiet();
  size_t states = 0;
  if (mController) {
    for (const AnimatorParameter& p : mController->parameters()) {
      Param& param = mValues.emplace_back();
      param.f = p.defaultFloat;
      param.i = p.defaultInt;
      param.b = p.defaultBool;
      param.type = p.type;
    }
    for (const AnimatorLayer& layer : mController->layers()) {
      LayerRun run;
      run.weight = layer.weight;
      run.playState = layer.defaultState;
      mLayers.push_back(run);
      mStateBase.push_back(states);
      states += layer.states.size();
      for (const AnimatorState& state : layer.states)
        if (state.speedParameter >= 0) mRateParameters |= AnimatorParameterBit(state.speedParameter);
    }
  }
  mClips.resize(states);
  mForgetCount = -1;
  for (size_t layer = 0; layer < mLayers.size(); ++layer) mLayers[layer].states = mClips.data() + mStateBase[layer];
  ForgetClips();
}

void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrides) {
  if (overrides && overrides->runtimeController() != mController) SetController(overrides->runtimeController());
  mOverride = std::move(overrides);
  ForgetClips();
}

void Animator::ForgetClips() const {
  ForgetQuiet();
  std::fill(mClips.begin(), mClips.end(), ResolvedClip{});
  mClipsVersion = mOverride ? mOverride->version() : 0;
  mClipsChanges = AnimatorOverrideController::changes();
}

void Animator::ForgetOverridden() const {
  if (!mController || mOverride->version() != mClipsVersion + 1) {
    ForgetClips();
    return;
  }
  // One SetClip since: the other slots play what they played.
  ForgetQuiet();
  mClipsVersion = mOverride->version();
  const std::string& slot = mOverride->lastSlot();
  if (mForgetCount >= 0 && mForgetSlot == slot) {
    for (int i = 0; i < mForgetCount; ++i)
      if (ResolvedClip& r = mClips[mForgetEntries[i]]; r.resolved) r = ResolvedClip{};
    return;
  }
  mForgetCount = -1;
  int count = 0;
  const std::vector<AnimatorLayer>& layers = mController->layers();
  for (size_t layer = 0; layer < layers.size(); ++layer) {
    const std::vector<AnimatorState>& states = layers[layer].states;
    for (size_t state = 0; state < states.size(); ++state) {
      if (states[state].clip != slot) continue;
      const size_t entry = mStateBase[layer] + state;
      mClips[entry] = ResolvedClip{};
      if (count < kForgetEntries) mForgetEntries[count] = static_cast<uint32_t>(entry);
      ++count;
    }
  }
  if (count <= kForgetEntries && slot.size() <= mForgetSlot.capacity()) {
    mForgetSlot.assign(slot);
    mForgetCount = count;
  }
}

// Parameters

namespace {
constexpr AnimatorParameterType kTrigger = AnimatorParameterType::Trigger;
constexpr AnimatorParameterType kBool = AnimatorParameterType::Bool;
constexpr AnimatorParameterType kFloat = AnimatorParameterType::Float;
constexpr AnimatorParameterType kInt = AnimatorParameterType::Int;
}  // namespace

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

[[gnu::always_inline]] inline int Animator::Parameter(int id, AnimatorParameterType type, const char* call) const {
  IdEntry& entry = mIds[static_cast<uint32_t>(id) % kIdEntries];
  int index = -1;
  if (entry.index >= 0 && entry.id == id) {
    index = entry.index;
  } else if (mController) {
    index = mController->FindParameter(id);
    if (index >= 0) entry = {id, index};
  }
  if (index >= 0) {
    const AnimatorParameterType found = mValues[index].type;
    if (found == type || (type == AnimatorParameterType::Bool && found == AnimatorParameterType::Trigger)) return index;
  }
  return MissingParameter(id, index, type, call);
}

int Animator::MissingParameter(int id, int index, AnimatorParameterType type, const char* call) const {
  if (index < 0) {
    Log::Warning("Animator on {0}: {1}: no parameter with id {2}", gameObject().Path(), call, id);
    return -1;
  }
  // The name lookup warns of the wrong type.
  return Parameter(mController->parameters()[index].name, type, call);
}

template <class V, class Key>
[[gnu::always_inline]] inline V Animator::ReadParameter(Key key, AnimatorParameterType type, V Value::*field,
                                                        const char* call) const {
  const int i = Parameter(key, type, call);
  return i >= 0 ? mValues[i].*field : V{};
}

template <AnimatorParameterType T>
[[gnu::always_inline]] inline Animator::RecordSlot* Animator::WriteParameter(int index, Value value, const char* call) {
  if (index < 0) return nullptr;
  Param& kept = mValues[index];
  // A write of the value already held (to the bit) leaves the transitions' answers as
  // they were, and so does one that keeps the value on the same side of each threshold
  // the parameter is compared with. The parameter is of type T, or a trigger written as
  // a bool, which reads as one.
  if (std::bit_cast<uint32_t>(kept.f) != std::bit_cast<uint32_t>(value.f) || kept.i != value.i || kept.b != value.b) {
    const double a = ConditionInput(kept, T);
    const double b = ConditionInput(value, T);
    static_cast<Value&>(kept) = value;
    if (!(kept.quietLo < a && a < kept.quietHi && kept.quietLo < b && b < kept.quietHi)) WriteAcross(index, a, b);
  }
  return gRecording ? &RecordWrite(index, call) : nullptr;
}

void Animator::WriteAcross(int index, double a, double b) {
  if (mRateParameters & AnimatorParameterBit(index)) {
    // A state's rate: the layers' kept quiet answers may hold it. Its quiet interval
    // stays empty, so that every change of its value comes here.
    ForgetQuiet();
    const std::vector<double>& thresholds = mController->ThresholdsOf(index);
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    bool changed = std::isnan(a) || std::isnan(b);
    for (double t : thresholds) changed |= lo <= t && t <= hi;
    if (changed && !thresholds.empty()) Changed(index);
    return;
  }
  const std::vector<double>& thresholds = mController->ThresholdsOf(index);
  if (!thresholds.empty()) {
    // Both values below a threshold, or both above, compare with it alike.
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    bool changed = std::isnan(a) || std::isnan(b);
    for (double t : thresholds) changed |= lo <= t && t <= hi;
    if (changed) Changed(index);
  }
  // The thresholds nearest b on either side bound the new interval; none holds a value
  // on a threshold or NaN.
  Param& p = mValues[index];
  p.quietLo = p.quietHi = 0.0;
  if (std::isnan(b)) return;
  double below = -std::numeric_limits<double>::infinity();
  double above = std::numeric_limits<double>::infinity();
  for (double t : thresholds) {
    if (t < b) {
      below = std::max(below, t);
    } else if (t > b) {
      above = std::min(above, t);
    } else {
      return;  // on it, or a NaN threshold
    }
  }
  p.quietLo = below;
  p.quietHi = above;
}

Animator::RecordSlot& Animator::RecordWrite(int index, const char* call) {
  return Record(*this, call, ControllerName(mController->parameters()[index].name));
}

void Animator::SetTrigger(std::string_view name) {
  const int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger");
  if (RecordSlot* r = WriteParameter<kTrigger>(i, {0.0f, 0, true}, "SetTrigger")) r->SetValue({});
}
void Animator::SetTrigger(int id) {
  const int i = Parameter(id, AnimatorParameterType::Trigger, "SetTrigger");
  if (RecordSlot* r = WriteParameter<kTrigger>(i, {0.0f, 0, true}, "SetTrigger")) r->SetValue({});
}
void Animator::ResetTrigger(std::string_view name) {
  const int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (RecordSlot* r = WriteParameter<kTrigger>(i, {}, "ResetTrigger")) r->SetValue({});
}
void Animator::ResetTrigger(int id) {
  const int i = Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger");
  if (RecordSlot* r = WriteParameter<kTrigger>(i, {}, "ResetTrigger")) r->SetValue({});
}
void Animator::SetBool(std::string_view name, bool value) {
  const int i = Parameter(name, AnimatorParameterType::Bool, "SetBool");
  if (RecordSlot* r = WriteParameter<kBool>(i, {0.0f, 0, value}, "SetBool")) r->SetValue(value ? "true" : "false");
}
void Animator::SetBool(int id, bool value) {
  const int i = Parameter(id, AnimatorParameterType::Bool, "SetBool");
  if (RecordSlot* r = WriteParameter<kBool>(i, {0.0f, 0, value}, "SetBool")) r->SetValue(value ? "true" : "false");
}
bool Animator::GetBool(std::string_view name) const {
  return ReadParameter(name, AnimatorParameterType::Bool, &Value::b, "GetBool");
}
bool Animator::GetBool(int id) const { return ReadParameter(id, AnimatorParameterType::Bool, &Value::b, "GetBool"); }
void Animator::SetFloat(std::string_view name, float value) {
  const int i = Parameter(name, AnimatorParameterType::Float, "SetFloat");
  if (RecordSlot* r = WriteParameter<kFloat>(i, {value, 0, false}, "SetFloat")) r->SetValue(NumberText(value).view());
}
[[gnu::always_inline]] inline void Animator::WriteFloat(int id, float value) {
  const int i = Parameter(id, AnimatorParameterType::Float, "SetFloat");
  if (RecordSlot* r = WriteParameter<kFloat>(i, {value, 0, false}, "SetFloat")) [[unlikely]]
    SetFloatRecord(*r, value);
}
void Animator::SetFloat(int id, float value) { WriteFloat(id, value); }
[[gnu::noinline]] void Animator::SetFloatRecord(RecordSlot& record, float value) {
  record.SetValue(NumberText(value).view());
}
float Animator::GetFloat(std::string_view name) const {
  return ReadParameter(name, AnimatorParameterType::Float, &Value::f, "GetFloat");
}
float Animator::GetFloat(int id) const {
  return ReadParameter(id, AnimatorParameterType::Float, &Value::f, "GetFloat");
}
void Animator::SetInteger(std::string_view name, int value) {
  const int i = Parameter(name, AnimatorParameterType::Int, "SetInteger");
  if (RecordSlot* r = WriteParameter<kInt>(i, {0.0f, value, false}, "SetInteger"))
    r->SetValue(NumberText(value).view());
}
void Animator::SetInteger(int id, int value) {
  const int i = Parameter(id, AnimatorParameterType::Int, "SetInteger");
  if (RecordSlot* r = WriteParameter<kInt>(i, {0.0f, value, false}, "SetInteger"))
    r->SetValue(NumberText(value).view());
}
int Animator::GetInteger(std::string_view name) const {
  return ReadParameter(name, AnimatorParameterType::Int, &Value::i, "GetInteger");
}
int Animator::GetInteger(int id) const {
  return ReadParameter(id, AnimatorParameterType::Int, &Value::i, "GetInteger");
}
bool Animator::HasParameter(std::string_view name) const {
  return mController && mController->FindParameter(name) >= 0;
}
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
  WriteLayerWeight(layer, weight);
}

// std::clamp(weight, 0, 1) for a finite weight (-0 kept), else 0, without branches: a
// rig writes a new weight nearly every frame, on either side of the bounds. minss and
// maxss select as the clamp does (1 < w ? 1 : w, then 0 > v ? 0 : v); the mask clears
// an infinity or NaN.
[[gnu::always_inline]] inline void Animator::WriteLayerWeight(int layer, float weight) {
#if defined(__SSE__)
  const float clamped = _mm_cvtss_f32(_mm_max_ss(_mm_setzero_ps(), _mm_min_ss(_mm_set_ss(1.0f), _mm_set_ss(weight))));
#else
  const float clamped = std::clamp(weight, 0.0f, 1.0f);
#endif
  const uint32_t finite = (std::bit_cast<uint32_t>(weight) & 0x7f800000u) != 0x7f800000u;
  mLayers[layer].weight = std::bit_cast<float>(std::bit_cast<uint32_t>(clamped) & (0u - finite));
}

void Animator::SetLayerWeightAndFloats(bool withWeight, int layer, float weight, int idA, float a, int idB, float b) {
  if (withWeight) {
    if (layer >= 0 && layer < layerCount()) [[likely]]
      WriteLayerWeight(layer, weight);
    else SetLayerWeight(layer, weight);  // warns
  }
  WriteFloat(idA, a);
  WriteFloat(idB, b);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int found = -1;
  for (int l = 0; l < layerCount() && found < 0; ++l) {
    if (layer >= 0 && l != layer) continue;
    if (int s = mController->FindState(l, state); s >= 0) {
      ForgetQuiet();
      mLayers[l].playState = s;
      mLayers[l].playNormalizedTime = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
      found = l;
    }
  }
  if (found < 0) {
    Log::Warning("Animator on {0}: Play: no state \"{1}\" on layer {2}", gameObject().Path(), state, layer);
    return;
  }
  if (gRecording)
    Record(*this, "Play", ControllerName(mController->layers()[found].states[mLayers[found].playState].name))
        .SetValue(NumberText(found).view());
}

const std::shared_ptr<const AnimationClip>& Animator::ResolveClip(int layer, int state) const {
  ResolvedClip& r = mClips[mStateBase[layer] + static_cast<size_t>(state)];
  const AnimatorState& s = mController->layers()[layer].states[state];
  r.clip = FindClipOf(layer, state);
  r.length = r.clip ? r.clip->length : 0.0;
  r.firstExitTime = s.firstExitTime;
  r.untimedReads = s.untimedReads;
  r.epoch = ++mClipsEpoch;
  r.speed = s.speed;
  r.speedValue = s.speedParameter >= 0 ? &mValues[s.speedParameter].f : nullptr;
  r.resolved = true;
  r.loop = LoopOf(s, r.clip.get());
  r.timedTransitions = s.timedTransitions;
  return r.clip;
}

const Animator::ResolvedClip& Animator::Resolved(int layer, int state) const {
  const ResolvedClip& r = mClips[mStateBase[layer] + static_cast<size_t>(state)];
  if (!r.resolved) ResolveClip(layer, state);
  return r;
}

const std::shared_ptr<const AnimationClip>& Animator::FindClipOf(int layer, int state) const {
  static const std::shared_ptr<const AnimationClip> kNone;
  const std::string& slot = mController->layers()[layer].states[state].clip;
  if (slot.empty()) return kNone;
  // The override's clip for the slot, else its controller's clip of that name.
  const AnimatorController* controller = mController.get();
  if (mOverride) {
    for (const auto& [name, clip] : mOverride->overrides())
      if (name == slot) return clip;
    controller = mOverride->runtimeController().get();
  }
  if (!controller) return kNone;
  for (const auto& clip : controller->clips())
    if (clip->name == slot) return clip;
  return kNone;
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
  info.nameHash = s.nameHash;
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

[[gnu::always_inline]] inline bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions)
    if (!ConditionHolds(c, ConditionInput(mValues[c.parameter], c.type))) return false;
  return true;
}

void Animator::Enter(int layer, int state, double time, double at, FiredList& fired) {
  LayerRun& l = mLayers[layer];
  l.current = {state, time};
  Bind(layer, state, l.currentCurves);
  NoteCurves(l);
  Fired& entered = fired.Add(at, layer, Fired::Kind::Enter);
  entered.state = state;
  FillInfo(layer, l.current, entered.info);
  const std::shared_ptr<const AnimationClip>& clip = ClipRefOf(layer, state);
  if (!clip || l.weight <= 0.0f) return;
  CollectEvents(*clip, LoopOf(mController->layers()[layer].states[state], clip.get()), time, time, true,
                [&](double, const AnimationEvent& e) { fired.AddEvent(at, layer, clip, e); });
}

void Animator::Exit(int layer, const StateRun& run, double at, FiredList& fired) {
  Fired& exited = fired.Add(at, layer, Fired::Kind::Exit);
  exited.state = run.state;
  FillInfo(layer, run, exited.info);
}

// Inline in Advance: most calls only move the time on. states is the layer's first
// state's entry in mClips.
[[gnu::always_inline]] inline void Animator::Run(int layer, ResolvedClip* states, StateRun& run, double step, double at,
                                                 FiredList& fired) {
  if (run.state < 0 || step <= 0.0) return;
  const ResolvedClip& s = states[run.state].resolved ? states[run.state] : Resolved(layer, run.state);
  double rate = s.speed;
  if (s.speedValue) rate *= *s.speedValue;
  const double a = run.time;
  const double b = std::max(0.0, a + step * rate);
  run.time = b;
  if (!(b >= a)) run.eventsEpoch = 0;  // time ran backwards: events before the bound lie ahead again
  if (!s.clip || rate <= 0.0 || mLayers[layer].weight <= 0.0f) return;
  if (run.eventsEpoch == s.epoch && b < run.nextEvent) return;  // nothing in (a, b]
  run.nextEvent = AddEventsIn(s.clip, s.loop, a, b, rate, at, layer, fired);
  run.eventsEpoch = s.epoch;
}

// Curves

void Animator::Bind(int layer, int state, CurveBinding& binding) {
  Unbind(binding);
  const std::shared_ptr<const AnimationClip>& clip = ClipRefOf(layer, state);
  if (!clip || clip->curves.empty()) return;
  binding.clip = clip;
  for (size_t i = 0; i < clip->curves.size(); ++i) {
    const AnimationClipCurve& curve = clip->curves[i];
    const GameObject* object = gameObject().Find(curve.path);
    if (!object) continue;
    Component* found = nullptr;
    std::shared_ptr<const ComponentType> type;
    object->ForEachComponent([&](Component* c) {
      if (found) return;
      std::shared_ptr<const ComponentType> t = ComponentRegistry::FindFor(*c);
      if (t && t->name() == curve.component) {
        found = c;
        type = std::move(t);
      }
    });
    if (!found) continue;
    const std::vector<ComponentProperty>& properties = type->properties();
    for (size_t p = 0; p < properties.size(); ++p)
      if (properties[p].name == curve.property && properties[p].animatedSize == curve.size) {
        binding.targets.push_back({Ref<Component>(found), type, static_cast<uint32_t>(p), static_cast<uint32_t>(i)});
        break;
      }
  }
}

void Animator::Unbind(CurveBinding& binding) {
  binding.clip.reset();
  binding.targets.clear();
}

glm::vec4 Animator::Sample(int layer, const StateRun& run, const CurveBinding& binding,
                           const CurveTarget& target) const {
  const AnimationClip& clip = *binding.clip;
  double time = run.time;
  if (LoopOf(mController->layers()[layer].states[run.state], &clip))
    time = clip.length > 0.0 ? std::fmod(time, clip.length) : 0.0;
  else time = std::min(time, clip.length);
  const AnimationClipCurve& curve = clip.curves[target.curve];
  glm::vec4 value(0.0f);
  for (int c = 0; c < curve.size; ++c) value[c] = curve.channels[c].Evaluate(static_cast<float>(time));
  return value;
}

void Animator::Apply(int layer, const CurveTarget& target, const glm::vec4& value) {
  Component* component = target.component.Get();
  if (!component) return;
  const ComponentProperty& property = target.type->properties()[target.property];
  const float weight = mLayers[layer].weight;
  property.setAnimated(*component, weight >= 1.0f ? value : glm::mix(property.getAnimated(*component), value, weight));
}

void Animator::WriteCurves(int layer, const StateRun& run, const CurveBinding& binding) {
  for (const CurveTarget& t : binding.targets) Apply(layer, t, Sample(layer, run, binding, t));
}

void Animator::WriteCurves(int layer) {
  const LayerRun& l = mLayers[layer];
  if (l.weight <= 0.0f) return;
  if (!l.fading || !l.fromCurves.clip) {
    WriteCurves(layer, l.current, l.currentCurves);
    return;
  }
  const float w =
      l.fadeDuration > 0.0 ? static_cast<float>(std::clamp(l.fadeElapsed / l.fadeDuration, 0.0, 1.0)) : 1.0f;
  auto same = [](const CurveTarget& a, const CurveTarget& b) {
    return a.component == b.component && a.type == b.type && a.property == b.property;
  };
  for (const CurveTarget& from : l.fromCurves.targets) {
    glm::vec4 value = Sample(layer, l.from, l.fromCurves, from);
    for (const CurveTarget& to : l.currentCurves.targets)
      if (same(from, to)) {
        value = glm::mix(value, Sample(layer, l.current, l.currentCurves, to), w);
        break;
      }
    Apply(layer, from, value);
  }
  for (const CurveTarget& to : l.currentCurves.targets) {
    bool both = false;
    for (const CurveTarget& from : l.fromCurves.targets) both = both || same(from, to);
    if (!both) Apply(layer, to, Sample(layer, l.current, l.currentCurves, to));
  }
}

void Animator::Advance(double delta) {
  // No layers: no controller, or one that plays nothing. Tested on mLayers, which sits
  // in the cache line the rest of a quiet advance reads, unlike mController.
  if (mLayers.empty() || !std::isfinite(delta) || delta < 0.0) return;
  CheckOverrideVersion();
  const double step = std::isfinite(mSpeed) && mSpeed > 0.0f ? delta * mSpeed : 0.0;
  if (step > 0.0 && AdvanceQuietly(step)) return;
  AdvanceLayers(step);
}

[[gnu::always_inline]] inline bool Animator::AdvanceQuietly(double step) {
  const size_t layers = mLayers.size();
  if (layers > kQuietLayers) return false;
  double times[kQuietLayers];
  unsigned tested = 0;  // the layers tested in full, a bit each
  const uint64_t stamp = mQuietStamp;
  for (size_t layer = 0; layer < layers; ++layer) {
    LayerRun& l = mLayers[layer];
    if (l.quietStamp == stamp && (l.weight <= 0.0f) == l.quietSilent) {
      // Nothing the test below reads but the time has changed since this layer passed it
      // (changed is 0 since then).
      const double a = l.current.time;
      const double b = std::max(0.0, a + step * l.quietRate);
      if (!(b >= a && b < l.quietBefore)) return false;
      times[layer] = b;
      continue;
    }
    const int state = l.current.state;
    if (l.playState >= 0 || l.fading || l.curves || state < 0 || l.quietState != state) return false;
    const ResolvedClip& s = l.states[state];
    if (!s.resolved || (s.untimedReads & l.changed)) return false;
    // The time as Run moves it on, forwards only, with no event reached.
    double rate = s.speed;
    if (s.speedValue) rate *= *s.speedValue;
    const double a = l.current.time;
    const double b = std::max(0.0, a + step * rate);
    if (!(b >= a)) return false;
    if (!(!s.clip || rate <= 0.0 || l.weight <= 0.0f) && !(l.current.eventsEpoch == s.epoch && b < l.current.nextEvent))
      return false;
    // No transition may be taken: none without exit time reads a changed parameter, and
    // the earliest exit time is still ahead.
    if (s.timedTransitions && !((s.length > 0.0 ? b / s.length : 1.0) < s.firstExitTime)) return false;
    times[layer] = b;
    tested |= 1u << layer;
    KeepQuiet(l, s, rate);
  }
  for (size_t layer = 0; layer < layers; ++layer) {
    LayerRun& l = mLayers[layer];
    l.current.time = times[layer];
    if (tested & (1u << layer)) l.changed = 0;  // as after trying the transitions
  }
  return true;
}

void Animator::KeepQuiet(LayerRun& l, const ResolvedClip& s, double rate) const {
  double before = std::numeric_limits<double>::infinity();
  if (s.timedTransitions) {
    before = ExitTimeBound(s.length, s.firstExitTime);
    if (std::isnan(before)) return;
  }
  if (!(!s.clip || rate <= 0.0 || l.weight <= 0.0f)) {
    const double next = l.current.nextEvent;
    if (std::isnan(next)) return;
    if (next < before) before = next;
  }
  l.quietStamp = mQuietStamp;
  l.quietSilent = l.weight <= 0.0f;
  l.quietRate = rate;
  l.quietBefore = before;
}

void Animator::AdvanceLayers(double step) {
  ForgetQuiet();  // states, fades, times and events may all move on
  // Nothing runs other code before the fired list does, and that stops at a new controller.
  const AnimatorController* controller = mController.get();
  FiredList::Lease lease;
  FiredList& fired = lease.list;
  // The layers, their definitions and their clips' entries keep their places until a
  // new controller, which only the fired list's receivers may set.
  const int layers = layerCount();
  LayerRun* const runs = mLayers.data();
  for (int layer = 0; layer < layers; ++layer) {
    LayerRun& l = runs[layer];
    ResolvedClip* const states = l.states;
    if (l.playState >= 0) {
      if (l.fading) Exit(layer, l.from, 0.0, fired);
      if (l.current.state >= 0) Exit(layer, l.current, 0.0, fired);
      l.fading = false;
      Unbind(l.fromCurves);
      NoteCurves(l);
      int state = std::exchange(l.playState, -1);
      const AnimationClip* clip = ClipOf(layer, state);
      Enter(layer, state, l.playNormalizedTime * (clip ? clip->length : 0.0), 0.0, fired);
    }
    if (l.fading) {
      const double part = std::min(step, l.fadeDuration - l.fadeElapsed);
      Run(layer, states, l.from, part, 0.0, fired);
      l.fadeElapsed += step;
      if (l.fadeElapsed >= l.fadeDuration) {
        l.fading = false;
        Unbind(l.fromCurves);
        NoteCurves(l);
        Exit(layer, l.from, part, fired);
      }
    }
    Run(layer, states, l.current, step, 0.0, fired);
    if (l.fading || l.current.state < 0) continue;

    const AnimatorTransition* taken = nullptr;
    std::optional<double> normalizedTime;  // of the current state, once a transition asks
    // A transition without exit time reads the parameters alone: in the quiet state, one
    // whose parameters kept their values fails again and needs no trying.
    // Nor is one with an exit time before the earliest one comes.
    const bool quiet = l.quietState == l.current.state;
    const uint64_t changed = quiet ? l.changed : ~uint64_t{0};
    if (quiet) {
      const ResolvedClip& s =
          states[l.current.state].resolved ? states[l.current.state] : Resolved(layer, l.current.state);
      if (!(s.untimedReads & changed) &&
          (!s.timedTransitions || NormalizedTimeOf(s.length, l.current) < s.firstExitTime)) {
        l.changed = 0;  // as after trying them all
        continue;
      }
    }
    const AnimatorLayer& def = controller->layers()[layer];
    const AnimatorState& state = def.states[l.current.state];
    auto holds = [&](const AnimatorTransition& t) {
      if (t.hasExitTime) {
        if (!normalizedTime) {
          const AnimationClip* clip = KnownClipRefOf(layer, l.current.state).get();
          normalizedTime = NormalizedTimeOf(clip ? clip->length : 0.0, l.current);
        }
        if (*normalizedTime < t.exitTime) return false;
      } else if (!(t.reads & changed)) {
        return false;
      }
      return ConditionsHold(t);
    };
    for (const AnimatorTransition& t : def.anyState)
      if (t.destination != l.current.state && holds(t)) {
        taken = &t;
        break;
      }
    if (!taken)
      for (const AnimatorTransition& t : state.transitions)
        if (holds(t)) {
          taken = &t;
          break;
        }
    if (!taken) {
      l.quietState = l.current.state;
      l.changed = 0;
      continue;
    }
    for (const AnimatorCondition& c : taken->conditions)
      if (c.type == AnimatorParameterType::Trigger) {
        mValues[c.parameter].b = false;
        Changed(c.parameter);
      }
    if (taken->duration > 0.0) {
      l.from = l.current;
      std::swap(l.fromCurves, l.currentCurves);
      l.fading = true;
      l.fadeElapsed = 0.0;
      l.fadeDuration = taken->duration;
    } else {
      if (l.currentCurves.clip && l.weight > 0.0f) WriteCurves(layer, l.current, l.currentCurves);
      Exit(layer, l.current, step, fired);
    }
    Enter(layer, taken->destination, 0.0, step, fired);
  }
  for (int layer = 0; layer < layers; ++layer) {
    const LayerRun& l = runs[layer];
    if (l.curves && (l.currentCurves.clip || (l.fading && l.fromCurves.clip))) WriteCurves(layer);
  }

  if (fired.empty()) return;
  fired.Sort();
  Ref<Animator> self(this);
  const uint64_t generation = mGeneration;
  for (const Fired& f : fired) {
    // A receiver may destroy the object or change the controller; the rest is void then.
    if (!self || !gameObject().IsAlive() || mGeneration != generation) break;
    switch (f.kind) {
      case Fired::Kind::Event: {
        const AnimationEvent& e = *f.event;
        if (gRecording) {
          RecordSlot& r = Record(*this, "Event", std::shared_ptr<const std::string>(f.event, &e.function));
          if (auto* text = std::get_if<std::string>(&e.argument)) {
            r.ShareValue(std::shared_ptr<const std::string>(f.event, text));
          } else if (auto* x = std::get_if<float>(&e.argument)) {
            r.SetValue(NumberText(*x).view());
          } else if (auto* i = std::get_if<int>(&e.argument)) {
            r.SetValue(NumberText(*i).view());
          } else {
            r.SetValue({});
          }
        }
        ComponentRegistry::SendMessage(gameObject(), e.function, e.argument);
        break;
      }
      case Fired::Kind::Enter:
        if (gRecording) Record(*this, "Enter", StateName(f.layer, f.state)).SetValue(NumberText(f.layer).view());
        Notify(mEnterListeners, f.layer, f.info);
        break;
      case Fired::Kind::Exit:
        if (gRecording) Record(*this, "Exit", StateName(f.layer, f.state)).SetValue(NumberText(f.layer).view());
        Notify(mExitListeners, f.layer, f.info);
        break;
    }
  }
}
