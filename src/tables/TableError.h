#pragma once
// The error a table's parser throws for bad text (a missing column, a malformed or
// out-of-range number, a duplicate key where keys are unique). The table loader
// catches it, logs it with the table's asset name and stops loading.

#include <stdexcept>
#include <string>

class TableError : public std::runtime_error {
 public:
  explicit TableError(const std::string& message) : std::runtime_error(message) {}
};
