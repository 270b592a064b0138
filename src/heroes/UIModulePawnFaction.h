#pragma once
// UIModulePawnFaction: a faction badge embedded in hero screens. It shows the icon of
// its Faction from the sprite holder (none outside the holder's range) and opens the
// faction popup for that faction when tapped. Main thread only.

#include <cstdint>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Image;
class UIRuntimeSpriteHolder;

class UIModulePawnFaction : public UIModule {
 public:
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;

  void SetFaction(int32_t faction);
  int32_t Faction() const { return mFaction; }
  void Refresh();
  // The badge's tap: the faction popup at Faction.
  void OnButtonFaction();

  Image* factionIcon() const { return mFactionIcon.Get(); }

  static void Register();

 private:
  Ref<Image> mFactionIcon;
  int32_t mFaction = 0;
  bool mInitialized = false;
};
