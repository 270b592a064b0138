/*
 * Shows guild war standings and past battles in three tabs and leads the player back to the guild
 * screens after a guild war battle or replay. Selecting a tab drops its rows and sends a request;
 * the matching handler later reads the reply, rebuilds the rows from the list's template and ends
 * with ShowList. mTab links the two halves: a handler builds rows only while its own tab is
 * selected, but updates the kept data and rank texts either way. Row objects fill their widgets in
 * their constructors and stay alive in the panel's vectors, since their button listeners point
 * back at them.
 */
#include "guild/UIModuleGuildWarBattleHistory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/BattlePersistentInfo.h"
#include "battle/ServerRequestBattleReplay.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleMode.h"
#include "model/GuildInfo.h"
#include "model/GuildMember.h"
#include "model/GuildWarPlayerLadderItem.h"
#include "model/ReplayType.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/LocalPlayer.h"
#include "tables/GuildWarGuildMemberRewardTable.h"
#include "tables/GuildWarGuildRewardTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/LeaderboardStanding.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using WidgetRefs::At;
using WidgetRefs::SetText;

// Bits of the flags word that opens a battle history reply. A value of 3 marks a reply that is
// complete in itself, 0 a part from the middle.
constexpr uint32_t kFirstPart = 1u;
constexpr uint32_t kLastPart = 2u;

std::string RankNone() { return Localization::Get("guild_war_rank_none"); }

// A score as both the ladder and the members' ranking write it: with its unit and
// group separators.
std::string Points(int64_t points) {
  return TextFormat::Format(Localization::Get("guild_war_total_score_2"), TextFormat::Number(points, "N0"));
}

// A reward as "{icon} {amount}", the icon drawn larger than the digits so that it reads
// at a glance; a type without an icon is its amount alone.
std::string RewardText(const MerchInfo& reward) {
  // mData0 helps to choose the icon and mData1 is the amount.
  const std::string icon = UIHelper::GetResourceSpriteCode(reward.mType, reward.mData0);
  if (icon.empty()) return UIHelper::GetResourceTagRichText(reward.mType, reward.mData0, reward.mData1);
  // With a scale of 140 and an amount of 25 the text is "<size=140%>", the icon, "</size> 25".
  return TextFormat::Format("<size={0}%>{1}</size> {2}", UIModuleGuildWarBattleHistory::kRewardIconScale, icon,
                            TextFormat::Number(reward.mData1, "N0"));
}

// Reward texts "Reward/Reward_0" and "Reward/Reward_1": up to two of the band's rewards,
// or "guild_war_reward_none" in the first without a band.
void ShowRewards(GameObject& root, const std::vector<std::shared_ptr<MerchInfo>>* rewards) {
  // A missing text widget skips only its own slot, so a row template may have fewer than
  // kMaxRewards of them.
  for (int k = 0; k < UIModuleGuildWarBattleHistory::kMaxRewards; ++k) {
    Text* text = root.GetComponentAt<Text>("Reward/Reward_" + std::to_string(k));
    if (!text) continue;
    // Disabled first and enabled again only once a text is set, so a slot without a reward doesn't
    // show the template's placeholder.
    text->SetEnabled(false);
    if (!rewards) {
      if (k == 0) {
        text->SetText(Localization::Get("guild_war_reward_none"));
        text->SetEnabled(true);
      }
      continue;
    }
    // A null reward leaves its own slot blank and does not move the next one up: a band of null
    // and B shows B in Reward_1.
    if (static_cast<std::size_t>(k) >= rewards->size() || !(*rewards)[static_cast<std::size_t>(k)]) continue;
    const MerchInfo& reward = *(*rewards)[static_cast<std::size_t>(k)];
    text->SetText(RewardText(reward));
    text->SetEnabled(true);
  }
}

// Gives 0 when there is no guild info. The ladder handler and the battle outcome test for that 0
// before they compare ids, so that a player without a guild matches nothing.
int32_t OwnGuild() {
  const auto& info = LocalGuild::GuildInfo();
  return info ? info->mID : 0;
}

}  // namespace

