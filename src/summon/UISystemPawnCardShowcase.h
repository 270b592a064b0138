#pragma once
// UISystemPawnCardShowcase: the batch card showcase, the additive scene
// "SummonShowcase2". The heroes one batch pull granted are dealt face down onto the
// cards of "Layout" (the first hero onto the last card); the player turns them one by
// one or all at once. A face-up card shows the hero's filler, a pulsing frame in its
// rarity band's colour, the band's effect and, for a wished hero, the wish mark. The
// first copy ever of a hero of handbook origin rarity 3 opens its handbook detail once
// its card has turned; a tap on a face-up card opens any hero's. With every card face
// up the screen offers to close, or to pull the hall's batch again (the hall reads
// the request once this screen starts closing).
//
// With the hall's skip-animation toggle on, every card is dealt face up at once, with
// no sound, detail or reveal callback. All waits run on game time. Main thread only.
//
//   UISystemPawnCardShowcase::Show(pulledHeroes, skipAnimation);
//
// Opened by name (RegisteredScreen::OpenScene with the hero count and the skip flag),
// as the hall's reveal does, it takes the heroes of the open hall's last pull.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "net/TcpServerProxy.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class AudioClip;
class Button;
class GameObject;
class NetReader;
class RawImage;
class Text;
class UICardEffect;
class UIDynamicAlpha;
class UIRuntimeSpriteHolder;

