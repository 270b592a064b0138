#pragma once
// What the targets of this folder share: the splitting of an input into the parts a
// target feeds to its decoder (each target's layout is in docs/fuzzing.md), the
// reporting of a broken property, and the one-time set-up. Included once per target.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/AppFolders.h"
#include "platform/Log.h"

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : mBytes(data, size) {}

  bool empty() const { return mBytes.empty(); }
  // The next byte, 0 once the input is used up.
  uint8_t Byte() {
    if (mBytes.empty()) return 0;
    const uint8_t b = mBytes.front();
    mBytes = mBytes.subspan(1);
    return b;
  }
  // The next n bytes, or all that is left when fewer.
  std::span<const uint8_t> Take(std::size_t n) {
    const std::span<const uint8_t> part = mBytes.first(std::min(n, mBytes.size()));
    mBytes = mBytes.subspan(part.size());
    return part;
  }
  // The text up to the first '\n' (removed), or all that is left.
  std::string_view Line() { return Until('\n'); }
  // The text up to the first NUL byte (removed), or all that is left.
  std::string_view UntilNul() { return Until('\0'); }
  std::span<const uint8_t> RestBytes() {
    const std::span<const uint8_t> rest = mBytes;
    mBytes = {};
    return rest;
  }
  std::string_view Rest() {
    const std::span<const uint8_t> rest = RestBytes();
    return {reinterpret_cast<const char*>(rest.data()), rest.size()};
  }

 private:
  std::string_view Until(char stop) {
    const std::string_view text(reinterpret_cast<const char*>(mBytes.data()), mBytes.size());
    const std::size_t at = text.find(stop);
    if (at == std::string_view::npos) {
      mBytes = {};
      return text;
    }
    mBytes = mBytes.subspan(at + 1);
    return text.substr(0, at);
  }

  std::span<const uint8_t> mBytes;
};

// A broken property of a decoder: reported like a crash, with the reason.
[[noreturn]] inline void FuzzFail(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

// Every target logs nothing: bad input is logged at every run and would drown the
// fuzzer's own report.
inline void FuzzQuietLog() {
  Log::SetStderr(false);
  Log::CloseFile();
}

// A fresh folder of this process under the system's temporary folder, removed at exit.
inline const std::filesystem::path& FuzzTempFolder() {
  static const std::filesystem::path* folder = [] {
    auto* path =
        new std::filesystem::path(std::filesystem::temp_directory_path() / ("squad-fuzz." + std::to_string(getpid())));
    std::filesystem::remove_all(*path);
    std::filesystem::create_directories(*path);
    std::atexit([] { std::filesystem::remove_all(FuzzTempFolder()); });
    return path;
  }();
  return *folder;
}

// Preferences (the language choice the texts read) go to the temporary folder, never
// to the user's own.
inline void FuzzPrivatePreferences() { AppFolders::SetPersistentDataPath((FuzzTempFolder() / "persistent").string()); }

// A target's own set-up beyond the quiet log, run once before the first input; a
// target defines it only when it needs one.
extern "C" __attribute__((weak)) void FuzzSetUp();

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietLog();
  if (FuzzSetUp) FuzzSetUp();
  return 0;
}