// ---- Ladder row -----------------------------------------------------------------------------

UIModuleGuildWarBattleHistory::LadderEntry::LadderEntry(GameObject& root, UIRuntimeSpriteHolder* sprites, int32_t rank,
                                                        const DataStructure::GuildWarLadderItem& item)
    : mRoot(&root), mInfoFiller(std::make_shared<UIInfoFiller::Guild>(&root)), mRank(rank), mItem(item) {
  mInfoFiller->SetRuntimeSprites(sprites);
  LeaderboardStanding::ShowRankBadge(root.Find("Rank"), rank);
  SetText(At<Text>(root, "Rank/Label"), TextFormat::Format(Localization::Get("guild_war_rank"), rank));
  SetText(At<Text>(root, "Score/Score"), Points(item.mScore));
  UIInfoFiller::BindGuild(mInfoFiller, item.mGuild, &root);
  // The band stays in a local until ShowRewards returns, because only a plain pointer to its
  // rewards is passed on. A rank without a band passes nullptr, which selects the "none" text.
  const auto band = GuildWarGuildRewardTable::Get(rank);
  ShowRewards(root, band ? &band->mRewards : nullptr);
}

UIModuleGuildWarBattleHistory::LadderEntry::~LadderEntry() = default;

// ---- Member row -----------------------------------------------------------------------------

UIModuleGuildWarBattleHistory::RewardEntry::RewardEntry(GameObject& root, int32_t rank,
                                                        const DataStructure::GuildWarParticipant& participant)
    : mRoot(&root), mRank(rank), mPlayer(participant.mInfo.mPlayer) {
  // A former member keeps the template's content: the row has nothing true to say.
  const DataStructure::GuildMember* member = LocalGuild::GetMember(mPlayer);
  // The initialisers have already set mRoot, mRank and mPlayer, so the read-outs answer for such a
  // row as well; only mInfoFiller stays null.
  if (!member) return;
  mInfoFiller = std::make_shared<UIInfoFiller::Player>(&root, true);
  LeaderboardStanding::ShowRankBadge(root.Find("Rank"), rank);
  // The caller passes 0 for a member the server did not rank, which gives the "none" text instead
  // of a formatted number.
  SetText(At<Text>(root, "Rank/Label"),
          rank < 1 ? RankNone() : TextFormat::Format(Localization::Get("guild_war_player_rank"), rank));
  SetText(At<Text>(root, "ScoreGroup/Score"), Points(participant.mInfo.mGainPoints));
  UIInfoFiller::BindBrief(mInfoFiller, mPlayer, false);
  SetText(At<Text>(root, "Icon/Position/Text"), LocalGuild::GetPositionName(static_cast<int16_t>(member->mPosition)));
  const auto band = GuildWarGuildMemberRewardTable::Get(rank);
  ShowRewards(root, band ? &band->mRewards : nullptr);
}

UIModuleGuildWarBattleHistory::RewardEntry::~RewardEntry() = default;

// ---- Battle row -----------------------------------------------------------------------------

