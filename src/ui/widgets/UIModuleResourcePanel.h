#pragma once
// UIModuleResourcePanel: the top bar of the castle hub and of the screens opened from
// it. It counts the two moneys, the summon tickets, friend points, arena attempts and
// the VIP level, shows the roster's total power rating, opens the purchase popups and
// the VIP screen, and carries the two drop-down menus of shortcut buttons (community
// and bonus, see ModuleDropDown) with the popup-offer button.
//
// The panel sits below the dashboard, which keeps it in UISystemDashboard::mResourcePanel.
// Most of its widget references are static: exactly one panel is live, the one created
// last, and the static operations act on it. They are weak handles, so a destroyed
// panel's widgets read as absent and every static operation is then a no-op.
//
// Counters refresh lazily: each label is written on the first tick (the stored values
// start at -1) and then only when its value changes; the VIP level is written every
// tick. Ticks run every frame on unscaled time; the menus' resize and fade routines run
// on scaled time. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/AnimationCurve.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class Animator;
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class UIStateBubble;
class UISystem;

class UIModuleResourcePanel : public UIModule {
 public:
  // One expandable menu of the panel: a short scroll box that grows to show all its
  // buttons (Expand) and shrinks back (Collapse) on the panel's curves.
  class ModuleDropDown {
   public:
    // Added to the content's height for the expanded height of the scroll box.
    static constexpr float offset = 240.0f;
    // The community menu's expanded height never exceeds this.
    static constexpr float kCommunityMaxHeight = 775.0f;

    // Finds "Scroll", "Scroll/Viewport/Content", the arrows "Scroll/Expand" and
    // "Scroll/Collapse" below the menu's object and binds the arrows; the scroll's
    // height now is the collapsed height.
    ModuleDropDown(GameObject& root, UIModuleResourcePanel& owner, bool community);

    void Expand();
    void Collapse();
    // Shuts the menu at once: collapsed height, content transparent, arrows usable.
    void CollapseDirectly();
    // Whether the last completed resize expanded the menu.
    bool Expanded() const { return mExpanded; }
    // The resize routine is running.
    bool resizing() const;

    GameObject* root() const;
    RectTransform* scrollRoot() const;
    CanvasGroup* contentCanvas() const;
    CanvasGroup* canvasGroup() const;
    GameObject* content() const;
    Button* arrowDown() const;
    Button* arrowUp() const;
    float originHeight() const { return mOriginHeight; }
    bool community() const { return mCommunity; }

   private:
    friend class UIModuleResourcePanel;
    void StartResize(float target, bool expand);
    static Routine ResizeProcess(Ref<UIModuleResourcePanel> owner, ModuleDropDown* menu, float target, bool expand);
    void SetArrowsInteractable(bool interactable);

    Ref<GameObject> mRoot;
    Ref<UIModuleResourcePanel> mOwner;
    Ref<RectTransform> mScrollRoot;
    Ref<ScrollRect> mScroll;
    float mOriginHeight = 0.0f;
    Ref<GameObject> mContent;
    Ref<CanvasGroup> mContentCanvas;
    Ref<Button> mArrowDown;
    Ref<Button> mArrowUp;
    Ref<CanvasGroup> mCanvasGroupDropDown;
    RoutineHandle mTweener;
    bool mExpanded = false;
    bool mCommunity = false;
  };

