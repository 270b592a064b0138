#pragma once
// WindControlledCloth: lets the scene's wind blow the cloth simulation on its object.
// When it starts it takes the object's Cloth and subscribes to the scene's SceneWindInfo,
// which hands it the wind: the cloth's external acceleration becomes the wind direction
// times the intensity times 5 and its random acceleration (1, 1, 1) times the intensity
// times 5. Without a wind in the scene the cloth keeps its own settings; without a
// cloth on the object it warns and does nothing.
// Template: {"type": "WindControlledCloth"} beside a "Cloth".
// Users: stage and zone templates (banners, flags).

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Cloth;
class SceneWindInfo;

class WindControlledCloth : public Component {
 public:
  static constexpr float kAccelerationScale = 5.0f;

  void RefreshWind(const glm::vec3& direction, float intensity);

  SceneWindInfo* windInfo() const;
  Cloth* cloth() const;

  static void Register();

 protected:
  void Start() override;

 private:
  Ref<SceneWindInfo> mWindInfo;
  Ref<Cloth> mCloth;
};
