/*
 * Runs the screen on which a player without a guild finds one to join or founds one, with a tab
 * each for recommended guilds, creation and search. Requests go to the server, and the static
 * handlers pass each answer to the screen if it is open. The two lists are rebuilt whole from
 * LocalGuild, with one GuildEntry per row. Since a rebuild destroys entries, row callbacks hold
 * the row's root object and look the entry up through EntryOf when they run. Init has to hide the
 * row templates and bind the widgets before PostInit builds the first list.
 */
#include "guild/UISystemGuildGuide.h"

#include <utility>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/GuildInfo.h"
#include "model/PlayerApplication.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/LayoutGroup.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/GuildInfoCache.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace guild_guide {

constexpr const char* kName = "UISystemGuildGuide";
// The order is significant: Init adds the buttons in this order and OnTabChange casts the button's
// index straight to Tab. kTabCaptions must keep the same order.
constexpr const char* kTabNames[] = {"Recommend", "Create", "Seek"};
constexpr const char* kTabCaptions[] = {"guildguide_tab_recommend", "guildguide_tab_create", "guildguide_tab_seek"};
constexpr const char* kCaptionPaths[] = {
    "Window/Title",
    "Window/SeekRoot/buttonSearch/Label",
    "Window/SeekRoot/searchName/Placeholder",
    "Window/SeekRoot/Empty/Label",
    "Window/RecommendRoot/Empty/Label",
    "Window/RecommendRoot/buttonRefresh/Label",
    "Window/CreateRoot/top/guildName/Placeholder",
    "Window/CreateRoot/top/JoinPermission/Label",
    "Window/CreateRoot/top/LevelLimit/Label",
    "Window/CreateRoot/introduction/Label",
    "Window/CreateRoot/Announcement/Label",
    "Window/CreateRoot/top/buttonChangeIcon/Label",
    "Window/BadgeSelection/Title",
    "Window/BadgeSelection/buttonOK/Label",
    "Window/CreateRoot/top/NameLabel",
    "Window/CreateRoot/introduction/Input/Placeholder",
    "Window/CreateRoot/Announcement/Input/Placeholder",
};
// Paired by position with kCaptionPaths, so an entry must be added or removed at the same place in
// both. The key for an empty list appears twice because the search and recommendation tabs each
// have such a label.
constexpr const char* kCaptionKeys[] = {
    "guildguide_title",
    "guildguide_search",
    "guildguide_search_hint",
    "guildguide_empty",
    "guildguide_empty",
    "guildguide_refresh",
    "guildguide_name_hint",
    "guildguide_join_permission",
    "guildguide_level_limit",
    "guildguide_introduction",
    "guildguide_announcement",
    "guildguide_change_icon",
    "guildguide_badge_title",
    "guildguide_badge_ok",
    "guildguide_name",
    "guildguide_introduction_hint",
    "guildguide_announcement_hint",
};
// Catches a missing entry, but not two entries in the wrong order.
static_assert(std::size(kCaptionPaths) == std::size(kCaptionKeys));

// The wait ends exactly at the sum: after leaving at 1000 with an interval of 3600, 4599 is still
// too soon and 4600 is not.
bool TooSoonAfterLeaving(const DataStructure::AccountInfo& account) {
  return ServerReplication::serverTime() < account.mLastLeaveGuildTime + ServerReplication::guildModule().mJoinInterval;
}

// Names the whole interval a player must wait, not the time that is left.
std::string LeaveTooShortText() {
  return TextFormat::Format(Localization::Get("guild_leave_too_short"),
                            StringHelper::TimeSpanString(ServerReplication::guildModule().mJoinInterval));
}

bool HasApplied(int32_t guildID) {
  for (const auto& app : LocalPlayer::myApplications())
    if (app.mGuildID == guildID) return true;
  return false;
}

}  // namespace guild_guide

namespace gg = guild_guide;

// ---- Rows -------------------------------------------------------------------------------

