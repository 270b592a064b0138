#pragma once
// SetAnimatorTriggerWhenBattleStateChange: fires `trigger` on its object's animator
// each time the battle changes to `state` (its number in scene data), so that authored
// scene objects react to the course of a battle. Other states are ignored.

#include <string>

#include "platform/Component.h"

enum class BattleState : int32_t;

class SetAnimatorTriggerWhenBattleStateChange : public Component {
 public:
  int32_t state = 0;  // a BattleState
  std::string trigger;

  void OnBattleStateChange(BattleState changed);

  static void Register();

 protected:
  void Awake() override;
};
