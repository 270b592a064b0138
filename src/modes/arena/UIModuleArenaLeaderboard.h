#pragma once
// UIModuleArenaLeaderboard: the Arena screen's leaderboard (child "Leaderboard"), a
// pop-up panel with two tabs: the ten standings around the player ("Self", the page
// the entrance fetched just before opening) and the season's top ten ("Top"). Each row
// shows the medal or the standing, the player's card, tier emblem and points; the
// player's own row is highlighted. A player who is not on the Self page gets a last row
// of their own with "-" as standing and points. Empty slots (player id 0 or below) make
// no row. Every opening starts on the Self tab, rebuilt from the cache as it is then.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/widgets/LeaderboardStanding.h"
#include "ui/widgets/UIPopupPanel.h"

class GameObject;
class Image;
class Text;
class UILeaderboardRow;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class ArenaParticipant;
}

class UIModuleArenaLeaderboard : public UIPopupPanel {
 public:
  // Where the player's own row sits in the viewport on the Self tab (0 top, 1 bottom).
  static constexpr float kOwnRowAlignment = 0.5f;
  enum class Tab { Self = 0, Top = 1 };

  class LeaderboardEntry {
   public:
    static constexpr int numSpecialIcons = LeaderboardStanding::kMedals;

    explicit LeaderboardEntry(GameObject& root);
    ~LeaderboardEntry();
    LeaderboardEntry(const LeaderboardEntry&) = delete;
    LeaderboardEntry& operator=(const LeaderboardEntry&) = delete;

    void Setup(const DataStructure::ArenaParticipant& participant, bool top, const std::string& tierEmblem);
    // The player outside the page: standing and points "-", the player's own card and tier.
    void SetupNotParticipating(const std::string& tierEmblem);
    GameObject* root() const;

   private:
    void ShowTier(const std::string& emblem);

    std::unique_ptr<UILeaderboardRow> mRow;
    Ref<GameObject> mBackground;
    Ref<GameObject> mHighlightImage;
    Ref<Image> mTier;
    Ref<Text> mPoints;
  };

  // ---- Set in the template ------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  void OnTabChange(int index) override;

  Tab currentTab() const { return mCurrentTab; }
  const std::vector<std::unique_ptr<LeaderboardEntry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void InitPanel() override;
  void Opened() override;

 private:
  void RebuildRows();
  LeaderboardEntry* AddRow(const std::string& name);
  std::string TierEmblem(int32_t tier) const;

  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Tab mCurrentTab = Tab::Self;
  std::vector<std::unique_ptr<LeaderboardEntry>> mEntries;
};
