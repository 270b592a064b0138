/*
 * Builds the mailbox's rows once from a sorted copy of the cache and afterwards only prunes and
 * redraws them. PostInit clones a template for each mail; Refresh drops the rows whose record the
 * cache has let go, then sets the list's height and the buttons. The three all-mails buttons share
 * one routine, driven by a small table of requests and filters, and mBusy lets one action run at a
 * time. Tick asks the server for new mail at a limited rate. What counts as done is read from the
 * cache rather than from a reply.
 */
#include "guild/UISystemMailbox.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "guild/UISystemMailViewer.h"
#include "model/GeneralHelper.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace mailbox {

using DataStructure::MailInstance;
using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;

// Looks at the cache, not at the rows, and skips null entries. An empty cache gives false, which
// greys a button or ends an action before it sends anything.
bool AnyMail(const std::function<bool(const MailInstance&)>& test) {
  const auto& mails = LocalMailbox::mails();
  return std::any_of(mails.begin(), mails.end(), [&test](const LocalMailbox::MailPtr& m) { return m && test(*m); });
}

bool Obtainable(const MailInstance& m) { return m.Obtainable(); }
// The exact complement of Obtainable, so at any moment a mail falls under accept all or remove
// all, not both.
bool NotObtainable(const MailInstance& m) { return !m.Obtainable(); }
bool Unread(const MailInstance& m) { return !m.IsRead(); }

// One all-mails action: what it applies to (no such mail, nothing is sent), its request
// and the words of its log line.
struct MailsAction {
  // Both the reply the wait listens for and the key ActionOf searches by.
  PlayerMessage message;
  // Used twice: before sending, to see whether there is anything to do, and afterwards, to see
  // whether it is done. An action has therefore succeeded once this is false for every mail in the
  // cache.
  bool (*appliesTo)(const MailInstance&);
  void (*send)(bool blockInput);
  // A noun phrase, because the warning sets it into "left {0} undone".
  const char* what;
};

constexpr MailsAction kAcceptAll{PlayerMessage::MailAcceptAll, &Obtainable, &ServerRequest::MailAcceptAll,
                                 "the mails' attachments"};
constexpr MailsAction kRemoveAll{PlayerMessage::MailRemoveAll, &NotObtainable, &ServerRequest::MailRemoveAll,
                                 "the removal of the emptied mails"};
constexpr MailsAction kReadAll{PlayerMessage::MailReadAll, &Unread, &ServerRequest::MailReadAll,
                               "the reading of every mail"};

// The action answered by the reply (read all for any other).
const MailsAction& ActionOf(PlayerMessage reply) {
  // Read all is missing from the loop because it is the fallback. The returned reference names a
  // namespace constant, so a routine may keep it across its wait.
  for (const MailsAction* action : {&kAcceptAll, &kRemoveAll})
    if (action->message == reply) return *action;
  return kReadAll;
}

class LootListener : public MailboxScreens {
 public:
  void ShowLootCollector(const std::string& title, const std::vector<MerchInfo>& rewards) override {
    // The collector is handed a copy, so the caller's list stays as it was.
    std::vector<MerchInfo> shown = rewards;
    (void)UISystemExpeditionLootCollector::Show(title, &shown, nullptr, true);
  }
};

}  // namespace mailbox

namespace mb = mailbox;

// ---- Row ----------------------------------------------------------------------------------

UISystemMailbox::MailEntry::MailEntry(GameObject& root, MailPtr mail) : mRoot(&root), mMail(std::move(mail)) {
  mTitle = mb::At<Text>(&root, "Title");
  mDate = mb::At<Text>(&root, "Date");
  mAttachmentIcon = mb::Child(&root, "Attachment");
  mDarkOverlay = mb::Child(&root, "DarkOverlay");
  mIcon = mb::Child(&root, "Icon");
  mIconOpen = mb::Child(&root, "Icon_Open");
  // The bubble is tied to this mail's id. Refresh takes it off again before it destroys the row.
  if (mMail) BubbleManager::AddBubble(root.Find("BubbleRoot"), BubbleCondition::MailSpecific, mMail->mID);
  if (Button* button = root.GetComponent<Button>()) {
    // The click keeps the id rather than the record and asks the cache at each tap, so tapping a
    // row whose mail is gone opens nothing.
    const int32_t id = mMail ? mMail->mID : 0;
    button->onClick().AddListener(Ref<Object>(&root), [id] {
      if (const auto held = LocalMailbox::GetMail(id)) UISystemMailViewer::Show(*held);
    });
  }
}

void UISystemMailbox::MailEntry::Redraw() {
  if (!mMail) return;
  const DataStructure::MailInstance& mail = *mMail;
  mb::SetText(mTitle, GeneralHelper::GetMailTitle(mail));
  mb::SetText(mDate, StringHelper::DateString(mail.mTimestamp));
  // Needs both tests: a mail whose attachments were taken still has them in its record.
  mb::SetShown(mAttachmentIcon, GeneralHelper::MailHasAttachment(mail) && mail.Obtainable());
  mb::SetShown(mIcon, !mail.IsRead());
  mb::SetShown(mIconOpen, mail.IsRead());
  // The same status test that ShownBefore sorts by. Rows are not sorted again, so a mail emptied
  // while the mailbox is open darkens where it stands.
  mb::SetShown(mDarkOverlay, mail.mStatus == 0);
}

