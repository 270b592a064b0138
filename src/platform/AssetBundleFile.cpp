/*
 * Turns a bundle on disk, either one packed file or a folder with a JSON index, into an in-memory
 * list of named entries, and later fetches an entry's bytes on request. Opening reads and checks
 * the index alone; payloads stay on disk until ReadBytes or TryReadBytes asks for them, and each
 * request opens the source again. The private readers report trouble by throwing, and the public
 * Open and read functions catch it and return null or false. Both openers add entries through
 * AddEntry, which keeps the name list, the entry list and the name lookup in step.
 */
#include "platform/AssetBundleFile.h"

#include "platform/Files.h"
#include "platform/TextEncoding.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/TextParse.h"

namespace {

// A fault in a bundle's data; thrown inside the readers and caught at Open or
// ReadBytes, which log it with the path and turn it into a null result.
struct BundleFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A name's position is its numeric type code: "text" is 0 and "scene" is 10. The order must match
// the AssetType values, because the functions below cast between position and enum, and packed
// files store the code. Moving a name would change the meaning of files already written.
constexpr std::array<const char*, 11> kTypeNames = {
    "text",     "bytes", "sprite",    "texture",    "audioclip", "template",
    "material", "mesh",  "dataasset", "controller", "scene",
};

// Bounded little-endian reads over the bundle file's index: a read past the end
// of the file is a fault, never a short read.
class IndexReader {
 public:
  // The stream must stand at byte 0, since the position is counted here from zero and not asked of
  // the stream.
  IndexReader(std::ifstream& in, uint64_t fileSize) : mIn(in), mFileSize(fileSize) {}

  uint64_t Position() const { return mPosition; }

  // Accepts at most 8 bytes, the size of the buffer. The last byte read is the most significant,
  // so the loop runs backwards: bytes 34 12 (hex) give 0x12 first, then 0x1234.
  uint64_t ReadUnsigned(std::size_t bytes, const char* what) {
    std::array<unsigned char, 8> buffer{};
    ReadRaw(reinterpret_cast<char*>(buffer.data()), bytes, what);
    uint64_t value = 0;
    for (std::size_t i = bytes; i > 0; --i) value = (value << 8) | buffer[i - 1];
    return value;
  }

  std::string ReadText(std::size_t length, const char* what) {
    // mPosition never passes mFileSize, so this subtraction cannot wrap. Comparing with what is
    // left also avoids adding length to the position, which could overflow.
    if (length > mFileSize - mPosition) Truncated(what);  // checked before the allocation
    std::string text(length, '\0');
    ReadRaw(text.data(), length, what);
    return text;
  }

 private:
  [[noreturn]] void Truncated(const char* what) const {
    throw BundleFault(fmt::format("truncated at byte {0} reading {1} (file is {2} bytes)", mPosition, what, mFileSize));
  }

  void ReadRaw(char* out, std::size_t length, const char* what) {
    if (length > mFileSize - mPosition) Truncated(what);
    mIn.read(out, static_cast<std::streamsize>(length));
    // The size was taken before reading began, so the file may have shrunk since; the count
    // actually read decides. The position moves only after a full read, so the fault names the
    // byte where the failed read started.
    if (static_cast<std::size_t>(mIn.gcount()) != length) Truncated(what);
    mPosition += length;
  }

  std::ifstream& mIn;
  uint64_t mFileSize;
  uint64_t mPosition = 0;
};

// Reads a whole file; throws BundleFault when it cannot.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw BundleFault(fmt::format("cannot read {0}: {1}", path.string(), ec.message()));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BundleFault(fmt::format("cannot open {0}", path.string()));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (static_cast<uint64_t>(in.gcount()) != size) throw BundleFault(fmt::format("short read of {0}", path.string()));
  return bytes;
}

}  // namespace

// Validity is judged once for the whole name: a single bad sequence causes every byte from 0x80 up
// to be escaped, while valid UTF-8 passes unchanged. A newline comes out as \x0a.
std::string AssetBundleFile::Quote(std::string_view name) {
  // Names from data reach the log: control characters, quotes, backslashes and
  // bytes of bad UTF-8 are escaped so that a name cannot forge or break a line.
  const bool utf8 = TextEncoding::IsValidUtf8(name);
  std::string quoted = "\"";
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the control character
    // test below; the cast prevents that.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && !utf8)) {
      quoted += fmt::format("\\x{0:02x}", u);
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

const char* AssetTypeName(AssetType type) {
  const auto code = static_cast<std::size_t>(type);
  return code < kTypeNames.size() ? kTypeNames[code] : "?";
}

// The match is exact and case-sensitive: "scene" gives code 10, "Scene" gives nothing.
std::optional<AssetType> ParseAssetType(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
    if (name == kTypeNames[i]) return static_cast<AssetType>(i);
  }
  return std::nullopt;
}

