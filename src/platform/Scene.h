#pragma once
// A loaded scene: a named set of root objects. Scenes are owned by the engine and
// loaded and unloaded through SceneManager.

#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
 public:
  Scene(std::string name, int handle) : mName(std::move(name)), mHandle(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return mName; }
  int handle() const { return mHandle; }
  bool isLoaded() const { return mLoaded; }
  int rootCount() const { return static_cast<int>(mRoots.size()); }
  std::vector<GameObject*> GetRootGameObjects() const;  // live roots in order

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;

  std::string mName;
  int mHandle;
  bool mLoaded = true;
  std::vector<std::unique_ptr<GameObject>> mRoots;
};