// ---- Screen -------------------------------------------------------------------------------

void UISystemMailbox::Register() {
  auto registration = ComponentRegistry::Register<UISystemMailbox>("UISystemMailbox");
  UISystem::AddProperties(registration);
  RegisteredScreen::RegisterShow("UISystemMailbox", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

std::shared_ptr<MailboxScreens> UISystemMailbox::ScreensListener() {
  static const auto listener = std::make_shared<mb::LootListener>();
  return listener;
}

void UISystemMailbox::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// An open mail of time 100 comes before a finished one of time 900, while of two open mails 900
// comes before 100. Equal status and time give false both ways, as a sort's comparison must, and
// leave the tie to the stable sort.
bool UISystemMailbox::ShownBefore(const DataStructure::MailInstance& a, const DataStructure::MailInstance& b) {
  const bool aOpen = a.mStatus != 0;
  const bool bOpen = b.mStatus != 0;
  if (aOpen != bOpen) return aOpen;
  // Whole 64-bit times: a difference cut to 32 bits would turn far-apart mails around.
  return a.mTimestamp > b.mTimestamp;
}

std::vector<UISystemMailbox::MailPtr> UISystemMailbox::SortedMails(std::vector<MailPtr> mails) {
  // Nulls go first because the comparison dereferences both sides. The vector is the function's
  // own copy, so the cache keeps its order.
  std::erase(mails, nullptr);
  std::stable_sort(mails.begin(), mails.end(), [](const MailPtr& a, const MailPtr& b) { return ShownBefore(*a, *b); });
  return mails;
}

void UISystemMailbox::Init() {
  GameObject* root = &gameObject();
  mLayout = mb::Child(root, "Window/Content/Scroll/Viewport/Layout");
  mMailTemplate = mb::Child(mLayout.Get(), "Template");
  // Hidden so that it is not counted among the active children FitLayout measures. PostInit
  // therefore has to activate each clone.
  mb::SetShown(mMailTemplate, false);
  mPreservationExplain = mb::At<Text>(root, "Window/Content/Explain");
  mButtonAcceptAll = mb::At<Button>(root, "Window/ButtonLayout/ButtonAcceptAll");
  mButtonRemoveAll = mb::At<Button>(root, "Window/ButtonLayout/ButtonRemoveAll");
  mButtonReadAll = mb::At<Button>(root, "Window/ButtonLayout/ButtonReadAll");
  WidgetRefs::SetCaption(root, "Window/Title", "mailbox_title");
  WidgetRefs::SetCaption(root, "Window/ButtonLayout/ButtonAcceptAll/Label", "mailbox_accept_all");
  WidgetRefs::SetCaption(root, "Window/ButtonLayout/ButtonRemoveAll/Label", "mailbox_remove_all");
  WidgetRefs::SetCaption(root, "Window/ButtonLayout/ButtonReadAll/Label", "mailbox_read_all");
  WidgetRefs::SetCaption(root, "Window/Content/Empty", "mailbox_empty");

  const Ref<Object> self(this);
  for (const char* path : {"Window/ButtonClose", "Background"})
    if (Button* button = root->GetComponentAt<Button>(path))
      button->onClick().AddListener(self, [this] { OnButtonClose(); });
  if (Button* button = mButtonAcceptAll.Get()) button->onClick().AddListener(self, [this] { OnButtonAcceptAll(); });
  if (Button* button = mButtonRemoveAll.Get()) button->onClick().AddListener(self, [this] { OnButtonRemoveAll(); });
  if (Button* button = mButtonReadAll.Get()) button->onClick().AddListener(self, [this] { OnButtonReadAll(); });
}

void UISystemMailbox::PostInit() {
  // The number of days only fills the text; nothing in this class removes a mail by its age.
  mb::SetText(mPreservationExplain, TextFormat::Format(Localization::Get("mailbox_preservation"), kPreservationInDays));
  GameObject* layout = mLayout.Get();
  GameObject* rowTemplate = mMailTemplate.Get();
  if (layout && rowTemplate) {
    for (const MailPtr& mail : SortedMails(LocalMailbox::mails())) {
      GameObject* row = Instantiate(*rowTemplate, layout);
      row->SetName(TextFormat::Format("Mail{0}", mail->mID));
      row->SetActive(true);
      mMailEntries.push_back(std::make_unique<MailEntry>(*row, mail));
    }
  }
  Refresh();
}

void UISystemMailbox::Refresh() {
  int obtainable = 0;
  // One pass prunes, redraws and counts. The predicate runs exactly once for each entry, so the
  // count is right despite being a side effect.
  std::erase_if(mMailEntries, [&obtainable](const std::unique_ptr<MailEntry>& entry) {
    const MailPtr& mail = entry->mail();
    // The cache's record itself: an id held again after a removal is another mail.
    if (!mail || LocalMailbox::GetMail(mail->mID) != mail) {
      // A null root means the row's object is already gone; the entry is erased all the same.
      if (GameObject* root = entry->root()) {
        BubbleManager::RemoveBubble(root->Find("BubbleRoot"));
        GameObject::Destroy(root);
      }
      return true;
    }
    entry->Redraw();
    if (mail->Obtainable()) ++obtainable;
    return false;
  });
  FitLayout();
  mb::SetShown(mb::Child(&gameObject(), "Window/Content/Empty"), mMailEntries.empty());
  RefreshButtons(obtainable);
}

void UISystemMailbox::FitLayout() {
  GameObject* layout = mLayout.Get();
  auto* group = layout ? layout->GetComponent<HorizontalOrVerticalLayoutGroup>() : nullptr;
  auto* rect = layout ? layout->GetComponent<RectTransform>() : nullptr;
  if (!group || !rect) return;
  // The list is as tall as its rows, so the scroll view scrolls over all of them.
  const auto rows = group->ActiveChildren();
  // Two vertical paddings of 10, three rows of 100 and a spacing of 5 give 20 + 300 + 2 * 5 = 330.
  float height = group->padding().z + group->padding().w;
  for (const RectTransform* row : rows) height += row->sizeDelta().y;
  // The test matters: size() is unsigned, and 0 - 1 would wrap to a huge count of gaps.
  if (!rows.empty()) height += group->spacing() * static_cast<float>(rows.size() - 1);
  rect->SetSizeDelta({rect->sizeDelta().x, height});
  // Comes after the new size is set, so the rows are placed within the final height.
  group->Rebuild();
}

// Accept all goes by the rows Refresh counted, the other two by the whole cache, which may already
// hold mails that have no row yet.
void UISystemMailbox::RefreshButtons(int obtainableRows) {
  ExtensionFunctions::SetInteractable(mButtonAcceptAll.Get(), obtainableRows > 0);
  ExtensionFunctions::SetInteractable(mButtonRemoveAll.Get(), mb::AnyMail(&mb::NotObtainable));
  ExtensionFunctions::SetInteractable(mButtonReadAll.Get(), mb::AnyMail(&mb::Unread));
}

void UISystemMailbox::Tick(float deltaTime) {
  // The countdown runs from the opening, but never banks more than one interval and a
  // tick: a mailbox left open for long still reloads at most once every interval.
  mReloadCountdown = std::min(mReloadCountdown + deltaTime, mReloadInterval + kTickInterval);
  // The comparison is strict. With ticks of 1 s the countdown first passes 10 at the 11th tick; a
  // reload then leaves 1, and the next can follow ten ticks later. After an hour without news it
  // stands at the cap of 11, so new mail is fetched at the next tick.
  if (!LocalMailbox::NeedReload() || mReloadCountdown <= mReloadInterval) return;
  mReloadCountdown -= mReloadInterval;
  ServerRequest::MailLoad(LocalMailbox::GetMaxMailID(), true);
}

void UISystemMailbox::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  Refresh();
}

void UISystemMailbox::OnButtonAcceptAll() {
  // mBusy is shared by the three buttons: while one action waits, taps on any of them are dropped,
  // not queued.
  if (!mBusy) (void)StartRoutine(AllMailsAction(PlayerMessage::MailAcceptAll));
}

void UISystemMailbox::OnButtonRemoveAll() {
  if (!mBusy) (void)StartRoutine(AllMailsAction(PlayerMessage::MailRemoveAll));
}

void UISystemMailbox::OnButtonReadAll() {
  if (!mBusy) (void)StartRoutine(AllMailsAction(PlayerMessage::MailReadAll));
}

Routine UISystemMailbox::AllMailsAction(PlayerMessage reply) {
  const mb::MailsAction& action = mb::ActionOf(reply);
  // Tested before mBusy is raised, so this early exit leaves the flag down.
  if (!mb::AnyMail(action.appliesTo)) co_return;
  mBusy = true;
  // False because the wait below blocks input itself and has an end of its own.
  action.send(false);
  bool gaveUp = false;
  bool replied = false;
  // The wait's condition gets a copy of the function pointer. It turns true once no mail matches:
  // with three mails to take, only after the cache has marked all three.
  const auto appliesTo = action.appliesTo;
  co_await ServerWait::AwaitReply(
      reply, [appliesTo] { return !mb::AnyMail(appliesTo); }, action.what, &gaveUp, &replied);
  mBusy = false;
  if (replied && mb::AnyMail(appliesTo))
    Log::Warning("the server's answer left {0} undone; the mailbox shows the mails as they are", action.what);
  // A wait that gave up has told the player the server did not answer; an answer that
  // left attachments to take says nothing of a finish (its loot collector shows what came).
  if (reply == PlayerMessage::MailAcceptAll && !gaveUp && !mb::AnyMail(appliesTo))
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("mail_attachment_accept_finish")))
      box->SetButtonLayout(1);
  // Runs on every outcome, a wait that gave up included, so rows and buttons match whatever the
  // cache now holds.
  Refresh();
}

void UISystemMailbox::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
