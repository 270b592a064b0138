#pragma once
// Plays a menu sound on the menu audio source when its object is clicked or tapped.
// The pointer-event routing of the canvas calls OnPointerClick (also an entry point).
// Scene data: "soundCollection" (resource path of a MenuSoundCollection) and "type".

#include <memory>
#include <string>

#include "core/MenuSoundCollection.h"
#include "platform/Component.h"
#include "platform/PointerEventData.h"

class PlaySoundEffectWhenTapped : public Component, public IPointerClickHandler {
 public:
  std::shared_ptr<MenuSoundCollection> soundCollection;
  MenuSoundCollection::Type type = MenuSoundCollection::Type::Nothing;

  // One clip of the kind, once, at full volume; nothing without a menu source or a clip.
  void OnPointerClick();
  void OnPointerClick(PointerEventData&) override { OnPointerClick(); }

  static void Register();

 private:
  std::string mSoundCollectionPath;
};
