/*
 * Connects the rows, popup and input controls of a gear editor to the GearTools object or callback
 * that carries out their edits. Each widget is made through its static Create: the constructor
 * looks up the child components, then Bind attaches the listeners, which has to wait until a
 * shared_ptr owns the widget because weak_from_this is empty before that. Input runs from a
 * listener to a handler and on to the owner or callback; data comes back through the Refresh
 * methods, which write controls with the WithoutNotify setters so that showing a value is not
 * taken for an edit. The fixed scene buttons go another way, from a table of paths to entry points
 * invoked by name.
 */
#include "tools/GearToolsWidgets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/SeededRandom.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "tools/GearToolsCatalogue.h"
#include "tools/GearToolsText.h"
#include "ui/framework/ButtonBinding.h"

namespace {
namespace gear_widgets {

// The component T at path below root ("" for the root itself); a missing one is logged
// with the widget's name, and the widget then leaves that part out.
template <class T>
Ref<T> Child(GameObject* root, std::string_view path, std::string_view widget) {
  // A null root gives an empty Ref without a log line, since the warning below needs the root's
  // name. Callers test Get() before use, so a widget built on a null root does nothing rather than
  // crash.
  if (!root) return {};
  GameObject* object = path.empty() ? root : root->Find(path);
  // An object that exists but lacks a T ends in the same warning as a missing object, so the log
  // line alone does not tell the two cases apart.
  T* found = object ? object->GetComponent<T>() : nullptr;
  if (!found) Log::Warning("{0} {1}: nothing to show at \"{2}\"", widget, root->name(), path);
  return Ref<T>(found);
}

Ref<GameObject> ChildObject(GameObject* root, std::string_view path, std::string_view widget) {
  GameObject* object = root ? root->Find(path) : nullptr;
  if (root && !object) Log::Warning("{0} {1}: no \"{2}\"", widget, root->name(), path);
  return Ref<GameObject>(object);
}

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.Get()) t->SetText(std::move(value));
}

// Switches the whole game object that holds the component, not just the component, so other
// components on that object are affected too.
template <class T>
void ShowObject(const Ref<T>& component, bool shown) {
  if (T* c = component.Get()) c->gameObject().SetActive(shown);
}

void ShowObject(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

// A listener on the widget's button that reaches the widget while it lives.
template <class W>
void BindClick(const Ref<Button>& button, const Ref<GameObject>& root, const std::weak_ptr<W>& widget,
               void (W::*handler)()) {
  // The lambda holds only a weak_ptr, so the listener does not keep the widget alive; a strong
  // capture would. Once the widget is gone a click does nothing.
  if (Button* b = button.Get())
    b->onClick().AddListener(Ref<Object>(root), [widget, handler] {
      // The locked pointer lasts until the handler returns, so a handler may make the owner drop
      // its last reference to this widget, as removing a row can, without the object vanishing in
      // the middle of the call.
      if (auto self = widget.lock()) ((*self).*handler)();
    });
}

template <class W>
void BindEndEdit(const Ref<InputField>& input, const Ref<GameObject>& root, const std::weak_ptr<W>& widget,
                 void (W::*handler)(const std::string&)) {
  if (InputField* f = input.Get())
    f->onEndEdit().AddListener(Ref<Object>(root), [widget, handler](const std::string& text) {
      if (auto self = widget.lock()) ((*self).*handler)(text);
    });
}

// Only space, tab, newline and carriage return count as blanks; other Unicode spaces pass.
bool HasBlank(std::string_view text) { return text.find_first_of(" \t\n\r") != std::string_view::npos; }

// The shortest decimal that reads back as the float, as a double: the bounds are
// typed as decimals, so their midpoint and half-width are taken from those decimals
// (0.1 and 0.3 give 0.2 and 0.1, not a float's binary neighbours).
double ShortestDecimal(float value) {
  char buffer[32];
  // Without a precision argument to_chars writes the fewest digits that still read back as the
  // same float, so 0.1f becomes "0.1" and then the double 0.1. If writing or reading fails, out
  // keeps the plain widened value.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double out = value;
  if (written.ec == std::errc()) (void)std::from_chars(buffer, written.ptr, out);
  return out;
}

// HSV (each in [0, 1]) to an opaque RGB colour.
glm::vec4 FromHsv(float hue, float saturation, float value) {
  // Only the fractional part of the hue counts, so 1.0 wraps to 0.0 and both give red. The result
  // is scaled to six sectors: the whole part picks the sector and the fraction f is the position
  // inside it.
  const float h = (hue - std::floor(hue)) * 6.0f;
  // The remainder covers a fraction that rounds up to 1.0, as for a tiny negative hue: h is then 6
  // and has to fall in sector 0, not in the default branch.
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = value * (1.0f - saturation);
  const float q = value * (1.0f - saturation * f);
  const float t = value * (1.0f - saturation * (1.0f - f));
  // Within a sector one channel is at value, one at the floor p, and the third moves between them:
  // t rises with f, q falls. Hue 0.5, saturation 0.23 and value 1 give h = 3, sector 3, f = 0, p =
  // 0.77, q = 1, so the colour is (0.77, 1, 1).
  switch (sector) {
    case 0:
      return {value, t, p, 1.0f};
    case 1:
      return {q, value, p, 1.0f};
    case 2:
      return {p, value, t, 1.0f};
    case 3:
      return {p, q, value, 1.0f};
    case 4:
      return {t, p, value, 1.0f};
    default:
      return {value, p, q, 1.0f};
  }
}

}  // namespace gear_widgets
}  // namespace

