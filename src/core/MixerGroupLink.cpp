/*
 * Connects an audio source to a mixer group when the component starts. Register exposes the name
 * list as one comma-separated string, converted by SplitNames and JoinNames, and the group as a
 * plain integer; Start uses that integer to pick the name it asks MasterAudio for.
 */
#include "core/MixerGroupLink.h"

#include "core/MasterAudio.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

std::string JoinNames(const MixerGroupLink& link) {
  std::string joined;
  for (size_t i = 0; i < link.GroupString.size(); ++i) joined += (i ? "," : "") + link.GroupString[i];
  return joined;
}

// Empty pieces are kept so that later names hold their index: "A,,B" gives three entries with B at
// 2, and an empty string gives one empty name.
void SplitNames(MixerGroupLink& link, const std::string& names) {
  link.GroupString.clear();
  size_t start = 0;
  while (true) {
    size_t comma = names.find(',', start);
    link.GroupString.push_back(names.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

}  // namespace

void MixerGroupLink::Register() {
  // The index is stored unchecked, so the two properties can be set in either order; Start tests
  // it against the final list.
  ComponentRegistry::Register<MixerGroupLink>("MixerGroupLink")
      .Property<std::string>("GroupString", &SplitNames, &JoinNames)
      .Property<int>(
          "group", [](MixerGroupLink& link, int index) { link.group = static_cast<Group>(index); },
          [](const MixerGroupLink& link) { return static_cast<int>(link.group); });
}

void MixerGroupLink::Start() {
  auto* source = gameObject().GetComponent<AudioSource>();
  if (!source) return;
  const int index = static_cast<int>(group);
  if (index < 0 || index >= static_cast<int>(GroupString.size())) {
    Log::Warning("MixerGroupLink on {0}: group {1} is outside its {2} names", gameObject().Path(), index,
                 GroupString.size());
    source->SetOutputAudioMixerGroup(nullptr);
    return;
  }
  source->SetOutputAudioMixerGroup(MasterAudio::GetMixerGroup(GroupString[static_cast<size_t>(index)]));
}
