#pragma once
// The sound out: after each engine step it mixes what the audio sources sound (their
// clips and one-shots, each at the source's volume and its mixer group's gain after the
// snapshots and exposed parameters) into 16-bit stereo at 48 kHz, for the time the step
// covered, and hands that frame's samples to an SDL2 audio device, a WAV file and any
// listener (the video recorder). The mix is a function of the audio state and the
// step's unscaled times alone, so an off-screen run writes the same file every time;
// it only reads game state.
//
// A voice that is e seconds into its clip at the step's time sounds the clip's samples
// from e on for the step's length; the samples come from the clip's sound (SoundBank).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/render/SoundBank.h"

namespace render {

struct AudioOutputOptions {
  std::string soundFolder;  // "<sound>.ogg" files
  bool device = false;      // play through SDL2 audio (SDL_AUDIODRIVER picks the driver)
  std::string wavPath;      // also write the mix to this WAV file
};

class AudioOutput {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;

  // Null, with the reason, when the device or the file cannot be opened.
  static std::unique_ptr<AudioOutput> Create(const AudioOutputOptions& options, std::string* error);
  ~AudioOutput();  // finishes the WAV file and closes the device

  // Mixes the step just taken (call after Engine::Step).
  void MixFrame();
  // The last mixed frame: interleaved stereo samples.
  const std::vector<int16_t>& lastFrame() const { return mFrame; }
  int64_t samplesMixed() const { return mSamplesMixed; }  // per channel
  // Called with each mixed frame's samples (interleaved stereo, frame count).
  void SetListener(std::function<void(const int16_t*, size_t)> listener) { mListener = std::move(listener); }

  SoundBank& sounds() { return mBank; }

 private:
  explicit AudioOutput(const AudioOutputOptions& options);
  void Mix(double now, size_t frames);

  AudioOutputOptions mOptions;
  SoundBank mBank;
  unsigned mDevice = 0;  // SDL_AudioDeviceID, 0 when none
  bool mSdlAudio = false;
  std::FILE* mWav = nullptr;
  int64_t mSamplesMixed = 0;
  int64_t mLastSampleClock = -1;  // llround(time * kRate) of the last mixed step
  std::vector<float> mAccumulator;
  std::vector<int16_t> mFrame;
  std::vector<AudioSource::SoundingVoice> mVoices;
  std::function<void(const int16_t*, size_t)> mListener;
};

// A 16-bit PCM WAV file's 44-byte header for `frames` frames.
std::string WavHeader(int rate, int channels, int64_t frames);

}  // namespace render
