#pragma once
// The point shop's and the bundle tab's entries of the festival screen.

#include "events/FestivalScrollEntry.h"

// One goods cell of the point shop.
class ShopEntry : public ScrollEntry {
 public:
  explicit ShopEntry(UISystemFestivalEvent* owner);
};

// One festival bundle of the bundle tab.
class BundleEntry : public ScrollEntry {
 public:
  BundleEntry(UISystemFestivalEvent* owner, GameObject* root);
};
