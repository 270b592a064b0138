#pragma once
// DelegationWidgets: what the delegation list's rows and the delegation team set-up show
// alike: the required class icons, the reward line, the publisher's banner, the team's
// power rating and the premium currency that pays for accelerations and team slots.
// Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tables/MerchInfo.h"

class GameObject;
class RawImage;
class UIRuntimeSpriteHolder;
namespace Wrapper {
class Pawn;
}

namespace DelegationWidgets {
using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

// The i-th child image of the root shows the icon of the i-th class (class c at the
// holder's classIcons position c - 1) while i is below their number; the rest hide.
void ShowClassIcons(GameObject* classesRoot, std::span<const int32_t> classes, const UIRuntimeSpriteHolder* sprites);
// Each reward's resource tag followed by two spaces.
std::string LootLine(const std::vector<std::shared_ptr<MerchInfo>>& rewards);
// The banner portrait of the hero kind on the image, enabled once loaded; nothing when
// the kind or its portrait information is unknown.
void BindPublisherBanner(RawImage* image, int32_t heroKind);
// The account's premium currency (money type 1); 0 before the account is known.
int64_t PremiumCurrency();
// The sum of the heroes' power ratings in 32-bit floating point; empty places add none.
float TeamPower(std::span<const PawnPtr> team);
}  // namespace DelegationWidgets