using namespace gear_widgets;

// ---- MainEntry ------------------------------------------------------------------------

GearTools::MainEntry::MainEntry(GearTools* owner, GameObject* root) : mRoot(root), mOwner(owner) {
  constexpr std::string_view kWidget = "MainEntry";
  mNameLabel = Child<Text>(root, "Name", kWidget);
  mBackground = Child<Image>(root, "", kWidget);
  mRarityImage = Child<Image>(root, "Rarity", kWidget);
  mKindLabel = Child<Text>(root, "Kind", kWidget);
  mButtonRemove = Child<Button>(root, "ButtonRemove", kWidget);
  mButtonMoveUp = Child<Button>(root, "ButtonMoveUp", kWidget);
  mButtonMoveDn = Child<Button>(root, "ButtonMoveDown", kWidget);
  mRemoveConfirm = ChildObject(root, "RemoveConfirm", kWidget);
  mButtonRemoveConfirm = Child<Button>(root, "RemoveConfirm/Confirm", kWidget);
  mButtonRemoveCancel = Child<Button>(root, "RemoveConfirm/Cancel", kWidget);
  mToggleObsolete = Child<Toggle>(root, "ObsoleteToggle", kWidget);
  mStrikethrough = Child<Image>(root, "Strikethrough", kWidget);
  // Taken once, before a highlight can change the image, because SetHighlight computes its tints
  // from this colour and restores it afterwards.
  if (Image* background = mBackground.Get()) mDefaultColor = background->color();
  // A new row starts without its action buttons and confirm panel; SetHighlight brings the buttons
  // up when the row becomes the single selection.
  ShowObject(mButtonRemove, false);
  ShowObject(mButtonMoveUp, false);
  ShowObject(mButtonMoveDn, false);
  ShowObject(mRemoveConfirm, false);
}

std::shared_ptr<GearTools::MainEntry> GearTools::MainEntry::Create(GearTools* owner, GameObject* root) {
  auto entry = std::make_shared<MainEntry>(owner, root);
  entry->Bind();
  return entry;
}

void GearTools::MainEntry::Bind() {
  const std::weak_ptr<MainEntry> self = weak_from_this();
  BindClick(Child<Button>(mRoot.Get(), "", "MainEntry"), mRoot, self, &MainEntry::OnClick);
  BindClick(mButtonRemove, mRoot, self, &MainEntry::OnButtonRemove);
  BindClick(mButtonMoveUp, mRoot, self, &MainEntry::OnButtonMoveUp);
  BindClick(mButtonMoveDn, mRoot, self, &MainEntry::OnButtonMoveDown);
  BindClick(mButtonRemoveConfirm, mRoot, self, &MainEntry::OnButtonRemoveConfirm);
  BindClick(mButtonRemoveCancel, mRoot, self, &MainEntry::OnButtonRemoveCancel);
  if (Toggle* toggle = mToggleObsolete.Get())
    toggle->onValueChanged().AddListener(Ref<Object>(mRoot), [self](bool on) {
      if (auto entry = self.lock()) entry->OnToggleObsolete(on);
    });
}

