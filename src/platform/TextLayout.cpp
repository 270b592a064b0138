/*
 * Turns a text and its settings into glyphs, inline sprites, strokes, lines and character boxes
 * placed in the rectangle. One vector of characters passes through the stages of Build: the reader
 * fills it and the list of styles, each character gets a face, runs are shaped into glyphs and
 * advances, lines break by those advances, and the lines that are kept are placed. A stage reads
 * what the earlier ones filled in, so their order is fixed. Characters point at styles and glyphs
 * by index, because both vectors grow while they are being filled.
 */
#include "platform/TextLayout.h"

#include <hb.h>
#include <utf8.h>

#include <glm/common.hpp>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/Log.h"
#include "platform/RichText.h"
#include "platform/Sprite.h"

namespace {

constexpr char32_t kLayoutObjectReplacement = 0xFFFC;  // stands for an inline sprite
constexpr char32_t kLayoutReplacement = 0xFFFD;
// Widths compare with this slack so that a text laid out in its own preferred width
// does not wrap.
constexpr float kLayoutSlack = 0.01f;

// Push compares styles as a whole to decide whether to start a new one, so a field added here also
// splits styles, and with them the runs that LayoutShape forms.
struct LayoutStyle {
  TextLayout::Paint paint;
  float size = 0.0f;
  bool bold = false, italic = false, strike = false, underline = false;
  friend bool operator==(const LayoutStyle&, const LayoutStyle&) = default;
};

// Filled in stages: code, source, style and sprite by the reader, the face by LayoutAssignFaces,
// advance and glyph range by LayoutShape. A sprite's advance is set in Build. A character whose
// font stays null has no glyphs.
struct LayoutChar {
  char32_t code = 0;
  uint32_t source = 0;
  int style = 0;
  const Sprite* sprite = nullptr;
  const Font* font = nullptr;
  float advance = 0.0f;
  int firstGlyph = 0, glyphCount = 0;
};

// Already scaled to canvas units. The offsets move only the drawn glyph, the advance moves the
// pen.
struct LayoutShapedGlyph {
  uint32_t glyph = 0;
  float advance = 0.0f, dx = 0.0f, dy = 0.0f;
};

// Ranges are half-open, so start == end is an empty line, such as the one between two "\n".
struct LayoutLine {
  int start = 0, end = 0;  // characters, the ending "\n" excluded
  int visibleEnd = 0;      // end less the trailing spaces
  float width = 0.0f, ascent = 0.0f, descent = 0.0f, height = 0.0f;
};

bool LayoutIsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Marks and zero-width characters take the face of the character before them.
bool LayoutIsAttached(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x20D0 && c <= 0x20FF) || c == 0xFEFF;
}

