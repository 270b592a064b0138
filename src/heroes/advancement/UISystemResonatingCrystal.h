#pragma once
// UISystemResonatingCrystal: the resonating crystal, the additive scene "ResonatingCrystal".
// The account's four top heroes stand as models around a crystal ball (the template
// "Prefabs/Castle/CrystalPortraits", filmed into "PortraitsViewer"); below them a grid of
// slots shows the heroes placed in the crystal, the slots cooling down after a hero left,
// and the locked slots. A tap on a slot places a hero (hero picker), takes one out, pays
// gold to end a cooldown, or unlocks the next slot with crystals or gold; a long press on
// a top hero opens its details.
//
// The crystal cache (LocalResonatingCrystal) keeps the slots and calls Refresh after each
// crystal message; while open the screen hears the unlock reply (3453) itself, in front of
// the cache's handler, which is back once the screen is gone. Every request waits for its
// reply at most kReplyTimeout seconds: a withheld reply closes the input blocker and
// tells the player. Ticks every 0.4 s of unscaled time. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "net/PlayerMessage.h"
#include "net/TcpServerProxy.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class NetReader;
class RawImage;
class RenderTexture;
class Text;
class UIRuntimeSpriteHolder;

class UISystemResonatingCrystal : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "ResonatingCrystal";
  static constexpr const char* kPortraitsTemplate = "Prefabs/Castle/CrystalPortraits";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kTickInterval = 0.4f;
  static constexpr float kCrystalBallDelay = 0.2f;
  // Unscaled seconds a request waits for its reply before the screen gives up on it.
  static constexpr float kReplyTimeout = 10.0f;
  static constexpr int32_t kInstructionType = 1068;
  static constexpr int64_t kSecondsPerHour = 3600;

  enum class SlotState : int32_t { Locked = 0, NotCoolDown = 1, Empty = 2, Used = 3 };

  class SlotEntry {
   public:
    SlotEntry(UISystemResonatingCrystal& owner, GameObject* root);
    ~SlotEntry();
    SlotEntry(const SlotEntry&) = delete;
    SlotEntry& operator=(const SlotEntry&) = delete;

    // Redraws the entry as slot index of a crystal with the capacity.
    void Refresh(int32_t index, int32_t capacity);
    // Rewrites the countdown; refreshes the entry once less than a second is left.
    void TickCoolDown(int32_t capacity);
    void Destroy();

    int32_t Index = 0;
    SlotState mState = SlotState::Empty;
    bool forceRefresh = true;
    GameObject* root() const { return mRoot.Get(); }

   private:
    void SetCoolDownText(int64_t remaining);
    void HideCardExtras();

    UISystemResonatingCrystal& mOwner;
    Ref<GameObject> mRoot, mPawn, mCoolDown, mLocked, mReachable;
    Ref<Text> mCoolDownNumber;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
  };

  struct TopPawnInfo {
    int32_t Index = 0;
    std::shared_ptr<Wrapper::Pawn> mPawn;
    Ref<GameObject> mLevelBG;
    Ref<Text> mLevel;
    bool mPressed = false;
    float mPressedTime = 0.0f;
    static constexpr float Detail_Trigger_Threshold = 0.4f;
  };

  Ref<UIRuntimeSpriteHolder> mRuntimeSprites;

  UISystemResonatingCrystal();
  ~UISystemResonatingCrystal() override;

  static void Show();

  void Refresh();
  // i32 unlocked slot count.
  void HandleResonatingCrystalSlotUnlock(NetReader& reader);
  // What a tap on slot s (from 1) does.
  void OnTapSlot(int32_t slot);

  // ⌈remaining / 3600⌉ hours at the configuration's hourly gold price.
  static int64_t AccelerateCost(int64_t remainingSeconds);
  // Seconds the slot's cooldown still runs on server time, within [0, cooldown].
  static int64_t RemainingCoolDown(int32_t slot);

  const std::vector<std::unique_ptr<SlotEntry>>& slotEntries() const { return mSlotEntrys; }
  const std::array<TopPawnInfo, 4>& topPawnInfos() const { return mTopPawnInfos; }
  int32_t lastTapedSlot() const { return mLastTapedSlot; }
  // The reply a sent request still waits for; Nothing when none.
  PlayerMessage awaitedReply() const { return mAwaitedReply; }
  RenderTexture* renderTexture() const { return mRenderTexture.get(); }
  GameObject* portraits() const { return mPortraitsRoot.Get(); }

  static void Register();

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void BackToFocus(UISystem* prev) override;
  void AboutToClose() override;
  void OnDestroy() override;

 private:
  void SetUpPortraits();
  void PlaceTopPawnModel(int32_t position, const std::shared_ptr<Wrapper::Pawn>& pawn);
  void RefreshTopPawns();
  Routine ShowCrystalBall();
  void OnButtonBack();
  void OnButtonExplain();
  void OnTopPawnPointer(int32_t position, bool down);
  void OnTapNextSlot(int32_t slot);
  void OpenPawnPicker(int32_t slot);
  void OnPawnPicked(const std::vector<std::shared_ptr<Wrapper::Pawn>>& picked);
  void Await(PlayerMessage reply);
  void OnAnyMessage(PlayerMessage msg);
  void OnReplyTimeout();

  // The screen whose Refresh the crystal cache calls; compared only, never dereferenced.
  static inline const UISystemResonatingCrystal* mRefreshOwner = nullptr;

  std::vector<std::unique_ptr<SlotEntry>> mSlotEntrys;
  std::array<TopPawnInfo, 4> mTopPawnInfos;
  int32_t mLastTapedSlot = 0;

  Ref<Text> mCapacityLabel, mCrystalLabel;
  Ref<GameObject> mGrid, mTemplate, mCrystalBall, mPortraitsRoot;
  Ref<RawImage> mPortraitsViewer;
  std::shared_ptr<RenderTexture> mRenderTexture;

  TcpServerProxy::Override mUnlockOverride;
  int mAnyMessageListener = 0;
  PlayerMessage mAwaitedReply = PlayerMessage::Nothing;
  float mReplyWait = 0.0f;
};
