#pragma once
// WorldMapLayout: the dotted paths of the world map, a component on the map's
// "NodeRoot". Each catalog that leads on to another has a path root "Root{catalog}"
// under it whose children are placeholders marking the path in order; the child
// "WorldMapMoveOnEffect" is the dot template. GenterateNodeList lays one dot over each
// placeholder of a catalog's path, hides the placeholders and tells the world map on
// top that its move-on is prepared. Main thread only.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;
class RectTransform;

class WorldMapLayout : public Component {
 public:
  static constexpr const char* kMoveOnEffectName = "WorldMapMoveOnEffect";

  // False (nothing changed) when the layout has no path root for the catalog.
  bool GenterateNodeList(int catalog);
  // Destroys the layout's object at the end of the frame.
  void Destroy();

  const std::vector<Ref<GameObject>>& nodeList() const { return mNodeList; }
  const std::vector<glm::vec2>& nodePositions() const { return mNodePositions; }
  RectTransform* nodesRoot() const { return mNodesRoot.Get(); }

  static void Register();

 private:
  Ref<RectTransform> mNodesRoot;
  std::vector<glm::vec2> mNodePositions;
  std::vector<Ref<GameObject>> mNodeList;
  Ref<GameObject> mMoveOnEffect;
};
