#pragma once
// Named passives that act only when their unit's abilities initialise (at set-up and after
// each revive), putting lasting, unpurgeable effects on the unit itself:
// - AbilityCalmMind: blocks of negative and of positive effects;
// - AbilityAmplifier: an effect amplifier of "amplifier";
// - AbilityTwinXX / AbilityTwinXY: for every unit of its team, living or dead, itself
//   included, whose pawn kind is "teammate1" a wisdom buff of "value1", and whose kind is
//   "teammate2" a resistance (XX) or defence (XY) buff of "value2";
// - AbilitySpeedster: a dexterity buff of "dex" per gem of faction "element" worn by the
//   team, living or dead, itself included.
// AbilityTrickster and AbilityConversion never act; like AbilityCalmMind they ignore
// every line of their parameter text.

#include "battle/pawn/BattleAbility.h"
#include "tables/BattleEffectType.h"

class AbilityCalmMind : public BattleAbility {
 public:
  void OnInit() override;
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}
};

class AbilityTrickster : public BattleAbility {
 public:
  void OnInit() override {}
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}
};

class AbilityAmplifier : public BattleAbility {
 public:
  AbilityAmplifier();
  void OnInit() override;

 private:
  Formula& mAmplifyValue;
};

class AbilityConversion : public BattleAbility {
 public:
  void OnInit() override {}
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}
};

// The two twins differ only in the effect the second kind gives.
class AbilityTwinBase : public BattleAbility {
 public:
  void PostInit() override;

 protected:
  explicit AbilityTwinBase(BattleEffectType secondEffect);

 private:
  BattleEffectType mSecondEffect;
  Formula& mTeammate1;
  Formula& mBuffValue1;
  Formula& mTeammate2;
  Formula& mBuffValue2;
};

class AbilityTwinXX : public AbilityTwinBase {
 public:
  AbilityTwinXX() : AbilityTwinBase(BattleEffectType::ResistanceUp) {}
};

class AbilityTwinXY : public AbilityTwinBase {
 public:
  AbilityTwinXY() : AbilityTwinBase(BattleEffectType::DefenseUp) {}
};

class AbilitySpeedster : public BattleAbility {
 public:
  AbilitySpeedster();
  void OnInit() override {}
  void PostInit() override;

 private:
  Formula& mDexPerGem;
  Formula& mRequiredElement;
};
