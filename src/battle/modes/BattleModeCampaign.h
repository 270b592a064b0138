#pragma once
// BattleModeCampaign: the battles against the enemies a chapter describes, in the
// campaign, the Xeno chapters, the guild boss chapters, the side stories and the
// challenge tower. Enemies enter through enemy proxies; the rout objective wins once
// every key enemy is down. The mode adds the chapter's opening dialogue (before the
// countdown) and ending dialogue (after a confirmed victory), the time limit from the
// server configuration, a kill report per described enemy that falls, the unbeaten
// rule of some Xeno chapters and the explanation popups of guild boss battles.
//
// Per battle: chapter intro (3 s) -> opening dialogue (unless skipped or absent) ->
// countdown -> fight -> end report -> after a confirmed victory, the ending dialogue
// -> Ended. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/modes/BattleModeChapterIntro.h"
#include "battle/modes/BattleModeHooks.h"

class BattleModeCampaign : public BattleModeChapterIntro {
 public:
  // The server's word on a guild boss battle (16-bit on the wire).
  enum class GuildChapterBattleResultExplain : int16_t {
    NoExplain = 0,
    UnknownReason = 1,
    DamageAccept = 2,
    Accomplished = 3,
    AccomplishedWithHelp = 4,
    AlreadyAccomplished = 5,
    ChapterExpired = 6,
    NotAMember = 7,
    GuildNotExist = 8,
  };

  BattleModeCampaign();
  ~BattleModeCampaign() override;

  void Init() override;
  void PostLoad() override;
  void DoPreBattleSequence() override;
  bool PreBattleSequenceEnded(float deltaTime) override;
  void DoPostBattleSequence() override;
  bool PostBattleSequenceEnded(float deltaTime) override;
  void End(BattleResult result) override;
  // The player gives the battle up: an escape, reported as a defeat.
  void Abort() override;

  int32_t defeatEnemyCount() const { return mDefeatEnemyCount; }
  bool skipDialogue() const { return mSkipDialogue; }
  bool escape() const { return mEscape; }

  // The popup text of an explanation code; empty for the codes that show nothing and
  // for unknown ones (which still show the popup).
  static std::string ExplainText(int16_t code);

 private:
  void OnPawnDeath(BattlePawnView* pawn);
  void HandleGuildChapterBattleResultExplain(NetReader& reader);
  // Starts the sequence when it has lines.
  void BeginDialogue(const std::vector<std::string>& lines, std::unique_ptr<BattleModeHooks::Dialogue>& slot);
  // True once no dialogue runs in the slot; a finished one is destroyed and forgotten.
  static bool DialogueEnded(std::unique_ptr<BattleModeHooks::Dialogue>& slot);

  int32_t mDefeatEnemyCount = 0;
  std::unique_ptr<BattleModeHooks::Dialogue> mOpeningDialogue;
  std::unique_ptr<BattleModeHooks::Dialogue> mEndingDialogue;
  bool mSkipDialogue = false;
  bool mEscape = false;
};
