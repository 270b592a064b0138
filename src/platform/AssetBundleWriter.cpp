/*
 * Encodes assets into bundle files or folders, packs a source tree into an output folder, and
 * writes and reads the text list describing the packed bundles. Pack gathers source folders into
 * SourceBundle records, checks names and dependencies across the whole set, then writes the
 * bundles, the manifest bundle and finally the bundle list. Helpers throw on a fault, and the
 * public writing methods catch, log and return false. Whole files go to disk through
 * WriteAtomically, and both layouts pass CheckAssets before anything is written.
 */
#include "platform/AssetBundleWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/ArtPacker.h"
#include "platform/AssetBundleManifest.h"
#include "platform/Log.h"
#include "platform/TextParse.h"

namespace {

// Names from data, quoted and escaped for the log.
std::string QuotedName(std::string_view name) { return AssetBundleFile::Quote(name); }

// A fault while writing or packing, caught at the public entry points and logged.
struct PackFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Emits the lowest byte first, whatever the machine's own byte order: 300 in two bytes becomes 2C
// 01. Higher bytes that do not fit are dropped, so callers must pick a wide enough field, and
// bytes may not exceed 8.
void AppendLittleEndian(std::string& out, uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Whole-file write through a temporary beside the target, renamed into place,
// so a reader never sees half a file.
void WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::filesystem::path temporary = path;
  // The suffix is appended to the full file name, which keeps the temporary in the target's
  // folder. A rename within one folder does not have to cross file systems.
  temporary += ".tmp~";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test makes a failed flush show up in the stream state, so this one check
    // covers opening, writing and closing. The file must also be closed before the rename, since
    // Windows may refuse to rename an open file.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw PackFault(fmt::format("cannot write {0}", path.string()));
    }
  }
  // The non-throwing form lets the temporary be removed before the fault is raised. The cleanup's
  // own error is dropped so that the rename's message is the one reported.
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw PackFault(fmt::format("cannot write {0}: {1}", path.string(), ec.message()));
  }
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackFault(fmt::format("cannot read {0}", path.string()));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw PackFault(fmt::format("cannot read {0}", path.string()));
  return bytes;
}

// Source file endings and the types they give; longest endings first so that
// ".template.json" wins over ".json".
struct Ending {
  std::string_view suffix;
  AssetType type;
};
// The first matching row wins, so a new ".kind.json" ending must stand before ".json". For
// example, "hero.sprite.json" matches the sprite row and gives the asset "hero"; placed after
// ".json" it would become a data asset called "hero.sprite". Matching is case-sensitive.
constexpr std::array<Ending, 13> kEndings = {{
    {".controller.json", AssetType::Controller},
    {".template.json", AssetType::Template},
    {".material.json", AssetType::Material},
    {".texture.json", AssetType::Texture},
    {".sprite.json", AssetType::Sprite},
    {".scene.json", AssetType::Scene},
    {".clip.json", AssetType::AudioClip},
    {".mesh.json", AssetType::Mesh},
    {".gltf", AssetType::Mesh},
    {".glb", AssetType::Mesh},
    {".bytes", AssetType::Bytes},
    {".json", AssetType::DataAsset},
    {".txt", AssetType::Text},
}};

// A bundle gathered in memory before anything is written. The name and dependencies are
// lower-cased, and Pack uses the folder to say in error messages where the bundle came from.
struct SourceBundle {
  std::string name;
  std::filesystem::path folder;
  std::vector<AssetBundleWriter::Asset> assets;
  std::vector<std::string> dependencies;
};