UISystemGuildGuide::GuildEntry::GuildEntry(UISystemGuildGuide& parent, GameObject& root, int32_t guildID)
    : mRoot(&root), mParent(&parent), mGuildID(guildID) {
  mFiller = std::make_shared<UIInfoFiller::Guild>(&root);
  mFiller->SetRuntimeSprites(parent.sprites());
  const Ref<GameObject> row(&root);
  const Ref<UISystemGuildGuide> owner(&parent);
  // The callback holds the row and the screen but not this entry, which a rebuild deletes. At the
  // tap it asks the screen for the entry that now belongs to the row, and does nothing when there
  // is none.
  mButtonJoin = Ref<Button>(ButtonBinding::Bind(
      parent, &root, "buttonJoin",
      [row, owner] {
        if (UISystemGuildGuide* screen = owner.Get())
          if (GuildEntry* entry = screen->EntryOf(row.Get())) entry->OnButtonJoin();
      },
      gg::kName));
  mJoinLabel = WidgetRefs::At<Text>(&root, "buttonJoin/Label");
  mIntroduction = WidgetRefs::At<Text>(&root, "Introduction");
}

UISystemGuildGuide::GuildEntry::GuildEntry(UISystemGuildGuide& parent, GameObject& root,
                                           std::shared_ptr<DataStructure::GuildInfo> info)
    : GuildEntry(parent, root, info ? info->mID : 0) {
  // Moved only here, after the delegated constructor has read the id from it. A null info gives id
  // 0, for which Refresh asks for nothing.
  mData = std::move(info);
}

// Draws the row with what is known now and, if the guild's info is missing, asks the cache for it
// and draws again when it comes.
void UISystemGuildGuide::GuildEntry::Refresh() {
  // A copy of the application state as of this call. It changes only with the next Refresh, which
  // is why OnSubmitApplication calls it.
  mSubmited = gg::HasApplied(mGuildID);
  // Drawn before the cache is asked, so that the row shows its empty state while it waits.
  Fill();
  if (mData) return;
  // The row's screen outlives its rows' callbacks: the cache skips them once it is gone,
  // and a rebuilt row is found again by its root.
  UISystemGuildGuide* parent = mParent.Get();
  // Ids below 1 are never looked up; such a row stays empty.
  if (!parent || mGuildID < 1) return;
  const Ref<GameObject> row = mRoot;
  const Ref<UISystemGuildGuide> owner = mParent;
  GuildInfoCache::Bind(mGuildID, parent, [row, owner](const DataStructure::GuildInfo& info) {
    UISystemGuildGuide* screen = owner.Get();
    GuildEntry* entry = screen ? screen->EntryOf(row.Get()) : nullptr;
    // The row may be gone or belong to another guild by the time the info arrives; only a matching
    // id may fill it.
    if (!entry || entry->mGuildID != info.mID) return;
    // The callback gets only a reference, so the entry keeps its own copy.
    entry->mData = std::make_shared<DataStructure::GuildInfo>(info);
    entry->Fill();
  });
}

void UISystemGuildGuide::GuildEntry::Fill() {
  // Joining needs the guild's level limit: the button looks usable only once the info
  // has come, and not after an application to the guild.
  ExtensionFunctions::SetInteractable(mButtonJoin.Get(), mData && !mSubmited);
  // A guild that reviews its applications is applied to; a free one is joined at once.
  const char* label = mSubmited                    ? "guildguide_submited"
                      : mData && mData->mNeedCheck ? "guildguide_apply"
                                                   : "guildguide_join";
  // An application already made outranks the rest. Until the info has come, the label falls back
  // to the plain join text, on a button that looks disabled.
  WidgetRefs::SetText(mJoinLabel, Localization::Get(label));
  // Clears the texts as well, so that the template's placeholder content does not show while the
  // info is missing.
  if (!mData) {
    mFiller->SetEmpty();
    WidgetRefs::SetText(mIntroduction, "");
    return;
  }
  // Has to run before the level limit is written, because the filler writes to the same text and
  // would replace the worded version.
  mFiller->Refresh(mData);
  // The filler writes the bare level limit; the finder's rows say what the number is.
  WidgetRefs::SetText(WidgetRefs::At<Text>(mRoot.Get(), "Info/LevelLimitValue"),
                      mData->mLimit > 0
                          ? TextFormat::Format(Localization::Get("guildguide_row_level_limit"), mData->mLimit)
                          : Localization::Get("guildguide_row_no_level_limit"));
  // The introduction is written by players, so it goes through PlayerText for a rich text widget,
  // with the notice cap as its limit.
  WidgetRefs::SetText(mIntroduction, PlayerText::ForRichText(mData->mIntro, PlayerText::kNoticeCap));
}

