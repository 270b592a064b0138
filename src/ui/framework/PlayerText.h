#pragma once
// PlayerText: text that players or the server write, on its way in and out.
//
// In: the name filters of text inputs (nicknames, team names) refuse a text before it
// is sent when it holds a control or formatting character (C0, DEL, C1, line and
// paragraph separators, bidirectional overrides and isolates), a '<' or '>' (rich-text
// markup), or bytes that are not UTF-8.
//
//   UISystemTextInput::Show(title, 16, prompt)->filter(PlayerText::NameFilter(
//       [](const std::string& name) { /* send the request */ return true; }));
//
// Out: a relayed text shown in a rich-text label is cut to a number of characters,
// stripped of control characters and escaped, so that it can neither open a tag nor
// break or flood the line it sits in.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class PlayerText {
 public:
  // Characters kept of a relayed player name (nicknames, opponents, guild names).
  static constexpr std::size_t kNameCap = 32;
  // Characters kept of a relayed server notice.
  static constexpr std::size_t kNoticeCap = 160;

  // Whether a typed name may be sent: valid UTF-8 with no control or formatting
  // character and no '<' or '>'. The empty text passes (the input ignores it).
  static bool IsAcceptableName(std::string_view text);
  // A filter for UISystemTextInput: refuses what IsAcceptableName refuses, else hands
  // the text to send (may be empty) and answers what it answers (true when empty).
  static std::function<bool(const std::string&)> NameFilter(std::function<bool(const std::string&)> send);

  // At most maxChars characters of the text, control and formatting characters
  // dropped, invalid bytes as U+FFFD, escaped for a rich-text label.
  static std::string ForRichText(std::string_view text, std::size_t maxChars);
  // A relayed name (a nickname, a guild's or a team's name) for a label: ForRichText
  // at kNameCap. Every label showing a name from the server or another player takes it.
  static std::string Name(std::string_view text) { return ForRichText(text, kNameCap); }
};
