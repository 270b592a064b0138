#pragma once
// Writes asset bundles (the "SQBN" file or the folder layout) and packs a source
// tree into bundles, their manifest and the bundle list (list.txt). Also reads
// and writes the bundle list and computes its hash. Output depends only on the
// input: no times, no unordered walks. Formats: docs/bundle-format.md.
// Users: the bundlepack program, tests; core reads list.txt through ParseBundleList.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetBundleFile.h"

// One line of list.txt.
struct BundleListEntry {
  std::string path;  // lower-case bundle path
  uint32_t version = 0;
  uint64_t size = 0;
  std::string hash;  // 32 lower-case hex digits
  std::optional<uint32_t> crc;

  bool operator==(const BundleListEntry&) const = default;
};

class AssetBundleWriter {
 public:
  struct Asset {
    std::string name;
    AssetType type = AssetType::Bytes;
    std::string bytes;
  };

  // The bytes of a bundle file holding the assets in the given order. Nullopt
  // (logged) for a bad or duplicate name.
  [[nodiscard]] static std::optional<std::string> Encode(const std::vector<Asset>& assets);
  // Writes a bundle file through a temporary renamed into place.
  [[nodiscard]] static bool WriteFile(const std::filesystem::path& path, const std::vector<Asset>& assets);
  // Writes the folder layout: index.json and one file per asset, named after it.
  [[nodiscard]] static bool WriteFolder(const std::filesystem::path& folder, const std::vector<Asset>& assets);

  struct PackOptions {
    std::filesystem::path source;  // one bundle per folder holding files
    std::filesystem::path out;     // bundle files, the manifest bundle, list.txt
    uint32_t version = 1;          // written on every list.txt line
    // The art folder (ArtPacker), packed as one more bundle; empty: none.
    std::filesystem::path art;
    std::string artBundle = "sprites";
    std::string rsvgConvert = "rsvg-convert";
  };
  // Packs the whole source tree. False (logged, naming the file at fault) when
  // the source is malformed or a write fails.
  [[nodiscard]] static bool Pack(const PackOptions& options);

  // FNV-1a 128 of the bytes as 32 lower-case hex digits (the list.txt hash).
  static std::string Hash128(std::string_view bytes);

  // list.txt: one TAB-separated line per entry, in the given order.
  static std::string FormatBundleList(const std::vector<BundleListEntry>& entries);
  // Nullopt (logged with `source` and the line number) for any malformed line.
  [[nodiscard]] static std::optional<std::vector<BundleListEntry>> ParseBundleList(std::string_view text,
                                                                                   std::string_view source);

  static constexpr const char* kBundleListName = "list.txt";
};
