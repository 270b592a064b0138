// BundleAsset bundle container: the file and folder layouts, refusal of corrupt data and
// unsafe names, the manifest's dependency closure, the packer and list.txt.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AssetBundleFile.h"
#include "platform/AssetBundleManifest.h"
#include "platform/AssetBundleWriter.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

using BundleAsset = AssetBundleWriter::Asset;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
// comparison with a nonempty file reports a missing one as a difference.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates the parent folders first, so a test can write a deep path in one call, and replaces a
// file left by an earlier case. A char array passed as bytes ends at its first NUL, so contents
// with NULs must come as a std::string with an explicit length.
void WriteText(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian store into an encoded bundle, to corrupt one field.
void Put(std::string& bytes, std::size_t at, uint64_t value, std::size_t width) {
  // Writes the low byte first: value 3 with width 4 becomes 03 00 00 00. The bytes are overwritten
  // in place and the string does not grow, so at + width must lie within it.
  for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Counts entries of level Error alone, so a warning with the same text does not satisfy a test
// that expects a refusal.
bool HasError(const LogCapture& log, std::string_view text) {
  for (const auto& entry : log.Entries()) {
    if (entry.level == LogLevel::Error && entry.message.find(text) != std::string::npos) return true;
  }
  return false;
}

// Gives each test its own temporary folder, so tests running at the same time do not meet in the
// file system.
class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "assetbundle-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so pattern must be writable and
    // holds the real folder name only after this call. If it fails, the assertion leaves SetUp
    // before mRoot is set, and gtest skips the test body.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mRoot = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload does not throw for a file system error, so a failed cleanup does not
    // fail a test that passed.
    fs::remove_all(mRoot, ignored);
  }

  fs::path mRoot;
};

// Every type, binary payloads, an empty one, a non-ASCII name, names that differ
// only in case, and a name that collides with the folder index.
std::vector<BundleAsset> SampleAssets() {
  // The order matters: readers are expected to list the names as given here, not sorted. The
  // binary payload states its length of 4 because it starts and ends with a NUL, which would cut a
  // plain literal to nothing.
  return {
      {"version", AssetType::Text, "1.0.0"},    {"Version", AssetType::Bytes, std::string("\0\xFF\x01\0", 4)},
      {"empty", AssetType::Text, ""},           {"名前", AssetType::Sprite, "{\"rect\":[0,0,8,8]}"},
      {"index.json", AssetType::Texture, "{}"}, {"clip", AssetType::AudioClip, "{\"length\":1.5}"},
      {"PopupBox", AssetType::Template, "{}"},  {"mat", AssetType::Material, "{}"},
      {"mesh.big", AssetType::Mesh, "{}"},      {"curve", AssetType::DataAsset, "[1,2]"},
      {"anim", AssetType::Controller, "{}"},    {"Battle", AssetType::Scene, "{}"},
  };
}

