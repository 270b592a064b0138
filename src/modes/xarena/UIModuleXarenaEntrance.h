#pragma once
// UIModuleXarenaEntrance: the Xarena screen's home page (child "Entrance"): the ladder of
// the top 50 ranks with the player's own row below it, the season's state and
// countdown, the honour accrued since the last draw with the button that draws it, and
// the buttons to the other panels. Every 0.5 s of unscaled time while shown it rewrites
// the season and honour texts and makes the challenge button usable exactly while the
// season is open. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/XarenaParticipant.h"
#include "modes/xarena/UISystemXarena.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedPanel.h"

class Button;
class GameObject;
class Image;
class RawImage;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Player;
}

class UIModuleXarenaEntrance : public AnimatedPanel {
 public:
  using SubSystemTag = XarenaSubSystemTag;
  static constexpr float kTickInterval = 0.5f;
  static constexpr int64_t kDrawInterval = 60;

  // One row of the ladder, or the player's own row.
  class RankEntry {
   public:
    RankEntry(GameObject& root, UIModuleXarenaEntrance& owner);
    ~RankEntry();
    void Refresh(int32_t rank);

    GameObject* root() const { return mRoot.Get(); }
    int32_t rank() const { return mRank; }
    const DataStructure::XarenaParticipant* data() const { return mHasData ? &mData : nullptr; }

   private:
    void OnClick();

    Ref<GameObject> mRoot;
    UIModuleXarenaEntrance* mOwner;
    std::shared_ptr<UIInfoFiller::Player> mFiller;
    Ref<Image> mRankFrame;
    Ref<Text> mRankLabel;
    Ref<Text> mNickname;
    Ref<RawImage> mAvatar;
    Ref<Text> mRating;
    Ref<Image> mMilestone;
    int32_t mRank = 0;
    DataStructure::XarenaParticipant mData;
    bool mHasData = false;
  };

  // ---- Set in the template ------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Store opens the Xarena merchant; SeasonReward, Record and Defense act as their
  // buttons on the open Xarena screen; anything else does nothing.
  static void OpenSubSystem(SubSystemTag tag);
  // Rebuilds the rank rows one frame later.
  void Refresh();
  // Shows the panel and refreshes it without its animation.
  void TransitionInWithoutAnimation();

  // Honour accrued and not drawn as the line shows it, at most 10000.
  static int32_t UndrawnHonor(int64_t serverTime);
  // The season and honour texts and the challenge button, as the half-second step sets them.
  void RefreshStatus();

  // ---- Read-outs ----------------------------------------------------------------------
  const std::vector<std::unique_ptr<RankEntry>>& rankEntries() const { return mRankEntrys; }
  RankEntry* myEntry() const { return mMyEntry.get(); }

  static void Register();

 protected:
  void OnOpening() override;
  void Tick(float deltaTime) override;

 private:
  void Initialize();
  void RebuildRows();
  void OnButtonDrawReward();
  void OnButtonReturn();

  Ref<Button> mButtonChallenge;
  Ref<GameObject> mRowTemplate;
  Ref<GameObject> mRowLayout;
  std::vector<std::unique_ptr<RankEntry>> mRankEntrys;
  std::unique_ptr<RankEntry> mMyEntry;
  Ref<Text> mCooldown;
  Ref<Text> mInProgress;
  Ref<Text> mDropRate;
  RoutineHandle mRebuild;
  float mTickTimer = 0.0f;
  bool mInitialized = false;
};