// The row shares the record with whoever passed it, so later edits to that record show after a
// plain Refresh(). The kind label is written only here, so a changed kind needs this overload.
// Null data empties the kind label and leaves the other parts as they were.
void GearTools::MainEntry::Refresh(std::shared_ptr<GearTable::Data> data) {
  mData = std::move(data);
  SetText(mKindLabel, mData ? std::to_string(mData->mKind) : std::string());
  Refresh();
}

void GearTools::MainEntry::Refresh() {
  if (!mData) return;
  // The name falls back in three steps: the localised text, then the record's comment with a
  // leading asterisk ("*test" for the comment "test"), then a fixed placeholder. Only text from
  // the tables is escaped, so that a tag inside it is shown rather than interpreted.
  std::string name = Localization::Get(mData->mNameID);
  if (name.empty()) name = mData->mMeta.mComment.empty() ? std::string() : fmt::format("*{0}", mData->mMeta.mComment);
  SetText(mNameLabel, name.empty() ? std::string("没有名字") : TextParse::EscapeRichText(name));
  if (Image* rarity = mRarityImage.Get()) rarity->SetColor(GearTools::RarityColor(mData->mRarity));
  // Set without notifying, otherwise showing an obsolete record would run OnToggleObsolete and
  // send the value back to the owner as an edit.
  if (Toggle* toggle = mToggleObsolete.Get()) toggle->SetIsOnWithoutNotify(mData->mMeta.mObsolete);
  ShowObject(mStrikethrough, mData->mMeta.mObsolete);
}

void GearTools::MainEntry::OnClick() {
  if (GearTools* owner = mOwner.Get()) owner->SetGear(this, true);
}

// Removal takes two steps: this only opens the confirm panel, and nothing reaches the owner until
// OnButtonRemoveConfirm.
void GearTools::MainEntry::OnButtonRemove() { ShowObject(mRemoveConfirm, true); }

void GearTools::MainEntry::OnButtonRemoveConfirm() {
  // A confirm counts only while its panel is open, so a call that arrives after a cancel or after
  // the highlight was lost removes nothing.
  if (!removeConfirmShown()) return;
  // The panel is closed before the owner is called, because RemoveGear may dispose of this row.
  ShowObject(mRemoveConfirm, false);
  if (GearTools* owner = mOwner.Get()) owner->RemoveGear(this);
}

void GearTools::MainEntry::OnButtonRemoveCancel() { ShowObject(mRemoveConfirm, false); }

void GearTools::MainEntry::OnButtonMoveUp() {
  if (GearTools* owner = mOwner.Get()) owner->MoveEntryUp(this);
}

void GearTools::MainEntry::OnButtonMoveDown() {
  if (GearTools* owner = mOwner.Get()) owner->MoveEntryDown(this);
}

void GearTools::MainEntry::OnToggleObsolete(bool obsolete) {
  if (GearTools* owner = mOwner.Get()) owner->SetObsolete(obsolete);
}

void GearTools::MainEntry::SetHighlight(bool highlight, bool multi, bool focus) {
  if (highlight) {
    // The tint always starts from mDefaultColor, not from the current colour, so highlighting a
    // row twice does not darken it twice. The focused row is darker (0.4) than other highlighted
    // rows (0.7).
    if (Image* background = mBackground.Get()) background->SetColor(mDefaultColor * (focus ? 0.4f : 0.7f));
    // With multi set, the action buttons are left in whatever state they have; they are switched
    // on only for a single selection.
    if (!multi) {
      ShowObject(mButtonRemove, true);
      ShowObject(mButtonMoveUp, true);
      ShowObject(mButtonMoveDn, true);
    }
    return;
  }
  // Losing the highlight also drops a pending removal, so a row selected again later does not come
  // back with its confirm panel open.
  ShowObject(mRemoveConfirm, false);
  if (Image* background = mBackground.Get()) background->SetColor(mDefaultColor);
  ShowObject(mButtonRemove, false);
  ShowObject(mButtonMoveUp, false);
  ShowObject(mButtonMoveDn, false);
}

bool GearTools::MainEntry::removeConfirmShown() const {
  const GameObject* panel = mRemoveConfirm.Get();
  return panel && panel->activeSelf();
}

// ---- AbilityEntry ---------------------------------------------------------------------

