#pragma once
// Readers of a screen's object tree for tests: whether the object at a path is shown,
// and the text at a path (a marker naming the path when there is none, so a failed
// expectation says what was missing).

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"

inline bool Shown(const GameObject& root, const std::string& path) {
  const GameObject* go = root.Find(path);
  return go && go->activeInHierarchy();
}

inline std::string TextAt(const GameObject& root, const std::string& path) {
  const Text* text = root.GetComponentAt<Text>(path);
  return text ? text->text() : "<no text at " + path + ">";
}
