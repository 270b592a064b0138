#pragma once
// Plays one voice line of a hero: loads the hero row's voice group (its voice bundle and
// asset), picks a clip of the wanted type, plays it once on an audio source and waits
// its length. The clip is picked by VisualRandom, so a voice line in a battle never moves
// a generator the battle reads. A routine run by the caller's component; it ends with
// that component's object. Main thread only.

#include <functional>
#include <string>

#include "battle/presentation/PawnVoiceOverGroup.h"
#include "platform/Routine.h"
#include "tables/PawnTable.h"

class AudioSource;
class Component;

class PawnVoiceHelper {
 public:
  using Callback = std::function<void()>;

  // Requests the group of row (its names are copied now); waits for it; picks a clip of
  // type; waits for the clip; plays it once on source; calls onStart; waits the clip's
  // length + delay seconds of game time; calls onEnd. Ends at once, without callbacks,
  // when the row names no loadable group or the group has no clip of the type, and
  // plays nothing (callbacks still run) when the source is gone.
  static Routine PlayVoiceOverClipProcess(AudioSource* source, const PawnTable::Data& row,
                                          PawnVoiceOverGroup::Type type, float delay, Callback onStart = {},
                                          Callback onEnd = {});
  // Starts that routine on runner unless isMutable is set and voice-overs are off in the
  // settings; false when it did not start.
  static bool PlayVoiceOverClip(Component& runner, AudioSource* source, const PawnTable::Data& row,
                                PawnVoiceOverGroup::Type type, bool isMutable, float delay, Callback onStart = {},
                                Callback onEnd = {});
};
