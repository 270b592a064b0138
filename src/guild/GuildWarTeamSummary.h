#pragma once
// GuildWarTeamSummary: the team part of a guild war row (an approved participant on the
// entrance, an application in participant management, a matched rival in the challenge
// view): the four heroes with their skins and ultras (TeamSummary), the team rating in
// full digits under "RatingGroup/Rating" or wherever the row names it, and, where the
// row has one, the synergy icon "SynergyIcon" that opens the team synergy viewer.
//
// GuildWarParticipantOrder: the order the entrance and participant management list
// participants in: members of the guild before players no longer in it, then the guild
// position ascending, then the team rating descending. Two entries that are both
// outside the member list compare equal, so the order is a strict weak ordering that
// std::sort may rely on; ratings are computed once per entry before sorting.
// Main thread only.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "model/GuildWarEntry.h"
#include "model/GuildWarParticipant.h"
#include "platform/Ref.h"
#include "ui/widgets/TeamSummary.h"

class Button;
class GameObject;
class SynergyGenerator;
class Text;

class GuildWarTeamSummary {
 public:
  // Finds "Team", the rating text at ratingPath and, when withSynergy, "SynergyIcon"
  // under the row; the icon's button opens the synergy viewer for the team shown.
  GuildWarTeamSummary(GameObject& row, std::string_view ratingPath, bool withSynergy);
  ~GuildWarTeamSummary();
  GuildWarTeamSummary(const GuildWarTeamSummary&) = delete;
  GuildWarTeamSummary& operator=(const GuildWarTeamSummary&) = delete;

  void Show(const DataStructure::GuildWarTeam& team);
  void OnButtonSynergy();

  const TeamSummary& summary() const { return mSummary; }

 private:
  TeamSummary mSummary;
  Ref<Text> mRating;
  Ref<Button> mSynergyIcon;
  Ref<SynergyGenerator> mSynergy;
};

namespace GuildWarParticipantOrder {

// The sum of the shown ratings of the team's heroes.
double Rating(const DataStructure::GuildWarTeam& team);
// Below 0 when a comes first, above 0 when b does, 0 when neither.
int Compare(const DataStructure::GuildWarParticipant& a, double ratingA, const DataStructure::GuildWarParticipant& b,
            double ratingB);
// The entries in list order; equal entries keep their relative order.
std::vector<const DataStructure::GuildWarParticipant*> Sorted(
    std::vector<const DataStructure::GuildWarParticipant*> entries);

}  // namespace GuildWarParticipantOrder
