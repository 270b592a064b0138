/*
 * Holds the helpers that derived modes share: rich-text escaping, handed on to TextParse, and the
 * kill report.
 */
#include "battle/modes/BattleModeChapterIntro.h"

#include <memory>

#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/EnemyProxy.h"
#include "model/BattlePawnProxyDesc.h"
#include "net/ServerRequest.h"
#include "platform/TextParse.h"

std::string BattleModeChapterIntro::EscapeRichText(std::string_view text) { return TextParse::EscapeRichText(text); }

bool BattleModeChapterIntro::ReportDescribedEnemyKill(BattlePawnView& pawn) {
  const DataStructure::BattlePawnProxyDesc* desc = pawn.proxyDesc();
  // Both tests come before the request, so false means nothing was sent and callers can leave
  // their counters alone.
  if (pawn.battleInfo().mTeam != 2 || !desc) return false;
  ServerRequest::BattleKill(desc->mID, pawn.position(), pawn.currentAttributes().mMaxHitpoints,
                            pawn.battleStats().mDamageTaken);
  return true;
}
