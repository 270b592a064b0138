#pragma once
// UIModuleEventEarlyAdopterQuests: a panel showing the early-adopter event's first quest
// and tier set like UISystemEventEarlyAdopter (template
// Prefabs/Events/EarlyAdopterQuestsPanel), through EarlyAdopterQuestsView. Its owner
// enters it with TransitionIn, which shows it, wires it the first time, remakes one
// group entry per group of the set from "Groups/Template", makes the three chests from
// "Tiers/Chests/Template" once, and selects the first group; TransitionOut hides it.
//
// Unlike the screen it keeps no countdown, claims at once without looking at the event
// window (the server decides), shows plain numbers, one chest sprite of its
// runtimeSprites per state, and entries usable unless claimed. Its reward preview is
// the "RewardPopup" of the object two levels above it. 146 and 147 are the panel's once
// it is wired, while it is their latest subscriber and exists. Main thread only.

#include <memory>

#include "events/EarlyAdopterQuestsView.h"
#include "platform/Ref.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class NetReader;

class UIModuleEventEarlyAdopterQuests : public UIModule {
 public:
  static void Register();

  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;

  void HandleEventEarlyAdopterAcceptQuestReward(NetReader& reader);
  void HandleEventEarlyAdopterAcceptTierReward(NetReader& reader);

  bool initialized() const { return mInitialized; }
  // Null before the first TransitionIn.
  const EarlyAdopterQuestsView* view() const { return mView.get(); }
  EarlyAdopterQuestsView* view() { return mView.get(); }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 private:
  bool mInitialized = false;
  std::unique_ptr<EarlyAdopterQuestsView> mView;
  Ref<GameObject> mGroupTemplate, mTierTemplate;
};
