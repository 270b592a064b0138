#pragma once
// ConstellationLayoutFile: the text form of the constellation table that the designers'
// constellation editor saves and loads, "ConstellationData.txt" in the designer data
// folder ("<designer root>/Data"). One line per constellation: kind, socket count n, n
// groups of (core flag 1/0, element bits, x, y, z), link count m, m pairs of (head,
// tail), then "//" and the comment; every field is followed by a tab. Positions are
// written with up to seven significant digits and a full stop whatever the locale, and
// read back the same way. Reading goes through Load of ConstellationTable, which takes
// the rest of the line behind "//" as the comment, so a comment of several words comes
// back whole; a comment must hold no tab or line end (the editor drops them as typed).

#include <string>
#include <string_view>
#include <vector>

#include "tables/ConstellationTable.h"

class ConstellationLayoutFile {
 public:
  static constexpr std::string_view kFileName = "ConstellationData.txt";

  // The file's place in the designer data folder of the root.
  static std::string PathIn(const std::string& designerRoot);
  // A comment as a line can hold it: tabs and line ends dropped, blanks around it cut.
  static std::string CleanComment(std::string_view comment);
  // One line of the record, without its line end; the comment goes in cleaned.
  static std::string FormatLine(const ConstellationTable::Data& data);
  // Creates or overwrites the file with one line per record, in list order. The folder
  // is not created (the editor's load does that): false (logged) when it is missing.
  static bool Save(const std::string& path, const std::vector<ConstellationTable::Data>& records);
  // Replaces the table's rows with the file's lines; false (logged) when the file is
  // missing, which leaves the table as it was, or when a line is malformed, which keeps
  // the rows read before it.
  static bool Load(const std::string& path, bool ignoreMeta);
};
