#pragma once
// BulletinText: the server operator's notice board text, cut into titled sections.
//
//   N                      the number of sections (blanks ignored)
//   then N times:
//   expanded               > 0: the section starts open
//   stamp[TAB link[TAB…]]  a 64-bit time stamp (must parse), an optional link
//   title                  blanks at both ends removed
//   body lines…            unchanged, up to a line that is exactly "-"
//
// The body is its lines each followed by "\n". The text is the server's: a first line
// that is not a number gives no section; a flag or stamp that does not parse, or the
// text's end, ends the reading with the sections complete so far (a section cut short
// before its "-" keeps the body read up to the end).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BulletinText {
 public:
  struct Section {
    bool expanded = false;
    int64_t timestamp = 0;
    std::string title;
    std::string body;
    std::string link;
    bool operator==(const Section&) const = default;
  };

  // The text is read up to its first kMaxTextBytes bytes (cut at a UTF-8 character
  // boundary, logged): a notice board's text is a few pages, and a label laid out and
  // drawn from a text of megabytes would hold the screen.
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;

  static std::vector<Section> Parse(std::string_view text);
};
