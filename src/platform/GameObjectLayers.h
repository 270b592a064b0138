#pragma once
// Puts an object and every object below it on one layer, so that a camera culling by
// layer sees (or skips) a whole instantiated model.

class GameObject;

void SetLayerInChildren(GameObject& object, int layer);
