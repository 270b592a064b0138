/*
 * Turns key=value text into a map with lower-case keys: Parse fetches the resource, ParseText
 * walks its lines and Cut splits each one.
 */
#include "core/ConfigReader.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/Resources.h"
#include "platform/TextParse.h"

namespace {

// Cuts at every separator, dropping empty pieces.
std::vector<std::string_view> Cut(std::string_view line) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  // After a trailing separator start equals the size, where substr still gives a valid empty
  // piece.
  while (start <= line.size()) {
    size_t next = std::string_view::npos;
    size_t sepLength = 0;
    for (const std::string& sep : ConfigReader::filedSeprator) {
      size_t at = line.find(sep, start);
      if (at < next) {
        next = at;
        sepLength = sep.size();
      }
    }
    std::string_view piece = line.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (next == std::string_view::npos) break;
    // A separator must not be empty, or start would never advance.
    start = next + sepLength;
  }
  return pieces;
}

}  // namespace

std::map<std::string, std::string> ConfigReader::Parse(const std::string& file) {
  std::optional<std::string> text = Resources::LoadText(file);
  if (!text) throw std::runtime_error("config text \"" + file + "\" not found");
  return ParseText(*text);
}

std::map<std::string, std::string> ConfigReader::ParseText(const std::string& text) {
  std::map<std::string, std::string> pairs;
  TextParse::ForEachLine(text, TextParse::LineEnds::Lf, [&](std::string_view line) {
    line = TextParse::TrimStart(line);
    if (line.starts_with("-") || line.starts_with("//")) return;
    std::vector<std::string_view> pieces = Cut(line);
    // "key=" yields one piece and is skipped, so it reads like an absent key.
    if (pieces.size() < 2) return;
    // "a=b=c" stores "b", so a value cannot contain "=".
    pairs[TextParse::AsciiLower(TextParse::Trim(pieces[0]))] = std::string(TextParse::Trim(pieces[1]));
  });
  return pairs;
}