UIModuleGuildWarBattleHistory::BattleHistoryEntry::BattleHistoryEntry(GameObject& root, UIRuntimeSpriteHolder* sprites,
                                                                      const DataStructure::GuildWarBattle& battle)
    : mRoot(&root), mBattle(std::make_shared<const DataStructure::GuildWarBattle>(battle)) {
  const int32_t own = OwnGuild();
  // The side decides the backdrop, the score and the wording of a win. With own guild 7 and mGuild
  // holding 3 and 7 it is 1: Background_0 is shown and mScore[1] is read.
  const int side = SideOf(battle, own);
  if (Image* defended = root.GetComponentAt<Image>("Background_0")) defended->SetEnabled(side == 1);
  if (Image* attacked = root.GetComponentAt<Image>("Background_1")) attacked->SetEnabled(side != 1);

  const int32_t score = battle.mScore[static_cast<std::size_t>(side)];
  // The sign goes into the choice of text and the number is shown without it: -12 uses the "down"
  // text with 12, while 0 counts as "up". Widening to 64 bits before the negation matters, because
  // the lowest int32_t has no positive counterpart in 32 bits.
  const std::string change = TextFormat::Format(
      Localization::Get(score < 0 ? "guild_war_battle_history_score_down" : "guild_war_battle_history_score_up"),
      score < 0 ? -static_cast<int64_t>(score) : static_cast<int64_t>(score));
  // A battle stamped ahead of this client's clock reads as just now.
  const int64_t ago = std::max<int64_t>(0, ServerReplication::serverTime() - battle.mTime);
  SetText(At<Text>(root, "Score/Score"), TextFormat::Format(Localization::Get("guild_war_battle_history_score"),
                                                            StringHelper::TimeSpanString(ago), change));

  // Index 0 is the attacker and 1 the defender, in the widget names as in the battle's arrays. A
  // missing Guild_0 or Guild_1 skips that side alone and leaves its fillers null.
  for (std::size_t k = 0; k < 2; ++k) {
    GameObject* sideRoot = root.Find("Guild_" + std::to_string(k));
    if (!sideRoot) continue;
    mGuildInfoFiller[k] = std::make_shared<UIInfoFiller::Guild>(sideRoot);
    mGuildInfoFiller[k]->SetRuntimeSprites(sprites);
    UIInfoFiller::BindGuild(mGuildInfoFiller[k], battle.mGuild[k], &root);
    mPlayerInfoFiller[k] = std::make_shared<UIInfoFiller::Player>(sideRoot, true);
    // Only the defender's player can be hidden; that side's guild has been bound above and stays
    // visible. The continue matters: BindBrief below would fill in the very player that is to be
    // kept back.
    if (k == 1 && battle.mHidden) {
      // Emptied first, so that the two texts written next have the last word.
      mPlayerInfoFiller[k]->SetEmpty();
      SetText(At<Text>(sideRoot, "Player/Nickname"), Localization::Get("guild_war_player_name_hidden"));
      SetText(At<Text>(sideRoot, "Player/Level"), "");
      continue;
    }
    UIInfoFiller::BindBrief(mPlayerInfoFiller[k], battle.mPlayer[k], false);
  }
  // Whatever is not a win of the own guild is shown as a loss, including a battle whose mWinner is
  // neither side. The test against 0 keeps a winner of 0 from counting as a win for a player
  // without a guild.
  const bool won = own != 0 && battle.mWinner == own;
  WidgetRefs::SetShown(WidgetRefs::Child(root, "Result/Win"), won);
  WidgetRefs::SetShown(WidgetRefs::Child(root, "Result/Lose"), !won);
  // A win of the guild as the defender says so: the attacker column names the other guild.
  if (won)
    SetText(At<Text>(root, "Result/Win"),
            Localization::Get(side == 1 ? "guild_war_result_defence_win" : "guild_war_result_win"));
  // The listener captures this, so the entry must not change its address while its button lives.
  // That is why rows can't be copied and are held by unique_ptr: a growing vector moves the
  // pointers and leaves the entries in place.
  if (Button* playback = root.GetComponentAt<Button>("ButtonPlayback"))
    playback->onClick().AddListener(Ref<Object>(&root), [this] { OnButtonPlayback(); });
}

UIModuleGuildWarBattleHistory::BattleHistoryEntry::~BattleHistoryEntry() = default;

void UIModuleGuildWarBattleHistory::BattleHistoryEntry::OnButtonPlayback() {
  // mBattle is the row's own copy, shared with the request. It therefore does not depend on
  // mBattles, which the next first part clears, nor on the row, which a change of tab destroys.
  ServerRequest::BattleReplay(mBattle->mPlayer[0], mBattle->mPlayer[1], mBattle->mTime, ReplayType::GuildWar, mBattle);
}

