#pragma once
// UISystemGuild: the guild hub (additive scene "Guild"), opened for a player in a guild
// from the tray's guild button by its type name. It shows the guild's name, flag,
// level, experience, members against capacity and pronouncement, the daily check-in,
// and three tabs: the members (with position, hand-over and kick controls), the
// activities (store, campaign, leaderboards, guild war, delegations) and the event history. Its
// buttons open the management, info, store and leaderboard screens by type name.
//
// The hub keeps no guild state: everything is read from LocalGuild, which applies the
// server's guild messages and refreshes the open hub through GuildCacheListener. Other
// players' texts (guild name, pronouncement, nicknames) are shown escaped. Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/GuildEvent.h"
#include "model/GuildMember.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class AudioSource;
class Button;
class GameObject;
class NetReader;
class Slider;
class Text;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class GuildApplicant;
}
namespace UIInfoFiller {
class Player;
}

class UISystemGuild : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "Guild";
  static constexpr float kTickInterval = 1.0f;
  static constexpr int32_t MaxGuildViceGuildMasterNum = 2;
  static constexpr int32_t GuildCheckInAddPoint = 100;

  enum class Tab : int32_t { Member = 0, Activity = 1, History = 2, Count = 3 };

  static void Register();
  static void Show();

  // What the guild cache asks of the hub (through GuildCacheListener).
  // The guild record arrived: an open finder or chat closes and the hub opens in its
  // place; an open hub refreshes.
  static void OnShowHub();
  // Refreshes the open hub.
  static void OnRefreshHub();
  // The player left the guild: with the hub open, a non-empty notice in an OK popup
  // whose closing returns to the castle; an empty one returns at once.
  static void OnLeaveGuildNotice(const std::string& notice);
  // A new applicant: the hub does nothing with it; management answers it when open.
  static void OnReceiveApplicantRelay(const DataStructure::GuildApplicant& applicant);

  // Refreshes the information block, the check-in button and the current tab.
  void Refresh();
  void OnTabChange(int32_t tab);
  Tab tab() const { return mTab; }

  void OnBtnCheckInClick();
  void OnBtnManageClick();
  void OnBtnInfoClick();
  void OnBtnQuitClick();
  void OnBtnGotoShopClick();
  void OnBtnGotoPveClick();
  void OnBtnLeaderboardClick();
  void OnBtnGotoPvpClick();
  void OnBtnGotoDelegationClick();
  // The campaign check's reply (2060): a non-zero verdict opens the campaign selector.
  void HandleCheckGuildChapter(NetReader& reader);

  // One member row; its widgets are destroyed with the next rebuild.
  class MemberEntry {
   public:
    MemberEntry(UISystemGuild& owner, GameObject& root, const DataStructure::GuildMember& member);
    void Refresh();
    void OnSetGuildMaster();
    void OnChangePosition();
    void OnKick();
    GameObject* root() const { return mRoot.Get(); }
    const DataStructure::GuildMember& member() const { return mMember; }
    int16_t targetPosition() const { return mTargetPosition; }

   private:
    Ref<GameObject> mRoot;
    DataStructure::GuildMember mMember;
    int16_t mTargetPosition = 3;
    std::shared_ptr<UIInfoFiller::Player> mFiller;
  };

  // One event row.
  class HistoryEntry {
   public:
    HistoryEntry(GameObject& root, const DataStructure::GuildEvent& event);
    ~HistoryEntry();
    HistoryEntry(const HistoryEntry&) = delete;
    HistoryEntry& operator=(const HistoryEntry&) = delete;
    void Refresh();
    GameObject* root() const { return mRoot.Get(); }

   private:
    Ref<GameObject> mRoot;
    DataStructure::GuildEvent mEvent;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
  };

  const std::vector<std::unique_ptr<MemberEntry>>& memberEntries() const { return mMemberEntries; }
  const std::vector<std::unique_ptr<HistoryEntry>>& historyEntries() const { return mHistoryEntries; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  float tickInterval() const override { return kTickInterval; }
  void TransitionIn() override;
  void TransitionOut() override;
  void BackToFocus(UISystem* prev) override;

 private:
  void RefreshGuildInfo();
  void RefreshCheckIn();
  void RefreshGuildWarInfo();
  void RebuildMembers();
  void RebuildHistory();

  static constexpr float kLoopFadeDuration = 1.0f;

  Tab mTab = Tab::Activity;
  Ref<AudioSource> mLoop;
  std::vector<std::unique_ptr<MemberEntry>> mMemberEntries;
  std::vector<std::unique_ptr<HistoryEntry>> mHistoryEntries;
};
