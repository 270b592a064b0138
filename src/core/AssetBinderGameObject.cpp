/*
 * Hangs a copy of the arrived template under the binder's own object.
 */
#include "core/AssetBinderGameObject.h"

#include "core/ExtensionFunctions.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"

void AssetBinderGameObject::OnBeginRequest() { mRoot = &gameObject(); }

void AssetBinderGameObject::Bind(const std::shared_ptr<Asset>& asset) {
  GameObject* root = mRoot.Get();
  if (!root) return;
  auto source = std::dynamic_pointer_cast<TemplateAsset>(asset);
  // An asset of another type, or one without a template, adds nothing.
  if (!source || !source->get()) return;
  GameObject* made = Instantiate(*source->get(), root, false);
  if (!made) return;
  ExtensionFunctions::SetLayer(made, root->layer());
  // Set after parenting, since the position is relative to the root.
  made->transform().SetLocalPosition(mBindPosition);
}
