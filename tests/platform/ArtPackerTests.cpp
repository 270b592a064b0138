// The art packer: SVG folders rendered by rsvg-convert into atlases and standalone
// textures of one bundle, read back the way the client reads them (SpriteBundle into
// SpriteAtlas).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ArtPacker.h"
#include "platform/AssetBundle.h"
#include "platform/AssetBundleWriter.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteBundle.h"
#include "platform/Texture2D.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, so a test can name a deep path in a fresh folder. An existing
// file is replaced, and binary mode keeps the bytes exactly as given.
void ArtWrite(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a caller comparing two files must also
// check that one of them is not empty.
std::string ArtRead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 10 x 6: the top half red, the bottom half blue.
constexpr const char* kArtSplitSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6">)"
    R"(<rect width="10" height="3" fill="#ff0000"/><rect y="3" width="10" height="3" fill="#0000ff"/></svg>)";
constexpr const char* kArtDotSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#00ff00"/></svg>)";
constexpr const char* kArtFaceSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="5"><rect width="8" height="5" fill="#ffffff"/></svg>)";

// Gives each test a small source tree and art tree of its own. The atlas and bundle registries are
// static and outlive a test, so they are cleared on both sides of it.
class ArtPackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SpriteAtlas::Clear();
    AssetBundle::Clear();
    ArtWrite(mSource / "tables" / "Note.txt", "note");
    ArtWrite(mArt / "Common" / "UI" / "Split.svg", kArtSplitSvg);
    ArtWrite(mArt / "Common" / "UI" / "Dot.svg", kArtDotSvg);
    // Keys are sprite paths inside the atlas folder, without the extension. Dot has no entry,
    // which covers the default border.
    ArtWrite(mArt / "Common" / "borders.json", R"({"UI/Split": [1, 2, 3, 1]})");
    // Art under Textures becomes a standalone texture, named by its path below that folder:
    // icon/pawn/Face.
    ArtWrite(mArt / "Textures" / "icon" / "pawn" / "Face.svg", kArtFaceSvg);
  }
  void TearDown() override {
    AssetBundle::Clear();
    SpriteAtlas::Clear();
  }

  // The output folder and the converter are parameters so that tests can pack the same art twice
  // or name a program that does not exist.
  bool PackTo(const fs::path& out, const std::string& rsvg = "rsvg-convert") {
    AssetBundleWriter::PackOptions options;
    options.source = mSource;
    options.out = out;
    options.art = mArt;
    options.rsvgConvert = rsvg;
    return AssetBundleWriter::Pack(options);
  }

  // Must stay declared before the paths below, since members initialise in declaration order and
  // those paths are built from it.
  TempFolder mRoot{"art-packer"};
  fs::path mSource = fs::path(mRoot.path()) / "Bundles";
  fs::path mArt = fs::path(mRoot.path()) / "Art";
  fs::path mOut = fs::path(mRoot.path()) / "out";
};

// The RGBA of a pixel, x and y from the lower left.
std::array<uint8_t, 4> ArtPixel(const Texture2D& texture, int x, int y) {
  // Rows are stored bottom first, four bytes to a pixel. In a texture 32 wide, x 3 and y 2 give (2
  // * 32 + 3) * 4 = 268. Nothing checks the range, so callers must stay inside the texture.
  const std::size_t at = (static_cast<std::size_t>(y) * texture.width() + x) * 4;
  const auto& p = texture.pixels();
  return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

constexpr std::array<uint8_t, 4> kArtRed{255, 0, 0, 255};
constexpr std::array<uint8_t, 4> kArtBlue{0, 0, 255, 255};
constexpr std::array<uint8_t, 4> kArtGreen{0, 255, 0, 255};

TEST_F(ArtPackerTest, PacksAtlasAndTexturesThatLoadWithLowerLeftRectsAndExtrudedEdges) {
  ASSERT_TRUE(PackTo(mOut));
  EXPECT_NE(ArtRead(mOut / "list.txt").find("sprites\t1\t"), std::string::npos);
  auto bundle = AssetBundle::LoadFromFile(mOut / "sprites", "sprites");
  ASSERT_NE(bundle, nullptr);
  // Slashes in a texture's name are stored as %2F, which keeps asset names flat. This is why art
  // names may not contain a percent sign themselves.
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"Common.json", "Common.png", "icon%2Fpawn%2FFace.png"}));
  EXPECT_EQ(SpriteBundle::Load(*bundle), 2);

  const Sprite* split = SpriteAtlas::FindInAtlas("Common", "UI/Split");
  const Sprite* dot = SpriteAtlas::FindInAtlas("Common", "UI/Dot");
  ASSERT_NE(split, nullptr);
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(split->size(), glm::vec2(10, 6));
  EXPECT_EQ(split->border, glm::vec4(1, 2, 3, 1));
  EXPECT_EQ(dot->size(), glm::vec2(4, 4));
  EXPECT_EQ(dot->border, glm::vec4(0));
  const Texture2D& atlas = *split->texture;
  const int x = static_cast<int>(split->rect.x);
  const int y = static_cast<int>(split->rect.y);
  // Lower-left origin: the bottom row of the rect is the SVG's bottom (blue).
  EXPECT_EQ(ArtPixel(atlas, x, y), kArtBlue);
  EXPECT_EQ(ArtPixel(atlas, x + 9, y + 5), kArtRed);
  // The edges are repeated two pixels out, corners included.
  EXPECT_EQ(ArtPixel(atlas, x - 2, y - 2), kArtBlue);
  EXPECT_EQ(ArtPixel(atlas, x + 4, y - 1), kArtBlue);
  // The far corner of the padding: the last column 9 and last row 5 of the 10 x 6 sprite, each
  // plus 2.
  EXPECT_EQ(ArtPixel(atlas, x + 11, y + 7), kArtRed);
  EXPECT_EQ(ArtPixel(atlas, x - 1, y + 5), kArtRed);
  const int dx = static_cast<int>(dot->rect.x);
  const int dy = static_cast<int>(dot->rect.y);
  EXPECT_EQ(ArtPixel(atlas, dx - 2, dy + 5), kArtGreen);
  // The padded cells do not overlap.
  const bool apart = dot->rect.x - 2 >= split->rect.x + 12 || split->rect.x - 2 >= dot->rect.x + 6 ||
                     dot->rect.y - 2 >= split->rect.y + 8 || split->rect.y - 2 >= dot->rect.y + 6;
  // Being clear on one axis is enough. With split at x 2, its cell ends before 14, so a dot to its
  // right must start at 16 or later to fit its own two pixels of padding.
  EXPECT_TRUE(apart);

  const Texture2D* face = SpriteAtlas::FindTexture("icon/pawn/Face");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->width(), 8);
  EXPECT_EQ(face->height(), 5);
}

