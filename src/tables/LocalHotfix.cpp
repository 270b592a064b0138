/*
 * Keeps one live component that downloads a text of table corrections and applies it over loaded
 * data. Run restarts the coroutine, which waits for the addresses, fetches the text and passes it
 * to Apply. Apply walks the lines with one shared index, choosing a table or localisation file per
 * section.
 */
#include "tables/LocalHotfix.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/TextParse.h"
#include "tables/Table.h"

void LocalHotfix::Register() { ComponentRegistry::Register<LocalHotfix>("LocalHotfix"); }

void LocalHotfix::Awake() { mInstance = this; }

void LocalHotfix::OnDestroy() {
  StopRoutine(mHotfixProcess);
  // Cleared only while it still points here, because a later object's Awake may already have taken
  // the slot.
  if (mInstance == this) mInstance = nullptr;
}

bool LocalHotfix::running() const { return mHotfixProcess.IsRunning(); }

void LocalHotfix::Run() {
  LocalHotfix* self = mInstance;
  if (!self) return;
  // The old pass is stopped first, so two passes never run together on this object.
  self->StopRoutine(self->mHotfixProcess);
  self->mHotfixProcess = self->StartRoutine(self->Pass());
  ++self->mPasses;
}

Routine LocalHotfix::Pass() {
  while (!Addresses::ready()) co_await NextFrame();
  const std::string url = Addresses::hotfixUrl();
  if (url.empty()) co_return;

  NetHelper::Request request;
  co_await request.BeginRequest(url, kAttempts, kTimeoutMs, kMaxTextBytes);
  const std::string body = NetHelper::lastResponse().value_or(std::string());
  const int32_t status = NetHelper::lastStatus();
  request.FinishRequest();
  // A status other than 200 ends the pass even with a body; only 200 and 0 log a warning here.
  if (status != 200 || body.empty()) {
    if (status == 200 || status == 0) Log::Warning("No hot-fix text from {0}", Http::LogUrl(url));
    co_return;
  }
  Apply(body);
}

int LocalHotfix::Apply(std::string_view text) {
  // Lines split at "\n", "\r\n" or "\r"; a final line break adds no line.
  std::vector<std::string_view> lines;
  TextParse::ForEachLine(text, TextParse::LineEnds::Any, [&](std::string_view line) { lines.push_back(line); });

  int applied = 0;
  size_t i = 0;
  while (i < lines.size()) {
    const std::string name(TextParse::Trim(lines[i++]));
    if (name.empty()) break;
    const std::shared_ptr<Table> table = Table::Find(name);
    int dropped = 0;
    while (i < lines.size()) {
      const std::string_view raw = lines[i++];
      if (raw.empty()) break;  // ends the section; the next line is a name line
      const std::string_view row = TextParse::Trim(raw);
      if (row == "-") break;
      // Refused rows are still consumed up to the section's end; otherwise they would be read as
      // table names.
      if (table && !table->takesHotfix()) {
        ++dropped;
        continue;
      }
      try {
        if (table) table->Hotfix(row, false);
        else Localization::Hotfix(name, row);
      } catch (const std::exception& error) {
        Log::Error("hotfix error, {0}, {1}: {2}", name, std::string(row.substr(0, 200)), error.what());
        // Leaves Apply altogether, so later sections are not reached; if the third row throws, the
        // result is 2.
        return applied;
      }
      ++applied;
    }
    if (dropped > 0) Log::Warning("hotfix rows dropped, {0} takes no hot-fix rows ({1} rows)", name, dropped);
  }
  return applied;
}
