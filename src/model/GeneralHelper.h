#pragma once
// GeneralHelper: the display texts of a mail (title and body by mail type) and of a
// team's name, from the localisation lookup; the texts the server wrote (a mail's own
// title and body, a team's own name) come escaped for a rich-text label.

#include <string>
#include <string_view>

namespace DataStructure {
class MailInstance;
class TeamInstance;
}  // namespace DataStructure

class GeneralHelper {
 public:
  static std::string GetMailTitle(const DataStructure::MailInstance& mail);
  static std::string GetMailText(const DataStructure::MailInstance& mail);
  // The text with "{0}" (and "{1}" when both are present) filled with the mail's two
  // numbers, written with group separators and no decimals; any other text unchanged.
  static std::string MailStringAutoFill(const DataStructure::MailInstance& mail, std::string_view text);
  // Whether any of the four attachment places holds merchandise.
  static bool MailHasAttachment(const DataStructure::MailInstance& mail);
  // Teams 101 to 215 are named by their localised key; others by their own name, or
  // the localised default name with the id.
  static std::string GetTeamNameString(const DataStructure::TeamInstance& team);
};