GearTools::AbilityEntry::AbilityEntry(GearTools* owner, GameObject* root) : mRoot(root), mOwner(owner) {
  constexpr std::string_view kWidget = "AbilityEntry";
  mDescLabel = Child<Text>(root, "Desc", kWidget);
  mFactionType = Child<Text>(root, "Faction/Class", kWidget);
  mButtonRemove = Child<Button>(root, "Remove", kWidget);
  // Kept so that SetHighlight(false) can undo the black used for a highlighted row.
  if (Text* desc = mDescLabel.Get()) mDefaultColor = desc->color();
}

std::shared_ptr<GearTools::AbilityEntry> GearTools::AbilityEntry::Create(GearTools* owner, GameObject* root) {
  auto entry = std::make_shared<AbilityEntry>(owner, root);
  entry->Bind();
  return entry;
}

void GearTools::AbilityEntry::Bind() {
  const std::weak_ptr<AbilityEntry> self = weak_from_this();
  // Binding through AbilityEntry also serves RandomAbilityEntry, whose Create calls this same
  // Bind; the weak pointer is to the base type in both cases.
  BindClick(Child<Button>(mRoot.Get(), "", "AbilityEntry"), mRoot, self, &AbilityEntry::OnClick);
  // Through the virtual: a random ability row's remove does nothing.
  BindClick(mButtonRemove, mRoot, self, &AbilityEntry::OnButtonRemove);
}

void GearTools::AbilityEntry::Refresh(std::shared_ptr<AbilityTable::Data> data) {
  mData = std::move(data);
  Refresh();
}

void GearTools::AbilityEntry::Refresh() {
  // Unlike a gear row, an ability row without data is marked as an error entry, with "-" for the
  // faction.
  if (!mData) {
    SetText(mDescLabel, "错误条目");
    SetText(mFactionType, "-");
    return;
  }
  // The caption may carry a designer's localised description: escaped.
  SetText(mDescLabel, TextParse::EscapeRichText(GearToolsCatalogue::AbilityCaptionString(*mData)) +
                          fmt::format("({0})", mData->mKind));
  SetText(mFactionType, GearToolsCatalogue::FactionString(mData->mRequiredFaction));
}

void GearTools::AbilityEntry::OnClick() {
  if (GearTools* owner = mOwner.Get()) owner->SetAbility(this);
}

void GearTools::AbilityEntry::OnButtonRemove() {
  if (GearTools* owner = mOwner.Get()) owner->RemoveMainAbility(this);
}

void GearTools::AbilityEntry::SetHighlight(bool highlight) {
  if (Text* desc = mDescLabel.Get()) desc->SetColor(highlight ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : mDefaultColor);
}

// ---- RandomAbilityEntry ---------------------------------------------------------------

GearTools::RandomAbilityEntry::RandomAbilityEntry(GearTools* owner, GameObject* root) : AbilityEntry(owner, root) {
  // The base constructor has already looked the button up, so it can be hidden here.
  ShowObject(mButtonRemove, false);
}

std::shared_ptr<GearTools::RandomAbilityEntry> GearTools::RandomAbilityEntry::Create(GearTools* owner,
                                                                                     GameObject* root) {
  auto entry = std::make_shared<RandomAbilityEntry>(owner, root);
  entry->Bind();
  return entry;
}

void GearTools::RandomAbilityEntry::SetRandomAbilityGroupInfo(const GearRandomAbilityGroupTable::Data& info) {
  // The group info is copied, so later changes to the caller's record reach this row only through
  // another call.
  mGroupInfo = info;
  if (GameObject* root = mRoot.Get())
    if (Image* image = root->GetComponent<Image>()) image->SetColor(ExclusionSetColor(info.mExclusionSet));
}

glm::vec4 GearTools::RandomAbilityEntry::ExclusionSetColor(int32_t exclusionSet) {
  // The set number is the seed, so rows of one exclusion set share a background colour without a
  // stored table. Only the hue varies, in steps of a hundredth, so different sets can end up with
  // the same colour. The low saturation of 0.23 keeps the tint pale.
  SeededRandom random(exclusionSet);
  return FromHsv(static_cast<float>(random.Next(100)) / 100.0f, 0.23f, 1.0f);
}

// ---- IDInputPopup ---------------------------------------------------------------------

GearTools::IDInputPopup::IDInputPopup(GameObject* root) : mRoot(root) {
  constexpr std::string_view kWidget = "IDInputPopup";
  mNotice = Child<Text>(root, "Notice", kWidget);
  mInput = Child<InputField>(root, "InputField", kWidget);
}

