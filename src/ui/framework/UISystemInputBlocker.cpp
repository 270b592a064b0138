/*
 * Covers the screen while a request waits for its reply, and keeps a list of all blockers so they
 * can be counted or closed together. Show creates one and Init enters it in the list, invisible at
 * first; BindToMessage then listens on the world connection until the awaited message closes it.
 * The fade-in and a delayed fade-out run on timers, so they can fire after closing has begun.
 * AboutToClose takes the listener off again.
 */
#include "ui/framework/UISystemInputBlocker.h"

#include <string>
#include <vector>

#include "core/TimerEvents.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"

namespace {

// Every blocker made, whatever its slot; dead ones are dropped as the list is walked.
std::vector<Ref<UISystemInputBlocker>>& Blockers() {
  // Holds references only, so an entry can outlive its blocker and has to be resolved before use.
  static std::vector<Ref<UISystemInputBlocker>> blockers;
  return blockers;
}

}  // namespace

void UISystemInputBlocker::CloseEvery(float lingerTime) {
  std::vector<Ref<UISystemInputBlocker>> open;
  // The list is emptied before anything is closed, so code run by a close can open a new blocker
  // without disturbing this loop. Such a blocker lands in the fresh list and stays open.
  open.swap(Blockers());
  for (const Ref<UISystemInputBlocker>& ref : open)
    if (UISystemInputBlocker* blocker = ref.Get(); blocker && !blocker->closing()) blocker->Close(lingerTime);
}

int UISystemInputBlocker::openCount() {
  // Counting also prunes: dead and closing blockers leave the list here, and the rest is the
  // count.
  std::erase_if(Blockers(), [](const Ref<UISystemInputBlocker>& ref) { return !ref.Get() || ref.Get()->closing(); });
  return static_cast<int>(Blockers().size());
}

bool UISystemInputBlocker::awaitingReply() {
  (void)openCount();  // drops the closed ones
  // Used without a null check because the call above has just removed the dead entries; keep that
  // call first.
  for (const Ref<UISystemInputBlocker>& ref : Blockers())
    if (ref.Get()->boundToServerMessage()) return true;
  return false;
}

void UISystemInputBlocker::Register() {
  auto registration = ComponentRegistry::Register<UISystemInputBlocker>("UISystemInputBlocker");
  UISystem::AddProperties(registration);
}

void UISystemInputBlocker::InstallRequestHook() {
  ServerRequest::SetInputBlocker([](PlayerMessage until, bool withAnimation, float delayFadeBlack) {
    // If no blocker can be built, the request simply runs without one.
    if (UISystemInputBlocker* blocker = Show(withAnimation, delayFadeBlack)) blocker->BindToMessage(until);
  });
}

UISystemInputBlocker* UISystemInputBlocker::Show(bool withAnimation, float delayFadeBlack) {
  std::shared_ptr<const Template> source = Resources::Load(kTemplatePath);
  GameObject* object = source ? Instantiate(source) : nullptr;
  UISystemInputBlocker* blocker = object ? object->GetComponent<UISystemInputBlocker>() : nullptr;
  // Covers a template that did not load, an object that was not made and an object without this
  // component; in the last case the stray object is destroyed.
  if (!blocker) {
    Log::Error("UISystemInputBlocker: {0} has no input blocker; input stays free", kTemplatePath);
    if (object) Object::Destroy(object);
    return nullptr;
  }
  // Both values must be in place before TransitionIn, which reads the delay to set its timer.
  blocker->mWithAnimation = withAnimation;
  blocker->mDelayFadeBlack = delayFadeBlack;
  return blocker;
}

void UISystemInputBlocker::Init() {
  Log::Info("Input Blocker Showing");
  // Invisible, while its graphic already catches every touch.
  mCanvasGroup = gameObject().GetOrAddComponent<CanvasGroup>();
  mCanvasGroup->SetAlpha(0.0f);
  mAnimator = gameObject().GetComponent<Animator>();
  // A blocker created at 10.0 s does not start fading out before 10.4 s.
  mEarliestCloseTime = Time::time() + kEarliestCloseDelay;
  // Only dead entries go here; closing ones wait for openCount.
  std::erase_if(Blockers(), [](const Ref<UISystemInputBlocker>& ref) { return !ref.Get(); });
  Blockers().emplace_back(this);
}

UISystemInputBlocker* UISystemInputBlocker::BindToMessage(PlayerMessage msg) {
  Log::Info("InputBlocker Bind:{0}", PlayerMessageName(msg));
  TcpServerProxy::AnyMessageList& messages = ServerProxyManager::worldServerProxy().OnAnyMessage;
  // Binding again moves the blocker to the new identifier.
  if (mBindToServerMessage) messages.Remove(mListenerId);
  mBindToServerMessage = true;
  mListenToMessage = msg;
  // The identifier is the handle by which the listener is removed again.
  mListenerId = messages.Add(this, &UISystemInputBlocker::OnServerMessage);
  return this;
}

void UISystemInputBlocker::OnServerMessage(PlayerMessage msg) {
  // Every message of the connection arrives here, so others are ignored, and a repeat of the
  // awaited one does not close the blocker twice.
  if (msg == mListenToMessage && !closing()) Close(2.0f);
}

void UISystemInputBlocker::TransitionIn() {
  TimerEvents::Add(mDelayFadeBlack, TimerEvents::Callback(this, &UISystemInputBlocker::FadeIn), false);
}

// Closing does not cancel the fade-in: a blocker closed before its delay ran out turns
// black if it is still lingering when the delay ends (its touches stay free); the timer
// is dropped only once the blocker's object is gone.
void UISystemInputBlocker::FadeIn() {
  if (CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(1.0f);
  // A plain blocker turns black at once, without the animation.
  if (mWithAnimation)
    if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemInputBlocker::AboutToClose() {
  if (!mBindToServerMessage) return;
  // Clearing the flag makes a second call do nothing and stops awaitingReply from counting this
  // blocker. The identifier it listened for stays readable.
  mBindToServerMessage = false;
  ServerProxyManager::worldServerProxy().OnAnyMessage.Remove(mListenerId);
  mListenerId = 0;
}

void UISystemInputBlocker::TransitionOut() {
  if (!mWithAnimation) return;
  const float now = Time::time();
  // Created at 10.0 s and closed at 10.1 s, the blocker waits another 0.3 s; closed at 11.0 s, it
  // fades at once.
  if (now > mEarliestCloseTime) FadeOut();
  else TimerEvents::Add(mEarliestCloseTime - now, TimerEvents::Callback(this, &UISystemInputBlocker::FadeOut), false);
}

void UISystemInputBlocker::FadeOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}
