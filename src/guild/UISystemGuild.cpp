/*
 * Runs the guild hub screen: the guild's summary, the day's check-in, and one tab each for
 * members, activities and history. Static entry points look up the open hub and refresh it, open
 * it or leave it. A full redraw goes through Refresh, which reads LocalGuild and LocalGuildWar
 * afresh and rebuilds the rows of the shown list only; the tick repeats just the parts that depend
 * on time. Clicks leave the cached guild state alone: they send a request or open another screen
 * or popup. Init prepares the tabs, buttons and hidden row templates, then PostInit selects the
 * first tab and draws.
 */
#include "guild/UISystemGuild.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GuildApplicant.h"
#include "model/GuildPosition.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "state/AccountBriefCache.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/LocalPlayer.h"
#include "tables/CensorshipTable.h"
#include "tables/GuildLevelTable.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildPermission.h"
#include "tables/GuildWarTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemTray.h"

namespace {
constexpr const char* kName = "UISystemGuild";
// Indexed by the Tab value in OnTabChange, so the order must match both the enum and the buttons
// Init adds to the tab bar, with one root per tab.
constexpr const char* kContentRoots[] = {"Content_member", "Content_activity", "Content_history"};

void HubPopupOk(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// Looked up in the cache on each call. Null while the player is not in the member list, so callers
// must test it before use.
const DataStructure::GuildMember* OwnMember() { return LocalGuild::GetMember(LocalPlayer::guid()); }

// Without an own member record the answer is no, so the controls that depend on a permission stay
// hidden or do nothing until the members are known.
bool OwnPermission(GuildPermission permission) {
  const DataStructure::GuildMember* own = OwnMember();
  return own && GuildOfficialTable::HasPermission(static_cast<int16_t>(own->mPosition), permission);
}

void SetLabel(GameObject* root, std::string_view path, std::string text) {
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, path), std::move(text));
}

// The content is looked up by path on each call, so no reference goes stale between refreshes; a
// null root is passed on as a null object.
void SetShown(GameObject* root, std::string_view path, bool shown) {
  WidgetRefs::SetShown(root ? root->Find(path) : nullptr, shown);
}
}  // namespace

