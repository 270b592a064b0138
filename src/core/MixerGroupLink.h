#pragma once
// Routes its object's audio source into a mixer group of the master audio, chosen by
// index into a list of group names, on the first frame.
// Scene data: "group" (an index) and "GroupString" (the names, comma-separated).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

class MixerGroupLink : public Component {
 public:
  enum class Group : int32_t { Master = 0, Ambience = 1, Pawn = 2, MusicLoop = 3, Sfx = 4, Menu = 5 };

  std::vector<std::string> GroupString = {"Master", "Ambience", "Pawn", "MusicLoop", "Sfx", "Menu"};
  Group group = Group::Master;

  static void Register();

 protected:
  // With an audio source on the object, sets its output to MasterAudio::GetMixerGroup
  // of the chosen name; when that gives none (or the index is outside the list) the
  // source is left without a mixer group.
  void Start() override;
};
