/*
 * Copies a hidden template into entries, then keeps three things in step: the scroll position, the
 * current index and the look of the entries. Tick reads the position and makes the nearest
 * unlocked entry current; SelectIndex and a tap go the other way, setting the index first and
 * moving the view to it. Each of these paths changes the index through SetCurrentIndex, which
 * raises the event, and Refresh then derives scale, mask and caption from index and position.
 * Callers name entries by tabIndex, while the code inside works with the view index, the place in
 * mChildren.
 */
#include "ui/widgets/UIModuleBanner.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/ABM.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/LayoutGroup.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "ui/framework/PointerHandler.h"

GameObject* UIModuleBanner::Entry::gameObject() const { return mObject.Get(); }

RawImage* UIModuleBanner::Entry::icon() const { return mIcon.Get(); }

void UIModuleBanner::Entry::SetLocked(bool locked) {
  // Kept even when the entry has no "Lock" child, because Tick and OnEntryTap decide by this flag
  // and not by the overlay.
  mLocked = locked;
  if (GameObject* lock = mLock.Get()) lock->SetActive(locked);
}

void UIModuleBanner::Entry::SetText(const std::string& text) {
  if (Text* caption = mText.Get()) {
    caption->SetText(text);
    caption->gameObject().SetActive(true);
  }
}

void UIModuleBanner::Entry::SetActive(bool active) {
  mActive = active;
  if (GameObject* mask = mMask.Get()) mask->SetActive(!active);
}

void UIModuleBanner::Init() { SetUp(); }

void UIModuleBanner::SetUp() {
  if (!mSetUp) {
    mSetUp = true;
    mRoot = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
    // Both read-outs are optional texts on the parent; Tick skips the ones not found.
    if (GameObject* parent = gameObject().parent()) {
      mPositionReadout = Ref<Text>(parent->GetComponentAt<Text>("HorizontalNormalizedPosition"));
      mIndexReadout = Ref<Text>(parent->GetComponentAt<Text>("CurrentIndex"));
    }
    if (GameObject* source = gameObject().Find("Template")) {
      mTemplate = Ref<GameObject>(source);
      // The size entries rest at, and the lower end of the blend in Refresh.
      mOriginalScale = source->transform().localScale();
      source->SetActive(false);
    }
    if (LayoutGroup* layout = gameObject().GetComponent<LayoutGroup>()) layout->Rebuild();
  }
  // Outside the one-time block, so that each CreateEntry tries again until the scroll view's
  // reference resolves.
  HookScrollView();
}

void UIModuleBanner::HookScrollView() {
  // The scroll view may be named by a reference resolved after this panel woke: hooked
  // at the first set-up that finds it.
  if (mHooked) return;
  GameObject* target = mTargetTransform.Get();
  if (!target) return;
  mHooked = true;
  HookDrags(*target);
}

UIModuleBanner::Entry* UIModuleBanner::CreateEntry(int tabIndex) {
  SetUp();
  GameObject* source = mTemplate.Get();
  if (!source) return nullptr;
  GameObject* object = Instantiate(*source, &gameObject(), false);
  if (!object) return nullptr;
  // The template was switched off in SetUp, so its copy has to be switched on.
  object->SetActive(true);
  auto entry = std::make_unique<Entry>();
  entry->tabIndex = tabIndex;
  entry->mObject = Ref<GameObject>(object);
  entry->mRect = Ref<RectTransform>(object->GetComponent<RectTransform>());
  entry->mOwner = Ref<UIModuleBanner>(this);
  entry->mMask = Ref<GameObject>(object->Find("Mask"));
  entry->mLock = Ref<GameObject>(object->Find("Lock"));
  entry->mIcon = Ref<RawImage>(object->GetComponentAt<RawImage>("Icon"));
  entry->mText = Ref<Text>(object->GetComponentAt<Text>("Text"));
  // Stays hidden until SetText, so an entry without a caption does not show the template's text.
  if (Text* caption = entry->mText.Get()) caption->gameObject().SetActive(false);
  if (GameObject* iconObject = object->Find("Icon")) {
    // The handler holds a Ref and the tab index, not raw pointers, so a tap that comes after the
    // banner has gone does nothing.
    const Ref<UIModuleBanner> self(this);
    PointerHandler::Get(iconObject)->onPointerClick = [self, tabIndex](PointerEventData&) {
      if (UIModuleBanner* banner = self.Get()) banner->OnEntryTap(tabIndex);
    };
  }
  mChildren.push_back(std::move(entry));
  const int n = entryCount();
  // Half the step between two neighbouring centres: 5 entries give 0.5 / 4 = 0.125. One entry has
  // no neighbour, and n - 1 would be zero.
  if (n >= 2) mHalfChild = mHalfScroll / static_cast<float>(n - 1);
  FitRoot();
  return mChildren.back().get();
}

