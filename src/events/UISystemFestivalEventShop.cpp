// The festival screen's point shop and bundle tabs.
#include "events/FestivalShopEntries.h"
#include "events/UISystemFestivalEvent.h"

void UISystemFestivalEvent::RefreshShops() {}

void UISystemFestivalEvent::RefreshBundles() {}

bool UISystemFestivalEvent::CanAcceptBundle() { return false; }

ShopEntry::ShopEntry(UISystemFestivalEvent* owner) : ScrollEntry(FestivalTab::Shop, owner, nullptr) {}

BundleEntry::BundleEntry(UISystemFestivalEvent* owner, GameObject* root)
    : ScrollEntry(FestivalTab::Bundle, owner, root) {}