// One bundle's source folder: typed by endings, or by an index.json with
// "assets" (then read as the folder layout). Dependencies come from index.json.
SourceBundle ReadSourceBundle(const std::filesystem::path& folder, const std::string& name,
                              const std::vector<std::string>& fileNames) {
  SourceBundle bundle;
  bundle.name = name;
  bundle.folder = folder;
  const std::filesystem::path indexPath = folder / AssetBundleFile::kFolderIndexName;
  bool indexed = false;
  // fileNames comes from the caller's directory listing, so the index is parsed only if it was
  // seen there. An index holding nothing but dependencies is valid: the assets are then still
  // typed by their endings.
  if (std::find(fileNames.begin(), fileNames.end(), AssetBundleFile::kFolderIndexName) != fileNames.end()) {
    const nlohmann::json index = nlohmann::json::parse(ReadFileBytes(indexPath), nullptr, false);
    if (index.is_discarded() || !index.is_object()) {
      throw PackFault(fmt::format("{0}: not a JSON object", indexPath.string()));
    }
    if (index.contains("dependencies")) {
      const auto& dependencies = index["dependencies"];
      if (!dependencies.is_array())
        throw PackFault(fmt::format("{0}: /dependencies: not an array", indexPath.string()));
      for (std::size_t i = 0; i < dependencies.size(); ++i) {
        if (!dependencies[i].is_string()) {
          throw PackFault(fmt::format("{0}: /dependencies/{1}: not text", indexPath.string(), i));
        }
        // Lower-cased here because Pack compares dependencies with the lower-cased bundle names
        // before the manifest code sees them.
        bundle.dependencies.push_back(AssetBundleFile::LowerBundleName(dependencies[i].get<std::string>()));
      }
    }
    indexed = index.contains("assets");
  }

  // With an "assets" key the index alone decides what is packed. Other files in the folder are
  // neither packed nor checked for a known ending.
  if (indexed) {
    const auto opened = AssetBundleFile::Open(folder);  // logs what is wrong with the index
    if (!opened) throw PackFault(fmt::format("{0}: bad folder index", indexPath.string()));
    for (const std::string& assetName : opened->AssetNames()) {
      AssetBundleWriter::Asset asset;
      asset.name = assetName;
      // The name comes from the opened bundle's own list, so the type is taken without testing for
      // nullopt.
      asset.type = *opened->TypeOf(assetName);
      if (!opened->ReadBytes(assetName, asset.bytes)) {
        throw PackFault(fmt::format("{0}: cannot read asset {1}", folder.string(), QuotedName(assetName)));
      }
      bundle.assets.push_back(std::move(asset));
    }
    return bundle;
  }

  for (const std::string& fileName : fileNames) {
    if (fileName == AssetBundleFile::kFolderIndexName) continue;
    const auto ending = std::find_if(kEndings.begin(), kEndings.end(), [&](const Ending& e) {
      // The strict size comparison requires at least one character before the ending, so a match
      // cannot produce an empty asset name.
      return fileName.size() > e.suffix.size() && fileName.ends_with(e.suffix);
    });
    if (ending == kEndings.end()) {
      throw PackFault(
          fmt::format("{0}: no asset type for this ending; name the file .txt, .bytes, .json or "
                      ".<kind>.json, or list it in index.json",
                      (folder / fileName).string()));
    }
    AssetBundleWriter::Asset asset;
    asset.name = fileName.substr(0, fileName.size() - ending->suffix.size());
    asset.type = ending->type;
    if (!AssetBundleFile::IsValidAssetName(asset.name)) {
      throw PackFault(fmt::format("{0}: bad asset name {1}", (folder / fileName).string(), QuotedName(asset.name)));
    }
    // Different endings can reduce to one name: "hero.txt" and "hero.json" both give "hero". The
    // second is refused here, where the message can still name the file.
    for (const auto& other : bundle.assets) {
      if (other.name == asset.name) {
        throw PackFault(fmt::format("{0}: asset name {1} is used by another file", (folder / fileName).string(),
                                    QuotedName(asset.name)));
      }
    }
    asset.bytes = ReadFileBytes(folder / fileName);
    bundle.assets.push_back(std::move(asset));
  }
  return bundle;
}

