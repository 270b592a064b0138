/*
 * Shows one guide row as a scrolling column of titled cells. Show checks that the row exists,
 * keeps its type in a static and loads the scene; PostInit of the loaded screen reads that static
 * back. Init has to run before PostInit, because it finds the layout and the template that
 * loadText clones. Each localised page is cut into sections, and each section becomes an InfoCell
 * that grows with its body text. The layout is rebuilt and the window shrunk only after the last
 * cell is in place.
 */
#include "tutorial/UISystemInstruction.h"

#include <set>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"

// ---- InfoCell --------------------------------------------------------------------------

UISystemInstruction::InfoCell::InfoCell(GameObject& root, std::string explain)
    : mRoot(&root),
      mLabelTitle(root.GetComponentAt<Text>("TitleBG/Title")),
      mLabelContent(root.GetComponentAt<Text>("Explain")),
      mExplain(std::move(explain)) {
  InitCell();
}

// Adds to the cell only what the body text gained, so title and padding keep the template's size:
// a body that goes from 40 to 100 high makes the cell 60 higher. A body shorter than the
// template's gives a negative growth and a lower cell.
void UISystemInstruction::InfoCell::InitCell() {
  // A section without a line break keeps the template's texts.
  const auto parts = SplitTitle(mExplain);
  if (!parts) return;
  if (Text* title = mLabelTitle.Get()) title->SetText(parts->first);
  Text* body = mLabelContent.Get();
  if (!body) return;
  RectTransform* bodyRect = body->gameObject().GetComponent<RectTransform>();
  // Has to be read before SetText and the fitter change the rect, or the growth would come out as
  // zero.
  const float before = bodyRect ? bodyRect->rect().height : 0.0f;
  body->SetText(parts->second);
  // Fits the body at once instead of waiting for a later layout pass, since its new height is read
  // a few lines below.
  if (ContentSizeFitter* fitter = body->gameObject().GetComponent<ContentSizeFitter>()) fitter->SetLayoutVertical();
  RectTransform* cellRect = mRoot ? mRoot->GetComponent<RectTransform>() : nullptr;
  if (!bodyRect || !cellRect) return;
  const float growth = bodyRect->rect().height - before;
  cellRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, cellRect->rect().height + growth);
}

// ---- The popup -------------------------------------------------------------------------

UISystemInstruction::UISystemInstruction() = default;
UISystemInstruction::~UISystemInstruction() = default;

void UISystemInstruction::Register() {
  auto r = ComponentRegistry::Register<UISystemInstruction>("UISystemInstruction");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow(
      "UISystemInstruction", [](const RegisteredScreen::ShowArguments& a) { Show(static_cast<GuideType>(a.value0)); });
}

// True only the first time a type is passed in, because insert reports whether the value was new.
// Show and InitExplains share the set, so a type is warned about once in total.
bool UISystemInstruction::Loggable(GuideType type) {
  static std::set<GuideType> logged;
  return logged.insert(type).second;
}

void UISystemInstruction::Show(GuideType type) {
  if (!GuideTable::Get(type)) {
    if (Loggable(type)) Log::Warning("UISystemInstruction: no guide row {0}", static_cast<int32_t>(type));
    return;
  }
  // Must be set before the load, as the screen takes its type from here and not from an argument.
  // The member is static, so a later Show replaces the type for every reader.
  mGuideType = type;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Example: "#title#A#title#B" has a mark at 0, so the empty piece before it is dropped; the search
// goes on at 7 and yields "A", then "B". A text that ends in a mark brings start to text.size(),
// which the loop still admits and which adds nothing.
std::vector<std::string> UISystemInstruction::SplitSections(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t mark = text.find(SplitMark, start);
    const size_t end = mark == std::string_view::npos ? text.size() : mark;
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    if (mark == std::string_view::npos) break;
    start = mark + SplitMark.size();
  }
  return pieces;
}

// "Rules\r\nOne\nTwo" gives "Rules" and "One\nTwo": only the first break splits, and a carriage
// return before it is taken off the title. A section that starts with a break has an empty title.
std::optional<std::pair<std::string, std::string>> UISystemInstruction::SplitTitle(std::string_view section) {
  const size_t lineBreak = section.find('\n');
  if (lineBreak == std::string_view::npos) return std::nullopt;
  std::string_view title = section.substr(0, lineBreak);
  if (!title.empty() && title.back() == '\r') title.remove_suffix(1);
  return std::make_pair(std::string(title), std::string(section.substr(lineBreak + 1)));
}

void UISystemInstruction::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  GameObject* layout = root.Find("Window/Content/Scroll/Viewport/Layout");
  mLayoutRoot = Ref<GameObject>(layout);
  GameObject* cellTemplate = layout ? layout->Find("Template") : nullptr;
  mCellTemplate = Ref<GameObject>(cellTemplate);
  // The template sits inside the layout, so left active it would show as an extra cell.
  if (cellTemplate) cellTemplate->SetActive(false);
  else Log::Error("UISystemInstruction: no cell template at Window/Content/Scroll/Viewport/Layout/Template");
}

void UISystemInstruction::PostInit() { InitExplains(); }

void UISystemInstruction::InitExplains() {
  const auto row = GuideTable::Get(mGuideType);
  if (!row) {
    // The row went away after Show: nothing to show, so the popup leaves at once.
    if (Loggable(mGuideType)) Log::Warning("UISystemInstruction: no guide row {0}", static_cast<int32_t>(mGuideType));
    if (!closing()) Close(0.0f);
    return;
  }
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get(row->mTitle));
  // Cells are named after the size of this list, so it is emptied before the pages are loaded.
  mExplains.clear();
  for (size_t page = 0; page < row->mTextContent.size(); ++page) loadText(Localization::Get(row->mTextContent[page]));
  if (GameObject* layout = mLayoutRoot.Get()) {
    // The groups place the new cells first; the fitter then sizes the layout around them, and the
    // window is measured against that result.
    for (LayoutGroup* group : layout->GetComponents<LayoutGroup>()) group->Rebuild();
    if (ContentSizeFitter* fitter = layout->GetComponent<ContentSizeFitter>()) fitter->SetLayoutVertical();
    // A few sections leave no empty band below them.
    UIHelper::ShrinkWindowToContent(gameObject().Find("Window"), layout, kMinWindowHeight);
  }
}

// Appends the cells of one page. Numbering runs on across pages: two sections followed by one give
// Cell0, Cell1 and Cell2.
void UISystemInstruction::loadText(std::string_view text) {
  GameObject* layout = mLayoutRoot.Get();
  const GameObject* source = mCellTemplate.Get();
  if (!layout || !source) return;
  for (std::string& section : SplitSections(text)) {
    GameObject* go = Instantiate(*source, layout);
    if (!go) continue;
    go->SetName("Cell" + std::to_string(mExplains.size()));
    // The source was switched off in Init, so the clone has to be switched on itself.
    go->SetActive(true);
    mExplains.emplace_back(*go, std::move(section));
  }
}

// A second tap while the popup is already closing is ignored, so the close is not started twice.
void UISystemInstruction::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
