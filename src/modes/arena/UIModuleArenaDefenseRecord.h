#pragma once
// UIModuleArenaDefenseRecord: the Arena screen's log of the attacks on the player's
// defence team (child "DefenseRecord"), a pop-up panel rebuilt on every opening from the
// records LocalArena holds then, newest first, at most fifty. Each row shows the
// attacker's card, how long ago the attack was, whether the defence held, the tiers it
// cost and the stars the attacker earned, and a Replay button that asks the server for
// the recorded battle (BattleReplay, 178, with input blocked; the battle entrance plays
// it). The placeholder shows when there is no record. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/ArenaDefense.h"
#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class Button;
class GameObject;
class Text;
namespace UIInfoFiller {
class Player;
}

class UIModuleArenaDefenseRecord : public UIPopupPanel {
 public:
  static constexpr size_t kMaxEntries = 50;
  static constexpr int kStarPlaces = 3;

  class DefenseEntry {
   public:
    explicit DefenseEntry(GameObject& root);
    ~DefenseEntry();
    DefenseEntry(const DefenseEntry&) = delete;
    DefenseEntry& operator=(const DefenseEntry&) = delete;

    void Setup(const DataStructure::ArenaDefense& record);
    GameObject* root() const { return mRoot.Get(); }
    const DataStructure::ArenaDefense& record() const { return mRecord; }
    // Asks for the record's replay: the attacker, the player as defender, the attack's time.
    void OnButtonReplay();

   private:
    void RefreshStars();

    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
    Ref<Text> mTime;
    Ref<Text> mOutcome;
    Ref<Text> mTierOffset;
    Ref<GameObject> mStarGrid;
    Ref<GameObject> mStarTemplate;
    Ref<Button> mButtonReplay;
    DataStructure::ArenaDefense mRecord;
  };

  // The records newest first, at most kMaxEntries.
  static std::vector<DataStructure::ArenaDefense> Newest(const std::vector<DataStructure::ArenaDefense>& records);

  const std::vector<std::unique_ptr<DefenseEntry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void InitPanel() override;
  void Opened() override;

 private:
  void Rebuild();

  Ref<GameObject> mTemplate;
  Ref<GameObject> mLayout;
  Ref<GameObject> mPlaceholder;
  std::vector<std::unique_ptr<DefenseEntry>> mEntries;
};