// Writes one asset list in both layouts and runs the same checks on each, so a caller need not
// care which one it opened.
TEST_F(AssetBundleTest, FileAndFolderLayoutsReadBackTheSame) {
  const auto assets = SampleAssets();
  ASSERT_TRUE(AssetBundleWriter::WriteFile(mRoot / "sample", assets));
  ASSERT_TRUE(AssetBundleWriter::WriteFolder(mRoot / "sample-folder", assets));

  for (const fs::path& path : {mRoot / "sample", mRoot / "sample-folder"}) {
    SCOPED_TRACE(path.string());
    const auto bundle = AssetBundleFile::Open(path);
    ASSERT_NE(bundle, nullptr);
    // The layout is recognised from the path itself: a regular file for the first, a directory for
    // the second.
    EXPECT_EQ(bundle->IsFolder(), path.filename() == "sample-folder");
    std::vector<std::string> expectedNames;
    for (const BundleAsset& asset : assets) expectedNames.push_back(asset.name);
    EXPECT_EQ(bundle->AssetNames(), expectedNames);
    for (const BundleAsset& asset : assets) {
      EXPECT_EQ(bundle->TypeOf(asset.name), asset.type) << asset.name;
      EXPECT_EQ(bundle->ReadBytes(asset.name), asset.bytes) << asset.name;
    }
    // Names compare exactly.
    EXPECT_FALSE(bundle->Contains("VERSION"));
    EXPECT_EQ(bundle->TypeOf("VERSION"), std::nullopt);

    LogCapture log;
    // Starts nonempty so that the check below proves a failed read clears the output instead of
    // leaving old contents in it.
    std::string out = "stale";
    EXPECT_FALSE(bundle->ReadBytes("missing", out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.Contains("missing"));
  }
}

// Open has already accepted the index, so the later read must notice by itself that the payload no
// longer fits the file.
TEST_F(AssetBundleTest, ReadFailsCleanlyWhenTheFileShrinksAfterOpening) {
  ASSERT_TRUE(AssetBundleWriter::WriteFile(mRoot / "b", {{"a", AssetType::Text, "hello world"}}));
  const auto bundle = AssetBundleFile::Open(mRoot / "b");
  ASSERT_NE(bundle, nullptr);
  // The payload follows the index, so dropping 3 bytes leaves 8 of the 11 bytes of "hello world"
  // and does not touch the index entry.
  fs::resize_file(mRoot / "b", fs::file_size(mRoot / "b") - 3);

  LogCapture log;
  std::string out;
  EXPECT_FALSE(bundle->ReadBytes("a", out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(HasError(log, "shorter than when it was opened"));
}

// Each corrupt file is refused at Open with an error naming the file and the
// fault, without crashing or allocating what a corrupt field asks for.
TEST_F(AssetBundleTest, CorruptFilesAreRefusedWithTheFault) {
  // Two assets with names of one length, so a name can be overwritten in place.
  const std::string good =
      *AssetBundleWriter::Encode({{"alpha", AssetType::Text, "1.0.0"}, {"bravo", AssetType::Text, "Hello"}});
  // Index fields of an entry, from where its name ends.
  const auto typeAt = [&](std::string_view name) { return good.find(name) + name.size(); };
  // After the name, an entry holds a one-byte type, an 8-byte offset and an 8-byte size. For
  // "alpha" the name starts at byte 14, after 12 header bytes and a 2-byte name length, so the
  // type is at 19, the offset at 20 and the size at 28.
  const std::size_t offsetAt = typeAt("alpha") + 1;
  const std::size_t sizeAt = typeAt("alpha") + 9;
  // A one-asset bundle whose name is replaced by raw bytes of the same length.
  const auto named = [](std::string_view name) {
    // Encode refuses bad names, so a valid name of N's is encoded first and then overwritten. The
    // equal length keeps the stored name length and the positions after it correct, which leaves
    // the name as the one thing wrong.
    std::string bytes = *AssetBundleWriter::Encode({{std::string(name.size(), 'N'), AssetType::Text, "x"}});
    bytes.replace(bytes.find(std::string(name.size(), 'N')), name.size(), name);
    return bytes;
  };

  // Each case builds its bytes when called, and fault is a part of the error text expected for
  // them. The makers hold references to the locals above, so they must run inside this test.
  struct Case {
    const char* label;
    std::function<std::string()> make;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"empty file", [] { return std::string(); }, "truncated header"},
      {"truncated header", [&] { return good.substr(0, 7); }, "truncated header"},
      {"bad magic",
       [&] {
         auto b = good;
         // The magic is at the start of the file; changing one of its bytes is enough for a
         // refusal.
         b[0] = 'X';
         return b;
       },
       "bad magic"},
      {"future version",
       [&] {
         auto b = good;
         // The format version is the 4-byte field at byte 4, right after the magic.
         Put(b, 4, 2, 4);
         return b;
       },
       "unsupported format version 2"},
      {"huge count",
       [&] {
         auto b = good;
         // The asset count is the 4-byte field at byte 8. This is its largest value, printed in
         // the error as 4294967295, and it must be refused before memory is reserved for that many
         // entries.
         Put(b, 8, 0xFFFFFFFF, 4);
         return b;
       },
       "asset count 4294967295"},
      {"count past the index",
       [&] {
         auto b = good;
         // One more than the two entries present, so a count that is only slightly too large is
         // caught as well.
         Put(b, 8, 3, 4);
         return b;
       },
       "asset count 3"},
      // A long name makes the entry big enough that the count check passes and
      // the index read itself runs into the end of the file.
      {"cut inside the index",
       [&] {
         const std::string longName(40, 'n');
         const auto b = *AssetBundleWriter::Encode({{longName, AssetType::Text, "x"}});
         // Keeps the type byte, the 8 offset bytes and 4 of the 8 size bytes. With the name at
         // byte 14 that is 14 + 40 + 1 + 8 + 4 = 67 bytes, so the size is the first field that
         // cannot be read whole.
         return b.substr(0, b.find(longName) + longName.size() + 1 + 8 + 4);
       },
       "reading a size"},
      {"name length past the end",
       [&] {
         auto b = good;
         // The first entry's name length sits at bytes 12 and 13, so the name would start at byte
         // 14, the position the error reports.
         Put(b, 12, 0xFFFF, 2);
         return b;
       },
       "truncated at byte 14"},
      {"empty name",
       [&] {
         auto b = good;
         Put(b, 12, 0, 2);
         return b;
       },
       "empty name"},
      {"unknown type",
       [&] {
         auto b = good;
         b[typeAt("alpha")] = 11;
         return b;
       },
       "unknown type code 11"},
      {"offset past the end",
       [&] {
         auto b = good;
         // Larger than the whole file, so the payload would start past its end.
         Put(b, offsetAt, 1000, 8);
         return b;
       },
       "outside the payloads"},
      {"offset inside the index",
       [&] {
         auto b = good;
         // Byte 0 lies within the file but in the header. A payload must start after the index, so
         // comparing with the file size alone would not catch this.
         Put(b, offsetAt, 0, 8);
         return b;
       },
       "outside the payloads"},
      {"size past the end",
       [&] {
         auto b = good;
         Put(b, sizeAt, 1000, 8);
         return b;
       },
       "outside the payloads"},
      {"offset plus size wraps",
       [&] {
         auto b = good;
         // Added in 64 bits, an offset plus this size wraps to the offset minus one: 60 would
         // become 59, which looks like an end within the file. The bounds check must therefore not
         // rely on the plain sum.
         Put(b, sizeAt, UINT64_MAX, 8);
         return b;
       },
       "outside the payloads"},
      {"duplicate names",
       [&] {
         auto b = good;
         // Both names have five letters, so the second entry stays well formed and the repeated
         // name is its sole fault.
         b.replace(b.find("bravo"), 5, "alpha");
         return b;
       },
       "duplicate asset name \"alpha\""},
      {"parent name", [&] { return named("../x"); }, "bad asset name"},
      {"dot-dot", [&] { return named(".."); }, "bad asset name"},
      {"slash", [&] { return named("a/b"); }, "bad asset name"},
      {"backslash", [&] { return named("a\\b"); }, "bad asset name"},
      {"absolute", [&] { return named("/etc"); }, "bad asset name"},
      {"drive", [&] { return named("C:x"); }, "bad asset name"},
      {"NUL", [&] { return named(std::string("a\0b", 3)); }, "bad asset name \"a\\x00b\""},
      {"line break", [&] { return named("a\nb"); }, "bad asset name \"a\\x0ab\""},  // escaped: no forged line
      {"bad UTF-8", [&] { return named("\xC0\xAF"); }, "bad asset name"},
  };

  WriteText(mRoot / "good", good);
  // The control case: the unchanged bytes open, so the refusals below come from the change each
  // case makes.
  ASSERT_NE(AssetBundleFile::Open(mRoot / "good"), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path path = mRoot / "corrupt";
    WriteText(path, c.make());
    // A new capture for each case, so an error logged for an earlier one cannot satisfy the checks
    // below.
    LogCapture log;
    EXPECT_EQ(AssetBundleFile::Open(path), nullptr);
    EXPECT_TRUE(HasError(log, path.string())) << "the error names the file";
    EXPECT_TRUE(HasError(log, c.fault)) << "expected: " << c.fault;
  }
}

// The folder layout takes its names and files from index.json, so the error must lead to the exact
// entry: "/assets/1/name" is the name of the second asset, as positions count from 0.
TEST_F(AssetBundleTest, BadFolderIndexesAreRefusedWithTheJsonPath) {
  struct Case {
    const char* label;
    const char* index;  // null: no index.json at all
    const char* fault;
  };
  // The file of an asset must be a plain name directly in the folder, and a regular file. The
  // index cannot be its own asset, and a symbolic link is refused even when its target is a good
  // file in the same folder.
  const std::vector<Case> cases = {
      {"no index", nullptr, "index.json"},
      {"not JSON", "{", "not valid JSON"},
      {"future version", R"({"version":2,"assets":[]})", "/version"},
      {"no assets", R"({"version":1})", "/assets: missing"},
      {"unknown type", R"({"assets":[{"name":"a","type":"font","file":"a.txt"}]})", "/assets/0/type"},
      {"bad name", R"({"assets":[{"name":"../a","type":"text","file":"a.txt"}]})", "/assets/0/name"},
      {"file outside", R"({"assets":[{"name":"a","type":"text","file":"../a.txt"}]})", "/assets/0/file"},
      {"file in a subfolder", R"({"assets":[{"name":"a","type":"text","file":"sub/a.txt"}]})", "/assets/0/file"},
      {"absolute file", R"({"assets":[{"name":"a","type":"text","file":"/etc/passwd"}]})", "/assets/0/file"},
      {"the index itself", R"({"assets":[{"name":"a","type":"text","file":"index.json"}]})", "/assets/0/file"},
      {"missing file", R"({"assets":[{"name":"a","type":"text","file":"b.txt"}]})", "missing or not a regular"},
      {"symbolic link", R"({"assets":[{"name":"a","type":"text","file":"link.txt"}]})", "missing or not a regular"},
      {"duplicate",
       R"({"assets":[{"name":"a","type":"text","file":"a.txt"},{"name":"a","type":"text","file":"a.txt"}]})",
       "/assets/1/name: duplicate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path folder = mRoot / "bundle";
    // Needed for each case: an index.json from the case before would remain where the next one
    // wants none, and create_symlink throws if the link already exists.
    fs::remove_all(folder);
    // The payload is present in all cases, so an entry naming a.txt is refused for its own fault
    // and not for a missing file.
    WriteText(folder / "a.txt", "text");
    fs::create_symlink(folder / "a.txt", folder / "link.txt");
    if (c.index) WriteText(folder / "index.json", c.index);
    LogCapture log;
    EXPECT_EQ(AssetBundleFile::Open(folder), nullptr);
    EXPECT_TRUE(HasError(log, folder.string()));
    EXPECT_TRUE(HasError(log, c.fault)) << "expected: " << c.fault;
  }
}

// Compares the two name rules on the same inputs. A bundle name may have several steps joined by
// '/', while an asset name is a single step, so "ui/popupbox" passes as a bundle and fails as an
// asset.
TEST_F(AssetBundleTest, DataNamesBecomePathsOnlyWhenSafe) {
  struct Case {
    std::string name;
    bool asset;
    bool bundle;
  };
  const std::vector<Case> cases = {
      {"version", true, true},
      {"ui/popupbox", false, true},
      {"名前", true, true},
      {"icon.big", true, true},
      {"Loading.", true, true},
      {"", false, false},
      {".", false, false},
      {"..", false, false},
      {"../x", false, false},
      {"ui/../../x", false, false},
      {"a..b", true, true},  // ".." matters only as a whole step
      {"/abs", false, false},
      {"a..b", true, true},  // ".." matters only as a whole step
      {"\\\\server\\x", false, false},
      {"C:x", false, false},
      {"a..b", true, true},  // ".." matters only as a whole step
      {"a/", false, false},
      {"./a", false, false},
      {"a/./b", false, false},
      {"a..b", true, true},            // ".." matters only as a whole step
      {"\xC0\xAF", false, false},      // overlong '/'
      {"\xED\xA0\x80", false, false},  // a UTF-16 surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AssetBundleFile::IsValidAssetName(c.name), c.asset);
    EXPECT_EQ(AssetBundleFile::IsValidBundleName(c.name), c.bundle);
    // CheckedPath follows the bundle rule: it gives a path exactly where the name is valid, and
    // nothing otherwise.
    EXPECT_EQ(AssetBundleFile::CheckedPath(mRoot, c.name).has_value(), c.bundle);
  }
  // BundlePath lowers the case of the name before joining it to the root, so data may spell a
  // bundle in any case while the file on disk is in lower case.
  EXPECT_EQ(AssetBundleFile::BundlePath(mRoot, "UI/PopupBox"), mRoot / "ui" / "popupbox");
  EXPECT_EQ(AssetBundleFile::BundlePath(mRoot, "../x"), std::nullopt);

  // The writer applies the same rules, so it never writes what cannot be read.
  LogCapture log;
  EXPECT_EQ(AssetBundleWriter::Encode({{"../x", AssetType::Text, ""}}), std::nullopt);
  // Two assets clash by name alone; their different types do not tell them apart.
  EXPECT_EQ(AssetBundleWriter::Encode({{"a", AssetType::Text, ""}, {"a", AssetType::Bytes, ""}}), std::nullopt);
  EXPECT_FALSE(AssetBundleWriter::WriteFolder(mRoot / "w", {{"../x", AssetType::Text, ""}}));
  // Joined to the folder "w", the name "../x" would land here, beside that folder, so this shows
  // that the refused write left nothing outside it.
  EXPECT_FALSE(fs::exists(mRoot / "x"));
  EXPECT_TRUE(HasError(log, "bad asset name \"../x\""));
  EXPECT_TRUE(HasError(log, "duplicate asset name \"a\""));
}

TEST(AssetBundleManifestTest, ClosesDependenciesBreadthFirstThroughCycles) {
  // a -> b, c; b -> d, a; c -> d, a; d -> b: cycles through a and through b-d.
  const char* json = R"({"version":1,"bundles":[
      {"name":"a","dependencies":["b","c"]},
      {"name":"b","dependencies":["d","a"]},
      {"name":"c","dependencies":["d","a"]},
      {"name":"D","dependencies":["B"]},
      {"name":"e","dependencies":[]},
      {"name":"f","dependencies":["f","e","e"]}]})";
  LogCapture log;
  const auto manifest = AssetBundleManifest::Parse(json, "test");
  ASSERT_TRUE(manifest);
  // Bundle "f" names itself once and "e" twice. Both slips are logged and dropped without refusing
  // the manifest, which leaves "e" as its one direct dependency.
  EXPECT_TRUE(log.Contains("is the bundle itself"));
  EXPECT_TRUE(log.Contains("is listed twice"));

  using Names = std::vector<std::string>;
  EXPECT_EQ(manifest->GetDirectDependencies("a"), (Names{"b", "c"}));
  // The direct dependencies come first, then theirs: b and c, then d through b. The d reached
  // again through c and the way back to a add nothing.
  EXPECT_EQ(manifest->GetAllDependencies("a"), (Names{"b", "c", "d"}));
  // From d the walk finds b, then a through b, then c through a. The links back to d and b are
  // skipped, which is what ends the walk in a cycle.
  EXPECT_EQ(manifest->GetAllDependencies("d"), (Names{"b", "a", "c"}));  // never d itself
  // Lookups ignore case, and so do the names in the data: "D" and "B" above are found as d and b.
  EXPECT_EQ(manifest->GetAllDependencies("A"), manifest->GetAllDependencies("a"));
  EXPECT_EQ(manifest->GetDirectDependencies("f"), (Names{"e"}));
  EXPECT_EQ(manifest->GetAllDependencies("e"), Names{});
  // An unknown bundle gives the same empty list as one without dependencies, so a caller that must
  // tell them apart has to ask Contains.
  EXPECT_EQ(manifest->GetAllDependencies("unknown"), Names{});
  EXPECT_FALSE(manifest->Contains("unknown"));

  // Writes out the cleaned manifest and parses it again; names and the order of dependencies must
  // survive.
  const auto again = AssetBundleManifest::Parse(manifest->ToJson(), "round trip");
  ASSERT_TRUE(again);
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
    EXPECT_EQ(again->GetDirectDependencies(name), manifest->GetDirectDependencies(name)) << name;
  }
}

