/*
 * Turns a sound name into a list of mono floats and remembers the answer, good or bad. Samples
 * looks in its map first; on a miss it reads the whole file into memory and hands the bytes to
 * Decode. Decode lets libvorbisfile pull them through the callbacks below, which share one read
 * position, then averages the channels and resamples if the rates differ.
 */
#include "platform/render/SoundBank.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace render {

namespace {

// libvorbisfile reads from memory through these callbacks.
struct OggMemoryReader {
  // Borrowed: the string must outlive the reader.
  const std::string* bytes = nullptr;
  // Both callbacks keep this between 0 and the string's size, so the subtraction in ReadOggMemory
  // cannot wrap.
  size_t at = 0;
};

// Follows fread and counts whole items. With 10 bytes left, size 4 and count 5, n is min(5, 2) =
// 2: 8 bytes are copied and 2 remain. At the end it returns 0.
size_t ReadOggMemory(void* into, size_t size, size_t count, void* source) {
  auto* r = static_cast<OggMemoryReader*>(source);
  if (size == 0) return 0;
  const size_t left = r->bytes->size() - r->at;
  const size_t n = std::min(count, left / size);
  std::memcpy(into, r->bytes->data() + r->at, n * size);
  r->at += n * size;
  return n;
}

int SeekOggMemory(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<OggMemoryReader*>(source);
  const auto size = static_cast<ogg_int64_t>(r->bytes->size());
  ogg_int64_t to = whence == SEEK_SET   ? offset
                   : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at) + offset
                                        : size + offset;
  // The position is left as it was on failure. Seeking exactly to the end is allowed, as the
  // library does so to measure the stream.
  if (to < 0 || to > size) return -1;
  r->at = static_cast<size_t>(to);
  return 0;
}

long TellOggMemory(void* source) { return static_cast<long>(static_cast<OggMemoryReader*>(source)->at); }

}  // namespace

SoundBank::SoundBank(std::string folder, int rate) : mFolder(std::move(folder)), mRate(rate) {}

bool SoundBank::Decode(const std::string& bytes, int rate, std::vector<float>& out, std::string* error) {
  out.clear();
  OggMemoryReader reader{&bytes, 0};
  // No close callback, because the bytes belong to the caller.
  const ov_callbacks callbacks{ReadOggMemory, SeekOggMemory, nullptr, TellOggMemory};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
    if (error) *error = "not an Ogg Vorbis stream";
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  // From here on the file is open, so each way out must pass through ov_clear; a failed open needs
  // none.
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 8000 || info->rate > 192000) {
    ov_clear(&file);
    if (error) *error = "an unsupported channel count or sample rate";
    return false;
  }
  const int channels = info->channels;
  const long sourceRate = info->rate;
  // Counted at the source rate, before resampling: 600 s at 44100 Hz is 26460000 samples.
  const auto limit = static_cast<size_t>(kMaxSeconds * static_cast<double>(sourceRate));
  std::vector<float> mono;
  bool ok = true;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    // n counts samples per channel, and pcm points into the library's own buffers, which last only
    // until the next read.
    const long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      if (n == OV_HOLE) continue;  // a gap in the stream: go on after it
      ok = false;
      if (error) *error = "a damaged stream";
      break;
    }
    // A chained stream may change its layout; take only the channels the first had.
    const vorbis_info* now = ov_info(&file, section);
    const int have = now ? std::min(now->channels, channels) : 1;
    for (long i = 0; i < n; ++i) {
      float sum = 0.0f;
      // An average, not a sum, so more channels do not play louder: 0.5 and -0.1 give 0.2.
      for (int c = 0; c < have; ++c) sum += pcm[c][i];
      const float v = sum / static_cast<float>(have);
      // Decoded floats can overshoot [-1, 1], and clamp alone would let a NaN through.
      mono.push_back(std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f);
    }
    // Checked after each block, so an endless stream cannot grow the list by more than one block
    // past the limit.
    if (mono.size() > limit) {
      ok = false;
      if (error) *error = "longer than the longest sound allowed";
      break;
    }
  }
  ov_clear(&file);
  if (!ok) return false;
  if (sourceRate == rate) {
    out = std::move(mono);
    return true;
  }
  // Linear resampling: sounds are authored at the output rate, others still play.
  const double step = static_cast<double>(sourceRate) / rate;
  const auto count = static_cast<size_t>(static_cast<double>(mono.size()) / step);
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto j = static_cast<size_t>(at);
    const float f = static_cast<float>(at - static_cast<double>(j));
    const float a = mono[j];
    // The last sample has no right neighbour and is held instead.
    const float b = j + 1 < mono.size() ? mono[j + 1] : a;
    out[i] = a + (b - a) * f;
  }
  return true;
}

// The reference stays good while other sounds load, since a std::map does not move its entries.
const std::vector<float>& SoundBank::Samples(std::string_view sound) {
  if (auto it = mSounds.find(sound); it != mSounds.end()) return it->second;
  // The entry is made before the checks, so each failure below leaves an empty list that the next
  // call finds without trying the disk or logging again.
  std::vector<float>& samples = mSounds[std::string(sound)];
  // A sound name is a file name in the folder, never a path out of it.
  const bool plain = !sound.empty() && sound.find('/') == std::string_view::npos &&
                     sound.find('\\') == std::string_view::npos && sound != "." && sound != "..";
  if (!plain) {
    Log::Warning("sound {0}: not a sound name; it stays silent", std::string(sound));
    return samples;
  }
  const std::filesystem::path path = std::filesystem::path(mFolder) / (std::string(sound) + ".ogg");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("sound {0}: {1} is missing; it stays silent", std::string(sound), path.string());
    return samples;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  if (!Decode(bytes.str(), mRate, samples, &error)) {
    samples.clear();
    Log::Warning("sound {0}: {1} is {2}; it stays silent", std::string(sound), path.string(), error);
  }
  return samples;
}

}  // namespace render
