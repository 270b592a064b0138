#pragma once
// UIModuleXarenaDefenseRecord: the attacks on the player's Xarena defence (child
// "DefenseRecord"), a pop-up panel, newest first: the attacker's card, whether the
// defence held and how long ago. Opening asks the cache for newer records and shows what
// it holds at once; the screen refreshes the panel when they arrive. A refresh keeps the
// rows it has, drops rows from the front or adds at most 50 rows, so a long list fills
// over successive refreshes. The time since each attack is rewritten once a second while
// the panel is shown. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/XarenaDefense.h"
#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class GameObject;
class Text;
namespace UIInfoFiller {
class Player;
}

class UIModuleXarenaDefenseRecord : public UIPopupPanel {
 public:
  class DefenseEntry {
   public:
    explicit DefenseEntry(GameObject& root);
    ~DefenseEntry();
    DefenseEntry(const DefenseEntry&) = delete;
    DefenseEntry& operator=(const DefenseEntry&) = delete;

    void Setup(const DataStructure::XarenaDefense& record);
    // The time since the attack, as of now.
    void RefreshTime();
    const DataStructure::XarenaDefense& record() const { return mRecord; }
    GameObject* root() const { return mRoot.Get(); }

   private:
    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Player> mFiller;
    Ref<Text> mTimeStamp;
    Ref<GameObject> mWin;
    Ref<GameObject> mLose;
    DataStructure::XarenaDefense mRecord;
  };

  UIModuleXarenaDefenseRecord();
  ~UIModuleXarenaDefenseRecord() override;

  // Rebuilds the rows from the cache's records.
  void Refresh();
  void Tick(float deltaTime) override;

  std::size_t rowCount() const { return mEntries.size(); }
  DefenseEntry* row(std::size_t index) const { return index < mEntries.size() ? mEntries[index].get() : nullptr; }

  static void Register();

 protected:
  void InitPanel() override;
  void Opened() override;

 private:
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  Ref<GameObject> mPlaceholder;
  std::vector<std::unique_ptr<DefenseEntry>> mEntries;
  int mMadeRows = 0;
  float mTicks = 0.0f;
};
