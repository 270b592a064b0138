/*
 * Parses the text of a developer switch into the shared record and logs the outcome, in builds
 * that define GAME_DEVELOPER_BUILD.
 */
#include "state/LocalDebug.h"

#ifdef GAME_DEVELOPER_BUILD

#include "platform/Log.h"
#include "platform/TextParse.h"

std::string DebugSetting::ToString() const {
  return "ShowPortraitsCloseUp = " + std::to_string(mShowPortraitsCloseUp) + "\n";
}

void LocalDebug::LoadSetting(std::string_view text) {
  // Parsed into a local first, so a rejected text never reaches the record.
  int32_t value = 0;
  if (!TextParse::TryParseInt32(text, value)) {
    Log::Warning("Debug Setting: \"{0}\" is not a whole number; the setting is unchanged", text);
    return;
  }
  mDebugSetting.mShowPortraitsCloseUp = value;
  Log::Info("Debug Setting loaded:\n {0}", mDebugSetting.ToString());
}

#endif  // GAME_DEVELOPER_BUILD
