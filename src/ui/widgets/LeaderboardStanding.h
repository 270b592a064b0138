#pragma once
// LeaderboardStanding: what every leaderboard row draws the same way. The first three
// standings wear a medal, every standing behind them shows its number, and a row's
// player card is the player filler on the row's root (other players' names as plain
// text) bound to the player's brief. The row classes keep their own widgets.

#include <cstdint>
#include <memory>

class GameObject;
namespace UIInfoFiller {
class Player;
}

class LeaderboardStanding {
 public:
  static constexpr int32_t kMedals = 3;

  // The medal a standing wears: 1 to 3 for the first three standings, 0 for the rest
  // and for no standing (0 or below).
  static constexpr int32_t MedalOf(int64_t standing) {
    return standing >= 1 && standing <= kMedals ? static_cast<int32_t>(standing) : 0;
  }
  // Whether the standing is drawn as its number: every standing behind the medals.
  static constexpr bool ShowsNumber(int64_t standing) { return standing > kMedals; }

  // A rank badge under rankRoot: "Medal1" to "Medal3" for the first three standings, else
  // "Badge" with "Label" (the caller writes the label). Parts the badge lacks are skipped.
  static void ShowRankBadge(GameObject* rankRoot, int64_t standing);

  // A row's player card on the row's root.
  static std::shared_ptr<UIInfoFiller::Player> MakePlayerCard(GameObject& root);
  // Fills the card from the player's brief, now or when it arrives; the card is held
  // weakly, so a row destroyed first drops the binding.
  static void BindPlayerCard(const std::shared_ptr<UIInfoFiller::Player>& card, int32_t playerId);
};