// Walks the source tree in sorted order. A folder holding files is a bundle; a
// folder holding only folders groups bundles.
void CollectSourceBundles(const std::filesystem::path& folder, const std::string& relative,
                          std::vector<SourceBundle>& bundles) {
  std::vector<std::string> files;
  std::vector<std::string> folders;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    const std::string fileName = item.path().filename().string();
    // Entries starting with a dot are dropped before the other tests, so a hidden link or folder
    // is skipped rather than refused and does not count as content of the bundle.
    if (fileName.starts_with(".")) continue;
    // This must precede the folder test, because is_directory follows links: a link to a parent
    // folder would otherwise make the recursion run in circles.
    if (item.is_symlink()) throw PackFault(fmt::format("{0}: symbolic links are not packed", item.path().string()));
    if (item.is_directory()) {
      folders.push_back(fileName);
    } else if (item.is_regular_file()) {
      files.push_back(fileName);
    } else {
      throw PackFault(fmt::format("{0}: not a file or folder", item.path().string()));
    }
  }
  // Directory iteration order is unspecified. Sorting makes the asset order, and with it the
  // encoded bytes and their hash, independent of how the file system lists the folder.
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());

  // An empty relative path marks the source root. Files there bring a warning and the walk goes on
  // into the subfolders, while in a deeper folder files end the descent.
  if (!files.empty() && relative.empty()) {
    Log::Warning("Bundle source {0}: files directly under the source belong to no bundle and are not packed",
                 folder.string());
  } else if (!files.empty()) {
    if (!folders.empty()) {
      throw PackFault(
          fmt::format("{0}: a bundle folder may not hold folders ({1})", folder.string(), QuotedName(folders.front())));
    }
    const std::string name = AssetBundleFile::LowerBundleName(relative);
    if (!AssetBundleFile::IsValidBundleName(name)) {
      throw PackFault(fmt::format("{0}: bad bundle name {1}", folder.string(), QuotedName(name)));
    }
    bundles.push_back(ReadSourceBundle(folder, name, files));
    return;
  }
  for (const std::string& child : folders) {
    CollectSourceBundles(folder / child, relative.empty() ? child : relative + "/" + child, bundles);
  }
}

// True if inner equals outer or lies below it. Links and dot segments are resolved first, and
// weakly_canonical accepts a path that does not exist yet, as an output folder may not. Whole path
// components are compared, so "/data/art2" is not inside "/data/art".
bool IsInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  const auto a = std::filesystem::weakly_canonical(inner);
  const auto b = std::filesystem::weakly_canonical(outer);
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;  // a trailing separator
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

// The checks every written bundle passes, whatever its layout: the same name
// rules the reader applies, so whatever we write reads back.
bool CheckAssets(const std::vector<AssetBundleWriter::Asset>& assets) {
  // The views point into the assets' own names, which is sound because the list is const and
  // outlives the set.
  std::set<std::string_view> names;
  for (const auto& asset : assets) {
    if (!AssetBundleFile::IsValidAssetName(asset.name)) {
      Log::Error("Bundle writer: bad asset name {0}", QuotedName(asset.name));
      return false;
    }
    if (!names.insert(asset.name).second) {
      Log::Error("Bundle writer: duplicate asset name {0}", QuotedName(asset.name));
      return false;
    }
  }
  // The file header stores the asset count in four bytes, so a larger count would be cut short by
  // the encoder.
  if (assets.size() > UINT32_MAX) {
    Log::Error("Bundle writer: too many assets ({0})", assets.size());
    return false;
  }
  return true;
}

}  // namespace

// Builds the whole file in memory: header, index, then payloads. Offsets count from the start of
// the file, so the index size must be known before the first entry is written. One asset "a" with
// 5 bytes gives an index size of 12 + 20 = 32, offset 32 and a file of 37 bytes.
std::optional<std::string> AssetBundleWriter::Encode(const std::vector<Asset>& assets) {
  if (!CheckAssets(assets)) return std::nullopt;
  uint64_t indexSize = AssetBundleFile::kHeaderSize;
  // The terms are the widths written below: name length, name, type, offset, payload size.
  // Changing a field's width in one place without the other would shift the stored offsets away
  // from the payloads.
  for (const Asset& asset : assets) indexSize += 2 + asset.name.size() + 1 + 8 + 8;

  std::string out;
  out.append(AssetBundleFile::kMagic, 4);
  AppendLittleEndian(out, AssetBundleFile::kFormatVersion, 4);
  AppendLittleEndian(out, assets.size(), 4);
  // Payloads follow the index back to back, in index order.
  uint64_t offset = indexSize;
  for (const Asset& asset : assets) {
    AppendLittleEndian(out, asset.name.size(), 2);
    out += asset.name;
    AppendLittleEndian(out, static_cast<uint64_t>(asset.type), 1);
    AppendLittleEndian(out, offset, 8);
    AppendLittleEndian(out, asset.bytes.size(), 8);
    offset += asset.bytes.size();
  }
  // This loop must keep the order of the index loop, because the offsets were computed by adding
  // up sizes in that order.
  for (const Asset& asset : assets) out += asset.bytes;
  return out;
}

