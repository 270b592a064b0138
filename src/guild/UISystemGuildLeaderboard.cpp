/*
 * Fills two ranked guild boards from two server replies and switches between them by tab. Init
 * finds both sections and subscribes the reply handlers, Preparation sends the requests and waits
 * for the war reply, and PostInit starts on the chapter board. Each handler reads its list, clones
 * a row per record from the section's hidden template, hands it to an entry object and finishes
 * the section. A section's mFilled flag makes later replies for it change nothing on screen, while
 * mLoaded and mGaveUp carry the outcome of the wait.
 */
#include "guild/UISystemGuildLeaderboard.h"

#include <algorithm>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/WireRecord.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/GuildInfoCache.h"
#include "tables/GuildChapterTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/LeaderboardStanding.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

// ---- Rows ---------------------------------------------------------------------------------

UISystemGuildLeaderboard::BoardRow::BoardRow(GameObject& root, UIRuntimeSpriteHolder* sprites)
    : mRoot(&root), mFiller(std::make_shared<UIInfoFiller::Guild>(&root)) {
  // The sprites are handed over before Setup binds a guild, so the filler already has them when
  // the guild's info arrives.
  mFiller->SetRuntimeSprites(sprites);
  // A board ranks guilds: how they take members is not its business.
  for (const char* part : {"Guild/LevelLimitValue", "Guild/NeedCheckValue"})
    WidgetRefs::SetShown(WidgetRefs::Child(root, part), false);
}

UISystemGuildLeaderboard::BoardRow::~BoardRow() = default;

// Not virtual: each entry type has its own Setup, which calls this one first for the shared part
// and then writes its own columns.
void UISystemGuildLeaderboard::BoardRow::Setup(int32_t guild, int32_t rank) {
  GameObject* root = mRoot.Get();
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Rank/Label"), RankText(rank));
  // The first three wear their medal in place of the numbered badge.
  LeaderboardStanding::ShowRankBadge(WidgetRefs::Child(root, "Rank").Get(), rank);
  // Empty until the guild's info is known; a row gone by then drops the binding.
  UIInfoFiller::BindGuild(mFiller, guild, mRoot.Get());
}

void UISystemGuildLeaderboard::ChapterLeaderboardEntry::Setup(const DataStructure::GuildChapterAchievement& record,
                                                              int32_t rank) {
  BoardRow::Setup(record.mGuild, rank);
  GameObject* root = mRoot.Get();
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "FirstClear/Date"),
                      StringHelper::DateString(record.mClearTime, Localization::shortDateFormat()));
  // A chapter missing from the table gets an empty label, so the template's own text does not show
  // through.
  const auto chapter = GuildChapterTable::Get(record.mChapter);
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Chapter/Label"),
                      chapter ? Localization::Get(chapter->mOrderKey) : std::string());
}

void UISystemGuildLeaderboard::WarLeaderboardEntry::Setup(const DataStructure::GuildWarHistoryRecord& record,
                                                          int32_t rank) {
  BoardRow::Setup(record.mGuild, rank);
  WidgetRefs::SetText(WidgetRefs::At<Text>(mRoot.Get(), "Score/Score"), std::to_string(record.mScore));
}

// ---- Screen -------------------------------------------------------------------------------

UISystemGuildLeaderboard::UISystemGuildLeaderboard() { needPreparation = true; }

void UISystemGuildLeaderboard::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildLeaderboard>("UISystemGuildLeaderboard");
  UISystem::AddProperties(registration);
  registration.Property("mSpritesHolder", &UISystemGuildLeaderboard::mSpritesHolder);
  RegisteredScreen::RegisterShow("UISystemGuildLeaderboard", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemGuildLeaderboard::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

std::string UISystemGuildLeaderboard::RankText(int32_t rank) {
  return TextFormat::Format(Localization::Get("guild_rank"), rank);
}

// Scores 500 at time 20, 700 at 30 and 500 at 10 come out as 700, then 500 at 10, then 500 at 20.
// Records equal in both keep the order they had in the reply, as the sort is stable.
void UISystemGuildLeaderboard::SortWarBoard(std::vector<DataStructure::GuildWarHistoryRecord>& records) {
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    if (a.mScore != b.mScore) return a.mScore > b.mScore;
    return a.mTime < b.mTime;
  });
}

// The template sits inside the content it is copied into, so it is hidden here to keep it from
// showing as a row. The empty notice stays hidden too until FinishSection knows the number of
// records.
UISystemGuildLeaderboard::Section UISystemGuildLeaderboard::FindSection(GameObject& screen, const std::string& path) {
  Section section;
  section.mRoot = WidgetRefs::Child(screen, path);
  section.mNoRecord = WidgetRefs::Child(screen, path + "/NoRecord");
  section.mContent = WidgetRefs::Child(screen, path + "/viewport/Content");
  section.mTemplate = WidgetRefs::Child(screen, path + "/viewport/Content/Template");
  WidgetRefs::SetShown(section.mTemplate, false);
  WidgetRefs::SetShown(section.mNoRecord, false);
  return section;
}