UIModuleBanner::Entry* UIModuleBanner::AddChild(int tabIndex, const std::string& assetName) {
  Entry* entry = CreateEntry(tabIndex);
  if (entry && entry->icon()) (void)ABM::Bind(mAssetPath, assetName, entry->icon());
  return entry;
}

GameObject* UIModuleBanner::AddChild(int tabIndex, const std::shared_ptr<Texture2D>& texture) {
  Entry* entry = CreateEntry(tabIndex);
  if (!entry) return nullptr;
  if (RawImage* icon = entry->icon(); icon && texture && !texture->name().empty()) {
    // The icon finds its texture by name, so the name must lead to this very texture before
    // SetTexture is called.
    if (SpriteAtlas::FindTexture(texture->name()) != texture.get()) SpriteAtlas::RegisterTexture(texture);
    icon->SetTexture(texture->name());
    icon->SetEnabled(true);
  }
  return entry->gameObject();
}

void UIModuleBanner::FitRoot() {
  RectTransform* root = mRoot.Get();
  const GameObject* source = mTemplate.Get();
  const RectTransform* cell = source ? source->GetComponent<RectTransform>() : nullptr;
  // The cast gives null both for no layout group and for one of another kind; either way the width
  // is left alone.
  const auto* row = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(gameObject().GetComponent<LayoutGroup>());
  if (!root || !cell || !row) return;
  const auto n = static_cast<float>(entryCount());
  // Three cells 200 wide with padding 10 and 10 and spacing 5 need 20 + 600 + 10 = 630.
  const float width =
      row->padding().x + row->padding().y + n * cell->rect().width + std::max(0.0f, n - 1.0f) * row->spacing();
  root->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  gameObject().GetComponent<LayoutGroup>()->Rebuild();
}

UIModuleBanner::Entry* UIModuleBanner::entry(int viewIndex) const {
  if (viewIndex < 0 || viewIndex >= entryCount()) return nullptr;
  return mChildren[static_cast<std::size_t>(viewIndex)].get();
}

int UIModuleBanner::GetEntryViewIndex(int tabIndex) const {
  for (int i = 0; i < entryCount(); ++i)
    if (mChildren[static_cast<std::size_t>(i)]->tabIndex == tabIndex) return i;
  return -1;
}

void UIModuleBanner::SetCurrentIndex(int viewIndex) {
  Entry* current = entry(viewIndex);
  if (!current) return;
  // Stored before the event goes out, so whatever a listener calls already works with the new
  // index.
  mCurrentViewIndex = viewIndex;
  OnCurrentIndexChange.Invoke(current->tabIndex);
}

void UIModuleBanner::SelectIndex(int tabIndex) {
  const int viewIndex = GetEntryViewIndex(tabIndex);
  if (viewIndex < 0) return;
  SetCurrentIndex(viewIndex);
  // The entry's centre: with 5 entries, view index 3 is at 2 × 0.125 × 3 = 0.75.
  SetPosition(2.0f * mHalfChild * static_cast<float>(viewIndex));
  Refresh();
}