TEST(AssetBundleManifestTest, BadManifestsAreRefusedWithTheJsonPath) {
  // Names are compared without case, so "A" after "a" is a duplicate, and a dependency must name a
  // bundle that the manifest itself lists. Unlike a repeated or self-naming dependency, these
  // faults refuse the whole manifest.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"[", "not valid JSON"},
      {R"({"bundles":{}})", "/bundles: missing or not an array"},
      {R"({"version":2,"bundles":[]})", "/version"},
      {R"({"bundles":[{"dependencies":[]}]})", "/bundles/0/name"},
      {R"({"bundles":[{"name":"../x"}]})", "/bundles/0/name: bad bundle name"},
      {R"({"bundles":[{"name":"a"},{"name":"A"}]})", "/bundles/1/name: bundle \"a\" listed twice"},
      {R"({"bundles":[{"name":"a","dependencies":["b"]}]})", "/bundles/0/dependencies/0: unknown bundle"},
      {R"({"bundles":[{"name":"a","dependencies":[1]}]})", "/bundles/0/dependencies/0: not text"},
  };
  for (const auto& [json, fault] : cases) {
    SCOPED_TRACE(json);
    LogCapture log;
    // The second argument is the label that errors carry, so a log line tells which manifest was
    // bad.
    EXPECT_FALSE(AssetBundleManifest::Parse(json, "manifest.json"));
    EXPECT_TRUE(HasError(log, "manifest.json"));
    EXPECT_TRUE(HasError(log, fault)) << "expected: " << fault;
  }
}

