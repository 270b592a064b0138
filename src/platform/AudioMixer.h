#pragma once
// An audio mixer: a tree of groups, each with a volume in dB, a set of named
// snapshots (a volume for every group) and exposed parameters that name a group's
// volume ("MusicVol", "SfxVol"). Volumes run from -80 dB (silent) to +20 dB.
//
// The mixer shows one blend of its snapshots. TransitionToSnapshots(snapshots,
// weights, t) moves every group linearly, in dB, from where it is at the call to
// the weighted mean of the snapshots' volumes, reaching it t unscaled seconds later
// (t <= 0: at once). The first snapshot is the starting mix. An exposed parameter set
// with SetFloat holds its group at that value whatever the snapshots do, until
// ClearFloat gives the group back to the blend. The blend advances in Audio::Advance.
//
// Groups and snapshots belong to their mixer; the shared pointers handed out keep the
// mixer alive. Described in data (docs/audio.md):
//   {"groups": {"name": "Master", "volume": 0, "children": [{"name": "Sfx"}]},
//    "exposed": {"SfxVol": "Sfx"},
//    "snapshots": [{"name": "Silence", "volumes": {"Master": -80}}, {"name": "Castle"}]}
// Users: core (MasterAudio, CastleAudio, the settings cache), battle/presentation,
// mapmode.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Asset.h"

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& name() const { return mName; }
  const std::string& path() const { return mPath; }  // "Master/Sfx"
  AudioMixer& audioMixer() const { return *mMixer; }

 private:
  friend class AudioMixer;
  AudioMixer* mMixer = nullptr;
  std::string mName;
  std::string mPath;
  int mParent = -1;  // index in the mixer's groups, -1 for the root
  float mDefaultVolume = 0.0f;
};

class AudioMixerSnapshot {
 public:
  const std::string& name() const { return mName; }
  AudioMixer& audioMixer() const { return *mMixer; }
  // The snapshot's volume for each group, in the mixer's group order.
  const std::vector<float>& volumes() const { return mVolumes; }

 private:
  friend class AudioMixer;
  AudioMixer* mMixer = nullptr;
  std::string mName;
  std::vector<float> mVolumes;
};

class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  // A mixer from its JSON description (a data asset); null with a warning naming the
  // fault's JSON path when the type or the description is wrong.
  static std::shared_ptr<AudioMixer> FromBytes(const std::string& name, AssetType type, std::string bytes);
  // The mixer of a resource path ("Audio/MainMixer" reads Audio/MainMixer.json under the
  // resource root), shared: every holder of one path sees the same mixer while it lives.
  static std::shared_ptr<AudioMixer> Load(std::string_view resourcePath);

  // Groups in depth-first order, the root first.
  std::vector<std::shared_ptr<AudioMixerGroup>> groups();
  // Groups whose path is subPath or ends with "/" + subPath, depth-first: "Sfx" finds
  // "Master/Sfx", "Master" the root. Empty finds nothing.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);
  std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name);
  std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots();

  void TransitionTo(const std::shared_ptr<AudioMixerSnapshot>& snapshot, float seconds);
  // Weights pair with snapshots by position; negative or non-finite ones count as 0.
  // Refused with a warning (the mix unchanged) when the lists differ in length, a
  // snapshot is null or of another mixer, or no weight is above 0.
  void TransitionToSnapshots(const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots,
                             const std::vector<float>& weights, float seconds);
  bool isTransitioning() const { return mTransition.has_value(); }

  // Exposed parameters in dB, clamped to [-80, 20]. False for an unknown name (or a
  // non-finite value); GetFloat then leaves value alone.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  bool ClearFloat(std::string_view name);
  std::vector<std::string> exposedParameters() const;

  // A group's own volume now (dB), and its gain after its ancestors (linear, 0 when the
  // summed volume is -80 dB or lower).
  float GetGroupVolume(const AudioMixerGroup& group) const;
  float GetGroupGain(const AudioMixerGroup& group) const;

  static float DecibelsToGain(float dB);

  // The engine's per-frame step (through Audio) and teardown.
  static void AdvanceAll(double now);
  static void ForgetAll();

  // Made only through FromBytes (and Load), always owned by a shared pointer.
  struct Token {
   private:
    friend class AudioMixer;
    Token() = default;
  };
  AudioMixer(Token, std::string name);

 private:
  struct Exposed {
    std::string name;
    int group = 0;
    std::optional<float> value;  // set by SetFloat
  };
  struct Transition {
    double start = 0.0;
    double seconds = 0.0;
    std::vector<float> from, to;
  };

  bool Parse(const std::string& text, std::string& error);
  bool ParseGroup(const nlohmann::json& json, int parent, const std::string& at, int depth, std::string& error);
  int GroupIndex(const AudioMixerGroup& group) const;  // -1 when not ours
  const Exposed* FindExposed(std::string_view name) const;
  void Evaluate(double now);

  std::vector<std::unique_ptr<AudioMixerGroup>> mGroups;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> mSnapshots;
  std::vector<Exposed> mExposed;
  std::vector<float> mBlend;  // the snapshot blend's volume per group
  std::optional<Transition> mTransition;
};
