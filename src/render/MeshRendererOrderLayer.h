#pragma once
// MeshRendererOrderLayer: when it starts, puts every mesh renderer of its object and its
// descendants (inactive ones too) on one sorting layer at one order, so a model draws
// above or below the effects around it. A name that is not a sorting layer is logged as
// an error and changes nothing.
// Template: {"type": "MeshRendererOrderLayer", "properties": {"SortingLayer": "Default",
// "OrderInLayer": 5}}.
// Users: scenes and effect templates.

#include <string>

#include "platform/Component.h"

class MeshRendererOrderLayer : public Component {
 public:
  std::string SortingLayer = "Default";
  int OrderInLayer = 0;

  static void Register();

 protected:
  void Start() override;
};
