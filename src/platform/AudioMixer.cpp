/*
 * Parses a mixer from JSON into a flat list of groups and a list of snapshots, then works out each
 * group's volume over time. Groups are referred to by their index in mGroups: snapshot volumes,
 * the current blend and exposed parameters all use it. A transition moves the blend from its
 * present values to a weighted mix of snapshots as AdvanceAll passes in the time. A value set
 * through SetFloat overrides the blend for its group until ClearFloat, and a group's gain also
 * takes in its ancestors.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

constexpr int kMaxGroups = 256;
constexpr int kMaxDepth = 16;
constexpr size_t kMaxSnapshots = 256;

// Weak, so being listed here keeps no mixer alive; expired entries are dropped when a mixer is
// added and on each advance.
std::vector<std::weak_ptr<AudioMixer>> gLive;  // creation order
// Keyed by resource path. An entry serves Load only while someone else still holds the mixer;
// after that the next Load parses again and overwrites it.
std::map<std::string, std::weak_ptr<AudioMixer>, std::less<>> gLoaded;

float ClampDb(float dB) { return std::clamp(dB, AudioMixer::kSilentDb, AudioMixer::kMaxDb); }

// Leaves `out` untouched when it returns false, so a caller's default survives.
bool ReadDb(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  if (!std::isfinite(v)) return false;
  // The wide clamp comes first so that a huge double such as 1e300 fits a float before ClampDb
  // narrows it to the mixer's range.
  out = ClampDb(static_cast<float>(std::clamp(v, -1e6, 1e6)));
  return true;
}

}  // namespace

AudioMixer::AudioMixer(Token, std::string name) : Asset(std::move(name)) {}

std::shared_ptr<AudioMixer> AudioMixer::FromBytes(const std::string& name, AssetType type, std::string bytes) {
  if (type != AssetType::DataAsset && type != AssetType::Text) {
    Log::Warning("asset {0} is a {1}, not an audio mixer", name, AssetTypeName(type));
    return nullptr;
  }
  auto mixer = std::make_shared<AudioMixer>(Token{}, name);
  std::string error;
  // A failed parse can leave some groups or snapshots filled in. That mixer is dropped here,
  // before it could enter gLive.
  if (!mixer->Parse(bytes, error)) {
    Log::Warning("audio mixer {0}: {1}", name, error);
    return nullptr;
  }
  std::erase_if(gLive, [](const std::weak_ptr<AudioMixer>& w) { return w.expired(); });
  gLive.push_back(mixer);
  return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view resourcePath) {
  if (auto it = gLoaded.find(resourcePath); it != gLoaded.end())
    if (auto mixer = it->second.lock()) return mixer;
  if (!Resources::IsValidPath(resourcePath)) {
    Log::Warning("audio mixer path {0} is not a resource path", std::string(resourcePath));
    return nullptr;
  }
  std::optional<std::string> text = Resources::LoadText(std::string(resourcePath) + ".json");
  if (!text) return nullptr;  // Resources warned
  auto mixer = FromBytes(std::string(resourcePath), AssetType::DataAsset, std::move(*text));
  if (mixer) gLoaded[std::string(resourcePath)] = mixer;
  return mixer;
}

// Groups must be read first, because exposed parameters and snapshots resolve names to indices in
// mGroups. On failure `error` starts with the JSON path of the fault.
bool AudioMixer::Parse(const std::string& text, std::string& error) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    error = "expects a JSON object";
    return false;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "groups" && it.key() != "exposed" && it.key() != "snapshots") {
      error = fmt::format("/{}: unknown key", it.key());
      return false;
    }
  }
  auto groups = json.find("groups");
  if (groups == json.end()) {
    error = "/groups: missing";
    return false;
  }
  if (!ParseGroup(*groups, -1, "/groups", 0, error)) return false;

  // A group named by path or by a unique path ending, as FindMatchingGroups reads it.
  auto resolveGroup = [this](const std::string& key) -> int {
    // FindMatchingGroups calls shared_from_this, so Parse may run only on a mixer already owned by
    // a shared_ptr. No match and several matches both give -1, which callers report as an error.
    auto found = FindMatchingGroups(key);
    return found.size() == 1 ? GroupIndex(*found[0]) : -1;
  };

  if (auto exposed = json.find("exposed"); exposed != json.end()) {
    if (!exposed->is_object()) {
      error = "/exposed: expects an object";
      return false;
    }
    // nlohmann::json walks an object in key order, so mExposed ends up sorted by parameter name,
    // whatever the order in the text.
    for (auto it = exposed->begin(); it != exposed->end(); ++it) {
      const int group = it->is_string() ? resolveGroup(it->get<std::string>()) : -1;
      if (it.key().empty() || group < 0) {
        error = fmt::format("/exposed/{}: expects the name of one group", it.key());
        return false;
      }
      // With no value yet, the parameter reads as its group's blended volume until SetFloat gives
      // it one.
      mExposed.push_back({it.key(), group, std::nullopt});
    }
  }

  std::vector<float> defaults;
  for (auto& g : mGroups) defaults.push_back(g->mDefaultVolume);
  if (auto snapshots = json.find("snapshots"); snapshots != json.end()) {
    if (!snapshots->is_array() || snapshots->size() > kMaxSnapshots) {
      error = fmt::format("/snapshots: expects an array of at most {} snapshots", kMaxSnapshots);
      return false;
    }
    for (size_t i = 0; i < snapshots->size(); ++i) {
      const nlohmann::json& s = (*snapshots)[i];
      const std::string at = fmt::format("/snapshots/{}", i);
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
        error = at + ": expects an object with a name";
        return false;
      }
      auto snapshot = std::make_unique<AudioMixerSnapshot>();
      snapshot->mMixer = this;
      snapshot->mName = s["name"].get<std::string>();
      // Starts from the groups' defaults, so a snapshot needs to list only the volumes that differ
      // and mVolumes has one entry per group.
      snapshot->mVolumes = defaults;
      // The new snapshot is not in mSnapshots yet, so a hit is an earlier one of the same name.
      if (FindSnapshot(snapshot->mName)) {
        error = fmt::format("{}: a second snapshot named \"{}\"", at, snapshot->mName);
        return false;
      }
      for (auto it = s.begin(); it != s.end(); ++it) {
        if (it.key() != "name" && it.key() != "volumes") {
          error = fmt::format("{}/{}: unknown key", at, it.key());
          return false;
        }
      }
      if (auto volumes = s.find("volumes"); volumes != s.end()) {
        if (!volumes->is_object()) {
          error = at + "/volumes: expects an object";
          return false;
        }
        for (auto it = volumes->begin(); it != volumes->end(); ++it) {
          const int group = resolveGroup(it.key());
          float dB = 0.0f;
          if (group < 0 || !ReadDb(*it, dB)) {
            error = fmt::format("{}/volumes/{}: expects one group's volume in dB", at, it.key());
            return false;
          }
          snapshot->mVolumes[static_cast<size_t>(group)] = dB;
        }
      }
      mSnapshots.push_back(std::move(snapshot));
    }
  }
  // The first snapshot is the starting mix; it applies at once, without a transition.
  mBlend = mSnapshots.empty() ? defaults : mSnapshots.front()->mVolumes;
  return true;
}

bool AudioMixer::ParseGroup(const nlohmann::json& json, int parent, const std::string& at, int depth,
                            std::string& error) {
  // The root has depth 0, so depths 0 to 15 are accepted. Checking before the group is added also
  // bounds the recursion.
  if (depth >= kMaxDepth || static_cast<int>(mGroups.size()) >= kMaxGroups) {
    error = fmt::format("{}: more than {} groups or deeper than {}", at, kMaxGroups, kMaxDepth);
    return false;
  }
  if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
    error = at + ": expects a group object with a name";
    return false;
  }
  const std::string name = json["name"].get<std::string>();
  // A slash separates the names in mPath, so a name holding one would make paths ambiguous.
  if (name.empty() || name.find('/') != std::string::npos) {
    error = at + "/name: expects a name without '/'";
    return false;
  }
  auto group = std::make_unique<AudioMixerGroup>();
  group->mMixer = this;
  group->mName = name;
  group->mParent = parent;
  group->mPath = parent < 0 ? name : mGroups[static_cast<size_t>(parent)]->mPath + "/" + name;
  // Whole paths are compared: "Master/A/Hit" and "Master/B/Hit" can coexist, two siblings named
  // "Hit" cannot.
  for (auto& other : mGroups) {
    if (other->mPath == group->mPath) {
      error = fmt::format("{}: a second group at \"{}\"", at, group->mPath);
      return false;
    }
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "name" && it.key() != "volume" && it.key() != "children") {
      error = fmt::format("{}/{}: unknown key", at, it.key());
      return false;
    }
  }
  if (auto volume = json.find("volume"); volume != json.end() && !ReadDb(*volume, group->mDefaultVolume)) {
    error = at + "/volume: expects a number of dB";
    return false;
  }
  // Taken before the push, this is the new group's own index. A parent is stored ahead of its
  // children, so mParent is always smaller than the child's index.
  const int index = static_cast<int>(mGroups.size());
  mGroups.push_back(std::move(group));
  if (auto children = json.find("children"); children != json.end()) {
    if (!children->is_array()) {
      error = at + "/children: expects an array";
      return false;
    }
    for (size_t i = 0; i < children->size(); ++i)
      if (!ParseGroup((*children)[i], index, fmt::format("{}/children/{}", at, i), depth + 1, error)) return false;
  }
  return true;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::groups() {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  auto self = shared_from_this();
  // The aliasing constructor points at the group but shares ownership of the mixer, so a held
  // group keeps its whole mixer alive.
  for (auto& g : mGroups) out.emplace_back(self, g.get());
  return out;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  if (subPath.empty()) return out;
  auto self = shared_from_this();
  for (auto& g : mGroups) {
    const std::string& path = g->mPath;
    // A partial path must begin right after a slash: "UI" matches "Master/UI" but not
    // "Master/GUI". The size test comes first so the index of that slash cannot wrap below zero.
    const bool match = path == subPath || (path.size() > subPath.size() && path.ends_with(subPath) &&
                                           path[path.size() - subPath.size() - 1] == '/');
    if (match) out.emplace_back(self, g.get());
  }
  return out;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) {
  for (auto& s : mSnapshots)
    if (s->mName == name) return {shared_from_this(), s.get()};
  return nullptr;
}

std::vector<std::shared_ptr<AudioMixerSnapshot>> AudioMixer::snapshots() {
  std::vector<std::shared_ptr<AudioMixerSnapshot>> out;
  auto self = shared_from_this();
  for (auto& s : mSnapshots) out.emplace_back(self, s.get());
  return out;
}

void AudioMixer::TransitionTo(const std::shared_ptr<AudioMixerSnapshot>& snapshot, float seconds) {
  TransitionToSnapshots({snapshot}, {1.0f}, seconds);
}

void AudioMixer::TransitionToSnapshots(const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
  // Every refusal returns before mBlend or mTransition is touched, so a bad call leaves a running
  // transition as it was.
  if (snapshots.size() != weights.size() || snapshots.empty()) {
    Log::Warning("audio mixer {0}: {1} snapshots with {2} weights; the mix stays", name(), snapshots.size(),
                 weights.size());
    return;
  }
  std::vector<float> target(mGroups.size(), 0.0f);
  double total = 0.0;
  std::string blend;
  for (size_t i = 0; i < snapshots.size(); ++i) {
    const AudioMixerSnapshot* s = snapshots[i].get();
    if (!s || s->mMixer != this) {
      Log::Warning("audio mixer {0}: snapshot {1} is {2}; the mix stays", name(), i,
                   s ? "of another mixer" : "missing");
      return;
    }
    // A negative or non-finite weight counts as 0; the snapshot then adds nothing to the mix but
    // still appears in the recorded text.
    const float w = std::isfinite(weights[i]) && weights[i] > 0.0f ? weights[i] : 0.0f;
    total += w;
    for (size_t g = 0; g < target.size(); ++g) target[g] += w * s->mVolumes[g];
    blend += fmt::format("{}{}={}", blend.empty() ? "" : " ", s->mName, w);
  }
  if (!(total > 0.0) || !std::isfinite(total)) {
    Log::Warning("audio mixer {0}: no snapshot weight above 0; the mix stays", name());
    return;
  }
  // The average is taken in dB, not in gain: volumes 0 and -20 with weights 1 and 3 sum to -60,
  // and -60 / 4 gives -15 dB.
  for (float& v : target) v = ClampDb(static_cast<float>(v / total));
  // A negative or non-finite time becomes an immediate change.
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  if (Audio::recording())
    Audio::Record(snapshots.size() == 1 ? "TransitionTo" : "TransitionToSnapshots", name(), blend, seconds);

  const double now = Audio::Now();
  Evaluate(now);  // a blend under way starts the new one from where it is now
  // Zero seconds must not reach Evaluate, which divides by the duration.
  if (seconds <= 0.0f) {
    mBlend = std::move(target);
    mTransition.reset();
    return;
  }
  // mBlend is copied as the starting point because Evaluate overwrites it on each step.
  mTransition = Transition{now, seconds, mBlend, std::move(target)};
}

void AudioMixer::Evaluate(double now) {
  if (!mTransition) return;
  const Transition& t = *mTransition;
  // A transition started at 10 s over 2 s is at 0.25 when now is 10.5, so a group going from 0 to
  // -20 dB stands at -5. The clamp holds the end value after a late frame.
  const double progress = std::clamp((now - t.start) / t.seconds, 0.0, 1.0);
  for (size_t g = 0; g < mBlend.size(); ++g)
    mBlend[g] = static_cast<float>(t.from[g] + (static_cast<double>(t.to[g]) - t.from[g]) * progress);
  if (progress >= 1.0) {
    // Copies the exact target, free of interpolation rounding. `t` refers into mTransition, so the
    // reset has to come after this.
    mBlend = t.to;
    mTransition.reset();
  }
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
  for (const Exposed& e : mExposed)
    if (e.name == name) return &e;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  // The cast is sound because this method is not const; the lookup is const so that GetFloat can
  // share it.
  auto* e = const_cast<Exposed*>(FindExposed(name));
  // A non-finite value is refused and the earlier one stays.
  if (!e || !std::isfinite(value)) return false;
  // Stored apart from mBlend, so later transitions run on underneath and show again after
  // ClearFloat.
  e->value = ClampDb(value);
  if (Audio::recording()) Audio::Record("SetFloat", this->name(), std::string(name), *e->value);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  const Exposed* e = FindExposed(name);
  if (!e) return false;
  value = e->value ? *e->value : mBlend[static_cast<size_t>(e->group)];
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto* e = const_cast<Exposed*>(FindExposed(name));
  if (!e) return false;
  e->value.reset();
  if (Audio::recording()) Audio::Record("ClearFloat", this->name(), std::string(name), 0.0f);
  return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
  std::vector<std::string> out;
  for (const Exposed& e : mExposed) out.push_back(e.name);
  return out;
}

// Compares addresses, so a group of another mixer gives -1 even when its path is the same.
int AudioMixer::GroupIndex(const AudioMixerGroup& group) const {
  for (size_t i = 0; i < mGroups.size(); ++i)
    if (mGroups[i].get() == &group) return static_cast<int>(i);
  return -1;
}

float AudioMixer::GetGroupVolume(const AudioMixerGroup& group) const {
  const int index = GroupIndex(group);
  if (index < 0) return kSilentDb;
  // The last exposed parameter naming the group wins when several do.
  float volume = mBlend[static_cast<size_t>(index)];
  for (const Exposed& e : mExposed)
    if (e.group == index && e.value) volume = *e.value;
  return volume;
}

float AudioMixer::GetGroupGain(const AudioMixerGroup& group) const {
  // Needed before the walk: a foreign group's mParent would index the wrong mixer's groups.
  if (GroupIndex(group) < 0) return 0.0f;
  float dB = 0.0f;
  // Climbs to the root, adding dB, which equals multiplying gains: -14 under a parent at -6 gives
  // -20 dB, a tenth of the amplitude.
  for (const AudioMixerGroup* g = &group; g;
       g = g->mParent < 0 ? nullptr : mGroups[static_cast<size_t>(g->mParent)].get())
    dB += GetGroupVolume(*g);
  return DecibelsToGain(dB);
}

float AudioMixer::DecibelsToGain(float dB) {
  // Sums over several groups can fall below kSilentDb and end here as full silence. The negated
  // test also sends NaN to 0.
  if (!(dB > kSilentDb)) return 0.0f;
  // Amplitude scale, where 20 dB is a factor of ten: 0 dB gives 1 and 20 dB gives 10.
  return static_cast<float>(std::pow(10.0, static_cast<double>(dB) / 20.0));
}

void AudioMixer::AdvanceAll(double now) {
  std::erase_if(gLive, [](const std::weak_ptr<AudioMixer>& w) { return w.expired(); });
  for (auto& weak : gLive)
    if (auto mixer = weak.lock()) mixer->Evaluate(now);
}

// Mixers held elsewhere live on, but AdvanceAll no longer reaches them, and the next Load of their
// path builds a new one.
void AudioMixer::ForgetAll() {
  gLive.clear();
  gLoaded.clear();
}
