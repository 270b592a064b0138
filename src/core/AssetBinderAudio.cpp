/*
 * Silences the object's audio source while a clip is on its way, then hands the clip over and
 * starts it.
 */
#include "core/AssetBinderAudio.h"

#include "platform/AudioClip.h"
#include "platform/GameObject.h"

void AssetBinderAudio::OnBeginRequest() {
  mSrc = gameObject().GetComponent<AudioSource>();
  if (AudioSource* source = mSrc.Get()) {
    source->SetClip(nullptr);
    source->SetEnabled(false);
  }
}

void AssetBinderAudio::Bind(const std::shared_ptr<Asset>& asset) {
  AudioSource* source = mSrc.Get();
  if (!source) return;
  // Anything but an audio clip casts to null, which the check before Play catches.
  source->SetClip(std::dynamic_pointer_cast<AudioClip>(asset));
  if (!playOnBindFinished) return;
  // Enabling a source does not start it; play the bound clip explicitly.
  source->SetEnabled(true);
  if (source->clip() && source->isActiveAndEnabled()) source->Play();
}
