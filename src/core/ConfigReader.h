#pragma once
// Reads the key=value configuration texts that ship inside the application.

#include <map>
#include <string>
#include <vector>

class ConfigReader {
 public:
  // Separators that cut a configuration line.
  static inline const std::vector<std::string> filedSeprator = {"="};

  // Parses the text resource at path (relative to the application's resources, no
  // extension). Lines are left-trimmed; lines starting with "-" or "//" are comments;
  // a line is cut at every "=" dropping empty pieces, the first piece (trimmed and
  // lower-cased) is the key and the second (trimmed) the value; lines with fewer than
  // two pieces are skipped and a later key replaces an earlier one. Throws
  // std::runtime_error when the resource does not exist.
  static std::map<std::string, std::string> Parse(const std::string& file);
  // The same rules over a text already in memory.
  static std::map<std::string, std::string> ParseText(const std::string& text);
};