void UISystemGuild::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuild>(kName);
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemGuild::runtimeSprites);
  RegisteredScreen::RegisterShow(kName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemGuild::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Closes the finder and the chat if they are open, then refreshes an open hub or loads one where
// something was closed. At a login with none of the three open nothing is closed, replaced stays
// false and no hub appears.
void UISystemGuild::OnShowHub() {
  // The guild record arrives at every login too: the hub opens only in place of the
  // finder or the chat, and an open hub refreshes.
  bool replaced = false;
  // There is no early exit: with both screens open both are closed, yet a single hub is loaded. A
  // screen already closing does not count as replaced.
  for (const char* type : {"UISystemGuildGuide", "UISystemChat"})
    if (UISystem* open = RegisteredScreen::FindOpen(type); open && !open->closing()) {
      open->Close(0.0f);
      replaced = true;
    }
  // Tested before Show, so a hub lying under the chat is redrawn instead of being loaded a second
  // time. A hub on its way out is passed over.
  if (UISystemGuild* hub = UISystem::Get<UISystemGuild>(); hub && !hub->closing()) {
    hub->Refresh();
    return;
  }
  if (replaced) Show();
}

void UISystemGuild::OnRefreshHub() {
  if (UISystemGuild* hub = UISystem::Get<UISystemGuild>(); hub && !hub->closing()) hub->Refresh();
}

// Takes the player back to the castle once they are out of the guild, but only from an open hub.
// An empty notice leaves at once; otherwise the player reads the popup first and leaving waits for
// it to close.
void UISystemGuild::OnLeaveGuildNotice(const std::string& notice) {
  UISystemGuild* hub = UISystem::Get<UISystemGuild>();
  if (!hub || hub->closing()) return;
  if (notice.empty()) {
    UISystemTray::BackToCastle();
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(notice)) {
    box->SetButtonLayout(1);
    // The listener belongs to the popup and captures nothing of the hub, so it works whatever has
    // become of the hub by then.
    box->OnClose.AddListener(Ref<Object>(box), [] { UISystemTray::BackToCastle(); });
  } else {
    // Without a popup there is no close event to wait for, so the return happens here; otherwise
    // the player would stay in the hub of a guild they have left.
    UISystemTray::BackToCastle();
  }
}

void UISystemGuild::OnReceiveApplicantRelay(const DataStructure::GuildApplicant& /*applicant*/) {
  // The manage button's bubble follows the cache's notice marker; the hub shows nothing else.
}

// ---- Screen

void UISystemGuild::Init() {
  GameObject* root = &gameObject();
  const Ref<Object> self(this);
  if (UIModuleTabBar* bar = WidgetRefs::At<UIModuleTabBar>(root, "TabBar").Get()) {
    // The bar reports a button's index, which OnTabChange casts to Tab. Adding the buttons in
    // another order would show the wrong content under a caption.
    const std::pair<const char*, std::string> tabs[] = {{"Member", Localization::Get("guild_hub_tab_member")},
                                                        {"Activity", Localization::Get("guild_hub_tab_activity")},
                                                        {"History", Localization::Get("guild_hub_tab_history")}};
    for (const auto& [name, caption] : tabs)
      if (GameObject* button = bar->AddButton(caption)) button->SetName(name);
    bar->OnTabChange.AddListener(self, [this](int index) { OnTabChange(index); });
  }
  (void)ButtonBinding::Bind(*this, root, "top/buttonCheckIn", &UISystemGuild::OnBtnCheckInClick, kName);
  (void)ButtonBinding::Bind(*this, root, "top/layout/buttonManage", &UISystemGuild::OnBtnManageClick, kName);
  (void)ButtonBinding::Bind(*this, root, "top/layout/buttonInfo", &UISystemGuild::OnBtnInfoClick, kName);
  (void)ButtonBinding::Bind(*this, root, "top/layout/buttonQuit", &UISystemGuild::OnBtnQuitClick, kName);
  // Common path prefix of the activity entries; the bindings, captions and war bubble below all
  // build on it.
  const char* activity = "Content_activity/Scroll/Viewport/Content/";
  (void)ButtonBinding::Bind(*this, root, std::string(activity) + "Template_shop/buttonGOTO",
                            &UISystemGuild::OnBtnGotoShopClick, kName);
  (void)ButtonBinding::Bind(*this, root, std::string(activity) + "Template_pve/buttonGOTO",
                            &UISystemGuild::OnBtnGotoPveClick, kName);
  (void)ButtonBinding::Bind(*this, root, std::string(activity) + "Template_leaderboard/buttonGOTO",
                            &UISystemGuild::OnBtnLeaderboardClick, kName);
  (void)ButtonBinding::Bind(*this, root, std::string(activity) + "Template_pvp/buttonGOTO",
                            &UISystemGuild::OnBtnGotoPvpClick, kName);
  (void)ButtonBinding::Bind(*this, root, std::string(activity) + "Template_delegation/buttonGOTO",
                            &UISystemGuild::OnBtnGotoDelegationClick, kName);
  const std::pair<const char*, std::string> entries[] = {
      {"Template_shop", Localization::Get("guild_hub_entry_shop")},
      {"Template_pve", Localization::Get("guild_hub_entry_pve")},
      {"Template_leaderboard", Localization::Get("guild_hub_entry_leaderboard")},
      {"Template_pvp", Localization::Get("guild_hub_entry_pvp")},
      {"Template_delegation", Localization::Get("guild_hub_entry_delegation")}};
  for (const auto& [entry, caption] : entries) {
    const std::string path = std::string(activity) + entry;
    SetLabel(root, path + "/Title", caption);
    SetLabel(root, path + "/buttonGOTO/Text", Localization::Get("guild_hub_goto"));
  }
  SetLabel(root, "top/layout/buttonManage/Text", Localization::Get("guild_hub_manage"));
  SetLabel(root, "top/layout/buttonInfo/Text", Localization::Get("guild_hub_info"));
  // The templates stay in the scene as hidden models. RebuildRows clones them and activates each
  // clone, so hiding them here keeps an empty sample row out of the lists.
  SetShown(root, "Content_member/Scroll/Viewport/Content/Template_member", false);
  SetShown(root, "Content_history/Scroll/Viewport/Content/Template_activity", false);

  // Badges: the day's check-in not yet made, applicants waiting, the guild war calling.
  (void)UIStateBubble::AddBubble(
      root->Find("top/buttonCheckIn/BubbleRoot"),
      std::vector<UIStateBubble::ConditionCall>{[] { return LocalGuild::NotCheckInToday(); }});
  (void)UIStateBubble::AddBubble(root->Find("top/layout/buttonManage/BubbleRoot"),
                                 std::vector<DirtyMarker>{DirtyMarker::GuildApplication});
  (void)UIStateBubble::AddBubble(
      root->Find(std::string(activity) + "Template_pvp/buttonGOTO/BubbleRoot"),
      std::vector<UIStateBubble::ConditionCall>{[] { return LocalGuildWar::ShouldGetNoticed(); }});

  // A scene without a "Loop" object leaves mLoop empty, and TransitionOut then skips the fade.
  if (GameObject* loop = root->Find("Loop")) mLoop = Ref<AudioSource>(loop->GetComponent<AudioSource>());
  // OnBtnGotoPveClick only sends a question to the server; this subscription brings the answer
  // that opens the chapter screen.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::CheckGuildChapter, this,
                                                   &UISystemGuild::HandleCheckGuildChapter);
}

