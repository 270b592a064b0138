/*
 * Draws a guild war team on its row and puts participants in list order. Show fills mSummary,
 * whose pawns then feed both the synergy icon and the viewer opened by a tap, so it has to run
 * before either has a team to work with. Sorted needs no row: it rates the entries through
 * TeamSummary's static function and ranks them with Compare, which looks both players up in the
 * local guild.
 */
#include "guild/GuildWarTeamSummary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/presentation/SynergyGenerator.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "tables/TeamSynergyTable.h"
#include "ui/widgets/TeamPowerText.h"
#include "ui/widgets/TeamSynergyLink.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

template <class T>
Ref<T> At(GameObject& root, std::string_view path) {
  // A missing child or component gives an empty Ref, which the callers test before use.
  GameObject* child = root.Find(path);
  return Ref<T>(child ? child->GetComponent<T>() : nullptr);
}

}  // namespace

GuildWarTeamSummary::GuildWarTeamSummary(GameObject& row, std::string_view ratingPath, bool withSynergy)
    : mSummary(At<UIModulePawnListing>(row, "Team")), mRating(At<Text>(row, ratingPath)) {
  // Both synergy references stay empty here, so Show skips the generator.
  if (!withSynergy) return;
  mSynergyIcon = At<Button>(row, "SynergyIcon");
  mSynergy = At<SynergyGenerator>(row, "SynergyIcon");
  if (Button* icon = mSynergyIcon.Get()) icon->onClick().AddListener(Ref<Object>(&row), [this] { OnButtonSynergy(); });
}

GuildWarTeamSummary::~GuildWarTeamSummary() = default;

void GuildWarTeamSummary::Show(const DataStructure::GuildWarTeam& team) {
  // Has to come first: it returns the rating and sets the pawns that the generator reads below.
  const double rating = mSummary.Show(team.mTeam, team.mTalents);
  if (Text* text = mRating.Get()) text->SetText(TeamPowerText::Full(rating));
  if (SynergyGenerator* synergy = mSynergy.Get()) synergy->Generator(std::span(mSummary.pawns()));
}

void GuildWarTeamSummary::OnButtonSynergy() {
  std::vector<std::shared_ptr<PawnTable::Data>> rows;
  // An empty slot is passed on as a null row, so the list keeps one entry per pawn slot.
  for (const TeamSummary::PawnPtr& pawn : mSummary.pawns()) rows.push_back(pawn ? pawn->data() : nullptr);
  TeamSynergyLink::OpenViewer(TeamSynergyTable::GetActiveSynergy(rows));
}

double GuildWarParticipantOrder::Rating(const DataStructure::GuildWarTeam& team) {
  return TeamSummary::Rating(team.mTeam, team.mTalents);
}

int GuildWarParticipantOrder::Compare(const DataStructure::GuildWarParticipant& a, double ratingA,
                                      const DataStructure::GuildWarParticipant& b, double ratingB) {
  const DataStructure::GuildMember* memberA = LocalGuild::GetMember(a.mInfo.mPlayer);
  const DataStructure::GuildMember* memberB = LocalGuild::GetMember(b.mInfo.mPlayer);
  // If only a is a member this gives 0 - 1 = -1 and a comes first; if neither is, it gives 0.
  if (!memberA || !memberB) return (memberA ? 0 : 1) - (memberB ? 0 : 1);
  if (memberA->mPosition != memberB->mPosition)
    return static_cast<int>(memberA->mPosition) - static_cast<int>(memberB->mPosition);
  // Subtracted in reverse for descending order: with a at 1200 and b at 1500 the difference is
  // 300, so the result is 1 and b comes first. Ratings closer than 1e-6 count as equal.
  const double difference = ratingB - ratingA;
  if (std::abs(difference) < 1e-6) return 0;
  return difference > 0 ? 1 : -1;
}

std::vector<const DataStructure::GuildWarParticipant*> GuildWarParticipantOrder::Sorted(
    std::vector<const DataStructure::GuildWarParticipant*> entries) {
  // Null entries go first, because the rating loop dereferences what is left.
  std::erase(entries, nullptr);
  std::vector<std::pair<const DataStructure::GuildWarParticipant*, double>> rated;
  rated.reserve(entries.size());
  for (const DataStructure::GuildWarParticipant* entry : entries) rated.emplace_back(entry, Rating(*entry));
  // The stable sort keeps the incoming order wherever Compare returns 0.
  std::stable_sort(rated.begin(), rated.end(),
                   [](const auto& a, const auto& b) { return Compare(*a.first, a.second, *b.first, b.second) < 0; });
  // rated has as many elements as entries after the erase, so the vector is reused for the result.
  for (std::size_t i = 0; i < rated.size(); ++i) entries[i] = rated[i].first;
  return entries;
}
