/*
 * Lists the synergy descriptions in groups and colours the active ones. Show copies the active
 * rows into a static list before it loads the scene, because the screen reads them from there
 * while it builds its lines. Init only looks up the layouts, line templates and headers. PostInit
 * depends on those references: it clones the lines through FillSingles and FillGrades, then sizes
 * each group by the number of lines it received. A missing scene object leaves an empty reference,
 * which the later steps skip.
 */
#include "summon/UISystemTeamSynergyViewer.h"

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

constexpr std::array<int32_t, 4> kSingleKinds{10, 20, 30, 40};
// Both grade arrays must run from the lowest grade to the highest, since FillGrades numbers the
// lines by position and lets the last active one win.
constexpr std::array<int32_t, 3> kMixedGrades{50, 60, 70};
constexpr std::array<int32_t, 4> kPureGrades{1, 2, 3, 4};
// A line's height with the gap under it, and the space a group adds around its lines.
constexpr float kLinePitch = 44.0f;
constexpr float kGroupPadding = 8.0f;

// The header of each layout: the factions whose heroes its synergies count (the three
// elements share the first header, which stands over layouts 1 to 4).
std::string HeaderText(int32_t layout) {
  switch (layout) {
    case 1:
      return TextFormat::Format(Localization::Get("synergy_header_elements"), PawnHelper::GetFactionName(1, true),
                                PawnHelper::GetFactionName(2, true), PawnHelper::GetFactionName(3, true));
    case 5:
      return PawnHelper::GetFactionName(4, true);
    case 6:
      return PawnHelper::GetFactionName(5, true);
    // Layouts 2 to 4 end up here; the empty text makes PostInit hide their header and give it no
    // height.
    default:
      return {};
  }
}

}  // namespace

void UISystemTeamSynergyViewer::Register() {
  auto registration = ComponentRegistry::Register<UISystemTeamSynergyViewer>("UISystemTeamSynergyViewer");
  UISystem::AddProperties(registration);
  // Callers by name pass the kinds of up to three active synergies (0: none).
  RegisteredScreen::RegisterShow("UISystemTeamSynergyViewer", [](const RegisteredScreen::ShowArguments& a) {
    SynergyList rows;
    for (int32_t kind : {a.value0, a.value1, a.value2})
      if (kind != 0)
        if (auto row = TeamSynergyTable::Get(kind)) rows.push_back(row);
    Show(rows);
  });
}

void UISystemTeamSynergyViewer::Show(std::span<const std::shared_ptr<TeamSynergyTable::Data>> activeSynergy) {
  mActiveSynergyList.clear();
  mActiveSynergyList.assign(activeSynergy.begin(), activeSynergy.end());
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Compares the kind as well as the pointer, so a row object obtained separately still counts as
// active when it has the same kind. A null row, which FillGrades passes for an unknown kind, is
// inactive.
bool UISystemTeamSynergyViewer::IsActive(const TeamSynergyTable::Data* row) {
  if (!row) return false;
  for (const auto& active : mActiveSynergyList)
    if (active && (active.get() == row || active->mKind == row->mKind)) return true;
  return false;
}

void UISystemTeamSynergyViewer::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Text* label = root.GetComponentAt<Text>("Window/Title"))
    label->SetText(Localization::Get("synergy_viewer_title"));
  for (int32_t i = 0; i < kLayoutCount; ++i) {
    GameObject* layout = root.Find(TextFormat::Format("Window/Scroll/Viewport/Content/Layout{0}", i + 1));
    mLayout[static_cast<size_t>(i)] = Ref<GameObject>(layout);
    mLineTemplates[static_cast<size_t>(i)] =
        Ref<GameObject>(layout ? layout->Find("Template/AttributeGrid/Template") : nullptr);
    mHeaders[static_cast<size_t>(i)] = Ref<Text>(layout ? layout->GetComponentAt<Text>("Header") : nullptr);
  }
}