void UISystemGuild::PostInit() {
  if (UIModuleTabBar* bar = WidgetRefs::At<UIModuleTabBar>(&gameObject(), "TabBar").Get())
    bar->RefreshTab(static_cast<int>(mTab));
  // Called directly as well, so the content roots and the first data are set even when the scene
  // has no tab bar.
  OnTabChange(static_cast<int32_t>(mTab));
}

// Redraws only what changes with time alone: the service day may roll over and the war countdowns
// run down. The rows are left out, as rebuilding them destroys and clones every row.
void UISystemGuild::Tick(float /*deltaTime*/) {
  RefreshCheckIn();
  RefreshGuildWarInfo();
}

void UISystemGuild::TransitionIn() {
  AnimatedScreen::TransitionIn();
  // The information block's buttons are laid out before the first frame shows them.
  if (GameObject* layout = gameObject().Find("top/layout"))
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  UIModuleResourcePanel::SetDropDownInvisibility(false);
}

void UISystemGuild::TransitionOut() {
  AnimatedScreen::TransitionOut();
  // The fade runs as a routine of this screen alongside the closing transition, so the sound fades
  // out and does not cut off.
  if (AudioSource* loop = mLoop.Get()) StartRoutine(Tweeners::AudioFadeOut(*loop, kLoopFadeDuration));
}

// Screens opened from here can change what the hub shows, so all of it is read again on return.
void UISystemGuild::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  Refresh();
}

void UISystemGuild::OnTabChange(int32_t tab) {
  // Guards both the cast to Tab and the indexing of kContentRoots, since the index comes from
  // outside.
  if (tab < 0 || tab >= static_cast<int32_t>(Tab::Count)) return;
  // Set before Refresh, which picks the list to rebuild by mTab. For tab 1 the loop shows the root
  // at index 1 and hides those at 0 and 2.
  mTab = static_cast<Tab>(tab);
  for (int32_t i = 0; i < static_cast<int32_t>(Tab::Count); ++i) SetShown(&gameObject(), kContentRoots[i], i == tab);
  Refresh();
}

