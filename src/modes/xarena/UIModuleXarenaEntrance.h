#pragma once
// UIModuleXarenaEntrance: the Xarena screen's home page (child "Entrance"): the ladder of
// the top 50 ranks with the player's own row below it, the season's state and
// countdown, the honour accrued since the last draw with the button that draws it, and
// the buttons to the other panels. Every 0.5 s of unscaled time while shown it rewrites
// the season and honour texts, makes the challenge button usable exactly while the
// season is open and the store button while this build has the Xarena merchant. Each
// ladder row shows its rank's holder through an XarenaParticipantCard. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/XarenaParticipant.h"
#include "modes/xarena/UISystemXarena.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedPanel.h"

class Button;
class GameObject;
class Text;
class UIRuntimeSpriteHolder;
class XarenaParticipantCard;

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
    std::unique_ptr<XarenaParticipantCard> mCard;
    int32_t mRank = 0;
    DataStructure::XarenaParticipant mData;
    bool mHasData = false;
  };

  // ---- Set in the template ------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Store opens the Xarena merchant; SeasonReward, Record and Defense act as their
  // buttons on the open Xarena screen; anything else does nothing.
  static void OpenSubSystem(SubSystemTag tag);
  // Whether this build has the Xarena merchant's screen; "ButtonStore" looks unusable
  // without it.
  static bool MerchantAvailable();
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
  Ref<Button> mButtonStore;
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
