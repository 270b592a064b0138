#pragma once
// A text label: the string it shows, with rich-text tags kept as written. Headless:
// nothing is drawn; screens and tests read the text back.

#include <string>

#include "platform/Component.h"

class Text : public Component {
 public:
  const std::string& text() const { return mText; }
  void SetText(std::string text) { mText = std::move(text); }
  bool richText() const { return mRichText; }
  void SetRichText(bool rich) { mRichText = rich; }

  static void Register();

 private:
  std::string mText;
  bool mRichText = true;
};
