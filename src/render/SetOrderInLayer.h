#pragma once
// SetOrderInLayer: when it starts, gives every renderer of its object and its active
// descendants the sorting order `order` (their sorting layers stay).
// Template: {"type": "SetOrderInLayer", "properties": {"order": 10}}.
// Users: effect templates.

#include "platform/Component.h"

class SetOrderInLayer : public Component {
 public:
  int order = 0;

  static void Register();

 protected:
  void Start() override;
};
