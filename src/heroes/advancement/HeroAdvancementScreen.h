#pragma once
// HeroAdvancementScreen: what the single-hero advancement screens (merge, limit break,
// awakening) share. Their scenes have one layout: "Background" and "Window" with the
// title, close and guide buttons; "PortraitRig" where the hero's model stands;
// "GeneralInfo" with the hero's card ("Fillable"), stars, level, experience and
// attributes; and "Effect", played on success. The base binds that layout, fills the
// hero's card and level, stands the model on the rig (hidden while a picker, a guide or a
// popup covers the screen, shown again when the screen has the focus back), shows the
// silver and badge price row, asks before an express step bought with gold and bounds
// the wait on the reply. The screen adds its operation panel, its request and its reply.
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "heroes/HeroViewsForward.h"
#include "heroes/advancement/BoundedReply.h"
#include "heroes/advancement/PawnAttributeDisplay.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class DialoguePortrait;
class GameObject;
class Slider;
class Text;
class UIRuntimeSpriteHolder;

class HeroAdvancementScreen : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kPortraitDelay = 0.2f;
  static constexpr float kPortraitRemoveDelay = 0.12f;
  // Badge price places on the screen.
  static constexpr int32_t displayBadgeTypes = 2;

  // ---- Scene settings -----------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  ~HeroAdvancementScreen() override;

  void OnButtonGuide();
  void OnButtonClose();

  // ---- State read by tests ------------------------------------------------------------
  const PawnPtr& pawn() const { return mPawn; }
  bool effectPlaying() const { return mEffectPlaying; }
  bool awaitingReply() const { return mReply.waiting(); }
  PawnAttributeDisplay* attributeDisplay() const { return mAttributeDisplay.get(); }
  DialoguePortrait* portrait() const;

 protected:
  // How a price the account cannot pay is written in the price row.
  enum class ShortfallStyle : int32_t {
    // The silver price in full; a badge's colour takes in the space before its amount.
    Plain,
    // The silver price in short-hand digits; the colour starts at each amount.
    ShortHand,
  };

  // name: the screen's class, in its log lines.
  explicit HeroAdvancementScreen(const char* name);

  // Adds runtimeSprites to a derived screen's registration; include ComponentRegistry.h.
  template <class S>
  static ComponentRegistration<S>& AddScreenProperties(ComponentRegistration<S>& registration);
  static void LoadScene(const char* sceneName);

  // Binds the shared layout: the close and guide buttons, the title and the general
  // labels, the hero's card, level, experience, stars and attributes, frameEffectPath
  // (hidden) under "GeneralInfo/Fillable/PawnFrame", "Effect" (hidden) and the rig.
  void BindHeroLayout(const char* titleKey, const char* frameEffectPath);
  // The button at path calls onTap; a missing one is logged.
  Button* BindButton(const char* path, std::function<void()> onTap);
  // The price row's labels under "Operation/InStock" and "Operation/Cost".
  void BindPriceRow();

  // Looks the hero up in the roster (a missing one is logged); true when it is there.
  bool LoadHero(int32_t pawnID);
  // The attribute list shows pawn's attributes of mode.
  void SetupAttributes(const PawnPtr& pawn, PawnAttributeDisplay::Mode mode);
  // Shows the model kPortraitDelay seconds from now.
  void ShowPortraitLater();
  void ShowPortraitModel();
  void HidePortraitModel();

  void RefreshPawnFiller();
  void RefreshLevelAndExp(int32_t level, int32_t exp);
  // Fills the price row; true when the account holds every price, badges beyond the
  // row's places included.
  bool RefreshPriceRow(int32_t moneyPrice, const std::array<int32_t, 3>& badgePrice, ShortfallStyle style);

  // Whether an effect or a reply holds the screen.
  bool busy() const { return mEffectPlaying || mReply.waiting(); }
  // The effect animator shown and started; the effect hidden again.
  void BeginEffect();
  void EndEffect();
  // Asks with the localised confirmKey and the gold price; OK sends when the gold is held
  // and starts the wait on the reply.
  void ConfirmExpress(const char* confirmKey, int32_t price, std::function<void()> send);
  // Advances the wait on the reply; true once when it ran out (timeoutKey's popup shown).
  bool AdvanceReply(float deltaTime, const char* timeoutKey);

  void TransitionOut() override;
  void BackToFocus(UISystem* prev) override;

  PawnPtr mPawn;
  bool mEffectPlaying = false;
  BoundedReply mReply;
  std::unique_ptr<PawnAttributeDisplay> mAttributeDisplay;
  std::unique_ptr<UIInfoFiller::Pawn> mPawnFiller;
  Ref<GameObject> mStarGrid;
  Ref<Text> mLevel;
  Ref<GameObject> mFrameEffect;
  Ref<Animator> mEffect;

 private:
  const char* mName;
  Ref<Text> mExp;
  Ref<Slider> mExpSlider;
  Ref<Text> mMoneyInStock;
  Ref<Text> mMoneyCost;
  std::array<Ref<Text>, displayBadgeTypes> mBadgeInStock;
  std::array<Ref<Text>, displayBadgeTypes> mBadgeCost;
  Ref<DialoguePortrait> mPortrait;
};

template <class S>
ComponentRegistration<S>& HeroAdvancementScreen::AddScreenProperties(ComponentRegistration<S>& r) {
  return UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
}
