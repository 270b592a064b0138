#pragma once
// KeyedTable and ListTable: the shared skeleton of the table classes. A table derives
// from one of them with itself as the first argument (KeyedTable<PawnTable, int32_t>)
// and writes only its row parsing and its own rules; the base holds the class's static
// storage (one copy per class: each Derived is its own instantiation) and does the
// rest: Load walks the text with TableReader::ForEachRow, hands every line to the
// row parser and stores the row; Hotfix, where the table takes hot-fix rows, parses
// the line with the same parser and adds or updates its row.
//
// What Derived declares (names looked up as Derived::X, so a table states only what
// differs from the default):
// - `Data`, its nested row type, and `kAsset`, the asset name;
// - `static std::shared_ptr<Data> ReadRow(TableReader&)`, which reads one line and
//   returns its row, or null for a line the table passes over (it logs why), or
//   instead ReadLine (below);
// - KeyedTable only: `kKey`, a pointer to the key member of Data (&Data::mKind), or
//   for a key computed from several columns `static Key KeyOf(const Data&)`;
// - `kDuplicates` (KeyedTable; default Fail): the rule for a key given twice in one
//   text. Fail throws a TableError "duplicate key {key}", which stops the load;
//   Replace keeps the later row in the earlier row's place, calling
//   `Replacing(const Data& newRow)` first (default: nothing) so that the table can
//   log its own warning; ReplaceWithWarning is Replace whose default Replacing logs
//   "Hot-fixing {asset} {key}, if this is not intended, ...";
// - `kHotfix` (default false): whether Hotfix takes rows. A hot-fix row always adds
//   or updates (KeyedTable; Replacing is called for a key that is present) or is
//   appended (ListTable), and its errors propagate to the pass;
// - `kMinFields` (default 2): lines with fewer fields are skipped;
// - `kClearOnLoad` (default true): false for a table whose rows outlive a load that
//   does not name them (Load then stores over what the table holds);
// - `Added(const std::shared_ptr<Data>&)`: called after every stored row, from Load
//   and from Hotfix, for the table's own indexes (default: nothing);
// - `Loaded()`: called once the whole text is stored (default: nothing);
// - `kLoadedOnError` (default false): true for a table whose Loaded puts its rows in
//   order, so that it runs on the rows stored before an error too (then the error
//   propagates);
// - `Clear()`: a table with indexes of its own hides the base's Clear with one that
//   calls it and then empties them; Load calls Derived::Clear.
// A table whose load has a rule of its own (a bad line dropped rather than ending the
// load) overrides Load and stores its rows through Store.
//
// A table whose line is not a row of its own declares `static void ReadLine(TableReader&)`
// instead of ReadRow; Load and Hotfix hand it every line and it files what it read
// itself. A group table (KeyedTable: one row per key gathering many lines) adds to the
// row GroupOf(key) gives; a table whose storage is all its own (lists by type, fixed
// slots) derives from TableBase itself and declares Clear.
//
// The storage is reached through storage(), and the public lookups return `auto` because
// Data is only complete once Derived is: Get gives std::shared_ptr<Data> (null on a
// miss), GetAll the whole TableRows (KeyedTable) or vector (ListTable). A ListTable's
// lookups by a column go through First (the first row whose member equals a value) or
// FirstWhere (the first row a predicate accepts), and its lists of rows by a column through
// All and AllWhere (a new list, in text order); a ListTable that names `kLookupKey`, a
// pointer to a member of Data (&Data::mKeyId), gets Get(key), the first row whose member
// equals the key. AllData is GetAll under the name the game's code uses.
//
// A SlotTable is a KeyedTable of the fixed slots kFirstSlot to kLastSlot (steps, rarities,
// qualities), one row each: a later line for a slot replaces the earlier one, a load
// writes only the slots its lines name (the others keep what they held; Clear forgets them
// all), and the row parser calls CheckSlot so that a key outside the slots fails the load.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "tables/Table.h"
#include "tables/TableReader.h"
#include "tables/TableRows.h"

