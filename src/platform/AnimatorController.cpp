#include "platform/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include <glm/vec4.hpp>

#include <nlohmann/json.hpp>

#include "platform/Crc32.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

using Json = nlohmann::ordered_json;

// A fault in the document, with the JSON path where it sits.
struct DataError : std::runtime_error {
  DataError(const std::string& path, const std::string& what) : std::runtime_error(path + ": " + what) {}
};

std::string At(const std::string& path, std::string_view key) { return path + "/" + std::string(key); }
std::string At(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

const Json& RequireObject(const Json& j, const std::string& path) {
  if (!j.is_object()) throw DataError(path, "expects an object");
  return j;
}

const Json* Member(const Json& j, std::string_view key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

std::string String(const Json& j, std::string_view key, const std::string& path, bool required) {
  const Json* v = Member(j, key);
  if (!v) {
    if (required) throw DataError(At(path, key), "is required");
    return {};
  }
  if (!v->is_string() || v->get_ref<const std::string&>().empty())
    throw DataError(At(path, key), "expects a non-empty string");
  return v->get<std::string>();
}

double Number(const Json& j, std::string_view key, const std::string& path, double fallback, double min, double max) {
  const Json* v = Member(j, key);
  if (!v) return fallback;
  if (!v->is_number()) throw DataError(At(path, key), "expects a number");
  double d = v->get<double>();
  if (!std::isfinite(d) || d < min || d > max) throw DataError(At(path, key), "is out of range");
  return d;
}

bool Bool(const Json& j, std::string_view key, const std::string& path, bool fallback) {
  const Json* v = Member(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) throw DataError(At(path, key), "expects true or false");
  return v->get<bool>();
}

const Json& Array(const Json& j, std::string_view key, const std::string& path) {
  static const Json empty = Json::array();
  const Json* v = Member(j, key);
  if (!v) return empty;
  if (!v->is_array()) throw DataError(At(path, key), "expects an array");
  return *v;
}

constexpr double kMaxFloat = std::numeric_limits<float>::max();

int Integer(const Json& v, const std::string& path) {
  if (!v.is_number_integer()) throw DataError(path, "expects an integer");
  auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    throw DataError(path, "is out of range");
  return static_cast<int>(i);
}

// The document being read, for faults logged without refusing it.
struct Source {
  const char* kind;
  std::string_view file;
};

const char* ValueName(int size) {
  switch (size) {
    case 1:
      return "a float";
    case 2:
      return "a vec2";
    case 3:
      return "a vec3";
    default:
      return "a vec4 (or a colour)";
  }
}

// Keys [time, v...] read into one curve per float; times rise strictly. Linear: each
// key's tangents are the slopes of its segments; step: every segment holds its first
// key; smooth: flat tangents, easing in and out of every key.
AnimationClipCurve ReadCurve(const Json& j, const std::string& at) {
  RequireObject(j, at);
  AnimationClipCurve curve;
  if (const Json* p = Member(j, "path")) {
    if (!p->is_string()) throw DataError(At(at, "path"), "expects a slash path");
    curve.path = p->get<std::string>();
    if (!curve.path.empty() &&
        (curve.path.front() == '/' || curve.path.back() == '/' || curve.path.find("//") != std::string::npos))
      throw DataError(At(at, "path"), "expects child names joined by single slashes");
  }
  curve.component = String(j, "component", at, true);
  curve.property = String(j, "property", at, true);
  const auto type = ComponentRegistry::Find(curve.component);
  if (!type) throw DataError(At(at, "component"), "names no registered component type \"" + curve.component + "\"");
  const ComponentProperty* property = type->FindProperty(curve.property);
  if (!property)
    throw DataError(At(at, "property"), "names no property \"" + curve.property + "\" of " + curve.component);
  const std::string what = curve.component + "." + curve.property;
  if (property->animatedSize == 0) throw DataError(At(at, "property"), what + " is not a float or vector property");
  curve.size = property->animatedSize;
  const std::string interpolation = String(j, "interpolation", at, false);
  if (!interpolation.empty() && interpolation != "linear" && interpolation != "step" && interpolation != "smooth")
    throw DataError(At(at, "interpolation"), "expects linear, step or smooth");

  const std::string kat = At(at, "keys");
  const Json* keys = Member(j, "keys");
  if (!keys) throw DataError(kat, "is required");
  if (!keys->is_array() || keys->empty()) throw DataError(kat, "expects a non-empty array");
  std::vector<float> times;
  std::vector<glm::vec4> values;
  for (size_t k = 0; k < keys->size(); ++k) {
    const std::string key = At(kat, k);
    const Json& kj = (*keys)[k];
    const std::string shape = std::string("expects [time, ") + std::to_string(curve.size) +
                              (curve.size == 1 ? " number" : " numbers") + (curve.size == 4 ? " or a colour" : "") +
                              "]: " + what + " is " + ValueName(curve.size);
    if (!kj.is_array() || kj.empty()) throw DataError(key, shape);
    std::string error;
    float time = 0.0f;
    if (!ReadPropertyValue(kj[0], time, error)) throw DataError(At(key, size_t{0}), error);
    if (time < 0.0f) throw DataError(At(key, size_t{0}), "is negative");
    if (!times.empty() && !(time > times.back())) throw DataError(At(key, size_t{0}), "is not after the key before");
    glm::vec4 value(0.0f);
    if (curve.size == 4 && kj.size() == 2 && kj[1].is_string()) {
      if (!ReadPropertyValue(kj[1], value, error)) throw DataError(At(key, size_t{1}), error);
    } else {
      if (kj.size() != static_cast<size_t>(curve.size) + 1) throw DataError(key, shape);
      for (int c = 0; c < curve.size; ++c)
        if (!ReadPropertyValue(kj[static_cast<size_t>(c) + 1], value[c], error))
          throw DataError(At(key, static_cast<size_t>(c) + 1), error);
    }
    times.push_back(time);
    values.push_back(value);
  }

  const size_t n = times.size();
  for (int c = 0; c < curve.size; ++c) {
    auto slope = [&](size_t i) { return (values[i + 1][c] - values[i][c]) / (times[i + 1] - times[i]); };
    for (size_t i = 0; i < n; ++i) {
      Keyframe key{times[i], values[i][c], 0.0f, 0.0f};
      if (interpolation == "step") {
        key.outTangent = std::numeric_limits<float>::infinity();
      } else if (interpolation != "smooth") {
        if (i > 0) key.inTangent = slope(i - 1);
        if (i + 1 < n) key.outTangent = slope(i);
      }
      curve.channels[c].AddKey(key);
    }
  }
  return curve;
}

// A clip's property curves; each faulty one is logged and left out.
void ReadCurves(const Json& j, const std::string& path, const Source& source, AnimationClip& clip) {
  const Json* curves = Member(j, "curves");
  if (!curves) return;
  const std::string at = At(path, "curves");
  auto dropped = [&](const std::string& what) {
    Log::Error("{0} {1}: {2}; clip \"{3}\" plays without it", source.kind, source.file, what, clip.name);
  };
  if (!curves->is_array()) {
    dropped(at + ": expects an array");
    return;
  }
  for (size_t i = 0; i < curves->size(); ++i) {
    try {
      AnimationClipCurve curve = ReadCurve((*curves)[i], At(at, i));
      for (const AnimationClipCurve& other : clip.curves)
        if (other.path == curve.path && other.component == curve.component && other.property == curve.property)
          throw DataError(At(at, i), "repeats the curve of " + curve.component + "." + curve.property + " on \"" +
                                         curve.path + "\"");
      clip.curves.push_back(std::move(curve));
    } catch (const DataError& e) {
      dropped(e.what());
    }
  }
}

std::shared_ptr<const AnimationClip> ReadClip(const Json& j, const std::string& path, const Source& source) {
  RequireObject(j, path);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = String(j, "name", path, true);
  clip->length = Number(j, "length", path, 0.0, 0.0, kMaxFloat);
  clip->loop = Bool(j, "loop", path, false);
  const Json& events = Array(j, "events", At(path, "events"));
  for (size_t i = 0; i < events.size(); ++i) {
    std::string at = At(At(path, "events"), i);
    const Json& e = RequireObject(events[i], at);
    AnimationEvent event;
    event.time = Number(e, "time", at, 0.0, 0.0, clip->length);
    event.function = String(e, "function", at, true);
    int arguments = 0;
    if (Member(e, "float")) {
      event.argument = static_cast<float>(Number(e, "float", at, 0.0, -kMaxFloat, kMaxFloat));
      ++arguments;
    }
    if (const Json* n = Member(e, "int")) {
      event.argument = Integer(*n, At(at, "int"));
      ++arguments;
    }
    if (Member(e, "string")) {
      const Json& s = e["string"];
      if (!s.is_string()) throw DataError(At(at, "string"), "expects a string");
      event.argument = s.get<std::string>();
      ++arguments;
    }
    if (arguments > 1) throw DataError(at, "takes at most one of float, int and string");
    clip->events.push_back(std::move(event));
  }
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  ReadCurves(j, path, source, *clip);
  return clip;
}

// Logs and returns null for any fault; bad data never escapes as an exception.
template <class Fn>
auto ParseContained(std::string_view text, std::string_view file, const char* kind, Fn read)
    -> decltype(read(std::declval<const Json&>())) {
  try {
    Json j = Json::parse(text.begin(), text.end());
    return read(j);
  } catch (const DataError& e) {
    Log::Error("{0} {1}: {2}", kind, file, e.what());
  } catch (const Json::exception& e) {
    Log::Error("{0} {1}: not valid JSON ({2})", kind, file, e.what());
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string_view text, std::string_view file) {
  return ParseContained(text, file, "AnimationClip", [&](const Json& j) {
    return ReadClip(j, "", Source{"AnimationClip", file});
  });
}

int AnimatorController::StringToHash(std::string_view name) { return static_cast<int>(Crc32::Of(name)); }

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  if (!Resources::IsValidPath(path)) {
    Log::Error("AnimatorController: refused path \"{0}\"", path);
    return nullptr;
  }
  std::string relative = std::string(path) + ".json";
  std::filesystem::path file = Resources::Root() / relative;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("AnimatorController: \"{0}\" not found ({1})", path, file.string());
    return nullptr;
  }
  std::string text;
  if (!Files::ReadText(file.string(), text)) return nullptr;  // logged by Files
  return Parse(text, relative, std::string(path));
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view file,
                                                                    std::string name) {
  return ParseContained(
      text, file, "AnimatorController", [&](const Json& j) -> std::shared_ptr<const AnimatorController> {
        RequireObject(j, "");
        auto c = std::make_shared<AnimatorController>();
        c->mName = name.empty() ? std::filesystem::path(std::string(file)).stem().string() : name;

        const Json& parameters = Array(j, "parameters", "");
        for (size_t i = 0; i < parameters.size(); ++i) {
          std::string at = At("/parameters", i);
          const Json& p = RequireObject(parameters[i], at);
          AnimatorParameter parameter;
          parameter.name = String(p, "name", at, true);
          if (c->FindParameter(parameter.name) >= 0)
            throw DataError(At(at, "name"), "repeats \"" + parameter.name + "\"");
          parameter.id = StringToHash(parameter.name);
          std::string type = String(p, "type", at, true);
          if (type == "trigger") {
            parameter.type = AnimatorParameterType::Trigger;
            parameter.defaultBool = Bool(p, "default", at, false);
          } else if (type == "bool") {
            parameter.type = AnimatorParameterType::Bool;
            parameter.defaultBool = Bool(p, "default", at, false);
          } else if (type == "float") {
            parameter.type = AnimatorParameterType::Float;
            parameter.defaultFloat = static_cast<float>(Number(p, "default", at, 0.0, -kMaxFloat, kMaxFloat));
          } else if (type == "int") {
            parameter.type = AnimatorParameterType::Int;
            if (const Json* d = Member(p, "default")) parameter.defaultInt = Integer(*d, At(at, "default"));
          } else {
            throw DataError(At(at, "type"), "expects trigger, bool, float or int");
          }
          c->mParameters.push_back(std::move(parameter));
        }
        c->IndexIds();
        c->mThresholds.resize(c->mParameters.size());

        const Json& clips = Array(j, "clips", "");
        for (size_t i = 0; i < clips.size(); ++i) {
          std::string at = At("/clips", i);
          auto clip = ReadClip(clips[i], at, Source{"AnimatorController", file});
          if (c->FindClip(clip->name)) throw DataError(At(at, "name"), "repeats \"" + clip->name + "\"");
          c->mClips.push_back(std::move(clip));
        }

        const Json& layers = Array(j, "layers", "");
        if (layers.empty()) throw DataError("/layers", "needs at least one layer");
        // States first, so that transitions may name states declared after them.
        for (size_t l = 0; l < layers.size(); ++l) {
          std::string at = At("/layers", l);
          const Json& lj = RequireObject(layers[l], at);
          AnimatorLayer layer;
          layer.name = String(lj, "name", at, true);
          layer.weight = static_cast<float>(Number(lj, "weight", at, 1.0, 0.0, 1.0));
          const Json& states = Array(lj, "states", at);
          if (states.empty()) throw DataError(At(at, "states"), "needs at least one state");
          for (size_t s = 0; s < states.size(); ++s) {
            std::string sat = At(At(at, "states"), s);
            const Json& sj = RequireObject(states[s], sat);
            AnimatorState state;
            state.name = String(sj, "name", sat, true);
            for (const AnimatorState& other : layer.states)
              if (other.name == state.name) throw DataError(At(sat, "name"), "repeats \"" + state.name + "\"");
            state.nameHash = StringToHash(state.name);
            state.clip = String(sj, "clip", sat, false);
            if (!state.clip.empty() && !c->FindClip(state.clip))
              throw DataError(At(sat, "clip"), "names no clip \"" + state.clip + "\"");
            state.speed = static_cast<float>(Number(sj, "speed", sat, 1.0, -kMaxFloat, kMaxFloat));
            std::string multiplier = String(sj, "speedParameter", sat, false);
            if (!multiplier.empty()) {
              state.speedParameter = c->FindParameter(multiplier);
              if (state.speedParameter < 0 || c->mParameters[state.speedParameter].type != AnimatorParameterType::Float)
                throw DataError(At(sat, "speedParameter"), "names no float parameter \"" + multiplier + "\"");
            }
            if (Member(sj, "loop")) state.loop = Bool(sj, "loop", sat, false) ? 1 : 0;
            layer.states.push_back(std::move(state));
          }
          c->mLayers.push_back(std::move(layer));
        }

        auto readTransitions = [&](const Json& list, const std::string& at, AnimatorLayer& layer) {
          std::vector<AnimatorTransition> out;
          for (size_t t = 0; t < list.size(); ++t) {
            std::string tat = At(at, t);
            const Json& tj = RequireObject(list[t], tat);
            AnimatorTransition transition;
            std::string to = String(tj, "to", tat, true);
            for (size_t s = 0; s < layer.states.size(); ++s)
              if (layer.states[s].name == to) transition.destination = static_cast<int>(s);
            if (transition.destination < 0) throw DataError(At(tat, "to"), "names no state \"" + to + "\"");
            if (Member(tj, "exitTime")) {
              transition.hasExitTime = true;
              transition.exitTime = Number(tj, "exitTime", tat, 0.0, 0.0, kMaxFloat);
            }
            transition.duration = Number(tj, "duration", tat, 0.0, 0.0, kMaxFloat);
            const Json& conditions = Array(tj, "conditions", tat);
            for (size_t k = 0; k < conditions.size(); ++k) {
              std::string cat = At(At(tat, "conditions"), k);
              const Json& cj = RequireObject(conditions[k], cat);
              AnimatorCondition condition;
              std::string name = String(cj, "parameter", cat, true);
              condition.parameter = c->FindParameter(name);
              if (condition.parameter < 0) throw DataError(At(cat, "parameter"), "names no parameter \"" + name + "\"");
              AnimatorParameterType type = c->mParameters[condition.parameter].type;
              condition.type = type;
              transition.reads |= AnimatorParameterBit(condition.parameter);
              int comparisons = 0;
              for (auto [key, mode] : {std::pair{"equals", AnimatorConditionMode::Equals},
                                       std::pair{"notEquals", AnimatorConditionMode::NotEquals},
                                       std::pair{"greater", AnimatorConditionMode::Greater},
                                       std::pair{"less", AnimatorConditionMode::Less}}) {
                const Json* v = Member(cj, key);
                if (!v) continue;
                ++comparisons;
                condition.mode = mode;
                bool ordered = mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
                if (type == AnimatorParameterType::Trigger || (type == AnimatorParameterType::Bool && ordered))
                  throw DataError(At(cat, key), "does not apply to this parameter");
                if (type == AnimatorParameterType::Bool) {
                  condition.threshold = Bool(cj, key, cat, false) ? 1.0 : 0.0;
                } else if (type == AnimatorParameterType::Int) {
                  condition.threshold = Integer(*v, At(cat, key));
                } else {
                  condition.threshold = static_cast<float>(Number(cj, key, cat, 0.0, -kMaxFloat, kMaxFloat));
                }
              }
              if (comparisons > 1) throw DataError(cat, "takes one comparison");
              if (comparisons == 0 && type != AnimatorParameterType::Trigger && type != AnimatorParameterType::Bool)
                throw DataError(cat, "needs equals, notEquals, greater or less");
              transition.conditions.push_back(condition);
              std::vector<double>& thresholds = c->mThresholds[condition.parameter];
              if (std::find(thresholds.begin(), thresholds.end(), condition.threshold) == thresholds.end())
                thresholds.push_back(condition.threshold);
            }
            // Without either the transition would be taken on every advance.
            if (!transition.hasExitTime && transition.conditions.empty())
              throw DataError(tat, "needs conditions or an exit time");
            out.push_back(std::move(transition));
          }
          return out;
        };

        for (size_t l = 0; l < layers.size(); ++l) {
          std::string at = At("/layers", l);
          AnimatorLayer& layer = c->mLayers[l];
          const Json& states = layers[l]["states"];
          for (size_t s = 0; s < states.size(); ++s) {
            std::string sat = At(At(at, "states"), s);
            layer.states[s].transitions =
                readTransitions(Array(states[s], "transitions", sat), At(sat, "transitions"), layer);
          }
          layer.anyState = readTransitions(Array(layers[l], "anyState", at), At(at, "anyState"), layer);
          for (AnimatorState& state : layer.states)
            for (const auto* list : {&layer.anyState, &state.transitions})
              for (const AnimatorTransition& t : *list) {
                if (t.hasExitTime) {
                  state.firstExitTime = state.timedTransitions ? std::min(state.firstExitTime, t.exitTime) : t.exitTime;
                  state.timedTransitions = true;
                } else {
                  state.untimedReads |= t.reads;
                }
              }
          std::string initial = String(layers[l], "defaultState", at, false);
          if (!initial.empty()) {
            layer.defaultState = c->FindState(static_cast<int>(l), initial);
            if (layer.defaultState < 0) throw DataError(At(at, "defaultState"), "names no state \"" + initial + "\"");
          }
        }
        return c;
      });
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < mParameters.size(); ++i)
    if (mParameters[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::IndexIds() {
  size_t size = 1;
  while (size < 2 * mParameters.size() + 1) size *= 2;
  mIdSlots.assign(size, IdSlot{});
  mIdMask = size - 1;
  for (size_t i = 0; i < mParameters.size(); ++i) {
    size_t slot = static_cast<uint32_t>(mParameters[i].id) & mIdMask;
    while (mIdSlots[slot].index >= 0) slot = (slot + 1) & mIdMask;
    mIdSlots[slot] = {mParameters[i].id, static_cast<int>(i)};
  }
}

std::shared_ptr<const AnimationClip> AnimatorController::FindClip(std::string_view name) const {
  for (const auto& clip : mClips)
    if (clip->name == name) return clip;
  return nullptr;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(mLayers.size())) return -1;
  const auto& states = mLayers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}
