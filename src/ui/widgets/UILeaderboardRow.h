#pragma once
// UILeaderboardRow: the parts every leaderboard row shares, found once on the row's
// root by name: the highlighted background "Highlight" of the player's own row, the
// medals "Standing/Standing1" to "Standing/Standing3" of the first three standings
// (over the laurel "Standing/SpecialBg" where the row has one), the standing badge
// "Standing/StandingBg" with its label "Label" for the standings behind them, and the
// player's card (the player filler, which shows other players' names as plain text).
// A screen's row holds one and adds its own score columns. Parts a row lacks are
// skipped. Plain object owned by its row; main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "ui/widgets/LeaderboardStanding.h"

class GameObject;
class Text;
namespace UIInfoFiller {
class Player;
}

class UILeaderboardRow {
 public:
  static constexpr int numSpecialIcons = LeaderboardStanding::kMedals;

  explicit UILeaderboardRow(GameObject& root);
  ~UILeaderboardRow();
  UILeaderboardRow(const UILeaderboardRow&) = delete;
  UILeaderboardRow& operator=(const UILeaderboardRow&) = delete;

  // Medal k for standing k (1 to 3) with the laurel, else the badge with the number;
  // a standing below 1 shows neither.
  void SetStanding(int32_t standing);
  // The badge alone, with a text of the row's own ("-" for a player not on the board).
  void SetStandingText(const std::string& text);
  void SetHighlighted(bool highlighted);
  // Fills the card from the player's brief when it is at hand; a row destroyed before
  // the brief arrives drops the binding.
  void BindPlayer(int32_t playerId);

  GameObject* root() const { return mRoot.Get(); }
  const std::shared_ptr<UIInfoFiller::Player>& infoFiller() const { return mInfoFiller; }

 private:
  void ShowMedal(int32_t standing);

  Ref<GameObject> mRoot;
  Ref<GameObject> mBackgroundHighlight;
  std::array<Ref<GameObject>, numSpecialIcons> mStandingSpecialIcon;
  Ref<GameObject> mSpecialStandingBackground;
  Ref<GameObject> mStandingIconRoot;
  Ref<Text> mStandingLabel;
  std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
};
