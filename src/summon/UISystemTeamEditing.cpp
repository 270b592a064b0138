/*
 * Lets the player refill, rename and share teams, with one row per team slot. PostInit clones the
 * template into TeamEntry rows, whose buttons call back into the screen with a slot number, from
 * which the row or the player's record is looked up again. Refilling runs from OnTapPawnCell
 * through the hero picker to OnPawnsPicked, with mSelectedTeamSlot carrying the slot between them;
 * renaming runs from OnButtonEdit through a text dialog to OnSubmitName. Both edits change the
 * local record, send a server request and redraw the row. Sharing posts the row's team to the
 * world chat, limited by a time kept in Preferences.
 */
#include "summon/UISystemTeamEditing.h"

#include "ui/widgets/TeamPowerText.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ChatMessage.h"
#include "model/ChatMessageExtraData.h"
#include "model/GeneralHelper.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/ServerRequestProgress.h"
#include "model/ServerRequestSocial.h"
#include "model/TeamInstance.h"
#include "net/RequestTextLimit.h"
#include "net/ServerReplication.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/CensorshipTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UISystemTextInput.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace {

using PawnPtr = UISystemTeamEditing::PawnPtr;

// Prefers the kind in the hero's data row and falls back to the hero object's own kind when it has
// no row; a null hero gives 0.
int32_t KindOfPicked(const PawnPtr& pawn) {
  return pawn && pawn->data() ? pawn->data()->mKind : (pawn ? pawn->kind() : 0);
}

}  // namespace

// ---- Entry ---------------------------------------------------------------------------

