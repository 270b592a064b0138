/*
 * Fills the single-mail window from the mailbox cache and turns its buttons into server requests.
 * Show leaves the mail's id in a static and loads the scene; Init then binds widgets, clicks and
 * reply handlers, and PostInit looks the record up and draws it. No handler here reads a reply's
 * body: the redraw after an accept goes by the status found in the shared record. Deletion runs as
 * a routine that waits for the cache to drop the id, and both it and the close button end in
 * CloseViewer.
 */
#include "guild/UISystemMailViewer.h"

#include <span>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "guild/UISystemMailbox.h"
#include "model/GeneralHelper.h"
#include "model/ServerRequestProgress.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace mail_viewer {
using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;
}  // namespace mail_viewer

namespace mv = mail_viewer;

void UISystemMailViewer::Register() {
  auto registration = ComponentRegistry::Register<UISystemMailViewer>("UISystemMailViewer");
  UISystem::AddProperties(registration);
  // The first argument is the mail's id.
  RegisteredScreen::RegisterShow("UISystemMailViewer",
                                 [](const RegisteredScreen::ShowArguments& arguments) { Show(arguments.value0); });
}

void UISystemMailViewer::Show(const DataStructure::MailInstance& mail) { Show(mail.mID); }

// The scene load carries no arguments, so the id waits in the static until PostInit reads it; a
// second call before then replaces the first id.
void UISystemMailViewer::Show(int32_t mailID) {
  mMailID = mailID;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemMailViewer::Init() {
  GameObject* root = &gameObject();
  mTitle = mv::At<Text>(root, "Window/Title/Text");
  mContent = mv::At<Text>(root, "Window/Content/Text");
  mDate = mv::At<Text>(root, "Window/Date");
  mAttachmentRoot = mv::Child(root, "Window/Attachment");
  mAttachmentList = mv::At<UIModuleMerchandiseListing>(root, "Window/Attachment/Layout");
  mButtonAcceptFrame = mv::Child(root, "Window/Buttons/ButtonFrame");
  mButtonAccept = mv::At<Button>(root, "Window/Buttons/ButtonFrame/ButtonAccept");
  mButtonAcceptLabel = mv::At<Text>(root, "Window/Buttons/ButtonFrame/ButtonAccept/Label");
  mButtonDelete = mv::At<Button>(root, "Window/Buttons/ButtonFrameDelete/ButtonDelete");
  mButtonDeleteLabel = mv::At<Text>(root, "Window/Buttons/ButtonFrameDelete/ButtonDelete/Label");
  WidgetRefs::SetCaption(root, "Window/Attachment/Caption", "mail_attachment_caption");

  const Ref<Object> self(this);
  for (const char* path : {"Window/ButtonClose", "Background"})
    if (Button* button = root->GetComponentAt<Button>(path))
      button->onClick().AddListener(self, [this] { OnButtonClose(); });
  if (Button* button = mButtonAccept.Get()) button->onClick().AddListener(self, [this] { OnButtonAccept(); });
  if (Button* button = mButtonDelete.Get()) button->onClick().AddListener(self, [this] { OnButtonDelete(); });

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::MailRead, this, &UISystemMailViewer::HandleMailRead);
  world.Subscribe(PlayerMessage::MailAcceptAttachment, this, &UISystemMailViewer::HandleMailAcceptAttachment);
  // The baseline CloseViewer compares with. It is taken before PostInit sends the read request, so
  // a cache change caused by that read counts as later.
  mLastMailBoxRefresh = LocalMailbox::lastUpdateTime();
}

void UISystemMailViewer::PostInit() {
  mMail = LocalMailbox::GetMail(mMailID);
  if (!mMail) {
    // Removed between the tap and the viewer's start: nothing to show.
    Log::Warning("the mail {0} is no longer in the mailbox; the viewer closes", mMailID);
    // No linger, as nothing has been drawn. The return keeps the code below from dereferencing the
    // null record, and the button handlers test for it too.
    Close(0.0f);
    return;
  }
  const DataStructure::MailInstance& mail = *mMail;
  mv::SetText(mTitle, GeneralHelper::GetMailTitle(mail));
  mv::SetText(mContent, GeneralHelper::GetMailText(mail));
  mv::SetText(mDate, StringHelper::DateString(mail.mTimestamp));
  mv::SetText(mButtonDeleteLabel, Localization::Get("mail_attachment_delete"));
  RefreshAttachments();
  if (!mail.IsRead()) ServerRequest::MailRead(mail, false);
}

