#pragma once
// AbilityUltraEffectRemoval: the base of the ultras that take one kind of effect from
// their living target at the trigger: the class's effect shows at the target's chest
// socket pose for 1.5 s, then the removal of the class's type; a missing or dead target
// gets nothing. Always in range; the parameter text is ignored.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraEffectRemoval : public AbilityUltra {
 public:
  bool overrideWeaponRange() const override { return true; }
  bool ignoreRange() const override { return true; }
  void Warmup() override;
  void Trigger() override;
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}

 protected:
  AbilityUltraEffectRemoval(const char* effect, BattleEffectType removal);
  AbilityUltraEffectRemoval(const SlowMotion& slowMotion, const char* effect, BattleEffectType removal);

  std::shared_ptr<ABM::Request> mEffectAsset;

 private:
  const char* mEffect;
  BattleEffectType mRemoval;
};
