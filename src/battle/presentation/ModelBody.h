#pragma once
// A model that only shows: the glTF model a template names (bundle "model/mesh" unless
// told) is built under the object the first frame a renderer draws, and never in a
// headless run (its late update is dropped at wake-up then). A model that does not
// load logs once and leaves the object as it was. Stages name their ground and props
// with it, missiles and hit effects their shapes.
//   {"type": "ModelBody", "properties": {"asset": "stage_campaign_1"}}
// Users: stage scenes, effect templates; PawnBody builds on it.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ModelAsset;

class ModelBody : public Component {
 public:
  // Missiles and hit effects make and drop bodies all through a battle.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }

  std::string bundle = "model/mesh";
  std::string asset;

  // The built model's root object; null before it is built or when it did not load.
  GameObject* body() const { return mBody.Get(); }
  const std::shared_ptr<const ModelAsset>& model() const { return mModel; }

  // Loads the model and builds it under this object now (once); false when it does
  // not load. Drawn runs call it from the first late update.
  bool Build();

  static void Register();

 protected:
  void Awake() override;
  void LateUpdate() override;
  // Built: called once with the new body.
  virtual void OnBuilt() {}

 private:
  std::shared_ptr<const ModelAsset> mModel;
  Ref<GameObject> mBody;
  bool mTried = false;
};
