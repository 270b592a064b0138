#pragma once
// VectorFieldModifier: a local effect on the particles of a VectorField, placed in the
// scene as a component. A Magnet pulls particles within its range towards it with a
// strength of value divided by the squared distance (at least 1); a ZoneOut pushes
// particles inside its range a third of the way out to its surface each step.
//
// Whenever it becomes enabled it registers with its field (when none is set, the
// VectorField of the object tagged "VectorField"); whenever it becomes disabled it
// leaves it. A field holds 8 modifiers: a modifier enabled while all 8 slots are taken
// is left out until it is disabled and enabled again. Its settings (info) are shared
// with the field's particle thread, which reads them without a lock: they are not
// changed while the scene runs. Main thread.
// Template: {"type": "VectorFieldModifier", "properties": {"style": "Magnet",
//   "range": 4, "value": 6}}, "style" a name or its number; "field" optionally a path.
// Users: render (VectorField).

#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"

class VectorField;

class VectorFieldModifier : public Component {
 public:
  enum class Style { Magnet = 0, ZoneOut = 1 };
  struct Info {
    Style style = Style::Magnet;
    float range = 0.0f;
    float value = 0.0f;
  };

  std::shared_ptr<Info> info = std::make_shared<Info>();
  Ref<VectorField> mField;

  static void Register();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