// Runs at the start and again on every accept reply. The reply handler is subscribed in Init,
// before the record is looked up, hence the null test.
void UISystemMailViewer::RefreshAttachments() {
  if (!mMail) return;
  const DataStructure::MailInstance& mail = *mMail;
  const bool any = GeneralHelper::MailHasAttachment(mail);
  mv::SetShown(mAttachmentRoot, any);
  mv::SetShown(mButtonAcceptFrame, any);
  if (!any) return;
  if (UIModuleMerchandiseListing* list = mAttachmentList.Get())
    list->Setup(std::span<const MerchInfo>(mail.mAttachments), true);
  // Taken attachments stay listed: once Obtainable turns false the button remains in sight but
  // greyed, with the "accepted" caption.
  ExtensionFunctions::SetInteractable(mButtonAccept.Get(), mail.Obtainable());
  mv::SetText(mButtonAcceptLabel,
              Localization::Get(mail.Obtainable() ? "mail_attachment_accept" : "mail_attachment_accepted"));
}

// No redraw is needed, since nothing this viewer draws asks IsRead.
void UISystemMailViewer::HandleMailRead(NetReader&) { Log::Info("HandleMailRead"); }

void UISystemMailViewer::HandleMailAcceptAttachment(NetReader&) { RefreshAttachments(); }

void UISystemMailViewer::OnButtonAccept() {
  // Repeats the conditions that grey or hide the button, because the method is public and the
  // record may have changed since the last redraw.
  if (!mMail || !mMail->Obtainable() || !GeneralHelper::MailHasAttachment(*mMail)) return;
  ServerRequest::MailAcceptAttachment(*mMail, true);
}

void UISystemMailViewer::OnButtonDelete() {
  // mDeleting makes a second tap do nothing while the first deletion still waits.
  if (!mMail || mDeleting) return;
  if (GeneralHelper::MailHasAttachment(*mMail) && mMail->Obtainable()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("mail_remove_Obtainable")))
      box->SetButtonLayout(1);
    return;
  }
  (void)StartRoutine(Delete());
}

Routine UISystemMailViewer::Delete() {
  mDeleting = true;
  // Copied so that the wait's condition asks the cache by value and touches no member of the
  // viewer.
  const int32_t id = mMail->mID;
  // The wait below blocks input; a blocker bound to the reply alone would have no end.
  ServerRequest::MailRemove(*mMail, false);
  bool gaveUp = false;
  bool replied = false;
  co_await ServerWait::AwaitReply(
      PlayerMessage::MailRemove, [id] { return LocalMailbox::GetMail(id) == nullptr; }, "the mail's removal", &gaveUp,
      &replied);
  // Lowered before the outcome is judged, so a mail that was kept can be deleted with another tap.
  mDeleting = false;
  // The cache decides, not the reply: an id that is gone closes the viewer even when no reply was
  // noted.
  if (LocalMailbox::GetMail(id)) {
    // The server kept the mail (or did not answer, which the wait has told the player):
    // the viewer stays on it.
    if (replied) Log::Warning("the server kept the mail {0}; the viewer stays open", id);
    co_return;
  }
  Log::Info("remove mail complete");
  CloseViewer();
}

void UISystemMailViewer::OnButtonClose() { CloseViewer(); }

void UISystemMailViewer::CloseViewer() {
  // The close button and the end of Delete can both arrive here; the second call does nothing.
  if (closing()) return;
  Close(kCloseLinger);
  // With a baseline of 100, an update at 105 refreshes the mailbox and an unchanged 100 does not.
  // A mailbox that is itself closing is left alone.
  if (LocalMailbox::lastUpdateTime() > mLastMailBoxRefresh)
    if (UISystemMailbox* mailbox = UISystem::Get<UISystemMailbox>(); mailbox && !mailbox->closing()) mailbox->Refresh();
}