void UISystemTeamEditing::Register() {
  auto registration = ComponentRegistry::Register<UISystemTeamEditing>("UISystemTeamEditing");
  UISystem::AddProperties(registration);
  RegisteredScreen::RegisterShow("UISystemTeamEditing", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemTeamEditing::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Checks run from cheap to broad: length, then the general name rules, then the phrase table.
// Length is counted in UTF-16 units, not bytes or visible characters, so one emoji outside the
// basic plane counts as 2 towards kNameLimit, and a name of exactly kNameLimit units passes.
bool UISystemTeamEditing::IsAcceptableTeamName(std::string_view name) {
  if (name.empty() || RequestTextLimit::Utf16Units(name) > kNameLimit) return false;
  if (!PlayerText::IsAcceptableName(name)) return false;
  // Every language: a name is seen by players of every language.
  return !CensorshipTable::ContainsPhrase(name);
}

// Adds up the shown ratings of the members LocalPlayer can resolve; other ids add nothing, and a
// null team rates 0. With three members rated 100, 250 and unresolved, the result is 350.
double UISystemTeamEditing::TeamPower(const DataStructure::TeamInstance* team) {
  double rating = 0.0;
  if (!team) return rating;
  for (int32_t member : team->mMembers)
    if (const PawnPtr pawn = LocalPlayer::GetPawn(member)) rating += PowerRatingHelper::GetShownPowerRatingOf(*pawn);
  return rating;
}

GameObject* UISystemTeamEditing::EntryObject(int16_t teamID) const {
  TeamEntry* entry = FindEntry(teamID);
  return entry ? entry->object() : nullptr;
}

// The pointer belongs to mTeams and dies when PostInit or Clear empties the list, so use it at
// once and do not store it. Null when no row has the slot.
UISystemTeamEditing::TeamEntry* UISystemTeamEditing::FindEntry(int16_t teamID) const {
  for (const auto& entry : mTeams)
    if (entry->slot() == teamID) return entry.get();
  return nullptr;
}

// ---- Set-up and refresh --------------------------------------------------------------

void UISystemTeamEditing::Init() {
  GameObject& root = gameObject();
  runtimeSprites = Ref<UIRuntimeSpriteHolder>(root.GetComponentInChildren<UIRuntimeSpriteHolder>(true));
  mLayout = Ref<GameObject>(root.Find("Content/Scroll/Viewport/Layout"));
  mTemplate = Ref<GameObject>(root.Find("Content/Scroll/Viewport/Layout/Template"));
  // The template lives inside the layout it is cloned into, so it is hidden to keep it from
  // showing as an extra row.
  if (mTemplate) mTemplate->SetActive(false);
  if (Button* close = root.GetComponentAt<Button>("Header/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Text* title = root.GetComponentAt<Text>("Header/Title")) title->SetText(Localization::Get("team_editing_title"));
}

void UISystemTeamEditing::PostInit() {
  for (auto& entry : mTeams) entry.reset();
  mTeams.clear();
  GameObject* layout = mLayout.Get();
  GameObject* source = mTemplate.Get();
  if (layout && source)
    for (int32_t id = 1; id < LocalPlayer::teamSlotNum(); ++id) {
      GameObject* row = Instantiate(*source, layout);
      row->SetName(TextFormat::Format("Team{0}", id));
      // The source was deactivated in Init, so each clone has to be switched on.
      row->SetActive(true);
      mTeams.push_back(std::make_unique<TeamEntry>(*this, *row, static_cast<int16_t>(id)));
    }
  RefreshEntries(0);
}

void UISystemTeamEditing::Clear() {
  // Each entry is told to let go before it is destroyed, so Forget must run while the list is
  // still filled.
  for (auto& entry : mTeams) entry->Forget();
  mTeams.clear();
}

// Redraws the row of one slot, or every row when teamID is 0.
void UISystemTeamEditing::RefreshEntries(int16_t teamID) {
  for (const auto& entry : mTeams)
    if (teamID == 0 || entry->slot() == teamID) entry->Refresh(runtimeSprites.Get());
}

void UISystemTeamEditing::ShowNotice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// ---- Refill --------------------------------------------------------------------------

void UISystemTeamEditing::OnTapPawnCell(int16_t teamID) {
  if (closing()) return;
  const auto team = LocalPlayer::GetOrCreateTeam(teamID);
  if (!team) return;
  // The picker's callback receives only the selection, so the slot being edited is remembered here
  // for OnPawnsPicked.
  mSelectedTeamSlot = teamID;
  std::vector<PawnPtr> preselected;
  // Member ids that resolve to no hero are left out, so the picker may open with fewer heroes than
  // the team has places.
  for (int32_t member : team->mMembers)
    if (PawnPtr pawn = LocalPlayer::GetPawn(member)) preselected.push_back(std::move(pawn));
  // The callback can run after this screen is gone, so it holds a Ref and checks it, along with
  // closing(), instead of capturing this.
  const Ref<UISystemTeamEditing> self(this);
  UISystemPawnSelector* picker = UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn,
      [self](const std::vector<PawnPtr>& selection) {
        if (UISystemTeamEditing* screen = self.Get(); screen && !screen->closing()) screen->OnPawnsPicked(selection);
      },
      nullptr, kTeamSize, preselected);
  if (!picker) return;
  // A selected hero stays tappable (to deselect it); another of a selected kind is refused.
  picker->SetValidationFunction([](const std::vector<PawnPtr>& selection, const PawnPtr& pawn, std::string& reason) {
    // Cleared on every call, so a refusal for a duplicate kind returns false with no text.
    reason.clear();
    if (std::find(selection.begin(), selection.end(), pawn) != selection.end()) return true;
    const int32_t kind = KindOfPicked(pawn);
    return std::none_of(selection.begin(), selection.end(),
                        [kind](const PawnPtr& selected) { return selected && KindOfPicked(selected) == kind; });
  });
  // A negative result ranks a ahead of b: higher rarity first, then higher level, with null heroes
  // last. A rarity 5 hero at level 1 ranks ahead of a rarity 4 hero at level 80; equal rarity and
  // level give 0.
  picker->SetComparerFunction([](const PawnPtr& a, const PawnPtr& b) {
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    if (a->rarity() != b->rarity()) return a->rarity() > b->rarity() ? -1 : 1;
    if (a->level() != b->level()) return a->level() > b->level() ? -1 : 1;
    return 0;
  });
}

void UISystemTeamEditing::OnPawnsPicked(const std::vector<PawnPtr>& selection) {
  const auto team = LocalPlayer::GetTeam(mSelectedTeamSlot);
  if (!team) return;
  // The new line-up is built in a scratch team and copied over only once every hero has passed, so
  // a refusal part way leaves the player's team untouched and sends nothing.
  DataStructure::TeamInstance fresh;
  fresh.mID = team->mID;
  const size_t count = std::min<size_t>(selection.size(), kTeamSize);
  for (size_t i = 0; i < count; ++i) {
    const PawnPtr& pawn = selection[i];
    if (!pawn) continue;
    std::string reason;
    // Each hero is checked against the places filled so far: the one at index 2 is tested against
    // a team holding only the picks at 0 and 1. It must be checked before it is written into
    // fresh.
    if (!PawnHelper::IsValidTeamEdit(fresh, static_cast<int32_t>(i), *pawn, reason)) {
      ShowNotice(reason);
      return;
    }
    fresh.mMembers[i] = pawn->id();
    const auto loadout = pawn->mainLoadout();
    // A hero without a main loadout is stored with loadout id 0.
    fresh.mLoadouts[i] = loadout ? loadout->id() : 0;
  }
  team->Copy(fresh);
  ServerRequest::TeamUpdatePawn(*team);
  RefreshEntries(mSelectedTeamSlot);
}

// ---- Rename --------------------------------------------------------------------------

void UISystemTeamEditing::OnButtonEdit(int16_t teamID) {
  if (closing()) return;
  UISystemTextInput* dialog = UISystemTextInput::Show(Localization::Get("barracks_team_name_change"), kNameLimit,
                                                      Localization::Get("barracks_team_name_input_prompt"));
  if (!dialog) return;
  const Ref<UISystemTeamEditing> self(this);
  // The filter's result is OnSubmitName's: false for a refused name, true once it is taken. It
  // also answers true when the screen is gone or closing, as nothing is left to apply the name to.
  dialog->filter([self, teamID](const std::string& name) {
    UISystemTeamEditing* screen = self.Get();
    return !screen || screen->closing() || screen->OnSubmitName(teamID, name);
  });
}

// An empty name is refused silently, while any other unacceptable name, including one that is too
// long, shows the same notice. A slot without a row returns true with nothing sent.
bool UISystemTeamEditing::OnSubmitName(int16_t teamID, const std::string& name) {
  if (name.empty()) return false;
  if (!IsAcceptableTeamName(name)) {
    ShowNotice(Localization::Get("barracks_team_name_input_censored"));
    return false;
  }
  TeamEntry* entry = FindEntry(teamID);
  if (!entry) return true;
  if (!entry->team()) {
    // A record of the entry's own; the player's team list gets the team from the server.
    auto record = std::make_shared<DataStructure::TeamInstance>();
    record->mID = teamID;
    entry->SetTeam(std::move(record));
  }
  // The name is set first because the request is made from the record itself.
  entry->team()->mName = name;
  ServerRequest::TeamUpdateName(*entry->team());
  entry->Refresh(runtimeSprites.Get());
  return true;
}

// ---- Share ---------------------------------------------------------------------------

void UISystemTeamEditing::OnButtonShare(int16_t teamID) {
  if (closing()) return;
  TeamEntry* entry = FindEntry(teamID);
  // A slot that has no record yet has nothing to share, so the tap is ignored.
  if (!entry || !entry->team()) return;
  const DataStructure::TeamInstance& team = *entry->team();
  // The stored time is server time, so neither a restart nor the device clock resets it.
  const float stored = Preferences::GetFloat(kShareTimePref, 0.0f);
  // Converting NaN or infinity to an integer is undefined in C++, so a non-finite stored value
  // counts as 0, the same as never having shared.
  const int64_t last = std::isfinite(stored) ? static_cast<int64_t>(std::trunc(static_cast<double>(stored))) : 0;
  const int64_t now = ServerReplication::serverTime();
  // A gap exactly equal to kShareInterval is allowed; only a shorter one is refused.
  if (now - last < kShareInterval) {
    ShowNotice(Localization::Get("share_team_frequency_limit_tip"));
    return;
  }
  DataStructure::ChatMessage message;
  message.mChannel = ChatChannel::World;
  message.mSender = LocalPlayer::guid();
  message.mReceiver = 0;
  message.mSendTime = now;
  message.mExtraType = ChatMessageExtraType::ShareTeam;
  auto extra = std::make_unique<DataStructure::ChatMessageExtraData_ShareTeam>();
  extra->mTeamId = team.mID;
  // The count is the fixed team size, not the number of filled places, and mPawnIds carries the
  // whole member array.
  extra->mPawnCnt = kTeamSize;
  extra->mPawnIds = team.mMembers;
  extra->mTeamPower = static_cast<float>(TeamPower(&team));
  message.mExtraData = std::move(extra);
  ServerRequest::PlayerChat(message);
  // Saved only after the chat request is made, so a refused attempt does not restart the waiting
  // time.
  Preferences::SetFloat(kShareTimePref, static_cast<float>(now));
  (void)RegisteredScreen::OpenScene("UISystemChat", "Chat");
}

void UISystemTeamEditing::OnButtonClose() {
  if (closing()) return;
  (void)RegisteredScreen::OpenScene("UISystemBarracks", "Barracks", {0, 0, 0});
  Close(kCloseLinger);
}

// ---- Rows ----------------------------------------------------------------------------

UISystemTeamEditing::TeamEntry::TeamEntry(UISystemTeamEditing& owner, GameObject& root, int16_t slot)
    : mRow(owner, root, slot, {}, [screen = Ref<UISystemTeamEditing>(&owner), slot] {
        if (UISystemTeamEditing* s = screen.Get()) s->OnTapPawnCell(slot);
      }) {
  // The handlers capture the screen's Ref and the slot number, never the entry itself, because
  // rows are destroyed and rebuilt while the slot number stays valid.
  const Ref<UISystemTeamEditing> screen(&owner);
  const int16_t id = slot;
  if (Button* edit = root.GetComponentAt<Button>("Header/ButtonLayout/ButtonEdit"))
    edit->onClick().AddListener(Ref<Object>(&owner), [screen, id] {
      if (UISystemTeamEditing* s = screen.Get()) s->OnButtonEdit(id);
    });
  if (Button* share = root.GetComponentAt<Button>("Header/ButtonLayout/ButtonShare"))
    share->onClick().AddListener(Ref<Object>(&owner), [screen, id] {
      if (UISystemTeamEditing* s = screen.Get()) s->OnButtonShare(id);
    });
  if (Text* label = root.GetComponentAt<Text>("Header/ButtonLayout/ButtonEdit/Label"))
    label->SetText(Localization::Get("team_editing_rename"));
  if (Text* label = root.GetComponentAt<Text>("Header/ButtonLayout/ButtonShare/Label"))
    label->SetText(Localization::Get("team_editing_share"));
}

// Picks up the player's own record as soon as one exists, replacing the stand-alone record
// OnSubmitName made for a renamed empty slot. With neither, mTeam is null and the row is drawn
// without a team.
void UISystemTeamEditing::TeamEntry::Refresh(UIRuntimeSpriteHolder* sprites) {
  // The player's record when there is one; an entry renamed without one keeps its own.
  if (auto listed = LocalPlayer::GetTeam(mRow.slot())) mTeam = std::move(listed);
  mRow.Refresh(mTeam.get(), sprites, &TeamPowerText::Short);
}
