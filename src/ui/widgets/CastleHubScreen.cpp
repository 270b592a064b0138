/*
 * Searches the open screens from the last backwards, casting across from UISystem to the
 * interface.
 */
#include "ui/widgets/CastleHubScreen.h"

#include "ui/framework/UISystem.h"

UISystem* CastleHubScreen::Top() {
  const std::vector<UISystem*> screens = UISystem::OpenScreens();
  for (auto it = screens.rbegin(); it != screens.rend(); ++it)
    if (dynamic_cast<CastleHubScreen*>(*it)) return *it;
  return nullptr;
}
