/*
 * Lists the guild's war applications as rows and turns the row buttons into requests to the
 * server. Opening the window rebuilds the rows from the LocalGuild cache, and a row then works on
 * its own copy of the participant. A button press changes nothing on screen: the new state shows
 * once the cache has changed and Refresh rebuilds the list. The season's approval count serves
 * both the limit check in the row and the counter text in the window.
 */
#include "guild/UIModuleGuildWarParticipantManage.h"

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetText;

// Ends in a slash because child paths are appended to it directly.
constexpr const char* kGroup = "Window/ParticipantGroup/";

int32_t ApprovesOfSeason() { return LocalGuild::GetNumGuildWarParticipantApproves(LocalGuildWar::seasonID()); }

}  // namespace

// ---- Row --------------------------------------------------------------------------------

UIModuleGuildWarParticipantManage::ParticipantEntry::ParticipantEntry(GameObject& root,
                                                                      const DataStructure::GuildWarParticipant& entry)
    : mRoot(&root), mParticipant(entry) {
  // The player card of the row ("PlayerInfo"), else the row itself.
  GameObject* card = root.Find("PlayerInfo");
  // The row itself stands in when it has no separate card, so the filler gets a valid object
  // either way.
  mInfoFiller = std::make_shared<UIInfoFiller::Player>(card ? card : &root, true);
  mTeam = std::make_unique<GuildWarTeamSummary>(root, "RatingGroup/Rating", false);
  mButtonApprove = At<Button>(root, "ButtonApprove");
  mButtonReject = At<Button>(root, "ButtonReject");
  WidgetRefs::SetCaption(root, "RatingGroup/Caption", "guild_war_team_rating");
  WidgetRefs::SetCaption(root, "ButtonApprove/Label", "guild_war_approve");
  WidgetRefs::SetCaption(root, "ButtonReject/Label", "guild_war_reject");
  // The lambdas capture a bare this, so an entry must keep its address: it cannot be copied, and
  // the window holds it by unique_ptr, so growth of the vector moves the pointer and not the
  // entry.
  const Ref<Object> holder(&root);
  if (Button* b = mButtonApprove.Get()) b->onClick().AddListener(holder, [this] { OnButtonApprove(); });
  if (Button* b = mButtonReject.Get()) b->onClick().AddListener(holder, [this] { OnButtonReject(); });
}

UIModuleGuildWarParticipantManage::ParticipantEntry::~ParticipantEntry() = default;

GameObject* UIModuleGuildWarParticipantManage::ParticipantEntry::root() const { return mRoot.Get(); }

// Draws from the copy taken at construction, so calling it again shows the same state; a changed
// approval needs a new entry from RefreshParticipants.
void UIModuleGuildWarParticipantManage::ParticipantEntry::Refresh() {
  GameObject* root = mRoot.Get();
  if (!root) return;
  const bool approved = mParticipant.mInfo.mApprove;
  if (Image* back = root->GetComponentAt<Image>("Background_0")) back->SetEnabled(!approved);
  if (Image* back = root->GetComponentAt<Image>("Background_1")) back->SetEnabled(approved);
  mTeam->Show(mParticipant);
  UIInfoFiller::BindBrief(mInfoFiller, mParticipant.mInfo.mPlayer, false);
  // Exactly one of the two buttons is offered, by the approval flag in the copy.
  WidgetRefs::SetShown(Child(root, "ButtonApprove"), !approved);
  WidgetRefs::SetShown(Child(root, "ButtonReject"), approved);
}

// The limit is checked against the live cache count at the press, not against what the row showed.
// With a maximum of 10, a count of 9 sends the request and a count of 10 opens the message
// instead.
void UIModuleGuildWarParticipantManage::ParticipantEntry::OnButtonApprove() {
  const int32_t maximum = ServerReplication::guildWarModule().mMaxGuildWarApproves;
  if (ApprovesOfSeason() < maximum) {
    ServerRequest::RequestGuildWarApprove(mParticipant.mInfo.mPlayer);
    return;
  }
  if (UISystemPopupBox* box =
          UISystemPopupBox::Show(TextFormat::Format(Localization::Get("guild_war_participant_approves_full"), maximum)))
    box->SetButtonLayout(1);
}

