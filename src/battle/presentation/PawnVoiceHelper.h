#pragma once
// Plays one voice line of a hero: loads the hero row's voice group (its voice bundle and
// asset), picks a clip of the wanted type, plays it once on an audio source and waits
// its length. The clip is picked by VisualRandom, so a voice line in a battle never moves
// a generator the battle reads. A routine run by the caller's component; it ends with
// that component's object.
//
// The dialogue forms (hero screens) keep one playback per caller's slot, leave out the
// lines the player has not unlocked, and name the clip they picked so that the caller
// can show its subtitle under the key GenPawnVoiceID builds. Only one clip of those forms
// stays loaded at a time. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "battle/presentation/PawnVoiceOverGroup.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"

class AudioClip;
class AudioSource;
class Component;
class RoutineHandle;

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

  static constexpr std::size_t voiceOverLength = 3;
  static constexpr std::size_t typeStrLength = 2;
  static constexpr const char* pawnPrefix = "1";
  static constexpr const char* skinPrefix = "2";

  // The dialogue form for a hero row: unless isMutable is set and voice-overs are off,
  // stops the routine in slot and starts in it a playback of the row's voice group that
  // picks among the unlocked clips of type. onMissingGroup is called (and the loaded
  // clip let go) when the group cannot be requested. Returns clipIndex() right after the
  // start: the new pick when the group and clip were ready, else the previous one.
  static std::string PlayVoiceOverClip(Component& runner, RoutineHandle& slot, AudioSource* source,
                                       const PawnTable::Data& row, PawnVoiceOverGroup::Type type, bool isMutable,
                                       Callback onStart, float delay, Callback onEnd, Callback onMissingGroup = {});
  // The same for a skin, from the skin's model bundle and asset.
  static std::string PlayVoiceOverClip(Component& runner, RoutineHandle& slot, AudioSource* source,
                                       const GearTable::Data& skinRow, PawnVoiceOverGroup::Type type, bool isMutable,
                                       Callback onStart, float delay, Callback onEnd);
  // The localisation key of a voice line's subtitle: the prefix, the asset name's part
  // after its last "_" padded to voiceOverLength, the type padded to typeStrLength, and
  // the clip index.
  static std::string GenPawnVoiceID(const PawnTable::Data& pawnData, PawnVoiceOverGroup::Type type,
                                    const std::string& index);
  static std::string GenPawnVoiceID(const GearTable::Data& skinData, PawnVoiceOverGroup::Type type,
                                    const std::string& index);
  // Prepends "0" until str is at least digits characters long.
  static void AddZeroBefore(std::string& str, std::size_t digits);

  // The index of the clip the dialogue forms picked last; empty before the first pick.
  static const std::string& clipIndex() { return mClipIndex; }
  // The clip the dialogue forms started last, or null.
  static const std::shared_ptr<AudioClip>& clip() { return mClip; }
  // Lets go of the clip and the index (sign-out, tests).
  static void Clear();

 private:
  static std::string PlayDialogue(Component& runner, RoutineHandle& slot, AudioSource* source, std::string bundle,
                                  std::string asset, PawnVoiceOverGroup::Type type, bool isMutable, Callback onStart,
                                  float delay, Callback onEnd, Callback onMissingGroup);
  static std::string VoiceID(const char* prefix, const std::string& assetName, PawnVoiceOverGroup::Type type,
                             const std::string& index);
  static Routine DialoguePlayback(Ref<AudioSource> source, std::shared_ptr<ABM::Request> groupRequest,
                                  PawnVoiceOverGroup::Type type, float delay, Callback onStart, Callback onEnd);

  static inline std::shared_ptr<AudioClip> mClip;
  static inline std::string mClipIndex;
};
