#pragma once
// UIModuleGuildWarBattleHistory: the guild war screen's window (child "BattleHistory")
// with three tabs: the season's guild ladder with each rank's guild rewards (4005), the
// members' ranking with each member's rewards (4006 with the guild's approved entries)
// and the guild's war battles (4018), each with a Playback button that asks the server
// for the recorded battle (178, input blocked; the battle entrance plays it). The info
// bar shows the rank of the player's guild and the player's own rank.
//
// Each tab asks the server for its list whenever it is selected, and every opening
// selects the ladder. The replies are subscribed once and handled also while the window
// is hidden: each keeps its data and the rank texts, and adds rows only to the selected
// tab. The battle list may come in parts: a part flagged first empties the kept list, the
// one flagged last shows it. Every count is checked against the bytes the reply holds
// (a count the reply cannot hold is refused as a broken message, nothing is shown).
// Other players' and guilds' names come through the fillers, as plain text.
//
// The castle's return after a guild war battle or replay is OnCastleSessionStart: the
// guild hub, then, while a season is known, the guild war screen (on this window after
// a replay). Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/GuildWarBattle.h"
#include "model/GuildWarLadderItem.h"
#include "model/GuildWarParticipant.h"
#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class GameObject;
class NetReader;
class ScrollRect;
class Text;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Guild;
class Player;
}  // namespace UIInfoFiller

class UIModuleGuildWarBattleHistory : public UIPopupPanel {
 public:
  enum class Tab { Ladder = 0, Reward = 1, BattleHistory = 2 };
  static constexpr int kMaxRewards = 2;
  // The reward icons' size against the digits beside them, in percent.
  static constexpr int kRewardIconScale = 140;
  // Player ids as 64-bit keys: the map never narrows an id read elsewhere.
  using RankMap = std::unordered_map<int64_t, int32_t>;

  // A ladder row: the rank, the guild, its score and the guild rewards of the rank.
  class LadderEntry {
   public:
    LadderEntry(GameObject& root, UIRuntimeSpriteHolder* sprites, int32_t rank,
                const DataStructure::GuildWarLadderItem& item);
    ~LadderEntry();
    LadderEntry(const LadderEntry&) = delete;
    LadderEntry& operator=(const LadderEntry&) = delete;
    GameObject* root() const { return mRoot.Get(); }
    int32_t rank() const { return mRank; }
    const DataStructure::GuildWarLadderItem& item() const { return mItem; }

   private:
    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Guild> mInfoFiller;
    int32_t mRank = 0;
    DataStructure::GuildWarLadderItem mItem;
  };

  // A member row: the member's rank (0: unranked), points, position and rewards.
  class RewardEntry {
   public:
    RewardEntry(GameObject& root, int32_t rank, const DataStructure::GuildWarParticipant& participant);
    ~RewardEntry();
    RewardEntry(const RewardEntry&) = delete;
    RewardEntry& operator=(const RewardEntry&) = delete;
    GameObject* root() const { return mRoot.Get(); }
    int32_t rank() const { return mRank; }
    int32_t player() const { return mPlayer; }

   private:
    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
    int32_t mRank = 0;
    int32_t mPlayer = 0;
  };

  // A battle row: both sides' guilds and players, the score change of the player's side,
  // how long ago it was, the outcome and the replay.
  class BattleHistoryEntry {
   public:
    BattleHistoryEntry(GameObject& root, UIRuntimeSpriteHolder* sprites, const DataStructure::GuildWarBattle& battle);
    ~BattleHistoryEntry();
    BattleHistoryEntry(const BattleHistoryEntry&) = delete;
    BattleHistoryEntry& operator=(const BattleHistoryEntry&) = delete;
    GameObject* root() const { return mRoot.Get(); }
    const DataStructure::GuildWarBattle& battle() const { return *mBattle; }
    void OnButtonPlayback();

   private:
    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Guild> mGuildInfoFiller[2];
    std::shared_ptr<UIInfoFiller::Player> mPlayerInfoFiller[2];
    std::shared_ptr<const DataStructure::GuildWarBattle> mBattle;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  void OnTabChange(int index) override;
  // The rank kept for the player in the map, 0 when it has none.
  static int32_t GetPlayerRank(int64_t player, const RankMap& ranks);
  // The members' order: ranked ones by rank, then unranked ones by points, highest first.
  static void SortMembers(std::vector<const DataStructure::GuildWarParticipant*>& entries, const RankMap& ranks);
  // The side (0 attacker, 1 defender) the player's guild fought on; 0 when neither.
  static int SideOf(const DataStructure::GuildWarBattle& battle, int32_t ownGuild);

  void HandleGuildWarLadderGet(NetReader& reader);
  void HandleGuildWarPlayerLadderGet(NetReader& reader);
  void HandleGuildWarBattleHistoryGet(NetReader& reader);

  // The castle session's start: after a guild war battle or its replay, back to the guild
  // hub and the guild war screen.
  static void OnCastleSessionStart(int32_t from, int32_t toDest);

  // ---- Read-outs ------------------------------------------------------------------------
  Tab tab() const { return mTab; }
  int32_t localGuildRank() const { return mLocalGuildRank; }
  const std::vector<DataStructure::GuildWarBattle>& battles() const { return mBattles; }
  const std::vector<std::unique_ptr<LadderEntry>>& ladderRows() const { return mLadderEntries; }
  const std::vector<std::unique_ptr<RewardEntry>>& rewardRows() const { return mRewardEntries; }
  const std::vector<std::unique_ptr<BattleHistoryEntry>>& battleRows() const { return mBattleHistoryEntries; }

  static void Register();

 protected:
  void InitPanel() override;
  void Opened() override;

 private:
  // One tab's list: its scroll view, content, hidden row template and grid animation.
  struct List {
    Ref<GameObject> mScrollView;
    Ref<GameObject> mContent;
    Ref<GameObject> mTemplate;
    Ref<UIModuleGridAnimation> mAnimation;
  };
  static List FindList(GameObject& root, const char* name);
  GameObject* NewRow(List& list, const char* prefix, std::size_t index);
  static void ShowList(List& list);

  Ref<Text> mTextLocalGuildRank;
  Ref<Text> mTextLocalPlayerRank;
  List mLadder;
  List mReward;
  List mBattleHistory;
  std::vector<std::unique_ptr<LadderEntry>> mLadderEntries;
  std::vector<std::unique_ptr<RewardEntry>> mRewardEntries;
  std::vector<std::unique_ptr<BattleHistoryEntry>> mBattleHistoryEntries;
  Tab mTab = Tab::Ladder;
  int32_t mLocalGuildRank = 0;
  std::vector<DataStructure::GuildWarBattle> mBattles;
};
