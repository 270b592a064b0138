#include "mapmode/realm/RealmCollectible.h"

#include "core/MasterAudio.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void RealmCollectible::Register() { ComponentRegistry::Register<RealmCollectible>("RealmCollectible"); }

void RealmCollectible::Setup(int16_t order) { mOrder = order; }

void RealmCollectible::OnPartyEnter() {
  // The object goes at the end of the frame; a second touch before then collects nothing.
  if (mCollected) return;
  mCollected = true;
  ServerRequest::RealmCollectibleCollect(mOrder);
  Object::Destroy(&gameObject());
  MasterAudio::PlayMenuSfx(MenuSoundCollection::Type::Coin, 0.5f);
}