void UIModuleBanner::Tick(float /*deltaTime*/) {
  const float p = position();
  if (Text* readout = mPositionReadout.Get()) readout->SetText(fmt::format("{:.3f}", p));
  const int n = entryCount();
  if (!mEnabledUpdate || n == 0) return;
  // The nearest entry, halves rounding up.
  const float nearest = mHalfScroll + p * static_cast<float>(n - 1);
  // With 5 entries, p = 0.4 gives 0.5 + 1.6 = 2.1, so entry 2. The bounds hold an overscrolled
  // position to the end entries, and the finite test keeps NaN out of the integer cast, which
  // would be undefined.
  const int k = std::min(n - 1, std::max(0, std::isfinite(nearest) ? static_cast<int>(nearest) : 0));
  // Over a locked entry the previous one stays current until the scroll reaches an unlocked one.
  if (k != mCurrentViewIndex && !entry(k)->locked()) SetCurrentIndex(k);
  if (Text* readout = mIndexReadout.Get()) readout->SetText(std::to_string(mCurrentViewIndex));
  Refresh();
}

void UIModuleBanner::Refresh() {
  const float p = position();
  // Distance from the left edge of the current entry's zone. From it f rises from 0 at that edge
  // to 1 at the centre and falls to 0 at the right edge: with mHalfChild 0.125 and entry 2 the
  // zone starts at 0.375, so p = 0.5 gives 1 and p = 0.5625 gives 2 - 1.5 = 0.5.
  const float d = p - mHalfChild * (2.0f * static_cast<float>(mCurrentViewIndex) - 1.0f);
  float f = d > mHalfChild ? 2.0f - d / mHalfChild : d / mHalfChild;
  // A zero mHalfChild makes the division infinite or NaN, which counts as no growth.
  f = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
  for (int i = 0; i < entryCount(); ++i) {
    Entry& e = *mChildren[static_cast<std::size_t>(i)];
    GameObject* object = e.gameObject();
    if (!object) continue;
    const bool current = i == mCurrentViewIndex;
    object->transform().SetLocalScale(current ? f * mTargetScale + (1.0f - f) * mOriginalScale : mOriginalScale);
    e.SetActive(current);
    PlaceCaption(e, i - mCurrentViewIndex);
  }
}

void UIModuleBanner::PlaceCaption(Entry& e, int fromCurrent) {
  Text* caption = e.mText.Get();
  RectTransform* rect = caption ? caption->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // The view shows only the inner half of the entries beside the current one: their
  // caption keeps to that half (wrapping there), the current one's spans the picture.
  const float from = fromCurrent < 0 ? 0.5f : 0.0f;
  const float to = fromCurrent > 0 ? 0.5f : 1.0f;
  // An entry before the current one spans 0.5 to 1, one after it 0 to 0.5, the current one 0 to 1;
  // the vertical anchors stay as they were.
  rect->SetAnchorMin({from, rect->anchorMin().y});
  rect->SetAnchorMax({to, rect->anchorMax().y});
}

void UIModuleBanner::OnEntryTap(int tabIndex) {
  const int viewIndex = GetEntryViewIndex(tabIndex);
  if (viewIndex < 0 || viewIndex == mCurrentViewIndex || entry(viewIndex)->locked()) return;
  SetCurrentIndex(viewIndex);
  // Comes after the index is set, because Glide works out its target once, at its start.
  StartRestore();
}

Routine UIModuleBanner::Glide() {
  const float target = 2.0f * mHalfChild * static_cast<float>(std::max(mCurrentViewIndex, 0));
  const float start = position();
  float timer = 0.0f;
  while (true) {
    // Tested before the timer advances, so the last step lands exactly on the target instead of
    // near it.
    if (timer >= mModifyingTime) {
      SetPosition(target);
      Refresh();
      co_return;
    }
    timer += Time::deltaTime();
    const float s = mModifyingTime > 0.0f ? std::min(timer / mModifyingTime, 1.0f) : 1.0f;
    // Linear blend: 0.15 s into a 0.2 s glide, s is 0.75 and the view is three quarters of the
    // way.
    SetPosition(s * target + (1.0f - s) * start);
    Refresh();
    co_await NextFrame();
  }
}

void UIModuleBanner::Register() {
  using B = UIModuleBanner;
  auto r = ComponentRegistry::Register<B>("UIModuleBanner");
  AddProperties(r).Property("mTargetTransform", &B::mTargetTransform).Property("mTargetScale", &B::mTargetScale);
}