std::shared_ptr<GearTools::IDInputPopup> GearTools::IDInputPopup::Create(GameObject* root) {
  auto popup = std::make_shared<IDInputPopup>(root);
  popup->Bind();
  return popup;
}

void GearTools::IDInputPopup::Bind() {
  const std::weak_ptr<IDInputPopup> self = weak_from_this();
  constexpr std::string_view kWidget = "IDInputPopup";
  if (InputField* input = mInput.Get())
    input->onValueChanged().AddListener(Ref<Object>(mRoot), [self](const std::string& text) {
      if (auto popup = self.lock()) popup->OnInputEdited(text);
    });
  BindClick(Child<Button>(mRoot.Get(), "Buttons/Cancel", kWidget), mRoot, self, &IDInputPopup::Close);
  BindClick(Child<Button>(mRoot.Get(), "Buttons/Confirm", kWidget), mRoot, self, &IDInputPopup::OnButtonConfirm);
}

void GearTools::IDInputPopup::Show(int32_t defaultKind) {
  // Clear has to come first: it empties the input as well as the notice and would otherwise wipe
  // the default id.
  Clear();
  ShowObject(mRoot, true);
  if (InputField* input = mInput.Get()) input->SetTextWithoutNotify(std::to_string(defaultKind));
}

void GearTools::IDInputPopup::Clear() {
  SetText(mNotice, std::string());
  if (InputField* input = mInput.Get()) input->SetTextWithoutNotify("");
}

void GearTools::IDInputPopup::Close() {
  Clear();
  ShowObject(mRoot, false);
}

void GearTools::IDInputPopup::OnButtonConfirm() {
  const InputField* input = mInput.Get();
  // A missing input field is handled like unreadable text: both give nullopt and the invalid id
  // notice.
  const std::optional<int32_t> kind = input ? GearToolsText::ParseInt(input->text()) : std::nullopt;
  if (!kind) {
    Log("无效的id");
    return;
  }
  // The checker returns true for an id that may be used. Without a checker, any id that parses is
  // accepted. A refused id leaves the popup open with its text in place, ready to be corrected.
  if (mIDChecker && !mIDChecker(*kind)) {
    Log("该id已被使用");
    return;
  }
  // The callback runs before Close, so a callback that calls Show on this same popup would see it
  // hidden again straight away.
  if (mCallback) mCallback(*kind);
  Close();
}

// The notice belongs to the text that was refused, so the first change to that text clears it.
void GearTools::IDInputPopup::OnInputEdited(const std::string& text) {
  (void)text;
  SetText(mNotice, std::string());
}

// Writes to the popup's own notice label, not to the program log.
void GearTools::IDInputPopup::Log(const std::string& text) { SetText(mNotice, text); }

// ---- IntSlider ------------------------------------------------------------------------

GearTools::IntSlider::IntSlider(GameObject* root, Callback callback, std::string_view caption, int32_t lower,
                                int32_t upper)
    : mRoot(root), mCallback(std::move(callback)), mLowerBound(lower), mUpperBound(std::max(lower, upper)) {
  // An upper bound below the lower one was raised to it above, so 5 and 3 give the range 5 to 5.
  // std::clamp requires lower <= upper, and Refresh and Step rely on that.
  constexpr std::string_view kWidget = "IntSlider";
  mDisplay = Child<Text>(root, "Value", kWidget);
  SetText(Child<Text>(root, "Caption", kWidget), std::string(caption));
  // Only the stored value is set here; the Value label is not written until the first Refresh.
  mValue = mLowerBound;
}

std::shared_ptr<GearTools::IntSlider> GearTools::IntSlider::Create(GameObject* root, Callback callback,
                                                                   std::string_view caption, int32_t lower,
                                                                   int32_t upper) {
  auto slider = std::make_shared<IntSlider>(root, std::move(callback), caption, lower, upper);
  slider->Bind();
  return slider;
}

void GearTools::IntSlider::Bind() {
  const std::weak_ptr<IntSlider> self = weak_from_this();
  constexpr std::string_view kWidget = "IntSlider";
  BindClick(Child<Button>(mRoot.Get(), "Inc", kWidget), mRoot, self, &IntSlider::OnButtonInc);
  BindClick(Child<Button>(mRoot.Get(), "Dec", kWidget), mRoot, self, &IntSlider::OnButtonDec);
}