// ---- Panel ----------------------------------------------------------------------------------

void UIModuleGuildWarBattleHistory::Register() {
  auto r = ComponentRegistry::Register<UIModuleGuildWarBattleHistory>("UIModuleGuildWarBattleHistory");
  UIModule::AddProperties(r);
  r.Property("runtimeSprites", &UIModuleGuildWarBattleHistory::runtimeSprites);
}

// Real ranks start at 1, so 0 can stand for "no rank" in the sorting, the rows and the info bar.
int32_t UIModuleGuildWarBattleHistory::GetPlayerRank(int64_t player, const RankMap& ranks) {
  const auto found = ranks.find(player);
  return found == ranks.end() ? 0 : found->second;
}

void UIModuleGuildWarBattleHistory::SortMembers(std::vector<const DataStructure::GuildWarParticipant*>& entries,
                                                const RankMap& ranks) {
  // Ranks and points are looked up once; the order is strict, so sorting is safe.
  struct Keyed {
    const DataStructure::GuildWarParticipant* entry;
    int32_t rank;
  };
  // Pairs each entry with its rank, so that the comparison below needs no map lookups.
  std::vector<Keyed> keyed;
  keyed.reserve(entries.size());
  // Negative ranks are folded into 0, so that they sort as unranked; the handler does the same
  // when it creates the rows.
  for (const auto* e : entries) keyed.push_back({e, std::max(0, GetPlayerRank(e->mInfo.mPlayer, ranks))});
  // Suppose A has rank 2, C rank 1, and the unranked B and D have 50 and 80 points: the result is
  // C, A, D, B. Members who tie on rank, or on points when unranked, keep their incoming order
  // because the sort is stable.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // Ranked against unranked is settled first. After this line both are ranked or both are not,
    // so the next two tests never compare a rank with a 0.
    if ((a.rank > 0) != (b.rank > 0)) return a.rank > 0;
    if (a.rank > 0) return a.rank < b.rank;
    return a.entry->mInfo.mGainPoints > b.entry->mInfo.mGainPoints;
  });
  // Only the pointers are put in order; the participants they refer to stay where they are.
  for (std::size_t i = 0; i < keyed.size(); ++i) entries[i] = keyed[i].entry;
}

int UIModuleGuildWarBattleHistory::SideOf(const DataStructure::GuildWarBattle& battle, int32_t ownGuild) {
  // Guilds {own, other} give 0 and {other, own} give 1. The first slot wins if both match, and 0
  // is also the fallback, so the result can always index the two-element arrays.
  return battle.mGuild[0] != ownGuild && battle.mGuild[1] == ownGuild ? 1 : 0;
}

UIModuleGuildWarBattleHistory::List UIModuleGuildWarBattleHistory::FindList(GameObject& root, const char* name) {
  List list;
  const std::string path = std::string("Window/Content/") + name;
  list.mScrollView = WidgetRefs::Child(root, path);
  list.mContent = WidgetRefs::Child(root, path + "/Viewport/Content");
  list.mTemplate = WidgetRefs::Child(root, path + "/Viewport/Content/Template");
  // The template lives inside the content among the rows copied from it, so it has to be hidden or
  // it would show as an extra row.
  WidgetRefs::SetShown(list.mTemplate, false);
  if (GameObject* content = list.mContent.Get())
    list.mAnimation = Ref<UIModuleGridAnimation>(content->GetComponent<UIModuleGridAnimation>());
  return list;
}

