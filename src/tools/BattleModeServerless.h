#pragma once
// BattleModeServerless: the battle of the offline battle client, in the scene
// "BattleModeServerless" beside the ordinary battle scene. There is no server: the
// objective's verdict passes through EndPending (what hears the battle end, such as the
// battle menu, sees it as in any battle) and is confirmed at once; the result screen opens
// 0.5 s of unscaled battle time later. The enemies follow the client's test mode: the
// set-up's enemy team (PvP) or one enemy proxy per enemy description (PvE). 360 s time
// limit, the 3-second chapter intro. Main thread only.

#include "battle/BattleModeBase.h"

class BattleModeServerless : public BattleModeBase {
 public:
  static constexpr float chapterIntroDuration = 3.0f;
  static constexpr float timeLimit = 360.0f;
  static constexpr float endDelay = 0.5f;

  void Init() override;
  void PostLoad() override;
  void DoChapterSequence() override { mIntroTimer = 0.0f; }
  bool ChapterSequenceEnded(float deltaTime) override;
  void End(BattleResult result) override;
  void Abort() override { End(BattleResult::Defeat); }
  void BattleEnd() override;

  static void Register();

 private:
  float mIntroTimer = 0.0f;
};
