#pragma once
// InstantiateDialog: the first step of a shared dialog's Show. Builds the template at
// the resource path and returns its screen of class T; when the template is missing or
// holds no T, logs "<name>: <path> cannot be built" and returns null, leaving nothing
// behind.

#include <memory>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"

template <class T>
T* InstantiateDialog(std::string_view name, const char* path) {
  std::shared_ptr<const Template> source = Resources::Load(path);
  GameObject* object = source ? Instantiate(source) : nullptr;
  T* dialog = object ? object->GetComponent<T>() : nullptr;
  if (!dialog) {
    Log::Error("{0}: {1} cannot be built", name, path);
    if (object) Object::Destroy(object);
  }
  return dialog;
}
