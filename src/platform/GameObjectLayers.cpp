/*
 * Walks the hierarchy depth-first, setting a parent's layer before its children's; null children
 * are skipped.
 */
#include "platform/GameObjectLayers.h"

#include "platform/GameObject.h"

void SetLayerInChildren(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* child = object.GetChild(i)) SetLayerInChildren(*child, layer);
}
