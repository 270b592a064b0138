#pragma once
// AbilityUltraPurge: removes every purgeable negative effect from its living target at
// the trigger, with "E_Purge" at the target's chest; a missing or dead target gets
// nothing. Always in range; its parameter text is ignored. Team 1 slows the game for
// 0.3 s at 0.8 from 0.12 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraPurge : public AbilityUltra {
 public:
  AbilityUltraPurge();

  bool overrideWeaponRange() const override { return true; }
  bool ignoreRange() const override { return true; }
  void Warmup() override { mEffectAsset = PrepareEffect("E_Purge"); }
  void Prepare() override {}
  void Trigger() override;
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}

 protected:
  std::shared_ptr<ABM::Request> mEffectAsset;
};