// Shows a value without calling the callback, so the owner can use it to load data. A value out of
// range is clamped silently, and the label then differs from what was passed in.
void GearTools::IntSlider::Refresh(int32_t value) {
  mValue = std::clamp(value, mLowerBound, mUpperBound);
  SetText(mDisplay, mTextConverter ? mTextConverter(mValue) : std::to_string(mValue));
}

void GearTools::IntSlider::Step(int64_t value) {
  // Stepping past a bound (even INT32_MAX + 1) stays at the bound.
  Refresh(static_cast<int32_t>(std::clamp<int64_t>(value, mLowerBound, mUpperBound)));
  // Runs on every press, even when the value was already at its bound and has not changed.
  if (mCallback) mCallback(mValue);
}

// Widened to 64 bits before the addition, because adding 1 to INT32_MAX as an int32_t would
// overflow before Step could clamp it.
void GearTools::IntSlider::OnButtonInc() { Step(int64_t(mValue) + 1); }

void GearTools::IntSlider::OnButtonDec() { Step(int64_t(mValue) - 1); }

// ---- ParameterEntry -------------------------------------------------------------------

GearTools::ParameterEntry::ParameterEntry(GearTools* owner, GameObject* root, int index)
    : mRoot(root), mOwner(owner), mIndex(index) {
  constexpr std::string_view kWidget = "ParameterEntry";
  mBaseValue = Child<InputField>(root, "Base", kWidget);
  mDeviation = Child<InputField>(root, "Deviation", kWidget);
  mScale = Child<InputField>(root, "Scale", kWidget);
  mCaption = Child<Text>(root, "Title", kWidget);
}

std::shared_ptr<GearTools::ParameterEntry> GearTools::ParameterEntry::Create(GearTools* owner, GameObject* root,
                                                                             int index) {
  auto entry = std::make_shared<ParameterEntry>(owner, root, index);
  entry->Bind();
  return entry;
}

void GearTools::ParameterEntry::Bind() {
  const std::weak_ptr<ParameterEntry> self = weak_from_this();
  BindEndEdit(mBaseValue, mRoot, self, &ParameterEntry::OnEndEdit);
  BindEndEdit(mDeviation, mRoot, self, &ParameterEntry::OnEndEdit);
  BindEndEdit(mScale, mRoot, self, &ParameterEntry::OnSubmitScale);
}

void GearTools::ParameterEntry::Set(float lower, float upper, const std::string& caption) {
  ShowObject(mRoot, true);
  SetText(mCaption, caption);
  Refresh(lower, upper);
}

void GearTools::ParameterEntry::Refresh(float lower, float upper) {
  // The fields show midpoint and half-width: bounds 8 and 12 appear as 10 and 2. Widening the
  // floats directly would let their binary error through, and 0.1f and 0.3f would show as
  // 0.20000001 and 0.10000001 instead of 0.2 and 0.1.
  const double low = ShortestDecimal(lower), high = ShortestDecimal(upper);
  if (InputField* base = mBaseValue.Get()) base->SetTextWithoutNotify(GearToolsText::Decimal8((low + high) / 2.0));
  if (InputField* deviation = mDeviation.Get())
    deviation->SetTextWithoutNotify(GearToolsText::Decimal8((high - low) / 2.0));
}

std::optional<float> GearTools::ParameterEntry::lowerValue() const {
  const InputField* base = mBaseValue.Get();
  const InputField* deviation = mDeviation.Get();
  // The bounds are recomputed from the two texts on each call, not stored. If either field is
  // missing or does not parse, there is no bound at all, so callers have to handle nullopt. Base
  // 10 and deviation 2 give 8 here and 12 in upperValue.
  if (!base || !deviation) return std::nullopt;
  const auto b = GearToolsText::ParseFloat(base->text()), d = GearToolsText::ParseFloat(deviation->text());
  if (!b || !d) return std::nullopt;
  return *b - *d;
}

std::optional<float> GearTools::ParameterEntry::upperValue() const {
  const InputField* base = mBaseValue.Get();
  const InputField* deviation = mDeviation.Get();
  if (!base || !deviation) return std::nullopt;
  const auto b = GearToolsText::ParseFloat(base->text()), d = GearToolsText::ParseFloat(deviation->text());
  if (!b || !d) return std::nullopt;
  return *b + *d;
}

