/*
 * Runs the shared frame around an offer or event list: title, countdown, tabs, pictures and rows.
 * Bind must come first, as it resolves the widgets and reads the picture sets that
 * ChangeBackground later searches by key. Rows are then made in the order ClearEntries,
 * SelectList, AddEntry for each row and RebuildLayout. One mEntries serves all lists, so rows left
 * over from another list would be counted in the new one's height.
 */
#include "shop/OptionListFrame.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

constexpr float kOptionListRowSpacing = 12.0f;

// The languages an "Inspector" description may be named after, besides "Default".
constexpr SystemLanguage kOptionListArtLanguages[] = {SystemLanguage::English, SystemLanguage::ChineseSimplified,
                                                      SystemLanguage::ChineseTraditional};

// The pictures under one "Desc" child, in order; the position is that of the last one.
std::vector<LocalizeTexture2D> ReadDescriptions(GameObject* descs, glm::vec2& position) {
  // Returns an empty list and leaves the position as it was when the child is missing.
  std::vector<LocalizeTexture2D> textures;
  if (!descs) return textures;
  for (int d = 0; d < descs->childCount(); ++d) {
    GameObject* desc = descs->GetChild(d);
    const RawImage* image = desc ? desc->GetComponent<RawImage>() : nullptr;
    // A child without a RawImage is skipped entirely, so it doesn't affect the position either.
    if (!image) continue;
    LocalizeTexture2D texture;
    texture.sprite = image->texture();
    texture.isDefault = desc->name() == "Default";
    // A name that matches none of these leaves the language at its initial value.
    for (SystemLanguage language : kOptionListArtLanguages)
      if (desc->name() == SystemLanguageName(language)) texture.language = language;
    if (const RectTransform* rect = desc->GetComponent<RectTransform>()) position = rect->anchoredPosition();
    textures.push_back(std::move(texture));
  }
  return textures;
}

// The whole texture at its own size, placed at the position.
void PlacePicture(RawImage& image, const std::string& texture, const glm::vec2& position) {
  // The texture is set before the size is read, because mainTexture has to be the new one.
  image.SetTexture(texture);
  image.SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
  if (auto* rect = image.gameObject().GetComponent<RectTransform>()) {
    // Without a loaded texture the rect keeps its old size but still moves to the position.
    if (const Texture2D* loaded = image.mainTexture())
      rect->SetSizeDelta({static_cast<float>(loaded->width()), static_cast<float>(loaded->height())});
    rect->SetAnchoredPosition(position);
  }
}

}  // namespace

void OptionListFrame::Bind(GameObject& root, const std::vector<std::string>& optionPaths, OptionEntry::Style style) {
  mStyle = std::move(style);
  mLists.clear();
  for (const std::string& path : optionPaths) {
    OptionList list;
    // For a path "List" the rows go under "List/Viewport/Layout" and are copied from
    // "List/Viewport/Layout/Template".
    list.mOption = WidgetRefs::Child(root, path);
    list.mLayout = WidgetRefs::Child(root, path + "/Viewport/Layout");
    list.mTemplate = WidgetRefs::Child(root, path + "/Viewport/Layout/Template");
    // The template is only a source for copies and must not appear as a row itself.
    WidgetRefs::SetShown(list.mTemplate, false);
    mLists.push_back(std::move(list));
  }
  // Only the index is reset; which list is visible is settled by SelectList.
  mCurrent = 0;
  mTitle = WidgetRefs::At<Text>(root, "Title");
  mRefreshTime = WidgetRefs::At<Text>(root, "RefreshTime");
  mCatagory = WidgetRefs::Child(root, "Catagory");
  mCatagoryTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Catagory/TabBar");
  if (UIModuleTabBar* bar = mCatagoryTabBar.Get()) bar->Init();
  mBackground = WidgetRefs::At<RawImage>(root, "Background");
  mTopBorder = WidgetRefs::Child(root, "TopBorder");
  mDescription = WidgetRefs::At<RawImage>(root, "Description");
  mDescription1 = WidgetRefs::At<RawImage>(root, "Description1");
  mPictureSets.clear();
  if (GameObject* inspector = root.Find("Inspector")) {
    // The "Inspector" branch only carries data: its children are read here and never meant to
    // show. Each child's name becomes the key of one picture set.
    inspector->SetActive(false);
    for (int i = 0; i < inspector->childCount(); ++i) {
      GameObject* art = inspector->GetChild(i);
      if (!art) continue;
      PictureSet set;
      set.mKey = art->name();
      if (const RawImage* background = art->GetComponentAt<RawImage>("Background"))
        set.mBackground = background->texture();
      set.mDescTextures = ReadDescriptions(art->Find("Desc"), set.mAnchoredPosition);
      set.mDesc1Textures = ReadDescriptions(art->Find("Desc1"), set.mAnchoredPosition1);
      mPictureSets.push_back(std::move(set));
    }
  }
}

void OptionListFrame::SelectList(std::size_t which) {
  if (mLists.empty()) return;
  // A number past the end picks the last list: with 2 lists, 5 becomes 1. The early return above
  // keeps size() - 1 from wrapping round at 0.
  mCurrent = std::min(which, mLists.size() - 1);
  for (std::size_t i = 0; i < mLists.size(); ++i) WidgetRefs::SetShown(mLists[i].mOption, i == mCurrent);
}

bool OptionListFrame::CanBuildEntries() const {
  // The range test comes first, as it also keeps an empty mLists from being indexed.
  return mCurrent < mLists.size() && mLists[mCurrent].mLayout && mLists[mCurrent].mTemplate;
}