// Repeats on the current account what the button's look only hints at. The checks run from level
// through leaving time and number of applications to a duplicate, and the first failure decides
// the message.
void UISystemGuildGuide::GuildEntry::OnButtonJoin() {
  if (mSubmited) return;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // A guild whose info has not come yet has no level limit to check: it is not applied to.
  if (!account || !mData) return;
  const auto& rules = ServerReplication::guildModule();
  // A player exactly at the limit may join: with a limit of 10, level 9 is refused and level 10
  // passes.
  if (account->mLevel < static_cast<int32_t>(mData->mLimit))
    return GuildProfile::ShowMessage(Localization::Get("guild_level_limited"));
  if (gg::TooSoonAfterLeaving(*account)) return GuildProfile::ShowMessage(gg::LeaveTooShortText());
  // The limit itself already refuses: with at most 3 applications, a player who has 2 may send
  // another and one who has 3 may not.
  if (static_cast<int32_t>(LocalPlayer::myApplications().size()) >= rules.mMaxApplication) {
    (void)UISystemPopupBox::Show(TextFormat::Format(Localization::Get("guild_application_too_mush"),
                                                    rules.mMaxApplication,
                                                    StringHelper::TimeSpanString(rules.mApplicationExpireTime)));
    return;
  }
  // Looks at the live list again, because mSubmited dates from the row's last Refresh and an
  // application may have been added since.
  if (gg::HasApplied(mGuildID)) {
    (void)UISystemPopupBox::Show(Localization::Get("guild_server_error_6"));
    return;
  }
  // The row is not marked here; it changes when the answer reaches OnSubmitApplication.
  ServerRequest::RequestGuildSubmitApplication(mGuildID);
}

// ---- Screen -----------------------------------------------------------------------------

