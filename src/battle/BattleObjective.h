#pragma once
// BattleObjective: what decides a battle. The battle mode creates one when the battle
// starts, calls Begin at kickoff and Evaluate on every unpaused frame of the fight; the
// first answer other than Undecided ends the battle.
//
//   BattleObjectiveRout           every key enemy destroyed before the player's heroes
//                                 fall and before the time limit: Victory
//   BattleObjectiveTimedSurvival  the player's side holds out until a deadline
//
// The time limit counts battle time from kickoff, read from the running mode.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/BattlePawnHandle.h"
#include "model/BattleResult.h"
#include "tables/BattleObjectiveType.h"

class EnemyProxy;

class BattleObjective {
 public:
  virtual ~BattleObjective() = default;

  // A timed-survival or rout objective for those types, a plain one (never decides)
  // for any other value; its type is the one asked for.
  static std::unique_ptr<BattleObjective> Create(BattleObjectiveType type);

  virtual void Begin() {}
  virtual BattleResult Evaluate() { return BattleResult::Undecided; }

  void SetTimeLimit(float seconds) {
    mHasTimeLimit = true;
    mTimeLimit = seconds;
  }
  BattleObjectiveType type() const { return mType; }
  bool hasTimeLimit() const { return mHasTimeLimit; }
  float timeLimit() const { return mTimeLimit; }
  // A limit is set and the running mode's battle time since kickoff is above it;
  // false without a running mode.
  bool IsTimeLimitExceeded() const;

 protected:
  BattleObjectiveType mType = BattleObjectiveType::Nothing;
  bool mHasTimeLimit = false;
  float mTimeLimit = 0.0f;
};

class BattleObjectiveRout : public BattleObjective {
 public:
  // Takes the proxies of every registered skirmish zone and every unit not on team 1
  // that was not spawned from an enemy description, then logs the proxy count.
  void Begin() override;
  // Defeat once the time limit passed; Victory when no key target is left (proxies
  // counted by what remains of them, additional targets while alive or reviving);
  // otherwise Undecided while team 1 has living members, else Defeat.
  BattleResult Evaluate() override;

  const std::vector<std::shared_ptr<EnemyProxy>>& enemyProxys() const { return mEnemyProxys; }
  const std::vector<BattlePawnHandle>& additionTargets() const { return mAdditionTargets; }

 private:
  std::vector<std::shared_ptr<EnemyProxy>> mEnemyProxys;
  std::vector<BattlePawnHandle> mAdditionTargets;
};

class BattleObjectiveTimedSurvival : public BattleObjective {
 public:
  // The deadline: the set-up record's objective duration after the current battle time.
  void Begin() override;
  // Defeat once the time limit passed or team 1 has no living member; Victory from the
  // deadline on; logs the time remaining whenever it moved by more than 5 s.
  BattleResult Evaluate() override;

  float deadline() const { return mDeadline; }

 private:
  float mDeadline = 0.0f;
  float mLastPrint = -1.0f;
};