void UIModuleGuildWarBattleHistory::InitPanel() {
  GameObject& root = gameObject();
  mTextLocalGuildRank = At<Text>(root, "Window/Info/GuildRank/Right/Rank");
  mTextLocalPlayerRank = At<Text>(root, "Window/Info/ScoreRank/Right/Rank");
  WidgetRefs::SetCaption(root, "Window/Title", "guild_war_battle_history_title");
  WidgetRefs::SetCaption(root, "Window/Info/GuildRank/Left", "guild_war_guild_rank");
  WidgetRefs::SetCaption(root, "Window/Info/ScoreRank/Left", "guild_war_my_rank");
  // Both ranks read "none" until the first replies arrive.
  SetText(mTextLocalGuildRank, RankNone());
  SetText(mTextLocalPlayerRank, RankNone());
  const std::string lists = "Window/Content/";
  WidgetRefs::SetCaption(root, lists + "ScrollView_Ladder/Header/Guild", "guild_war_header_guild");
  WidgetRefs::SetCaption(root, lists + "ScrollView_Ladder/Header/Score", "guild_war_header_score");
  WidgetRefs::SetCaption(root, lists + "ScrollView_Ladder/Header/Reward", "guild_war_header_reward");
  WidgetRefs::SetCaption(root, lists + "ScrollView_Reward/Header/Player", "guild_war_header_player");
  WidgetRefs::SetCaption(root, lists + "ScrollView_Reward/Header/Position", "guild_war_header_position");
  WidgetRefs::SetCaption(root, lists + "ScrollView_Reward/Header/Score", "guild_war_header_score");
  WidgetRefs::SetCaption(root, lists + "ScrollView_Reward/Header/Reward", "guild_war_header_reward");
  WidgetRefs::SetCaption(root, lists + "ScrollView_BattleHistory/Header/Attacker", "guild_war_header_attacker");
  WidgetRefs::SetCaption(root, lists + "ScrollView_BattleHistory/Header/Defender", "guild_war_header_defender");
  // The battle rows' fixed captions, set once on the template that every row copies.
  const std::string battleRow = lists + "ScrollView_BattleHistory/Viewport/Content/Template/";
  WidgetRefs::SetCaption(root, battleRow + "Result/Win", "guild_war_result_win");
  WidgetRefs::SetCaption(root, battleRow + "Result/Lose", "guild_war_result_lose");
  WidgetRefs::SetCaption(root, battleRow + "ButtonPlayback/Label", "guild_war_playback");
  mLadder = FindList(root, "ScrollView_Ladder");
  mReward = FindList(root, "ScrollView_Reward");
  mBattleHistory = FindList(root, "ScrollView_BattleHistory");
  // The order of the titles must match the Tab values 0, 1 and 2, because OnTabChange casts the
  // tab's index straight to Tab.
  AddTabs("Window/Content/TabBar",
          {Localization::Get("guild_war_tab_ladder"), Localization::Get("guild_war_tab_reward"),
           Localization::Get("guild_war_tab_battle_history")});
  // Subscribed last, when the texts and lists that the handlers use have been looked up.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::GuildWarLadderGet, this, &UIModuleGuildWarBattleHistory::HandleGuildWarLadderGet);
  world.Subscribe(PlayerMessage::GuildWarPlayerLadderGet, this,
                  &UIModuleGuildWarBattleHistory::HandleGuildWarPlayerLadderGet);
  world.Subscribe(PlayerMessage::GuildWarBattleHistoryGet, this,
                  &UIModuleGuildWarBattleHistory::HandleGuildWarBattleHistoryGet);
}

void UIModuleGuildWarBattleHistory::Opened() {
  SelectFirstTab();
  // The ladder tab's own request brings only the guild's rank. This one fetches the player's rank
  // for the info bar; its handler adds no member rows while the ladder is selected.
  ServerRequest::RequestGuildWarPlayerLadderGet();
}