// Ideographs, kana, Hangul, CJK punctuation and fullwidth forms: a line may break
// between two of them.
bool LayoutIsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that never starts a line.
bool LayoutIsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"，。、）》」』】〕〗〙〛〉！？：；・ー々〜…’”．，！？）］｝：；％｡､｣,.!?:;)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Punctuation that never ends a line.
bool LayoutIsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（《「『【〔〖〘〚〈‘“（［｛｢([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Whether a line may break between `before` and `after`.
bool LayoutCanBreak(char32_t before, char32_t after) {
  // The refusals come first and win over the rules below: "中" and "。" are both CJK, yet no break
  // falls between them. A space stays on the line it follows, and the break comes after it. Two
  // Latin letters reach the last line and give false, which keeps words whole.
  if (LayoutIsSpace(after) || LayoutIsClosing(after) || LayoutIsOpening(before)) return false;
  if (LayoutIsSpace(before)) return true;
  return LayoutIsCjk(before) || LayoutIsCjk(after);
}

// Inline sprites show their own colours, faded by a tag's alpha; never tinted.
TextLayout::Paint SpritePaint(const TextLayout::Paint& text) {
  // Marked as tagged even without a tag, so the paint carries its own white. A tag colour with
  // alpha 128 gives white at alpha 128; without a tag the alpha is 255.
  return TextLayout::Paint{Color32{255, 255, 255, text.tagged ? text.color.a : uint8_t{255}}, true};
}

// The characters of a text and their styles, tags read when rich.
class LayoutReader {
 public:
  LayoutReader(std::vector<LayoutChar>& chars, std::vector<LayoutStyle>& styles, const LayoutStyle& base)
      : mChars(chars), mStyles(styles), mBase(base) {
    // The base style goes in first, so styles.back() exists for the first Push, and in Build for a
    // text without characters.
    mStyles.push_back(base);
  }

  // The offset is where the run starts in the source text, so that source stays a byte position in
  // the whole text even when tags were cut out.
  void Text(std::string_view run, size_t offset) {
    auto it = run.begin();
    while (it != run.end()) {
      const auto bad = utf8::find_invalid(it, run.end());
      while (it != bad) {
        const auto start = static_cast<uint32_t>(offset + static_cast<size_t>(it - run.begin()));
        const auto c = static_cast<char32_t>(utf8::unchecked::next(it));
        // Tabs show as spaces; other control characters draw nothing.
        if (c == '\t') Push(' ', start, nullptr);
        else if (c == '\n' || c >= 0x20) Push(c, start, nullptr);
      }
      // Here the iterator stands on a bad byte. It becomes one replacement character, and stepping
      // over it lets the decoding go on behind it.
      if (it != run.end()) {
        Push(kLayoutReplacement, static_cast<uint32_t>(offset + static_cast<size_t>(it - run.begin())), nullptr);
        ++it;
      }
    }
  }

  // Bold, italic, strike and underline count their open tags, so after two opening tags and one
  // closing tag the style still holds. A closing tag with nothing open is ignored.
  void Tag(const RichTextTag& tag, size_t offset) {
    using Kind = RichTextTag::Kind;
    switch (tag.kind) {
      case Kind::Bold:
        mBold += tag.closing ? (mBold > 0 ? -1 : 0) : 1;
        break;
      case Kind::Italic:
        mItalic += tag.closing ? (mItalic > 0 ? -1 : 0) : 1;
        break;
      case Kind::Strike:
        mStrike += tag.closing ? (mStrike > 0 ? -1 : 0) : 1;
        break;
      case Kind::Underline:
        mUnderline += tag.closing ? (mUnderline > 0 ? -1 : 0) : 1;
        break;
      case Kind::Color:
        if (!tag.closing) mColors.push_back(tag.color);
        else if (!mColors.empty()) mColors.pop_back();
        break;
      case Kind::Size:
        // A percentage is taken of the base size, not of the enclosing tag: with base 28, 50%
        // gives 14 even inside a size of 40.
        if (!tag.closing) mSizes.push_back(tag.percent ? mBase.size * tag.size / 100.0f : tag.size);
        else if (!mSizes.empty()) mSizes.pop_back();
        break;
      case Kind::Sprite:
        // A sprite without height is left out because Build divides by the height to get its
        // width.
        if (const Sprite* sprite = SpriteAtlas::FindRichTextOrLogMissing(tag.spriteName);
            sprite && sprite->rect.height > 0.0f)
          Push(kLayoutObjectReplacement, static_cast<uint32_t>(offset), sprite);
        break;
      case Kind::Font:
      case Kind::Material:
      case Kind::Quad:
        break;
    }
  }

 private:
  void Push(char32_t c, uint32_t source, const Sprite* sprite) {
    // Starts from the base each time, so a closing tag cannot take away the bold or italic that
    // the settings ask for.
    LayoutStyle style = mBase;
    style.bold = mBase.bold || mBold > 0;
    style.italic = mBase.italic || mItalic > 0;
    style.strike = mStrike > 0;
    style.underline = mUnderline > 0;
    if (!mColors.empty()) style.paint = TextLayout::Paint{mColors.back(), true};
    if (!mSizes.empty()) style.size = mSizes.back();
    // Only the last style is compared. Plain, bold, then plain text therefore makes three entries,
    // the third equal to the first.
    if (!(style == mStyles.back())) mStyles.push_back(style);
    LayoutChar ch;
    ch.code = c;
    ch.source = source;
    ch.style = static_cast<int>(mStyles.size()) - 1;
    ch.sprite = sprite;
    mChars.push_back(ch);
  }

  std::vector<LayoutChar>& mChars;
  std::vector<LayoutStyle>& mStyles;
  LayoutStyle mBase;
  int mBold = 0, mItalic = 0, mStrike = 0, mUnderline = 0;
  std::vector<Color32> mColors;
  std::vector<float> mSizes;
};

// The face of each character: the first face of its chain that has it; marks and
// spaces keep the face before them when it has them too.
void LayoutAssignFaces(std::vector<LayoutChar>& chars, const std::vector<LayoutStyle>& styles,
                       std::string_view family) {
  // Forgotten at sprites and line breaks, so a mark or space after one of them searches the chain
  // afresh.
  const Font* previous = nullptr;
  for (LayoutChar& ch : chars) {
    if (ch.sprite || ch.code == '\n') {
      previous = nullptr;
      continue;
    }
    const std::vector<const Font*>& chain = FontLibrary::Chain(family, styles[static_cast<size_t>(ch.style)].bold);
    // Without any face the character keeps a null font: it takes no width and draws nothing.
    if (chain.empty()) continue;
    const bool attached = LayoutIsAttached(ch.code) || LayoutIsSpace(ch.code);
    // The weight must match too. A space after the end of a bold stretch goes back to the regular
    // chain instead of staying in the bold face.
    if (attached && previous && previous->bold() == chain.front()->bold() && previous->GlyphIndex(ch.code) != 0) {
      ch.font = previous;
      continue;
    }
    // Stays the choice when no face of the chain has the character.
    ch.font = chain.front();
    for (const Font* face : chain)
      if (face->GlyphIndex(ch.code) != 0) {
        ch.font = face;
        break;
      }
    previous = ch.font;
  }
}

// Shapes each run of one face and style, giving every character its glyphs and
// advance; a cluster of several characters belongs to its first.
void LayoutShape(std::vector<LayoutChar>& chars, const std::vector<LayoutStyle>& styles,
                 std::vector<LayoutShapedGlyph>& glyphs) {
  // One buffer serves all calls and is never freed, which is one reason why layout must stay on
  // one thread.
  static hb_buffer_t* buffer = hb_buffer_create();
  std::vector<uint32_t> codes(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) codes[i] = static_cast<uint32_t>(chars[i].code);
  size_t i = 0;
  while (i < chars.size()) {
    const LayoutChar& first = chars[i];
    size_t end = i + 1;
    // A change of style ends the run even when the face stays the same, so no ligature or kerning
    // spans a change of colour or size.
    if (first.font)
      while (end < chars.size() && chars[end].font == first.font && chars[end].style == first.style) ++end;
    if (!first.font) {
      i = end;
      continue;
    }
    hb_buffer_clear_contents(buffer);
    // The whole text is passed with the run's range, so HarfBuzz sees the neighbouring characters
    // as context, and the clusters it reports are indices into chars.
    hb_buffer_add_codepoints(buffer, codes.data(), static_cast<int>(codes.size()), static_cast<unsigned>(i),
                             static_cast<int>(end - i));
    // Clearing the buffer also reset its direction and script. The guess fills in only what is
    // unset, so left-to-right must be set before it.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(first.font->hbFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // From design units to canvas units: at size 28 with 1000 units per em, an advance of 500
    // becomes 14.
    const float scale = styles[static_cast<size_t>(first.style)].size / static_cast<float>(first.font->unitsPerEm());
    for (unsigned g = 0; g < count; ++g) {
      // When "fi" becomes one glyph, "f" owns it with the full advance, and "i" keeps no glyphs
      // and an advance of 0.
      const size_t owner = std::clamp<size_t>(info[g].cluster, i, end - 1);
      LayoutChar& ch = chars[owner];
      if (ch.glyphCount == 0) ch.firstGlyph = static_cast<int>(glyphs.size());
      // Glyphs of one cluster are contiguous in a left-to-right run.
      ++ch.glyphCount;
      LayoutShapedGlyph shaped;
      shaped.glyph = info[g].codepoint;
      shaped.advance = static_cast<float>(pos[g].x_advance) * scale;
      shaped.dx = static_cast<float>(pos[g].x_offset) * scale;
      shaped.dy = static_cast<float>(pos[g].y_offset) * scale;
      ch.advance += shaped.advance;
      glyphs.push_back(shaped);
    }
    i = end;
  }
}

// Greedy line breaking; each line ends before its "\n" or where it wrapped.
void LayoutBreakLines(const std::vector<LayoutChar>& chars, float maxWidth, std::vector<LayoutLine>& lines) {
  const int n = static_cast<int>(chars.size());
  int start = 0, lastBreak = -1;
  float width = 0.0f;
  // Closes the line at `end` and starts the next at `next`. The two differ only at a "\n", which
  // belongs to neither line.
  const auto finish = [&](int end, int next) {
    LayoutLine line;
    line.start = start;
    line.end = end;
    lines.push_back(line);
    start = next;
    lastBreak = -1;
    width = 0.0f;
  };
  for (int i = 0; i < n; ++i) {
    const LayoutChar& ch = chars[static_cast<size_t>(i)];
    if (ch.code == '\n') {
      finish(i, i + 1);
      continue;
    }
    // Noted before the width test, so the character that overflows can itself start the next line.
    if (i > start && LayoutCanBreak(chars[static_cast<size_t>(i - 1)].code, ch.code)) lastBreak = i;
    width += ch.advance;
    // Trailing spaces hang past the edge; the word after them wraps. What is left of a
    // wrapped word may still be too wide, and breaks again before this character.
    while (width > maxWidth + kLayoutSlack && i > start && !LayoutIsSpace(ch.code)) {
      // With advances of 10 and a width of 35, "a bcde" overflows at "c" and breaks before "b".
      // The rest, "bcde", overflows at "e" with no break noted, so it is cut there: "a ", "bcd",
      // "e". A line holds at least one character, which ends the loop.
      const int end = lastBreak > start ? lastBreak : i;
      finish(end, end);
      // The new line already holds the characters from its start up to this one, so their advances
      // are counted again.
      for (int k = start; k <= i; ++k) width += chars[static_cast<size_t>(k)].advance;
    }
  }
  // The last line is added even when empty: an empty text has one line, and "a\n" has two.
  finish(n, n);
}

}  // namespace

// Results of an earlier call are dropped first, so one object can be built again and again.
void TextLayout::Build(std::string_view text, const TextSettings& settings) {
  mGlyphs.clear();
  mSprites.clear();
  mRules.clear();
  mLines.clear();
  mCharacters.clear();
  mSize = glm::vec2(0.0f);

  LayoutStyle base;
  base.size = std::max(0.0f, settings.fontSize);
  base.bold = settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
  base.italic = settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;

  std::vector<LayoutChar> chars;
  std::vector<LayoutStyle> styles;
  LayoutReader reader(chars, styles, base);
  if (settings.richText)
    RichText::Scan(
        text, [&](std::string_view run, size_t offset) { reader.Text(run, offset); },
        [&](const RichTextTag& tag, size_t offset) { reader.Tag(tag, offset); });
  else reader.Text(text, 0);

  LayoutAssignFaces(chars, styles, settings.font);
  std::vector<LayoutShapedGlyph> shaped;
  LayoutShape(chars, styles, shaped);

  // Line metrics come from the chain's first face, so every line of a size is as tall
  // whatever faces its characters took.
  const std::vector<const Font*>& chain = FontLibrary::Chain(settings.font, base.bold);
  // Null when the chain is empty. Lines then have no height, and sprites and strokes are not
  // placed.
  const Font* metrics = chain.empty() ? nullptr : chain.front();
  // A sprite is as tall as the ascent and keeps its proportions: at size 20 with ascent 0.9, a 64
  // by 32 sprite is 18 high and 36 wide. This must be known before the lines are broken.
  for (LayoutChar& ch : chars)
    if (ch.sprite && metrics)
      ch.advance = styles[static_cast<size_t>(ch.style)].size * metrics->ascent() * ch.sprite->rect.width /
                   ch.sprite->rect.height;

  const glm::vec2 rect = glm::max(settings.rectSize, glm::vec2(0.0f));
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  std::vector<LayoutLine> lines;
  LayoutBreakLines(chars, wrap ? rect.x : std::numeric_limits<float>::infinity(), lines);

  const float spacing = settings.lineSpacing;
  float total = 0.0f;
  size_t kept = 0;
  for (LayoutLine& line : lines) {
    // The largest size on the line sets its height. An empty line takes the size of the "\n" that
    // ends it, or at the end of the text the last style's size.
    float size = 0.0f;
    for (int i = line.start; i < line.end; ++i)
      size = std::max(size, styles[static_cast<size_t>(chars[static_cast<size_t>(i)].style)].size);
    if (line.start == line.end)
      size = line.start < static_cast<int>(chars.size())
                 ? styles[static_cast<size_t>(chars[static_cast<size_t>(line.start)].style)].size
                 : styles.back().size;
    // Trailing spaces do not count in the width, so they do not shift a centred or right-aligned
    // line.
    line.visibleEnd = line.end;
    while (line.visibleEnd > line.start && LayoutIsSpace(chars[static_cast<size_t>(line.visibleEnd - 1)].code))
      --line.visibleEnd;
    for (int i = line.start; i < line.visibleEnd; ++i) line.width += chars[static_cast<size_t>(i)].advance;
    if (metrics) {
      line.ascent = size * metrics->ascent();
      line.descent = size * metrics->descent();
      line.height = size * metrics->lineHeight() * spacing;
    }
    // The first line that does not fit ends the loop, and later ones go with it even if they are
    // smaller. With height 60 and lines of 28, two stay. When the first is already too tall,
    // nothing is shown and the size is zero.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && total + line.height > rect.y + kLayoutSlack) break;
    total += line.height;
    mSize.x = std::max(mSize.x, line.width);
    ++kept;
  }
  lines.resize(kept);
  mSize.y = total;

  // The enum counts by rows of three: MiddleRight is 5, so 5 % 3 = 2 gives x 1.0 and 5 / 3 = 1
  // gives y 0.5.
  const int anchor = std::clamp(static_cast<int>(settings.alignment), 0, 8);
  const float alignX = static_cast<float>(anchor % 3) * 0.5f;
  const float alignY = static_cast<float>(anchor / 3) * 0.5f;
  // With y up, a rectangle 100 high and 40 of text in the middle row, the top is 100 - 60 * 0.5 =
  // 70. Text taller than the rectangle makes the difference negative and spills over the top for
  // the lower row.
  float top = rect.y - (rect.y - total) * alignY;
  for (const LayoutLine& line : lines) {
    Line out;
    out.firstCharacter = static_cast<int>(mCharacters.size());
    out.x = (rect.x - line.width) * alignX;
    out.top = top;
    out.height = line.height;
    out.baseline = top - line.ascent;
    out.width = line.width;
    float pen = out.x;
    int strikeRule = -1, underlineRule = -1;  // the strokes still growing, into mRules
    const LayoutStyle* ruled = nullptr;       // the style they were drawn with
    for (int i = line.start; i < line.end; ++i) {
      const LayoutChar& ch = chars[static_cast<size_t>(i)];
      const LayoutStyle& style = styles[static_cast<size_t>(ch.style)];
      // Trailing spaces get a box too, so a line's characters can reach past its width.
      mCharacters.push_back(
          Character{ch.source, UIRect{pen, out.baseline - line.descent, ch.advance, line.ascent + line.descent}});
      float glyphPen = pen;
      for (int g = ch.firstGlyph; g < ch.firstGlyph + ch.glyphCount; ++g) {
        const LayoutShapedGlyph& s = shaped[static_cast<size_t>(g)];
        mGlyphs.push_back(Glyph{
            {glyphPen + s.dx, out.baseline + s.dy}, style.size, ch.font->id(), s.glyph, style.italic, style.paint});
        glyphPen += s.advance;
      }
      if (ch.sprite && metrics)
        mSprites.push_back(InlineSprite{ch.sprite,
                                        UIRect{pen, out.baseline, ch.advance, style.size * metrics->ascent()},
                                        SpritePaint(style.paint)});

      // Strokes run under the visible characters, one per stretch of one colour and size.
      if (!(ruled && ruled->paint == style.paint && ruled->size == style.size)) strikeRule = underlineRule = -1;
      // Points into styles, which no longer grows at this stage.
      ruled = &style;
      if (i < line.visibleEnd && metrics) {
        // `open` is an index, not a pointer, because mRules may move as it grows. A stroke starts
        // with no width, and each further character stretches it to its own right edge. A
        // character without the style closes it, so the next one with it starts a new stroke.
        const auto stroke = [&](int& open, bool on, float offset, float thickness) {
          if (!on) {
            open = -1;
            return;
          }
          if (open < 0) {
            // The offset gives the stroke's upper edge: baseline 50, size 20, offset -0.1 and
            // thickness 0.05 make a stroke from 47 to 48.
            const float y = out.baseline + style.size * offset;
            mRules.push_back(Rule{UIRect{pen, y - style.size * thickness, 0.0f, style.size * thickness}, style.paint});
            open = static_cast<int>(mRules.size()) - 1;
          }
          UIRect& r = mRules[static_cast<size_t>(open)].rect;
          r.width = pen + ch.advance - r.x;
        };
        stroke(strikeRule, style.strike, metrics->strikeoutOffset(), metrics->strikeoutSize());
        stroke(underlineRule, style.underline, metrics->underlineOffset(), metrics->underlineSize());
      }
      pen += ch.advance;
    }
    out.characterCount = static_cast<int>(mCharacters.size()) - out.firstCharacter;
    mLines.push_back(out);
    // The height includes the line spacing, so the spacing moves the next line but not this line's
    // own baseline.
    top -= line.height;
  }
}