void UISystemGuildGuide::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildGuide>(gg::kName);
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemGuildGuide::runtimeSprites);
  // Lets the screen be opened by name; unlike the delegation team it takes no argument.
  RegisteredScreen::RegisterShow(gg::kName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemGuildGuide::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// The static handlers are the way in for server answers. When the screen is not open they do
// nothing, and the next opening reads the lists from LocalGuild.
void UISystemGuildGuide::OnGetRecommendListStatic(int32_t maxRank) {
  if (UISystemGuildGuide* screen = UISystem::Get<UISystemGuildGuide>()) screen->OnGetRecommendList(maxRank);
}

void UISystemGuildGuide::OnGetSearchListStatic() {
  if (UISystemGuildGuide* screen = UISystem::Get<UISystemGuildGuide>()) screen->OnGetSearchList();
}

void UISystemGuildGuide::OnSubmitApplicationStatic(int16_t res, const DataStructure::PlayerApplication& app) {
  if (UISystemGuildGuide* screen = UISystem::Get<UISystemGuildGuide>()) screen->OnSubmitApplication(res, app);
}

void UISystemGuildGuide::Init() {
  GameObject* root = &gameObject();
  GameObject* window = root->Find("Window");
  const Ref<Object> self(this);
  mTabBar = WidgetRefs::At<UIModuleTabBar>(window, "TabBar");
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    // Buttons are added in Tab order, so that the index the bar reports is the tab's value.
    for (size_t i = 0; i < std::size(gg::kTabNames); ++i)
      if (GameObject* tab = bar->AddButton(Localization::Get(gg::kTabCaptions[i]))) tab->SetName(gg::kTabNames[i]);
    bar->OnTabChange.AddListener(self, [this](int index) { OnTabChange(index); });
  }
  (void)ButtonBinding::Bind(
      *this, root, "Window/ButtonClose", [this] { Close(0.0f); }, gg::kName);

  mCreateRoot = WidgetRefs::Child(window, "CreateRoot");
  GameObject* create = mCreateRoot.Get();
  GameObject* top = create ? create->Find("top") : nullptr;
  mNameInput = WidgetRefs::At<InputField>(top, "guildName");
  // Limits what can be typed; OnButtonCreate still runs CheckName on the result.
  if (InputField* name = mNameInput.Get()) name->SetCharacterLimit(Defines::MaxLengthGuildName);
  // The profile object takes over the form's introduction, announcement, badge selection and join
  // settings. OnButtonCreate later reads the player's choices back from it.
  mProfile.Bind(*this,
                {top, create ? create->Find("introduction") : nullptr, create ? create->Find("Announcement") : nullptr,
                 window ? window->Find("BadgeSelection") : nullptr, WidgetRefs::At<Image>(top, "flag").Get(),
                 runtimeSprites.Get()},
                gg::kName);
  // A new guild starts with flag 0, shown at once so that the picture agrees with what would be
  // sent if the player never changes it.
  mProfile.curFlag = 0;
  mProfile.ShowFlag(mProfile.curFlag);
  (void)ButtonBinding::Bind(*this, create, "buttonCreate", &UISystemGuildGuide::OnButtonCreate, gg::kName);
  mCreateLabel = WidgetRefs::At<Text>(create, "buttonCreate/Label");
  // The price comes from the replicated guild rules, the same value OnButtonCreate compares the
  // player's money with.
  WidgetRefs::SetText(mCreateLabel, TextFormat::Format(Localization::Get("guildguide_create_cost"),
                                                       ServerReplication::guildModule().mCreateCostGold));

  mSeekRoot = WidgetRefs::Child(window, "SeekRoot");
  mSeekContent = WidgetRefs::Child(mSeekRoot.Get(), "Scrollview/Viewport/Content");
  mSeekTemplate = WidgetRefs::Child(mSeekContent.Get(), "Template_guild");
  mSeekEmpty = WidgetRefs::Child(mSeekRoot.Get(), "Empty");
  mSearchInput = WidgetRefs::At<InputField>(mSeekRoot.Get(), "searchName");
  mClearInput = WidgetRefs::Child(mSeekRoot.Get(), "clearInput");
  // Shows the clear button only while the field holds text.
  if (InputField* search = mSearchInput.Get())
    search->onValueChanged().AddListener(
        self, [this](const std::string& text) { WidgetRefs::SetShown(mClearInput, !text.empty()); });
  // The listener runs only on a change, so the starting state for an empty field is set by hand.
  WidgetRefs::SetShown(mClearInput, false);
  (void)ButtonBinding::Bind(*this, mSeekRoot.Get(), "buttonSearch", &UISystemGuildGuide::OnButtonSearch, gg::kName);
  (void)ButtonBinding::Bind(*this, mSeekRoot.Get(), "clearInput", &UISystemGuildGuide::OnButtonClearInput, gg::kName);

  mRecommendRoot = WidgetRefs::Child(window, "RecommendRoot");
  mRecommendContent = WidgetRefs::Child(mRecommendRoot.Get(), "Scrollview/Viewport/Content");
  mRecommendTemplate = WidgetRefs::Child(mRecommendContent.Get(), "Template_guild");
  mRecommendEmpty = WidgetRefs::Child(mRecommendRoot.Get(), "Empty");
  (void)ButtonBinding::Bind(*this, mRecommendRoot.Get(), "buttonRefresh", &UISystemGuildGuide::OnButtonRefresh,
                            gg::kName);
  for (size_t i = 0; i < std::size(gg::kCaptionKeys); ++i)
    WidgetRefs::SetCaption(root, gg::kCaptionPaths[i], gg::kCaptionKeys[i]);
  // The templates sit inside the lists' content objects and would otherwise show as an extra row.
  // Rebuild activates its copies itself.
  WidgetRefs::SetShown(mSeekTemplate, false);
  WidgetRefs::SetShown(mRecommendTemplate, false);
}

