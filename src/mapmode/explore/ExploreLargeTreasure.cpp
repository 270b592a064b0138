/*
 * Turns the server's answer about the chest into one of two outcomes: the chest opens, or a notice
 * appears and it stays shut. HandleRealmOpenTreasure lets Opened consume the reader and calls Open
 * only when that returns true.
 */
#include "mapmode/explore/ExploreLargeTreasure.h"

#include <cstdint>

#include "core/Localization.h"
#include "net/NetReader.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "ui/framework/UISystemPopupBox.h"

void ExploreLargeTreasure::Register() { ComponentRegistry::Register<ExploreLargeTreasure>("ExploreLargeTreasure"); }

bool ExploreLargeTreasure::Opened(NetReader& reader) {
  const std::size_t size = reader.Remaining();
  if (size == 0) return true;
  // A body of 1 to 3 bytes stops here, so ReadI32 runs only with a full four bytes left.
  if (size < sizeof(int32_t)) {
    Log::Warning("ExploreLargeTreasure: a reply of {0} bytes holds no result; the chest stays closed.", size);
    return false;
  }
  const int32_t result = reader.ReadI32();
  if (result != 0) Log::Warning("ExploreLargeTreasure: the server refused the chest ({0}).", result);
  return result == 0;
}

void ExploreLargeTreasure::HandleRealmOpenTreasure(NetReader& reader) {
  // Tested before the body is read, so a repeated reply neither restarts the opening nor shows the
  // refusal notice.
  if (opening()) return;
  if (!Opened(reader)) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(kRefusedTextKey))) box->SetButtonLayout(1);
    return;
  }
  Open();
}
