#pragma once
// SceneWindInfo: the scene's wind. Its node's forward axis is the wind's direction and
// mWindIntensity scales every wind effect. When it starts it publishes the wind to every
// shader ("_WorldToWind" its world-to-local matrix, "_WindIntensity", "_WindVec" the unit
// forward direction with w = 0) and hands it to the cloth components that subscribed;
// one that subscribes later gets it at once. Cloth is handed the node's forward axis
// through its local-to-world matrix as a direction, so the node's scale strengthens it.
// A scene holds at most one; Find gives the first in an active object.
// Template: {"type": "SceneWindInfo", "properties": {"intensity": 1.5}}, the node turned
// to face downwind.
// Users: render (WindControlledCloth, WindTrails).

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class WindControlledCloth;

class SceneWindInfo : public Component {
 public:
  float intensity() const { return mWindIntensity; }
  void SetIntensity(float intensity) { mWindIntensity = intensity; }

  // Sets the three global shader values, then RefreshCloth.
  void Refresh();
  // Hands the wind to every subscribed cloth, in order of subscription.
  void RefreshCloth();
  // Appends the cloth to the subscribers and hands it the wind at once.
  void SubscribeForChange(WindControlledCloth& cloth);
  const std::vector<Ref<WindControlledCloth>>& controlledCloth() const { return mControlledCloth; }

  // The direction handed to cloth: the forward axis through the node's local-to-world
  // matrix, scale included.
  glm::vec3 ClothDirection() const;

  // The wind of the loaded scenes: the first enabled one in an active object, in scene
  // order; null when there is none.
  static SceneWindInfo* Find();

  static void Register();

 protected:
  void Start() override { Refresh(); }

 private:
  float mWindIntensity = 1.0f;
  std::vector<Ref<WindControlledCloth>> mControlledCloth;
};