// Returns a borrowed pointer, or null when no row could be made. It stays valid while further rows
// are added, since the vector holds owning pointers, and ends with ClearEntries.
OptionEntry* OptionListFrame::AddEntry(int32_t index) {
  if (!CanBuildEntries()) return nullptr;
  GameObject* source = mLists[mCurrent].mTemplate.Get();
  GameObject* layout = mLists[mCurrent].mLayout.Get();
  GameObject* row = Instantiate(*source, layout);
  if (!row) return nullptr;
  row->SetName(TextFormat::Format("Option_{0}", index));
  // The template is hidden, so its copy has to be switched on.
  row->SetActive(true);
  mEntries.push_back(std::make_unique<OptionEntry>(*row, index, mStyle));
  return mEntries.back().get();
}

void OptionListFrame::ClearEntries() {
  // The rows go first: clearing the vector alone would free the entries but leave their rows in
  // the layout.
  for (const auto& entry : mEntries) entry->Destroy();
  mEntries.clear();
}

void OptionListFrame::RebuildLayout() {
  // The list scrolls over its rows: the layout is as tall as they are.
  if (mCurrent >= mLists.size()) return;
  GameObject* layout = mLists[mCurrent].mLayout.Get();
  const GameObject* source = mLists[mCurrent].mTemplate.Get();
  auto* rect = layout ? layout->GetComponent<RectTransform>() : nullptr;
  const auto* sourceRect = source ? source->GetComponent<RectTransform>() : nullptr;
  if (!rect || !sourceRect) return;
  const float rows = static_cast<float>(mEntries.size());
  // Height is rows times the template's height plus the gaps between them: 3 rows of 100 give 300
  // + 2 x 12 = 324. The clamp makes an empty list 0 high instead of -12. The width is kept, and
  // every row is assumed to be as tall as the template.
  rect->SetSizeDelta(
      {rect->sizeDelta().x, rows * sourceRect->sizeDelta().y + std::max(rows - 1.0f, 0.0f) * kOptionListRowSpacing});
  // Drops the scroll offset left from the previous contents.
  rect->SetAnchoredPosition({rect->anchoredPosition().x, 0.0f});
}

// The first set with the key wins. The pointer leads into mPictureSets and is invalid after the
// next Bind.
const OptionListFrame::PictureSet* OptionListFrame::FindPictureSet(const std::string& key) const {
  const auto set = std::find_if(mPictureSets.begin(), mPictureSets.end(),
                                [key](const PictureSet& each) { return each.mKey == key; });
  return set == mPictureSets.end() ? nullptr : &*set;
}

bool OptionListFrame::ChangeBackground(const std::string& key, bool second) {
  const PictureSet* set = FindPictureSet(key);
  // An unknown key changes nothing, so the caller can try another one.
  if (!set) return false;
  if (RawImage* background = mBackground.Get()) background->SetTexture(set->mBackground);
  const SystemLanguage language = Localization::language();
  const std::string desc = LocalizeTexture2D::Pick(set->mDescTextures, language);
  // With no picture for the language the first description keeps what it showed before, unlike the
  // second, which is hidden.
  if (RawImage* image = mDescription.Get(); image && !desc.empty()) PlacePicture(*image, desc, set->mAnchoredPosition);
  if (RawImage* image = mDescription1.Get()) {
    const std::string desc1 = second ? LocalizeTexture2D::Pick(set->mDesc1Textures, language) : std::string();
    if (!desc1.empty()) PlacePicture(*image, desc1, set->mAnchoredPosition1);
    image->gameObject().SetActive(!desc1.empty());
  }
  return true;
}

void OptionListFrame::UpdateTitle(const std::string& text) { WidgetRefs::SetText(mTitle, text); }

void OptionListFrame::UpdateRefreshTime(const std::string& text) {
  Text* label = mRefreshTime.Get();
  if (!label) return;
  // Empty text hides the label and leaves its old text. Any other text shows it, even after
  // SetRefreshTimeShown(false), so a running countdown has to be stopped to keep it hidden.
  label->gameObject().SetActive(!text.empty());
  if (!text.empty()) label->SetText(text);
}

void OptionListFrame::SetRefreshTimeShown(bool shown) {
  if (Text* label = mRefreshTime.Get()) label->gameObject().SetActive(shown);
}

void OptionListFrame::SetTopBorderShown(bool shown) { WidgetRefs::SetShown(mTopBorder, shown); }

// True means the tabs were rebuilt and none is current, so the caller still has to select one.
// False means there is nothing to select, either for lack of items or of a tab bar.
bool OptionListFrame::ShowCatagoryItems(const std::vector<CatagoryItem>* items) {
  if (!items || items->empty()) {
    WidgetRefs::SetShown(mCatagory, false);
    return false;
  }
  WidgetRefs::SetShown(mCatagory, true);
  UIModuleTabBar* bar = mCatagoryTabBar.Get();
  if (!bar) return false;
  (void)CatagoryItem::Rebuild(*bar, *items);
  bar->SetCurrentIndex(-1);
  return true;
}

// These three return null when the frame lacks the widget, so callers must check.
UIModuleTabBar* OptionListFrame::catagoryTabBar() const { return mCatagoryTabBar.Get(); }
Text* OptionListFrame::title() const { return mTitle.Get(); }
Text* OptionListFrame::refreshTime() const { return mRefreshTime.Get(); }
