#pragma once
// GearScreens: the small steps the gear screens share: binding a button found under a
// path, setting a localised label, showing or hiding an object, restarting an effect
// object, dimming a text, and telling the other open screens that a piece of gear changed.
// Main thread only.

#include <cstdint>
#include <functional>

class Button;
class GameObject;
class Graphic;
class Object;

namespace GearScreens {

// The button on the object at path (or below it) calls onClick while owner lives; null
// (logged) when there is none.
Button* Bind(GameObject& root, const char* path, Object* owner, std::function<void()> onClick);
// The text at path shows the localised key; nothing when there is no text.
void SetLabel(GameObject& root, const char* path, const char* key);
// Shows or hides the object; nothing for none.
void SetShown(GameObject* object, bool shown);
// Shows the effect object again from its start (hidden, then shown).
void RestartEffect(GameObject* effect);
void SetAlpha(Graphic& graphic, float alpha);
// An open gear viewer and an open hero detail screen read the piece again.
void RefreshGearInfoOnOtherUI(int32_t gearID);

}  // namespace GearScreens
