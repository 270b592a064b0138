/*
 * Loads template abilities, one text line per level, and joins the lines of a kind into one Data.
 * ReadRow makes a Data holding a single level; Load stores the first of a kind and moves the parts
 * of later ones onto its three lists. The lists grow together, so an index means the same level in
 * each. The getters then pick a level's entry, and a text of descriptions can be written once a
 * load ends.
 */
#include "tables/TemplateAbilityTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "tables/TableReader.h"

namespace {

float ArgAt(const std::vector<float>& args, int32_t index) {
  // An argument index outside the list reads as 0.
  if (index < 0 || static_cast<size_t>(index) >= args.size()) return 0.0f;
  return args[static_cast<size_t>(index)];
}

// The entry of a 1-based level, the last one standing for every level past it.
template <class T>
const T* LevelEntry(const std::vector<T>& list, int32_t level) {
  if (level < 1 || list.empty()) return nullptr;
  // With 3 entries, level 5 gives min(4, 2) = 2, the third entry.
  return &list[std::min(static_cast<size_t>(level - 1), list.size() - 1)];
}

std::vector<float> ReadArgs(TableReader& row, int32_t count) {
  std::vector<float> args;
  args.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) args.push_back(row.ReadFloat());
  return args;
}

}  // namespace

float TemplateAbilityTable::TriggerData::GetArg(int32_t index) const { return ArgAt(mArgs, index); }
float TemplateAbilityTable::SelectorData::GetArg(int32_t index) const { return ArgAt(mArgs, index); }
float TemplateAbilityTable::ApplierData::GetArg(int32_t index) const { return ArgAt(mArgs, index); }

const TemplateAbilityTable::TriggerData* TemplateAbilityTable::Data::GetTriggerData(int32_t level) const {
  return LevelEntry(mLevelTriggers, level);
}

const TemplateAbilityTable::SelectorData* TemplateAbilityTable::Data::GetSelectorData(int32_t level) const {
  return LevelEntry(mLevelSelectors, level);
}

const std::vector<TemplateAbilityTable::ApplierData>* TemplateAbilityTable::Data::GetAppliers(int32_t level) const {
  return LevelEntry(mLevelAppliers, level);
}

std::shared_ptr<TemplateAbilityTable::Data> TemplateAbilityTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mAbilityKind = row.ReadInt32();
  TriggerData& trigger = data->mLevelTriggers.emplace_back();
  trigger.mCondition = static_cast<AbilityTriggerCondition>(row.ReadInt32());
  trigger.mArgs = ReadArgs(row, TriggerArgCount);
  SelectorData& selector = data->mLevelSelectors.emplace_back();
  selector.mPolicy = static_cast<AbilityTargetPolicy>(row.ReadInt32());
  selector.mArgs = ReadArgs(row, SelectorArgCount);
  const int32_t applierCount = row.ReadInt32();
  if (applierCount > MaxApplierCount) {
    Log::Error("Applier Count is {0} with Ability kind {1} in Table {2}. Fail to load this table.", applierCount,
               data->mAbilityKind, kAsset);
    return nullptr;
  }
  // The entry is added even for a count of 0; leaving it out would put the appliers of later
  // levels out of step with their triggers.
  std::vector<ApplierData>& appliers = data->mLevelAppliers.emplace_back();
  for (int32_t i = 0; i < applierCount; ++i) {
    ApplierData& applier = appliers.emplace_back();
    applier.mType = static_cast<AbilityApplierType>(row.ReadInt32());
    applier.mArgs = ReadArgs(row, ApplierArgCount);
  }
  return data;
}

void TemplateAbilityTable::Load(std::string_view text, bool ignoreMeta) {
  // Without this a reload would append the same levels again to the rows already stored.
  Clear();
  TableReader row(text, ignoreMeta);
  while (row.NextLine()) {
    if (row.count() < kMinFields) continue;
    const auto level = ReadRow(row);
    // A refused row ends the reading; the rows stored before it stay.
    if (!level) break;
    const auto stored = Get(level->mAbilityKind);
    if (!stored) {
      Store(level, false);
      continue;
    }
    // Levels come from line order alone: a kind's second line becomes level 2. front() is valid
    // because ReadRow puts exactly one entry in each list.
    stored->mLevelTriggers.push_back(std::move(level->mLevelTriggers.front()));
    stored->mLevelSelectors.push_back(std::move(level->mLevelSelectors.front()));
    stored->mLevelAppliers.push_back(std::move(level->mLevelAppliers.front()));
  }
  // mDescriber must be set, since WriteParseText calls it for each kind.
  if (mGenerateParseText && Table::strictLoading() && mDescriber) WriteParseText();
}

void TemplateAbilityTable::WriteParseText() const {
  std::string text;
  for (const auto& [kind, data] : GetAll()) {
    const std::optional<std::string> description = mDescriber(kind);
    text += description ? *description + "\n" : fmt::format("failed to create ability {0}. \n", kind);
  }
  std::filesystem::path dataFolder = std::filesystem::absolute(AppFolders::DataPath()).lexically_normal();
  // "/a/Data/" has an empty last part, so this step gives "/a/Data"; the parent taken below is
  // then "/a", and the file lands beside the data folder, not in it.
  if (!dataFolder.has_filename()) dataFolder = dataFolder.parent_path();  // a trailing separator
  const std::string path = (dataFolder.parent_path() / "TemplateAbilityParseResult.txt").string();
  if (!Files::WriteText(path, text)) Log::Warning("could not write {0}", path);
}
