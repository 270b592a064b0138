#pragma once
// The rich-text tags a text may carry, read in one place for the layout and for the
// tag-free reading: <b>, <i>, <u>, <s>, <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> and its
// short form <#RRGGBB>,
// <size=N> (canvas units) and <size=N%> (of the text's font size), <sprite name="x">,
// and <font=...>, <material=...> and <quad ...>, which are known but change nothing
// drawn. Each but sprite and quad has a closing form ("</color>"). Anything else
// between '<' and '>', a known name with an unreadable value included, is text.
// Users: platform (Text, TextLayout).

#include <cstddef>
#include <string_view>

#include "platform/Color32.h"

struct RichTextTag {
  enum class Kind { Bold, Italic, Underline, Strike, Color, Size, Sprite, Font, Material, Quad };
  Kind kind = Kind::Bold;
  bool closing = false;
  Color32 color;      // Color
  float size = 0.0f;  // Size: canvas units, or a percentage when percent
  bool percent = false;
  std::string_view spriteName;  // Sprite
};

class RichText {
 public:
  // Reads the text between '<' and '>'; false when it is not a known tag.
  static bool ParseTag(std::string_view body, RichTextTag& out);

  // Walks a text in order: onText(run, offset) for each run of text between tags and
  // onTag(tag, offset) for each known tag, offsets being byte offsets into `text`.
  template <class OnText, class OnTag>
  static void Scan(std::string_view text, OnText&& onText, OnTag&& onTag) {
    size_t runStart = 0, i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        const size_t close = text.find('>', i + 1);
        RichTextTag tag;
        if (close != std::string_view::npos && ParseTag(text.substr(i + 1, close - i - 1), tag)) {
          if (i > runStart) onText(text.substr(runStart, i - runStart), runStart);
          onTag(tag, i);
          i = runStart = close + 1;
          continue;
        }
      }
      ++i;
    }
    if (text.size() > runStart) onText(text.substr(runStart), runStart);
  }
};
