#pragma once
// BattleModeChapterIntro: the base of the modes that open with the 3-second chapter
// intro (the sequences' time summed from DoChapterSequence until it exceeds the
// duration), with the two steps several of them share: creating an enemy proxy for
// every enemy description of the set-up record, and the kill report of a described
// enemy. Main thread only.

#include <string>
#include <string_view>

#include "battle/BattleModeBase.h"

class BattleModeChapterIntro : public BattleModeBase {
 public:
  static constexpr float chapterIntroDuration = 3.0f;

  void DoChapterSequence() override { mIntroTimer = 0.0f; }
  bool ChapterSequenceEnded(float deltaTime) override {
    mIntroTimer += deltaTime;
    return mIntroTimer > chapterIntroDuration;
  }

 protected:
  // A dead unit of team 2 spawned from an enemy description sends BattleKill (172) with
  // the description's id; true when the unit counted. Any other unit sends nothing.
  static bool ReportDescribedEnemyKill(BattlePawnView& pawn);
  // A player-written name for an intro title: a zero-width space after every '<' keeps
  // it from opening a rich-text tag.
  static std::string EscapeRichText(std::string_view text);

  float mIntroTimer = 0.0f;
};
