#include "platform/Text.h"

#include "platform/ComponentRegistry.h"

void Text::Register() {
  ComponentRegistry::Register<Text>("Text")
      .Property<std::string>("text", &Text::SetText, &Text::text)
      .Property<bool>("richText", &Text::SetRichText, &Text::richText);
}
