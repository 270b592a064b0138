#pragma once
// One asset bundle opened for reading: a bundle file ("SQBN" container) or a
// folder of the same layout (index.json plus one file per asset). Opening reads
// and checks the whole index; payloads are read from disk on request. Every
// fault in the data is logged with the path and refuses the bundle or the read;
// nothing from the data is trusted to size an allocation or build a path
// unchecked. The format is described in docs/bundle-format.md.
// Users: core's bundle manager, the packer, tests.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class AssetType : uint8_t {
  Text = 0,
  Bytes = 1,
  Sprite = 2,
  Texture = 3,
  AudioClip = 4,
  Template = 5,
  Material = 6,
  Mesh = 7,
  DataAsset = 8,
  Controller = 9,
  Scene = 10,
};

// "text", "bytes", "sprite", ... "scene": the names index.json uses.
const char* AssetTypeName(AssetType type);
std::optional<AssetType> ParseAssetType(std::string_view name);
// The type for a code read from a bundle file, or nullopt for an unknown code.
std::optional<AssetType> AssetTypeFromCode(uint32_t code);

class AssetBundleFile {
 public:
  static constexpr char kMagic[4] = {'S', 'Q', 'B', 'N'};
  static constexpr uint32_t kFormatVersion = 1;
  static constexpr std::size_t kHeaderSize = 12;    // magic, version, count
  static constexpr std::size_t kMinEntrySize = 20;  // length, 1-byte name, type, offset, size
  static constexpr const char* kFolderIndexName = "index.json";

  // Opens a bundle file or a bundle folder. Null, with a logged error naming the
  // path and the fault, when it is missing, unreadable or malformed.
  [[nodiscard]] static std::unique_ptr<AssetBundleFile> Open(const std::filesystem::path& path);
  // The same, logging nothing: null with the fault in error ("Bundle <path>: " + error
  // is what the logging open writes).
  [[nodiscard]] static std::unique_ptr<AssetBundleFile> Open(const std::filesystem::path& path, std::string& error);

  const std::filesystem::path& Path() const { return mPath; }
  bool IsFolder() const { return mIsFolder; }

  // Names in index order.
  const std::vector<std::string>& AssetNames() const { return mNames; }
  bool Contains(std::string_view name) const;
  std::optional<AssetType> TypeOf(std::string_view name) const;

  // The asset's bytes. False (out cleared, logged) for an unknown name or a read
  // that fails, such as a file that shrank after it was opened.
  bool ReadBytes(std::string_view name, std::string& out) const;
  std::optional<std::string> ReadBytes(std::string_view name) const;
  // The same, logging nothing.
  bool TryReadBytes(std::string_view name, std::string& out) const;

  // Name rules shared by readers and writers.
  static bool IsValidAssetName(std::string_view name);
  static bool IsValidBundleName(std::string_view name);
  // root / relative for a relative path of bundle-name form (segments joined by
  // '/'); nullopt for "..", absolute paths, backslashes, drive letters, empty or
  // "." segments, control characters or bad UTF-8. The only way data names
  // become paths.
  static std::optional<std::filesystem::path> CheckedPath(const std::filesystem::path& root, std::string_view relative);
  // The file or folder of a bundle under a bundle root: root / lower-case name.
  static std::optional<std::filesystem::path> BundlePath(const std::filesystem::path& root,
                                                         std::string_view bundleName);
  // A name in double quotes for a log line, control characters, quotes,
  // backslashes and bad UTF-8 escaped.
  static std::string Quote(std::string_view name);
  // ASCII lower case; bundle names compare through it.
  static std::string LowerBundleName(std::string_view name);

 private:
  struct Entry {
    AssetType type = AssetType::Bytes;
    uint64_t offset = 0;  // file layout
    uint64_t size = 0;
    std::filesystem::path file;  // folder layout
  };

  AssetBundleFile() = default;
  // Both throw on a fault, its message naming it.
  static std::unique_ptr<AssetBundleFile> OpenFile(const std::filesystem::path& path);
  static std::unique_ptr<AssetBundleFile> OpenFolder(const std::filesystem::path& path);
  bool AddEntry(const std::string& name, const Entry& entry, std::string& error);
  const Entry* Find(std::string_view name) const;
  // Reads an entry's payload; throws BundleFault when it cannot.
  void ReadPayload(const Entry& entry, std::string& out) const;

  std::filesystem::path mPath;
  bool mIsFolder = false;
  std::vector<std::string> mNames;
  std::vector<Entry> mEntries;                                   // parallel to mNames
  std::map<std::string, std::size_t, std::less<>> mIndexByName;  // lookup only
};
