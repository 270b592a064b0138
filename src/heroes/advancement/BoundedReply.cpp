/*
 * Adds up tick time while a request is pending and, at the limit, ends the wait with a log entry,
 * closed blockers and a popup.
 */
#include "heroes/advancement/BoundedReply.h"

#include "core/Localization.h"
#include "platform/Log.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"

bool BoundedReply::Advance(float seconds, std::string_view owner, const char* popupKey) {
  if (!mWaiting) return false;
  mWaited += seconds;
  if (mWaited < kTimeout) return false;
  // Cleared first, so the next tick returns early and the popup appears once.
  mWaiting = false;
  Log::Warning("{0}: no reply within {1} s, the request is given up", owner, kTimeout);
  UISystemInputBlocker::CloseEvery(0.0f);
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(popupKey), true)) box->SetButtonLayout(1);
  return true;
}
