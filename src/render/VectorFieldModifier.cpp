/*
 * Connects a modifier component to its field and to the scene format. Enabling resolves the field
 * and takes a slot there, disabling gives the slot back, and the registered property setters fill
 * the Info that the field reads.
 */
#include "render/VectorFieldModifier.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "render/VectorField.h"

void VectorFieldModifier::OnEnable() {
  if (!mField) {
    // The field found here stays in mField, so later enables skip the search and OnDisable
    // addresses the same field.
    if (GameObject* tagged = GameObject::FindWithTag("VectorField"))
      mField = Ref<VectorField>(tagged->GetComponent<VectorField>());
  }
  if (VectorField* field = mField.Get()) field->AddModifier(*this);
}

void VectorFieldModifier::OnDisable() {
  if (VectorField* field = mField.Get()) field->RemoveModifier(*this);
}

// Setters write into the existing Info instead of replacing it, so every holder of the pointer
// sees the values. A NaN or infinite range or value becomes 0; negative numbers pass unchanged.
void VectorFieldModifier::Register() {
  ComponentRegistry::Register<VectorFieldModifier>("VectorFieldModifier")
      .Property<nlohmann::ordered_json>(
          "style",
          [](VectorFieldModifier& m, const nlohmann::ordered_json& v) {
            if (v == "Magnet" || v == 0) m.info->style = Style::Magnet;
            else if (v == "ZoneOut" || v == 1) m.info->style = Style::ZoneOut;
            else Log::Warning("VectorFieldModifier {0}: no style {1}", m.gameObject().name(), v.dump());
          },
          [](const VectorFieldModifier& m) {
            // Always gives the name, so a style read as 1 is written back as "ZoneOut".
            return nlohmann::ordered_json(m.info->style == Style::ZoneOut ? "ZoneOut" : "Magnet");
          })
      .Property<float>(
          "range", [](VectorFieldModifier& m, float v) { m.info->range = std::isfinite(v) ? v : 0.0f; },
          [](const VectorFieldModifier& m) { return m.info->range; })
      .Property<float>(
          "value", [](VectorFieldModifier& m, float v) { m.info->value = std::isfinite(v) ? v : 0.0f; },
          [](const VectorFieldModifier& m) { return m.info->value; })
      .Property<Ref<VectorField>>(
          "field", [](VectorFieldModifier& m, Ref<VectorField> f) { m.mField = f; },
          [](const VectorFieldModifier& m) { return m.mField; });
}
