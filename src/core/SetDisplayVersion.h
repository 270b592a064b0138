#pragma once
// Shows the client's display version on its object's label: "version " followed by
// the start-up configuration's display version, on the component's first frame.

#include "platform/Component.h"

class SetDisplayVersion : public Component {
 public:
  static void Register();

 protected:
  void Start() override;
};
