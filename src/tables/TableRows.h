#pragma once
// TableRows: the storage of a keyed table. Rows are held by shared ownership under
// their key and iterate in the order in which keys were first added; replacing a
// row keeps its key's place. It carries two of the duplicate-key rules a table picks:
// unique keys (a second row under a key is an error that stops the load; an enumeration
// key is named by its number) and add
// or update (the later row replaces the earlier; the table logs its own warning).
// List tables keep a plain vector instead, duplicates included.
//
// A lookup miss gives null. A row handed out stays valid for its holder after the
// table is reloaded or the row replaced; the table itself then holds the new one.

#include <tsl/ordered_map.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "tables/TableError.h"

// The duplicate-key error, formatted out of line so that this header needs no fmt.
namespace TableRowsErrors {
[[noreturn]] void ThrowDuplicateKey(int64_t key);
[[noreturn]] void ThrowDuplicateKey(uint64_t key);
[[noreturn]] void ThrowDuplicateKey(std::string_view key);
}  // namespace TableRowsErrors

template <class Key, class Row>
class TableRows {
 public:
  using Map = tsl::ordered_map<Key, std::shared_ptr<Row>>;

  void Clear() { mRows.clear(); }

  // The row is taken by reference and shared, so that a call such as
  // AddUnique(row->mKind, std::move(row)) reads the key before anything moves.

  // Unique keys: throws a TableError naming the key when it is already present.
  void AddUnique(const Key& key, const std::shared_ptr<Row>& row) {
    if (mRows.emplace(key, row).second) return;
    if constexpr (std::is_enum_v<Key>) {
      ThrowDuplicateKeyNumber(static_cast<std::underlying_type_t<Key>>(key));
    } else if constexpr (std::is_integral_v<Key>) {
      ThrowDuplicateKeyNumber(key);
    } else {
      TableRowsErrors::ThrowDuplicateKey(std::string_view(key));
    }
  }
  // Add or update: true when a row under the key was replaced.
  bool AddOrUpdate(const Key& key, const std::shared_ptr<Row>& row) { return !mRows.insert_or_assign(key, row).second; }

  std::shared_ptr<Row> Get(const Key& key) const {
    const auto it = mRows.find(key);
    return it == mRows.end() ? nullptr : it->second;
  }
  bool Contains(const Key& key) const { return mRows.find(key) != mRows.end(); }
  // Removes the key's row, keeping the order of the others; false when there was none.
  bool Remove(const Key& key) { return mRows.erase(key) > 0; }
  size_t size() const { return mRows.size(); }
  bool empty() const { return mRows.empty(); }

  // Pairs of key and row, in first-insertion order.
  typename Map::const_iterator begin() const { return mRows.begin(); }
  typename Map::const_iterator end() const { return mRows.end(); }

 private:
  template <class Number>
  [[noreturn]] static void ThrowDuplicateKeyNumber(Number key) {
    static_assert(!std::is_same_v<Number, char> && !std::is_same_v<Number, bool>, "a key is named by its number");
    if constexpr (std::is_signed_v<Number>) {
      TableRowsErrors::ThrowDuplicateKey(static_cast<int64_t>(key));
    } else {
      TableRowsErrors::ThrowDuplicateKey(static_cast<uint64_t>(key));
    }
  }

  Map mRows;
};
