#pragma once
// AbilityPermanentStatToAllAlly: gives every living member of its unit's team, the unit
// included, one lasting effect of the type its ability row names, of strength "value".
// It searches the team list at start and every 2 seconds afterwards while its unit
// lives, covering each member once (by battle id, so a member revived later is not
// covered again).

#include <cstdint>
#include <vector>

#include "battle/pawn/BattleAbility.h"

class AbilityPermanentStatToAllAlly : public BattleAbility {
 public:
  static constexpr float tickInterval = 2.0f;

  AbilityPermanentStatToAllAlly();

  bool specialStackRule() const override { return true; }
  void OnInit() override;
  void Tick(float timeslice) override;

  void TryApply();
  const std::vector<int32_t>& coveredAllies() const { return mCoveredAlly; }
  float tickTimer() const { return mTickTimer; }

 private:
  Formula& mValue;
  std::vector<int32_t> mCoveredAlly;
  float mTickTimer = 0;
};
