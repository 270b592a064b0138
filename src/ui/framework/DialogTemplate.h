#pragma once
// The first step of a popup's Show: building its template and finding its screen.
// BuildScreen returns the screen of class T on the root of a new copy of the template at
// the resource path; when the template is missing or holds no T it returns null,
// leaving nothing behind, and the caller says what was not shown. InstantiateDialog, the
// form of the shared dialogs, logs that as "<name>: <path> cannot be built".

#include <memory>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"

template <class T>
T* BuildScreen(std::string_view path) {
  std::shared_ptr<const Template> source = Resources::Load(path);
  GameObject* object = source ? Instantiate(source) : nullptr;
  T* screen = object ? object->GetComponent<T>() : nullptr;
  if (!screen && object) Object::Destroy(object);
  return screen;
}

template <class T>
T* InstantiateDialog(std::string_view name, const char* path) {
  T* dialog = BuildScreen<T>(path);
  if (!dialog) Log::Error("{0}: {1} cannot be built", name, path);
  return dialog;
}
