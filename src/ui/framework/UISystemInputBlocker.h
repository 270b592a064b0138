#pragma once
// UISystemInputBlocker: a full-screen touch catcher, made from the template
// "Prefabs/Common/InputBlocker", that swallows every touch while a request is on its
// way to the server. It is invisible (alpha 0, still catching touches) for
// delayFadeBlack seconds of game time, so a quick reply causes no flicker, then turns
// black; bound to a reply's identifier, it closes itself (linger 2) once the world
// connection has handled that message.
//
//   UISystemInputBlocker::Show(true, 3.0f)->BindToMessage(PlayerMessage::StaminaPurchase);
//
// Closing frees the touches at once; the fade-out animation waits until 0.4 s of game
// time after the blocker was created. Closing leaves the fade-in timer running: a
// blocker still lingering when its delay ends turns black (touches still free).
//
// The first blocker open holds the input blocker slot (UISystem::inputBlocker(), which
// the connection watchdog closes); a blocker opened while the slot is held lives
// outside every slot and list and still closes on its own identifier.
//
// InstallRequestHook makes ServerRequest open a bound blocker after each blocking
// request it sent; RegisterUIFrameworkComponents calls it. Main thread only.

#include "net/PlayerMessage.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class CanvasGroup;

class UISystemInputBlocker : public UISystem {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/InputBlocker";
  // Game seconds after creation before which the fade-out does not start.
  static constexpr float kEarliestCloseDelay = 0.4f;

  // Opens a blocker; withAnimation false for a plain one (no fade animations). Null
  // (logged) when the template cannot be built.
  static UISystemInputBlocker* Show(bool withAnimation, float delayFadeBlack);
  // Closes the blocker once the world connection has handled the next message msg.
  UISystemInputBlocker* BindToMessage(PlayerMessage msg);

  // Closes every open blocker, the slot's and those outside every slot alike, with the
  // linger time: the connection watchdog's answer to a disconnection.
  static void CloseEvery(float lingerTime);
  // Blockers open and not closing.
  static int openCount();
  // Whether one of them is bound to a reply: a request sent waits for its answer.
  static bool awaitingReply();

  // Installs the blocker as ServerRequest's input blocker.
  static void InstallRequestHook();

  static void Register();

  // Read back by tests and the screen dump.
  PlayerMessage listenToMessage() const { return mListenToMessage; }
  bool boundToServerMessage() const { return mBindToServerMessage; }
  bool withAnimation() const { return mWithAnimation; }
  float delayFadeBlack() const { return mDelayFadeBlack; }
  float earliestCloseTime() const { return mEarliestCloseTime; }

 protected:
  SingletonSlot singletonSlot() const override { return SingletonSlot::InputBlocker; }
  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;
  void AboutToClose() override;

 private:
  void OnServerMessage(PlayerMessage msg);
  void FadeIn();
  void FadeOut();

  Ref<Animator> mAnimator;
  Ref<CanvasGroup> mCanvasGroup;
  PlayerMessage mListenToMessage = static_cast<PlayerMessage>(-1);
  bool mBindToServerMessage = false;
  int mListenerId = 0;
  float mEarliestCloseTime = 0.0f;
  bool mWithAnimation = true;
  float mDelayFadeBlack = 0.0f;
};
