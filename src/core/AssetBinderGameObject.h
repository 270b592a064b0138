#pragma once
// Instantiates a bundle template under its object, on the object's layer, at a local
// position. Each bind adds a further instance; earlier ones stay.

#include <glm/vec3.hpp>

#include "core/AssetBinder.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class AssetBinderGameObject : public AssetBinder {
 public:
  bool autoEnable = true;  // kept for the data; not read
  Ref<GameObject> mRoot;
  glm::vec3 mBindPosition{0.0f};

 protected:
  void OnBeginRequest() override;
  void Bind(const std::shared_ptr<Asset>& asset) override;
};
