#pragma once
// RealmPassportType: the two reward tracks of the Realm season passport.

#include <cstdint>

enum class RealmPassportType : int32_t {
  Normal = 0,
  Platinum = 1,
};
