/*
 * Loads sprite atlases from JSON text and checks what the static SpriteAtlas registry then finds
 * by sprite, atlas or texture name. The tests separate two kinds of bad input: a malformed
 * document is rejected whole, while a sprite that does not fit its texture is skipped and the rest
 * load. They also cover replacement by later atlases, one log line per missing name, and the
 * placeholder's pixels. The registry is shared by the whole process, so the fixture clears it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"

namespace {

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override { SpriteAtlas::Clear(); }
  void TearDown() override { SpriteAtlas::Clear(); }

  // The default 64 by 32 matches the size stated in kSpriteAtlasCommon; a different size would
  // make the load fail on "/width".
  static std::shared_ptr<Texture2D> Tex(int w = 64, int h = 32, std::string name = "Common.png") {
    return std::make_shared<Texture2D>(std::move(name), w, h, Texture2D::Format::RGBA32);
  }
};

// Button sets every field, while Dot gives only a rect so that the defaults for border and pivot
// can be checked.
constexpr const char* kSpriteAtlasCommon = R"({
  "name": "Common", "texture": "Common.png", "width": 64, "height": 32,
  "sprites": {
    "UI/Common/Button": { "rect": [16, 8, 32, 16], "border": [4, 2, 6, 3], "pivot": [0, 1] },
    "UI/Common/Dot": { "rect": [0, 0, 8, 8] }
  } })";

// Counts log entries, not occurrences: an entry holding the text twice adds one.
int CountContaining(const LogCapture& log, std::string_view text) {
  int n = 0;
  for (auto& e : log.Entries()) n += e.message.find(text) != std::string::npos ? 1 : 0;
  return n;
}

TEST_F(SpriteAtlasTest, LoadsSpritesWithUvsFromRectAndTextureSize) {
  auto texture = Tex();
  ASSERT_TRUE(SpriteAtlas::Load(kSpriteAtlasCommon, texture, "Common.json"));

  const Sprite* button = SpriteAtlas::Find("UI/Common/Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->name, "UI/Common/Button");
  EXPECT_EQ(button->atlas, "Common");
  EXPECT_EQ(button->texture, texture);
  EXPECT_EQ(button->rect, (UIRect{16, 8, 32, 16}));
  EXPECT_EQ(button->border, glm::vec4(4, 2, 6, 3));
  EXPECT_EQ(button->pivot, glm::vec2(0, 1));
  // Left, bottom, right and top as fractions of the texture: 16/64, 8/32, (16 + 32)/64 and (8 +
  // 16)/32.
  EXPECT_EQ(button->uv, glm::vec4(0.25f, 0.25f, 0.75f, 0.75f));

  const Sprite* dot = SpriteAtlas::FindInAtlas("Common", "UI/Common/Dot");
  ASSERT_NE(dot, nullptr);
  // Left out of the JSON, the border defaults to zero and the pivot to the centre.
  EXPECT_EQ(dot->border, glm::vec4(0.0f));
  EXPECT_EQ(dot->pivot, glm::vec2(0.5f));
  EXPECT_EQ(dot->uv, glm::vec4(0.0f, 0.0f, 0.125f, 0.25f));

  EXPECT_EQ(SpriteAtlas::Find("UI/Common/Nope"), nullptr);
  EXPECT_EQ(SpriteAtlas::FindInAtlas("Other", "UI/Common/Dot"), nullptr);
}

TEST_F(SpriteAtlasTest, MalformedAtlasRegistersNothingAndNamesSourceAndPath) {
  struct Case {
    const char* json;
    const char* path;
  };
  // Most cases put a valid "ok" sprite ahead of the error, to show that nothing is registered
  // until the whole document has been read. The expected paths are JSON Pointers, in which a slash
  // inside a name is written "~1", so "UI/x" becomes "UI~1x". The width case fails because 128
  // disagrees with the texture's 64.
  const Case cases[] = {
      {R"({"name": "A", "sprites": {"ok": {"rect": [0, 0, 4, 4]}, "bad": {"rect": [0, 0, 4)", "/sprites/bad/rect/3"},
      {R"({"name": "A"})", "/sprites"},
      {R"({"sprites": {}})", "/name"},
      {R"({"name": "A", "width": 128, "sprites": {}})", "/width"},
      {R"({"name": "A", "sprites": {"ok": {"rect": [0, 0, 4, 4]}, "UI/x": {"rect": [0, 0, 4]}}})",
       "/sprites/UI~1x/rect"},
      {R"({"name": "A", "sprites": {"ok": {"rect": [0, 0, 4, 4]}, "b": {"rect": [0, 0, 4, 4], "border": [-1, 0, 0, 0]}}})",
       "/sprites/b/border"},
      {R"({"name": "A", "sprites": {"ok": {"rect": [0, 0, 4, 4]}, "p": {"rect": [0, 0, 4, 4], "pivot": "mid"}}})",
       "/sprites/p/pivot"},
      {R"({"name": "A", "sprites": {"ok": {"rect": [0, 0, 4, 4]}, "s": "UI/x"}})", "/sprites/s"},
      {R"([1, 2])", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    EXPECT_FALSE(SpriteAtlas::Load(c.json, Tex(), "Bundle/A.json"));
    EXPECT_EQ(SpriteAtlas::Find("ok"), nullptr);
    EXPECT_TRUE(log.Contains(std::string("Bundle/A.json: ") + c.path + ":")) << log.Entries().back().message;
  }
  LogCapture log;
  // The JSON is valid here; the null texture alone makes the load fail.
  EXPECT_FALSE(SpriteAtlas::Load(R"({"name": "A", "sprites": {}})", nullptr, "Bundle/A.json"));
  EXPECT_TRUE(log.Contains("Bundle/A.json"));
}

TEST_F(SpriteAtlasTest, SpriteThatDoesNotFitItsTextureIsSkippedAndTheRestLoads) {
  LogCapture log;
  // "in" ends exactly at the edges, 56 + 8 = 64 and 24 + 8 = 32, and is accepted. "right" reaches
  // 68, "above" reaches 34, and the fat border needs 5 + 4 = 9 of a width of 8. The load as a
  // whole still succeeds.
  ASSERT_TRUE(SpriteAtlas::Load(R"({"name": "A", "sprites": {
      "in": {"rect": [56, 24, 8, 8]},
      "right": {"rect": [60, 0, 8, 8]}, "above": {"rect": [0, 30, 4, 4]},
      "negative": {"rect": [-1, 0, 4, 4]}, "empty": {"rect": [0, 0, 0, 4]},
      "fat border": {"rect": [0, 0, 8, 8], "border": [5, 0, 4, 0]} }})",
                                Tex(), "A.json"));
  EXPECT_NE(SpriteAtlas::Find("in"), nullptr);
  for (const char* skipped : {"right", "above", "negative", "empty", "fat border"}) {
    EXPECT_EQ(SpriteAtlas::Find(skipped), nullptr) << skipped;
    EXPECT_TRUE(log.Contains(std::string("A.json: /sprites/") + skipped + "/")) << skipped;
  }
}

TEST_F(SpriteAtlasTest, LaterAtlasReplacesSpritesByNameAndReloadReplacesTheAtlasWhole) {
  auto first = Tex(64, 32, "First.png");
  auto second = Tex(16, 16, "Second.png");
  ASSERT_TRUE(SpriteAtlas::Load(R"({"name": "First", "sprites": {"shared": {"rect": [0, 0, 8, 8]},
                                    "only": {"rect": [8, 0, 8, 8]}}})",
                                first, "First.json"));
  const uint64_t before = SpriteAtlas::generation();
  ASSERT_TRUE(SpriteAtlas::Load(R"({"name": "Second", "sprites": {"shared": {"rect": [0, 0, 16, 16]}}})", second,
                                "Second.json"));
  // Only a difference is required, so the counter may move by more than one per load.
  EXPECT_NE(SpriteAtlas::generation(), before);
  ASSERT_NE(SpriteAtlas::Find("shared"), nullptr);
  EXPECT_EQ(SpriteAtlas::Find("shared")->texture, second);
  EXPECT_EQ(SpriteAtlas::Find("shared")->uv, glm::vec4(0, 0, 1, 1));
  // The newer sprite wins the lookup by name alone, but the older atlas keeps its own, which is
  // what the fallback below relies on.
  EXPECT_EQ(SpriteAtlas::FindInAtlas("First", "shared")->texture, first);
  EXPECT_NE(SpriteAtlas::Find("only"), nullptr);

  // Reloading "Second" without "shared": Find falls back to the first atlas's sprite.
  ASSERT_TRUE(
      SpriteAtlas::Load(R"({"name": "Second", "sprites": {"new": {"rect": [0, 0, 4, 4]}}})", second, "Second.json"));
  // The reload dropped everything the old "Second" held, so the name is not lost but resolves to
  // First again.
  ASSERT_NE(SpriteAtlas::Find("shared"), nullptr);
  EXPECT_EQ(SpriteAtlas::Find("shared")->texture, first);
  EXPECT_NE(SpriteAtlas::Find("new"), nullptr);

  // A malformed reload changes nothing.
  EXPECT_FALSE(SpriteAtlas::Load(R"({"name": "Second", "sprites": 3})", second, "Second.json"));
  // The earlier "Second" stays in place, since a failed load must not remove what it was meant to
  // replace.
  EXPECT_NE(SpriteAtlas::Find("new"), nullptr);
}

TEST_F(SpriteAtlasTest, MissingSpritesAndTexturesAreLoggedOncePerNameUntilClear) {
  LogCapture log;
  EXPECT_EQ(SpriteAtlas::FindOrLogMissing("UI/Gone"), nullptr);
  EXPECT_EQ(SpriteAtlas::FindOrLogMissing("UI/Gone"), nullptr);
  EXPECT_EQ(SpriteAtlas::FindOrLogMissing("UI/Other"), nullptr);
  EXPECT_EQ(SpriteAtlas::FindTextureOrLogMissing("Backdrop"), nullptr);
  EXPECT_EQ(SpriteAtlas::FindTextureOrLogMissing("Backdrop"), nullptr);
  // Two lookups of the same name give one line; the sprite and texture lookups each report their
  // own names.
  EXPECT_EQ(CountContaining(log, "Sprite UI/Gone is missing"), 1);
  EXPECT_EQ(CountContaining(log, "Sprite UI/Other is missing"), 1);
  EXPECT_EQ(CountContaining(log, "Texture Backdrop is missing"), 1);

  SpriteAtlas::Clear();
  EXPECT_EQ(SpriteAtlas::FindOrLogMissing("UI/Gone"), nullptr);
  // The capture still holds the line from before Clear, so 2 means exactly one new report: Clear
  // also forgets which names were logged.
  EXPECT_EQ(CountContaining(log, "Sprite UI/Gone is missing"), 2);
}

TEST_F(SpriteAtlasTest, TexturesAreFoundByNameAndReplacedByALaterOne) {
  // Both share a name, so the second must take the first one's place, and the generation must
  // change as it does for an atlas.
  auto a = Tex(4, 4, "Backdrop");
  auto b = Tex(8, 8, "Backdrop");
  SpriteAtlas::RegisterTexture(a);
  EXPECT_EQ(SpriteAtlas::FindTexture("Backdrop"), a.get());
  const uint64_t before = SpriteAtlas::generation();
  SpriteAtlas::RegisterTexture(b);
  EXPECT_NE(SpriteAtlas::generation(), before);
  EXPECT_EQ(SpriteAtlas::FindTexture("Backdrop"), b.get());
  SpriteAtlas::RegisterTexture(nullptr);
  EXPECT_EQ(SpriteAtlas::FindTexture(""), nullptr);
  SpriteAtlas::Clear();
  EXPECT_EQ(SpriteAtlas::FindTexture("Backdrop"), nullptr);
}

TEST_F(SpriteAtlasTest, PlaceholderIsAnOpaqueMagentaAndBlackChecker) {
  const Sprite& p = SpriteAtlas::Placeholder();
  ASSERT_NE(p.texture, nullptr);
  const Texture2D& t = *p.texture;
  ASSERT_EQ(t.format(), Texture2D::Format::RGBA32);
  EXPECT_EQ(p.rect, (UIRect{0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())}));
  EXPECT_EQ(p.uv, glm::vec4(0, 0, 1, 1));
  int magenta = 0, black = 0;
  for (int i = 0; i < t.width() * t.height(); ++i) {
    // RGBA32 stores four bytes per pixel, so pixel i starts at byte 4 * i.
    const uint8_t* px = &t.pixels()[static_cast<size_t>(i) * 4];
    ASSERT_EQ(px[3], 255);
    ASSERT_EQ(px[1], 0);
    // With green at zero and blue equal to red, the red byte alone tells magenta from black.
    ASSERT_EQ(px[0], px[2]);
    (px[0] == 255 ? magenta : black) += 1;
  }
  EXPECT_EQ(magenta, black);
  // Cells alternate along both rows and columns.
  auto red = [&](int x, int y) { return t.pixels()[static_cast<size_t>(y * t.width() + x) * 4]; };
  // Opposite ends of an edge differ and opposite corners match, which needs an even number of
  // cells each way; it also rules out plain stripes.
  EXPECT_NE(red(0, 0), red(t.width() - 1, 0));
  EXPECT_NE(red(0, 0), red(0, t.height() - 1));
  EXPECT_EQ(red(0, 0), red(t.width() - 1, t.height() - 1));
  // The placeholder is reached only through its own accessor, so a lookup by its name finds
  // nothing.
  EXPECT_EQ(SpriteAtlas::Find(p.name), nullptr);
}

}  // namespace
