#pragma once
// UISystemBattleResult::PawnGrowthEntry: one hero growth row of the result
// screen. Set up on a copy of the team section's row template, it rolls the
// hero's level and experience bar from the shown state to the hero's current
// one at a speed taken from the hero's last growth, lighting the row's effects
// when it passes a level, and ends with "+" and the growth. Rows are plain
// objects owned by the screen. Main thread only.

#include <cstdint>
#include <memory>

#include "battle/screens/UISystemBattleResult.h"
#include "platform/Ref.h"

class UISystemBattleResult::PawnGrowthEntry {
 public:
  // The slowest roll, in experience per second.
  static constexpr float kMinRollSpeed = 50.0f;
  // A roll over the hero's whole last growth takes this long at most.
  static constexpr float kRollSeconds = 1.5f;

  PawnGrowthEntry(GameObject* root, UISystemBattleResult* owner);
  ~PawnGrowthEntry();
  PawnGrowthEntry(const PawnGrowthEntry&) = delete;
  PawnGrowthEntry& operator=(const PawnGrowthEntry&) = delete;

  void Setup(const std::shared_ptr<Wrapper::Pawn>& pawn);
  void Tick(float deltaTime);
  void Refill(int32_t level, int32_t exp, int32_t maxExp, bool atCap);
  void SkipToEnd();
  bool finished() const { return mFinishRoll; }

  // Read back by tests.
  int32_t shownLevel() const { return mCurLvl; }
  float shownExp() const { return mCurExp; }
  float rollSpeed() const { return mRollSpeed; }
  GameObject* root() const { return mRoot.Get(); }

 private:
  void ShowEffects();
  void ShowGrowth();

  UISystemBattleResult* mOwner;
  Ref<GameObject> mRoot;
  std::unique_ptr<UIInfoFiller::Pawn> mPawnFiller;
  Ref<Text> mLevelLabel;
  Ref<Image> mProgress;
  Ref<Text> mProgressLabel;
  Ref<Text> mTotalGrowth;
  Ref<GameObject> mIconEffect;
  Ref<GameObject> mSliderEffect;
  std::shared_ptr<Wrapper::Pawn> mPawn;
  float mCurExp = 0.0f;
  int32_t mCurLvl = 0;
  int32_t mEndExp = 0;
  int32_t mEndLvl = 0;
  int32_t mExpCap = 0;
  bool mHitLevelCap = false;
  float mRollSpeed = kMinRollSpeed;
  bool mFinishRoll = false;
};
