/*
 * Reads the notice text line by line in a fixed order and adds a section only after its flag,
 * stamp and title lines were read; a failure before that drops the unfinished section and keeps
 * the earlier ones.
 */
#include "hub/BulletinText.h"

#include "platform/Log.h"
#include "platform/TextEncoding.h"
#include "platform/TextParse.h"

namespace {

bool ParseInt64(std::string_view text, int64_t& out) { return TextParse::TryParseExact(TextParse::Trim(text), out); }

}  // namespace

std::vector<BulletinText::Section> BulletinText::Parse(std::string_view text) {
  std::vector<Section> sections;
  if (text.size() > kMaxTextBytes) {
    Log::Warning("bulletin: the text of {0} bytes is read up to its first {1}", text.size(), kMaxTextBytes);
    text = TextEncoding::Utf8Prefix(text, kMaxTextBytes);
  }
  // Only line feeds end a line here: a lone CR belongs to the body as it stands.
  TextParse::Lines lines(TextParse::WithoutByteOrderMark(text), TextParse::LineEnds::Lf);
  std::string_view line;
  int32_t count = 0;
  if (!lines.Next(line) || !TextParse::TryParseInt32(line, count)) return sections;
  for (int32_t i = 0; i < count; ++i) {
    Section section;
    int32_t flag = 0;
    if (!lines.Next(line) || !TextParse::TryParseInt32(line, flag)) break;
    section.expanded = flag > 0;

    if (!lines.Next(line)) break;
    const std::size_t tab = line.find('\t');
    // With no tab, find gives npos and substr takes the whole line, so a stamp alone is accepted.
    if (!ParseInt64(line.substr(0, tab), section.timestamp)) break;
    if (tab != std::string_view::npos) {
      std::string_view rest = line.substr(tab + 1);
      // For "5", tab, "abc", tab, "x" the link is "abc"; what follows the second tab is ignored.
      section.link = std::string(rest.substr(0, rest.find('\t')));
    }

    if (!lines.Next(line)) break;
    section.title = std::string(TextParse::Trim(line));

    // The comparison is exact, so a dash followed by a blank stays in the body.
    while (lines.Next(line) && line != "-") {
      section.body.append(line);
      section.body.push_back('\n');
    }
    sections.push_back(std::move(section));
  }
  return sections;
}