void UISystemGuild::Refresh() {
  RefreshGuildInfo();
  RefreshCheckIn();
  RefreshGuildWarInfo();
  // Only the shown list is rebuilt; a hidden one may be out of date until OnTabChange selects it
  // and refreshes. The activity tab has fixed entries and no rows to build.
  if (mTab == Tab::History) RebuildHistory();
  if (mTab == Tab::Member) RebuildMembers();
}

void UISystemGuild::RefreshGuildInfo() {
  GameObject* root = &gameObject();
  const std::shared_ptr<DataStructure::GuildInfo>& info = LocalGuild::GuildInfo();
  // A record with an ID below 1 is logged but still drawn; only a null record stops the redraw,
  // leaving the labels as they were.
  if (!info || info->mID < 1) Log::Error("no guild info");
  if (!info) return;
  // The manage button needs both permissions. While the own member record is unknown its
  // visibility is left untouched, so it does not flicker off during loading.
  if (OwnMember())
    SetShown(root, "top/layout/buttonManage",
             OwnPermission(GuildPermission::ReviewApplication) && OwnPermission(GuildPermission::SendRecuitMsg));
  SetLabel(root, "top/layout/buttonQuit/Text", Localization::Get("guild_btn_quit"));
  // The filter runs on the text as the players wrote it; escaping comes last, so that any markup
  // in it shows as plain characters and cannot restyle the label.
  SetLabel(root, "top/pronounce", TextParse::EscapeRichText(CensorshipTable::Filter(info->mPronouncement)));
  // A level without a table row counts as capacity 0 and needed experience 0, which the slider
  // below handles separately.
  const std::shared_ptr<GuildLevelTable::Data> level = GuildLevelTable::Get(info->mLevel);
  const int32_t capacity = level ? level->count : 0;
  const int32_t needed = level ? level->exp : 0;
  SetLabel(root, "top/memberCount/bg/Value",
           TextFormat::Format(Localization::Get("guild_member_count"),
                              static_cast<int32_t>(LocalGuild::Members().size()), capacity));
  SetLabel(root, "top/name", TextParse::EscapeRichText(info->mName));
  // The fill is a share from 0 to 1: 2,950 of 3,000 gives about 0.98, and experience beyond the
  // need stops at 1. With nothing needed the bar is empty, which avoids a division by zero.
  // Setting without notify keeps the redraw from firing the slider's change event.
  if (Slider* exp = WidgetRefs::At<Slider>(root, "top/exp").Get())
    exp->SetValueWithoutNotify(needed > 0 ? std::clamp(static_cast<float>(info->mExp) / needed, 0.0f, 1.0f) : 0.0f);
  // Both numbers in one style, so "2,950/3,000" never mixes a grouped and a bare figure.
  SetLabel(root, "top/exp/Text",
           TextFormat::Format(Localization::Get("guild_exp"), StringHelper::ShortHandDigit(int64_t{info->mExp}, "N0"),
                              StringHelper::ShortHandDigit(int64_t{needed}, "N0")));
  SetLabel(root, "top/level", TextFormat::Format(Localization::Get("guild_level"), info->mLevel));
  // The flag keeps its current sprite when the sprite holder is unset or knows no sprite for the
  // icon.
  if (Image* flag = WidgetRefs::At<Image>(root, "top/iconbg/icon").Get(); flag && runtimeSprites.Get())
    if (const std::optional<std::string> sprite = runtimeSprites->GetGuildFlag(info->mIcon)) flag->SetSprite(*sprite);
}

void UISystemGuild::RefreshCheckIn() {
  const DataStructure::GuildMember* own = OwnMember();
  if (!own) return;
  // Both are service day numbers: with a last check-in on day 41 and today 42 the button is live;
  // once the record says 42 it greys out until the day advances.
  const bool notChecked = own->mLastCheckinDay < ServerReplication::dayOfService();
  SetLabel(&gameObject(), "top/buttonCheckIn/Text",
           Localization::Get(notChecked ? "guild_check_in" : "guild_checked_in"));
  ExtensionFunctions::SetInteractable(WidgetRefs::At<Button>(&gameObject(), "top/buttonCheckIn").Get(), notChecked);
}

