#pragma once
// A text label: the string it shows, with rich-text tags kept as written. Headless:
// nothing is drawn; screens and tests read the text back, tags and all through text()
// or as the reader would see it through ReadableText().

#include <string>
#include <string_view>

#include "platform/Graphic.h"

class Text : public Graphic {
 public:
  const std::string& text() const { return mText; }
  void SetText(std::string text) { mText = std::move(text); }
  bool richText() const { return mRichText; }
  void SetRichText(bool rich) { mRichText = rich; }

  // The text without its rich-text tags when richText is set; as written otherwise.
  std::string ReadableText() const;
  // Removes the known rich-text tags (b, i, u, s, color, size, font, material, sprite,
  // quad); any other "<...>" is left, since it is text the label shows.
  static std::string StripTags(std::string_view text);

  static void Register();

 private:
  std::string mText;
  bool mRichText = true;
};
