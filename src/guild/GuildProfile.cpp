/*
 * Holds the rules a guild profile's texts and numbers must meet, and drives the widgets that edit
 * them. The checks are free functions that return a localized refusal, or an empty string when the
 * text passes. The controls keep the edited values in needCheck, curFlag and curLimitLevel; a
 * handler changes one of them and then redraws. Bind has to run before BuildBadges, because it
 * finds the badge template and its container. A tapped badge stays in mSelected until OK copies it
 * into curFlag.
 */
#include "guild/GuildProfile.h"

#include <algorithm>
#include <string>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/LayoutGroup.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/CensorshipTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace GuildProfile {

namespace {

// The code points of UTF-8 text; a bad byte counts as one unit of its own.
template <class F>
void ForEachCodePoint(std::string_view text, F&& f) {
  // The index advances by whole sequences, or by one byte when the byte can't start a complete
  // one.
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 110 means two bytes, 1110 three, 11110 four.
    // A stray continuation byte such as 0x80 matches none of these and gets length 1.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // The size test keeps the loop below from reading past the end. A sequence cut off by the end
    // of the text is reported as one U+FFFD per remaining byte.
    if (n == 1 || i + n > text.size()) {
      f(c < 0x80 ? char32_t{c} : char32_t{0xFFFD});
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead byte, and each further byte adds six bits. For
    // E4 B8 80, n is 3 and the mask 0x0F leaves 4; adding 0x38 gives 0x138, and adding 0 gives
    // 0x4E00.
    char32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    f(cp);
    i += n;
  }
}

bool IsNameChar(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= 0x4E00 && c <= 0x9FA5);
}

}  // namespace

int32_t Utf16Length(std::string_view text) {
  int32_t units = 0;
  // Code points above U+FFFF take a surrogate pair in UTF-16, so "a" followed by one four-byte
  // character counts 3. A malformed byte counts 1.
  ForEachCodePoint(text, [&](char32_t c) { units += c > 0xFFFF ? 2 : 1; });
  return units;
}

bool MatchesNamePattern(std::string_view name) {
  bool found = false;
  // One matching character is enough: "--a" passes and "--" does not. The walk has no early exit,
  // so found has to stay true once it is set.
  ForEachCodePoint(name, [&](char32_t c) { found = found || IsNameChar(c); });
  return found;
}

std::string CheckName(std::string_view name) {
  // The name is measured by its mixed width, not by Utf16Length as the two longer texts are. Both
  // limits are inclusive, and a width error is reported before the characters are looked at.
  const int32_t width = StringHelper::GetMixedStringLength(name);
  if (width < Defines::MinLengthGuildName)
    return TextFormat::Format(Localization::Get("guild_min_name"), Defines::MinLengthGuildName);
  if (width > Defines::MaxLengthGuildName)
    return TextFormat::Format(Localization::Get("guild_max_name"), Defines::MaxLengthGuildName);
  // A name without a usable character and a name with a censored phrase get the same message.
  if (!MatchesNamePattern(name) || CensorshipTable::HasCensoredPhrase(name))
    return Localization::Get("guild_name_censored");
  return {};
}

std::string CheckTexts(std::string_view introduction, std::string_view announcement) {
  // When both texts are bad, only the announcement's message is returned. A text of exactly the
  // maximum length passes.
  if (CensorshipTable::HasCensoredPhrase(announcement) ||
      Utf16Length(announcement) > Defines::MaxLengthGuildPronouncement)
    return Localization::Get("guild_announcement_invalid");
  if (CensorshipTable::HasCensoredPhrase(introduction) || Utf16Length(introduction) > Defines::MaxLengthGuildIntro)
    return Localization::Get("guild_introduction_invalid");
  return {};
}

int16_t StepLevelLimit(int16_t value, bool up) {
  // The step is taken from the value itself, not from the nearest multiple of ten: 95 goes up to
  // 100, and from there down to 90; 5 goes down to 0. The sum is made in 32 bits and clamped
  // before it is narrowed.
  const int32_t next =
      up ? std::min<int32_t>(value + kLevelLimitStep, kMaxLevelLimit) : std::max<int32_t>(value - kLevelLimitStep, 0);
  return static_cast<int16_t>(next);
}

int32_t RecommendStart(int32_t rank) {
  const int32_t page = Defines::GuildRecommendVisibleCount;
  if (rank > kMaxRecommendRank) return 1;
  // Moves the start back so that the page ends on the last rank. With a page of four, rank 97
  // gives 101 > 100 and starts at 96, showing 96 to 99; rank 96 gives exactly 100 and stays.
  if (rank + page > kMaxRecommendRank + 1) return kMaxRecommendRank + 1 - page;
  return rank;
}

std::string PermissionText(bool needCheck) {
  return Localization::Get(needCheck ? "guildguide_check_join" : "guildguide_free_join");
}