// The rule for a key given twice in one table text.
enum class DuplicateKeys { Fail, Replace, ReplaceWithWarning };

template <class Derived, class Key>
class KeyedTable;
template <class Derived>
class ListTable;
template <class Derived, class Key, int32_t First, int32_t Last>
class SlotTable;

// The parts KeyedTable and ListTable share: the defaults of the hooks, Load, Hotfix
// and the storing of a parsed row. Only this class calls Derived's hooks, so a table
// that keeps them private befriends it alone (friend TableBase<PawnTable>).
template <class Derived>
class TableBase : public Table {
 public:
  std::string_view assetname() const override { return Derived::kAsset; }
  bool takesHotfix() const override { return Derived::kHotfix; }

  void Load(std::string_view text, bool ignoreMeta) override {
    if constexpr (Derived::kClearOnLoad) Derived::Clear();
    try {
      TableReader::ForEachRow(
          text, ignoreMeta, [](TableReader& row) { Read(row, false); }, Derived::kMinFields);
    } catch (...) {
      if constexpr (Derived::kLoadedOnError) Derived::Loaded();
      throw;
    }
    Derived::Loaded();
  }
  void Hotfix(std::string_view line, bool ignoreMeta) override {
    if constexpr (Derived::kHotfix) {
      TableReader::ForEachRow(
          line, ignoreMeta, [](TableReader& row) { Read(row, true); }, Derived::kMinFields);
    }
  }
  // The stored rows in their order (the row objects themselves, so holders of a row
  // keep it); the restorer empties the table through Derived::Clear and stores them
  // back under their keys, calling Added and Loaded as a load does, so that the
  // table's own indexes are rebuilt. A table with storage of its own (no KeyedTable or
  // ListTable) has none.
  std::function<void()> SnapshotRows() override {
    if constexpr (std::is_base_of_v<ListTable<Derived>, Derived>) {
      return [rows = Derived::storage()] {
        Derived::Clear();
        for (const auto& row : rows) Store(row, false);
        Derived::Loaded();
      };
    } else if constexpr (requires { typename Derived::KeyType; }) {
      std::vector<std::pair<typename Derived::KeyType, std::shared_ptr<typename Derived::Data>>> rows;
      for (const auto& [key, row] : Derived::storage()) rows.emplace_back(key, row);
      return [rows = std::move(rows)] {
        Derived::Clear();
        for (const auto& [key, row] : rows) {
          Derived::storage().AddOrUpdate(key, row);
          Derived::Added(row);
        }
        Derived::Loaded();
      };
    } else {
      return {};
    }
  }

 protected:
  static constexpr bool kHotfix = false;
  static constexpr bool kClearOnLoad = true;
  static constexpr bool kLoadedOnError = false;
  static constexpr size_t kMinFields = 2;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Fail;

  template <class Row>
  static void Added(const std::shared_ptr<Row>&) {}
  template <class Row>
  static void Replacing(const Row& row) {
    if constexpr (Derived::kDuplicates == DuplicateKeys::ReplaceWithWarning) {
      Log::Warning("Hot-fixing {0} {1}, if this is not intended, then there is probably an issue within the table. ",
                   Derived::kAsset, KeyOfRow(row));
    }
  }
  static void Loaded() {}

  // Keyed: under its key by the table's rule (a hot-fix row adds or updates). List:
  // appended. Then the table's Added. A table with a load rule of its own (its own
  // Load override) stores its rows through this.
  template <class Row>
  static void Store(const std::shared_ptr<Row>& row, bool hotfix) {
    if (!row) return;
    auto& stored = Derived::storage();
    if constexpr (std::is_base_of_v<ListTable<Derived>, Derived>) {
      stored.push_back(row);
    } else {
      const auto key = KeyOfRow(*row);
      if (hotfix || Derived::kDuplicates != DuplicateKeys::Fail) {
        if (stored.Contains(key)) Derived::Replacing(*row);
        stored.AddOrUpdate(key, row);
      } else {
        stored.AddUnique(key, row);
      }
    }
    Derived::Added(row);
  }