// Asks for the first recommendations and waits a single frame, not for the answer, which arrives
// later through OnGetRecommendListStatic.
Routine UISystemGuildGuide::Preparation() {
  ServerRequest::RequestGuildGetRecommend(mCurRecommendRank, Defines::GuildRecommendVisibleCount);
  co_await NextFrame();
}

void UISystemGuildGuide::PostInit() {
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->SetTab(static_cast<int>(Tab::Recommend));
  // Set directly, along with the roots below, so that the first view is right whether or not the
  // bar reports the change through OnTabChange.
  mTab = Tab::Recommend;
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(static_cast<int>(mTab));
  SwitchRoots();
  // Shows what LocalGuild holds at this moment; the answer to a pending request rebuilds the list
  // again.
  RebuildCurrent();
  mProfile.BuildBadges();
}

void UISystemGuildGuide::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  // Rebuilding makes the rows read the player's applications afresh after another screen was on
  // top. The creation form has no list, so its typed texts are left alone.
  RebuildCurrent();
}

void UISystemGuildGuide::OnTabChange(int index) {
  // Rejects an index outside the tabs before the cast, so mTab always names a real tab.
  if (index < 0 || index >= static_cast<int>(Tab::Count)) return;
  mTab = static_cast<Tab>(index);
  // Switching only changes which root is visible and does not rebuild the list.
  SwitchRoots();
}

void UISystemGuildGuide::SwitchRoots() {
  WidgetRefs::SetShown(mCreateRoot, mTab == Tab::Create);
  WidgetRefs::SetShown(mRecommendRoot, mTab == Tab::Recommend);
  WidgetRefs::SetShown(mSeekRoot, mTab == Tab::Seek);
}

void UISystemGuildGuide::RebuildCurrent() {
  if (mTab == Tab::Recommend) RebuildRecommend();
  else if (mTab == Tab::Seek) RebuildSeek();
}

// Finds the entry by its root object across both lists. The pointer is good only until the next
// rebuild of that list, so callers use it at once and do not keep it.
UISystemGuildGuide::GuildEntry* UISystemGuildGuide::EntryOf(const GameObject* row) const {
  // An entry's root can itself be null once its object is gone, so a null row would otherwise
  // match such an entry.
  if (!row) return nullptr;
  for (const auto* list : {&mRecommendList, &mSearchResult})
    for (const auto& entry : *list)
      if (entry->root() == row) return entry.get();
  return nullptr;
}

// Replaces all rows of one list. The type of the source's elements, a guild id or a guild's info,
// selects the GuildEntry constructor, so one body serves both lists.
template <class Source>
void UISystemGuildGuide::Rebuild(std::vector<std::unique_ptr<GuildEntry>>& list, const Ref<GameObject>& content,
                                 const Ref<GameObject>& templ, const Ref<GameObject>& empty, const Source& source) {
  for (const auto& entry : list)
    if (GameObject* row = entry->root()) {
      // Hidden at once, so the old row is out of view even if its destruction takes effect later.
      row->SetActive(false);
      Object::Destroy(row);
    }
  // From here on EntryOf no longer finds the old rows, which turns their outstanding callbacks
  // into no-ops.
  list.clear();
  // Set before the early return, since an empty source is the very case in which the hint must
  // appear.
  WidgetRefs::SetShown(empty, source.empty());
  GameObject* parent = content.Get();
  GameObject* model = templ.Get();
  if (source.empty() || !parent || !model) return;
  for (const auto& element : source) {
    GameObject* row = Instantiate(*model, parent);
    if (!row) continue;
    // The copy is made from a hidden template and would stay invisible without this.
    row->SetActive(true);
    auto entry = std::make_unique<GuildEntry>(*this, *row, element);
    row->SetName(TextFormat::Format("Guild{0}", entry->guildID()));
    // Taken before the move, after which the local pointer is empty.
    GuildEntry* added = entry.get();
    list.push_back(std::move(entry));
    // Only after the entry is in the list: the info callback finds it through EntryOf, so an
    // answer given during the call would otherwise be lost.
    added->Refresh();
  }
  // Laid out once after all rows are in place, rather than once per row.
  if (LayoutGroup* group = parent->GetComponent<LayoutGroup>()) group->Rebuild();
}

