#include "battle/screens/UISystemBattleTicketResult.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/screens/AccountLevelRoll.h"
#include "battle/screens/ResultScreenLookup.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

using ResultScreenLookup::FindOn;

}  // namespace

void UISystemBattleTicketResult::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleTicketResult>("UISystemBattleTicketResult");
  UISystem::AddProperties(registration);
  registration.EntryPoint("OnButtonClose", &UISystemBattleTicketResult::OnButtonClose)
      .EntryPoint("OnButtonAgain", &UISystemBattleTicketResult::OnButtonAgain);
}

void UISystemBattleTicketResult::Show(int32_t growthExp, std::vector<MerchInfo> merchList) {
  mGrowthExp = growthExp;
  mMerchList = std::move(merchList);
  SceneManager::LoadScene(kScene, LoadSceneMode::Additive);
}

UIModuleMerchandiseListing* UISystemBattleTicketResult::grid() const { return mScroll.Get(); }

void UISystemBattleTicketResult::Init() {
  GameObject* root = &gameObject();
  mScroll = FindOn<UIModuleMerchandiseListing>(root, "Window/Scroll");
  mName = FindOn<Text>(root, "Window/Account/Name");
  mLevel = FindOn<Text>(root, "Window/Account/Level");
  mSlider = FindOn<Image>(root, "Window/Account/Slider");
  mSliderLabel = FindOn<Text>(root, "Window/Account/Slider/Label");
  mGrowth = FindOn<Text>(root, "Window/Account/Growth");
  mAnimator = Ref<Animator>(root->GetComponent<Animator>());

  const Ref<Object> self(this);
  for (const char* path : {"Window/ButtonLayout/ButtonOK", "Window/ButtonClose", "Background"})
    if (Button* button = root->GetComponentAt<Button>(path))
      button->onClick().AddListener(self, [self] {
        if (auto* popup = static_cast<UISystemBattleTicketResult*>(self.Get())) popup->OnButtonClose();
      });
  if (Button* again = root->GetComponentAt<Button>("Window/ButtonLayout/ButtonAgain"))
    again->onClick().AddListener(self, [self] {
      if (auto* popup = static_cast<UISystemBattleTicketResult*>(self.Get())) popup->OnButtonAgain();
    });
}

void UISystemBattleTicketResult::PostInit() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (Text* name = mName.Get()) name->SetText(PlayerText::Name(account ? account->mNickname : ""));
  GameObject* root = &gameObject();
  if (Text* title = root->GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("result_rewards"));
  if (Text* ok = root->GetComponentAt<Text>("Window/ButtonLayout/ButtonOK/Label")) ok->SetText(Localization::Get("ok"));
  if (Text* again = root->GetComponentAt<Text>("Window/ButtonLayout/ButtonAgain/Label"))
    again->SetText(Localization::Get("battle_result_express_again"));
  (void)StartRoutine(AccountGrowth(mGrowthExp));
  if (UIModuleMerchandiseListing* scroll = mScroll.Get()) {
    scroll->Init();
    scroll->Setup(&mMerchList, true);
  }
}

void UISystemBattleTicketResult::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemBattleTicketResult::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemBattleTicketResult::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

int32_t UISystemBattleTicketResult::RefreshAccountSection(int32_t gain, float t) {
  const AccountLevelRoll roll = AccountLevelRoll::At(gain, t);
  roll.Draw(mLevel.Get(), mSlider.Get(), mSliderLabel.Get(), mGrowth.Get());
  return roll.level;
}

Routine UISystemBattleTicketResult::AccountGrowth(int32_t gain) {
  const float duration = std::min(0.5f, static_cast<float>(gain) / 100.0f);
  float timer = 0.0f;
  if (gain < 1) (void)RefreshAccountSection(gain, 0.0f);
  while (timer < duration) {
    timer += Time::deltaTime();
    (void)RefreshAccountSection(gain, std::clamp(timer / duration, 0.0f, 1.0f));
    co_await NextFrame();
  }
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (account && LocalPlayer::prevAccountLevel() < account->mLevel &&
      RegisteredScreen::OpenScene(kLevelUpScreen, kLevelUpScene)) {
    // The level-up screen's scene registers it in a later frame; it has finished once it
    // is no longer open or is closing.
    co_await NextFrame();
    co_await WaitUntil([] {
      UISystem* levelUp = RegisteredScreen::FindOpen(kLevelUpScreen);
      return !levelUp || levelUp->closing();
    });
  }
  mGrowthFinished = true;
}
