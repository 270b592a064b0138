#pragma once
// BattleModeLegion: a battle of the Legion season mode. The chapter's enemies come from
// its enemy descriptions or from another player's team (scaled by the chapter's
// LegionEnemyBuffTable row). Heroes keep their state between Legion battles, so the
// end report (2203) carries, instead of statistics, the death and remaining life of
// every slot: the player's heroes after a victory, the enemies after a defeat; giving up
// sends neither. Only the 2203 reply confirms the result (171 replies are ignored).
// No time limit. Main thread only.

#include <array>
#include <memory>

#include "battle/modes/BattleModeChapterIntro.h"
#include "model/LegionBattleStat.h"
#include "tables/LegionChapterTable.h"

class BattleModeLegion : public BattleModeChapterIntro {
 public:
  // Unscaled seconds between the confirmed result and leaving EndCountdown.
  static constexpr float endDelay = 1.0f;
  using TeamStats = std::array<DataStructure::LegionBattleStat, 4>;

  void Init() override;
  void PostLoad() override;
  void End(BattleResult result) override;
  void Abort() override;
  void HandleBattleEnd(NetReader&) override {}

  // 0 for a dead unit, else its hit points over its maximum, kept within 0 to 1.
  static float GetPawnLifePercent(const BattlePawnView& pawn);
  // The chapter's row; null when the set-up chapter has none.
  const std::shared_ptr<LegionChapterTable::Data>& chapterData() const { return mChapterData; }

 private:
  void HandleLegionBattleEnd(NetReader& reader);
  LegionChapterTable::EnemySource enemySource() const;
  static TeamStats PlayerTeamStats();
  TeamStats EnemyTeamStats() const;

  std::shared_ptr<LegionChapterTable::Data> mChapterData;
};