// Follows one source tree through the packer: each folder that holds files becomes a bundle named
// by its path in lower case, and the results are read back through the list, the bundles and the
// manifest.
TEST_F(AssetBundleTest, PackerBuildsBundlesManifestAndList) {
  const fs::path source = mRoot / "Bundles";
  WriteText(source / "network" / "version.txt", "1.0.0");
  WriteText(source / "network" / ".hidden", "skipped");
  WriteText(source / "localization" / "en.txt", "Hello");
  // Without a list of assets, the file name decides: the ending ".template.json" gives the type
  // and the rest, "PopupBox", the asset name.
  WriteText(source / "UI" / "PopupBox" / "PopupBox.template.json", "{}");
  WriteText(source / "UI" / "PopupBox" / "icon.bytes", std::string("\0\1", 2));
  // Gives dependencies but no assets, so the files of the folder are still packed by their
  // endings. "UI/Common" must find the folder "ui/common" despite its case.
  WriteText(source / "UI" / "PopupBox" / "index.json", R"({"dependencies":["UI/Common","localization"]})");
  WriteText(source / "ui" / "common" / "font-metrics.json", R"({"advance":8})");
  WriteText(source / "ui" / "common" / "notes.md", "not listed, not packed");
  // A list of assets replaces the packing by file ending: just the listed file goes in, under the
  // name "Font" and the stated type, and notes.md is passed over instead of being refused for its
  // ending.
  WriteText(source / "ui" / "common" / "index.json",
            R"({"assets":[{"name":"Font","type":"dataasset","file":"font-metrics.json"}],
                "dependencies":["localization"]})");
  const fs::path out = mRoot / "out";
  ASSERT_TRUE(AssetBundleWriter::Pack({source, out, 7}));

  const auto list = AssetBundleWriter::ParseBundleList(ReadFile(out / "list.txt"), "list.txt");
  ASSERT_TRUE(list);
  std::vector<std::string> paths;
  for (const BundleListEntry& entry : *list) {
    paths.push_back(entry.path);
    // Size and hash are taken over the packed file as it lies on disk, so they are checked against
    // its bytes and not against the source.
    const std::string bytes = ReadFile(*AssetBundleFile::BundlePath(out, entry.path));
    EXPECT_EQ(entry.version, 7u);
    EXPECT_EQ(entry.size, bytes.size()) << entry.path;
    EXPECT_EQ(entry.hash, AssetBundleWriter::Hash128(bytes)) << entry.path;
    EXPECT_EQ(entry.crc, std::nullopt);
  }
  // The list is sorted by path and includes "streamingassets", the bundle that the packer itself
  // adds to hold the manifest.
  EXPECT_EQ(paths,
            (std::vector<std::string>{"localization", "network", "streamingassets", "ui/common", "ui/popupbox"}));

  const auto popup = AssetBundleFile::Open(out / "ui" / "popupbox");
  ASSERT_NE(popup, nullptr);
  // The folder's index.json steers the packing and is not an asset of the bundle.
  EXPECT_EQ(popup->AssetNames(), (std::vector<std::string>{"PopupBox", "icon"}));
  EXPECT_EQ(popup->TypeOf("PopupBox"), AssetType::Template);
  EXPECT_EQ(popup->ReadBytes("icon"), std::string("\0\1", 2));
  const auto common = AssetBundleFile::Open(out / "ui" / "common");
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->AssetNames(), std::vector<std::string>{"Font"});
  EXPECT_EQ(common->TypeOf("Font"), AssetType::DataAsset);
  const auto network = AssetBundleFile::Open(out / "network");
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->AssetNames(), std::vector<std::string>{"version"});

  const auto manifestBundle =
      AssetBundleFile::Open(*AssetBundleFile::BundlePath(out, AssetBundleManifest::kBundleName));
  ASSERT_NE(manifestBundle, nullptr);
  const auto manifest = AssetBundleManifest::Load(*manifestBundle);
  ASSERT_TRUE(manifest);
  // "localization" is reached both directly and through "ui/common", yet appears once.
  EXPECT_EQ(manifest->GetAllDependencies("ui/popupbox"), (std::vector<std::string>{"ui/common", "localization"}));
  EXPECT_EQ(manifest->GetAllDependencies("network"), std::vector<std::string>{});

  // Packing the same source again gives the same bytes.
  ASSERT_TRUE(AssetBundleWriter::Pack({source, mRoot / "again", 7}));
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    // Maps a file of the first output to its place in the second: out/ui/common becomes
    // again/ui/common.
    const fs::path twin = mRoot / "again" / fs::relative(entry.path(), out);
    EXPECT_EQ(ReadFile(entry.path()), ReadFile(twin)) << twin.string();
  }
}

