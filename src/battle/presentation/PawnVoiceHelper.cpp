#include "battle/presentation/PawnVoiceHelper.h"

#include <memory>

#include "battle/presentation/VisualRandom.h"
#include "core/ABM.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/LocalSettings.h"

namespace {

Routine Playback(Ref<AudioSource> source, std::string bundle, std::string asset, PawnVoiceOverGroup::Type type,
                 float delay, PawnVoiceHelper::Callback onStart, PawnVoiceHelper::Callback onEnd) {
  if (asset.empty()) co_return;
  const std::shared_ptr<ABM::Request> groupRequest = ABM::Prepare<PawnVoiceOverGroup>(bundle, asset);
  if (!groupRequest) co_return;
  while (!groupRequest->finished()) co_await NextFrame();
  const auto group = std::dynamic_pointer_cast<PawnVoiceOverGroup>(groupRequest->asset());
  if (!group) co_return;
  const std::shared_ptr<ABM::Request> clipRequest = group->GetClip(type, VisualRandom::Value());
  if (!clipRequest) co_return;
  while (!clipRequest->finished()) co_await NextFrame();
  const auto clip = std::dynamic_pointer_cast<AudioClip>(clipRequest->asset());
  if (clip) {
    if (AudioSource* s = source.Get()) s->PlayOneShot(clip);
  }
  if (onStart) onStart();
  co_await WaitSeconds((clip ? clip->length() : 0.0f) + delay);
  if (onEnd) onEnd();
}

}  // namespace

Routine PawnVoiceHelper::PlayVoiceOverClipProcess(AudioSource* source, const PawnTable::Data& row,
                                                  PawnVoiceOverGroup::Type type, float delay, Callback onStart,
                                                  Callback onEnd) {
  return Playback(Ref<AudioSource>(source), row.mVoiceOverBundleName, row.mVoiceOverAssetName, type, delay,
                  std::move(onStart), std::move(onEnd));
}

bool PawnVoiceHelper::PlayVoiceOverClip(Component& runner, AudioSource* source, const PawnTable::Data& row,
                                        PawnVoiceOverGroup::Type type, bool isMutable, float delay,
                                        Callback onStart, Callback onEnd) {
  if (isMutable && !LocalSettings::voiceOverEnabled()) return false;
  runner.StartRoutine(PlayVoiceOverClipProcess(source, row, type, delay, std::move(onStart), std::move(onEnd)));
  return true;
}
