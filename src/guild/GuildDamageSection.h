#pragma once
// GuildDamageSection: the ranking of the guild's members by their damage on a chapter's
// boss, shown by the chapter screen (live records) and the history screen (a cleared
// chapter's records with its killer). Built on a widget holding the scroll "DamageScroll"
// with its layout "DamageScroll/Viewport/Content" (hidden row template "Template") and,
// optionally, the tip "NoChallenger" shown while the ranking is empty.
//
// Only current members are ranked (a former member's record stays on the server, not in
// the list), highest total first; each row shows its rank (a medal for the first three),
// the total (with group separators), the rank's reward bonus and the member's card (names
// as plain text), glows for the player's own row and marks the killer. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/GuildBossDamageRecord.h"
#include "platform/Ref.h"

class GameObject;
class ScrollRect;
class UIModuleGridAnimation;
namespace UIInfoFiller {
class Player;
}

class GuildDamageSection {
 public:
  using Record = std::shared_ptr<DataStructure::GuildBossDamageRecord>;

  class Entry {
   public:
    Entry(GameObject& root, const DataStructure::GuildBossDamageRecord& record, int32_t rank, int32_t killer);
    GameObject* root() const { return mRoot.Get(); }
    int32_t contributor() const { return mContributor; }

   private:
    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Player> mCard;
    int32_t mContributor = 0;
  };

  GuildDamageSection() = default;
  explicit GuildDamageSection(GameObject* widget);

  // The records kept and their order: current members only, highest total first.
  static std::vector<Record> Ranked(const std::vector<Record>& records);
  // The bonus label: the rank's bonus rate as a whole percentage.
  static std::string BonusText(int32_t rank);

  void Refresh(const std::vector<Record>& records, int32_t killer);
  void SetVisible(bool visible);

  const std::vector<std::unique_ptr<Entry>>& entries() const { return mEntries; }

 private:
  Ref<GameObject> mWidget;
  Ref<ScrollRect> mScroll;
  Ref<GameObject> mContent;
  Ref<GameObject> mTemplate;
  Ref<GameObject> mNoChallenger;
  Ref<UIModuleGridAnimation> mGrid;
  std::vector<std::unique_ptr<Entry>> mEntries;
};