void GearTools::ParameterEntry::OnEndEdit(const std::string& text) {
  (void)text;
  // Only the index is passed on: each bound depends on both fields, so the text of the one just
  // edited would not be enough.
  if (GearTools* owner = mOwner.Get()) owner->ApplyParameterChange(mIndex);
}

void GearTools::ParameterEntry::OnSubmitScale(const std::string& text) {
  if (const std::optional<float> factor = GearToolsText::ParseFloat(text)) {
    if (GearTools* owner = mOwner.Get()) owner->ApplyParameterScale(mIndex, *factor);
    const std::optional<float> lower = lowerValue(), upper = upperValue();
    if (lower && upper) Refresh(*lower * *factor, *upper * *factor);
  }
  // The factor is used once and then cleared, also when it did not parse. An empty text does not
  // parse either, so ending an edit on the cleared field scales nothing.
  if (InputField* scale = mScale.Get()) scale->SetTextWithoutNotify("");
}

// ---- TextEdit -------------------------------------------------------------------------

GearTools::TextEdit::TextEdit(GameObject* root, Callback callback) : mRoot(root), mCallback(std::move(callback)) {
  constexpr std::string_view kWidget = "TextEdit";
  mKeyInput = Child<InputField>(root, "KeyInput", kWidget);
  mDisplayText = Child<Text>(root, "DisplayText", kWidget);
}

std::shared_ptr<GearTools::TextEdit> GearTools::TextEdit::Create(GameObject* root, Callback callback) {
  auto edit = std::make_shared<TextEdit>(root, std::move(callback));
  edit->Bind();
  return edit;
}

void GearTools::TextEdit::Bind() {
  const std::weak_ptr<TextEdit> self = weak_from_this();
  BindClick(Child<Button>(mRoot.Get(), "ButtonEdit", "TextEdit"), mRoot, self, &TextEdit::OnButtonEdit);
  BindEndEdit(mKeyInput, mRoot, self, &TextEdit::OnEndEdit);
}

// A replacer, when set, takes the place of the localisation lookup entirely. The result is escaped
// in both cases.
std::string GearTools::TextEdit::DisplayOf(const std::string& key) const {
  return TextParse::EscapeRichText(mStringReplacer ? mStringReplacer(key) : Localization::Get(key));
}

void GearTools::TextEdit::ShowDisplay() {
  ShowObject(mKeyInput, false);
  ShowObject(mDisplayText, true);
  const std::string display = DisplayOf(mKey);
  // The replacement for an empty text is shown as given, without escaping.
  SetText(mDisplayText, display.empty() ? mNullReplace : display);
}

void GearTools::TextEdit::Refresh(const std::string& key, const std::string& nullReplace) {
  mKey = key;
  mNullReplace = nullReplace;
  ShowDisplay();
}

void GearTools::TextEdit::OnButtonEdit() {
  // A second press during an edit is ignored; it would otherwise overwrite the half-typed key with
  // the stored one.
  if (mEditing) return;
  mEditing = true;
  ShowObject(mDisplayText, false);
  ShowObject(mKeyInput, true);
  if (InputField* input = mKeyInput.Get()) {
    input->SetTextWithoutNotify(mKey);
    input->ActivateInputField();
  }
}

void GearTools::TextEdit::OnEndEdit(const std::string& content) {
  // Reset before the early return below, or a refused key would leave the edit button dead.
  mEditing = false;
  // A key with blanks is no key a table can hold: the previous key stays.
  if (HasBlank(content)) {
    ShowDisplay();
    return;
  }
  mKey = content;
  // A key that yields no text is replaced by "0", and the callback receives that "0" rather than
  // what was typed.
  if (DisplayOf(mKey).empty()) mKey = "0";
  ShowDisplay();
  if (mCallback) mCallback(mKey);
}

// ---- BundleInput ----------------------------------------------------------------------

GearTools::BundleInput::BundleInput(GameObject* root, Callback callback, std::string_view prefix)
    : mRoot(root), mCallback(std::move(callback)) {
  constexpr std::string_view kWidget = "BundleInput";
  mInput = Child<InputField>(root, "", kWidget);
  SetText(Child<Text>(root, "Placeholder", kWidget), std::string(prefix) + "(包名:资源名)");
}

