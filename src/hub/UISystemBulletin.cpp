/*
 * Shows server bulletin text as a popup list of sections that fold open and shut. Show creates the
 * popup from its template and passes the text to Setup, which makes one entry per parsed section.
 * Each entry sizes itself in a routine that runs on the popup, then has the popup add up all entry
 * heights again, so a toggle in one entry resizes the whole scroll content. Init has to find the
 * list and the entry template before Setup can build anything.
 */
#include "hub/UISystemBulletin.h"

#include <algorithm>

#include "core/Localization.h"
#include "hub/BulletinText.h"
#include "login/LoginHooks.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"

void UISystemBulletin::Register() {
  auto registration = ComponentRegistry::Register<UISystemBulletin>("UISystemBulletin");
  UISystem::AddProperties(registration)
      .EntryPoint("Setup", &UISystemBulletin::Setup)
      .EntryPoint("OnButtonOK", &UISystemBulletin::OnButtonOK);
}

// Returns null when the template can't be loaded or its root has no popup component; in the second
// case the new object is destroyed so that no unusable copy stays on screen.
UISystemBulletin* UISystemBulletin::Show(const std::string& text) {
  std::shared_ptr<const Template> source = Resources::Load(kTemplatePath);
  GameObject* object = source ? Instantiate(source) : nullptr;
  UISystemBulletin* popup = object ? object->GetComponent<UISystemBulletin>() : nullptr;
  if (!popup) {
    Log::Error("UISystemBulletin: {0} has no bulletin popup", kTemplatePath);
    if (object) Object::Destroy(object);
    return nullptr;
  }
  popup->Setup(text);
  return popup;
}

void UISystemBulletin::Init() {
  GameObject& root = gameObject();
  mLayout = root.GetComponentAt<RectTransform>("Window/Scroll/Viewport/Content");
  if (GameObject* content = root.Find("Window/Scroll/Viewport/Content")) mTemplate = content->Find("Template");
  // The template stays inactive as a source for copies, so Setup has to activate each copy itself.
  if (GameObject* entry = mTemplate.Get()) entry->SetActive(false);
  if (Button* ok = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonOK(); });
  if (Button* background = root.GetComponentAt<Button>("Background"))
    background->onClick().AddListener(Ref<Object>(this), [this] { OnButtonOK(); });
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("bulletin_title"));
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonOK/Label"))
    label->SetText(Localization::Get("ok"));
  mAnimator = root.GetComponent<Animator>();
  if (GameObject* window = root.Find("Window")) window->GetOrAddComponent<CanvasGroup>()->SetAlpha(0.0f);
}

// Adds to the existing entries without clearing them, so a second call would append its sections
// below the first ones.
void UISystemBulletin::Setup(const std::string& text) {
  GameObject* entryTemplate = mTemplate.Get();
  RectTransform* layout = mLayout.Get();
  if (!entryTemplate || !layout) {
    Log::Error("UISystemBulletin: the list or its template is missing");
    return;
  }
  for (const BulletinText::Section& section : BulletinText::Parse(text)) {
    GameObject* object = Instantiate(*entryTemplate, &layout->gameObject());
    object->SetActive(true);
    auto entry = std::make_unique<BulletinEntry>(object, this);
    BulletinEntry* added = entry.get();
    // The entry is stored before its Setup because the routine started there ends in
    // RefreshContentSize, which counts only what is in mEntries. Holding it by pointer keeps its
    // address fixed as the vector grows, which the click listeners that captured it rely on.
    mEntries.push_back(std::move(entry));
    added->Setup(section.expanded, section.timestamp, section.title, section.body, section.link);
  }
  // This first pass uses the heights the copies came with; each entry's routine corrects the total
  // a frame later.
  RefreshContentSize();
}

void UISystemBulletin::OnButtonOK() {
  // The OK button and the background both lead here, so the check keeps a second click from
  // starting another close.
  if (!closing()) Close(2.0f);
}

