// The bundle container: a bundle file ("SQBN") or a bundle folder's index.json opened
// and every asset it lists read.
// Input: a bundle file when it starts with the magic "SQBN", else a folder's index.json.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "platform/AssetBundleFile.h"

namespace {

std::filesystem::path* gRoot = nullptr;

void Write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" void FuzzSetUp() {
  gRoot = new std::filesystem::path(FuzzTempFolder());
  std::filesystem::create_directories(*gRoot / "folder");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool file = size >= 4 && std::memcmp(data, AssetBundleFile::kMagic, 4) == 0;
  const std::filesystem::path path = file ? *gRoot / "bundle" : *gRoot / "folder";
  Write(file ? path : path / AssetBundleFile::kFolderIndexName, data, size);
  if (std::unique_ptr<AssetBundleFile> bundle = AssetBundleFile::Open(path)) {
    std::string bytes;
    for (const std::string& name : bundle->AssetNames()) {
      if (!bundle->Contains(name) || !bundle->TypeOf(name)) FuzzFail("a listed asset is not found by name");
      bundle->ReadBytes(name, bytes);
    }
  }
  return 0;
}