std::string CounterText(std::string_view text, int32_t max) {
  // Counts with the same Utf16Length that CheckTexts uses, so the number on screen is the number
  // that is checked.
  return TextFormat::Format(Localization::Get("guild_input_count"), Utf16Length(text), max);
}

void ShowMessage(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace GuildProfile

// ---- Controls ---------------------------------------------------------------------------

void GuildProfileControls::Bind(Object& owner, const Layout& layout, std::string_view ownerName) {
  mOwner = Ref<Object>(&owner);
  mFlag = Ref<Image>(layout.flag);
  mSprites = Ref<UIRuntimeSpriteHolder>(layout.sprites);
  GameObject* top = layout.top;
  // Buttons found through this helper are also kept in mEditOnly, which SetEditable shows or
  // hides. The handlers capture this, so the controls must stay at the same address while the
  // buttons can fire.
  const auto bind = [&](GameObject* root, const char* path, void (GuildProfileControls::*handler)()) {
    Button* button = ButtonBinding::Bind(
        owner, root, path, [this, handler] { (this->*handler)(); }, ownerName);
    if (button) mEditOnly.emplace_back(&button->gameObject());
  };
  bind(top, "buttonChangeIcon", &GuildProfileControls::OnChangeIcon);
  // Both buttons run the same toggle, so the result depends on needCheck and not on which one was
  // tapped.
  bind(top, "JoinPermission/bg/btnOff", &GuildProfileControls::OnPermission);
  bind(top, "JoinPermission/bg/btnOn", &GuildProfileControls::OnPermission);
  bind(top, "LevelLimit/bg/btnPlus", &GuildProfileControls::OnLevelPlus);
  bind(top, "LevelLimit/bg/btnMinus", &GuildProfileControls::OnLevelMinus);
  mPermissionText = WidgetRefs::At<Text>(top, "JoinPermission/bg/Text");
  mLevelText = WidgetRefs::At<Text>(top, "LevelLimit/bg/Text");

  const Ref<Object> self(&owner);
  const auto input = [&](GameObject* root, Ref<InputField>& field, Ref<Text>& counter, int32_t max) {
    field = WidgetRefs::At<InputField>(root, "Input");
    counter = WidgetRefs::At<Text>(root, "Input/counter");
    if (InputField* f = field.Get()) {
      // The input's limit and the counter's maximum come from the same constant for each text.
      f->SetCharacterLimit(max);
      f->onValueChanged().AddListener(self, [this](const std::string&) { RefreshCounters(); });
    }
  };
  input(layout.introduction, mIntroInput, mIntroCounter, Defines::MaxLengthGuildIntro);
  input(layout.announcement, mAnnounceInput, mAnnounceCounter, Defines::MaxLengthGuildPronouncement);

  // The picker's own Close and OK buttons are left out of mEditOnly, so SetEditable does not touch
  // them.
  mBadgeSelection = Ref<GameObject>(layout.badgeSelection);
  (void)ButtonBinding::Bind(
      owner, layout.badgeSelection, "buttonClose", [this] { OnBadgeClose(); }, ownerName);
  (void)ButtonBinding::Bind(
      owner, layout.badgeSelection, "buttonOK", [this] { OnBadgeOK(); }, ownerName);
  mBadgeContent = WidgetRefs::Child(layout.badgeSelection, "Scrollview/Viewport/Content");
  mBadgeTemplate = WidgetRefs::Child(mBadgeContent.Get(), "Template_badge");
  // The template stays hidden; BuildBadges activates the copies it makes from it.
  WidgetRefs::SetShown(mBadgeTemplate, false);
  WidgetRefs::SetShown(mBadgeSelection, false);
  RefreshState();
  RefreshCounters();
}

void GuildProfileControls::BuildBadges() {
  // The old selection indexes badges that are about to go, so it is dropped before the list is
  // rebuilt.
  mSelected = -1;
  for (const Ref<GameObject>& badge : mBadges)
    if (GameObject* b = badge.Get()) {
      // Hidden first, so that the old badge leaves the screen whenever Destroy takes effect.
      b->SetActive(false);
      Object::Destroy(b);
    }
  mBadges.clear();
  GameObject* templ = mBadgeTemplate.Get();
  GameObject* content = mBadgeContent.Get();
  // Without a template or container the picker stays empty with no selection, and OK then keeps
  // the current flag.
  if (!templ || !content) return;
  for (int16_t i = 0; i < Defines::GuildBadgeCount; ++i) {
    GameObject* badge = Instantiate(*templ, content);
    if (!badge) continue;
    badge->SetName(TextFormat::Format("Badge{0}", i));
    badge->SetActive(true);
    if (Image* image = WidgetRefs::At<Image>(badge, "flag").Get()) {
      const UIRuntimeSpriteHolder* sprites = mSprites.Get();
      const auto sprite = sprites ? sprites->GetGuildFlag(i) : std::nullopt;
      image->SetSprite(sprite.value_or(std::string()));
    }
    // The index is captured by value, so a tap reports the flag number this badge was made for.
    if (Button* button = badge->GetComponent<Button>())
      button->onClick().AddListener(mOwner, [this, i] { OnBadgeTapped(i); });
    mBadges.emplace_back(badge);
    WidgetRefs::SetShown(WidgetRefs::Child(badge, "select"), false);
  }
  if (LayoutGroup* group = content->GetComponent<LayoutGroup>()) group->Rebuild();
  // Preselects the current flag, so curFlag should be set before the badges are built. A flag
  // outside the list leaves mSelected at -1.
  if (curFlag >= 0 && curFlag < static_cast<int16_t>(mBadges.size())) OnBadgeTapped(curFlag);
}

void GuildProfileControls::SetBadgeSelected(int16_t index, bool on) {
  // Accepting -1 here lets OnBadgeTapped clear the old mark without asking whether there was one.
  if (index < 0 || index >= static_cast<int16_t>(mBadges.size())) return;
  WidgetRefs::SetShown(WidgetRefs::Child(mBadges[static_cast<size_t>(index)].Get(), "select"), on);
}

void GuildProfileControls::OnBadgeTapped(int16_t index) {
  // The old mark is removed before the new one is set, so tapping the selected badge again leaves
  // it marked. curFlag is untouched until OK.
  SetBadgeSelected(mSelected, false);
  mSelected = index;
  SetBadgeSelected(mSelected, true);
}

void GuildProfileControls::OnBadgeOK() {
  WidgetRefs::SetShown(mBadgeSelection, false);
  // No selection (a stored flag outside the picker's range) keeps the current flag.
  if (mSelected >= 0) curFlag = mSelected;
  ShowFlag(curFlag);
}

void GuildProfileControls::OnBadgeClose() { WidgetRefs::SetShown(mBadgeSelection, false); }

// Only shows the picker; its badges have to be there already from BuildBadges.
void GuildProfileControls::OnChangeIcon() { WidgetRefs::SetShown(mBadgeSelection, true); }

// Draws a flag without storing it in curFlag. A flag that has no sprite turns the image off.
void GuildProfileControls::ShowFlag(int16_t flag) {
  Image* image = mFlag.Get();
  if (!image) return;
  const UIRuntimeSpriteHolder* sprites = mSprites.Get();
  const auto sprite = sprites ? sprites->GetGuildFlag(flag) : std::nullopt;
  image->SetSprite(sprite.value_or(std::string()));
  image->SetEnabled(sprite.has_value());
}

void GuildProfileControls::OnPermission() {
  needCheck = !needCheck;
  RefreshState();
}

void GuildProfileControls::OnLevelPlus() {
  curLimitLevel = GuildProfile::StepLevelLimit(curLimitLevel, true);
  RefreshState();
}

void GuildProfileControls::OnLevelMinus() {
  curLimitLevel = GuildProfile::StepLevelLimit(curLimitLevel, false);
  RefreshState();
}

// The state fields are public and nothing watches them, so code that writes needCheck or
// curLimitLevel directly has to call this afterwards.
void GuildProfileControls::RefreshState() {
  WidgetRefs::SetText(mPermissionText, GuildProfile::PermissionText(needCheck));
  WidgetRefs::SetText(mLevelText, TextFormat::Format("{0}", curLimitLevel));
}

void GuildProfileControls::RefreshCounters() {
  WidgetRefs::SetText(mIntroCounter, GuildProfile::CounterText(introduction(), Defines::MaxLengthGuildIntro));
  WidgetRefs::SetText(mAnnounceCounter,
                      GuildProfile::CounterText(announcement(), Defines::MaxLengthGuildPronouncement));
}

void GuildProfileControls::SetEditable(bool editable) {
  // Without the right to edit, the buttons and counters disappear, while the inputs stay visible
  // and only refuse changes.
  for (const Ref<GameObject>& control : mEditOnly) WidgetRefs::SetShown(control, editable);
  for (const Ref<InputField>* input : {&mIntroInput, &mAnnounceInput})
    if (InputField* f = input->Get()) f->SetInteractable(editable);
  for (const Ref<Text>* counter : {&mIntroCounter, &mAnnounceCounter})
    if (Text* t = counter->Get()) t->gameObject().SetActive(editable);
}

void GuildProfileControls::SetTexts(std::string_view introduction, std::string_view announcement) {
  if (InputField* f = mIntroInput.Get()) f->SetText(introduction);
  if (InputField* f = mAnnounceInput.Get()) f->SetText(announcement);
  // Called directly, so the counters are right whether or not SetText raises the change event.
  RefreshCounters();
}

std::string GuildProfileControls::introduction() const {
  // A missing input reads as empty text, so its counter shows 0.
  const InputField* f = mIntroInput.Get();
  return f ? f->text() : std::string();
}

std::string GuildProfileControls::announcement() const {
  const InputField* f = mAnnounceInput.Get();
  return f ? f->text() : std::string();
}
