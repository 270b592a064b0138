#include "tables/Table.h"

#include <exception>

#include "core/ABM.h"
#include "platform/Asset.h"
#include "platform/Log.h"
#include "tables/LocalHotfix.h"
#include "tables/TableRegistry.h"

namespace {

const std::string kBundle = "tables";

// The text of a table, or null when the bundle or the asset is missing. The bundle
// logs a missing asset for the strict loop; the normal loop skips it silently.
std::shared_ptr<TextAsset> LoadText(const std::string& assetName, bool logMissing) {
  return logMissing ? ABM::Load<TextAsset>(kBundle, assetName) : ABM::TryLoad<TextAsset>(kBundle, assetName);
}

}  // namespace

void Table::Hotfix(std::string_view, bool) {}

std::shared_ptr<Table> Table::Find(std::string_view assetName) {
  for (const auto& table : mList) {
    if (table->assetname() == assetName) return table;
  }
  return nullptr;
}

void Table::ClearAll() { mList.clear(); }

void Table::AddAll() {
  ClearAll();
  TableRegistry::ClearIndexes();
  mList = TableRegistry::CreateAll();
}

std::vector<std::string> Table::LoadAll() {
  AddAll();
  std::vector<std::string> failed;
  if (mStrictLoading) {
    LoadTables();
  } else {
    failed = LoadTablesAndCatchExceptions();
  }
  LocalHotfix::Run();
  return failed;
}

void Table::LoadTables() {
  // A copy, so that the walk stays valid whatever a table does to the registry.
  const std::vector<std::shared_ptr<Table>> tables = mList;
  for (const auto& table : tables) {
    const std::string name(table->assetname());
    const std::shared_ptr<TextAsset> asset = LoadText(name, true);
    if (!asset) {
      Log::Error("table text {0} is missing from the bundle \"tables\"; was its asset bundle label forgotten?", name);
      continue;
    }
    table->Load(asset->text(), false);
  }
}

std::vector<std::string> Table::LoadTablesAndCatchExceptions() {
  const std::vector<std::shared_ptr<Table>> tables = mList;
  std::vector<std::string> failed;
  for (const auto& table : tables) {
    const std::string name(table->assetname());
    // Each table on its own: a bad row costs its table, never the tables behind it.
    try {
      const std::shared_ptr<TextAsset> asset = LoadText(name, false);
      if (!asset) continue;
      table->Load(asset->text(), false);
    } catch (const std::exception& e) {
      Log::Error("load table error, {0}, {1}", e.what(), name);
      failed.push_back(name);
    } catch (...) {
      Log::Error("load table error, {0}, {1}", "unknown error", name);
      failed.push_back(name);
    }
  }
  return failed;
}

std::string Table::CheckNullString(std::string_view text) { return text == "null" ? std::string() : std::string(text); }
