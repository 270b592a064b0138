#include "platform/Text.h"

#include <array>

#include "platform/ComponentRegistry.h"

namespace {

bool IsKnownTag(std::string_view body) {
  if (!body.empty() && body.front() == '/') body.remove_prefix(1);
  size_t end = body.find_first_of("= ");
  std::string_view name = body.substr(0, end);
  static constexpr std::array<std::string_view, 10> kTags = {"b",    "i",        "u",      "s",   "color",
                                                             "size", "material", "sprite", "font", "quad"};
  for (std::string_view tag : kTags)
    if (name == tag) return true;
  return false;
}

}  // namespace

std::string Text::StripTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos && IsKnownTag(text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

std::string Text::ReadableText() const { return mRichText ? StripTags(mText) : mText; }

void Text::Register() {
  ComponentRegistry::Register<Text>("Text")
      .Property<std::string>("text", &Text::SetText, &Text::text)
      .Property<bool>("richText", &Text::SetRichText, &Text::richText)
      .Property<glm::vec4>("color", &Text::SetColor, &Text::color)
      .Property<bool>("raycastTarget", &Text::SetRaycastTarget, &Text::raycastTarget);
}
