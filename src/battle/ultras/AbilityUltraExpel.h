#pragma once
// AbilityUltraExpel: removes every expellable positive effect from its living target at
// the trigger, with "E_Expel" at the target's chest; a missing or dead target gets
// nothing. Always in range; its parameter text is ignored; it never slows the game.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraExpel : public AbilityUltra {
 public:
  bool overrideWeaponRange() const override { return true; }
  bool ignoreRange() const override { return true; }
  void Warmup() override { mEffectAsset = PrepareEffect("E_Expel"); }
  void Prepare() override {}
  void Trigger() override;
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}

 protected:
  std::shared_ptr<ABM::Request> mEffectAsset;
};
