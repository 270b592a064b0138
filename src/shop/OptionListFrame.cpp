#include "shop/OptionListFrame.h"

void OptionListFrame::ClearEntries() {
  for (const auto& entry : mEntries) entry->Destroy();
  mEntries.clear();
}
