#pragma once
// A body, kinematic in a headless client: it marks its object's colliders as moving,
// so a trigger they touch reports enter and exit. Nothing is simulated.
// Users: battle (pawns entering skirmish zones), mapmode.

#include "platform/Component.h"

class Rigidbody final : public Component {
 public:
  Rigidbody() { mIsRigidbody = true; }
  bool isKinematic() const { return mIsKinematic; }
  void SetIsKinematic(bool kinematic) { mIsKinematic = kinematic; }

  static void Register();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool mIsKinematic = true;
};
