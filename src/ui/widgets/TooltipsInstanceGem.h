#pragma once
// The gem-socket tooltip of a hero's loadout: the player's loadout param2, or with
// param1 > 0 (the Realm) the loadout of the Realm hero param2; socket param3. Change
// (equip or swap), and for a held gem outside the Realm Upgrade and Reinforce, open the
// gem screens; a locked socket shows no buttons.

#include "ui/widgets/TooltipsInstanceGemSocket.h"

class Button;

class TooltipsInstanceGem : public TooltipsInstanceGemSocket {
 protected:
  void Init(GameObject& panel) override;
  void RefreshContent(TooltipsTrigger& trigger) override;

 private:
  void OnButtonChange();
  void OnButtonUpgrade();
  void OnButtonReinforce();

  bool mIsRealmMode = false;
  Ref<Button> mButtonUpgrade;
  Ref<Button> mButtonReinforce;
  Ref<Button> mButtonChange;
  Ref<Text> mChangeLabel;
};
