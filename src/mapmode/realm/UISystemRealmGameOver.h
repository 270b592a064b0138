#pragma once
// UISystemRealmGameOver: the end of a Realm run on the map, the additive scene
// "RealmGameOver", opened by the Realm mode when the party is wiped out or the run is
// given up. It sums the run up (currency and credit gained, zones explored, the final
// level, the recruited heroes by battles fought) and, after a first tap on the
// background, offers a revive of the whole team for gold or giving up. The revive
// price is fixed when the screen opens. The mode closes the screen on the server's
// reply to the revive or the game over. Main thread only.
//
//   UISystemRealmGameOver::Show();

#include <cstdint>
#include <string_view>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Text;
class UIModuleGridAnimation;

class UISystemRealmGameOver : public AnimatedScreen {
 public:
  static constexpr std::string_view kSceneName = "RealmGameOver";
  static constexpr float closeLinger = 2.0f;

  static void Show();
  // The open game-over screen, or null.
  static UISystemRealmGameOver* Current();
  // Closes the open screen with closeLinger; false when none is open.
  static bool CloseCurrent();

  void OnButtonBackground();
  void OnButtonRevive();
  void OnButtonGiveUp();

  // ---- State read by tests -------------------------------------------------------------
  bool optionShown() const { return mOptionShown; }
  bool canRevive() const { return mCanRevive; }
  int32_t revivePrice() const { return mRevivePrice; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;

 private:
  void FillSummary();

  Ref<GameObject> mStatLayout;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<Text> mGainCurrency;
  Ref<Text> mGainCredit;
  Ref<Text> mExplored;
  Ref<Text> mFinalLevel;
  Ref<GameObject> mPawnTemplate;
  Ref<Button> mButtonRevive;
  Ref<Text> mButtonReviveLabel;
  Ref<Button> mButtonGiveUp;
  Ref<Text> mReviveLimit;
  bool mOptionShown = false;
  bool mCanRevive = false;
  int32_t mRevivePrice = 0;
};