void UISystemGuildLeaderboard::Init() {
  GameObject& root = gameObject();
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Window/Tabs");
  mChapter = FindSection(root, "Window/Chapter");
  mWar = FindSection(root, "Window/War");
  WidgetRefs::SetCaption(root, "Window/Title", "guildrank_title");
  WidgetRefs::SetCaption(root, "Window/Chapter/NoRecord", "guildrank_no_record");
  WidgetRefs::SetCaption(root, "Window/War/NoRecord", "guildrank_no_record");
  WidgetRefs::SetCaption(root, "Window/Chapter/Header/Chapter", "guildrank_header_chapter");
  WidgetRefs::SetCaption(root, "Window/Chapter/Header/FirstClear", "guildrank_header_first_clear");
  WidgetRefs::SetCaption(root, "Window/War/Header/Score", "guildrank_header_score");
  const Ref<Object> self(this);
  for (const char* path : {"Window/ButtonClose", "Background"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(self, [this] { OnButtonClose(); });
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    // Tabs are named by their index so that each has its own path.
    if (GameObject* tab = bar->AddButton(Localization::Get("guildrank_tab_chapter"))) tab->SetName("Tab0");
    if (GameObject* tab = bar->AddButton(Localization::Get("guildrank_tab_war"))) tab->SetName("Tab1");
    bar->OnTabChange.AddListener(self, [this](int index) { OnTabChange(index); });
  }
  // The handlers write into the sections found above and must be subscribed before Preparation
  // sends its requests, or a reply could find no one listening.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::GuildChapterLeaderboardQuery, this, &UISystemGuildLeaderboard::HandleChapterBoard);
  world.Subscribe(PlayerMessage::GuildWarLeaderboardQuery, this, &UISystemGuildLeaderboard::HandleWarBoard);
}

// Both boards are requested, but the wait looks at mLoaded alone, which HandleWarBoard sets; a
// late chapter reply does not hold the screen back.
Routine UISystemGuildLeaderboard::Preparation() {
  ServerRequest::RequestGuildChapterLeaderboardQuery();
  ServerRequest::RequestGuildWarLeaderboardQuery();
  const Ref<UISystemGuildLeaderboard> self(this);
  co_await ServerWait::Await(
      [self] {
        // A screen destroyed during the wait ends it, since nothing would be left to set mLoaded.
        const UISystemGuildLeaderboard* s = self.Get();
        return !s || s->mLoaded;
      },
      "UISystemGuildLeaderboard", &mGaveUp);
  if (!mGaveUp) co_return;
  // No war board came: the player has been told, and an empty board would be untrue.
  Close(0.0f);
  // This condition is never true, so the routine does not return and opening cannot carry on while
  // the screen closes.
  co_await WaitUntil([] { return false; });
}

void UISystemGuildLeaderboard::PostInit() {
  WidgetRefs::SetShown(mChapter.mRoot, true);
  WidgetRefs::SetShown(mWar.mRoot, false);
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(0);
}

void UISystemGuildLeaderboard::OnTabChange(int index) {
  // An unknown index leaves the current board visible instead of hiding both.
  if (index != 0 && index != 1) return;
  WidgetRefs::SetShown(mChapter.mRoot, index == 0);
  WidgetRefs::SetShown(mWar.mRoot, index == 1);
}

void UISystemGuildLeaderboard::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

GameObject* UISystemGuildLeaderboard::NewRow(Section& section, int32_t rank) {
  GameObject* content = section.mContent.Get();
  GameObject* source = section.mTemplate.Get();
  if (!content || !source) return nullptr;
  GameObject* row = Instantiate(*source, content);
  if (!row) return nullptr;
  row->SetName(TextFormat::Format("Row{0}", rank));
  // The copy takes over the template's inactive state and must be switched on.
  row->SetActive(true);
  return row;
}

// Marks the section filled even for an empty reply, which shows the notice. The count is that of
// the records received, not of the rows built, so a layout without a template does not claim there
// are no records.
void UISystemGuildLeaderboard::FinishSection(Section& section, std::size_t rows) {
  section.mFilled = true;
  WidgetRefs::SetShown(section.mNoRecord, rows == 0);
  // The layout is rebuilt once after the last row, not for each one.
  if (GameObject* content = section.mContent.Get())
    if (LayoutGroup* group = content->GetComponent<LayoutGroup>()) group->Rebuild();
}

void UISystemGuildLeaderboard::HandleChapterBoard(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<DataStructure::GuildChapterAchievement>(reader);
  // Each board is drawn once while the screen lives.
  if (mChapter.mFilled) return;
  for (const auto& record : records) {
    // Rank follows the position in the reply: with two rows already stored, the next is rank 3 and
    // its object is named "Row3".
    const auto rank = static_cast<int32_t>(mChapterRows.size() + 1);
    GameObject* row = NewRow(mChapter, rank);
    // A null row here usually means the layout lacks its content or template, so later records
    // would fare no better.
    if (!row) break;
    auto entry = std::make_unique<ChapterLeaderboardEntry>(*row, mSpritesHolder.Get());
    entry->Setup(record, rank);
    mChapterRows.push_back(std::move(entry));
  }
  FinishSection(mChapter, records.size());
}

void UISystemGuildLeaderboard::HandleWarBoard(NetReader& reader) {
  // The wait ends with this reply, whatever it holds.
  mLoaded = true;
  (void)reader.ReadI32();
  // The 32-bit value ahead of the list has to be read, though it is dropped, or the list would
  // start at the wrong byte.
  auto records = WireRecord::ReadI16List<DataStructure::GuildWarHistoryRecord>(reader);
  if (mWar.mFilled) return;
  // Sorting must come before the loop, because ranks are given out by position; guilds with equal
  // scores still get successive ranks.
  SortWarBoard(records);
  for (const auto& record : records) {
    const auto rank = static_cast<int32_t>(mWarRows.size() + 1);
    GameObject* row = NewRow(mWar, rank);
    if (!row) break;
    auto entry = std::make_unique<WarLeaderboardEntry>(*row, mSpritesHolder.Get());
    entry->Setup(record, rank);
    mWarRows.push_back(std::move(entry));
  }
  FinishSection(mWar, records.size());
}
