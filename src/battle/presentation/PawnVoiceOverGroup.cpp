#include "battle/presentation/PawnVoiceOverGroup.h"

#include <algorithm>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "tables/UnlockablePawnVoiceTable.h"

const std::vector<std::string>* PawnVoiceOverGroup::ClipsOf(Type type) const {
  const int index = static_cast<int>(type);
  if (index < 0 || static_cast<size_t>(index) >= clipGroup.size()) return nullptr;  // a caller error, survived
  return &clipGroup[static_cast<size_t>(index)].clipAssetName;
}

std::string PawnVoiceOverGroup::ClipIndexOf(const std::string& clipName) {
  const size_t cut = clipName.rfind('_');
  return cut == std::string::npos ? clipName : clipName.substr(cut + 1);
}

std::shared_ptr<ABM::Request> PawnVoiceOverGroup::GetClip(Type type) const {
  const std::vector<std::string>* clips = ClipsOf(type);
  if (!clips || clips->empty()) return nullptr;
  const std::string& name = (*clips)[static_cast<size_t>(Random::Range(0, static_cast<int>(clips->size())))];
  return ABM::Prepare<AudioClip>(bundleName, name);
}

std::shared_ptr<ABM::Request> PawnVoiceOverGroup::GetClip(Type type, float roll) const {
  const std::vector<std::string>* clips = ClipsOf(type);
  if (!clips || clips->empty()) return nullptr;
  const size_t n = clips->size();
  const size_t index = roll >= 0.0f ? static_cast<size_t>(std::min(roll, 1.0f) * static_cast<float>(n)) : 0;
  return ABM::Prepare<AudioClip>(bundleName, (*clips)[index < n ? index : n - 1]);
}

std::shared_ptr<ABM::Request> PawnVoiceOverGroup::GetClip(Type type, std::string& clipIndex,
                                                          const OwnedPawn& owned) const {
  clipIndex.clear();
  const std::vector<std::string>* clips = ClipsOf(type);
  if (!clips) return nullptr;
  std::vector<const std::string*> candidates;
  const auto rows = UnlockablePawnVoiceTable::Get(static_cast<int16_t>(type));
  for (const std::string& name : *clips) {
    const bool held = rows && std::any_of(rows->begin(), rows->end(), [&](const auto& row) {
                        return row->PawnVoiceFileName == name && !(owned && owned(row->mRequirement));
                      });
    if (!held) candidates.push_back(&name);
  }
  if (candidates.empty()) return nullptr;
  const std::string& name = *candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  clipIndex = ClipIndexOf(name);
  return ABM::Prepare<AudioClip>(bundleName, name);
}

namespace {

// Groups parsed lately, with the name and bytes each was made from, oldest first: every
// battle opens the voice bundle again and loads the same groups, which are read-only.
struct KeptGroup {
  std::string name;
  std::string bytes;
  std::shared_ptr<PawnVoiceOverGroup> group;
};
constexpr size_t kKeptGroups = 32;
std::mutex gKeptMutex;
std::vector<KeptGroup> gKept;

}  // namespace

std::shared_ptr<PawnVoiceOverGroup> PawnVoiceOverGroup::FromBytes(const std::string& name, AssetType type,
                                                                  std::string bytes) {
  if (type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not a voice group", name, AssetTypeName(type));
    return nullptr;
  }
  {
    std::lock_guard lock(gKeptMutex);
    for (const KeptGroup& k : gKept)
      if (k.name == name && k.bytes == bytes) return k.group;
  }
  auto group = Parse(name, bytes);
  if (group) {
    std::lock_guard lock(gKeptMutex);
    if (gKept.size() >= kKeptGroups) gKept.erase(gKept.begin());
    gKept.push_back({name, std::move(bytes), group});
  }
  return group;
}

std::shared_ptr<PawnVoiceOverGroup> PawnVoiceOverGroup::Parse(const std::string& name, const std::string& bytes) {
  const auto json = nlohmann::ordered_json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  auto group = std::make_shared<PawnVoiceOverGroup>(name);
  const bool ok = json.is_object() && json.contains("bundleName") && json["bundleName"].is_string() &&
                  json.contains("clipGroup") && json["clipGroup"].is_array();
  if (!ok) {
    Log::Warning("voice group {0}: expects a bundleName and a clipGroup list", name);
    return nullptr;
  }
  group->bundleName = json["bundleName"].get<std::string>();
  for (size_t i = 0; i < json["clipGroup"].size(); ++i) {
    const auto& entry = json["clipGroup"][i];
    ClipInfo info;
    if (!entry.is_object() || !entry.contains("clipAssetName") || !entry["clipAssetName"].is_array()) {
      Log::Warning("voice group {0}: /clipGroup/{1}: expects a clipAssetName list", name, i);
      return nullptr;
    }
    if (entry.contains("clipType") && entry["clipType"].is_number_integer())
      info.clipType = static_cast<Type>(entry["clipType"].get<int32_t>());
    for (const auto& clip : entry["clipAssetName"]) {
      if (!clip.is_string()) {
        Log::Warning("voice group {0}: /clipGroup/{1}: clip names are strings", name, i);
        return nullptr;
      }
      info.clipAssetName.push_back(clip.get<std::string>());
    }
    group->clipGroup.push_back(std::move(info));
  }
  return group;
}
