/*
 * Writes the label at start, so the configuration must be loaded by then; a label without rich
 * text keeps its own text.
 */
#include "core/SetDisplayVersion.h"

#include "core/ConfigManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

void SetDisplayVersion::Register() { ComponentRegistry::Register<SetDisplayVersion>("SetDisplayVersion"); }

void SetDisplayVersion::Start() {
  if (Text* label = gameObject().GetComponent<Text>(); label && label->richText())
    label->SetText("version " + ConfigManager::Common().DisplayVersion());
}
