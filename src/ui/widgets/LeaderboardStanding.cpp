#include "ui/widgets/LeaderboardStanding.h"

#include "ui/widgets/UIInfoFillerPlayer.h"

std::shared_ptr<UIInfoFiller::Player> LeaderboardStanding::MakePlayerCard(GameObject& root) {
  return std::make_shared<UIInfoFiller::Player>(&root, true);
}

void LeaderboardStanding::BindPlayerCard(const std::shared_ptr<UIInfoFiller::Player>& card, int32_t playerId) {
  UIInfoFiller::BindBrief(card, playerId, true);
}
