#pragma once
// UISystemMailbox: the player's mails (additive scene "Mailbox", opened by the resource
// panel's mailbox button through its type name). One row a mail, ordered once on opening:
// the mails still unread or holding attachments first, then the read and emptied ones,
// the newer first within each group. A row shows the mail's title, its date, the
// attachment icon while there is something to take, the closed or open envelope and a
// dark overlay once the mail is read and emptied; tapping it opens the mail viewer.
// Mails that arrive while the mailbox is open get no row until it opens again; rows of
// removed mails go and the others are redrawn on every Refresh (the viewer closing, the
// mailbox regaining focus, an all-mails action ending).
//
// Its 1 s tick reloads the mailbox (124 with the highest mail id held) when the server
// announced new mail, at most once every 10 s. Accept all (132), remove all (131) and
// read all (130) block input until the cache shows the change, the reply has been
// handled or 15 s passed, whichever comes first. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/PlayerMessage.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "state/LocalMailbox.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Image;
class Text;

class UISystemMailbox : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "Mailbox";
  static constexpr float kTickInterval = 1.0f;
  static constexpr float kReloadInterval = 10.0f;
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t kPreservationInDays = 30;

  using MailPtr = LocalMailbox::MailPtr;

  // One row.
  class MailEntry {
   public:
    MailEntry(GameObject& root, MailPtr mail);
    void Redraw();
    GameObject* root() const { return mRoot.Get(); }
    const MailPtr& mail() const { return mMail; }

   private:
    Ref<GameObject> mRoot;
    Ref<Text> mTitle;
    Ref<Text> mDate;
    Ref<GameObject> mAttachmentIcon;
    Ref<GameObject> mDarkOverlay;
    Ref<GameObject> mIcon;
    Ref<GameObject> mIconOpen;
    // The cache's own record: status changes show at the next redraw.
    MailPtr mMail;
  };

  // Loads the scene additively; no arguments.
  static void Show();
  // The order the rows take: a mail whose status is not 0 before one whose status is 0,
  // else the later time stamp first (compared as 64-bit times); stable.
  static bool ShownBefore(const DataStructure::MailInstance& a, const DataStructure::MailInstance& b);
  static std::vector<MailPtr> SortedMails(std::vector<MailPtr> mails);

  // Drops the rows of mails the cache no longer holds, redraws the others and sets the
  // buttons' interactivity.
  void Refresh();

  void OnButtonAcceptAll();
  void OnButtonRemoveAll();
  void OnButtonReadAll();
  void OnButtonClose();

  // ---- Read-outs --------------------------------------------------------------------------
  const std::vector<std::unique_ptr<MailEntry>>& mailEntries() const { return mMailEntries; }
  float reloadCountdown() const { return mReloadCountdown; }
  // An all-mails action is waiting.
  bool busy() const { return mBusy; }

  // The mailbox cache's listener, installed at start-up: a collect-all's rewards in the
  // loot collector. Held for the process.
  static std::shared_ptr<MailboxScreens> ScreensListener();

  static void Register();

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void BackToFocus(UISystem* prev) override;

 private:
  // The all-mails action answered by reply: nothing when no mail of the cache is concerned;
  // else the request, the wait and the Refresh.
  Routine AllMailsAction(PlayerMessage reply);
  void RefreshButtons(int obtainableRows);
  void FitLayout();

  Ref<GameObject> mLayout;
  Ref<GameObject> mMailTemplate;
  Ref<Text> mPreservationExplain;
  Ref<Button> mButtonAcceptAll;
  Ref<Button> mButtonRemoveAll;
  Ref<Button> mButtonReadAll;
  std::vector<std::unique_ptr<MailEntry>> mMailEntries;
  float mReloadCountdown = 0.0f;
  float mReloadInterval = kReloadInterval;
  bool mBusy = false;
};
