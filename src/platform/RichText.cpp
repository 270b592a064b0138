/*
 * Decides whether the text between '<' and '>' is a known tag and reads its value. Scan calls
 * ParseTag for each candidate, and a false result leaves the characters in the surrounding text
 * run, so a refusal here means the tag stays in the text as written. ParseTag splits the body into
 * a name and the rest, then hands values to the colour, size and attribute readers. Sprite names
 * are views into the caller's text, which must outlive the tag.
 */
#include "platform/RichText.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/TextParse.h"

namespace {

// A value without the quotes it may be written in.
std::string_view RichTextUnquote(std::string_view value) {
  // The length check keeps a lone quote character from counting as both the opening and the
  // closing quote.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

struct RichTextNamedColor {
  std::string_view name;
  Color32 color;
};

constexpr std::array<RichTextNamedColor, 22> kRichTextColors = {{
    {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},           {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},         {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}}, {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},   {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},       {"silver", {192, 192, 192, 255}},    {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
}};

bool RichTextReadColor(std::string_view value, Color32& out) {
  if (value.empty()) return false;
  if (value.front() != '#') {
    for (const RichTextNamedColor& named : kRichTextColors)
      if (TextParse::EqualsIgnoreAsciiCase(named.name, value)) {
        out = named.color;
        return true;
      }
    return false;
  }
  uint8_t rgba[4];
  if (!TextParse::TryParseHexColor(value.substr(1), rgba)) return false;
  out = Color32{rgba[0], rgba[1], rgba[2], rgba[3]};
  return true;
}

bool RichTextReadSize(std::string_view value, float& size, bool& percent) {
  percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  if (value.empty()) return false;
  float v = 0.0f;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  // The whole value must be a number: "150%" gives 150 with percent set, while "12px" stops at 'p'
  // and is refused. Writing the lower bound as !(v >= 0) also refuses NaN, which a test for v < 0
  // would let through.
  if (ec != std::errc() || end != value.data() + value.size() || !(v >= 0.0f) || v > 100000.0f) return false;
  size = v;
  return true;
}

// The value of attribute `name` in "name=value other=..." (quoted values may hold
// spaces); empty when absent.
std::string_view RichTextAttribute(std::string_view attributes, std::string_view name) {
  size_t i = 0;
  while (i < attributes.size()) {
    while (i < attributes.size() && attributes[i] == ' ') ++i;
    // Looking up name in " index=3 name='a b'", the first pass reads key index with value 3 and
    // moves on to the space after it; the second pass finds name and returns a b.
    const size_t eq = attributes.find('=', i);
    if (eq == std::string_view::npos) return {};
    const std::string_view key = TextParse::Trim(attributes.substr(i, eq - i));
    size_t start = eq + 1, end = start;
    if (start < attributes.size() && (attributes[start] == '"' || attributes[start] == '\'')) {
      end = attributes.find(attributes[start], start + 1);
      // Steps past the closing quote so that RichTextUnquote sees both; an unclosed quote takes
      // everything up to the end and keeps its opening mark.
      end = end == std::string_view::npos ? attributes.size() : end + 1;
    } else {
      end = attributes.find(' ', start);
      if (end == std::string_view::npos) end = attributes.size();
    }
    if (key == name) return RichTextUnquote(attributes.substr(start, end - start));
    i = end;
  }
  return {};
}

}  // namespace

bool RichText::ParseTag(std::string_view body, RichTextTag& out) {
  RichTextTag tag;
  // The short colour form "<#RRGGBB>", closed by "</color>", as the attribute lines write it.
  if (!body.empty() && body.front() == '#') {
    tag.kind = RichTextTag::Kind::Color;
    if (!RichTextReadColor(body, tag.color)) return false;
    out = tag;
    return true;
  }
  tag.closing = !body.empty() && body.front() == '/';
  if (tag.closing) body.remove_prefix(1);
  const size_t nameEnd = body.find_first_of("= ");
  const std::string_view name = body.substr(0, nameEnd);
  // The separator stays in rest, which tells "color=red" (rest "=red") from "sprite name=x" (rest
  // " name=x"). Without a leading '=' the value is empty, so "color red" is refused.
  const std::string_view rest = nameEnd == std::string_view::npos ? std::string_view() : body.substr(nameEnd);
  const std::string_view value = !rest.empty() && rest.front() == '=' ? RichTextUnquote(rest.substr(1)) : "";

  static constexpr std::array<std::pair<std::string_view, RichTextTag::Kind>, 4> kFlags = {{
      {"b", RichTextTag::Kind::Bold},
      {"i", RichTextTag::Kind::Italic},
      {"u", RichTextTag::Kind::Underline},
      {"s", RichTextTag::Kind::Strike},
  }};
  for (auto [flag, kind] : kFlags)
    if (name == flag) {
      // Flags take no value, whether opening or closing: "b=1" stays text.
      if (!rest.empty()) return false;
      tag.kind = kind;
      out = tag;
      return true;
    }

  if (name == "color") {
    tag.kind = RichTextTag::Kind::Color;
    if (!(tag.closing ? rest.empty() : RichTextReadColor(value, tag.color))) return false;
  } else if (name == "size") {
    tag.kind = RichTextTag::Kind::Size;
    if (!(tag.closing ? rest.empty() : RichTextReadSize(value, tag.size, tag.percent))) return false;
  } else if (name == "sprite") {
    if (tag.closing) return false;
    tag.kind = RichTextTag::Kind::Sprite;
    // Both "sprite=x" and "sprite name=x" work; a sprite without a name is still accepted, with
    // spriteName left empty.
    tag.spriteName = !rest.empty() && rest.front() == '=' ? value : RichTextAttribute(rest, "name");
  } else if (name == "font" || name == "material") {
    tag.kind = name == "font" ? RichTextTag::Kind::Font : RichTextTag::Kind::Material;
  } else if (name == "quad") {
    if (tag.closing) return false;
    tag.kind = RichTextTag::Kind::Quad;
  } else {
    return false;
  }
  out = tag;
  return true;
}
