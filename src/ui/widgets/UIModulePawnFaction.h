#pragma once
// UIModulePawnFaction: a faction badge. It shows the icon of one faction (1 to 5) from
// its sprite holder and, when tapped, opens the faction catalogue at that faction. The
// icon is the badge's own image, or its child "FactionIcon" when the badge has none; a
// faction outside the holder's icons shows no icon. Main thread only.

#include <cstdint>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Image;
class UIRuntimeSpriteHolder;

class UIModulePawnFaction : public UIModule {
 public:
  static constexpr const char* kFactionScreen = "UISystemFaction";
  static constexpr const char* kFactionScene = "Faction";

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  int32_t Faction = 0;

  void Init() override;
  // Shows the faction and refreshes.
  void SetFaction(int32_t faction);
  void Refresh();
  // Show and hide the badge's object.
  void TransitionIn() override;
  void TransitionOut() override;
  // Opens the faction catalogue at the badge's faction.
  void OnButtonFaction();

  Image* icon() const;

  static void Register();

 private:
  Ref<Image> mFactionIcon;
  bool mInitialized = false;
};