void UISystemTeamSynergyViewer::PostInit() {
  for (int32_t i = 0; i < 4; ++i) FillSingles(i + 1, kSingleKinds[static_cast<size_t>(i)]);
  FillGrades(5, kMixedGrades);
  FillGrades(6, kPureGrades);
  // A template sits in the same grid as its clones and would show as an extra line. It is not
  // counted in mLines either.
  for (const auto& line : mLineTemplates)
    if (GameObject* object = line.Get()) object->SetActive(false);
  // Each group is as tall as its header and lines, so that the groups stack without overlapping.
  for (size_t i = 0; i < mLayout.size(); ++i) {
    float headerHeight = 0.0f;
    if (Text* header = mHeaders[i].Get()) {
      const std::string text = HeaderText(static_cast<int32_t>(i) + 1);
      header->SetText(text);
      header->gameObject().SetActive(!text.empty());
      auto* headerRect = header->gameObject().GetComponent<RectTransform>();
      if (headerRect && !text.empty()) headerHeight = headerRect->sizeDelta().y;
    }
    // The lines start under the header.
    GameObject* line = mLineTemplates[i].Get();
    auto* grid = line && line->parent() ? line->parent()->GetComponent<RectTransform>() : nullptr;
    if (grid) grid->SetAnchoredPosition({grid->anchoredPosition().x, -headerHeight});
    GameObject* layout = mLayout[i].Get();
    auto* rect = layout ? layout->GetComponent<RectTransform>() : nullptr;
    // With a header 40 high and three lines the group becomes 40 + 3 * 44 + 8 = 180 high. The
    // count comes from mLines, so this has to run after the fills.
    if (rect)
      rect->SetSizeDelta(
          {rect->sizeDelta().x, headerHeight + static_cast<float>(mLines[i].size()) * kLinePitch + kGroupPadding});
  }
}

void UISystemTeamSynergyViewer::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

Text* UISystemTeamSynergyViewer::AddLine(int32_t layout, const std::string& text) {
  const auto index = static_cast<size_t>(layout - 1);
  GameObject* source = mLineTemplates[index].Get();
  if (!source || !source->parent()) return nullptr;
  GameObject* line = Instantiate(*source, source->parent());
  line->SetName(TextFormat::Format("Line{0}", mLines[index].size() + 1));
  line->SetActive(true);
  Text* label = line->GetComponentAt<Text>("Label");
  // The text may sit on a Label child or on the line object itself. A line without either returns
  // null, and the caller then has nothing to colour.
  if (!label) label = line->GetComponent<Text>();
  if (label) {
    label->SetText(text);
    mLines[index].emplace_back(label);
  }
  return label;
}

void UISystemTeamSynergyViewer::FillSingles(int32_t layout, int32_t kind) {
  const auto row = TeamSynergyTable::Get(kind);
  if (!row || row->mDescKey.empty()) return;
  const std::string text = Localization::Get(row->mDescKey);
  if (text.empty()) return;
  if (Text* label = AddLine(layout, text)) label->SetColor(IsActive(row.get()) ? activeColor : inactiveColor);
}

// Adds the lines in grey and colours one of them after the loop. If 50 and 60 are both active,
// highest moves from the first line to the second, and only the second gets activeColor.
void UISystemTeamSynergyViewer::FillGrades(int32_t layout, std::span<const int32_t> kinds) {
  Text* highest = nullptr;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const auto row = TeamSynergyTable::Get(kinds[i]);
    const int32_t number = static_cast<int32_t>(i) + 1;
    // The last grade has none above it, so it takes the plain number text. The number is the
    // position, not the kind: 50, 60 and 70 read 1, 2 and 3.
    const bool last = i + 1 == kinds.size();
    std::string text =
        TextFormat::Format(Localization::Get(last ? "synergy_desc_num" : "synergy_desc_above_num"), number);
    // A Latin prefix ends in a letter or a colon; the description follows after a space.
    const auto ascii = !text.empty() && static_cast<unsigned char>(text.back()) < 0x80;
    // A UTF-8 character outside ASCII ends in a byte of 0x80 or more, so such a prefix is joined
    // to the description without a space.
    if (ascii && text.back() != ' ') text += ' ';
    // A kind without a row still gets its line, with the prefix alone, so the numbering has no
    // gap.
    if (row && !row->mDescKey.empty()) text += Localization::Get(row->mDescKey);
    Text* label = AddLine(layout, text);
    if (!label) continue;
    label->SetColor(inactiveColor);
    if (IsActive(row.get())) highest = label;
  }
  if (highest) highest->SetColor(activeColor);
}

std::vector<Text*> UISystemTeamSynergyViewer::Lines(int32_t layout) const {
  std::vector<Text*> lines;
  if (layout < 1 || layout > kLayoutCount) return lines;
  for (const auto& line : mLines[static_cast<size_t>(layout - 1)])
    if (Text* text = line.Get()) lines.push_back(text);
  return lines;
}

Text* UISystemTeamSynergyViewer::Header(int32_t layout) const {
  if (layout < 1 || layout > kLayoutCount) return nullptr;
  return mHeaders[static_cast<size_t>(layout - 1)].Get();
}
