#include "ui/widgets/ServerWait.h"

#include <string>

#include "core/Localization.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"

namespace ServerWait {

Routine Await(std::function<bool()> arrived, std::string_view what, bool* gaveUp, float limit) {
  const std::string name(what);
  if (gaveUp) *gaveUp = false;
  const Ref<UISystem> blocker(UISystemInputBlocker::Show(true, kBlockerFadeDelay));
  bool timedOut = false;
  co_await BoundedWait::Until(std::move(arrived), BoundedWait::Clock::Unscaled, &timedOut, limit);
  if (UISystem* b = blocker.Get(); b && !b->closing()) b->Close(kBlockerLinger);
  if (!timedOut) co_return;
  Log::Warning("{0} did not come within {1} s; the wait gives up", name, limit);
  if (gaveUp) *gaveUp = true;
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("server_disconnect"))) box->SetButtonLayout(1);
}

}  // namespace ServerWait