// Works out the war entry's status line and whether its button can be pressed. The branches run in
// time order: no season, applications open, then matches for a guild that entered, and last a
// guild that did not.
void UISystemGuild::RefreshGuildWarInfo() {
  const int64_t now = ServerReplication::serverTime();
  const std::shared_ptr<GuildWarTable::Data>& season = LocalGuildWar::season();
  std::string status;
  // Stays false for a missing season and for a guild that missed the application period; only the
  // two branches that set it enable the button.
  bool usable = false;
  if (!season) {
    // With no season at hand the line counts down to the next one's application start, or says
    // unknown if the table has none to offer.
    if (const std::shared_ptr<GuildWarTable::Data> next = GuildWarTable::GetNearestActive(now))
      status = TextFormat::Format(Localization::Get("guild_war_status_0"),
                                  StringHelper::TimeSpanString(next->mApplyBeginTime - now));
    else status = Localization::Get("guild_war_status_unknown");
  } else if (now < season->mApplyEndTime) {
    // Counts down to the end of applications: an end at 1000 seen at 400 leaves 600 seconds. The
    // button is live for every guild here, and the level requirement is checked on the click.
    status = TextFormat::Format(Localization::Get("guild_war_status_1"),
                                StringHelper::TimeSpanString(season->mApplyEndTime - now));
    usable = true;
  } else if (LocalGuild::GuildInfo() && LocalGuild::GuildInfo()->mGuildWarSeason == season->mSeason) {
    // Applications are over, and the guild record carries this season's number, so the guild is
    // in: the countdown now runs to the end of the matches.
    status = TextFormat::Format(Localization::Get("guild_war_status_2"),
                                StringHelper::TimeSpanString(season->mMatchEndTime - now));
    usable = true;
  } else {
    status = Localization::Get("guild_war_status_3");
  }
  const std::string pvp = "Content_activity/Scroll/Viewport/Content/Template_pvp/";
  SetLabel(&gameObject(), pvp + "Status/Status", status);
  ExtensionFunctions::SetInteractable(WidgetRefs::At<Button>(&gameObject(), pvp + "buttonGOTO").Get(), usable);
}

namespace {
// Destroys the rows at once, then builds one shown row per record from the list's
// template and refreshes it.
template <class Entry, class Record, class Make>
void RebuildRows(GameObject& screen, std::string_view list, std::string_view templateName,
                 std::vector<std::unique_ptr<Entry>>& entries, const std::vector<Record>& records, Make make) {
  for (const auto& entry : entries)
    if (GameObject* row = entry->root()) {
      // Deactivated first, so an old row disappears from the list right away, even if its
      // destruction completes later than the new rows are made.
      row->SetActive(false);
      Object::Destroy(row);
    }
  // Cleared before the template is looked up, so a missing template leaves an empty list and no
  // entries pointing at destroyed rows.
  entries.clear();
  GameObject* content = screen.Find(list);
  GameObject* templ = content ? content->Find(templateName) : nullptr;
  if (!templ) return;
  for (const Record& record : records) {
    GameObject* row = Instantiate(*templ, content);
    if (!row) continue;
    // A clone takes over the template's inactive state, so it must be switched on explicitly.
    row->SetActive(true);
    // make names the row and wraps it in an entry. The vector owns the entry, and index order
    // equals record order, less any row that failed to clone.
    entries.push_back(make(*row, record));
    entries.back()->Refresh();
  }
}
}  // namespace

void UISystemGuild::RebuildMembers() {
  RebuildRows(gameObject(), "Content_member/Scroll/Viewport/Content", "Template_member", mMemberEntries,
              LocalGuild::Members(), [this](GameObject& row, const DataStructure::GuildMember& member) {
                // The member's ID in the name tells the rows apart in the scene, where clones
                // would otherwise share the template's name.
                row.SetName("Member" + std::to_string(member.mID));
                return std::make_unique<MemberEntry>(*this, row, member);
              });
}