TEST_F(AssetBundleTest, PackerRefusesMalformedSources) {
  struct Case {
    const char* label;
    std::vector<std::pair<const char*, const char*>> files;  // path under the source, contents
    const char* fault;
  };
  // Several faults come from lowering the case or dropping the ending: "en.txt" and "en.json" both
  // give the asset "en", and "Net" and "net" the same bundle, a case that needs a file system
  // which tells the two apart. A bundle "ui" is a file, so "ui/popup" cannot lie under it.
  const std::vector<Case> cases = {
      {"untyped ending", {{"icons/logo.png", ""}}, "no asset type"},
      {"two files, one name", {{"loc/en.txt", ""}, {"loc/en.json", "{}"}}, "used by another file"},
      {"folder inside a bundle", {{"net/a.txt", ""}, {"net/sub/b.txt", ""}}, "may not hold folders"},
      {"two folders, one name", {{"Net/a.txt", ""}, {"net/b.txt", ""}}, "already gives the bundle \"net\""},
      {"manifest name", {{"StreamingAssets/a.txt", ""}}, "kept for the manifest"},
      {"bundle under a bundle", {{"UI/a.txt", ""}, {"ui/popup/b.txt", ""}}, "would need \"ui\" as a folder"},
      {"unknown dependency",
       {{"a/x.txt", ""}, {"a/index.json", R"({"dependencies":["b"]})"}},
       "dependency \"b\" is not a bundle"},
      {"bad folder index",
       {{"a/x.txt", ""}, {"a/index.json", R"({"assets":[{"name":"x","type":"?"}]})"}},
       "/assets/0/type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path source = mRoot / "source";
    // Starts from an empty source, so files of the case before cannot add a second fault.
    fs::remove_all(source);
    fs::create_directories(source);
    for (const auto& [path, contents] : c.files) WriteText(source / path, contents);
    LogCapture log;
    EXPECT_FALSE(AssetBundleWriter::Pack({source, mRoot / "out", 1}));
    EXPECT_TRUE(HasError(log, c.fault)) << "expected: " << c.fault;
  }

  LogCapture log;
  fs::remove_all(mRoot / "source");
  WriteText(mRoot / "source" / "a" / "x.txt", "");
  // Output written below the source would be taken for source folders by the next pack, so such a
  // target is refused although the source itself is in order.
  EXPECT_FALSE(AssetBundleWriter::Pack({mRoot / "source", mRoot / "source" / "out", 1}));
  EXPECT_TRUE(HasError(log, "lies inside the source"));
}

TEST(AssetBundleListTest, RoundTripsAndToleratesLineEndings) {
  // The second entry holds the largest 32-bit version and CRC and the largest 64-bit size, so a
  // narrower type anywhere on the way would change them. The first has no CRC, and its line then
  // ends after the hash, with four fields.
  const std::vector<BundleListEntry> entries = {
      {"network", 3, 43, "e0623148791c920b7d1f445149010e68", std::nullopt},
      {"ui/popupbox", 4294967295u, 18446744073709551615ull, "0123456789abcdef0123456789abcdef", 4294967295u},
  };
  const std::string text = AssetBundleWriter::FormatBundleList(entries);
  EXPECT_EQ(text,
            "network\t3\t43\te0623148791c920b7d1f445149010e68\n"
            "ui/popupbox\t4294967295\t18446744073709551615\t0123456789abcdef0123456789abcdef\t4294967295\n");
  EXPECT_EQ(AssetBundleWriter::ParseBundleList(text, "list.txt"), entries);

  std::string windows = "\xEF\xBB\xBF";
  // Turns each line end into two Windows ones, so the parser meets a byte order mark, carriage
  // returns and blank lines, and must still give the same entries.
  for (char c : text) windows += c == '\n' ? std::string("\r\n\r\n") : std::string(1, c);
  EXPECT_EQ(AssetBundleWriter::ParseBundleList(windows, "list.txt"), entries);
}

TEST(AssetBundleListTest, MalformedLinesAreRefusedWithTheLineNumber) {
  const std::string good = "network\t1\t43\te0623148791c920b7d1f445149010e68\n";
  // The numbers go just past their limits: 4294967296 is one more than 32 bits hold, and
  // 18446744073709551616 one more than 64 bits hold. The hash must be 32 lower-case hex digits, so
  // 31 digits or capitals fail. A path must already be in lower case; "Network" is refused, not
  // converted.
  const std::vector<std::pair<std::string, const char*>> badLines = {
      {"network\t1\t43", "4 or 5"},
      {"network,1,43,e0623148791c920b7d1f445149010e68", "4 or 5"},
      {"a\t1\t2\te0623148791c920b7d1f445149010e68\t3\t4", "4 or 5"},
      {"../x\t1\t43\te0623148791c920b7d1f445149010e68", "bad bundle path"},
      {"Network\t1\t43\te0623148791c920b7d1f445149010e68", "bad bundle path"},
      {"network\t1\t43\te0623148791c920b7d1f445149010e68", "listed twice"},
      {"other\t-1\t43\te0623148791c920b7d1f445149010e68", "bad version"},
      {"other\t4294967296\t43\te0623148791c920b7d1f445149010e68", "bad version"},
      {"other\t1\t43x\te0623148791c920b7d1f445149010e68", "bad size"},
      {"other\t1\t18446744073709551616\te0623148791c920b7d1f445149010e68", "bad size"},
      {"other\t1\t43\te0623148791c920b7d1f445149010e6", "bad hash"},
      {"other\t1\t43\tE0623148791C920B7D1F445149010E68", "bad hash"},
      {"other\t1\t43\te0623148791c920b7d1f445149010e68\tcrc", "bad CRC"},
  };
  for (const auto& [line, fault] : badLines) {
    SCOPED_TRACE(line);
    LogCapture log;
    EXPECT_EQ(AssetBundleWriter::ParseBundleList(good + line + "\n", "list.txt"), std::nullopt);
    EXPECT_TRUE(HasError(log, "list.txt: line 2"));
    EXPECT_TRUE(HasError(log, fault)) << "expected: " << fault;
  }
}

TEST(AssetBundleListTest, HashIsFnv1a128) {
  // Published FNV-1a 128 test vectors.
  EXPECT_EQ(AssetBundleWriter::Hash128(""), "6c62272e07bb014262b821756295c58d");
  // One byte runs the hash step once, and "foobar" runs it six times. The empty input above runs
  // no step and so shows the starting value.
  EXPECT_EQ(AssetBundleWriter::Hash128("a"), "d228cb696f1a8caf78912b704e4a8964");
  EXPECT_EQ(AssetBundleWriter::Hash128("foobar"), "343e1662793c64bf6f0d3597ba446f18");
}

// The packed sample data is committed: it must be what the packer makes of
// data/Bundles today, and the client must read it.
TEST_F(AssetBundleTest, CommittedSampleBundlesMatchTheirSource) {
  const fs::path data = fs::path(GAME_SOURCE_DIR) / "data";
  // As bundlepack packs them: the art beside the bundles included.
  AssetBundleWriter::PackOptions options{data / "Bundles", mRoot / "packed", 1};
  // The art must be set as for the committed data, and so must the version 1 given above, which
  // list.txt records; a difference in either would make the files differ although the source is
  // unchanged.
  options.art = data / "Art";
  ASSERT_TRUE(AssetBundleWriter::Pack(options));
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(mRoot / "packed")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path committed = data / "StreamingAssets" / fs::relative(entry.path(), mRoot / "packed");
    // A committed file that is missing reads as empty and is reported here as stale too.
    EXPECT_EQ(ReadFile(committed), ReadFile(entry.path())) << committed.string() << " is stale: run bundlepack";
  }
  // Without this, a pack that produced no files would pass, since the loop would have nothing to
  // compare.
  EXPECT_GT(files, 0u);

  const auto network = AssetBundleFile::Open(data / "StreamingAssets" / "network");
  ASSERT_NE(network, nullptr);
  // Goes through the committed bundle itself, from the asset back to the text it was packed from,
  // as a client would read it.
  EXPECT_EQ(network->ReadBytes("version"), ReadFile(data / "Bundles" / "network" / "version.txt"));
}

}  // namespace
