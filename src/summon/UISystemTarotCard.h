#pragma once
// UISystemTarotCard: the tarot draw, the additive scene "TarotCard". A board of cards
// shows what a draw can win: the special card, six normal cards and the hero card of
// the player's tarot wish, picked from the table's hero cards in the hero-card picker.
// One draw or a batch is paid with the first affordable of the draw type's costs
// (tarot cards, else currency); the server picks the cards, the screen plays its draw
// effect and opens the prize popup. The record board lists the latest notable draws of
// all players (names escaped). Main thread only.
//
//   if (UISystemTarotCard::IsUnlocked()) UISystemTarotCard::Show();

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/TarotCardRecordInfo.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class Button;
class GameObject;
class NetReader;
class Text;
class UIModuleTabBar;
class UIModuleTarotCardRatioViewer;
class UIRuntimeSpriteHolder;

class UISystemTarotCard : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "TarotCard";
  static constexpr int NormalCardSize = 6;
  // A hero card's odds on the odds panel, and the special card's.
  static constexpr float kPawnRatio = 0.02f;
  static constexpr float kSpecialRatio = 0.0001f;
  // The record board's merchandise kind of a hero.
  static constexpr int32_t kRecordPawnKind = 100;

  // What a draw type costs now: the first cost of the list held in full, else the last
  // cost of the list, not affordable. No cost rows: an empty cost, not affordable.
  struct Cost {
    MerchInfo merch;
    bool affordable = false;
  };

  // The hero-card picker on "Content".
  class PawnViewer {
   public:
    struct PawnCell {
      Ref<GameObject> root;
      Ref<GameObject> highlight;
      int32_t mKeyId = 0;
      bool mSelected = false;
      int32_t faction = 0;  // 0 when the hero kind is not in the hero table
      std::unique_ptr<UIInfoFiller::Merchandise> filler;
    };

    PawnViewer(UISystemTarotCard& owner, GameObject* content);
    ~PawnViewer();
    // One cell per hero-card row, in table order, none highlighted.
    void Build(const UIRuntimeSpriteHolder& sprites);
    // Highlights the cell of the key (none when 0 or not a cell) and remembers it.
    void Select(int32_t keyId);
    void Show();
    void Hide();
    void Toggle() { mIsActived ? Hide() : Show(); }
    void OnTapCell(int32_t keyId);
    // Shows only the cells of the faction; 0 shows all.
    void SetFaction(int32_t faction);
    void ResetFaction();

    bool mIsActived = false;
    int32_t mSelectId = 0;
    int32_t mFilteredFaction = 0;
    std::map<int32_t, std::unique_ptr<PawnCell>> mPawnList;  // by key id
    std::vector<int32_t> mOrder;                             // key ids in table order

   private:
    UISystemTarotCard& mOwner;
    Ref<GameObject> mContent;
    Ref<Animator> mAnimator;
    Ref<UIModuleTabBar> mFactionFilter;
    Ref<GameObject> mLayout;
    Ref<GameObject> mTemplate;
  };

  // ---- Settings (screen template) ----------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  // Seconds a press on a picker cell lasts before it shows the card's hero.
  float longPressTime = 0.5f;

  static void Show();
  // Feature TarotCard unlocked, or else the VIP privilege OpenTarotCard usable.
  static bool IsUnlocked();
  static Cost GetCost(int32_t drawType);
  // The account's wished hero card; a wish the table does not know as a hero card (none
  // made yet, or a card since removed) reads as the table's first hero card (0: none).
  static int32_t WishedKey();
  // The record board's text, lines joined by line breaks; other players' names escaped.
  static std::string BoardText(const std::vector<DataStructure::TarotCardRecordInfo>& records);
  // The odds text of a ratio (0.02 for 2 %).
  static std::string RatioText(float ratio, bool wholePercent);
  // The open screen, or null.
  static UISystemTarotCard* Current();

  // Opens the handbook of the hero card's hero, the idle effects off while it is open.
  void ShowHandbook(int32_t keyId);
  void Refresh();
  void RefreshBoard();
  void SetIdleEffects(bool on);

  // Public handlers the template binds.
  void OnButtonSummon();
  void OnButtonBatchSummon();
  void OnButtonSwitchPawn();
  void OnButtonClose();
  void OnButtonRatio();
  void OnButtonPawnCard();

  // ---- State read by tests -------------------------------------------------------------
  const std::vector<DataStructure::TarotCardRecordInfo>& records() const { return mTarotCardRecord; }
  bool recordLoaded() const { return mSummonRecordLoaded; }
  int32_t pawnKeyId() const { return mPawnKeyId; }
  int32_t drawType() const { return mDrawType; }
  PawnViewer* pawnViewer() const { return mPawnViewer.get(); }
  UIModuleTarotCardRatioViewer* ratioViewer() const { return mTarotCardRatio.Get(); }
  const std::shared_ptr<Wrapper::Pawn>& boardPawn() const { return mBoardPawn; }
  bool idleEffectsOn() const { return mIdleEffectsOn; }
  // The prizes of the last draw, in draw order.
  const std::vector<MerchInfo>& lastPrizes() const { return mLastPrizes; }

  UISystemTarotCard();
  ~UISystemTarotCard() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionOut() override;
  void AboutToClose() override;
  void Clear() override;
  Routine Preparation() override;

 private:
  friend class PawnViewer;
  void BuildBoard();
  void ShowBoardPawn(int32_t keyId);
  void RefreshButton(int32_t drawType, const char* path);
  void Draw(int32_t drawType);
  void OnCellPointerDown(int32_t keyId);
  void OnCellPointerUp();
  Routine DrawProcess(std::vector<MerchInfo> prizes);
  Routine HandbookProcess();
  Routine OpeningProcess();
  void HandleDrawReward(NetReader& reader);
  void HandleRecordLoad(NetReader& reader);
  void HandleRecordUpdate(NetReader& reader);

  std::vector<DataStructure::TarotCardRecordInfo> mTarotCardRecord;
  bool mSummonRecordLoaded = false;
  Ref<UISystem> mLoadingBlocker;
  int32_t mPawnKeyId = 0;
  int32_t mDrawType = 1;
  std::unique_ptr<PawnViewer> mPawnViewer;
  Ref<UIModuleTarotCardRatioViewer> mTarotCardRatio;
  std::unique_ptr<UIInfoFiller::Pawn> mPawnFiller;
  std::vector<std::unique_ptr<UIInfoFiller::Merchandise>> mCardFillers;
  std::shared_ptr<Wrapper::Pawn> mBoardPawn;
  std::vector<MerchInfo> mLastPrizes;
  bool mIdleEffectsOn = false;
  // A press held on a picker cell: its key and how long it has lasted.
  int32_t mPressedKey = 0;
  float mPressTime = 0.0f;
  bool mPressReported = false;

  Ref<GameObject> mEffectGold;
  Ref<GameObject> mEffectPawn;
  Ref<GameObject> mEffectTrans;
  Ref<Animator> mEffectAnimator;
  Ref<GameObject> mLoop;
  Ref<Text> mBoard;
};
