#pragma once
// UIModuleSkinViewer: the skin panel of the hero detail screen (its "SkinViewer"
// object). It lists the hero's default look and every skin of the hero kind, shows the
// selected look on a 3D model with its name, description and, for an owned skin, its
// attribute lines, and offers four actions: wear the selected look (a local loadout
// change, sent with the hero detail's loadout sync), make the selected skin from 50
// skin shards (ShardExchange 80, then the skin showcase), open the skin's reinforcement
// and close. The model is hidden whenever another screen opens above and comes back a
// little after it closes. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Animator;
class Button;
class DialoguePortrait;
class GameObject;
class Image;
class NetReader;
class RawImage;
class ScrollRect;
class Text;
class UISystem;
class UIModulePawnPagePortrait;

class UIModuleSkinViewer : public UIModule {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using LoadoutPtr = std::shared_ptr<Wrapper::Loadout>;

  static constexpr int32_t kMinimumSlots = 4;
  static constexpr float kModelShowDelay = 0.3f;
  static constexpr float kModelShowAfterFade = 0.8f;
  static constexpr float kModelShowAfterScreen = 0.15f;
  static constexpr float kDeactivateDelay = 0.5f;

  // One list slot: the default look (skin kind 0), a skin, or an empty filler.
  struct SkinWidget {
    Ref<GameObject> mRoot;
    Ref<RawImage> mPortrait;
    Ref<Image> mPortraitBg;
    Ref<GameObject> mPlaceHolder;
    Ref<GameObject> mLocked;
    Ref<Text> mLockLabel;
    Ref<GameObject> mNamePlate;
    Ref<Text> mName;
    Ref<GameObject> mStatus;
    Ref<GameObject> mStatusGlow;
    Ref<Text> mStatusLabel;
    Ref<GameObject> mQualityPlate;
    Ref<Text> mQuality;
    Ref<GameObject> mHighlightedFrame;
    Ref<Button> mSelectButton;
    int32_t mSkin = 0;  // skin kind; 0 for the default look and empty slots
    bool mDestroyed = false;
    bool mEmpty = false;
  };
  struct ModelTimer {
    bool mActive = false;
    float mDelay = 0.0f;
    float mTimer = 0.0f;
    bool mTargetStatus = false;
  };

  // ---- Called by the hero detail screen -----------------------------------------------
  void SetPortrait(UIModulePawnPagePortrait* portrait);
  void SetPawn(const PawnPtr& pawn, const LoadoutPtr& loadout);
  void Refresh();
  void Hide();
  void StopHiding();
  bool active() const { return mActive; }
  // Selects a skin kind (0: the default look) and refreshes; the direction is unused.
  void DisplaySkin(int32_t skinKind, int32_t direction = 0);
  void TransitionIn() override;
  void TransitionOut() override;

  // ---- Controls -----------------------------------------------------------------------
  void OnButtonLoad();
  void OnButtonMerge();
  void OnButtonReinforce();
  void OnButtonClose() { TransitionOut(); }
  // The skin shop is entered from this panel.
  void OnButtonShop();

  // ---- State read by tests ------------------------------------------------------------
  int32_t currentSkin() const { return mCurrentSkin; }
  const GearPtr& currentPlayerSkin() const { return mCurrentPlayerSkin; }
  const std::vector<int32_t>& skinList() const { return mSkinList; }
  const std::vector<SkinWidget>& skinWidgets() const { return mSkinWidgets; }
  const ModelTimer& modelTimer() const { return mModelTimer; }
  DialoguePortrait* modelPortrait() const;
  // The owned gear of the skin kind of highest quality (the first on a tie); null when
  // the account owns none or the kind is 0.
  static GearPtr OwnedSkin(int32_t skinKind);
  // The amount of skin shards of the skin kind the account holds.
  static int32_t ShardAmount(int32_t skinKind);

  static void Register();

 protected:
  void Init() override;
  void Tick(float deltaTime) override;

 private:
  void ReadChildren();
  void RebuildList();
  void BindSlot(SkinWidget& slot, int32_t skinKind);
  void BindEmptySlot(SkinWidget& slot);
  void RefreshSlot(SkinWidget& slot);
  void RefreshSlots();
  void RefreshButtons();
  void RefreshAttributes();
  void SelectSlot(int32_t skinKind);
  void ShowModelAfter(float delay);
  void SendExchange(int32_t skinKind);
  void HandleShardExchange(NetReader& reader);
  void HandleUISystemStart(UISystem* screen);
  void HandleUISystemEnd(UISystem* screen);
  GearPtr WornSkin() const;

  PawnPtr mPawn;
  LoadoutPtr mLoadout;
  std::vector<int32_t> mSkinList;
  bool mSkinListDirty = false;
  int32_t mCurrentSkin = 0;
  GearPtr mCurrentPlayerSkin;
  std::vector<SkinWidget> mSkinWidgets;
  std::vector<Ref<GameObject>> mAttributeWidges;
  Ref<DialoguePortrait> mModelPortrait;
  ModelTimer mModelTimer;
  bool mModelPortraitShown = false;
  Ref<UIModulePawnPagePortrait> mPortrait;
  bool mActive = false;
  bool mHidingWhenViewArt = false;
  bool mInitialized = false;

  Ref<Animator> mAnimator;
  Ref<GameObject> mWindow;
  Ref<GameObject> mPortraitRig;
  Ref<Text> mTitle;
  Ref<Text> mDetail;
  Ref<GameObject> mAttributes;
  Ref<GameObject> mAttributeTemplate;
  Ref<ScrollRect> mScroll;
  Ref<GameObject> mLayout;
  Ref<GameObject> mSlotTemplate;
  Ref<Button> mButtonLoad;
  Ref<Button> mButtonMerge;
  Ref<Button> mButtonReinforce;
  Ref<Button> mButtonClose;
};
