/*
 * Bounds a screen's wait for the server's answers, blocking input meanwhile. Await polls the
 * condition until it holds or the limit passes; AwaitReply reuses it, widening the condition with
 * a flag that a message listener sets.
 */
#include "ui/widgets/ServerWait.h"

#include <memory>
#include <string>

#include "core/Localization.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"

namespace ServerWait {

Routine Await(std::function<bool()> arrived, std::string_view what, bool* gaveUp, float limit) {
  // Copied before the wait, because the caller's text need not outlive it and the log line needs
  // it afterwards.
  const std::string name(what);
  if (gaveUp) *gaveUp = false;
  const Ref<UISystem> blocker(UISystemInputBlocker::Show(true, kBlockerFadeDelay));
  bool timedOut = false;
  co_await BoundedWait::Until(std::move(arrived), BoundedWait::Clock::Unscaled, &timedOut, limit);
  // Runs on both outcomes, ahead of the timeout branch; the blocker may have gone or begun closing
  // during the wait.
  if (UISystem* b = blocker.Get(); b && !b->closing()) b->Close(kBlockerLinger);
  if (!timedOut) co_return;
  Log::Warning("{0} did not come within {1} s; the wait gives up", name, limit);
  if (gaveUp) *gaveUp = true;
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("server_disconnect"))) box->SetButtonLayout(1);
}

Routine AwaitReply(PlayerMessage msg, std::function<bool()> arrived, std::string_view what, bool* gaveUp, bool* replied,
                   float limit) {
  if (replied) *replied = false;
  // The listener leaves with the wait, also when the routine's owner dies first.
  struct Listening {
    explicit Listening(PlayerMessage msg) : heard(std::make_shared<bool>(false)) {
      // The flag is shared and captured by value, so listener and condition each keep it alive.
      id = ServerProxyManager::worldServerProxy().OnAnyMessage.Add([msg, heard = heard](PlayerMessage got) {
        if (got == msg) *heard = true;
      });
    }
    ~Listening() { ServerProxyManager::worldServerProxy().OnAnyMessage.Remove(id); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    std::shared_ptr<bool> heard;
    int id = 0;
  };
  const Listening listening(msg);
  co_await Await([heard = listening.heard, arrived = std::move(arrived)] { return *heard || arrived(); }, what, gaveUp,
                 limit);
  // Stays false when arrived() ended the wait before the reply was heard.
  if (replied) *replied = *listening.heard;
}

}  // namespace ServerWait
