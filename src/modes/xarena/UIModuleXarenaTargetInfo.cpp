/*
 * Shows the three defence teams of whoever holds a ladder rank. SetTarget looks up the rank,
 * stores a copy of the participant, empties the rows if the target changed and draws the header. A
 * player's teams are then requested and arrive in HandleXarenaGetParticipantTeams, while a bot's
 * are read from the tables at once. Both paths fill mParticipantTeams and mBattlePowers and end in
 * ShowTeams, which needs the stored participant to map lists to rows.
 */
#include "modes/xarena/UIModuleXarenaTargetInfo.h"

#include <string>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "modes/xarena/XarenaChallengeRules.h"
#include "modes/xarena/XarenaMatchStart.h"
#include "modes/xarena/XarenaParticipantCard.h"
#include "modes/xarena/XarenaRivalTeams.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalXarena.h"
#include "tables/XarenaBotTable.h"
#include "tables/XarenaBotTeamTable.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using WidgetRefs::At;
using WidgetRefs::SetText;

// A bot's hero as a hero record: kind, rarity and level, the rest at its defaults.
DataStructure::PawnInstance BotHero(const BotTeamMember& member) {
  DataStructure::PawnInstance hero;
  hero.mKind = member.mKind;
  hero.mRarity = member.mRarity;
  hero.mLevel = member.mLevel;
  return hero;
}

}  // namespace

// ---- Team row ------------------------------------------------------------------------------

UIModuleXarenaTargetInfo::TeamEntry::TeamEntry(GameObject& root, int index) : mRoot(&root) {
  // Fillers are made for the children that exist, at most four. A missing place keeps a null
  // filler, which Show skips when drawing.
  if (GameObject* pawns = root.Find("Pawns"))
    for (int j = 0; j < kHeroes && j < pawns->childCount(); ++j)
      mFillers[static_cast<std::size_t>(j)] =
          std::make_unique<UIInfoFiller::Pawn>(pawns->GetChild(j), true, false, true);
  mRating = At<Text>(root, "RatingBg/Rating");
  SetText(mRating, "");
  // The index counts from 0 but the name from 1, so row 0 is named with 1.
  SetText(At<Text>(root, "LevelBG/Level"), TextFormat::Format(Localization::Get("xarena_team_name"), index + 1));
}

// Defined here, where UIInfoFiller::Pawn is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
UIModuleXarenaTargetInfo::TeamEntry::~TeamEntry() = default;

// A place outside 0 to 3 answers 0, the same as an empty place.
int32_t UIModuleXarenaTargetInfo::TeamEntry::shownKind(int place) const {
  return place >= 0 && place < kHeroes ? mShownKinds[static_cast<std::size_t>(place)] : 0;
}

// Passes four default heroes, not an empty list, because Show leaves places beyond the list
// untouched and would keep the old heroes. The rating is blanked afterwards since Show has just
// written the power 0 there.
void UIModuleXarenaTargetInfo::TeamEntry::Clear(const UIRuntimeSpriteHolder* sprites) {
  Show(std::vector<DataStructure::PawnInstance>(kHeroes), 0, sprites);
  SetText(mRating, "");
}

void UIModuleXarenaTargetInfo::TeamEntry::Show(const std::vector<DataStructure::PawnInstance>& heroes, int32_t power,
                                               const UIRuntimeSpriteHolder* sprites) {
  SetText(mRating, TextFormat::Number(power, "N0"));
  // Places beyond the list keep what they showed.
  for (std::size_t j = 0; j < heroes.size() && j < mFillers.size(); ++j) {
    const DataStructure::PawnInstance& hero = heroes[j];
    // Recorded before the filler and sprite checks, so shownKind reports the hero even where
    // nothing can be drawn. A kind of 0 or below counts as empty.
    mShownKinds[j] = hero.mKind > 0 ? hero.mKind : 0;
    if (!mFillers[j] || !sprites) continue;
    // The hero is copied into a record of its own, so the filler does not depend on the caller's
    // list. An empty place passes null.
    mFillers[j]->Refresh(
        hero.mKind > 0 ? std::make_shared<Wrapper::Pawn>(std::make_shared<DataStructure::PawnInstance>(hero)) : nullptr,
        *sprites);
  }
}

// ---- Panel ---------------------------------------------------------------------------------

UIModuleXarenaTargetInfo::UIModuleXarenaTargetInfo() = default;
UIModuleXarenaTargetInfo::~UIModuleXarenaTargetInfo() = default;

void UIModuleXarenaTargetInfo::Register() {
  auto r = ComponentRegistry::Register<UIModuleXarenaTargetInfo>("UIModuleXarenaTargetInfo");
  UIModule::AddProperties(r);
  r.Property("runtimeSprites", &UIModuleXarenaTargetInfo::runtimeSprites);
}

// Gives null for an index outside 0 to 2 and also for a row the template does not have.
UIModuleXarenaTargetInfo::TeamEntry* UIModuleXarenaTargetInfo::team(int index) const {
  return index >= 0 && index < kTeams ? mTeams[static_cast<std::size_t>(index)].get() : nullptr;
}

void UIModuleXarenaTargetInfo::InitPanel() { EnsureInitialized(); }