// Needs no count check, since a rejection cannot push the approvals over the maximum.
void UIModuleGuildWarParticipantManage::ParticipantEntry::OnButtonReject() {
  ServerRequest::RequestGuildWarReject(mParticipant.mInfo.mPlayer);
}

// ---- Panel ------------------------------------------------------------------------------

UIModuleGuildWarParticipantManage::UIModuleGuildWarParticipantManage() = default;
UIModuleGuildWarParticipantManage::~UIModuleGuildWarParticipantManage() = default;

void UIModuleGuildWarParticipantManage::Register() {
  auto r = ComponentRegistry::Register<UIModuleGuildWarParticipantManage>("UIModuleGuildWarParticipantManage");
  UIModule::AddProperties(r);
}

void UIModuleGuildWarParticipantManage::InitPanel() {
  GameObject& root = gameObject();
  const std::string group = kGroup;
  mContent = Child(root, group + "ScrollView/Viewport/Content");
  mEntryTemplate = Child(root, group + "ScrollView/Viewport/Content/Template");
  // The template sits inside the list's own content, so left visible it would appear as an extra
  // row.
  WidgetRefs::SetShown(mEntryTemplate, false);
  mApproves = At<Text>(root, group + "ParticipantApproves/Approves");
  mApplies = At<Text>(root, group + "ParticipantApplies/Applies");
  WidgetRefs::SetCaption(root, "Window/Title", "guild_war_participant_manage");
  WidgetRefs::SetCaption(root, group + "ParticipantApplies/Caption", "guild_war_participant_applies");
}

void UIModuleGuildWarParticipantManage::Opened() { RefreshParticipants(); }

// The marker is cleared on closing whether or not the player approved or rejected anything.
void UIModuleGuildWarParticipantManage::TransitionOut() {
  UIPopupPanel::TransitionOut();
  UIStateBubble::SetClean(DirtyMarker::GuildWarParticipant);
}

// Before InitPanel has run there are no widgets to fill; skipping loses nothing, as Opened draws
// the list from the cache.
void UIModuleGuildWarParticipantManage::Refresh() {
  if (initialized()) RefreshParticipants();
}

// Rebuilds the whole list instead of patching rows, so additions, removals and a changed sort
// order need no separate handling.
void UIModuleGuildWarParticipantManage::RefreshParticipants() {
  DestroyRows(mEntries);
  // Pointers into the cache's list, used within this call alone; the entries built below copy what
  // they keep.
  std::vector<const DataStructure::GuildWarParticipant*> all;
  for (const DataStructure::GuildWarParticipant& entry : LocalGuild::GuildWarParticipants()) all.push_back(&entry);
  GameObject* templ = mEntryTemplate.Get();
  GameObject* content = mContent.Get();
  // Without a template or content the list stays empty, but the counters below are still updated.
  if (templ && content) {
    for (const DataStructure::GuildWarParticipant* entry : GuildWarParticipantOrder::Sorted(std::move(all))) {
      GameObject* row = AddRow(content, templ, "Participant" + std::to_string(entry->mInfo.mPlayer));
      if (!row) continue;
      mEntries.emplace_back(std::make_unique<ParticipantEntry>(*row, *entry))->Refresh();
    }
  }
  // The rows are not filtered by season while both counters ask for the current one, so the
  // numbers need not add up to the rows shown.
  SetText(mApproves, TextFormat::Format(Localization::Get("guild_war_participant_approves"), ApprovesOfSeason(),
                                        ServerReplication::guildWarModule().mMaxGuildWarApproves));
  SetText(mApplies, std::to_string(LocalGuild::GetNumGuildWarParticipantApplies(LocalGuildWar::seasonID())));
}