std::optional<AssetType> AssetTypeFromCode(uint32_t code) {
  if (code >= kTypeNames.size()) return std::nullopt;
  return static_cast<AssetType>(code);
}

// The length limit is the largest value the packed index's two-byte name length can hold. Unlike a
// bundle name, an asset name may not contain a slash, so it names one file directly inside a
// folder bundle.
bool AssetBundleFile::IsValidAssetName(std::string_view name) {
  return name.size() <= 0xFFFF && name.find('/') == std::string_view::npos && Files::IsSafeRelativePath(name);
}

bool AssetBundleFile::IsValidBundleName(std::string_view name) { return Files::IsSafeRelativePath(name); }

std::optional<std::filesystem::path> AssetBundleFile::CheckedPath(const std::filesystem::path& root,
                                                                  std::string_view relative) {
  if (!Files::IsSafeRelativePath(relative)) return std::nullopt;
  std::filesystem::path result = root;
  std::size_t start = 0;
  // Appends one segment at a time. For "a/b" (size 3) start goes 0, 2, 4 and the loop ends; the
  // last segment sets start to size + 1, which is what stops it.
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    result /= std::filesystem::path(std::string(relative.substr(start, end - start)));
    start = end + 1;
  }
  return result;
}

std::optional<std::filesystem::path> AssetBundleFile::BundlePath(const std::filesystem::path& root,
                                                                 std::string_view bundleName) {
  // Lookup goes through the lowered name, so bundles must be stored under lower-case names to be
  // found on a case-sensitive file system.
  return CheckedPath(root, LowerBundleName(bundleName));
}

std::string AssetBundleFile::LowerBundleName(std::string_view name) { return TextParse::AsciiLower(name); }

std::unique_ptr<AssetBundleFile> AssetBundleFile::Open(const std::filesystem::path& path) {
  std::string error;
  std::unique_ptr<AssetBundleFile> bundle = Open(path, error);
  if (!bundle) Log::Error("Bundle {0}: {1}", path.string(), error);
  return bundle;
}

// Logs nothing, leaving that to the caller; error is written only on failure. Catching
// std::exception, not just BundleFault, also covers what the file system and JSON libraries throw.
std::unique_ptr<AssetBundleFile> AssetBundleFile::Open(const std::filesystem::path& path, std::string& error) {
  try {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) throw BundleFault("no such file or folder");
    if (std::filesystem::is_directory(status)) return OpenFolder(path);
    if (std::filesystem::is_regular_file(status)) return OpenFile(path);
    throw BundleFault("not a file or folder");
  } catch (const std::exception& e) {
    error = e.what();
  }
  return nullptr;
}

bool AssetBundleFile::AddEntry(const std::string& name, const Entry& entry, std::string& error) {
  if (!IsValidAssetName(name)) {
    error = fmt::format("bad asset name {0}", Quote(name));
    return false;
  }
  // The size before the push is the index the new entry will get, so this must run before the two
  // push_backs. A duplicate leaves the first entry in place and changes none of the lists.
  if (!mIndexByName.emplace(name, mNames.size()).second) {
    error = fmt::format("duplicate asset name {0}", Quote(name));
    return false;
  }
  mNames.push_back(name);
  mEntries.push_back(entry);
  return true;
}