// Content height is the group's two vertical paddings plus every entry's current height: paddings
// of 10 and 10 with entries of 80 and 300 give 400. With no entries only the padding remains.
void UISystemBulletin::RefreshContentSize() {
  RectTransform* layout = mLayout.Get();
  if (!layout) return;
  LayoutGroup* group = layout->gameObject().GetComponent<LayoutGroup>();
  float height = group ? group->padding().z + group->padding().w : 0.0f;
  for (const std::unique_ptr<BulletinEntry>& entry : mEntries)
    if (RectTransform* rect = entry->root()) height += rect->sizeDelta().y;
  layout->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  if (group) group->Rebuild();
}

void UISystemBulletin::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemBulletin::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

// ---- BulletinEntry ------------------------------------------------------------------

UISystemBulletin::BulletinEntry::BulletinEntry(GameObject* object, UISystemBulletin* owner) : mOwner(owner) {
  mRoot = object->GetComponent<RectTransform>();
  mTitle = object->GetComponentAt<Text>("Title");
  mContent = object->GetComponentAt<Text>("Content");
  mCollapsedLabel = object->GetComponentAt<Image>("Title/Collapsed");
  mExpandedLabel = object->GetComponentAt<Image>("Title/Expanded");
  // The popup owns the entries and outlives their objects' listeners.
  if (Button* title = object->GetComponentAt<Button>("Title"))
    title->onClick().AddListener(Ref<Object>(owner), [this] { Toggle(); });
  if (Button* content = object->GetComponentAt<Button>("Content"))
    content->onClick().AddListener(Ref<Object>(owner), [this] { OnContentClick(); });
}

void UISystemBulletin::BulletinEntry::Setup(bool expanded, int64_t timestamp, const std::string& title,
                                            const std::string& body, const std::string& link) {
  (void)timestamp;
  mExpanded = expanded;
  mTitleString = title;
  mContentString = body;
  mLinkString = link;
  // The server's text shows as written: escaped before the rich-text label sees it,
  // then its time markers put in the device's time.
  if (Text* content = mContent.Get())
    content->SetText(StringHelper::ReplaceServerTimeString(TextParse::EscapeRichText(mContentString)));
  RefreshTitle();
  // The entry is no component itself, so the popup runs its routine.
  mOwner->StartRoutine(RefreshExpansion());
}

void UISystemBulletin::BulletinEntry::RefreshTitle() {
  if (Text* title = mTitle.Get()) title->SetText(TextParse::EscapeRichText(mTitleString));
  if (Image* icon = mExpandedLabel.Get()) icon->SetEnabled(mExpanded);
  if (Image* icon = mCollapsedLabel.Get()) icon->SetEnabled(!mExpanded);
}

void UISystemBulletin::BulletinEntry::Toggle() {
  mExpanded = !mExpanded;
  RefreshTitle();
  mOwner->StartRoutine(RefreshExpansion());
}

void UISystemBulletin::BulletinEntry::OnContentClick() {
  // A section without a link ignores clicks on its body.
  if (!mLinkString.empty()) (void)LoginHooks::OpenServerUrl(mLinkString, "bulletin");
}

// Sets the entry's height in two steps: the body is switched on or off at once, and measured a
// frame later. mExpanded is read again after the wait, so when two quick toggles leave two
// routines pending, both settle on the latest state.
Routine UISystemBulletin::BulletinEntry::RefreshExpansion() {
  if (Text* content = mContent.Get()) content->SetEnabled(mExpanded);
  co_await NextFrame();
  RectTransform* root = mRoot.Get();
  // The row may have been destroyed during the wait, so it is looked up only now.
  if (!root) co_return;
  float height = titleHeight;
  if (mExpanded) {
    float body = 0.0f;
    if (Text* content = mContent.Get()) {
      auto* rect = content->gameObject().GetComponent<RectTransform>();
      // The preferred height depends on where lines wrap, so the body's own width is used, or the
      // row's if the body has no rect.
      const float width = rect ? rect->rect().width : root->rect().width;
      body = content->GetPreferredHeight(width);
      if (rect) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, body);
    }
    // A collapsed row keeps titleHeight alone. If titleHeight were 60 and padding 20, a body of
    // 200 would make the open row 280.
    height = titleHeight + body + padding;
  }
  root->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  mOwner->RefreshContentSize();
}
