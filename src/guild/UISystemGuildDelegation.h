#pragma once
// UISystemGuildDelegation: the guild delegations (additive scene "GuildDelegation"),
// opened from the guild hub's delegation entry by its type name. Every delegation of
// GuildQuestTable is a row: running ones first (soonest to finish first), then the
// others by number. A running row shows its team, its countdown and the accelerate
// button with its premium-currency price; once its time is up or it was accelerated, the
// complete button. A row not running offers accept, which opens the team set-up for it,
// or offers to buy a further team slot when every unlocked slot is busy. The footer
// shows the running delegations against the unlocked slots.
//
// The screen keeps no delegation state: LocalGuild applies the server's replies and
// refreshes the open screen through GuildCacheListener. Countdowns follow the replicated
// server clock every second. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Ref.h"
#include "tables/GuildQuestTable.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class RawImage;
class Text;
class UIModulePawnListing;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class GuildDelegationInstance;
}

class UISystemGuildDelegation : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "GuildDelegation";
  using Row = std::shared_ptr<GuildQuestTable::Data>;

  static void Register();
  static void Show();
  // Refreshes the open screen (the guild cache after each delegation reply).
  static void RefreshOpen();

  // The delegation whose accept button was pressed last; -1 before any.
  static int32_t LastStartClickDelegation() { return mLastStartClickDelegation; }

  // Seconds left of a running delegation at the server time: start plus duration minus
  // now, ignoring acceleration (may be negative).
  static int64_t RemainingTime(const DataStructure::GuildDelegationInstance& running, const GuildQuestTable::Data& row,
                               int64_t now);
  // The premium-currency price of finishing the remaining seconds at once: the whole
  // periods begun, times the price of a period. None while the server's period is not
  // positive (a configuration the client cannot price: acceleration is not offered).
  static std::optional<int64_t> AccelerateCost(int64_t remaining);
  // The table's delegations in the screen's order, as a copy (the table keeps its own).
  static std::vector<Row> SortedDelegations(int64_t now);

  void Refresh();

  // One delegation row; its widgets go with the next rebuild.
  class DelegationEntry {
   public:
    DelegationEntry(UISystemGuildDelegation& owner, GameObject& root, Row data);
    void Setup();
    void Tick();
    void OnButtonComplete();
    void OnButtonAccelerate();
    void OnButtonAccept();

    GameObject* root() const { return mRoot.Get(); }
    const Row& data() const { return mData; }
    // The running record, looked up again at each use: the cache may drop it.
    const DataStructure::GuildDelegationInstance* instance() const;

   private:
    UISystemGuildDelegation& mOwner;
    Ref<GameObject> mRoot;
    Row mData;
    bool mRunning = false;
    Ref<RawImage> mAvatar;
    Ref<GameObject> mProgress;
    Ref<Text> mLeftTime;
    Ref<Button> mComplete;
    Ref<Button> mAccelerate;
    Ref<Button> mAccept;
    Ref<UIModulePawnListing> mTeam;
    Ref<GameObject> mRequirement;
    Ref<GameObject> mAccelerateCost;
    Ref<Text> mCost;
  };

  const std::vector<std::unique_ptr<DelegationEntry>>& entries() const { return mDelegationList; }
  int32_t CurrentDelegationNum = 0;
  int32_t UnlockedDelegationNum = 0;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void BackToFocus(UISystem* prev) override;

 private:
  void RebuildRows();

  std::vector<std::unique_ptr<DelegationEntry>> mDelegationList;
  Ref<GameObject> mContent;
  Ref<GameObject> mTemplate;
  Ref<Text> mFooter;

  static inline int32_t mLastStartClickDelegation = -1;
};
