#pragma once
// TableRegistry: the fixed registration order of the tables, position 1 first, and
// the factories of the table classes that exist. Table::AddAll registers one new
// object of each built class at its position, in that order; a position whose class
// does not exist yet is passed over and joins the order when its class is added to
// the factory list in TableRegistry.cpp (one line per table).
//
// It also lists the indexes that tables fill while they load, which AddAll empties
// before any table loads. Tests and tools may install their own factories in place
// of the built ones; Clear restores the fixed order.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class Table;

class TableRegistry {
 public:
  using Factory = std::shared_ptr<Table> (*)();

  struct Position {
    int32_t mPosition;  // from 1
    std::string_view mClassName;
    std::string_view mAssetName;
    Factory mFactory = nullptr;  // null while the class does not exist
  };

  // Every position of the order, built or not.
  static std::span<const Position> order();
  // The factory of a built table class by class name; null while it does not exist.
  static Factory FactoryOf(std::string_view className);
  // The class names of the built positions, in registration order.
  static std::vector<std::string_view> builtClassNames();

  // New objects of the built classes in registration order, or of the installed
  // factories in their order.
  static std::vector<std::shared_ptr<Table>> CreateAll();
  // Empties every index that tables fill while loading.
  static void ClearIndexes();

  // Replaces the built classes by these factories until Clear.
  static void Install(std::vector<Factory> factories);
  static void Clear();

  template <class T>
  static std::shared_ptr<Table> Make() {
    return std::make_shared<T>();
  }

 private:
  static inline std::optional<std::vector<Factory>> mInstalled;
};
