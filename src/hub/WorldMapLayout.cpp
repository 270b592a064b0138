/*
 * Turns a catalog's placeholders into visible dots and records their positions, which the world
 * map then reads to move its marker. The lists are complete before the map is told, because that
 * call lets its path clock run.
 */
#include "hub/WorldMapLayout.h"

#include <string>

#include "hub/UISystemWorldMap.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"

void WorldMapLayout::Register() { (void)ComponentRegistry::Register<WorldMapLayout>("WorldMapLayout"); }

bool WorldMapLayout::GenterateNodeList(int catalog) {
  GameObject* root = gameObject().Find("Root" + std::to_string(catalog));
  if (!root) return false;
  mNodesRoot = root->GetComponent<RectTransform>();
  mMoveOnEffect = gameObject().Find(kMoveOnEffectName);
  GameObject* effect = mMoveOnEffect.Get();
  // The template is active while it is copied, so the dots come out active; it is hidden again
  // after the loop.
  if (effect) effect->SetActive(true);

  // The placeholders are taken before any dot is added under the same root.
  std::vector<GameObject*> placeholders;
  placeholders.reserve(static_cast<std::size_t>(root->childCount()));
  for (int i = 0; i < root->childCount(); ++i) placeholders.push_back(root->GetChild(i));

  mNodePositions.clear();
  mNodeList.clear();
  for (GameObject* placeholder : placeholders) {
    const RectTransform* rect = placeholder->GetComponent<RectTransform>();
    const glm::vec2 position = rect ? rect->anchoredPosition() : glm::vec2(0.0f);
    mNodePositions.push_back(position);
    GameObject* dot = effect ? Instantiate(*effect, root, false) : nullptr;
    if (RectTransform* dotRect = dot ? dot->GetComponent<RectTransform>() : nullptr)
      dotRect->SetAnchoredPosition(position);
    // Added even when there is no template and the dot is null, so index i means the same
    // placeholder in mNodeList and mNodePositions.
    mNodeList.emplace_back(dot);
    placeholder->SetActive(false);
  }

  if (effect) effect->SetActive(false);
  if (UISystemWorldMap* map = UISystem::Get<UISystemWorldMap>()) map->SetUnlockEffectPrepared();
  return true;
}

void WorldMapLayout::Destroy() { Object::Destroy(&gameObject()); }
