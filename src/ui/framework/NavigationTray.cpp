/*
 * Casts the system tray to this interface; a failed cast gives null.
 */
#include "ui/framework/NavigationTray.h"

#include "ui/framework/UISystem.h"

NavigationTray* NavigationTray::Get() { return dynamic_cast<NavigationTray*>(UISystem::systemTray()); }