  // Menu timings and curves, set by the template.
  AnimationCurve dropdownExpandCurve = AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}});
  AnimationCurve dropdownAlphaCurve = AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}});
  AnimationCurve dropdownCollapseCurve = AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}});
  float expandDuration = 0.15f;
  float collapseDuration = 0.15f;
  // Money 1 moves by this on the summon screen (the sample template keeps it in its row).
  glm::vec3 goldPositionOffset{0.0f, 55.0f, 0.0f};
  // Seconds over which shown menus fade in.
  static constexpr float kFadeInDuration = 0.5f;

  // ---- Static operations on the live panel -----------------------------------------------
  // Chooses the counters for the screen (a summon screen, the arena, any other or none).
  static void ShowMode(const UISystem* screen);
  // Shows money 1 at its place for the screen.
  static void ShowGold(const UISystem* screen);
  // Rewrites the power rating when the roster's total rating changed.
  static void UpdateTotalRating();
  // Updates the popup offers' state and shows the offer button while any is active.
  static bool CheckPopupBundle();
  // Shows or hides the VIP effect.
  static void SetEffectActive(bool active);
  // true shows both menus with a fade, false hides (and collapses) them; a repeated
  // value changes nothing. The choice is process-wide.
  static void SetDropDownInvisibility(bool shown);
  static bool dropDownInvisibility() { return mDropDownInvisibility; }
  // Collapses both menus (animated).
  static void Collapse();
  // Re-applies the bonus menu's feature checks.
  void RefreshBonusUnlockableButtons();

  static ModuleDropDown* communityDropDown() { return mCommunityDropDown; }
  static ModuleDropDown* bonusDropDown() { return mBonusDropDown; }
  static float curRating() { return mCurRating; }

  // The counter forms: money 0 short-handed ("99999", "100K", "10M", "-" below 0) and
  // money 1 in full with digit grouping.
  static std::string MoneyText(int64_t money);
  static std::string GoldText(int64_t gold);

  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;

  static void Register();
  // Back to a fresh process (tests).
  static void ResetStatics();

 protected:
  void OnDestroy() override;

 private:
  void InitCommunity();
  void InitBonus();
  void ApplyBonusFeatureChecks();
  void SwitchDropDownBubbles(bool alive);
  static Routine FadeInProcess(Ref<UIModuleResourcePanel> panel, ModuleDropDown* menu, float from, float to,
                               float duration);
  void OnButtonGold();
  void OnButtonSummon();
  void OnButtonStamina();
  void OnButtonArenaAttempt();
  void OnButtonVIP();
  void OnButtonPopupBundle();
  void OnButtonEventsRecharge();
  // The classic events list, from the bonus menu's event list entry.
  void OnButtonEvents();
  void OnButtonFriendList();

  // ---- Instance widgets -----------------------------------------------------------------
  Ref<Text> mSummonLabel, mFriendPointLabel, mSummon1Label, mArenaAttemptLabel;
  std::array<Ref<Text>, 2> mMoneyLabel;
  Ref<Text> mVIP, mVIPLabel;
  int32_t mCurSummon = -1, mCurFriendPoint = -1, mCurSummon1 = -1;
  int16_t mCurArenaAttempt = -1;
  std::array<int64_t, 2> mCurMoney{-1, -1};
  Ref<Animator> mAnimator;
  Ref<Button> mButtonNewEvents, mButtonNewEventsRecharge, mButtonBlackmarket, mButtonMonthFund, mButtonMailbox;
  Ref<Button> mButtonEventsRecharge;
  Ref<Button> mButtonDailyQuests, mButtonInventory, mButtonFriendList, mButtonTarotCard, mButtonTalent,
      mButtonDailyLogin, mButtonClassicEvents;
  std::vector<Ref<UIStateBubble>> mDropDownBubbles;
  // The menus this panel built; the statics point at them while it is the live panel.
  std::unique_ptr<ModuleDropDown> mCommunity, mBonus;

  // ---- Statics: the live panel's widgets ------------------------------------------------
  static inline Ref<Text> mRatingLabel;
  static inline float mCurRating = -1.0f;
  static inline std::vector<Ref<Button>> mMoney;
  static inline glm::vec2 goldPosition{0.0f, 0.0f};
  static inline glm::vec2 goldPosition1{0.0f, 0.0f};
  static inline Ref<Button> mButtonSummon, mButtonFriendPoint, mButtonSummon1, mButtonStamina, mButtonArenaAttempt,
      mButtonVIP;
  static inline Ref<GameObject> mButtonVipEffect;
  static inline Ref<Button> mButtonPopupBundle;
  static inline Ref<GameObject> mEffetcPopupBundle, mEffectMonthFund;
  static inline ModuleDropDown* mCommunityDropDown = nullptr;
  static inline ModuleDropDown* mBonusDropDown = nullptr;
  static inline bool mDropDownInvisibility = true;
};
