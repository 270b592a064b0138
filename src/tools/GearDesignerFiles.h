#pragma once
// The gear editor's text files in the designer data folder: the gear, ability and suit
// map texts it writes (named after their tables' asset names plus ".txt") in the
// format the tables read back with meta columns, and the import that reads them (and
// the faction, random ability group and growth group texts and "Chinese2.txt").
// An import loads into the tables only when every table's text loaded: a file that
// cannot be read or a text a table refuses leaves every table as it was.

#include <memory>
#include <string>
#include <vector>

#include "tables/AbilityTable.h"
#include "tables/GearTable.h"
#include "tables/SuitMapTable.h"

class Table;

class GearDesignerFiles {
 public:
  static constexpr const char* kLocalizationFile = "Chinese2.txt";

  // One line of each file, without its line end. Every set class bit is listed (an
  // export never changes a class mask); a comment loses its blanks, TABs and line
  // breaks, which the reader would take for separators.
  static std::string GearLine(const GearTable::Data& gear);
  static std::string AbilityLine(const AbilityTable::Data& ability);
  // Empty when the row is not written (a gear or suit kind of 0).
  static std::string SuitLine(const SuitMapTable::Data& suit);
  // An empty text written as "0" (gear name and description keys) or as "null" (every
  // other text); any other text as it stands.
  static std::string CheckLocalizeString(const std::string& text);
  static std::string CheckNullString(const std::string& text);

  // Writes the gear, ability and suit map files of those of the first three tables
  // that are the gear, ability and suit map tables, in their order, into the folder
  // (which must exist), each created or replaced; false (logged) at the first file
  // that cannot be written, the files before it staying written. With fewer tables,
  // the missing ones are not written.
  static bool Export(const std::string& folder, const std::vector<std::shared_ptr<Table>>& tables);

  // Loads each table's text from the folder (a missing file leaves that table as it
  // was), then the owners of the abilities and the localisation; false (logged, every
  // table and the localisation as they were) when a file cannot be read or a table
  // refuses its text.
  static bool Import(const std::string& folder, const std::vector<std::shared_ptr<Table>>& tables);
  // Every ability a gear lists gets that gear's kind as owner (the later gear wins).
  static void ResetAbilityMeta();
  // Loads "Chinese2.txt" of the folder as the current language's texts; false when it
  // is missing or unreadable.
  static bool LoadLocalization(const std::string& folder);
};