void UISystemGuildGuide::RebuildRecommend() {
  Rebuild(mRecommendList, mRecommendContent, mRecommendTemplate, mRecommendEmpty, LocalGuild::RecommendList());
}

void UISystemGuildGuide::RebuildSeek() {
  Rebuild(mSearchResult, mSeekContent, mSeekTemplate, mSeekEmpty, LocalGuild::SeekList());
}

void UISystemGuildGuide::OnGetRecommendList(int32_t maxRank) {
  // Remembered as the point from which OnButtonRefresh works out the next request.
  mCurRecommendRank = maxRank;
  RebuildRecommend();
}

void UISystemGuildGuide::OnGetSearchList() { RebuildSeek(); }

void UISystemGuildGuide::OnSubmitApplication(int16_t res, const DataStructure::PlayerApplication& app) {
  // Failed applications leave the rows as they are, so the button can be used again.
  if (res != 0) return;
  GuildProfile::ShowMessage(Localization::Get("guild_submit_success"));
  for (const auto* list : {&mRecommendList, &mSearchResult})
    for (const auto& entry : *list)
      if (entry->guildID() == app.mGuildID) {
        // Refresh reads the player's applications again, so the new one must already be among them
        // when this handler runs. The break leaves only the inner loop: a guild listed in both
        // tabs is updated in both.
        entry->Refresh();
        break;
      }
}

void UISystemGuildGuide::OnButtonRefresh() {
  // Derives the next starting rank from the last one, so a repeated tap does not simply ask for
  // the same rank. The answer then overwrites it in OnGetRecommendList.
  mCurRecommendRank = GuildProfile::RecommendStart(mCurRecommendRank);
  ServerRequest::RequestGuildGetRecommend(mCurRecommendRank, Defines::GuildRecommendVisibleCount);
}

void UISystemGuildGuide::OnButtonSearch() {
  const InputField* input = mSearchInput.Get();
  // An empty search is dropped without a message or a request.
  if (!input || input->text().empty()) return;
  ServerRequest::RequestGuildSearch(input->text());
}

void UISystemGuildGuide::OnButtonClearInput() {
  if (InputField* input = mSearchInput.Get()) input->SetText("");
}

// Checks name, leaving time, money and texts in this order and shows only the first refusal, so a
// player with several problems meets them one at a time.
void UISystemGuildGuide::OnButtonCreate() {
  const InputField* nameInput = mNameInput.Get();
  // A missing input field counts as an empty name and is left to CheckName to judge.
  const std::string name = nameInput ? nameInput->text() : std::string();
  // The check functions return the message to show; an empty string means that the text was
  // accepted.
  if (std::string refusal = GuildProfile::CheckName(name); !refusal.empty()) return GuildProfile::ShowMessage(refusal);
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return;
  if (gg::TooSoonAfterLeaving(*account)) return GuildProfile::ShowMessage(gg::LeaveTooShortText());
  // Exactly the cost is enough: at a cost of 500, 500 passes and 499 is refused. The message shows
  // the currency as an inline sprite whose name is built from the money type.
  if (account->mMoney[Defines::MoneyTypeForCreateGuild] < ServerReplication::guildModule().mCreateCostGold)
    return GuildProfile::ShowMessage(
        TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                           TextFormat::Format("<sprite name=\"money_{0}\">", Defines::MoneyTypeForCreateGuild)));
  const std::string introduction = mProfile.introduction();
  const std::string announcement = mProfile.announcement();
  if (std::string refusal = GuildProfile::CheckTexts(introduction, announcement); !refusal.empty())
    return GuildProfile::ShowMessage(refusal);
  // Sends the very strings that were checked above. Nothing is deducted or closed here; that is
  // left to what follows the server's answer.
  ServerRequest::RequestGuildCreate(name, introduction, announcement, mProfile.needCheck ? 1 : 0, mProfile.curFlag,
                                    mProfile.curLimitLevel);
}
