#include "core/ConfigReader.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/Resources.h"
#include "platform/TextParse.h"

namespace {


std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Cuts at every separator, dropping empty pieces.
std::vector<std::string_view> Cut(std::string_view line) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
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
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);

    line = TextParse::TrimStart(line);
    if (line.starts_with("-") || line.starts_with("//")) continue;
    std::vector<std::string_view> pieces = Cut(line);
    if (pieces.size() < 2) continue;
    pairs[Lower(TextParse::Trim(pieces[0]))] = std::string(TextParse::Trim(pieces[1]));
  }
  return pairs;
}
