/*
 * Throws the error for a repeated key, with separate signed and unsigned overloads so that a
 * uint64_t above the int64_t range prints unchanged.
 */
#include "tables/TableRows.h"

#include <fmt/format.h>

#include "tables/TableError.h"

void TableRowsErrors::ThrowDuplicateKey(int64_t key) { throw TableError(fmt::format("duplicate key {0}", key)); }

void TableRowsErrors::ThrowDuplicateKey(uint64_t key) { throw TableError(fmt::format("duplicate key {0}", key)); }

void TableRowsErrors::ThrowDuplicateKey(std::string_view key) {
  throw TableError(fmt::format("duplicate key {0}", key));
}
