// bundlepack: packs a source tree of bundle folders into bundle files, the
// manifest bundle and list.txt (docs/bundle-format.md).
//   bundlepack --source data/Bundles --out data/StreamingAssets [--version N]

#include <cstdio>
#include <string_view>

#include "platform/AssetBundleWriter.h"
#include "platform/TextParse.h"

namespace {

int Usage() {
  std::fputs("usage: bundlepack --source <folder> --out <folder> [--version N]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  AssetBundleWriter::PackOptions options;
  bool haveSource = false;
  bool haveOut = false;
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
    } else if (argument == "--version") {
      if (!TextParse::TryParseExact(value, options.version)) return Usage();
    } else {
      return Usage();
    }
  }
  if (!haveSource || !haveOut) return Usage();
  return AssetBundleWriter::Pack(options) ? 0 : 1;
}
