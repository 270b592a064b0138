// bundlepack: packs a source tree of bundle folders into bundle files, the
// manifest bundle and list.txt (docs/bundle-format.md), and the SVG art into the art
// bundle "sprites".
//   bundlepack --source data/Bundles --out data/StreamingAssets [--version N] [--art DIR]
// Without --art, a folder "Art" beside the source (data/Art) is the art when it exists;
// --art "" packs no art.

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/AssetBundleWriter.h"
#include "platform/TextParse.h"

namespace {

int Usage() {
  std::fputs("usage: bundlepack --source <folder> --out <folder> [--version N] [--art <folder>]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  AssetBundleWriter::PackOptions options;
  bool haveSource = false;
  bool haveOut = false;
  bool haveArt = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (i + 1 >= argc) return Usage();  // every option takes a value
    const std::string_view value = argv[++i];
    if (argument == "--source") {
      options.source = std::string(value);
      haveSource = true;
    } else if (argument == "--out") {
      options.out = std::string(value);
      haveOut = true;
    } else if (argument == "--art") {
      options.art = std::string(value);
      haveArt = true;
    } else if (argument == "--version") {
      if (!TextParse::TryParseExact(value, options.version)) return Usage();
    } else {
      return Usage();
    }
  }
  if (!haveSource || !haveOut) return Usage();
  if (!haveArt) {
    std::filesystem::path source = options.source.lexically_normal();
    if (!source.has_filename()) source = source.parent_path();  // "data/Bundles/"
    const std::filesystem::path beside = source.parent_path() / "Art";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) options.art = beside;
  }
  return AssetBundleWriter::Pack(options) ? 0 : 1;
}
