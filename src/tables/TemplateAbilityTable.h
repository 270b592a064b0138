#pragma once
// TemplateAbilityTable ("TemplateAbilityData"): per template ability kind and level the
// trigger, the target selector and up to three effect appliers from which the ability
// framework assembles a data-driven ability. Each text row adds one level to its kind:
// the first row of a kind is level 1, the next row of the same kind level 2, in file
// order wherever the rows stand. The codes and arguments are stored as written; their
// meaning belongs to the framework (a code names an AbilityTrigger condition, an
// AbilityTargetSelector policy or an AbilityEffectApplier type). A row announcing more
// than three appliers logs an error and ends the load, keeping the rows before it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hook.h"
#include "tables/KeyedTable.h"
#include "tables/TableRows.h"
#include "tables/TemplateAbilityCodes.h"

class TemplateAbilityTable : public KeyedTable<TemplateAbilityTable, int32_t> {
 public:
  static constexpr int32_t TriggerArgCount = 5;
  static constexpr int32_t SelectorArgCount = 1;
  static constexpr int32_t ApplierArgCount = 5;
  static constexpr int32_t MaxApplierCount = 3;

  struct TriggerData {
    AbilityTriggerCondition mCondition = AbilityTriggerCondition::None;
    std::vector<float> mArgs;
    // Argument `index`, or 0 outside the arguments.
    float GetArg(int32_t index) const;
  };

  struct SelectorData {
    AbilityTargetPolicy mPolicy = AbilityTargetPolicy::None;
    std::vector<float> mArgs;
    float GetArg(int32_t index) const;
  };

  struct ApplierData {
    AbilityApplierType mType = AbilityApplierType::None;
    std::vector<float> mArgs;
    float GetArg(int32_t index) const;
  };

  // Entry i of each list belongs to level i + 1; the three lists have the same length.
  struct Data {
    int32_t mAbilityKind = 0;
    std::vector<TriggerData> mLevelTriggers;
    std::vector<SelectorData> mLevelSelectors;
    std::vector<std::vector<ApplierData>> mLevelAppliers;

    // The entry of a level: null below level 1 or when nothing is defined; a level
    // past the last defined one gets the last.
    const TriggerData* GetTriggerData(int32_t level) const;
    const SelectorData* GetSelectorData(int32_t level) const;
    const std::vector<ApplierData>* GetAppliers(int32_t level) const;
  };

  // What the ability framework says of the ability it builds for a kind at level 1;
  // none when it builds none.
  using Describer = std::function<std::optional<std::string>(int32_t kind)>;

  static constexpr std::string_view kAsset = "TemplateAbilityData";
  static constexpr auto kKey = &Data::mAbilityKind;
  // The line as a row of one level; null, after the log line, for more than three
  // appliers.
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  // Its own rule: a line adds a level to a kind already stored, and a line that
  // ReadRow refuses ends the load there.
  void Load(std::string_view text, bool ignoreMeta) override;

  // In the authoring set-up (strict loading), a load writes what the framework builds
  // of every kind to "TemplateAbilityParseResult.txt" beside the data folder. The
  // framework installs its describer; none installed: nothing is written.
  static void SetDescriber(Describer describer) { mDescriber = std::move(describer); }

  bool mGenerateParseText = true;

 private:
  void WriteParseText() const;

  static inline HookFor<Describer> mDescriber{"TemplateAbilityTable::mDescriber"};
};
