/*
 * Plays voice lines as routines that load a voice group, pick a clip, load that clip, play it and
 * wait out its length. Playback serves the plain forms and keeps nothing between calls.
 * DialoguePlayback serves the slot forms and records its pick in the static mClipIndex and mClip,
 * which all slots share. The public functions check the voice-over setting and choose bundle and
 * asset names from a hero or skin row. VoiceID builds a subtitle key from a clip index handed in
 * by the caller.
 */
#include "battle/presentation/PawnVoiceHelper.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/ABM.h"
#include "core/VisualRandom.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnView.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/LocalPlayer.h"
#include "state/LocalSettings.h"

namespace {

// Takes its arguments by value because they must live in the coroutine's frame across the waits; a
// reference to a caller's string could dangle after the first one. The source is held as a Ref and
// looked up only when the clip is ready, since it may have gone by then.
Routine Playback(Ref<AudioSource> source, std::string bundle, std::string asset, PawnVoiceOverGroup::Type type,
                 float delay, PawnVoiceHelper::Callback onStart, PawnVoiceHelper::Callback onEnd) {
  if (asset.empty()) co_return;
  const std::shared_ptr<ABM::Request> groupRequest = ABM::Prepare<PawnVoiceOverGroup>(bundle, asset);
  if (!groupRequest) co_return;
  while (!groupRequest->finished()) co_await NextFrame();
  // The cast gives null for a null asset as well as for one of another type, so both end the
  // routine without callbacks.
  const auto group = std::dynamic_pointer_cast<PawnVoiceOverGroup>(groupRequest->asset());
  // A type without clips draws nothing from the visual generator: other presentation
  // (floating texts) draws from it too.
  if (!group || !group->HasClip(type)) co_return;
  const std::shared_ptr<ABM::Request> clipRequest = group->GetClip(type, VisualRandom::Value());
  if (!clipRequest) co_return;
  while (!clipRequest->finished()) co_await NextFrame();
  const auto clip = std::dynamic_pointer_cast<AudioClip>(clipRequest->asset());
  // A clip that did not load doesn't end the routine: both callbacks still run, so a caller
  // waiting for onEnd goes on. With a 2.5 s clip and a delay of 0.5 the wait is 3 s, without a
  // clip 0.5 s.
  if (clip) {
    if (AudioSource* s = source.Get()) s->PlayOneShot(clip);
  }
  if (onStart) onStart();
  co_await WaitSeconds((clip ? clip->length() : 0.0f) + delay);
  if (onEnd) onEnd();
}

}  // namespace

// A plain function, not a coroutine: the names are copied out of row during the call, so row need
// not outlive it.
Routine PawnVoiceHelper::PlayVoiceOverClipProcess(AudioSource* source, const PawnTable::Data& row,
                                                  PawnVoiceOverGroup::Type type, float delay, Callback onStart,
                                                  Callback onEnd) {
  return Playback(Ref<AudioSource>(source), row.mVoiceOverBundleName, row.mVoiceOverAssetName, type, delay,
                  std::move(onStart), std::move(onEnd));
}

// True means only that the routine was started; a missing group or an empty type shows up later,
// inside it, and is not reported here. With isMutable false the setting is not looked at.
bool PawnVoiceHelper::PlayVoiceOverClip(Component& runner, AudioSource* source, const PawnTable::Data& row,
                                        PawnVoiceOverGroup::Type type, bool isMutable, float delay, Callback onStart,
                                        Callback onEnd) {
  if (isMutable && !LocalSettings::voiceOverEnabled()) return false;
  runner.StartRoutine(PlayVoiceOverClipProcess(source, row, type, delay, std::move(onStart), std::move(onEnd)));
  return true;
}

// ---- Dialogue forms -----------------------------------------------------------------

void PawnVoiceHelper::Clear() {
  // Resets the two statics only. A playback still running in a slot goes on and can fill them
  // again.
  mClip.reset();
  mClipIndex.clear();
}

// Pads but never cuts: with 3 digits "7" becomes "007" and "1234" stays as it is.
void PawnVoiceHelper::AddZeroBefore(std::string& str, std::size_t digits) {
  if (str.size() < digits) str.insert(0, digits - str.size(), '0');
}

// For prefix "1", asset name "Voice_12", a type of value 5 and index "3" the parts are "1", "012",
// "05" and "3", giving "1012053". The index is appended as it comes, without padding.
std::string PawnVoiceHelper::VoiceID(const char* prefix, const std::string& assetName, PawnVoiceOverGroup::Type type,
                                     const std::string& index) {
  std::string number = PawnVoiceOverGroup::ClipIndexOf(assetName);
  AddZeroBefore(number, voiceOverLength);
  std::string typeText = std::to_string(static_cast<int32_t>(type));
  AddZeroBefore(typeText, typeStrLength);
  return prefix + number + typeText + index;
}

