#pragma once
// A model's sound settings authored as a component of their own: its sound set
// ("clips", a PawnAudioClipGroup inline, as PawnGeneralInfo holds it) and "noWhoosh"
// (no swing sound on act triggers). Authored data without behaviour: the game reads
// nothing from it.

#include <memory>
#include <string>

#include "platform/Component.h"

class PawnAudioClipGroup;

class PawnAudioSettings : public Component {
 public:
  std::shared_ptr<const PawnAudioClipGroup> clips;
  bool noWhoosh = false;

  static void Register();

 private:
  std::string mClipsJson;  // the authored sound set, so that copies parse their own
};
