// The sounds clips name: Ogg Vorbis bytes decoded by the sound out (libvorbisfile through
// our memory reader, mixed to mono and resampled to 48 kHz), and the clip entry's JSON.
// Input: the bytes of a sound file; the same bytes are also read as a clip entry.
#include <cmath>
#include <string>

#include "FuzzInput.h"
#include "platform/AudioClip.h"
#include "platform/render/AudioOutput.h"
#include "platform/render/SoundBank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<float> samples;
  std::string error;
  const bool decoded = render::SoundBank::Decode(bytes, render::AudioOutput::kRate, samples, &error);
  if (!decoded && !samples.empty()) FuzzFail("a refused sound left samples");
  if (!decoded && error.empty()) FuzzFail("a refused sound has no reason");
  // The decoder stops within a chunk (4,096 samples, at most six times as many once
  // resampled) past the longest sound.
  if (samples.size() > static_cast<size_t>(render::SoundBank::kMaxSeconds * render::AudioOutput::kRate) + 6 * 4096)
    FuzzFail("more samples than the longest sound allows");
  for (float s : samples)
    if (!std::isfinite(s) || s < -1.0f || s > 1.0f) FuzzFail("a sample outside [-1, 1]");
  if (auto clip = AudioClip::FromBytes("fuzz", AssetType::AudioClip, bytes)) {
    if (!(clip->length() >= 0.0f) || clip->sound().empty()) FuzzFail("a clip with a bad length or no sound");
  }
  return 0;
}