// Encode has already logged why it refused the assets; the extra message here adds the path that
// was not written.
bool AssetBundleWriter::WriteFile(const std::filesystem::path& path, const std::vector<Asset>& assets) {
  const auto bytes = Encode(assets);
  if (!bytes) {
    Log::Error("Bundle writer: {0} not written", path.string());
    return false;
  }
  try {
    WriteAtomically(path, *bytes);
  } catch (const std::exception& e) {
    Log::Error("Bundle writer: {0}", e.what());
    return false;
  }
  return true;
}

// Writes the payload files first and index.json last, so a fault in a payload leaves a new index
// unwritten. Files written before the fault stay in the folder.
bool AssetBundleWriter::WriteFolder(const std::filesystem::path& folder, const std::vector<Asset>& assets) {
  if (!CheckAssets(assets)) {
    Log::Error("Bundle writer: {0} not written", folder.string());
    return false;
  }
  try {
    // Each file is named after its asset; only an asset called "index.json" needs
    // another name, found by appending '_' until it is free.
    std::set<std::string> used;
    // The names are collected before the loop so that a substitute cannot collide with an asset
    // that comes later. With assets "index.json" and "index.json_", the first is stored as
    // "index.json__".
    for (const Asset& asset : assets) used.insert(asset.name);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Asset& asset : assets) {
      std::string file = asset.name;
      if (file == AssetBundleFile::kFolderIndexName) {
        while (used.contains(file) || file == AssetBundleFile::kFolderIndexName) file += "_";
        used.insert(file);
      }
      // Asset-name rules and path rules are separate checks, so a name that passed CheckAssets can
      // still be refused here. The index records both the asset name and the file name, which may
      // differ.
      const auto path = AssetBundleFile::CheckedPath(folder, file);
      if (!path) throw PackFault(fmt::format("bad file name {0}", QuotedName(file)));
      WriteAtomically(*path, asset.bytes);
      nlohmann::ordered_json item;
      item["name"] = asset.name;
      item["type"] = AssetTypeName(asset.type);
      item["file"] = file;
      list.push_back(std::move(item));
    }
    nlohmann::ordered_json index;
    index["version"] = AssetBundleFile::kFormatVersion;
    index["assets"] = std::move(list);
    WriteAtomically(folder / AssetBundleFile::kFolderIndexName, index.dump(2) + "\n");
  } catch (const std::exception& e) {
    Log::Error("Bundle writer: {0}: {1}", folder.string(), e.what());
    return false;
  }
  return true;
}