void UIModuleGuildWarBattleHistory::OnTabChange(int index) {
  // Anything outside the three tabs is dropped before the cast, so mTab only takes named values
  // and the previous tab stays selected.
  if (index < 0 || index > 2) return;
  // Set before the request goes out, since the handlers compare it with their own tab to decide
  // whether to build rows.
  mTab = static_cast<Tab>(index);
  WidgetRefs::SetShown(mLadder.mScrollView, mTab == Tab::Ladder);
  WidgetRefs::SetShown(mReward.mScrollView, mTab == Tab::Reward);
  WidgetRefs::SetShown(mBattleHistory.mScrollView, mTab == Tab::BattleHistory);
  // The rows go at once and not when the reply comes, so the list is empty while waiting and never
  // shows an earlier answer as the current one. mBattles is kept until a first part replaces it.
  switch (mTab) {
    case Tab::BattleHistory:
      DestroyRows(mBattleHistoryEntries);
      ServerRequest::RequestGuildWarBattleHistoryGet();
      break;
    case Tab::Reward:
      DestroyRows(mRewardEntries);
      ServerRequest::RequestGuildWarPlayerLadderGet();
      break;
    case Tab::Ladder:
      DestroyRows(mLadderEntries);
      ServerRequest::RequestGuildWarLadderGet();
      break;
  }
}

// Callers pass a position counted from 1, so the first ladder row is named "Ladder1". They check
// the result for null and skip the row if none was made.
GameObject* UIModuleGuildWarBattleHistory::NewRow(List& list, const char* prefix, std::size_t index) {
  return AddRow(list.mContent.Get(), list.mTemplate.Get(), prefix + std::to_string(index));
}

// Called once after the last row has been added, so that the rebuild and the animation cover the
// full list. An empty list goes through here too.
void UIModuleGuildWarBattleHistory::ShowList(List& list) {
  GameObject* content = list.mContent.Get();
  GameObject* view = list.mScrollView.Get();
  RebuildList(content, view ? view->GetComponent<ScrollRect>() : nullptr);
  if (UIModuleGridAnimation* grid = list.mAnimation.Get())
    grid->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromRight, true);
}

void UIModuleGuildWarBattleHistory::HandleGuildWarLadderGet(NetReader& reader) {
  const auto items = WireRecord::ReadI32List<DataStructure::GuildWarLadderItem>(reader);
  const int32_t own = OwnGuild();
  // Cleared before the search, so a guild that has dropped out of the ladder goes back to "none"
  // and does not keep its former rank.
  mLocalGuildRank = 0;
  // When this is false the loop below still runs, because the own guild's rank has to be found for
  // the info bar whichever tab is selected.
  const bool shown = mTab == Tab::Ladder && initialized();
  if (shown) DestroyRows(mLadderEntries);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The reply carries its ranking in the order of its items: index 0 is rank 1.
    const auto rank = static_cast<int32_t>(i + 1);
    // The first match is kept, so a guild listed twice gets its better rank.
    if (own != 0 && items[i].mGuild == own && mLocalGuildRank == 0) mLocalGuildRank = rank;
    if (!shown) continue;
    if (GameObject* row = NewRow(mLadder, "Ladder", i + 1))
      mLadderEntries.push_back(std::make_unique<LadderEntry>(*row, runtimeSprites.Get(), rank, items[i]));
  }
  if (shown) ShowList(mLadder);
  SetText(mTextLocalGuildRank, mLocalGuildRank < 1 ? RankNone() : std::to_string(mLocalGuildRank));
}

