#pragma once
// A label's text as a reader sees it: its rich-text tags taken away, and the zero-width
// spaces that keep an escaped '<' from opening a tag dropped. A relayed "<b>x" shown
// escaped reads "<b>x"; read as markup, it would read "x". "<missing>" without a label.

#include <string>

#include "platform/Text.h"

inline std::string ShownText(const Text* label) {
  if (!label) return "<missing>";
  std::string shown = label->ReadableText();
  for (size_t at; (at = shown.find("\u200B")) != std::string::npos;) shown.erase(at, 3);
  return shown;
}