// Reached from both InitPanel and SetTarget, since the screen sets the target before it opens the
// panel. The flag makes the second call return, so the rows are not built twice.
void UIModuleXarenaTargetInfo::EnsureInitialized() {
  if (mRowsMade) return;
  mRowsMade = true;
  GameObject& root = gameObject();
  WidgetRefs::SetCaption(root, "Window/Title", "xarena_target_info_title");
  mHeaderRoot = Ref<GameObject>(root.Find("Window/Header"));
  if (GameObject* teams = root.Find("Window/Teams"))
    for (int k = 0; k < kTeams && k < teams->childCount(); ++k)
      mTeams[static_cast<std::size_t>(k)] = std::make_unique<TeamEntry>(*teams->GetChild(k), k);
}

void UIModuleXarenaTargetInfo::SetTarget(int32_t rank) {
  EnsureInitialized();
  const DataStructure::XarenaParticipant* participant = LocalXarena::GetParticipant(rank);
  // A positive id marks a player, whose teams need no bot row. Past the check below, any other
  // target is sure to have a bot row, which the table path relies on when it dereferences bot.
  const bool player = participant && participant->mID > 0;
  const auto bot = XarenaBotTable::Get(rank);
  if (!player && !bot) {
    // Beyond the listed ranks with no bot (the player's own rank past 50): nothing to
    // show teams for, the panel stays as it was.
    Log::Warning("Xarena target info: no participant and no bot at rank {0}.", rank);
    return;
  }
  // Must be worked out before mRank and mParticipantInfo are overwritten. With id 15 stored for
  // rank 7, asking again and finding id 15 keeps the rows; finding id 22 there empties them.
  const bool sameTarget = mParticipantInfo && mRank == rank &&
                          mParticipantInfo->mID == (participant ? participant->mID : mParticipantInfo->mID);
  mRank = rank;
  // A copy, so the panel keeps describing the participant it asked about even if the ladder is
  // reloaded before the reply.
  mParticipantInfo = participant ? std::optional(*participant) : std::nullopt;
  if (!mParticipantInfo) {
    // A bot without a ladder record stands in its own order.
    mParticipantInfo.emplace();
    mParticipantInfo->mRank = rank;
  }
  if (!sameTarget) ClearTeams();
  ShowHeader(*mParticipantInfo);
  if (mParticipantInfo->mID > 0) {
    // The player's path ends here; ShowTeams runs later, from the reply's handler.
    XarenaRivalTeams::Request(*this, mParticipantInfo->mID, false,
                              [this](NetReader& reader) { HandleXarenaGetParticipantTeams(reader); });
    return;
  }
  for (std::size_t n = 0; n < kTeams; ++n) {
    // For a repeated target ClearTeams has not run, so without this the appended heroes would
    // double the list, from four to eight.
    mParticipantTeams[n].clear();
    if (const auto team = XarenaBotTeamTable::Get(bot->mTeamIndex[n]))
      for (const BotTeamMember& member : team->mTeam) mParticipantTeams[n].push_back(BotHero(member));
    mBattlePowers[n] = bot->mBattlePower[n];
  }
  ShowTeams();
}

void UIModuleXarenaTargetInfo::ShowHeader(const DataStructure::XarenaParticipant& participant) {
  GameObject* header = mHeaderRoot.Get();
  if (!header) return;
  // A new card and filler: the brief asked for the participant before is bound to the
  // old filler and lapses with it.
  mHeader = std::make_unique<XarenaParticipantCard>(
      *header, XarenaParticipantCard::Paths{"-", "-", "Nickname", "Milestone", "Level", "Avatar", "-"}, runtimeSprites);
  const bool bot = participant.mID <= 0 && participant.mRank >= 1;
  // A bot has no online state, server or tier of its own.
  if (bot) mHeader->filler()->SetEmpty();
  // Set both ways because the panel is reused: a player looked at after a bot needs the status
  // shown again.
  WidgetRefs::SetShown(header->Find("Status"), !bot);
  mHeader->Show(participant);
}

// Clears the stored lists and powers along with the rows, so no later ShowTeams can bring the
// previous target's teams back.
void UIModuleXarenaTargetInfo::ClearTeams() {
  for (auto& list : mParticipantTeams) list.clear();
  mBattlePowers = {};
  for (auto& row : mTeams)
    if (row) row->Clear(runtimeSprites.Get());
}

void UIModuleXarenaTargetInfo::HandleXarenaGetParticipantTeams(NetReader& reader) {
  const auto reply = XarenaParticipantTeams::Read(reader);
  if (!reply) return;
  if (reply->result < 0) {
    Log::Error("load xarena participant teams failed, id {0}, rank {1}", mParticipantInfo ? mParticipantInfo->mID : 0,
               mRank);
    return;
  }
  // Stored in the order the reply gives; the participant's own order is applied in ShowTeams.
  for (std::size_t n = 0; n < kTeams; ++n) mParticipantTeams[n].assign(reply->teams[n].begin(), reply->teams[n].end());
  mBattlePowers = reply->powers;
  ShowTeams();
}

void UIModuleXarenaTargetInfo::ShowTeams() {
  if (!mParticipantInfo) return;
  // Must precede ListForRow, which reads the order. The blank record SetTarget makes for a bot
  // without a ladder entry gets its order here.
  XarenaChallengeRules::FillDefaultOrder(*mParticipantInfo);
  for (int k = 0; k < kTeams; ++k) {
    TeamEntry* row = mTeams[static_cast<std::size_t>(k)].get();
    if (!row) continue;
    // Row k shows the list that the participant's order places there: if this gives 2 for row 0,
    // the top row shows the heroes of list 2.
    const auto list = static_cast<std::size_t>(XarenaChallengeRules::ListForRow(*mParticipantInfo, k));
    row->Show(mParticipantTeams[list], mBattlePowers[static_cast<std::size_t>(k)], runtimeSprites.Get());
  }
}
