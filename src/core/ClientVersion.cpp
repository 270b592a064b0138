/*
 * Reads a version text on the first frame into static fields, so readers need no instance. Until
 * then they see 0 and an empty string.
 */
#include "core/ClientVersion.h"

#include "core/ABM.h"
#include "platform/Asset.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/TextParse.h"

void ClientVersion::Register() { ComponentRegistry::Register<ClientVersion>("ClientVersion"); }

void ClientVersion::Start() {
  if (std::optional<std::string> text = LoadVersionText()) ReadVersionText(*text);
}

std::optional<std::string> ClientVersion::LoadVersionText() {
  std::shared_ptr<TextAsset> text = ABM::Load<TextAsset>("network", "version");
  if (!text) return std::nullopt;
  return text->text();
}

void ClientVersion::ReadVersionText(const std::string& text) {
  TextParse::Lines lines(text, TextParse::LineEnds::Lf);
  std::string_view line;
  int counted = 0;
  while (counted < 2 && lines.Next(line)) {
    if (line.empty()) break;
    // Tested before trimming, so a dash counts as a comment mark only in the first column, and
    // "-5" there is skipped instead of read as a number.
    if (line.front() == '-') continue;
    std::string_view value = TextParse::Trim(line);
    if (counted == 0) {
      int32_t number = 0;
      if (!TextParse::TryParseInt32(value, number)) {
        Log::Error("client version: \"{0}\" is not a version number", value);
        // Leaves both fields with their earlier values.
        return;
      }
      CheckVersion = number;
    } else {
      DisplayVersion = std::string(value);
    }
    ++counted;
  }
}
