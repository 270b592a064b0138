/*
 * Feeds the events hub's general list with the summon rewards, one option per tier, each claimable
 * once the player's total for mPawnRarity reaches the tier's amount. SortConveneRewards fills
 * mConveneRewards, and drawing and tapping resolve an entry's index against that list through Row,
 * so the sort must come first and a new sort can change which tier an index means. Totals and
 * claims are read from LocalPlayer at each call. RefreshEntry draws a tier as if unclaimed;
 * RefreshEntryAvailability has to follow it to override the text and bubble of claimed tiers.
 */
#include "events/ModuleEventsConvene.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/UIModuleEventsGeneral.h"
#include "events/UISystemNewEvents.h"
#include "heroes/UISystemBarracksFullPopup.h"
#include "model/AccountInfo.h"
#include "model/Convene.h"
#include "model/GearHelper.h"
#include "model/PlayerConvene.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "shop/OptionEntry.h"
#include "state/LocalPlayer.h"
#include "state/OfferLinks.h"
#include "tables/GearTable.h"
#include "tables/MerchType.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

// A capacity popup with OK and Cancel; OK opens the workshop's tab for the item.
void ShowConveneCapacityPopup(const char* key, void (*workshop)()) {
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key));
  if (!box) return;
  box->SetButtonLayout(2);
  // The function pointer is captured by value, so it is still valid when OK is tapped after this
  // function has returned.
  box->OnOK.AddListener(Ref<Object>(box), [workshop] { workshop(); });
}

// True when every reward can be stored; otherwise the popup of the first that cannot.
bool ConveneRewardsFit(const ConveneRewardTable::Data& row) {
  // Stops at the first reward that does not fit, so one tap opens at most one popup.
  for (const auto& reward : row.mRewards) {
    if (!reward) continue;
    if (reward->mType == MerchType::Gear) {
      const auto gear = GearTable::Get(reward->mData0);
      // A gear id without a table row is skipped and does not block the claim.
      if (!gear) continue;
      switch (gear->mType) {
        case GearType::Skill:
          if (GearHelper::IsSkillFull()) {
            ShowConveneCapacityPopup("scroll_capacity_overflow", &ActionHelper::OnBtnWorkShopSkillScroll);
            return false;
          }
          break;
        case GearType::Weapon:
        case GearType::Armor:
          if (GearHelper::IsGearFull()) {
            ShowConveneCapacityPopup("gear_capacity_overflow", &ActionHelper::OnBtnWorkShopGear);
            return false;
          }
          break;
        case GearType::Gem:
          if (GearHelper::IsGemFull()) {
            ShowConveneCapacityPopup("gem_capacity_overflow", &ActionHelper::OnBtnWorkShopGem);
            return false;
          }
          break;
        default:
          break;
      }
    } else if (reward->mType == MerchType::Pawn && LocalPlayer::IsBarrackFull()) {
      UISystemBarracksFullPopup::Show(true);
      return false;
    }
  }
  return true;
}

}  // namespace

ModuleEventsConvene::ModuleEventsConvene(UIModuleEventsGeneral& module) : mModuleEventsGeneral(module) {
  // Shares the rarity that CurrentTotal looks up, so readers of OfferLinks can use the same one.
  OfferLinks::convenePawnRarity = mPawnRarity;
}

void ModuleEventsConvene::SortConveneRewards() {
  mConveneRewards.assign(ConveneRewardTable::GetAll().begin(), ConveneRewardTable::GetAll().end());
  // Claimed tiers go to the end, each part keeping table order.
  std::size_t end = mConveneRewards.size();
  // With tiers A, B, C, D and A and C claimed, the list becomes B, C, D, A, then B, D, A, C, and
  // the loop stops at i = 2.
  std::size_t i = 0;
  while (i < end) {
    if (mConveneRewards[i] && IsClaimed(mConveneRewards[i]->mRewardID)) {
      // Copied before the erase, which removes the list's own element.
      auto row = mConveneRewards[i];
      mConveneRewards.erase(mConveneRewards.begin() + static_cast<std::ptrdiff_t>(i));
      mConveneRewards.push_back(std::move(row));
      // Shrinking the end keeps moved tiers from being visited again; without it the loop would
      // never finish once a tier is claimed. The index stays put because the next tier has slid
      // into its place.
      --end;
    } else {
      ++i;
    }
  }
}