// Collects and checks the full set before writing the first bundle, so bad names, clashes and
// unknown dependencies leave the output untouched. A fault during writing can leave some bundles
// already replaced.
bool AssetBundleWriter::Pack(const PackOptions& options) {
  try {
    if (!std::filesystem::is_directory(options.source)) {
      throw PackFault(fmt::format("{0}: no such folder", options.source.string()));
    }
    // Output inside the source would be picked up as source material by a later run. The same test
    // guards the art folder below.
    if (IsInside(options.out, options.source)) {
      throw PackFault(
          fmt::format("the output {0} lies inside the source {1}", options.out.string(), options.source.string()));
    }
    std::vector<SourceBundle> bundles;
    CollectSourceBundles(options.source, "", bundles);
    if (!options.art.empty()) {
      if (IsInside(options.out, options.art)) {
        throw PackFault(
            fmt::format("the output {0} lies inside the art folder {1}", options.out.string(), options.art.string()));
      }
      // Art joins the same list as the folder bundles, so it goes through the same clash checks
      // and other bundles may depend on it by name. It has no dependencies of its own.
      SourceBundle art;
      art.name = AssetBundleFile::LowerBundleName(options.artBundle);
      art.folder = options.art;
      if (!AssetBundleFile::IsValidBundleName(art.name)) {
        throw PackFault(fmt::format("bad art bundle name {0}", QuotedName(art.name)));
      }
      auto assets = ArtPacker::Pack({options.art, options.rsvgConvert});  // logs what is wrong
      if (!assets) throw PackFault(fmt::format("{0}: the art was not packed", options.art.string()));
      art.assets = std::move(*assets);
      bundles.push_back(std::move(art));
    }

    // Names are lower-cased paths: two folders may meet under one name, and a
    // bundle may not sit where another bundle needs a folder.
    const std::string manifestName = AssetBundleFile::LowerBundleName(AssetBundleManifest::kBundleName);
    // The sort must come before byName is filled, because the map holds pointers to elements that
    // sorting would rearrange. It also fixes the order of the manifest listing.
    std::sort(bundles.begin(), bundles.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::map<std::string, const SourceBundle*> byName;
    for (const SourceBundle& bundle : bundles) {
      if (bundle.name == manifestName) {
        throw PackFault(
            fmt::format("{0}: the name {1} is kept for the manifest", bundle.folder.string(), QuotedName(bundle.name)));
      }
      if (!byName.emplace(bundle.name, &bundle).second) {
        throw PackFault(fmt::format("{0}: another folder already gives the bundle {1}", bundle.folder.string(),
                                    QuotedName(bundle.name)));
      }
    }
    for (const SourceBundle& bundle : bundles) {
      // Visits each proper parent of the name: "ui/hud/icons" yields "ui" and "ui/hud". If "ui"
      // were also a bundle, its file would occupy the path where a folder is needed.
      for (std::size_t cut = bundle.name.find('/'); cut != std::string::npos; cut = bundle.name.find('/', cut + 1)) {
        const std::string parent = bundle.name.substr(0, cut);
        if (parent == manifestName || byName.contains(parent)) {
          throw PackFault(fmt::format("{0}: the bundle {1} would need {2} as a folder", bundle.folder.string(),
                                      QuotedName(bundle.name), QuotedName(parent)));
        }
      }
      for (const std::string& dependency : bundle.dependencies) {
        // The manifest's own name is not in byName, so depending on it is refused too. A bundle
        // naming itself passes here and is dropped later, with a warning, by FromBundles.
        if (!byName.contains(dependency)) {
          throw PackFault(fmt::format("{0}: dependency {1} is not a bundle of this source",
                                      (bundle.folder / AssetBundleFile::kFolderIndexName).string(),
                                      QuotedName(dependency)));
        }
      }
    }

    std::vector<BundleListEntry> list;
    // Encodes, writes and records one bundle. The list entry is added after the write succeeds,
    // and its size and hash are those of the encoded file, not of the assets' payloads.
    const auto writeBundle = [&](const std::string& name, const std::vector<Asset>& assets) {
      const auto bytes = Encode(assets);
      const auto path = AssetBundleFile::BundlePath(options.out, name);
      if (!bytes || !path) throw PackFault(fmt::format("bundle {0} not written", QuotedName(name)));
      WriteAtomically(*path, *bytes);
      list.push_back({name, options.version, bytes->size(), Hash128(*bytes), std::nullopt});
    };

    std::vector<AssetBundleManifest::Bundle> listing;
    for (const SourceBundle& bundle : bundles) {
      writeBundle(bundle.name, bundle.assets);
      listing.push_back({bundle.name, bundle.dependencies});
    }
    const std::string source = options.source.string();
    const auto manifest = AssetBundleManifest::FromBundles(std::move(listing), source);
    if (!manifest) throw PackFault("the manifest was refused");
    // The manifest is stored as an ordinary one-asset bundle through the same lambda, so it gets
    // its own line in the bundle list, but it does not list itself.
    writeBundle(manifestName, {{AssetBundleManifest::kAssetName, AssetType::DataAsset, manifest->ToJson()}});

    // The manifest bundle was appended last, so the entries are sorted again. The list is written
    // after the bundles it describes, so a failed run does not publish new hashes for files that
    // were not written.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    WriteAtomically(options.out / kBundleListName, FormatBundleList(list));
    Log::Info("Packed {0} bundles from {1} into {2}", bundles.size(), options.source.string(), options.out.string());
  } catch (const std::exception& e) {
    Log::Error("Bundle packer: {0}", e.what());
    return false;
  }
  return true;
}

// Gives 32 lower-case hex digits, the high half first, which is the form ParseBundleList demands.
// Empty input returns the two starting values unchanged.
std::string AssetBundleWriter::Hash128(std::string_view bytes) {
  // FNV-1a 128 in two 64-bit halves. The prime is 2^88 + 0x13B, so
  // h * prime = (h << 88) + h * 0x13B (mod 2^128), and only the low half of h
  // reaches the shifted term.
  uint64_t high = 0x6c62272e07bb0142ull;
  uint64_t low = 0x62b821756295c58dull;
  constexpr uint64_t kSmall = 0x13B;
  for (char c : bytes) {
    // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and flip the upper
    // bits of low, making the hash depend on whether char is signed.
    low ^= static_cast<unsigned char>(c);
    // The high 64 bits of low * kSmall, from 32-bit halves that cannot overflow.
    const uint64_t carry = ((low >> 32) * kSmall + (((low & 0xFFFFFFFFull) * kSmall) >> 32)) >> 32;
    // The shift by 88 moves low up 24 bits within the high half. This must be computed before low
    // is multiplied, since both the carry and the shifted term need the old value; overflow wraps,
    // which is the intended modulus.
    const uint64_t newHigh = high * kSmall + carry + (low << 24);
    low *= kSmall;
    high = newHigh;
  }
  return fmt::format("{0:016x}{1:016x}", high, low);
}

// Writes one line per entry, with a fifth field if a CRC is present. Fields are written unescaped,
// so a path holding a TAB or line break would not read back as one entry.
std::string AssetBundleWriter::FormatBundleList(const std::vector<BundleListEntry>& entries) {
  std::string text;
  for (const BundleListEntry& entry : entries) {
    text += fmt::format("{0}\t{1}\t{2}\t{3}", entry.path, entry.version, entry.size, entry.hash);
    if (entry.crc) text += fmt::format("\t{0}", *entry.crc);
    text += "\n";
  }
  return text;
}

// Rejects the whole list at the first bad line instead of returning the entries read so far. Text
// without entries gives an empty list, not nullopt.
std::optional<std::vector<BundleListEntry>> AssetBundleWriter::ParseBundleList(std::string_view text,
                                                                               std::string_view source) {
  std::vector<BundleListEntry> entries;
  std::set<std::string, std::less<>> seen;
  std::size_t lineNumber = 0;
  TextParse::Lines lines(TextParse::WithoutByteOrderMark(text), TextParse::LineEnds::Lf);
  std::string_view line;
  while (lines.Next(line)) {
    // Counted before empty lines are skipped, so the number in an error matches the line's place
    // in the text.
    ++lineNumber;
    if (line.empty()) continue;

    std::vector<std::string_view> fields;
    // Splits on TABs and keeps empty fields, so n TABs give n + 1 fields. A TAB after the hash
    // therefore makes a fifth, empty field that goes to the CRC parser.
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    const auto fail = [&](std::string_view what) {
      Log::Error("Bundle list {0}: line {1}: {2}", source, lineNumber, what);
      return std::nullopt;
    };
    if (fields.size() != 4 && fields.size() != 5) return fail("expected 4 or 5 TAB-separated fields");
    BundleListEntry entry;
    entry.path = std::string(fields[0]);
    // A path with upper-case letters is refused rather than converted, so the duplicate test below
    // can compare the text exactly as it stands.
    if (!AssetBundleFile::IsValidBundleName(entry.path) || AssetBundleFile::LowerBundleName(entry.path) != entry.path) {
      return fail(fmt::format("bad bundle path {0}", QuotedName(entry.path)));
    }
    if (!seen.insert(entry.path).second) return fail(fmt::format("bundle {0} listed twice", QuotedName(entry.path)));
    if (!TextParse::TryParseExact(fields[1], entry.version)) return fail("bad version");
    if (!TextParse::TryParseExact(fields[2], entry.size)) return fail("bad size");
    entry.hash = std::string(fields[3]);
    if (entry.hash.size() != 32 || !std::all_of(entry.hash.begin(), entry.hash.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        })) {
      return fail("bad hash (32 lower-case hex digits expected)");
    }
    if (fields.size() == 5) {
      // Parsed into a plain integer first, so the entry's optional stays empty unless a fifth
      // field was there and valid.
      uint32_t crc = 0;
      if (!TextParse::TryParseExact(fields[4], crc)) return fail("bad CRC");
      entry.crc = crc;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}
