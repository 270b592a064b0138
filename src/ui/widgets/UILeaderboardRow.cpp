/*
 * Shows a leaderboard position as either a medal or a numbered badge, and passes the player's card
 * on to LeaderboardStanding. SetStanding and SetStandingText both go through ShowMedal first, so
 * either can follow the other on a reused row.
 */
#include "ui/widgets/UILeaderboardRow.h"

#include <string_view>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/LeaderboardStanding.h"
#include "ui/widgets/UIInfoFillerPlayer.h"

namespace leaderboard_row {

using WidgetRefs::Child;
using WidgetRefs::SetShown;

}  // namespace leaderboard_row

namespace lr = leaderboard_row;

UILeaderboardRow::UILeaderboardRow(GameObject& root) : mRoot(&root) {
  mBackgroundHighlight = lr::Child(root, "Highlight");
  for (int i = 0; i < numSpecialIcons; ++i)
    mStandingSpecialIcon[static_cast<size_t>(i)] = lr::Child(root, "Standing/Standing" + std::to_string(i + 1));
  mSpecialStandingBackground = lr::Child(root, "Standing/SpecialBg");
  mStandingIconRoot = lr::Child(root, "Standing/StandingBg");
  mStandingLabel = Ref<Text>(root.GetComponentAt<Text>("Standing/StandingBg/Label"));
  mInfoFiller = LeaderboardStanding::MakePlayerCard(root);
}

UILeaderboardRow::~UILeaderboardRow() = default;

void UILeaderboardRow::ShowMedal(int32_t standing) {
  // Visits each medal instead of just the matching one: standing 2 shows the second and hides the
  // first and third, whatever the row showed before.
  for (int i = 0; i < numSpecialIcons; ++i)
    lr::SetShown(mStandingSpecialIcon[static_cast<size_t>(i)], LeaderboardStanding::MedalOf(standing) == i + 1);
  lr::SetShown(mSpecialStandingBackground, LeaderboardStanding::MedalOf(standing) != 0);
}

void UILeaderboardRow::SetStanding(int32_t standing) {
  ShowMedal(standing);
  lr::SetShown(mStandingIconRoot, LeaderboardStanding::ShowsNumber(standing));
  // The label is written even while the badge is hidden.
  if (Text* label = mStandingLabel.Get()) label->SetText(std::to_string(standing));
}

void UILeaderboardRow::SetStandingText(const std::string& text) {
  // Standing 0 has no medal, so this clears the medals and the laurel before the badge is shown.
  ShowMedal(0);
  lr::SetShown(mStandingIconRoot, true);
  if (Text* label = mStandingLabel.Get()) label->SetText(text);
}

void UILeaderboardRow::SetHighlighted(bool highlighted) { lr::SetShown(mBackgroundHighlight, highlighted); }

void UILeaderboardRow::BindPlayer(int32_t playerId) { LeaderboardStanding::BindPlayerCard(mInfoFiller, playerId); }
