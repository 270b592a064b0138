/*
 * Shows the rewards and the account growth of a ticket battle. ReadTicketLoot builds a merged
 * reward list of the kind Show takes; Show stores list and experience in static members before it
 * loads the scene. Init then finds the widgets and binds the buttons, and PostInit fills the
 * texts, starts the growth routine and hands the list to the grid.
 */
#include "battle/screens/UISystemBattleTicketResult.h"

#include <algorithm>
#include <utility>

#include "battle/screens/AccountLevelRoll.h"
#include "battle/screens/ResultScreenLookup.h"
#include "core/Localization.h"
#include "model/AccountInfo.h"
#include "model/MerchHelperAccount.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/PlayerText.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

using ResultScreenLookup::FindOn;

constexpr const char* kScreenName = "UISystemBattleTicketResult";

}  // namespace

void UISystemBattleTicketResult::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleTicketResult>("UISystemBattleTicketResult");
  UISystem::AddProperties(registration);
  registration.EntryPoint("OnButtonClose", &UISystemBattleTicketResult::OnButtonClose)
      .EntryPoint("OnButtonAgain", &UISystemBattleTicketResult::OnButtonAgain);
}

std::vector<MerchInfo> UISystemBattleTicketResult::ReadTicketLoot(NetReader& reader) {
  const int16_t count = reader.ReadI16();
  std::vector<MerchInfo> list;
  // TryCombineMerch returns true when it has added the entry to one already in the list, so the
  // others are appended in the order they arrive. Three entries of which two match give a list of
  // two.
  for (const MerchInfo& merch : WireRecord::ReadMerchList(reader, count))
    if (!MerchHelper::TryCombineMerch(list, merch)) list.push_back(merch);
  return list;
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
  mAccount.Find(root->Find("Window/Account"));
  mAnimator = Ref<Animator>(root->GetComponent<Animator>());

  for (const char* path : {"Window/ButtonLayout/ButtonOK", "Window/ButtonClose", "Background"})
    (void)ButtonBinding::Bind(*this, root, path, &UISystemBattleTicketResult::OnButtonClose, kScreenName);
  (void)ButtonBinding::Bind(*this, root, "Window/ButtonLayout/ButtonAgain", &UISystemBattleTicketResult::OnButtonAgain,
                            kScreenName);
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
    // The grid receives the address of the static list. The list outlives this screen, but a later
    // Show replaces its contents.
    scroll->Setup(&mMerchList, true);
  }
}

void UISystemBattleTicketResult::OnButtonClose() {
  // Three buttons share this handler, so a second tap can arrive while the screen is closing; the
  // test keeps Close from running again.
  if (!closing()) Close(kCloseLinger);
}

void UISystemBattleTicketResult::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemBattleTicketResult::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

int32_t UISystemBattleTicketResult::RefreshAccountSection(int32_t gain, float t) { return mAccount.Draw(gain, t); }

Routine UISystemBattleTicketResult::AccountGrowth(int32_t gain) {
  // The cast avoids an integer division, which would give 0 for gains under 100. The quotient
  // grows with the gain up to a cap: 20 gives 0.2, and 50 or more gives 0.5.
  co_await mAccount.Roll(gain, std::min(0.5f, static_cast<float>(gain) / 100.0f), {});
  // Reached once Roll has run to its end, so growthFinished() stays false while the account
  // section is still rolling.
  mGrowthFinished = true;
}
