#include "shop/ShopComponents.h"

void RegisterShopComponents() {}

void InstallShopHooks() {}
