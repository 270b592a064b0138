/*
 * Shows the idle reward window and, on closing, plays flying resource icons with a matching sound.
 * DisplayIdleReward opens the window, fills it and stores the duration, which
 * OnButtonRewardConfirm later uses to choose the flight. Child objects are looked up at the first
 * TransitionIn, so labels must be filled after it. Both the OK button and the background lead to
 * OnButtonClose, which starts the flight, fades the window out and opens the level-up screen if
 * the account level has risen.
 */
#include "hub/UIModuleIdleRewardViewer.h"

#include "core/Localization.h"
#include "core/MasterAudio.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/CommonReward.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIResourceEffect.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

std::string Income(int64_t perMinute) {
  return TextFormat::Format(Localization::Get("income_per_minute"), StringHelper::ShortHandDigit(perMinute, "0"));
}

// Accepts null, so a label that is absent from the window is skipped and the callers need no
// checks.
void SetLabel(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void UIModuleIdleRewardViewer::Register() {
  auto registration = ComponentRegistry::Register<UIModuleIdleRewardViewer>("UIModuleIdleRewardViewer");
  UIModule::AddProperties(registration).EntryPoint("OnButtonClose", &UIModuleIdleRewardViewer::OnButtonClose);
}

// Longer durations get a later clip, more icons and a longer flight. The upper bounds are
// inclusive: 3600 still gives 10 icons in 0.7, 5400 gives clip 2 with 14 icons in 1.0, and
// anything above 14400 gives 24 icons in 1.3. Zero or less returns a default Flight.
UIModuleIdleRewardViewer::Flight UIModuleIdleRewardViewer::FlightFor(float d) {
  if (d <= 0.0f) return {};
  if (d <= 3600.0f) return {1, 10, 0.7f};
  if (d <= 14400.0f) return {2, 14, 1.0f};
  return {3, 24, 1.3f};
}

// The income is calculated once, so the three labels show figures from the same moment. The labels
// come in as parameters, so the method does not depend on this window's own fields.
void UIModuleIdleRewardViewer::ShowIncome(Text* accountExp, Text* pawnExp, Text* silver) {
  const CommonReward income = LocalPlayer::CalcIncomePerMinute();
  SetLabel(accountExp, Income(income.mAccountExp));
  SetLabel(pawnExp, Income(income.mPawnExp));
  SetLabel(silver, Income(income.mMoney0));
}

void UIModuleIdleRewardViewer::LookUp() {
  // TransitionIn tests this flag. A second lookup would add the click listeners again, and one tap
  // would then run OnButtonClose more than once.
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = root.GetComponent<Animator>();
  if (GameObject* window = root.Find("Window")) {
    mTitle = window->GetComponentAt<Text>("Header/Title");
    mDuration = window->GetComponentAt<Text>("Duration");
    mAccountExpPerMinute = window->GetComponentAt<Text>("Income/AccountExp/Amount");
    mPawnExpPerMinute = window->GetComponentAt<Text>("Income/PawnExp/Amount");
    mSilverPerMinute = window->GetComponentAt<Text>("Income/Silver/Amount");
    mDropListing = window->GetComponentAt<UIModuleMerchandiseListing>("Scroll");
    SetLabel(window->GetComponentAt<Text>("DurationCaption"), Localization::Get("hub_idle_duration"));
    SetLabel(window->GetComponentAt<Text>("ButtonLayout/ButtonOK/Label"), Localization::Get("ok"));
    if (Button* ok = window->GetComponentAt<Button>("ButtonLayout/ButtonOK"))
      ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  }
  if (Button* background = root.GetComponentAt<Button>("Background"))
    background->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (GameObject* pool = root.Find("ResourceIconPool")) {
    mResourceIconPool = pool->Find("ResPool");
    mPawnExpPfb = pool->Find("ResParentLayer/PawnExpIcon");
    mSilverPfb = pool->Find("ResParentLayer/SilverIcon");
    mResEffect = pool->GetComponentAt<UIResourceEffect>("ResParentLayer");
    // Pairs the address of each member with its child's name, so one loop fills the start and end
    // points of both flights.
    for (auto [point, path] : {std::pair{&mPawnExpStartTrans, "PawnExpStartTrans"},
                               {&mPawnExpEndTrans, "PawnExpEndTrans"},
                               {&mSilverPfbStartTrans, "SilverStartTrans"},
                               {&mSilverPfbEndTrans, "SilverEndTrans"}})
      *point = pool->GetComponentAt<RectTransform>(path);
  }
}

void UIModuleIdleRewardViewer::DisplayIdleReward(int32_t duration, std::span<const MerchInfo> rewards) {
  // Must come first: the initial opening runs LookUp here, and until then the label and listing
  // references below are empty.
  TransitionIn();
  SetLabel(mTitle.Get(), Localization::Get("idle_reward"));
  SetLabel(mDuration.Get(), StringHelper::TimeSpanStringColonLeadingByHour(duration));
  if (UIModuleMerchandiseListing* list = mDropListing.Get()) list->Setup(rewards, true);
  RefreshIncome();
  // Kept for the closing step, where it selects the icon count, flight time and clip.
  mIdleRewardDuration = static_cast<float>(duration);
}

void UIModuleIdleRewardViewer::RefreshIncome() {
  ShowIncome(mAccountExpPerMinute.Get(), mPawnExpPerMinute.Get(), mSilverPerMinute.Get());
}

void UIModuleIdleRewardViewer::TransitionIn() {
  // The object is activated before the lookup and the animation trigger, since an Animator does
  // not play on an inactive object.
  gameObject().SetActive(true);
  if (!mInitialized) LookUp();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
}

void UIModuleIdleRewardViewer::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  // Deactivation waits for kDeactivateDelay so that the closing animation can be seen. The
  // callback holds a Ref and tests it, because the object may be destroyed before the timer fires.
  Ref<GameObject> object(&gameObject());
  TimerEvents::Add(kDeactivateDelay,
                   TimerEvents::Callback(this,
                                         [object] {
                                           if (GameObject* o = object.Get()) o->SetActive(false);
                                         }),
                   false);
  PlayCloseSound();
  SetInteractable(false);
}

