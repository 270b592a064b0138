/*
 * Builds and binds a leaderboard row's player card, and switches its rank badge between medal and
 * number.
 */
#include "ui/widgets/LeaderboardStanding.h"

#include <string>

#include "platform/GameObject.h"
#include "ui/widgets/UIInfoFillerPlayer.h"

std::shared_ptr<UIInfoFiller::Player> LeaderboardStanding::MakePlayerCard(GameObject& root) {
  return std::make_shared<UIInfoFiller::Player>(&root, true);
}

void LeaderboardStanding::BindPlayerCard(const std::shared_ptr<UIInfoFiller::Player>& card, int32_t playerId) {
  UIInfoFiller::BindBrief(card, playerId, true);
}

void LeaderboardStanding::ShowRankBadge(GameObject* rankRoot, int64_t standing) {
  if (!rankRoot) return;
  const int32_t medal = MedalOf(standing);
  // Every medal is set on or off, so a reused row loses its old one: standing 2 shows Medal2 and
  // hides the others.
  for (int32_t k = 1; k <= kMedals; ++k)
    if (GameObject* icon = rankRoot->Find("Medal" + std::to_string(k))) icon->SetActive(k == medal);
  // Standing 0 or below has no medal either, so it shows these parts too.
  for (const char* part : {"Badge", "Label"})
    if (GameObject* shown = rankRoot->Find(part)) shown->SetActive(medal == 0);
}
