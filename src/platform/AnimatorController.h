#pragma once
// An animator controller as data: parameters with defaults, weighted layers of states,
// transitions with conditions, exit times and cross-fades, and clips with lengths and
// timed events. Loaded from our JSON (docs/animator.md) by resource path:
//   AnimatorController::Load("Character/BattleAnimController")
//       → <Resources root>/Character/BattleAnimController.json
// A faulty document is refused as a whole: null, with an error naming the file and the
// JSON path of the fault; only a faulty property curve of a clip is left out alone
// (logged the same way), as the clip's timing and events still hold. Immutable once parsed; animators share it.
// Users: ui/framework (screen transitions), battle (act clips), screen folders, mapmode.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/ComponentRegistry.h"

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  int id = 0;  // AnimatorController::StringToHash(name)
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

// A named entry point called when a clip's time crosses `time` (seconds).
struct AnimationEvent {
  double time = 0.0;
  std::string function;
  EntryArgument argument;
};

// A property a clip animates: a registered property of a registered component type on
// the object at a slash path of direct children below the animator's ("" : its own),
// one curve per float of the property's value.
struct AnimationClipCurve {
  std::string path;
  std::string component;
  std::string property;
  int size = 1;                // floats per value: 1 (float), 2, 3 or 4 (vec2, vec3, vec4 / colour)
  AnimationCurve channels[4];  // the first `size` are used
};

struct AnimationClip {
  std::string name;
  double length = 0.0;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;      // by time, ties in document order
  std::vector<AnimationClipCurve> curves;  // document order; one per property and object

  // A clip from its JSON object; null, with an error naming file and path, when faulty.
  static std::shared_ptr<const AnimationClip> Parse(std::string_view text, std::string_view file);
};

// Trigger and bool conditions without a comparison hold when the parameter is set/true.
enum class AnimatorConditionMode { IsSet, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::IsSet;
  AnimatorParameterType type = AnimatorParameterType::Float;  // the parameter's
  double threshold = 0.0;                                     // bools compare as 0 and 1
};

// The bit standing for a parameter in AnimatorTransition::reads: its own for the first
// 63, the last bit shared by all the others.
constexpr uint64_t AnimatorParameterBit(int index) {
  return index >= 0 && index < 63 ? uint64_t{1} << index : uint64_t{1} << 63;
}

struct AnimatorTransition {
  int destination = -1;  // state index in the layer
  bool hasExitTime = false;
  double exitTime = 0.0;  // normalised time of the source state
  double duration = 0.0;  // cross-fade, seconds of animator time
  std::vector<AnimatorCondition> conditions;
  uint64_t reads = 0;  // AnimatorParameterBit of each parameter the conditions test
};

struct AnimatorState {
  // What each advance reads first; the names after them.
  float speed = 1.0f;
  int speedParameter = -1;                      // a float parameter multiplying the speed, or -1
  int loop = -1;                                // -1: as the clip says, 0: no, 1: yes
  std::vector<AnimatorTransition> transitions;  // tried in order
  // Of these and the layer's any-state transitions: whether one has an exit time, the
  // earliest exit time (no timed transition is tried before it), and the parameters
  // read by those without.
  bool timedTransitions = false;
  double firstExitTime = 0.0;
  uint64_t untimedReads = 0;
  std::string name;
  int nameHash = 0;  // AnimatorController::StringToHash(name)
  std::string clip;  // slot name; an override controller may put another clip there
};

struct AnimatorLayer {
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;  // tried before the current state's own
  float weight = 1.0f;
  int defaultState = 0;
  std::string name;
};

class AnimatorController {
 public:
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  // `file` names the document in errors; the name defaults to the file's stem.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view file,
                                                         std::string name = {});

  const std::string& name() const { return mName; }
  const std::vector<AnimatorParameter>& parameters() const { return mParameters; }
  const std::vector<AnimatorLayer>& layers() const { return mLayers; }
  const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return mClips; }

  // A parameter's id: the CRC-32 of its name, as an int.
  static int StringToHash(std::string_view name);

  // The thresholds the conditions of all transitions compare the parameter with, each
  // once (0 for a bare trigger or bool test): a condition's answer changes only when
  // the value moves to the other side of its threshold, onto it or off it.
  const std::vector<double>& ThresholdsOf(int parameter) const { return mThresholds[parameter]; }

  int FindParameter(std::string_view name) const;  // index or -1
  // The first parameter with the id, through a table open-addressed on the id's low bits.
  int FindParameter(int id) const {
    for (size_t slot = static_cast<uint32_t>(id) & mIdMask;; slot = (slot + 1) & mIdMask) {
      const IdSlot& s = mIdSlots[slot];
      if (s.index < 0 || s.id == id) return s.index;
    }
  }
  std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
  int FindState(int layer, std::string_view name) const;  // index or -1

 private:
  std::string mName;
  std::vector<AnimatorParameter> mParameters;
  // The id table: a power of two of slots, at most half of them filled (an empty one
  // ends every search); the parameters are entered in their order, so the first of two
  // with one id comes first on its probe path.
  struct IdSlot {
    int id = 0;
    int index = -1;  // -1: empty
  };
  std::vector<IdSlot> mIdSlots = std::vector<IdSlot>(1);
  size_t mIdMask = 0;
  void IndexIds();
  std::vector<AnimatorLayer> mLayers;
  std::vector<std::shared_ptr<const AnimationClip>> mClips;
  std::vector<std::vector<double>> mThresholds;  // per parameter
};