void UIModuleIdleRewardViewer::OnButtonClose() {
  OnButtonRewardConfirm();
  TransitionOut();
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // With a previous level of 11 and a current level of 12 the level-up screen opens; equal levels
  // or a missing account open nothing.
  if (account && account->mLevel > LocalPlayer::prevAccountLevel())
    RegisteredScreen::OpenScene("UISystemAccountLevelUp", "AccountLevelUp");
}

void UIModuleIdleRewardViewer::OnButtonRewardConfirm() {
  // The pool and the two icon prefabs serve as sources for the effect, so they are hidden before
  // it starts.
  for (const Ref<GameObject>& hidden : {mResourceIconPool, mPawnExpPfb, mSilverPfb})
    if (GameObject* o = hidden.Get()) o->SetActive(false);
  // The flight is recorded and counted even when there is no effect component to play it.
  mLastFlight = FlightFor(mIdleRewardDuration);
  ++mFlightsPlayed;
  if (UIResourceEffect* effect = mResEffect.Get()) {
    // Hero experience icons first, silver second.
    effect->Init(mResourceIconPool.Get(), {mPawnExpPfb.Get(), mSilverPfb.Get()});
    // A point that was not found counts as the origin, so the flight still has usable coordinates.
    auto at = [](const Ref<RectTransform>& point) {
      const RectTransform* rect = point.Get();
      return rect ? rect->anchoredPosition() : glm::vec2(0.0f);
    };
    // The first argument is the position in the list given to Init: 0 for hero experience, 1 for
    // silver. Changing that order means changing these indices too.
    effect->Play(0, at(mPawnExpStartTrans), at(mPawnExpEndTrans), mLastFlight.icons, mLastFlight.seconds, [](int) {});
    effect->Play(1, at(mSilverPfbStartTrans), at(mSilverPfbEndTrans), mLastFlight.icons, mLastFlight.seconds,
                 [](int) {});
  }
  // The array is indexed by the flight's clip number, so its order must match FlightFor. Slot 0 is
  // null and stays silent; a duration of 7200 selects slot 2, mIdleRewardAudioClip2.
  const std::shared_ptr<AudioClip> clips[] = {nullptr, mIdleRewardAudioClip1, mIdleRewardAudioClip2,
                                              mIdleRewardAudioClip3};
  if (const std::shared_ptr<AudioClip>& clip = clips[mLastFlight.clip]) {
    if (AudioSource* source = MasterAudio::MenuAudio()) source->PlayOneShot(clip);
  }
}
