/*
 * Checks text layout from source string to vertices against exact widths, heights and positions,
 * so the numbers hold only with the DejaVu Sans and Noto Sans CJK faces installed. The first group
 * of tests lays strings out directly and inspects lines, characters, glyphs, rules and inline
 * sprites. The second puts a label on a canvas and inspects the quads that the same kind of layout
 * turns into. Fonts, sprite atlases and glyph pages are reached through static calls and shared by
 * the whole process, so the fixtures clear fonts and sprites around each test. Coordinates grow
 * upwards throughout: the top of a line is a larger y than its baseline.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/GameObject.h"
#include "platform/GlyphAtlas.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextLayout.h"
#include "platform/TextParse.h"
#include "platform/Texture2D.h"
#include "platform/VertexHelper.h"

#include "AllocationCount.h"
#include "support/TempFolder.h"

namespace {

// DejaVu Sans at the default size of 28: 2384 units of 2048 between baselines.
constexpr float kTextLine28 = 28.0f * 2384.0f / 2048.0f;

// Font settings and sprite atlases outlive a test. One test replaces the default families with a
// name that is not installed and others load an atlas called "RichText", so state is cleared on
// both sides of each test to keep results independent of the order they run in.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontLibrary::Clear();
    SpriteAtlas::Clear();
  }
  void TearDown() override {
    FontLibrary::Clear();
    SpriteAtlas::Clear();
  }

  static TextLayout Lay(std::string_view text, TextSettings s = {}) {
    TextLayout layout;
    layout.Build(text, s);
    return layout;
  }
  // The height of 1000 leaves room for about thirty lines of 32.6 each, so in these tests only the
  // width decides how the text is laid out.
  static TextSettings InWidth(float width) {
    TextSettings s;
    s.rectSize = {width, 1000.0f};
    return s;
  }
  // Each line as the source text of its characters.
  static std::vector<std::string> LineTexts(const TextLayout& layout, std::string_view text) {
    // Rebuilds each line from the byte offsets that the layout keeps for its characters. Tags and
    // line breaks are no characters, so they drop out of the result: "a\nb" gives "a" and "b". The
    // text passed here has to be the very one that was laid out, or the offsets point at the wrong
    // bytes.
    std::vector<std::string> out;
    for (const TextLayout::Line& line : layout.lines()) {
      std::string s;
      for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
        const uint32_t at = layout.characters()[static_cast<size_t>(i)].source;
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte tells the length of a UTF-8 sequence: "你" starts with 0xE4, which is below
        // 0xF0, so three bytes are copied. This needs valid UTF-8 with offsets at lead bytes; a
        // continuation byte such as 0x80 would be taken for the start of a two-byte character.
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        s.append(text.substr(at, n));
      }
      out.push_back(s);
    }
    return out;
  }
  // Glyphs hold a font id, not a font, so the id is looked up again. An id that finds nothing
  // gives "?", which fails a comparison with a readable message instead of dereferencing null.
  static std::string FamilyOf(const TextLayout::Glyph& g) {
    const Font* f = FontLibrary::Find(g.font);
    return f ? f->family() + (f->bold() ? " Bold" : "") : "?";
  }
};

using Lines = std::vector<std::string>;

TEST_F(TextLayoutTest, LinesBreakGreedilyAtSpacesBetweenCjkAndInsideLongWords) {
  struct Case {
    const char* text;
    float width;
    Lines lines;
    float preferredWidth;
  };
  // The preferred width is measured without wrapping, so rows with the same text share it whatever
  // their width: thirteen CJK characters at 28 make 364 both for 200 and for 170. A line break in
  // the text still counts, so the last row expects its widest line and not the sum of them.
  const Case cases[] = {
      {"Hello world", 1000, {"Hello world"}, 156.9668f},
      // The space hangs at the end of the first line.
      {"Hello world", 100, {"Hello ", "world"}, 156.9668f},
      {"The quick brown fox jumps over the lazy dog",
       200,
       {"The quick ", "brown fox ", "jumps over ", "the lazy dog"},
       629.7676f},
      // Every CJK character is 28 wide: seven fit in 200.
      {"你好，世界。这是一个测试。", 200, {"你好，世界。这", "是一个测试。"}, 364.0f},
      // "。" may not start a line, so "试" goes down with it.
      {"你好，世界。这是一个测试。", 170, {"你好，世界。", "这是一个测", "试。"}, 364.0f},
      {"Gold 金币 x3", 100, {"Gold ", "金币 x3"}, 169.938f},
      // A word wider than the line breaks between characters.
      {"Supercalifragilistic", 100, {"Superc", "alifragi", "listic"}, 257.9063f},
      {"a\nb\n\nc", 1000, {"a", "b", "", "c"}, 17.7734f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = Lay(c.text, InWidth(c.width));
    EXPECT_EQ(LineTexts(layout, c.text), c.lines);
    // Empty lines count in full: "a\nb\n\nc" has four lines and is 4 * 32.59375 = 130.375 tall.
    EXPECT_FLOAT_EQ(layout.size().y, kTextLine28 * static_cast<float>(c.lines.size()));
    for (const TextLayout::Line& line : layout.lines()) EXPECT_LE(line.width, c.width + 0.01f);

    // With horizontal overflow the zero width must not cause any wrapping, so the size is that of
    // the text alone.
    TextSettings unwrapped = InWidth(0.0f);
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_NEAR(Lay(c.text, unwrapped).size().x, c.preferredWidth, 0.001f);
  }
}

// Four 28-wide ideographs fill the line; the fifth character would start the next.
TEST_F(TextLayoutTest, ClosingPunctuationNeverStartsALineNorOpeningEndsOne) {
  for (const char* closing : {"。", "，", "、", "；", "：", "？", "！", "）", "」", "』", "】",
                              "｡",  "､",  "｣",  ",",  ".",  ";",  ":",  "?",  "!",  ")"}) {
    const std::string text = std::string("一二三四") + closing + "五";
    SCOPED_TRACE(text);
    // The first four ideographs take exactly 4 * 28 = 112, so even a narrow "," does not fit
    // behind them. Breaking right before it is forbidden, so the break moves one character back
    // and the fourth ideograph goes down with the mark.
    EXPECT_EQ(LineTexts(Lay(text, InWidth(112.0f)), text), (Lines{"一二三", std::string("四") + closing + "五"}));
  }
  for (const char* opening : {"（", "「", "『", "【", "｢", "("}) {
    // Three ideographs take 84, so an opening bracket of up to 28 still fits on the first line,
    // but the ideograph after it does not. The bracket would then be left at the line's end, and
    // it moves down to stay with what it opens.
    const std::string text = std::string("一二三") + opening + "四五";
    SCOPED_TRACE(text);
    EXPECT_EQ(LineTexts(Lay(text, InWidth(112.0f)), text), (Lines{"一二三", std::string(opening) + "四五"}));
  }
}

TEST_F(TextLayoutTest, TextLaidOutInItsOwnPreferredWidthDoesNotWrap) {
  for (const char* text : {"The quick brown fox", "你好，世界", "Gold 金币 x3"}) {
    TextSettings unwrapped;
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Feeding the measured width back leaves no slack at all. A wrap test that is off by a
    // rounding error would push the last word down, and a label sized to its preferred width would
    // break in two.
    const float width = Lay(text, unwrapped).size().x;
    EXPECT_EQ(Lay(text, InWidth(width)).lines().size(), 1u) << text;
  }
}

TEST_F(TextLayoutTest, CharactersTakeTheFirstFaceOfTheChainThatHasThem) {
  const auto families = [](const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLayout::Glyph& g : layout.glyphs()) out.push_back(FamilyOf(g));
    return out;
  };
  using Names = std::vector<std::string>;
  // The chain is searched for each character separately: DejaVu Sans has "A" but not "中", so one
  // string yields glyphs of two faces.
  EXPECT_EQ(families(Lay("A中")), (Names{"DejaVu Sans", "Noto Sans CJK SC"}));

  TextSettings cjk;
  cjk.font = "Noto Sans CJK SC";
  cjk.rectSize = {1000, 100};
  const TextLayout own = Lay("A中", cjk);
  EXPECT_EQ(families(own), (Names{"Noto Sans CJK SC", "Noto Sans CJK SC"}));
  // Lines are as tall as the family's own face makes them.
  EXPECT_FLOAT_EQ(own.size().y, 28.0f * 1.448f);

  TextSettings bold;
  bold.fontStyle = FontStyle::Bold;
  EXPECT_EQ(families(Lay("A中", bold)), (Names{"DejaVu Sans Bold", "Noto Sans CJK SC Bold"}));
  // A tag switches the face in the middle of a string, while the setting above applies to all of
  // it.
  EXPECT_EQ(families(Lay("A<b>B</b>")), (Names{"DejaVu Sans", "DejaVu Sans Bold"}));

  // Traditional text takes the traditional CJK face; switching back restores the other.
  FontLibrary::UseTraditionalCjk(true);
  EXPECT_EQ(families(Lay("A中！")), (Names{"DejaVu Sans", "Noto Sans CJK TC", "Noto Sans CJK TC"}));
  // Switching back has to take effect on the next layout as well, so nothing resolved for the
  // traditional face may linger.
  FontLibrary::UseTraditionalCjk(false);
  EXPECT_EQ(families(Lay("A中")), (Names{"DejaVu Sans", "Noto Sans CJK SC"}));
}

TEST_F(TextLayoutTest, MissingFamilyLogsOnceAndDrawsWithTheDefaults) {
  // The capture has to exist before the first layout, since the one message is logged there and
  // the second layout adds none.
  LogCapture log;
  TextSettings missing;
  missing.font = "No Such Family Text";
  const TextLayout first = Lay("Hello", missing);
  (void)Lay("Hello again", missing);
  int logged = 0;
  for (const LogCapture::Entry& e : log.Entries())
    logged += e.message == "Font No Such Family Text is not installed, using DejaVu Sans" ? 1 : 0;
  EXPECT_EQ(logged, 1);
  // Equal widths show that the fallback measures with the default face too, and does not merely
  // report it.
  EXPECT_FLOAT_EQ(first.size().x, Lay("Hello").size().x);
  EXPECT_EQ(FamilyOf(first.glyphs().front()), "DejaVu Sans");
}

TEST_F(TextLayoutTest, WithoutAnyFontTextLaysOutWithZeroSizeGlyphs) {
  // With this as the sole default family there is no face left for any character, not even a
  // fallback. Layout still has to return something usable, because the callers go on to read lines
  // and characters.
  FontLibrary::SetDefaultFamilies({"No Such Family Default"});
  LogCapture log;
  const TextLayout layout = Lay("Hi 你好\n<b>x</b><s>y</s>", InWidth(10.0f));
  (void)Lay("again");
  EXPECT_TRUE(layout.glyphs().empty());
  EXPECT_TRUE(layout.rules().empty());
  EXPECT_EQ(layout.size(), glm::vec2(0.0f));
  // The seven are "H", "i", the space, "你", "好", "x" and "y". Tags add none, and the characters
  // are kept although they have no glyphs and no size, even in a rectangle only 10 wide.
  EXPECT_EQ(layout.characters().size(), 7u);  // "\n" is no character
  // Two layouts ran above, so a count of one means the error is not repeated for each text.
  int errors = 0;
  for (const LogCapture::Entry& e : log.Entries()) errors += e.level == LogLevel::Error ? 1 : 0;
  EXPECT_EQ(errors, 1);
}

// This passes only on a machine that has a font for every script the report looks for; a missing
// CJK font fails it.
TEST_F(TextLayoutTest, InstalledScriptsReportNothing) {
  LogCapture log;
  EXPECT_TRUE(FontLibrary::ReportMissingScripts().empty());
  EXPECT_TRUE(log.Entries().empty());
}

// Without a CJK font, start-up says which package brings one, once. fontconfig reads
// its configuration once a process, so the check runs in a child process of its own,
// with a configuration whose only font is a Latin one.
TEST(FontScriptsTest, AMissingCjkFontNamesItsPackageOnce) {
  const std::filesystem::path latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(latin)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  // In this style the child starts the test program afresh instead of forking the running one, so
  // it does not inherit a fontconfig that earlier tests have already initialised. The lines up to
  // the exit check run again in the child, so the folder and the configuration have to be set up
  // before it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder folder("fonts");
  std::filesystem::create_directories(folder / "fonts");
  std::filesystem::copy_file(latin, folder / "fonts/DejaVuSans.ttf");
  const std::string config = folder / "fonts.conf";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the child reads it. The cache directory lies in the temporary folder too, which keeps
  // this font set apart from the user's own cache.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        << "  <dir>" << (folder / "fonts") << "</dir>\n  <cachedir>" << (folder / "cache")
                        << "</cachedir>\n</fontconfig>\n";
  // The child can hand back only its exit code and its error output, so all conditions are folded
  // into one flag: 0 when both calls return just "CJK" and the message was logged a single time.
  // The pattern is matched against the child's standard error, so the message must still be
  // printed there while it is being captured.
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        LogCapture log;
        const std::vector<std::string_view> first = FontLibrary::ReportMissingScripts();
        const std::vector<std::string_view> second = FontLibrary::ReportMissingScripts();
        int lines = 0;
        for (const LogCapture::Entry& e : log.Entries()) lines += e.message.starts_with("No font for") ? 1 : 0;
        const bool once = first == std::vector<std::string_view>{"CJK"} && second == first && lines == 1 &&
                          log.Contains(
                              "No font for CJK text is installed: its characters show as boxes (install "
                              "the Debian package fonts-noto-cjk, which provides Noto Sans CJK SC)");
        std::exit(once ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "No font for CJK text is installed.*fonts-noto-cjk");
}

// Follows four tags through one line: colour and size end up on the glyphs, while strike-through
// and underline become separate rectangles in the rules.
TEST_F(TextLayoutTest, RichTagsSetColourSizeAndStrokes) {
  const std::string text = "<color=#FF000080>Red</color> <size=56>Big</size> <s>gone</s> <u>under</u>";
  const TextLayout layout = Lay(text, InWidth(1000.0f));
  ASSERT_EQ(layout.glyphs().size(), 3u + 3u + 4u + 5u + 3u);  // the spaces shape too
  const TextLayout::Glyph& r = layout.glyphs()[0];
  EXPECT_TRUE(r.paint.tagged);
  EXPECT_EQ(r.paint.color, (Color32{255, 0, 0, 128}));
  // Glyph 3 is the space right after "</color>", so the colour ends with its tag and does not leak
  // into what follows.
  EXPECT_FALSE(layout.glyphs()[3].paint.tagged);
  EXPECT_FLOAT_EQ(layout.glyphs()[4].fontSize, 56.0f);
  EXPECT_FLOAT_EQ(layout.glyphs()[1].fontSize, 28.0f);
  // The line is as tall as its largest size.
  EXPECT_FLOAT_EQ(layout.size().y, 2.0f * kTextLine28);

  ASSERT_EQ(layout.rules().size(), 2u);
  const TextLayout::Line& line = layout.lines()[0];
  // Turns a character index into its box, so that the ends of the strokes can be compared with the
  // first and last characters they cover.
  const auto box = [&](char32_t index) { return layout.characters()[index].box; };
  // Characters: "Red" 0-2, " " 3, "Big" 4-6, " " 7, "gone" 8-11, " " 12, "under" 13-17.
  const UIRect strike = layout.rules()[0].rect;
  EXPECT_FLOAT_EQ(strike.x, box(8).x);
  EXPECT_FLOAT_EQ(strike.x + strike.width, box(11).x + box(11).width);
  // With y growing upwards, the strike lies above the baseline. For the underline, y plus height
  // is its top edge, and that may not rise above the baseline beyond rounding.
  EXPECT_GT(strike.y, line.baseline);
  const UIRect under = layout.rules()[1].rect;
  EXPECT_FLOAT_EQ(under.x, box(13).x);
  EXPECT_FLOAT_EQ(under.x + under.width, box(17).x + box(17).width);
  EXPECT_LT(under.y + under.height, line.baseline + 0.01f);
}

TEST_F(TextLayoutTest, ColourFormsAndUnknownOrUnreadableTagsStayText) {
  struct Case {
    const char* body;
    bool known;
    Color32 color;
  };
  // Three or four digits are doubled: "#F008" reads as FF 00 00 88, so its alpha is 136, and
  // "#123" gives 17, 34, 51. Without alpha digits the colour is opaque. Five digits match no form,
  // so the tag is refused.
  const Case colours[] = {
      {"color=#F00", true, {255, 0, 0, 255}},
      {"color=#F008", true, {255, 0, 0, 136}},
      {"color=#00FF00", true, {0, 255, 0, 255}},
      {"color=#0000FF40", true, {0, 0, 255, 64}},
      {"color=\"#123\"", true, {17, 34, 51, 255}},
      {"color=yellow", true, {255, 255, 0, 255}},
      {"color=#GG0000", false, {}},
      {"color=#12345", false, {}},
      {"color=", false, {}},
      {"color=nocolour", false, {}},
      // The short form the attribute comparison lines write, closed by "</color>".
      {"#AFEB9E", true, {175, 235, 158, 255}},
      {"#AFEB9", false, {}},
  };
  for (const Case& c : colours) {
    RichTextTag tag;
    // A refused tag is checked for the return value alone; its colour carries no meaning then.
    EXPECT_EQ(RichText::ParseTag(c.body, tag), c.known) << c.body;
    if (c.known) {
      EXPECT_EQ(tag.color, c.color) << c.body;
    }
  }
  RichTextTag size;
  ASSERT_TRUE(RichText::ParseTag("size=50%", size));
  EXPECT_TRUE(size.percent);
  EXPECT_FALSE(RichText::ParseTag("size=big", size));

  // "<wave>" is unknown and "#GG0000" is no colour, so both stay visible as typed. The size tag is
  // valid and is never closed, so it lasts to the end: 50% of the default 28 gives 14 for "c".
  const std::string text = "<wave>a</wave><color=#GG0000>b<size=50%>c";
  const TextLayout layout = Lay(text, InWidth(1000.0f));
  EXPECT_EQ(LineTexts(layout, text), (Lines{"<wave>a</wave><color=#GG0000>bc"}));
  EXPECT_FLOAT_EQ(layout.glyphs().back().fontSize, 14.0f);
  // Stripping has to agree with layout on what is a tag, or text stripped for other uses would
  // differ from what is shown.
  EXPECT_EQ(Text::StripTags(text), "<wave>a</wave><color=#GG0000>bc");

  const std::string gain = "<#AFEB9E>+42</color> - <#AFEB9E>+55</color>";
  EXPECT_EQ(LineTexts(Lay(gain, InWidth(1000.0f)), gain), (Lines{"+42 - +55"}));
  EXPECT_EQ(Text::StripTags(gain), "+42 - +55");

  const std::string fonts = "<font=\"Font Important\" material=\"Gradient\">f</font><material=M>m</material>";
  EXPECT_EQ(LineTexts(Lay(fonts, InWidth(1000.0f)), fonts), (Lines{"fm"}));

  // A player's text escaped for rich text shows its "<b>" with no missing-glyph box
  // for the zero-width space that keeps it from being a tag.
  const std::string escaped = TextParse::EscapeRichText("<b>x</b>\tz");
  const TextLayout shown = Lay(escaped, InWidth(1000.0f));
  TextSettings plain = InWidth(1000.0f);
  plain.richText = false;
  // The tab must come out as wide as the plain space in the comparison, and the zero-width space
  // must add nothing. Rich text is off for the comparison, so its "<b>" is shown literally without
  // any escaping.
  EXPECT_FLOAT_EQ(shown.size().x, Lay("<b>x</b> z", plain).size().x);
  for (const TextLayout::Glyph& g : shown.glyphs()) EXPECT_NE(g.glyph, 0u);
}

TEST_F(TextLayoutTest, InlineSpriteIsAsTallAsTheAscentAndMissingOnesLogOnce) {
  auto texture = std::make_shared<Texture2D>("RichText.png", 64, 64, Texture2D::Format::RGBA32);
  ASSERT_TRUE(SpriteAtlas::Load(R"({ "name": "RichText", "texture": "RichText.png",
      "sprites": { "gem": { "rect": [0, 32, 32, 16] } } })",
                                texture, "RichText.json"));
  const TextLayout layout = Lay("x<sprite name=\"gem\">y", InWidth(1000.0f));
  ASSERT_EQ(layout.sprites().size(), 1u);
  const TextLayout::InlineSprite& gem = layout.sprites()[0];
  EXPECT_EQ(gem.sprite->name, "gem");
  // The sprite's rect is 32 by 16, so scaling it to the ascent of about 25.99 makes it twice as
  // wide, about 51.98.
  const float ascent = 28.0f * 1901.0f / 2048.0f;
  EXPECT_FLOAT_EQ(gem.rect.height, ascent);
  EXPECT_FLOAT_EQ(gem.rect.width, 2.0f * ascent);
  EXPECT_FLOAT_EQ(gem.rect.y, layout.lines()[0].baseline);
  ASSERT_EQ(layout.characters().size(), 3u);
  EXPECT_FLOAT_EQ(gem.rect.x, layout.characters()[1].box.x);
  // The next character starts exactly at the sprite's right edge: the sprite advances the line by
  // its own width, with no gap.
  EXPECT_FLOAT_EQ(layout.characters()[2].box.x, gem.rect.x + gem.rect.width);

  LogCapture log;
  const TextLayout missing = Lay("<sprite name=\"text-nope\">a<sprite name=\"text-nope\">");
  EXPECT_TRUE(missing.sprites().empty());
  // A missing sprite takes no place in the text, so only "a" is left of the three items, and the
  // two uses of the same name log one message.
  EXPECT_EQ(missing.characters().size(), 1u);
  int logged = 0;
  for (const LogCapture::Entry& e : log.Entries()) logged += e.message == "Rich-text sprite text-nope is missing";
  EXPECT_EQ(logged, 1);
}

TEST_F(TextLayoutTest, AlignmentSpacingAndTruncationPlaceTheLines) {
  // Two lines, "ab" and "cdef", in a 300 x 200 rectangle.
  const std::string text = "ab\ncdef";
  const float ab = Lay("ab", InWidth(1000)).size().x, cdef = Lay("cdef", InWidth(1000)).size().x;
  struct Case {
    TextAnchor anchor;
    float x0, x1, top;
  };
  const float h = 2.0f * kTextLine28;
  // Positions are measured from the rectangle's lower-left corner. Each line is aligned by its own
  // width, while the block moves as a whole: at 65.1875 tall its top is at 200 for upper, at 100 +
  // 32.59 for middle and at 65.19 for lower.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0, 200},
      {TextAnchor::MiddleCenter, (300 - ab) / 2, (300 - cdef) / 2, 100 + h / 2},
      {TextAnchor::LowerRight, 300 - ab, 300 - cdef, h},
  };
  for (const Case& c : cases) {
    TextSettings s;
    s.rectSize = {300, 200};
    s.alignment = c.anchor;
    const TextLayout layout = Lay(text, s);
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines()[0].x, c.x0);
    EXPECT_FLOAT_EQ(layout.lines()[1].x, c.x1);
    EXPECT_FLOAT_EQ(layout.lines()[0].top, c.top);
    EXPECT_FLOAT_EQ(layout.lines()[1].top, c.top - kTextLine28);
  }

  TextSettings spaced;
  spaced.rectSize = {300, 200};
  spaced.lineSpacing = 1.5f;
  const TextLayout wide = Lay(text, spaced);
  EXPECT_FLOAT_EQ(wide.lines()[0].top - wide.lines()[1].top, 1.5f * kTextLine28);
  // The spacing scales every line, the last one included: two lines at 1.5 are 3 line heights
  // tall, not 2.5.
  EXPECT_FLOAT_EQ(wide.size().y, 3.0f * kTextLine28);

  // Truncation keeps the lines that fit whole.
  struct Cut {
    float height;
    VerticalWrapMode mode;
    size_t lines;
  };
  // Two lines take 65.19 and three take 97.78, so 70 keeps two when truncating. At 30 not even the
  // first fits and none is kept. A height of exactly one line still keeps it, so the comparison
  // has to allow equality.
  for (const Cut& c : {Cut{70, VerticalWrapMode::Truncate, 2}, Cut{70, VerticalWrapMode::Overflow, 3},
                       Cut{30, VerticalWrapMode::Truncate, 0}, Cut{kTextLine28, VerticalWrapMode::Truncate, 1}}) {
    TextSettings s;
    s.rectSize = {300, c.height};
    s.verticalOverflow = c.mode;
    const TextLayout layout = Lay("a\nb\nc", s);
    EXPECT_EQ(layout.lines().size(), c.lines) << c.height;
    // Each line holds one character, so this also checks that the characters of dropped lines go
    // with them.
    EXPECT_EQ(layout.characters().size(), c.lines) << c.height;
  }
}

TEST_F(TextLayoutTest, GlyphsRasteriseOnceIntoBottomUpAlpha8Pages) {
  // Starting from an empty atlas makes the "T" a new glyph that has to be drawn, and lets the page
  // numbers below count from 0.
  GlyphAtlas::Clear();
  const Font* dejaVu = FontLibrary::Chain("", false).front();
  const GlyphKey t{dejaVu->id(), dejaVu->GlyphIndex('T'), 28};
  const Texture2D* page = GlyphAtlas::Page(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->format(), Texture2D::Format::Alpha8);
  // The generation shows whether the page was written to: it has to grow when a glyph is drawn for
  // the first time and stay put when the same key is asked for again.
  const uint64_t before = page->generation();
  const GlyphEntry e = GlyphAtlas::Get(t);
  ASSERT_EQ(e.page, 0);
  EXPECT_GT(page->generation(), before);
  const uint64_t after = page->generation();
  EXPECT_EQ(GlyphAtlas::Get(t).x, e.x);
  EXPECT_EQ(page->generation(), after);

  // "T": the bar is at the entry's top, which bottom-up rows store last.
  const auto ink = [&](int row) {
    // Adds up the coverage along one row of the glyph. The two rows compared below lie one in from
    // either edge, the upper one crossing the wide bar and the lower one just the stem; rows
    // stored top-down would turn the ratio around.
    int sum = 0;
    for (int x = e.x; x < e.x + e.width; ++x) sum += page->pixels()[static_cast<size_t>(row * page->width() + x)];
    return sum;
  };
  EXPECT_GT(ink(e.y + e.height - 2), 4 * ink(e.y + 1));
  EXPECT_GT(e.top, 15);
  // The white texel is given in texture coordinates from 0 to 1. Scaling by the page size and
  // cutting off the fraction yields the texel it falls in, which must have full coverage so that
  // strokes sampled there come out solid.
  const glm::vec2 white = GlyphAtlas::WhiteUv() * static_cast<float>(GlyphAtlas::kPageSize);
  EXPECT_EQ(page->pixels()[static_cast<size_t>(white.y) * GlyphAtlas::kPageSize + static_cast<size_t>(white.x)], 255);

  const GlyphEntry doubled = GlyphAtlas::Get(GlyphKey{t.font, t.glyph, 56});
  // The pixel size is part of the key, so 56 gets an entry of its own instead of a stretched 28.
  // Rounding to whole pixels makes the width only roughly double.
  EXPECT_NEAR(doubled.width, 2 * e.width, 2);

  // Large CJK glyphs fill a page and go on to the next.
  const Font* cjk = FontLibrary::Chain("", false)[1];
  int lastPage = 0;
  for (char32_t c = 0x4E00; c < 0x4E00 + 40; ++c)
    lastPage = std::max(lastPage, GlyphAtlas::Get(GlyphKey{cjk->id(), cjk->GlyphIndex(c), 256}).page);
  EXPECT_GE(lastPage, 1);
  // Pages are added one at a time without gaps, so the last page used is also the last one there
  // is.
  EXPECT_EQ(GlyphAtlas::pageCount(), lastPage + 1);
}

// Texts on an overlay canvas of a 1920 x 1080 screen.
class TextMeshTest : public TextLayoutTest {
 protected:
  void SetUp() override {
    TextLayoutTest::SetUp();
    canvas = GameObject::Create("Canvas");
    (void)canvas->AddComponent<RectTransform>();
    (void)canvas->AddComponent<Canvas>();
  }
  // An atlas with one sprite "coin" for inline sprites; its texture, or null when it fails to load.
  static std::shared_ptr<Texture2D> LoadCoinAtlas() {
    // The texture is handed back so that a test can compare a mesh section's texture with it by
    // address. Callers assert on it first, because null means that the atlas did not load.
    auto texture = std::make_shared<Texture2D>("RichText.png", 64, 64, Texture2D::Format::RGBA32);
    const bool loaded = SpriteAtlas::Load(R"({ "name": "RichText", "texture": "RichText.png",
        "sprites": { "coin": { "rect": [0, 0, 32, 32] } } })",
                                          texture, "RichText.json");
    return loaded ? texture : nullptr;
  }
  // Creates a label under the canvas, so it must not be called before the set-up has made one.
  // Tests that need other settings change them on the returned component before building the mesh.
  Text* MakeText(const std::string& content, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = GameObject::Create("Label", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetPivot(pivot);
    auto* text = o->AddComponent<Text>();
    text->SetText(content);
    return text;
  }
  // A member is constructed with the fixture, so the engine exists before the set-up creates the
  // first object and lasts until after the tear-down.
  Engine engine;
  GameObject* canvas = nullptr;
};

TEST_F(TextMeshTest, GlyphQuadsSitInTheRectForEveryAlignment) {
  Text* text = MakeText("Hello 你好\nworld", {300, 120}, {0.3f, 0.7f});
  const UIRect r = text->rectTransform()->rect();
  VertexHelper vh;
  // The nine anchors are numbered row by row from the upper left, so 4 is column 1 and row 1, the
  // centre, and 8 is the lower right. The same vertex helper serves all rounds; the count stays at
  // 48, so each build replaces the previous mesh.
  for (int a = 0; a <= 8; ++a) {
    SCOPED_TRACE(a);
    text->SetAlignment(static_cast<TextAnchor>(a));
    text->BuildMesh(vh);
    ASSERT_EQ(vh.currentVertCount(), 4 * 12);  // the space draws nothing
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UIVertex& v : vh.vertices()) {
      lo = glm::min(lo, glm::vec2(v.position));
      hi = glm::max(hi, glm::vec2(v.position));
    }
    EXPECT_GE(lo.x, r.x);
    EXPECT_GE(lo.y, r.y);
    EXPECT_LE(hi.x, r.x + r.width);
    EXPECT_LE(hi.y, r.y + r.height);
    // The ink hugs the aligned sides.
    const int col = a % 3, row = a / 3;
    // Each entry is the distance of the ink from the left side, the centre or the right side, and
    // the column picks the one that should be near zero. The vertical limit below is looser,
    // because a line leaves room above and below the letters that this ink does not fill.
    const float inkX[] = {lo.x - r.x, (lo.x + hi.x) / 2 - (r.x + r.width / 2), r.x + r.width - hi.x};
    EXPECT_LT(std::abs(inkX[col]), 4.0f);
    const float inkY[] = {r.y + r.height - hi.y, (lo.y + hi.y) / 2 - (r.y + r.height / 2), lo.y - r.y};
    EXPECT_LT(std::abs(inkY[row]), 10.0f);
  }
}

TEST_F(TextMeshTest, SectionsAreGlyphPagesThenSpritesWithStrokesOnTheWhiteTexel) {
  auto texture = LoadCoinAtlas();
  ASSERT_TRUE(texture);
  Text* text = MakeText("<s>ab</s><sprite name=\"coin\">", {300, 100});
  text->SetColor({1, 1, 1, 0.5f});
  VertexHelper vh;
  text->BuildMesh(vh);
  ASSERT_EQ(vh.sections().size(), 2u);
  EXPECT_EQ(vh.sections()[0].texture, text->mainTexture());
  EXPECT_EQ(vh.sections()[0].texture, GlyphAtlas::Page(0));
  EXPECT_EQ(vh.sections()[0].indexCount, 3u * 6u);  // two glyphs and the stroke
  EXPECT_EQ(vh.sections()[1].texture, texture.get());
  EXPECT_EQ(vh.sections()[1].indexCount, 6u);
  // Quads have four vertices each: "a" and "b" take 0 to 7, the stroke starts at 8 and the sprite
  // at 12. The stroke samples the white texel of the glyph page, so it shares the glyphs' section
  // and needs no texture of its own.
  const UIVertex& stroke = vh.vertices()[8];
  EXPECT_EQ(stroke.uv0, GlyphAtlas::WhiteUv());
  // An alpha of 0.5 becomes 127: 0.5 * 255 = 127.5 with the fraction cut off.
  EXPECT_EQ(stroke.color.a, 127);
  const UIVertex& coin = vh.vertices()[12];
  EXPECT_EQ(coin.uv0, glm::vec2(0.0f));
  EXPECT_EQ(coin.color, (Color32{255, 255, 255, 127}));
}

TEST_F(TextMeshTest, TaggedColoursKeepTheGraphicsAlphaAndItalicsLean) {
  Text* text = MakeText("<color=#00FF00>g</color>w<i>l</i>", {300, 100});
  text->SetColor({1, 0, 0, 0.5f});
  VertexHelper vh;
  text->BuildMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 12);
  // The tag replaces red with green but not the label's alpha, so fading a label fades its tagged
  // parts as well.
  EXPECT_EQ(vh.vertices()[0].color, (Color32{0, 255, 0, 127}));
  EXPECT_EQ(vh.vertices()[4].color, (Color32{255, 0, 0, 127}));
  // Upright: lower-left and upper-left share x; italic: the top leans right.
  EXPECT_EQ(vh.vertices()[4].position.x, vh.vertices()[5].position.x);
  // Vertices 8 and 9 are the lower-left and upper-left corners of the third glyph, "l".
  EXPECT_GT(vh.vertices()[9].position.x, vh.vertices()[8].position.x + 2.0f);
}

TEST_F(TextMeshTest, AnOutlineDrawsEightRimCopiesUnderEachGlyphButNotUnderSprites) {
  auto texture = LoadCoinAtlas();
  ASSERT_TRUE(texture);
  Text* text = MakeText("H<sprite name=\"coin\">", {300, 100});
  text->SetColor({1, 1, 1, 0.5f});
  VertexHelper vh;
  text->BuildMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 8) << "no outline by default";
  const glm::vec3 plain = vh.vertices()[0].position;

  text->SetOutlineColor({0, 0, 0, 1});
  text->SetOutlineWidth(2.0f);
  text->BuildMesh(vh);
  ASSERT_EQ(vh.sections().size(), 2u);
  // Nine quads of six indices each make 54 for the single "H".
  EXPECT_EQ(vh.sections()[0].indexCount, 9u * 6u) << "eight rim copies, then the glyph";
  EXPECT_EQ(vh.sections()[1].indexCount, 6u) << "the sprite has no rim";
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 8 * 4; ++i) {
    const UIVertex& v = vh.vertices()[static_cast<size_t>(i)];
    EXPECT_EQ(v.color, (Color32{0, 0, 0, 127})) << "the rim fades with the label";
    // Looks at the lower-left corner of each copy only. Their offsets from the plain glyph have to
    // reach from -2 to 2 on both axes, which is the outline width on every side.
    if (i % 4 == 0) {
      lo = glm::min(lo, glm::vec2(v.position) - glm::vec2(plain));
      hi = glm::max(hi, glm::vec2(v.position) - glm::vec2(plain));
    }
  }
  EXPECT_EQ(lo, glm::vec2(-2.0f));
  EXPECT_EQ(hi, glm::vec2(2.0f));
  // The eight copies fill vertices 0 to 31. The glyph has to follow them, since later quads cover
  // earlier ones and the rim would otherwise hide it.
  const UIVertex& glyph = vh.vertices()[32];
  EXPECT_EQ(glyph.position, plain) << "the glyph itself is drawn last, in place";
  EXPECT_EQ(glyph.color, (Color32{255, 255, 255, 127}));

  // The width is still 2 here, so the zero alpha alone must suppress the copies.
  text->SetOutlineColor({0, 0, 0, 0});
  text->BuildMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 8) << "a transparent outline draws nothing";
}

TEST_F(TextMeshTest, GlyphsRasteriseAtTheCanvasScaleAndKeepTheirCanvasSize) {
  Text* text = MakeText("H", {300, 100});
  VertexHelper vh;
  text->BuildMesh(vh);
  const float width1 = vh.vertices()[3].position.x - vh.vertices()[0].position.x;
  // The difference in texture coordinates times the page size is the glyph's width in texels. At
  // scale 2 it doubles, while the quad keeps its size in canvas units, so the text gets sharper
  // and not larger.
  const float pixels1 = (vh.vertices()[3].uv0.x - vh.vertices()[0].uv0.x) * GlyphAtlas::kPageSize;
  canvas->GetComponent<Canvas>()->SetScaleFactor(2.0f);
  text->BuildMesh(vh);
  const float width2 = vh.vertices()[3].position.x - vh.vertices()[0].position.x;
  const float pixels2 = (vh.vertices()[3].uv0.x - vh.vertices()[0].uv0.x) * GlyphAtlas::kPageSize;
  EXPECT_NEAR(pixels2, 2.0f * pixels1, 2.0f);
  EXPECT_NEAR(width2, width1, 1.0f);
}

TEST_F(TextMeshTest, AnUnchangedTextRebuildsItsMeshWithoutAllocating) {
  Text* text = MakeText("Gold <color=red>金币</color> <s>x3</s>", {300, 100});
  VertexHelper vh;
  text->BuildMesh(vh);
  const int vertices = vh.currentVertCount();
  {
    // The first build has already laid out the text, drawn its glyphs and grown the vertex
    // helper's buffers. The counter lives in its own scope, so it covers just the second build,
    // which has to reuse all of that.
    AllocationCount count;
    text->BuildMesh(vh);
    EXPECT_EQ(count.made(), 0u);
  }
  EXPECT_EQ(vh.currentVertCount(), vertices);

  // A change in the text, the settings or the rectangle lays it out again.
  text->SetText("Gold");
  text->BuildMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 4 * 4);
  text->SetFontSize(56);
  // Neither setter is followed by a mesh build, so asking for the layout has to notice both
  // changes itself. "Gold" is wider than 60 at this size and breaks inside the word.
  text->rectTransform()->SetSizeDelta({60, 300});
  EXPECT_GE(text->layout().lines().size(), 2u);
}

TEST_F(TextMeshTest, PreferredSizesMeasureUnwrappedAndWrappedInTheRect) {
  Text* text = MakeText("Hello world", {100, 20});
  EXPECT_NEAR(text->preferredWidth(), 156.9668f, 0.001f);
  // The text wraps at the rectangle's width of 100 into two lines, 65.1875 in all. The rectangle's
  // height of 20 does not limit the result.
  EXPECT_FLOAT_EQ(text->preferredHeight(), 2.0f * kTextLine28);
  // The width given here replaces the rectangle's, so the same text fits on one line.
  EXPECT_FLOAT_EQ(text->GetPreferredHeight(1000.0f), kTextLine28);
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_FLOAT_EQ(text->preferredHeight(), kTextLine28);
  text->SetText("Hi");
  EXPECT_LT(text->preferredWidth(), 40.0f);
}

TEST_F(TextMeshTest, TemplatesSetTheTextProperties) {
  // Templates name their components as strings, so the types have to be registered before the
  // template is instantiated.
  RegisterPlatformComponents();
  auto tpl = Template::Parse(R"({ "name": "Label", "components": [
      { "type": "RectTransform" },
      { "type": "Text", "properties": { "text": "Hi", "font": "Noto Sans CJK SC", "fontSize": 40,
        "fontStyle": 3, "alignment": 9, "horizontalOverflow": 1, "verticalOverflow": 0, "lineSpacing": 1.25 } } ] })",
                             "Label.json");
  ASSERT_TRUE(tpl);
  LogCapture log;
  GameObject* o = Instantiate(tpl, canvas);
  ASSERT_TRUE(o);
  const Text* text = o->GetComponent<Text>();
  EXPECT_EQ(text->font(), "Noto Sans CJK SC");
  EXPECT_EQ(text->fontSize(), 40);
  EXPECT_EQ(text->fontStyle(), FontStyle::BoldAndItalic);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);  // 9 is no anchor: kept
  EXPECT_TRUE(log.Contains("alignment 9 is unknown"));
  EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Overflow);
  EXPECT_EQ(text->verticalOverflow(), VerticalWrapMode::Truncate);
  EXPECT_FLOAT_EQ(text->lineSpacing(), 1.25f);
}

}  // namespace