std::unique_ptr<AssetBundleFile> AssetBundleFile::OpenFile(const std::filesystem::path& path) {
  std::unique_ptr<AssetBundleFile> bundle(new AssetBundleFile());
  bundle->mPath = path;
  const uint64_t fileSize = std::filesystem::file_size(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BundleFault("cannot open the file");
  if (fileSize < kHeaderSize) throw BundleFault(fmt::format("truncated header ({0} bytes)", fileSize));

  IndexReader reader(in, fileSize);
  const std::string magic = reader.ReadText(4, "the magic");
  if (magic != std::string_view(kMagic, 4)) throw BundleFault("not a bundle file (bad magic)");
  const auto version = static_cast<uint32_t>(reader.ReadUnsigned(4, "the version"));
  if (version != kFormatVersion) throw BundleFault(fmt::format("unsupported format version {0}", version));
  const auto count = static_cast<uint32_t>(reader.ReadUnsigned(4, "the asset count"));
  // Every entry takes at least kMinEntrySize bytes, so a count the file cannot
  // hold is corrupt; refusing it here keeps the reservation below bounded.
  if (count > (fileSize - kHeaderSize) / kMinEntrySize) {
    throw BundleFault(fmt::format("asset count {0} overruns the file ({1} bytes)", count, fileSize));
  }
  bundle->mNames.reserve(count);
  bundle->mEntries.reserve(count);

  // Payload ranges are kept aside because they can be checked only once the whole index is read
  // and its end is known.
  struct Span {
    std::string name;
    uint64_t offset;
    uint64_t size;
  };
  std::vector<Span> spans;
  spans.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    // An entry is a 2-byte name length, the name, a 1-byte type, an 8-byte offset and an 8-byte
    // size: 23 bytes for a four-letter name.
    const auto nameLength = static_cast<std::size_t>(reader.ReadUnsigned(2, "a name length"));
    if (nameLength == 0) throw BundleFault(fmt::format("entry {0} has an empty name", i));
    std::string name = reader.ReadText(nameLength, "a name");
    const auto typeCode = static_cast<uint32_t>(reader.ReadUnsigned(1, "a type"));
    Entry entry;
    const auto type = AssetTypeFromCode(typeCode);
    if (!type) throw BundleFault(fmt::format("asset {0} has unknown type code {1}", Quote(name), typeCode));
    entry.type = *type;
    entry.offset = reader.ReadUnsigned(8, "an offset");
    entry.size = reader.ReadUnsigned(8, "a size");
    std::string error;
    if (!bundle->AddEntry(name, entry, error)) throw BundleFault(error);
    spans.push_back({std::move(name), entry.offset, entry.size});
  }

  // Payloads lie between the end of the index and the end of the file; the
  // comparison is written so that offset + size cannot overflow.
  const uint64_t indexEnd = reader.Position();
  for (const Span& span : spans) {
    // With the index ending at 100 and a file of 150 bytes, offset 140 allows a size up to 10;
    // size 11 is refused. An empty payload may start right at the end of the file. The second test
    // must precede the third, or its subtraction could wrap.
    if (span.offset < indexEnd || span.offset > fileSize || span.size > fileSize - span.offset) {
      throw BundleFault(
          fmt::format("asset {0} lies outside the payloads (offset {1}, size {2}, payloads from "
                      "byte {3} to {4})",
                      Quote(span.name), span.offset, span.size, indexEnd, fileSize));
    }
  }
  return bundle;
}

std::unique_ptr<AssetBundleFile> AssetBundleFile::OpenFolder(const std::filesystem::path& path) {
  std::unique_ptr<AssetBundleFile> bundle(new AssetBundleFile());
  bundle->mPath = path;
  // Tells ReadPayload to use each entry's file path; offset and size have no role in a folder
  // bundle.
  bundle->mIsFolder = true;
  const std::filesystem::path indexPath = path / kFolderIndexName;
  const std::string text = ReadWholeFile(indexPath);
  const nlohmann::json index = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (index.is_discarded()) throw BundleFault(fmt::format("{0}: not valid JSON", kFolderIndexName));
  if (!index.is_object()) throw BundleFault(fmt::format("{0}: /: not an object", kFolderIndexName));
  // The version is optional, but when present it must be a non-negative whole number equal to
  // kFormatVersion; text or a decimal is refused. The index is const, so every key is tested with
  // contains before operator[] reads it, as a const lookup of an absent key is undefined.
  if (index.contains("version")) {
    const auto& version = index["version"];
    if (!version.is_number_unsigned() || version.get<uint64_t>() != kFormatVersion) {
      throw BundleFault(fmt::format("{0}: /version: unsupported format version {1}", kFolderIndexName, version.dump()));
    }
  }
  if (!index.contains("assets") || !index["assets"].is_array()) {
    throw BundleFault(fmt::format("{0}: /assets: missing or not an array", kFolderIndexName));
  }
  const auto& assets = index["assets"];
  for (std::size_t i = 0; i < assets.size(); ++i) {
    const auto& asset = assets[i];
    const std::string where = fmt::format("{0}: /assets/{1}", kFolderIndexName, i);
    if (!asset.is_object()) throw BundleFault(where + ": not an object");
    if (!asset.contains("name") || !asset["name"].is_string()) throw BundleFault(where + "/name: missing or not text");
    if (!asset.contains("type") || !asset["type"].is_string()) throw BundleFault(where + "/type: missing or not text");
    const std::string name = asset["name"].get<std::string>();
    const std::string typeName = asset["type"].get<std::string>();
    const auto type = ParseAssetType(typeName);
    if (!type) throw BundleFault(fmt::format("{0}/type: unknown type {1}", where, Quote(typeName)));
    // Without a "file" member the asset's name doubles as its file name. Names must be unique but
    // files need not be, so two assets may share one file.
    std::string file = name;
    if (asset.contains("file")) {
      if (!asset["file"].is_string()) throw BundleFault(where + "/file: not text");
      file = asset["file"].get<std::string>();
    }
    // The index file itself cannot be listed as an asset.
    const auto filePath = IsValidAssetName(file) && file != kFolderIndexName ? CheckedPath(path, file) : std::nullopt;
    if (!filePath) throw BundleFault(fmt::format("{0}/file: bad file name {1}", where, Quote(file)));
    std::error_code ec;
    // symlink_status does not follow a link at the final path, so an entry that is a symbolic link
    // is refused even when it points to a regular file.
    const auto fileStatus = std::filesystem::symlink_status(*filePath, ec);
    if (ec || !std::filesystem::is_regular_file(fileStatus)) {
      throw BundleFault(fmt::format("{0}/file: {1} is missing or not a regular file", where, Quote(file)));
    }
    Entry entry;
    entry.type = *type;
    entry.file = *filePath;
    std::string error;
    if (!bundle->AddEntry(name, entry, error)) throw BundleFault(fmt::format("{0}/name: {1}", where, error));
  }
  return bundle;
}