std::shared_ptr<GearTools::BundleInput> GearTools::BundleInput::Create(GameObject* root, Callback callback,
                                                                       std::string_view prefix) {
  auto input = std::make_shared<BundleInput>(root, std::move(callback), prefix);
  input->Bind();
  return input;
}

void GearTools::BundleInput::Bind() { BindEndEdit(mInput, mRoot, weak_from_this(), &BundleInput::OnEndEdit); }

void GearTools::BundleInput::Refresh(const std::string& bundle, const std::string& asset) {
  mBundleName = bundle;
  mAssetName = asset;
  // Both names are stored as given, but the field shows them only as a pair: if either is empty,
  // the field is empty.
  if (InputField* input = mInput.Get())
    input->SetTextWithoutNotify(bundle.empty() || asset.empty() ? std::string()
                                                                : fmt::format("{0}:{1}", bundle, asset));
}

void GearTools::BundleInput::OnEndEdit(const std::string& content) {
  // Emptying the field is a valid edit that clears both names and reports it, unlike malformed
  // text, which is undone without a callback.
  if (content.empty()) {
    Refresh({}, {});
    if (mCallback) mCallback({}, {});
    return;
  }
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= content.size()) {
    // Without a further colon, find returns npos and min turns that into the end of the text. For
    // "ui:icon" the pieces are [0, 2) and [3, 7); start then becomes 8, past the size of 7, and
    // the loop ends.
    const size_t stop = std::min(content.find(':', start), content.size());
    // Empty pieces are dropped, so ":ui::icon" still counts as two names and is rewritten as
    // "ui:icon" by the Refresh below, while "a:b:c" has three and is refused.
    if (stop > start) pieces.push_back(content.substr(start, stop - start));
    start = stop + 1;
  }
  // Exactly two names without blanks (no bundle or asset name holds one); anything
  // else puts the previous names back.
  if (pieces.size() == 2 && !HasBlank(content)) {
    mBundleName = pieces[0];
    mAssetName = pieces[1];
    if (mCallback) mCallback(mBundleName, mAssetName);
  }
  Refresh(mBundleName, mAssetName);
}

// ---- Scene buttons --------------------------------------------------------------------

const std::vector<GearToolsSceneButton>& GearToolsSceneButtons::All() {
  // Each row pairs a path below the component's object with the name of a GearTools entry point.
  // The names are looked up at the click, so the compiler does not notice when a method is renamed
  // and its row is not.
  static const std::vector<GearToolsSceneButton> buttons = {
      {"TopSection/FileButtons/ButtonImport", "OnButtonImport"},
      {"TopSection/FileButtons/ButtonExport", "OnButtonExport"},
      {"TopSection/FileButtons/ButtonBeginEmpty", "BeginWithEmptyTables"},
      {"ReloadPopup/Buttons/Confirm", "OnButtonConfirmImport"},
      {"ReloadPopup/Buttons/Cancel", "OnButtonCancelImport"},
      {"TopSection/ButtonAddGear", "OnButtonAddGear"},
      {"TopSection/ButtonLayoutSmall/ButtonFilterRarity", "OnButtonFilterRarity"},
      {"SecondSection/Scroll/Viewport/Content/MainAbility/ButtonAdd", "OnButtonAddMainAbility"},
      {"SecondSection/Scroll/Viewport/Content/RandomAbility/ButtonAdd", "OnButtonAddRandomAbility"},
  };
  return buttons;
}

void GearToolsSceneButtons::Register() { ComponentRegistry::Register<GearToolsSceneButtons>("GearToolsSceneButtons"); }

void GearToolsSceneButtons::Start() {
  // The editor has to sit on the same game object as this component; without it no button is
  // bound.
  GearTools* editor = gameObject().GetComponent<GearTools>();
  if (!editor) {
    Log::Warning("GearToolsSceneButtons on {0}: no editor beside it", gameObject().name());
    return;
  }
  for (const GearToolsSceneButton& entry : All()) {
    Button* button = ButtonBinding::Bind(
        *editor, &gameObject(), entry.path,
        [target = Ref<GearTools>(editor), name = std::string(entry.entryPoint)] {
          if (GearTools* tools = target.Get()) (void)ComponentRegistry::Invoke(*tools, name);
        },
        "GearTools");
    // mBound counts only the buttons that Bind returned, so a value below All().size() means some
    // paths were not bound.
    if (button) ++mBound;
  }
}
