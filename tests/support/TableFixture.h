#pragma once
// Base fixture of table tests: empties the table registry and the registered
// factories, then the test's own tables, before and after each test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"

class TableFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  // Empties the tables this test file loads.
  virtual void ResetTables() = 0;

 private:
  void ResetAll() {
    Table::ClearAll();
    TableRegistry::Clear();
    ResetTables();
  }
};

// The message of the TableError that loading the text throws, or "no error".
inline std::string LoadError(Table& table, std::string_view text) {
  try {
    table.Load(text, false);
  } catch (const TableError& e) {
    return e.what();
  }
  return "no error";
}
inline std::string LoadError(Table&& table, std::string_view text) { return LoadError(table, text); }
