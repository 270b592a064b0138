/*
 * Turns the sounding voices into 16-bit samples and passes each frame to the outputs that are
 * open. Create acquires the file and the device, and the destructor also releases what a failed
 * Create had already acquired. MixFrame converts the engine clock into a frame count, then Mix
 * sums the voices in mono, clamps the sum and copies it to both channels. mLastSampleClock links
 * one step to the next, so a second call at the same time mixes no frames.
 */
#include "platform/render/AudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/AudioMixer.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace render {

namespace {

// The device queue is kept below this, so a run faster than real time does not pile up.
constexpr double kMaxQueuedSoundSeconds = 0.5;

// Shifting out the low byte first makes the result independent of the host's byte order: 0x1234 in
// 2 bytes gives 34 12.
void PutWavLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WavHeader(int rate, int channels, int64_t frames) {
  const auto data = static_cast<uint32_t>(std::clamp<int64_t>(frames * channels * 2, 0, 0xFFFFFFF0));
  std::string h = "RIFF";
  // The RIFF size leaves out its own first 8 bytes, hence 36 of the header's 44. One second of 48
  // kHz stereo has 192000 data bytes and gives 192036 here.
  PutWavLittleEndian(h, 36 + data, 4);
  h += "WAVEfmt ";
  PutWavLittleEndian(h, 16, 4);
  PutWavLittleEndian(h, 1, 2);  // PCM
  PutWavLittleEndian(h, static_cast<uint32_t>(channels), 2);
  PutWavLittleEndian(h, static_cast<uint32_t>(rate), 4);
  PutWavLittleEndian(h, static_cast<uint32_t>(rate * channels * 2), 4);
  PutWavLittleEndian(h, static_cast<uint32_t>(channels * 2), 2);
  PutWavLittleEndian(h, 16, 2);
  h += "data";
  PutWavLittleEndian(h, data, 4);
  return h;
}

AudioOutput::AudioOutput(const AudioOutputOptions& options) : mOptions(options), mBank(options.soundFolder, kRate) {}

std::unique_ptr<AudioOutput> AudioOutput::Create(const AudioOutputOptions& options, std::string* error) {
  std::unique_ptr<AudioOutput> out(new AudioOutput(options));
  if (!options.wavPath.empty()) {
    out->mWav = std::fopen(options.wavPath.c_str(), "wb");
    if (!out->mWav) {
      if (error) *error = "cannot write " + options.wavPath;
      return nullptr;
    }
    // A header for 0 frames holds the place until the destructor knows the count. Its length does
    // not depend on the count, so rewriting it leaves the samples where they are.
    const std::string header = WavHeader(kRate, kChannels, 0);
    std::fwrite(header.data(), 1, header.size(), out->mWav);
  }
  if (options.device) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = std::string("no audio: ") + SDL_GetError();
      return nullptr;
    }
    // Set before the device is opened, so that a failure below still makes the destructor quit the
    // subsystem.
    out->mSdlAudio = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    out->mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->mDevice == 0) {
      if (error) *error = std::string("no audio device: ") + SDL_GetError();
      return nullptr;
    }
    // SDL opens a device paused; without this call queued samples would not play.
    SDL_PauseAudioDevice(out->mDevice, 0);
  }
  return out;
}

AudioOutput::~AudioOutput() {
  if (mWav) {
    const std::string header = WavHeader(kRate, kChannels, mSamplesMixed);
    if (std::fseek(mWav, 0, SEEK_SET) == 0) std::fwrite(header.data(), 1, header.size(), mWav);
    std::fclose(mWav);
  }
  if (mDevice != 0) SDL_CloseAudioDevice(mDevice);
  if (mSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::MixFrame() {
  const double now = Time::unscaledTimeAsDouble();
  const auto clock = static_cast<int64_t>(std::llround(now * kRate));
  // The first call has no earlier clock, so it starts one delta back: at 2.0 s with a delta of
  // 0.02 s the clock is 96000, the start 95040, and 960 frames are mixed. Later steps subtract
  // rounded absolute clocks, so rounding errors do not add up.
  if (mLastSampleClock < 0)
    mLastSampleClock =
        clock - static_cast<int64_t>(std::llround(static_cast<double>(Time::unscaledDeltaTime()) * kRate));
  // A step of at most a second is mixed; a longer one (a stall) is cut to that.
  const int64_t frames = std::clamp<int64_t>(clock - mLastSampleClock, 0, kRate);
  mLastSampleClock = clock;
  Mix(now, static_cast<size_t>(frames));
}

void AudioOutput::Mix(double now, size_t frames) {
  mAccumulator.assign(frames, 0.0f);
  for (const Ref<AudioSource>& ref : AudioSource::live()) {
    const AudioSource* source = ref.Get();
    if (!source || !source->isActiveAndEnabled()) continue;
    mVoices.clear();
    source->SoundingVoices(now, mVoices);
    if (mVoices.empty()) continue;
    float gain = 1.0f;
    if (const auto& group = source->outputAudioMixerGroup()) gain = group->audioMixer().GetGroupGain(*group);
    if (!(gain > 0.0f)) continue;
    for (const AudioSource::SoundingVoice& v : mVoices) {
      const float volume = gain * v.volume;
      if (!(volume > 0.0f) || !v.clip) continue;
      const std::vector<float>& samples = mBank.Samples(v.clip->sound());
      // The clip's own length ends it even when its sound runs longer.
      const size_t length =
          std::min(samples.size(), static_cast<size_t>(std::max(0.0, static_cast<double>(v.clip->length()) * kRate)));
      if (length == 0) continue;
      auto at = static_cast<size_t>(std::max<int64_t>(0, std::llround(v.elapsed * kRate)));
      for (size_t i = 0; i < frames; ++i, ++at) {
        // A looping voice goes on from its first sample within the same frame; one that does not
        // loop leaves the rest of the accumulator to the other voices.
        if (at >= length) {
          if (!v.loop) break;
          at = 0;
        }
        mAccumulator[i] += volume * samples[at];
      }
    }
  }
  mFrame.resize(frames * kChannels);
  for (size_t i = 0; i < frames; ++i) {
    // Clamping the sum makes several loud voices saturate at 32767 instead of wrapping round to
    // the opposite sign.
    const auto s = static_cast<int16_t>(std::lround(std::clamp(mAccumulator[i], -1.0f, 1.0f) * 32767.0f));
    mFrame[2 * i] = s;
    mFrame[2 * i + 1] = s;
  }
  mSamplesMixed += static_cast<int64_t>(frames);
  const size_t bytes = mFrame.size() * sizeof(int16_t);
  if (mWav && bytes > 0) std::fwrite(mFrame.data(), 1, bytes, mWav);
  // The limit is 96000 bytes (0.5 s of 48000 frames, 2 channels, 2 bytes). At or above it the
  // device misses this frame, while the file and the listener still get it.
  if (mDevice != 0 && bytes > 0 &&
      SDL_GetQueuedAudioSize(mDevice) < static_cast<Uint32>(kMaxQueuedSoundSeconds * kRate * kChannels * 2))
    (void)SDL_QueueAudio(mDevice, mFrame.data(), static_cast<Uint32>(bytes));
  if (mListener && frames > 0) mListener(mFrame.data(), frames);
}

}  // namespace render
