#pragma once
// Sets a bundle audio clip on its object's audio source: the source is cleared and
// disabled while the clip is requested, then given the clip and, with
// playOnBindFinished, enabled and played.

#include "core/AssetBinder.h"
#include "platform/AudioSource.h"
#include "platform/Ref.h"

class AssetBinderAudio : public AssetBinder {
 public:
  bool playOnBindFinished = true;
  Ref<AudioSource> mSrc;

 protected:
  void OnBeginRequest() override;
  void Bind(const std::shared_ptr<Asset>& asset) override;
};
