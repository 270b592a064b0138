/*
 * Runs the two capacity checks in turn and stops at the first that fails, so one call reports one
 * shortage and a later call may report the next.
 */
#include "ui/framework/RoomCheck.h"

#include "model/GearHelper.h"
#include "model/ItemType.h"
#include "model/PawnHelper.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

bool RoomCheck::Passes(const std::function<void(const std::string& text)>& notice) {
  std::string explain;
  if (!PawnHelper::BarracksCapacityCheck(explain)) {
    // The caller's notice runs only when the popup could not be opened; an empty notice is
    // skipped.
    if (!RegisteredScreen::OpenScene("UISystemBarracksFullPopup", "BarracksFullPopup", {1, 0, 0}) && notice)
      notice(explain);
    return false;
  }
  const ItemType full = GearHelper::InventoryCapacityCheck(explain);
  // Any other item type counts as room.
  if (full != ItemType::Gear && full != ItemType::Skill && full != ItemType::Gem) return true;
  if (UISystemPopupBox* box = UISystemPopupBox::Show(explain)) {
    box->SetButtonLayout(2);
    // The type is captured by value because the listener runs after Passes has returned.
    box->OnOK.AddListener([full] {
      if (full == ItemType::Gear) ActionHelper::OnBtnWorkShopGear();
      else if (full == ItemType::Skill) ActionHelper::OnBtnWorkShopSkillScroll();
      else ActionHelper::OnBtnWorkShopGem();
    });
  }
  return false;
}
