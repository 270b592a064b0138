#pragma once
// GuideProcess1: the first tutorial step, met right after the intro. Over sub-steps 3 to
// 24 it leads a new player from the castle into the first campaign battles (battle
// entrance, team slots, a charged ultra, the result), through a battle's speed toggle,
// to the roster with level-up and gear, and into one more battle with the manual-ultra
// switch. It is the one process that resumes a saved sub-step (LoadStep's table), that
// skips what was done before a reload (ReloadAfterEndStep), and that pauses battles: a
// battle sub-step (5, 11, 13, 24) pauses the running battle at play rate 1 when it
// starts and releases it when it ends, or as soon as the battle is over or its screens
// close. Main thread only.

#include <array>
#include <cstdint>

#include "core/EnumHelper.h"
#include "ui/guidance/GuideBase.h"

class GameObject;

class GuideProcess1 : public GuideBase {
 public:
  // Sub-steps 1 and 2 belong to the intro.
  enum class SubStepEnum : int32_t {
    S3 = 3,
    S4 = 4,
    S5 = 5,
    S6 = 6,
    S7 = 7,
    S8 = 8,
    S9 = 9,
    S10 = 10,
    S10_1 = 11,
    S11 = 12,
    S11_1 = 13,
    S12 = 14,
    S13 = 15,
    S14 = 16,
    S15 = 17,
    S16 = 18,
    S17 = 19,
    S18 = 20,
    S19 = 21,
    S20 = 22,
    S21 = 23,
    Last = 24,
  };

  // The campaign chapters the step's sub-steps depend on.
  static constexpr int32_t kFirstChapterReached = 1000;
  static constexpr int32_t kSecondChapterReached = 1002;
  // The heroes the step points at by table kind, heroes of the sample game: the one a new
  // account drags into its third team slot, whose ultimate the second battle fires
  // (Cassius), and the one the roster sub-step levels up and gears (Aldric).
  static constexpr int32_t kUltraHeroKind = 103;
  static constexpr int32_t kRosterHeroKind = 101;

  GuideProcess1();

  void Init() override;
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
  void LoadStep(int32_t guideStep, int32_t subGuideStep) override;
  void EndStep(int32_t subStep) override;
  void OnExtraDetectUIOpen(UISystem* screen) override;
  void OnExtraDetectUIClose(UISystem* screen) override;

  void NextSubStep(int32_t subStep);
  void ReloadAfterEndStep(int32_t subStep);
  void ActionAfterEndStep(int32_t subStep);

  // The sub-step a saved sub-step resumes at, for the account's campaign chapter; 0 when
  // the step counts as done.
  static int32_t ResumeSubStep(int32_t savedSubStep, int32_t currentChapter);

  // The battle play rate kept while this process holds the battle paused.
  float cachedBattleSlowMotion = 1.0f;
  bool pausedBattle() const { return mPausedBattle; }

 private:
  // Pauses the running battle at play rate 1, keeping the rate it had.
  void PauseBattle();
  // Lets the battle run again; the kept rate comes back when restoreRate is set. Nothing
  // unless this process paused it.
  void ReleaseBattlePause(bool restoreRate);
  // A battle sub-step shown while its battle is over or gone ends, so the step goes on.
  void EndShownBattleSubStep();
  // The object a sub-step points at, looked up afresh; null when it is not there yet.
  GameObject* Target(int32_t subStep) const;

  bool mPausedBattle = false;
};

template <>
struct EnumTraits<GuideProcess1::SubStepEnum> {
  using E = GuideProcess1::SubStepEnum;
  static constexpr std::array values{E::S3,    E::S4,  E::S5,    E::S6,  E::S7,  E::S8,  E::S9,  E::S10,
                                     E::S10_1, E::S11, E::S11_1, E::S12, E::S13, E::S14, E::S15, E::S16,
                                     E::S17,   E::S18, E::S19,   E::S20, E::S21, E::Last};
};