void UISystemGuild::RebuildHistory() {
  // A sorted copy: the cache's own order stays as received.
  std::vector<DataStructure::GuildEvent> events = LocalGuild::GuildEvents();
  // Newest first, and events with the same time keep their received order: times 100, 300, 300
  // come out as the two 300s in their old order, then 100.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.mTime > b.mTime; });
  RebuildRows(gameObject(), "Content_history/Scroll/Viewport/Content", "Template_activity", mHistoryEntries, events,
              [](GameObject& row, const DataStructure::GuildEvent& event) {
                row.SetName("Event" + std::to_string(event.mTime));
                return std::make_unique<HistoryEntry>(row, event);
              });
}

// ---- Buttons

void UISystemGuild::OnBtnCheckInClick() {
  const DataStructure::GuildMember* own = OwnMember();
  // Tested again at the click, because the record or the service day may have moved on since the
  // button was last drawn. The button itself changes only when a later redraw sees a new record.
  if (own && own->mLastCheckinDay < ServerReplication::dayOfService()) ServerRequest::RequestGuildCheckIn();
}

void UISystemGuild::OnBtnManageClick() {
  (void)RegisteredScreen::OpenScene("UISystemGuildManagement", "GuildManagement");
}
void UISystemGuild::OnBtnInfoClick() { (void)RegisteredScreen::OpenScene("UISystemGuildInfo", "GuildInfo"); }
void UISystemGuild::OnBtnGotoShopClick() { (void)RegisteredScreen::OpenScene("UISystemGuildStore", "GuildStore"); }
void UISystemGuild::OnBtnLeaderboardClick() {
  (void)RegisteredScreen::OpenScene("UISystemGuildLeaderboard", "GuildLeaderboard");
}

void UISystemGuild::OnBtnGotoDelegationClick() {
  (void)RegisteredScreen::OpenScene("UISystemGuildDelegation", "GuildDelegation");
}

void UISystemGuild::OnBtnGotoPveClick() {
  // The chapter screen does not open here: the server is asked first and HandleCheckGuildChapter
  // acts on its reply. Without a guild nothing is sent.
  if (LocalGuild::HasGuild()) ServerRequest::RequestCheckGuildChapter();
}

// A reply of 0 opens nothing; any other value opens the campaign selector.
void UISystemGuild::HandleCheckGuildChapter(NetReader& reader) {
  if (reader.ReadI16() != 0)
    (void)RegisteredScreen::OpenScene("UISystemGuildCampaignSelector", "GuildCampaignSelector");
}

void UISystemGuild::OnBtnGotoPvpClick() {
  // The minimum level comes from the server's module settings, so the same value serves the test
  // and the popup text. A player without guild info gets the popup too.
  const int16_t required = ServerReplication::guildWarModule().mMinGuildWarGuildLevelRequired;
  if (LocalGuild::GuildInfo() && LocalGuild::GuildInfo()->mLevel >= required) {
    (void)RegisteredScreen::OpenScene("UISystemGuildWar", "GuildWar", {0, 0, 0});
    return;
  }
  (void)UISystemPopupBox::Show(TextFormat::Format(Localization::Get("guild_war_min_guild_level_required"), required));
}

void UISystemGuild::OnBtnQuitClick() {
  const std::shared_ptr<DataStructure::GuildInfo>& info = LocalGuild::GuildInfo();
  const int32_t me = LocalPlayer::guid();
  // Compared with the guild's header, not with the member's position. Without guild info this is
  // false, and the player is treated as an ordinary member.
  const bool master = info && info->mHeader == me;
  // During a guild war the master is held back if the guild as a whole takes part, any other
  // member only if they take part themselves.
  if (master ? LocalGuild::IsGuildWarParticipating() : LocalGuild::IsGuildWarParticipating(me)) {
    HubPopupOk(Localization::Get("guild_war_invalid_operation_during_guild_war"));
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("guild_quit_confirm"))) {
    box->SetProtectAgainstMistake();
    // Quitting is sent only on confirmation, and the listener hangs on the popup without capturing
    // the hub.
    box->OnOK.AddListener(Ref<Object>(box), [] { ServerRequest::RequestGuildQuit(); });
  }
}

