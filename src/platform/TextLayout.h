#pragma once
// A text laid out in a rectangle: shaped by HarfBuzz in the fonts' design units and
// scaled linearly to the font size, so the layout in canvas units is the same at every
// screen resolution and with or without a renderer. Rich-text tags (RichText.h) set
// colour, size, bold, italic, strike-through, underline and inline sprites. Lines break
// greedily at spaces and between CJK characters (never before closing punctuation such
// as "，。、）" nor after opening punctuation), a word longer than the line by
// characters, and at "\n". Positions are in canvas units from the rectangle's
// lower-left corner, y up. Main-thread only.
// Users: platform (the Text component; the renderer through it).

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Color32.h"
#include "platform/RectTransform.h"
#include "platform/TextAnchor.h"

struct Sprite;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
// Wrap breaks lines at the rectangle's width; Overflow only at "\n".
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Truncate drops the lines that reach below the rectangle; Overflow keeps them.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextSettings {
  std::string_view font;   // family; "" for the default families
  float fontSize = 28.0f;  // canvas units per em
  FontStyle fontStyle = FontStyle::Normal;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1.0f;  // multiplies the distance between baselines
  glm::vec2 rectSize{0.0f};
};

class TextLayout {
 public:
  // A colour set by a <color> tag (tagged), else the graphic's own colour.
  struct Paint {
    Color32 color;
    bool tagged = false;
    friend bool operator==(const Paint&, const Paint&) = default;
  };
  struct Glyph {
    glm::vec2 origin{0.0f};  // the glyph's pen position on the baseline
    float fontSize = 0.0f;
    int font = 0;         // Font::id()
    uint32_t glyph = 0;   // glyph index in that face
    bool italic = false;  // drawn skewed
    Paint paint;
  };
  struct InlineSprite {
    const Sprite* sprite = nullptr;  // valid while SpriteAtlas::generation() is unchanged
    UIRect rect;                     // its lower edge on the baseline
    Paint paint;
  };
  // A strike-through or underline stroke.
  struct Rule {
    UIRect rect;
    Paint paint;
  };
  struct Line {
    int firstCharacter = 0;  // into characters()
    int characterCount = 0;
    float x = 0.0f;  // left end of the line
    float top = 0.0f;
    float height = 0.0f;  // distance to the next line's top, line spacing applied
    float baseline = 0.0f;
    float width = 0.0f;  // without trailing spaces
  };
  // A character shown (line breaks are not): its byte offset in the source text, and
  // its box: the pen advance wide, from the line's descent to its ascent.
  struct Character {
    uint32_t source = 0;
    UIRect box;
  };

  void Build(std::string_view text, const TextSettings& settings);

  const std::vector<Glyph>& glyphs() const { return mGlyphs; }
  const std::vector<InlineSprite>& sprites() const { return mSprites; }
  const std::vector<Rule>& rules() const { return mRules; }
  const std::vector<Line>& lines() const { return mLines; }
  const std::vector<Character>& characters() const { return mCharacters; }
  // The widest line and the lines' total height.
  glm::vec2 size() const { return mSize; }

 private:
  std::vector<Glyph> mGlyphs;
  std::vector<InlineSprite> mSprites;
  std::vector<Rule> mRules;
  std::vector<Line> mLines;
  std::vector<Character> mCharacters;
  glm::vec2 mSize{0.0f};
};
