#pragma once
// UISystemMailViewer: one mail (additive scene "MailViewer", opened from a mailbox row with
// the mail's id; the viewer shows the mailbox cache's own record of that id, so status
// changes the cache makes show at the next redraw). Its title, body and date, and the
// attachments in slot order with an accept button while they are still to take; a mail
// with four empty slots shows neither list nor button. Opening an unread mail sends one
// read (127). Accept sends 128, blocking input until its reply, whose handler redraws the
// attachments from the status the server's mail update (126) set before it. Delete is
// refused with "mail_remove_Obtainable" while attachments remain; otherwise it sends 129
// and blocks input until the mail is gone, the reply has been handled or 15 s passed,
// and closes the viewer once the mail is gone. Closing refreshes an open mailbox when the
// cache changed meanwhile. Main thread only.

#include <cstdint>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "state/LocalMailbox.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIModuleMerchandiseListing;

class UISystemMailViewer : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MailViewer";
  static constexpr float kCloseLinger = 2.0f;

  // Shows the mail of the cache with this mail's id.
  static void Show(const DataStructure::MailInstance& mail);
  static void Show(int32_t mailID);

  void OnButtonAccept();
  void OnButtonDelete();
  void OnButtonClose();

  void HandleMailRead(NetReader& reader);
  void HandleMailAcceptAttachment(NetReader& reader);

  // ---- Read-outs --------------------------------------------------------------------------
  const LocalMailbox::MailPtr& mail() const { return mMail; }
  int64_t lastMailBoxRefresh() const { return mLastMailBoxRefresh; }
  bool deleting() const { return mDeleting; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshAttachments();
  Routine Delete();
  void CloseViewer();

  // The id Show was given; the record is looked up when the viewer starts.
  static inline int32_t mMailID = 0;

  LocalMailbox::MailPtr mMail;
  Ref<Text> mTitle;
  Ref<Text> mContent;
  Ref<Text> mDate;
  Ref<Button> mButtonAccept;
  Ref<Text> mButtonAcceptLabel;
  Ref<GameObject> mButtonAcceptFrame;
  Ref<Button> mButtonDelete;
  Ref<Text> mButtonDeleteLabel;
  Ref<GameObject> mAttachmentRoot;
  Ref<UIModuleMerchandiseListing> mAttachmentList;
  int64_t mLastMailBoxRefresh = 0;
  bool mDeleting = false;
};
