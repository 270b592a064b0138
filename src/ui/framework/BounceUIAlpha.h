#pragma once
// A spring on an alpha, carried in x: the object's canvas group when it has one, else
// its graphic's colour alpha; with neither it reads 0 and writes nothing.

#include "platform/Ref.h"
#include "ui/framework/Bouncer.h"

class CanvasGroup;
class Graphic;

class BounceUIAlpha : public Bouncer {
 public:
  static BounceUIAlpha* Begin(GameObject& object, float restingAlpha, float velocity) {
    return StartOn<BounceUIAlpha>(object, glm::vec3(restingAlpha, 0.0f, 0.0f), glm::vec3(velocity, 0.0f, 0.0f));
  }

 protected:
  void Initialize() override;
  glm::vec3 CurrentValue() override;
  void Apply(const glm::vec3& value) override;

 private:
  Ref<CanvasGroup> mCanvasGroup;  // same object; cached at each Begin
  Ref<Graphic> mGraphic;
};