 private:
  static void Read(TableReader& row, bool hotfix) {
    if constexpr (requires { &Derived::ReadLine; }) {
      Derived::ReadLine(row);
    } else {
      Store(Derived::ReadRow(row), hotfix);
    }
  }
  template <class Row>
  static auto KeyOfRow(const Row& row) {
    if constexpr (requires { Derived::KeyOf(row); }) {
      return Derived::KeyOf(row);
    } else {
      return row.*Derived::kKey;
    }
  }
};

template <class Derived, class Key>
class KeyedTable : public TableBase<Derived> {
 public:
  using KeyType = Key;
  // The row under the key; null when there is none.
  static auto Get(const Key& key) { return storage().Get(key); }
  static bool Contains(const Key& key) { return storage().Contains(key); }
  // Every row with its key, in first-insertion order.
  static const auto& GetAll() { return storage(); }
  static const auto& AllData() { return storage(); }
  static void Clear() { storage().Clear(); }

 protected:
  static auto& storage() {
    static TableRows<Key, typename Derived::Data> storage;
    return storage;
  }
  // The row under the key; a new one (its kKey member set, where the table names one)
  // stored there first when there is none.
  static auto GroupOf(const Key& key) {
    auto row = storage().Get(key);
    if (!row) {
      row = std::make_shared<typename Derived::Data>();
      if constexpr (requires { Derived::kKey; }) (*row).*Derived::kKey = key;
      storage().AddUnique(key, row);
    }
    return row;
  }

  friend class TableBase<Derived>;
};

template <class Derived>
class ListTable : public TableBase<Derived> {
 public:
  // Every row in text order, duplicates included.
  static const auto& GetAll() { return storage(); }
  static const auto& AllData() { return storage(); }
  static void Clear() { storage().clear(); }
  // For a table that names kLookupKey: the first row in text order whose kLookupKey
  // member equals the key (taken as that member's type); null when none does.
  template <class Key>
  static auto Get(const Key& key) {
    using Column = std::remove_cvref_t<decltype(std::declval<const typename Derived::Data&>().*Derived::kLookupKey)>;
    return First(Derived::kLookupKey, static_cast<Column>(key));
  }

 protected:
  static auto& storage() {
    static std::vector<std::shared_ptr<typename Derived::Data>> storage;
    return storage;
  }
  // The first row in text order for which pred(row) holds; null when none does.
  template <class Pred>
  static auto FirstWhere(Pred pred) {
    std::shared_ptr<typename Derived::Data> found;
    for (const auto& row : storage()) {
      if (pred(*row)) {
        found = row;
        break;
      }
    }
    return found;
  }
  // The first row in text order whose member equals value; null when none does.
  template <class Member, class Value>
  static auto First(Member member, const Value& value) {
    return FirstWhere([&](const auto& row) { return row.*member == value; });
  }
  // A new list of the rows, in text order, for which pred(row) holds.
  template <class Pred>
  static auto AllWhere(Pred pred) {
    std::vector<std::shared_ptr<typename Derived::Data>> found;
    for (const auto& row : storage()) {
      if (pred(*row)) found.push_back(row);
    }
    return found;
  }
  // A new list of the rows, in text order, whose member equals value.
  template <class Member, class Value>
  static auto All(Member member, const Value& value) {
    return AllWhere([&](const auto& row) { return row.*member == value; });
  }

  friend class TableBase<Derived>;
};

template <class Derived, class Key, int32_t First, int32_t Last>
class SlotTable : public KeyedTable<Derived, Key> {
 public:
  static constexpr int32_t kFirstSlot = First;
  static constexpr int32_t kLastSlot = Last;

 protected:
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static constexpr bool kClearOnLoad = false;

  // Fails the load ("{what} {key} is outside {First} to {Last}", at the key's column 0)
  // for a key outside the slots.
  static void CheckSlot(const TableReader& row, std::string_view what, int64_t key) {
    row.CheckRange(0, what, key, First, Last);
  }

  friend class TableBase<Derived>;
};
