#pragma once
// UIModuleOnlineReward: the online-time reward tab of the events hub (template
// "Prefabs/Events/OnlineRewardPanel", nested in the hub's scene). It shows the whole chain
// of OnlineRewardTable as a grid, one cell per row in table order (its minutes, its
// merchandise, a glare on highlighted rewards), masks the rewards already taken,
// frames the one being timed, counts it down ("mm:ss") and claims it once it is due
// (6012, input blocked until the reply).
//
// The chain's position is LocalPlayer::onlineReward(); the cells are made on the frame
// after the panel's first one and redrawn by Refresh, which the hub calls once the
// account cache has handled a claimed reward. The countdown refreshes every second of
// unscaled time. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/ViewsForward.h"

class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;

class UIModuleOnlineReward : public UIModule {
 public:
  // Seconds between two countdown refreshes.
  static constexpr float mTickInterval = 1.0f;
  // How far above its cell's position a mask or the highlight is placed.
  static constexpr float kRaise = 50.0f;

  // One reward's cell.
  class Entry {
   public:
    explicit Entry(GameObject& cell);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    GameObject* root() const { return mRoot.Get(); }
    Ref<Text> mCaption;
    Ref<GameObject> mGlare;
    std::unique_ptr<UIInfoFiller::Merchandise> mThumbnail;

   private:
    Ref<GameObject> mRoot;
  };

  UIModuleOnlineReward();
  ~UIModuleOnlineReward() override;

  static void Register();
  // Redraws masks, captions, the highlight, the countdown and the scroll position from
  // the chain's record.
  void Refresh();
  // The countdown label and the accept button.
  void RefreshOnlineRewardTime();
  // Scrolls the grid so that the row of the current reward is the second one shown.
  void RefreshScrollOffset();
  // Claims the current reward when it is due.
  void OnButtonAccept();

  // The vertical offset of the grid for the chain position: rows before the current
  // reward's row less one, clamped to [0, content - viewport].
  static float ScrollOffset(int32_t rewardId, int32_t columns, float pitch, float contentHeight, float viewportHeight);

  const std::vector<std::unique_ptr<Entry>>& entries() const { return mEntries; }
  std::size_t maskCount() const { return mMasks.size(); }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void OnEnable() override;

 private:
  Routine BuildAfterFirstFrame();
  void BuildEntries();
  int32_t ColumnCount() const;

  Ref<GameObject> mCellTemplate, mMaskTemplate, mHighlight;
  Ref<GameObject> mGrid, mViewport;
  Ref<Text> mRemainTime;
  Ref<Button> mButtonAccept;
  std::vector<std::unique_ptr<Entry>> mEntries;
  std::vector<Ref<GameObject>> mMasks;
  float mRefreshTimer = 0.0f;
  bool mStarted = false;  // PostInit ran
  bool mBuilt = false;    // the cells exist
};
