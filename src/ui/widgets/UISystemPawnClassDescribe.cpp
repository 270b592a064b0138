#include "ui/widgets/UISystemPawnClassDescribe.h"

#include "platform/Log.h"

void UISystemPawnClassDescribe::Show(int32_t weaponType) {
  mWeaponType = weaponType;
  ++mShowCount;
  Log::Info("UISystemPawnClassDescribe.Show {0}", weaponType);
}

void UISystemPawnClassDescribe::Clear() {
  mWeaponType = 0;
  mShowCount = 0;
}
