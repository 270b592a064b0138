#pragma once
// The samples of the sounds clips name: "<folder>/<sound>.ogg" decoded with libvorbisfile
// on first use, mixed down to mono and resampled to the output rate, and kept. A sound
// that is missing, unreadable or longer than kMaxSeconds is logged once and stays silent
// (an empty sample list); nothing a file holds can crash the client.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace render {

class SoundBank {
 public:
  static constexpr double kMaxSeconds = 600.0;

  SoundBank(std::string folder, int rate);

  // The sound's samples at the bank's rate, in [-1, 1]; empty when it cannot be read.
  const std::vector<float>& Samples(std::string_view sound);

  // Decodes Ogg Vorbis bytes to mono samples at `rate`; false, with the reason, for
  // bytes that are not a readable Ogg Vorbis stream.
  static bool Decode(const std::string& bytes, int rate, std::vector<float>& out, std::string* error);

 private:
  std::string mFolder;
  int mRate;
  std::map<std::string, std::vector<float>, std::less<>> mSounds;
};

}  // namespace render