// ---- Member row

UISystemGuild::MemberEntry::MemberEntry(UISystemGuild& owner, GameObject& root,
                                        const DataStructure::GuildMember& member)
    : mRoot(&root), mMember(member) {
  (void)ButtonBinding::Bind(
      owner, &root, "buttonSetGuildMaster", [this] { OnSetGuildMaster(); }, kName);
  (void)ButtonBinding::Bind(
      owner, &root, "buttonChangePosition", [this] { OnChangePosition(); }, kName);
  (void)ButtonBinding::Bind(
      owner, &root, "buttonKick", [this] { OnKick(); }, kName);
  // The player's details come from the account brief for the member's ID; the entry keeps the
  // filler as a member alongside the row it fills.
  mFiller = std::make_shared<UIInfoFiller::Player>(&root, false);
  UIInfoFiller::BindBrief(mFiller, member.mID, false);
}

// Shows each button by the viewer's permissions and the row's position. The master's row offers
// none of the three; a vice master's row can offer all of them, and the other rows never offer the
// handover.
void UISystemGuild::MemberEntry::Refresh() {
  GameObject* root = mRoot.Get();
  if (!root) return;
  const bool canKick = OwnPermission(GuildPermission::Kickout);
  const bool canAppoint = OwnPermission(GuildPermission::Appoint);
  const bool masterRow = mMember.mPosition == GuildPosition::GuildMaster;
  const bool viceRow = mMember.mPosition == GuildPosition::ViceGuildMaster;
  SetShown(root, "buttonKick", canKick && !masterRow);
  SetShown(root, "buttonChangePosition", canAppoint && !masterRow);
  SetShown(root, "buttonSetGuildMaster", canAppoint && viceRow);
  SetLabel(root, "buttonKick/Text", Localization::Get("guild_hub_kick"));
  SetLabel(root, "buttonSetGuildMaster/Text", Localization::Get("guild_hub_hand_over"));
  SetLabel(root, "position/Text", LocalGuild::GetPositionName(static_cast<int16_t>(mMember.mPosition)));
  // Searched at any depth, as the label's place inside the row is not fixed by a path here.
  if (GameObject* status = root->FindDeep("Status"))
    if (Text* label = status->GetComponent<Text>())
      label->SetText(StringHelper::StatusString(mMember.mLastLoginTime, mMember.mLastLogoutTime, false));
  if (canAppoint && !masterRow) {
    // Set together with the caption, so the click does what the button says: a vice master goes
    // down to Junior, anyone else goes up to vice master. Where it is not set, the button is
    // hidden as well.
    mTargetPosition = static_cast<int16_t>(viceRow ? GuildPosition::Junior : GuildPosition::ViceGuildMaster);
    SetLabel(root, "buttonChangePosition/Text",
             Localization::Get(viceRow ? "guild_set_Junior" : "guild_set_vice_master"));
  }
}

void UISystemGuild::MemberEntry::OnSetGuildMaster() {
  const std::shared_ptr<DataStructure::GuildInfo>& info = LocalGuild::GuildInfo();
  // The permission alone is not enough to hand over the guild: the player must also be the header
  // in the current guild record, which may have changed since the row was drawn.
  if (!OwnPermission(GuildPermission::Appoint) || !info || info->mHeader != LocalPlayer::guid()) return;
  if (mMember.mPosition != GuildPosition::ViceGuildMaster) return;
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("guild_set_guild_master_confirm"))) {
    box->SetProtectAgainstMistake();
    // The ID is copied because a refresh can rebuild the rows while the popup is open; the
    // listener must not reach back into an entry that is gone.
    const int32_t member = mMember.mID;
    box->OnOK.AddListener(Ref<Object>(box), [member] {
      // Handing over is an ordinary position change with GuildMaster as the target.
      ServerRequest::ReuqestGuildChangePosition(member, static_cast<int16_t>(GuildPosition::GuildMaster));
    });
  }
}