// The two overloads differ in prefix as well as in asset name, which keeps a hero's key apart from
// a skin's when number, type and index agree.
std::string PawnVoiceHelper::GenPawnVoiceID(const PawnTable::Data& pawnData, PawnVoiceOverGroup::Type type,
                                            const std::string& index) {
  return VoiceID(pawnPrefix, pawnData.mVoiceOverAssetName, type, index);
}

std::string PawnVoiceHelper::GenPawnVoiceID(const GearTable::Data& skinData, PawnVoiceOverGroup::Type type,
                                            const std::string& index) {
  return VoiceID(skinPrefix, skinData.mModelBundleAssetName, type, index);
}

// Receives a request already made by PlayDialogue, which has to know at once whether there is one
// in order to call onMissingGroup.
Routine PawnVoiceHelper::DialoguePlayback(Ref<AudioSource> source, std::shared_ptr<ABM::Request> groupRequest,
                                          PawnVoiceOverGroup::Type type, float delay, Callback onStart,
                                          Callback onEnd) {
  while (!groupRequest->finished()) co_await NextFrame();
  const auto group = std::dynamic_pointer_cast<PawnVoiceOverGroup>(groupRequest->asset());
  if (!group) co_return;
  // A line held back by an unlockable voice row plays only once the player has owned
  // the hero the row names.
  const PawnVoiceOverGroup::OwnedPawn owned = [](int32_t kind) {
    // Either a handbook record or a hero in the player's list counts as owned; null list entries
    // are passed over.
    return LocalPlayer::pawnHandbook().contains(kind) ||
           std::ranges::any_of(LocalPlayer::pawns(), [kind](const auto& p) { return p && p->kind() == kind; });
  };
  // GetClip empties mClipIndex before it picks. If nothing can be picked, the routine ends with an
  // empty index, no callbacks, and mClip still holding the earlier clip.
  const std::shared_ptr<ABM::Request> clipRequest = group->GetClip(type, mClipIndex, owned);
  if (!clipRequest) co_return;
  while (!clipRequest->finished()) co_await NextFrame();
  const auto clip = std::dynamic_pointer_cast<AudioClip>(clipRequest->asset());
  // The previous clip's data goes with the last reference to it.
  mClip = clip;
  if (clip) {
    if (AudioSource* s = source.Get()) s->PlayOneShot(clip);
  }
  // Runs after the pick and the load, so the callback can read clipIndex() for the subtitle even
  // when PlayDialogue had to return an older index. A playback in another slot may have changed it
  // during the clip's load.
  if (onStart) onStart();
  co_await WaitSeconds((clip ? clip->length() : 0.0f) + delay);
  if (onEnd) onEnd();
}

std::string PawnVoiceHelper::PlayDialogue(Component& runner, RoutineHandle& slot, AudioSource* source,
                                          std::string bundle, std::string asset, PawnVoiceOverGroup::Type type,
                                          bool isMutable, Callback onStart, float delay, Callback onEnd,
                                          Callback onMissingGroup) {
  // Refused before the slot is touched: a playback already running there goes on.
  if (isMutable && !LocalSettings::voiceOverEnabled()) return mClipIndex;
  // The old routine is stopped before the new one starts, so one slot never has two playbacks
  // writing mClip and mClipIndex.
  if (slot.IsRunning()) runner.StopRoutine(slot);
  slot = RoutineHandle();
  const std::shared_ptr<ABM::Request> groupRequest =
      asset.empty() ? nullptr : ABM::Prepare<PawnVoiceOverGroup>(bundle, asset);
  // onMissingGroup runs inside this call, before it returns; onStart and onEnd are dropped.
  // mClipIndex is not cleared, so the result still names the last pick.
  if (!groupRequest) {
    mClip.reset();
    if (onMissingGroup) onMissingGroup();
    return mClipIndex;
  }
  slot = runner.StartRoutine(
      DialoguePlayback(Ref<AudioSource>(source), groupRequest, type, delay, std::move(onStart), std::move(onEnd)));
  return mClipIndex;
}

std::string PawnVoiceHelper::PlayVoiceOverClip(Component& runner, RoutineHandle& slot, AudioSource* source,
                                               const PawnTable::Data& row, PawnVoiceOverGroup::Type type,
                                               bool isMutable, Callback onStart, float delay, Callback onEnd,
                                               Callback onMissingGroup) {
  return PlayDialogue(runner, slot, source, row.mVoiceOverBundleName, row.mVoiceOverAssetName, type, isMutable,
                      std::move(onStart), delay, std::move(onEnd), std::move(onMissingGroup));
}

// Passes no onMissingGroup, so a skin whose group cannot be requested just lets go of the loaded
// clip.
std::string PawnVoiceHelper::PlayVoiceOverClip(Component& runner, RoutineHandle& slot, AudioSource* source,
                                               const GearTable::Data& skinRow, PawnVoiceOverGroup::Type type,
                                               bool isMutable, Callback onStart, float delay, Callback onEnd) {
  return PlayDialogue(runner, slot, source, skinRow.mModelBundleName, skinRow.mModelBundleAssetName, type, isMutable,
                      std::move(onStart), delay, std::move(onEnd), {});
}
