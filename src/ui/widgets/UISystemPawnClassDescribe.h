#pragma once
// UISystemPawnClassDescribe: the hero class description screen. Its caller names the
// weapon class with Show; the screen itself is not built yet, so Show keeps the
// parameter for it and logs the request.

#include <cstdint>

class UISystemPawnClassDescribe {
 public:
  static void Show(int32_t weaponType);
  static int32_t weaponType() { return mWeaponType; }
  static int32_t showCount() { return mShowCount; }
  static void Clear();

 private:
  static inline int32_t mWeaponType = 0;
  static inline int32_t mShowCount = 0;
};
