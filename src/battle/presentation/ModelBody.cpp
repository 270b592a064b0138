#include "battle/presentation/ModelBody.h"

#include "core/ABM.h"
#include "platform/ComponentRegistry.h"
#include "platform/Drawing.h"
#include "platform/Log.h"
#include "platform/ModelAsset.h"

namespace {

void SetLayerInTree(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (int i = 0; i < object.childCount(); ++i) SetLayerInTree(*object.GetChild(i), layer);
}

}  // namespace

void ModelBody::Awake() {
  // Headless: the base hook marks the late update as unused, so the frame loop drops
  // the component from its list and costs nothing more for it.
  if (!Drawing::active()) Component::LateUpdate();
}

void ModelBody::LateUpdate() {
  if (!mTried) Build();
}

bool ModelBody::Build() {
  if (mTried) return mBody.Get() != nullptr;
  mTried = true;
  if (asset.empty()) return false;
  mModel = ABM::TryLoad<ModelAsset>(bundle, asset);
  if (!mModel) {
    Log::Warning("ModelBody: {0} shows no model: {1}: {2} does not load", gameObject().name(), bundle, asset);
    return false;
  }
  GameObject* body = mModel->Instantiate(&gameObject());
  if (!body) return false;
  SetLayerInTree(*body, gameObject().layer());
  mBody = body;
  OnBuilt();
  return true;
}

void ModelBody::Register() {
  ComponentRegistry::Register<ModelBody>("ModelBody")
      .Property("bundle", &ModelBody::bundle)
      .Property("asset", &ModelBody::asset);
}
