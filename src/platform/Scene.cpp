/*
 * Lists a scene's live roots as non-owning pointers, and destroys the owned ones here, where
 * GameObject is a complete type.
 */
#include "platform/Scene.h"

#include "platform/GameObject.h"

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(mRoots.size());
  for (auto& r : mRoots)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}
