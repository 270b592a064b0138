#pragma once
// Loads every table of the sample game whose text is in data/Bundles/tables, after
// clearing them all; for fixtures that show screens over the sample data.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tables/Table.h"
#include "tables/TableRegistry.h"

inline void LoadSampleTables() {
  Table::ClearAll();
  for (const auto& table : TableRegistry::CreateAll()) {
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR "/data/Bundles/tables") /
                     (std::string(table->assetname()) + ".txt"));
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    table->Load(text.str(), false);
  }
}