bool ModuleEventsConvene::IsClaimed(int32_t rewardId) {
  const auto& claimed = LocalPlayer::playerConvenes();
  return std::any_of(claimed.begin(), claimed.end(),
                     [rewardId](const DataStructure::PlayerConvene& each) { return each.mRewardID == rewardId; });
}

int32_t ModuleEventsConvene::CurrentTotal() {
  const auto& convenes = LocalPlayer::convenes();
  const auto found = convenes.find(mPawnRarity);
  // A rarity without a record counts as no summons yet.
  return found == convenes.end() ? 0 : found->second.mPawnTotal;
}

const ConveneRewardTable::Data* ModuleEventsConvene::Row(int32_t index) const {
  // Callers rely on null for an index outside the list and return without drawing or sending
  // anything.
  if (index < 0 || index >= GetDataCounts()) return nullptr;
  return mConveneRewards[static_cast<std::size_t>(index)].get();
}

void ModuleEventsConvene::Refresh() {
  mModuleEventsGeneral.UpdateTitle(GetNextRefreshTimeString());
  mModuleEventsGeneral.UpdateRefreshTime({});
  mModuleEventsGeneral.SetCatagoryItems(nullptr, -1);
}

std::string ModuleEventsConvene::GetNextRefreshTimeString() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int64_t start = account ? account->mConveneStartTime : 0;
  // Start plus duration minus server time: a start of 1000 and a duration of 500 leave 300 at
  // 1200, and at 1500 the result is 0, which already shows the end text.
  const int64_t remaining =
      ServerReplication::playerModule().mConveneDurationTime + start - ServerReplication::serverTime();
  if (remaining < 1) return Localization::Get("limit_end_tips");
  return TextFormat::Format(Localization::Get("convene_limit_spare_tips"), StringHelper::TimeSpanString(remaining));
}

void ModuleEventsConvene::RefreshEntry(OptionEntry& entry) {
  const ConveneRewardTable::Data* row = Row(entry.index());
  if (!row) return;
  entry.SetTitle(TextFormat::Format(Localization::Get("convene_option_title"), row->mAmount));
  entry.SetItems(row->mRewards);
  const int32_t current = CurrentTotal();
  entry.SetProgress(current, row->mAmount);
  if (current < row->mAmount) {
    entry.SetBtnText(Localization::Get("events_headto_summon"));
  } else {
    entry.SetBtnText(Localization::Get("events_accive"));
    entry.SetBubbleActive(true);
  }
  // The callback holds this module's pointer, so the module must outlive the entry's subscription.
  entry.Subscribe([this](int32_t index) { OnButtonClick(index); });
}

void ModuleEventsConvene::RefreshEntryAvailability(OptionEntry& entry) {
  const ConveneRewardTable::Data* row = Row(entry.index());
  if (!row) return;
  if (!IsClaimed(row->mRewardID)) {
    // A tier not yet reached stays tappable: it leads to the summon screen.
    entry.SetAvalibility1(true);
    return;
  }
  entry.SetAvalibility1(false);
  entry.SetBubbleActive(false);
  entry.SetBtnText(Localization::Get("event_reward_accepted"));
}

void ModuleEventsConvene::OnButtonClick(int32_t index) {
  const ConveneRewardTable::Data* row = Row(index);
  if (!row) return;
  // The total is read again at the tap, so a tier reached since the last draw is claimed rather
  // than leading to the summon screen.
  if (CurrentTotal() < row->mAmount) {
    GoToSummon();
    return;
  }
  if (!ConveneRewardsFit(*row)) return;
  // Only sends the request; the tier counts as claimed once LocalPlayer's records contain its
  // reward id.
  ServerRequest::ConveneReceived(row->mRewardID);
}

void ModuleEventsConvene::GoToSummon() {
  // The hub closes only after the action succeeds, so a refused one leaves the player where they
  // were.
  if (!ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::Summon), 0)) return;
  if (UISystemNewEvents* hub = UISystem::Get<UISystemNewEvents>()) hub->OnButtonClose();
}
