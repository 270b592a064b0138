#include "ui/widgets/RewardNoticeShowcase.h"

#include <span>
#include <vector>

#include "core/Localization.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/framework/DropDownMultiSelect.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UIModuleRewardPopup.h"
#include "ui/widgets/UISystemReceiveItems.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace {

MerchInfo ShowcaseMerch(MerchType type, int32_t data0, int32_t data1) { return MerchInfo::Of(type, data0, data1); }

// Each step is held long enough for a screenshot run to see it settle.
constexpr float kHold = 3.0f;

}  // namespace

void RewardNoticeShowcase::Register() {
  auto r = ComponentRegistry::Register<RewardNoticeShowcase>("RewardNoticeShowcase");
  UISystem::AddProperties(r);
}

void RewardNoticeShowcase::PostInit() {
  // The scene is loaded first, in place of the entrance (its managers beside it): the
  // screen opens the bundles and the art as the entrance does.
  ShowcaseSetup::OpenBundles(false);
  if (Text* label = gameObject().GetComponentAt<Text>("DropDown/Button/Label"))
    label->SetText(Localization::Get("result_rewards"));
  StartRoutine(Sequence());
}

Routine RewardNoticeShowcase::Sequence() {
  const std::vector<MerchInfo> rewards = {
      ShowcaseMerch(MerchType::Money1, 0, 1500), ShowcaseMerch(MerchType::Summon, 0, 55),
      ShowcaseMerch(MerchType::Money0, 0, 20000), ShowcaseMerch(MerchType::FriendPoint, 0, 30)};
  co_await WaitSeconds(0.5f);
  UISystemReceiveItems::Show(rewards, UISystemReceiveItems::kAutoCloseInterval);
  co_await WaitSeconds(UISystemReceiveItems::kAutoCloseInterval + kHold);

  if (UISystemRewardReceive* notice = UISystemRewardReceive::Show(Localization::Get("result_rewards")))
    notice->mDuration = kHold;
  co_await WaitSeconds(kHold + 2.5f);
  if (UISystemRewardReceive* notice = UISystemRewardReceive::Show(std::span<const MerchInfo>(rewards).first(2)))
    notice->mDuration = kHold;
  co_await WaitSeconds(2 * kHold + 2.5f);

  // The drop-down stays hidden behind the notices and shows only for its own step.
  if (DropDownMultiSelect* dropDown = gameObject().GetComponentAt<DropDownMultiSelect>("DropDown")) {
    dropDown->gameObject().SetActive(true);
    dropDown->AddItem(1, Localization::Get("class_name_1"));
    dropDown->AddItem(2, Localization::Get("class_name_2"));
    dropDown->AddItem(3, Localization::Get("class_name_3"));
    dropDown->AdjustBg();
    dropDown->OnPointerClick();
    co_await WaitSeconds(kHold);
    dropDown->gameObject().SetActive(false);
  }
  if (UIModuleRewardPopup* popup = gameObject().GetComponentAt<UIModuleRewardPopup>("RewardPopup")) {
    popup->Show(rewards, UIModuleRewardPopup::RewardStatus::Acceptable, nullptr);
    co_await WaitSeconds(kHold);
    popup->Show(rewards, UIModuleRewardPopup::RewardStatus::Accepted, nullptr);
  }
}
