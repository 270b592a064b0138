#pragma once
// Table: the base of every static data table, and the registry and loader of all of
// them. Each table is one text asset in the bundle "tables", parsed once into typed
// rows that the game looks up through the static functions of the table's class.
//
// A concrete table is a class derived from Table whose name ends in "Table", with a
// nested row class `Data`. Its rows live in the class's own static storage, not in
// the registered object: the object is only the handle through which the loader
// reaches the class, and every handle of one class sees the same rows. Its asset
// name is the class name without "Table" followed by "Data" (PawnTable reads
// "PawnData"); asset names are unique. Tables derive from KeyedTable or ListTable
// (KeyedTable.h), which hold the storage and do Load and Hotfix through the table's
// row parser; tables with special storage (slots, grids, plain values) or a line format of their own
// derive from Table directly. Parsing goes through TableReader; the text format is in docs/tables.md.
//
// Loading (LoadAll, each time the login screen initialises): the registry is
// re-created in its fixed order (TableRegistry) and every table with a text is
// loaded, replacing its rows. In normal mode each table's error is caught on its own
// and logged as "load table error, {0}, {1}" (the error, the asset name): the failing
// table is left as its Load leaves it on an error (emptied, then the rows stored before
// the error; see KeyedTable.h), and the walk goes on with the next table, so one bad
// row costs its own table only. LoadAll names the tables that failed, so that the
// login can refuse to go on with them. The strict mode (for authoring) logs a missing
// text as an error and lets errors propagate to the caller. Then the hot-fix pass
// (LocalHotfix) is restarted, which hands single rows to Hotfix of the table Find
// returns for a name.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Table {
 public:
  virtual ~Table() = default;

  // The asset name of the table's text; a constant per class.
  virtual std::string_view assetname() const = 0;
  // Empties the class's rows and parses the whole text.
  virtual void Load(std::string_view text, bool ignoreMeta) = 0;
  // Parses one row and adds it or replaces the row with the same key, never
  // emptying the table; errors propagate to the caller. The base ignores the line.
  virtual void Hotfix(std::string_view line, bool ignoreMeta);
  // Whether Hotfix takes rows: false for the base, true for a table that overrides it.
  // The hot-fix pass drops (and reports) the rows of a table that takes none.
  virtual bool takesHotfix() const { return false; }
  // The class's rows as they stand, and a function that puts exactly those rows back
  // (emptying the table first and rebuilding its indexes), for a caller that loads
  // several tables and keeps either all or none of the new rows. Null for a table
  // whose storage cannot be captured (the base).
  virtual std::function<void()> SnapshotRows() { return {}; }

  // The two field separators, space and tab.
  static constexpr std::string_view Separator = " \t";

  // The registered tables, in registration order.
  static const std::vector<std::shared_ptr<Table>>& all() { return mList; }
  // The first registered table whose asset name equals the argument exactly
  // (case-sensitive); null when none does.
  static std::shared_ptr<Table> Find(std::string_view assetName);
  // Empties the registry; rows held by the table classes stay.
  static void ClearAll();
  // ClearAll, empties the indexes that tables fill while loading, then registers one
  // object of every built table class in the fixed order.
  static void AddAll();
  // AddAll, loads every registered table (strict or normal mode), then restarts the
  // hot-fix pass (LocalHotfix::Run: nothing without a live pass object). Answers the
  // asset names of the tables whose load failed, in registration order (none in
  // strict mode, where a table's error propagates and nothing restarts).
  static std::vector<std::string> LoadAll();
  // The strict loop: a missing text is logged as an error, errors are not caught.
  static void LoadTables();
  // The normal loop: a missing text is skipped silently; each table's error is logged
  // as "load table error, {0}, {1}" and the walk goes on. Answers the failed tables.
  static std::vector<std::string> LoadTablesAndCatchExceptions();
  // The empty text for "null", else the text itself.
  static std::string CheckNullString(std::string_view text);

  // Which loop LoadAll runs; off (normal mode) unless the authoring set-up turns it on.
  static void SetStrictLoading(bool on) { mStrictLoading = on; }
  static bool strictLoading() { return mStrictLoading; }

 private:
  static inline std::vector<std::shared_ptr<Table>> mList;
  static inline bool mStrictLoading = false;
};