class UISystemPawnCardShowcase : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "SummonShowcase2";
  static constexpr const char* kDetailScreen = "UISystemPawnHandbookDetail";
  static constexpr const char* kDetailScene = "PawnHandbookDetail";
  static constexpr int32_t kDetailViewPawn = 0;  // the detail's mode for a hero view
  static constexpr float kDealDuration = 2.4f;
  static constexpr float kSkipDealDuration = 0.2f;
  static constexpr float kRevealAllInterval = 0.1f;
  static constexpr float kCloseAfterLastFlip = 2.0f;
  static constexpr float kCloseAfterDetails = 0.5f;
  static constexpr float kDetailOpenWait = 0.5f;
  static constexpr float kFrontTapCooldown = 1.0f;
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int kGoodCardRarity = 9;

  // Drives a card's turn about its vertical axis: the card animator's clips write the
  // angle (degrees), which becomes the object's local rotation.
  class CardTurn : public Component {
   public:
    float angle() const { return mAngle; }
    void SetAngle(float degrees);
    static void Register();

   private:
    float mAngle = 0.0f;
  };

  // One card of the layout and the hero dealt onto it.
  class PawnCard {
   public:
    using RevealCallback = std::function<void(PawnCard&)>;

    // Frame colours (RGBA 0-255) of rarity bands 0 to 3.
    static const std::array<glm::vec4, 4> FrameColors;
    // (rarity + 1) / 2 - 2: -1 for rarity 1-2, 0 for 3-4, ... 3 for 9-10.
    static int RarityBand(int rarity) { return (rarity + 1) / 2 - 2; }
    // The frame's pulse (base and amplitude) of a band with a colour.
    static float FrameAlpha(int band) { return band == 3 ? 0.29f : 0.145f; }

    PawnCard(GameObject* root, std::shared_ptr<AudioClip> normalSound, std::shared_ptr<AudioClip> goodSound);
    ~PawnCard();
    PawnCard(const PawnCard&) = delete;
    PawnCard& operator=(const PawnCard&) = delete;

    void SetOwner(UISystemPawnCardShowcase* owner);
    void SetRevealCallback(RevealCallback callback) { OnReveal = std::move(callback); }

    // Deals the hero: the filler, the frame of its band and the band's effect.
    void Refresh(const PawnPtr& pawn, const UIRuntimeSpriteHolder* sprites,
                 const std::vector<Ref<GameObject>>& effectTemplates);
    // Ends the dealing: the face-down cover goes and the card animator starts.
    void FinishDealing();
    // Turns the card face up at once (skip mode): no callback, no detail.
    void FlipCard();
    // Starts the turn ("reveal") and shows the wish mark.
    void Reveal();
    void OnTappedBack();
    void OnTappedFront();
    // The flip animation is about to end.
    void CardFliped();
    void SetButtonsInteractable(bool interactable);

    bool revealed() const { return mRevealed; }
    const PawnPtr& pawn() const { return mPawn; }
    GameObject* root() const { return mRoot.Get(); }
    RawImage* highlightFrame() const;
    UIDynamicAlpha* frameAlpha() const;
    GameObject* effectRoot() const { return mEffect.Get(); }
    GameObject* wishMark() const { return mWish.Get(); }
    Button* backButton() const;
    Button* frontButton() const;

   private:
    Ref<GameObject> mRoot;
    Ref<Animator> mAnimator;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
    Ref<RawImage> mHighlightFrame;
    Ref<UIDynamicAlpha> mFrameAlpha;
    Ref<GameObject> mEffect;
    Ref<Button> mBackButton;
    Ref<Button> mFrontButton;
    Ref<GameObject> mFront;
    Ref<GameObject> mBack;
    Ref<GameObject> mWish;
    Ref<UICardEffect> mCardEffect;
    Ref<CardTurn> mTurn;
    Ref<GameObject> mImgBack;
    Ref<UISystemPawnCardShowcase> mOwner;
    std::shared_ptr<AudioClip> mNormalSound;
    std::shared_ptr<AudioClip> mGoodSound;
    PawnPtr mPawn;
    bool mRevealed = false;
    RevealCallback OnReveal;
  };

  // ---- Settings (screen template) ----------------------------------------------------
  Ref<UIRuntimeSpriteHolder> spritesHolder;
  std::string soundEffectForNormalCard;  // audio clip resource paths; empty: none
  std::string soundEffectForGoodCard;
  float enableTapAndRevealDelay = 0.5f;

  // Stores the heroes (pull-reply order) and the skip flag, and loads the scene.
  static void Show(std::vector<PawnPtr> pawns, bool skipAnimation);
  static const std::vector<PawnPtr>& pawns() { return mPawns; }
  static bool skipAnimation() { return mSkipAnimation; }
  // The heroes whose handbook detail is still to be shown, the next first.
  static const std::vector<PawnPtr>& displayPawns() { return mDisplayPawns; }

  // Whether a wish list team of the hero's faction holds its kind.
  static bool CheckIsWish(const Wrapper::Pawn& pawn);
  // The kind's first copy was just pulled and its handbook origin rarity is 3.
  static bool ShouldPopUpPawnDetail(int32_t pawnKind);

  // ---- State read by tests -----------------------------------------------------------
  // Cards in dealing order (the layout's children reversed).
  const std::vector<std::unique_ptr<PawnCard>>& cards() const { return mCards; }
  // Every dealt card is face up.
  bool AllRevealed() const;
  bool revealAll() const { return mRevealAll; }
  bool revealAllDisplay() const { return mRevealAllDisplay; }
  bool dealt() const { return mDealt; }

  // ---- Handlers the template binds ---------------------------------------------------
  void OnButtonClose();
  void OnButtonRevealAll();
  void OnButtonBatchSummon();

  UISystemPawnCardShowcase();
  ~UISystemPawnCardShowcase() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void OnDestroy() override;

 private:
  friend class PawnCard;

  Routine WaitCardInit();
  Routine DisplayPawnCardView();
  void OnCardReveal(PawnCard& card);
  void StartSinglePawnShow(const PawnPtr& pawn);
  void StartBatchPawnShow();
  void SwitchToCloseButton();
  void DisplayBatchSummonButton();
  void HandlePawnSalvage(NetReader& reader);
  void SetShown(GameObject* object, bool shown);
  void SetInteractable(Button* button, bool interactable);

  static inline std::vector<PawnPtr> mPawns;
  static inline bool mSkipAnimation = false;
  static inline std::vector<PawnPtr> mDisplayPawns;

  bool mRevealAll = false;
  bool mRevealAllDisplay = false;
  bool mDealt = false;
  Ref<Animator> mLayoutAnimator;
  Ref<Button> mRevealButton;
  Ref<Button> mCloseButton;
  Ref<GameObject> mExitButton;
  Ref<Button> mBatchSummonButton;
  Ref<Text> mBatchSummonPrice;
  std::vector<Ref<GameObject>> mEffects;
  std::vector<std::unique_ptr<PawnCard>> mCards;
  std::shared_ptr<AudioClip> mNormalSound;
  std::shared_ptr<AudioClip> mGoodSound;
  TcpServerProxy::Override mSalvageOverride;
};
