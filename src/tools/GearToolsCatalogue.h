#pragma once
// The vocabulary the gear editor shows designers in place of type codes: per ability
// type a caption and a parameter pattern (how many parameters, their captions, which
// is a percentage and which is the effect's magnitude), the effect captions, the fixed
// caption lists of the ability panel, and the helpers that turn an ability row, a
// parameter range or a faction, policy or harmonic reference into text. Editor-only:
// nothing outside the tools reads it. Captions are fixed simplified-Chinese texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tables/AbilityTable.h"
#include "tables/BattleAbilityType.h"
#include "tables/BattleEffectType.h"

// One catalogue row, built from a caption and a pattern: optional prefix letters "s"
// (ultra), "t" (trait), "p" (permanent stat booster), in that order, then the
// parameter list in parentheses, split at "," (empty pieces dropped, at most three); a
// piece starting with "%" is a percentage; a caption "EFFECT" is the effect magnitude.
struct BattleAbilityDesc {
  BattleAbilityDesc(std::string_view name, std::string_view desc);

  std::string mName;
  bool mHasEffect = false;
  bool mIsSuper = false;
  bool mIsTrait = false;
  bool mIsPermanentStatBooster = false;
  std::string mParameterCaption[3];
  bool mParameterAsPercentage[3] = {false, false, false};
};

class GearToolsCatalogue {
 public:
  // The ability type catalogue in its order: the authored rows, then (after Complete)
  // every other enumeration value in ascending order with its name as caption and
  // three absolute parameters "parameter1".."parameter3".
  static const std::vector<std::pair<BattleAbilityType, BattleAbilityDesc>>& AbilityDesc();
  // The row of a type; for a type without one, the completion row it would get.
  static BattleAbilityDesc Find(BattleAbilityType type);
  // The effect captions in their order (after Complete, every other value by name).
  static const std::vector<std::pair<BattleEffectType, std::string>>& EffectString();
  static std::string EffectCaption(BattleEffectType type);
  // Appends the missing ability types and effects; once per process, never replacing.
  static void Complete();

  // Effects without an editable magnitude: Nothing, Stun, 3004, Burn.
  static bool IsNoParameterEffect(BattleEffectType type);
  // "null", "AIModuleAutoAttack", ... (index = dropdown position).
  static const std::vector<std::string>& AIModuleString();
  // Ultra policy group → caption, in order (0 "默认" ... 8 "去除负面效果").
  static const std::vector<std::pair<int32_t, std::string>>& PolicyGroupString();
  // "全部(0)", "红(1)", ... "紫(5)" (index = faction id).
  static const std::vector<std::string>& FactionTypeString();

  // The option text of a catalogue row: the code padded to 5 characters, then the
  // caption, coloured for ultras, traits and permanent stat boosters.
  static std::string AbilityTypeOptionText(BattleAbilityType type, const BattleAbilityDesc& desc);
  // The caption of an ability: its localised description with the parameter
  // placeholders filled, or its type's caption when the description is empty.
  static std::string AbilityCaptionString(const AbilityTable::Data& ability);
  static std::string RangeString(float lower, float upper);
  static std::string RangePercentageString(float lower, float upper);
  static std::string PercentageString(float value);
  static std::string FactionString(int32_t faction);
  static std::string PolicyString(int32_t group);
  // The display text of a harmonic reference: the harmonic gear's name, else its
  // comment, else "共鸣{kind}"; empty for anything that is not a harmonic gear's kind.
  static std::string GemHarmonicStringReplacer(const std::string& key);

  // The enumeration names (the completion captions).
  static std::string AbilityTypeName(BattleAbilityType type);
};
