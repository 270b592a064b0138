#pragma once
// UISystemQuestChain: the achievement road, opened by the castle's achievement button.
// One entry per quest chain's current step, claimable steps first (the quest table's
// order): the quest's description, its progress "(p/req)" with a bar (none for quests
// without progress), its rewards and one button, which claims a finished step's reward
// (QuestChainAcceptReward, 3034) or runs an unfinished step's go-to and closes the screen.
// A step without a go-to shows an inactive button. The claim's reply rebuilds the entries
// and shows the rewards received; the chains themselves advance only on the quest update
// that reports the reward taken. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "state/QuestChain.h"
#include "tables/QuestTable.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class Slider;
class Text;
class UIModuleMerchandiseListing;

class UISystemQuestChain : public AnimatedScreen {
 public:
  static constexpr const char* kTypeName = "UISystemQuestChain";
  static constexpr const char* kSceneName = "QuestChain";
  static constexpr float kCloseLinger = 2.0f;

  // One shown step.
  class QuestEntry {
   public:
    QuestEntry(GameObject& root, UISystemQuestChain& owner);
    void Refresh(const QuestChain::ChainStep& step);
    void OnButtonOperate();

    GameObject* root() const { return mRoot.Get(); }
    const QuestTable::Data* questData() const { return mQuestData.get(); }
    bool completed() const { return mCompleted; }
    bool rewarded() const { return mRewarded; }

   private:
    Ref<GameObject> mRoot;
    Ref<UISystemQuestChain> mOwner;
    std::shared_ptr<QuestTable::Data> mQuestData;
    bool mCompleted = false;
    bool mRewarded = false;
    Ref<Text> mDesc;
    Ref<Slider> mProgress;
    Ref<Text> mProgressValue;
    Ref<UIModuleMerchandiseListing> mRewards;
    Ref<Button> mButtonOperate;
    Ref<Text> mOperateLabel;
    Ref<GameObject> mMask;
    Ref<Button> mButtonInProgress;
  };

  static void Show();
  static void Register();

  // Rebuilds the entries from the chains' front steps.
  void Refresh();
  void OnButtonClose();

  const std::vector<std::unique_ptr<QuestEntry>>& entries() const { return mQuestEntries; }

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void HandleAcceptReward(NetReader& reader);

  std::vector<std::unique_ptr<QuestEntry>> mQuestEntries;
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
};
