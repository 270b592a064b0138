// Table texts: one table of the registry loaded from arbitrary text. Loading may fail
// only by throwing (the loader catches and logs it).
// Input: the table's asset name ("PawnData"), '\n', then the text.
#include <exception>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"

namespace {
std::vector<std::shared_ptr<Table>>* gTables = nullptr;
}

extern "C" void FuzzSetUp() { gTables = new std::vector<std::shared_ptr<Table>>(TableRegistry::CreateAll()); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::string_view name = input.Line();
  for (const auto& table : *gTables) {
    if (table->assetname() != name) continue;
    TableRegistry::ClearIndexes();
    try {
      table->Load(input.Rest(), false);
    } catch (const std::exception&) {
    }
    // Empties the rows again so that no run sees what an earlier one loaded.
    try {
      table->Load("", false);
    } catch (const std::exception&) {
    }
    TableRegistry::ClearIndexes();
    break;
  }
  return 0;
}