void UIModuleGuildWarBattleHistory::HandleGuildWarPlayerLadderGet(NetReader& reader) {
  const auto pairs = WireRecord::ReadI32List<DataStructure::GuildWarPlayerLadderItem>(reader);
  // The mScore of each pair is used as a rank here; the points shown in the rows come from the
  // participants' mGainPoints.
  RankMap ranks;
  // The first rank the server names for a player counts.
  for (const auto& pair : pairs) ranks.emplace(pair.mPlayer, pair.mScore);
  if (mTab == Tab::Reward && initialized()) {
    DestroyRows(mRewardEntries);
    // Borrowed pointers, used within this call only: RewardEntry keeps the player id and the rank,
    // not the pointer.
    std::vector<const DataStructure::GuildWarParticipant*> entries;
    const auto& guild = LocalGuild::GuildInfo();
    const int32_t season = LocalGuildWar::seasonID();
    // Unless the guild's data belongs to the running season, no entries are collected and the tab
    // shows an empty list. Each entry's own season is checked as well, so approvals from an
    // earlier war do not appear.
    if (guild && season != 0 && guild->mGuildWarSeason == season)
      for (const auto& entry : LocalGuild::GuildWarParticipants())
        if (entry.mInfo.mApprove && entry.mInfo.mSeason == season) entries.push_back(&entry);
    // Has to come before the loop, which numbers and creates the rows in this order.
    SortMembers(entries, ranks);
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (GameObject* row = NewRow(mReward, "Member", i + 1))
        mRewardEntries.push_back(std::make_unique<RewardEntry>(
            *row, std::max(0, GetPlayerRank(entries[i]->mInfo.mPlayer, ranks)), *entries[i]));
    ShowList(mReward);
  }
  // Outside the tab check on purpose: the request sent on opening is answered while the ladder is
  // selected, and the info bar still needs this rank.
  const int32_t mine = GetPlayerRank(LocalPlayer::guid(), ranks);
  SetText(mTextLocalPlayerRank, mine < 1 ? RankNone() : std::to_string(mine));
}

void UIModuleGuildWarBattleHistory::HandleGuildWarBattleHistoryGet(NetReader& reader) {
  const uint32_t flags = reader.ReadU32();
  // Read whole before anything changes: a part cut short leaves the kept list as it was.
  auto part = WireRecord::ReadI16List<DataStructure::GuildWarBattle>(reader);
  // Parts add up in the order they arrive: a first part of 20 battles and a last part of 15 show
  // 35 rows. A reply with both flags replaces the list in one go.
  if (flags & kFirstPart) mBattles.clear();
  mBattles.insert(mBattles.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  // The battles are already stored by now; leaving here only skips the rows. Selecting the tab
  // later asks the server again.
  if (!(flags & kLastPart) || mTab != Tab::BattleHistory || !initialized()) return;
  // A last part rebuilds every row from the whole kept list, not just from the battles it brought.
  DestroyRows(mBattleHistoryEntries);
  for (std::size_t i = 0; i < mBattles.size(); ++i)
    if (GameObject* row = NewRow(mBattleHistory, "Battle", i + 1))
      mBattleHistoryEntries.push_back(std::make_unique<BattleHistoryEntry>(*row, runtimeSprites.Get(), mBattles[i]));
  ShowList(mBattleHistory);
}

void UIModuleGuildWarBattleHistory::OnCastleSessionStart(int32_t from, int32_t toDest) {
  constexpr int32_t kFromBattle = 2;
  constexpr int32_t kNoDestination = 0;
  constexpr int32_t kPageNone = 0;
  constexpr int32_t kPageBattleHistory = 3;
  // Acts only on a return from battle that names no destination of its own, and only for a player
  // who is in a guild.
  if (from != kFromBattle || toDest != kNoDestination || !LocalGuild::HasGuild()) return;
  const BattleMode mode = BattlePersistentInfo::mode();
  // The replay type is checked too, because replays of other kinds of battle also run in Replay
  // mode and must not lead here.
  const bool replay = mode == BattleMode::Replay && BattlePersistentInfo::replayType() == ReplayType::GuildWar;
  if (mode != BattleMode::GuildWar && !replay) return;
  // The page is the first of the three values handed to the guild war screen: 3 after a replay, 0
  // after a battle.
  const int32_t page = replay ? kPageBattleHistory : kPageNone;
  Log::Info("Back from a guild war {0}: the guild hub and the guild war screen.",
            page == kPageNone ? "battle" : "replay");
  (void)RegisteredScreen::OpenScene("UISystemGuild", "Guild");
  if (LocalGuildWar::season()) (void)RegisteredScreen::OpenScene("UISystemGuildWar", "GuildWar", {page, 0, 0});
}