TEST_F(ArtPackerTest, SameArtGivesTheSameBytes) {
  ASSERT_TRUE(PackTo(mOut));
  const fs::path again = fs::path(mRoot.path()) / "again";
  ASSERT_TRUE(PackTo(again));
  const std::string first = ArtRead(mOut / "sprites");
  // Without this, two missing files would both read as empty and compare equal.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, ArtRead(again / "sprites"));
  EXPECT_EQ(ArtRead(mOut / "list.txt"), ArtRead(again / "list.txt"));
}

TEST_F(ArtPackerTest, RefusesBadNamesFilesAndBorders) {
  struct Case {
    std::string file;
    std::string text;
    std::string logged;
  };
  // Each entry adds one faulty file to art that is otherwise good. The border [3, 0, 2, 0] is
  // refused because 3 + 2 = 5 exceeds Dot's width of 4.
  const std::vector<Case> cases = {
      {"Common/UI/50%.svg", kArtDotSvg, "bad art name"},
      {"Common/UI/a\\b.svg", kArtDotSvg, "bad art name"},
      {"Bad\\Atlas/Dot.svg", kArtDotSvg, "bad atlas name"},
      {"Common/UI/Dot.png", "x", "not an SVG"},
      {"Common/borders.json", R"({"UI/Nope": [0, 0, 0, 0]})", "/UI/Nope: no sprite of this atlas"},
      {"Common/borders.json", R"({"UI/Dot": [3, 0, 2, 0]})", "/UI/Dot: the border is wider"},
      {"Common/borders.json", R"({"UI/Dot": [1, 1, 1]})", "/UI/Dot: a border is"},
      {"Common/UI/Broken.svg", "<svg", "failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new folder for each case keeps an earlier case's bad file from causing the failure.
    TempFolder root("art-bad");
    const fs::path art = fs::path(root.path()) / "Art";
    ArtWrite(art / "Common" / "UI" / "Dot.svg", kArtDotSvg);
    ArtWrite(art / c.file, c.text);
    LogCapture log;
    EXPECT_FALSE(ArtPacker::Pack({art}));
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST(ArtPackerNames, NamesArePlainRelativePathsWithoutPercent) {
  // Two dots are refused only as a whole path segment, so "a..b" is good while "a/../b" is bad.
  for (const char* good : {"UI/Common/Button", "Common", "icon/pawn/pawn_101_Icon", "a..b"})
    EXPECT_TRUE(ArtPacker::IsValidName(good)) << good;
  for (const char* bad : {"", "..", "a/../b", "/abs", "a//b", "a/", "a\\b", "C:x", "a%2Fb"})
    EXPECT_FALSE(ArtPacker::IsValidName(bad)) << bad;
}

TEST_F(ArtPackerTest, MissingRsvgConvertFailsSayingWhatToInstall) {
  LogCapture log;
  EXPECT_FALSE(PackTo(mOut, "no-such-rsvg-convert-program"));
  EXPECT_TRUE(log.Contains("cannot run no-such-rsvg-convert-program"));
  EXPECT_TRUE(log.Contains("install librsvg2-bin"));
  // A failed pack must not leave a list behind that names bundles it did not finish.
  EXPECT_FALSE(fs::exists(mOut / "list.txt"));
}

TEST_F(ArtPackerTest, ArtBundleMayNotTakeASourceBundlesName) {
  // A folder under the source gives a bundle of the same name, so this one collides with the
  // bundle the art is packed into.
  ArtWrite(mSource / "sprites" / "Other.txt", "x");
  LogCapture log;
  EXPECT_FALSE(PackTo(mOut));
  EXPECT_TRUE(log.Contains("already gives the bundle \"sprites\""));
}

}  // namespace