void UISystemGuild::MemberEntry::OnChangePosition() {
  if (!OwnPermission(GuildPermission::Appoint)) return;
  // The limit matters only for a promotion; a step down to Junior skips it. A count already equal
  // to the limit is refused, since one more would exceed it.
  if (mTargetPosition == static_cast<int16_t>(GuildPosition::ViceGuildMaster) &&
      LocalGuild::GetViceGuildMasterNum() >= MaxGuildViceGuildMasterNum) {
    (void)UISystemPopupBox::Show(
        TextFormat::Format(Localization::Get("guild_change_postion_tips"), MaxGuildViceGuildMasterNum));
    return;
  }
  // Sent without a confirmation popup, unlike the handover and the kick.
  ServerRequest::ReuqestGuildChangePosition(mMember.mID, mTargetPosition);
}

void UISystemGuild::MemberEntry::OnKick() {
  if (!OwnPermission(GuildPermission::Kickout)) return;
  // It is the target's part in the war that blocks the kick, not the player's own.
  if (LocalGuild::IsGuildWarParticipating(mMember.mID)) {
    HubPopupOk(Localization::Get("guild_war_invalid_operation_during_guild_war"));
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("guild_kick_confirm"))) {
    box->SetButtonLayout(2);
    // Copied for the same reason as in OnSetGuildMaster: the confirmation may come after this
    // entry has been replaced.
    const int32_t member = mMember.mID;
    box->OnOK.AddListener(Ref<Object>(box), [member] { ServerRequest::RequestGuildKick(member); });
  }
}

// ---- History row

UISystemGuild::HistoryEntry::HistoryEntry(GameObject& root, const DataStructure::GuildEvent& event)
    : mRoot(&root), mEvent(event) {}

// Tells a brief callback still waiting that its row is gone. The flag is shared, so the callback
// can read it after the entry is destroyed.
UISystemGuild::HistoryEntry::~HistoryEntry() { *mAlive = false; }

void UISystemGuild::HistoryEntry::Refresh() {
  GameObject* root = mRoot.Get();
  if (!root) return;
  // Departures, whether by choice or by kick, get the red background; every other event type gets
  // the blue one.
  const bool red = mEvent.mType == static_cast<int16_t>(::GuildEvent::Quit) ||
                   mEvent.mType == static_cast<int16_t>(::GuildEvent::Kick);
  SetShown(root, "bgRed", red);
  SetShown(root, "bgBlue", !red);
  // The age is worked out when the row is built: an event at 1000 seen at 4600 is 3600 seconds
  // old. The tick does not touch the rows, so it stays put until the next rebuild.
  SetLabel(root, "time", StringHelper::ElapsedTimeString(ServerReplication::serverTime() - mEvent.mTime));
  // Blanked so the template's sample text does not show while the member's brief is on its way.
  SetLabel(root, "content", "");
  const std::shared_ptr<bool> alive = mAlive;
  // The callback gets its own copies of the event, the flag and the row reference and never
  // captures this, because it may run after a rebuild has destroyed the entry.
  const DataStructure::GuildEvent event = mEvent;
  const Ref<GameObject> rowRef = mRoot;
  AccountBriefCache::Bind(event.mMember, [alive, event, rowRef](const DataStructure::AccountBrief* brief) {
    // Both are tested: the flag covers a destroyed entry, the reference a destroyed row object.
    // Either one ends the callback with false before a label is touched.
    if (!*alive || !rowRef.Get()) return false;
    // The brief serves as the signal that the member is known; the sentence itself comes from
    // GetEventDesc. A null brief leaves the text blank and still returns true.
    if (brief) SetLabel(rowRef.Get(), "content", LocalGuild::GetEventDesc(event));
    return true;
  });
}
