#pragma once
// UIModuleArenaChallenge: the Arena screen's challenge page (child "Challenge"): the
// player's refreshes left, tier and points above the four rivals the server picked, one
// row each (RivalEntry): the rival's player card, the four heroes with their ultras, the
// team's rating and synergy, and the Challenge and Refresh buttons.
//
// The page reads LocalArena and the account and changes nothing there but the
// replaced-rival flags. A refresh sends 113 without blocking; its reply names the slot the
// server replaced (its new record is in LocalArena by then), which is redrawn and plays
// its replace effect; a refresh cool-down of whole seconds then counts down on every
// Refresh button on unscaled time. A slot without a record yet (the page shown before the
// rivals arrived) is an empty row whose buttons are off, filled once its rival is there.
// Challenge opens the team entry against the rival when Arena stamina is left, else the
// stamina purchase or the way to buy gold.
//
// Initialised once, on the first transition-in or refresh; the rows live as long as the
// page. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/ArenaRivalAggregation.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/TeamSummary.h"

class Animator;
class Button;
class GameObject;
class Image;
class NetReader;
class SynergyGenerator;
class Text;
class UIModuleGridAnimation;
class UIModulePawnListing;
class UIRuntimeSpriteHolder;
class UISystemArena;
namespace UIInfoFiller {
class Player;
}
namespace Wrapper {
class Pawn;
}

class UIModuleArenaChallenge : public UIModule {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  static constexpr int kNumRivals = 4;
  static constexpr int kTeamSize = 4;
  // The tier emblem is drawn at this share of its native size.
  static constexpr float kTierScale = 0.7f;

  // One rival's row: a child of the page's "Layout", showing rival mIndex.
  class RivalEntry {
   public:
    RivalEntry(UIModuleArenaChallenge& owner, GameObject& root, int16_t index);
    ~RivalEntry();
    RivalEntry(const RivalEntry&) = delete;
    RivalEntry& operator=(const RivalEntry&) = delete;

    void Refresh(const DataStructure::ArenaRivalAggregation& rival);
    // No record for the slot: no heroes, no card, no rating, both buttons off.
    void SetEmpty();
    // The replace effect (the row animator's "TransitionOut").
    void PlayEffect();
    // Refresh button: interactable and reading "arena_refresh" without a cool-down, else
    // off and showing the seconds left. Off for an empty row either way.
    void ShowCoolDown(std::optional<int> secondsLeft);

    void OnButtonChallenge();
    void OnButtonRefresh();
    void OnButtonSynergy();

    // ---- Read-outs ----------------------------------------------------------------------
    int16_t index() const { return mIndex; }
    bool hasRival() const { return mRivalData.has_value(); }
    const std::optional<DataStructure::ArenaRivalAggregation>& rival() const { return mRivalData; }
    const std::array<PawnPtr, kTeamSize>& teamPawns() const { return mTeam.pawns(); }
    // The whole points of the four heroes' cards.
    double teamRating() const { return mTeamRating; }
    // The gear kind shown as the slot's ultra; none without one.
    std::optional<int32_t> ultraKind(int slot) const;
    GameObject* root() const;

   private:
    UIModuleArenaChallenge& mOwner;
    Ref<GameObject> mRoot;
    int16_t mIndex = 0;
    TeamSummary mTeam;
    Ref<GameObject> mCard;
    std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
    Ref<Text> mRating;
    Ref<Button> mButtonChallenge;
    Ref<Button> mButtonRefresh;
    Ref<Text> mRefreshButtonLabel;
    Ref<Button> mTeamSynergyIcon;
    Ref<SynergyGenerator> mSynergyGenerator;
    Ref<Animator> mAnimator;
    std::optional<DataStructure::ArenaRivalAggregation> mRivalData;
    double mTeamRating = 0.0;
    bool mCoolingDown = false;
  };

  UIModuleArenaChallenge();
  ~UIModuleArenaChallenge() override;

  void TransitionIn() override;
  void TransitionOut() override;
  // Entering the page: from the entrance the replaced-rival flags are cleared at once;
  // after a battle the flagged rows play their effect once the loading screen is gone.
  void RivalRefresh(bool fromBattle);
  void RefreshParticipantInfo();
  void RefreshRivals();
  void Tick(float deltaTime) override;

  void HandleArenaRivalRefresh(NetReader& reader);
  void OnButtonReturn();

  // Starts a battle against the rival, or says why it cannot.
  static void Challenge(const DataStructure::ArenaRivalAggregation& rival);

  // ---- Read-outs ------------------------------------------------------------------------
  bool initialized() const { return mInitialized; }
  bool coolingDown() const { return mRivalRefreshCoolDown; }
  int coolDownRemainTime() const { return mCoolDownRemainTime; }
  RivalEntry* entry(int index) const;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Register();

 protected:
  void PostInit() override;

 private:
  void Initialize();
  void StartCoolDown();
  void ShowCoolDownOnRows();
  // Rows shown empty whose rival has arrived since.
  void FillArrivedRivals();
  Routine PlayEffectsAfterFade();

  Ref<Text> mRefreshCount;
  Ref<Image> mTier;
  Ref<Text> mPoints;
  Ref<GameObject> mRivalLayout;
  Ref<UIModuleGridAnimation> mGridAnimation;
  std::array<std::unique_ptr<RivalEntry>, kNumRivals> mRivalEntries;
  bool mRivalRefreshCoolDown = false;
  float mRivalRefreshTimer = 0.0f;
  int mCoolDownRemainTime = 0;
  int32_t mShownPoints = 0;
  int mShownRefreshes = 0;
  bool mInitialized = false;
  Ref<UISystemArena> mOwner;
  RoutineHandle mEffects;
};
