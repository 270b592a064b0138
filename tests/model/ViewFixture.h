#pragma once
// Small hand-made tables for the tests of the views and rules, and a fixture that
// empties them and the roster before and after each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeRoster.h"
#include "core/Localization.h"
#include "net/ServerReplication.h"
#include "tables/AbilityTable.h"
#include "tables/AccountLevelTable.h"
#include "tables/AwakeningTable.h"
#include "tables/ClassTable.h"
#include "tables/ConstellationTable.h"
#include "tables/FactionTable.h"
#include "tables/GearReinforceTable.h"
#include "tables/GearTable.h"
#include "tables/GrowthGroupTable.h"
#include "tables/HarmonicTable.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MerchInfo.h"
#include "tables/OverLimitTable.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnTable.h"
#include "tables/PawnUpgradeTable.h"
#include "tables/SkinReinforceTable.h"
#include "tables/StarStoneReinforceTable.h"
#include "tables/SuitMapTable.h"
#include "tables/TalentTable.h"
#include "tables/TeamSynergyTable.h"

namespace views {

inline std::string N(double v) {
  std::string s = std::to_string(v);
  return s;
}

// A gear row: kind, rarity, type, sub type, classes as written ("0 0": none; "1 2":
// class 2), the required-weapon mask, faction and the five ability kinds.
struct GearRow {
  int kind = 0;
  int rarity = 1;
  int type = 1;
  int sub = 0;
  std::string classes = "0 0";
  int requiredWeapon = 0;
  int faction = 0;
  int abilities[5] = {0, 0, 0, 0, 0};
  std::string name = "null";

  std::string Line() const {
    std::string line = std::to_string(kind) + " " + std::to_string(rarity) + " " + std::to_string(type) + " " +
                       std::to_string(sub) + " " + classes + " " + std::to_string(requiredWeapon) + " 1 2 1 0 " +
                       std::to_string(faction) + " 0 0 0 0 0 0 0";
    for (int a : abilities) line += " " + std::to_string(a);
    return line + " 0 0 0 0 0 0 " + name + " null icons icon models model";
  }
};

// An ability row: kind, type, effect, the bounds of parameters 0 and 1 (the base value
// is the middle), growth group, required faction, star-stone unlock quality, type
// variant and description key.
struct AbilityRow {
  int kind = 0;
  int type = 1;
  int effect = 0;
  double lo0 = 0, hi0 = 0, lo1 = 0, hi1 = 0;
  int growth = 0;
  int faction = 0;
  int unlock = 0;
  int variant = 0;
  std::string desc = "desc";

  std::string Line() const {
    return std::to_string(kind) + " " + std::to_string(type) + " " + std::to_string(variant) + " " +
           std::to_string(effect) + " " + N(lo0) + " " + N(hi0) + " " + N(lo1) + " " + N(hi1) + " 0 0 module 0 name " +
           desc + " full 0 1 " + std::to_string(faction) + " " + std::to_string(growth) + " 0 " +
           std::to_string(unlock);
  }
};

// A hero row: kind, class, trait, constellation, default weapon, faction, attribute
// groups, highest rarity, weapon lock, tier, drop skill, alias, harmonic id, and the
// eleven combat bases.
struct PawnRow {
  int kind = 0;
  int baseClass = 2;
  int constellation = 7;
  int defaultWeapon = 0;
  int faction = 1;
  int group = 1;
  int lbGroup = 0;
  int lockWeapon = 0;
  int tier = 1;
  int harmonic = 0;
  std::string bases = "1 1 1 1 1 1 1 0 0 0 0";
  int trait = 0;
  int maxRarity = 10;
  int dropSkill = 0;
  int alias = 0;

  std::string Line() const {
    return std::to_string(kind) + " 3 5 4 " + std::to_string(baseClass) + " " + std::to_string(trait) + " " +
           std::to_string(constellation) + " " + std::to_string(defaultWeapon) +
           " 0 1 1.5 0.25 1.1 10 11 12 13 1 2 3 4 " + bases +
           " hero_name icons icon_a models model_a voice vo_a 50 30 20 " + std::to_string(faction) + " 4 " +
           std::to_string(group) + " " + std::to_string(lbGroup) + " 9 " + std::to_string(maxRarity) + " " +
           std::to_string(lockWeapon) + " 0 " + std::to_string(tier) + " " + std::to_string(dropSkill) + " " +
           std::to_string(alias) + " " + std::to_string(harmonic);
  }
};

inline MerchInfo Merch(MerchType type, int32_t data0, int32_t data1) { return MerchInfo::Of(type, data0, data1); }

inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The tables and the rarity scales the views read.
class ViewTables {
 public:
  static void ClearTables() {
    GearTable::Clear();
    AbilityTable::Clear();
    GearReinforceTable::Clear();
    GrowthGroupTable::Clear();
    SkinReinforceTable::Clear();
    StarStoneReinforceTable::Clear();
    PawnTable().Load("", false);
    PawnAttributeTable::Clear();
    PawnHandbookTable().Load("", false);
    ConstellationTable::Clear();
    ClassTable::Clear();
    AwakeningTable().Load("", false);
    PawnUpgradeTable().Load("", false);
    SuitMapTable::Clear();
    HarmonicTable::Clear();
    TalentTable::Clear();
    TeamSynergyTable::Clear();
    PawnMergeTable::Clear();
    OverLimitTable::Clear();
    FactionTable::Clear();
    AccountLevelTable().Load("", false);
    LootcrateTable().Load("", false);
    LootcrateKeyTable().Load("", false);
    Localization::Reset();
    ServerReplication::SetOfflineModules(ServerReplication::PawnModule(), ServerReplication::combatModule());
  }

  static void LoadGears(std::initializer_list<GearRow> rows) {
    std::string text;
    for (const auto& row : rows) text += row.Line() + "\n";
    GearTable().Load(text, false);
  }
  static void LoadAbilities(std::initializer_list<AbilityRow> rows) {
    std::string text;
    for (const auto& row : rows) text += row.Line() + "\n";
    AbilityTable().Load(text, false);
  }
  static void LoadPawns(std::initializer_list<PawnRow> rows) {
    std::string text;
    for (const auto& row : rows) text += row.Line() + "\n";
    PawnTable().Load(text, false);
  }
  // The primary-attribute scale of every rarity.
  static void SetRarityScales(std::array<float, 10> scales) {
    ServerReplication::PawnModule module;
    module.mAttributeScalePerRarity = scales;
    ServerReplication::SetOfflineModules(module, ServerReplication::combatModule());
  }
};

class ViewFixture : public ::testing::Test, protected ViewTables {
 protected:
  void SetUp() override { ClearTables(); }
  void TearDown() override { ClearTables(); }

  FakeRoster mRoster;
};

}  // namespace views
