#pragma once
// RealmModeObjects: the controller's calls into the map's objects and overlays built
// beside it (the battle wipe and fade, the portal and coin components, the zone-clear
// banner's animator), gathered here so that the controller reads as its sequences and
// each of these calls exists once. Every call accepts an absent target and does nothing,
// and an absent wipe counts as frozen, so the mode runs without the overlay.

#include <cstdint>

class GameObject;
class RealmZoneInfo;

namespace RealmModeObjects {

// Each takes the object of the battle transition screen (null when the HUD has none).
// Captures the screen and starts the wipe.
void StartWipe(GameObject* transition);
// The wipe has frozen over the map; true without a transition screen.
bool WipeFrozen(GameObject* transition);
// A battle that never started: the wipe goes and the map shows again.
void ClearWipe(GameObject* transition);
void FadeToBlack(GameObject* transition);
void FadeOutOfBlack(GameObject* transition);

// Binds a spawned portal to the neighbouring zone.
void SetupPortal(GameObject& portal, const RealmZoneInfo& nextZone);
// Gives a spawned coin its order in the zone's collectible bits.
void SetupCollectible(GameObject& coin, int16_t order);
// Fires the trigger "TransitionIn" of the animator on the object.
void TriggerTransitionIn(GameObject& object);

}  // namespace RealmModeObjects
