#pragma once
// UISystemBattleResultTerse: the short victory or defeat header shown between the rounds
// of an Xarena match. Show stores the round's result and the callback that starts the
// next round and loads the additive scene "BattleResultTerse"; the header then plays by
// itself on scaled game time (drop, background fade, glow), calls the callback and
// closes. It has no buttons. Main thread only.

#include <functional>

#include "battle/screens/ResultHeaderReveal.h"
#include "model/BattleResult.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class GameObject;
class UIRuntimeSpriteHolder;

class UISystemBattleResultTerse : public UISystem {
 public:
  static constexpr const char* kScene = "BattleResultTerse";
  static constexpr float kCloseLinger = 2.0f;
  // The header's local height when it appears, above its resting place.
  static constexpr float headerFirstAppearY = 250.0f;

  // ---- Settings (the scene may override them) ---------------------------------------
  float startDelay = 1.8f;
  float tillHeaderMoveUp = 0.35f;
  float tillWindowReveal = 0.35f;
  float tillWindowClose = 0.3f;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Stores the result and the callback (may be empty) and loads the scene.
  static void Show(BattleResult result, std::function<void()> onFinish);
  static void Register();

  static BattleResult storedResult() { return mResult; }

 protected:
  void Init() override;

 private:
  Routine HeaderProcess();

  static inline BattleResult mResult = BattleResult::Undecided;
  static inline std::function<void()> mOnFinish;

  ResultHeaderReveal mReveal;
  Ref<GameObject> mVictoryGlow;
  Ref<GameObject> mDefeatGlow;
};
