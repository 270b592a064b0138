/*
 * Parses a comma-separated path list into one clip per loop kind, then on start hands the clip for
 * the current battle mode to the audio source on "Loop". SetClipPaths has to run before Start,
 * which reads the slots once. Without a clip or a source the existing setup is left alone, and the
 * object is still activated.
 */
#include "battle/presentation/BattleLoopAudio.h"

#include <optional>

#include "battle/BattlePersistentInfo.h"
#include "model/BattleMode.h"
#include "platform/AssetBundleFile.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"

void BattleLoopAudio::Register() {
  ComponentRegistry::Register<BattleLoopAudio>("BattleLoopAudio")
      .Property<std::string>("mAudioClips", &BattleLoopAudio::SetClipPaths, &BattleLoopAudio::clipPaths);
}

BattleLoopAudio::AudioCips BattleLoopAudio::ClipFor(BattleMode mode) {
  switch (mode) {
    case BattleMode::Campaign:
    case BattleMode::Ranging:
      return AudioCips::General;
    case BattleMode::Arena:
      return AudioCips::Arena;
    case BattleMode::GuildWar:
      return AudioCips::GuildWar;
    case BattleMode::Realm:
    case BattleMode::Explore:
    case BattleMode::Maze:
      return AudioCips::Realm;
    default:
      return AudioCips::Count;
  }
}

void BattleLoopAudio::SetClipPaths(const std::string& paths) {
  mClipPaths = paths;
  mAudioClips = {};
  size_t slot = 0;
  size_t begin = 0;
  // An empty entry still uses up its slot, so "a,,c" fills slots 0 and 2 and leaves 1 empty
  // without a warning. Entries past the fourth are ignored.
  while (begin <= paths.size() && slot < mAudioClips.size()) {
    size_t end = paths.find(',', begin);
    if (end == std::string::npos) end = paths.size();
    const std::string path = paths.substr(begin, end - begin);
    if (!path.empty()) {
      std::optional<std::string> text;
      if (Resources::IsValidPath(path)) text = Resources::LoadText(path + ".json");
      if (text) mAudioClips[slot] = AudioClip::FromBytes(path, AssetType::AudioClip, std::move(*text));
      if (!mAudioClips[slot]) Log::Warning("BattleLoopAudio: no loop clip at {0}", path);
    }
    ++slot;
    begin = end + 1;
  }
}

void BattleLoopAudio::Start() {
  GameObject* loop = gameObject().FindDeep("Loop");
  if (!loop) {
    Log::Warning("BattleLoopAudio on {0}: no \"Loop\" object", gameObject().Path());
    return;
  }
  const AudioCips kind = ClipFor(BattlePersistentInfo::mode());
  // Count equals the array's size, so it must be ruled out before kind is used as an index.
  if (kind != AudioCips::Count) {
    auto* source = loop->GetComponent<AudioSource>();
    const auto& clip = mAudioClips[static_cast<size_t>(kind)];
    if (source && clip) source->SetClip(clip);
  }
  // Activated last, so whatever starts with the object finds the clip already set.
  loop->SetActive(true);
}