// The pointer leads into mEntries, so it stays valid only while no entry is added; entries are
// added during opening alone.
const AssetBundleFile::Entry* AssetBundleFile::Find(std::string_view name) const {
  const auto found = mIndexByName.find(name);
  return found == mIndexByName.end() ? nullptr : &mEntries[found->second];
}

bool AssetBundleFile::Contains(std::string_view name) const { return Find(name) != nullptr; }

std::optional<AssetType> AssetBundleFile::TypeOf(std::string_view name) const {
  const Entry* entry = Find(name);
  if (!entry) return std::nullopt;
  return entry->type;
}

bool AssetBundleFile::ReadBytes(std::string_view name, std::string& out) const {
  out.clear();
  const Entry* entry = Find(name);
  if (!entry) {
    Log::Warning("Bundle {0}: no asset {1}", mPath.string(), Quote(name));
    return false;
  }
  try {
    ReadPayload(*entry, out);
    return true;
  } catch (const std::exception& e) {
    // A short read leaves out already resized to the full size, so it is emptied again: false
    // always comes with an empty string.
    out.clear();
    Log::Error("Bundle {0}: reading asset {1}: {2}", mPath.string(), Quote(name), e.what());
    return false;
  }
}

// Same results as ReadBytes, but neither an unknown name nor a failed read is logged.
bool AssetBundleFile::TryReadBytes(std::string_view name, std::string& out) const {
  out.clear();
  const Entry* entry = Find(name);
  if (!entry) return false;
  try {
    ReadPayload(*entry, out);
    return true;
  } catch (const std::exception&) {
    out.clear();
    return false;
  }
}

// Throws on failure, so callers must catch and must not use what is left in out.
void AssetBundleFile::ReadPayload(const Entry& entry, std::string& out) const {
  if (mIsFolder) {
    out = ReadWholeFile(entry.file);
    return;
  }
  // The size was checked against the file at Open; a short read now means the
  // file changed underneath us.
  std::ifstream in(mPath, std::ios::binary);
  if (!in) throw BundleFault("cannot open the file");
  in.seekg(static_cast<std::streamoff>(entry.offset));
  out.resize(static_cast<std::size_t>(entry.size));
  in.read(out.data(), static_cast<std::streamsize>(entry.size));
  if (!in || static_cast<uint64_t>(in.gcount()) != entry.size) {
    throw BundleFault("the file is shorter than when it was opened");
  }
}

// An asset of zero bytes gives an empty string, while nullopt means unknown or unreadable; the
// reason has been logged by the overload called here.
std::optional<std::string> AssetBundleFile::ReadBytes(std::string_view name) const {
  std::string bytes;
  if (!ReadBytes(name, bytes)) return std::nullopt;
  return bytes;
}
