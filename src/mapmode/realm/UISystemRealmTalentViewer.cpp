/*
 * Lays the run cache's talents out as one block per hero class in a scroll view. Init finds the
 * scene's nodes and hides the template; PostInit then sorts the talents with Grouped, clones a
 * block for each class that has some, clones a text line per talent inside it and sizes both block
 * and content. Sizes are computed here in code, so each block must be fitted before the content
 * height is summed.
 */
#include "mapmode/realm/UISystemRealmTalentViewer.h"

#include "core/Localization.h"
#include "mapmode/MapTalentPicker.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "tables/ClassTable.h"
#include "tables/TalentTable.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemRealmTalentViewer::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmTalentViewer>("UISystemRealmTalentViewer");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemRealmTalentViewer", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmTalentViewer::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

std::vector<std::vector<DataStructure::TalentInstance>> UISystemRealmTalentViewer::Grouped(
    const std::vector<DataStructure::TalentInstance>& talents, int32_t classCount) {
  // One more group than there are classes, since index 0 has its own: a count of 3 gives groups 0
  // to 3. A negative count is raised to 0 and gives a single group.
  std::vector<std::vector<DataStructure::TalentInstance>> groups(static_cast<std::size_t>(std::max(classCount, 0) + 1));
  for (const DataStructure::TalentInstance& talent : talents) {
    const auto row = TalentTable::Get(talent.mKind);
    // The bounds check protects the index below: with a count of 3, a talent of class 4 is dropped
    // instead of being written past the end.
    if (!row || row->mClass < 0 || row->mClass > classCount) continue;
    groups[static_cast<std::size_t>(row->mClass)].push_back(talent);
  }
  return groups;
}

void UISystemRealmTalentViewer::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Text* title = root.GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("realm_talent_viewer_title"));
  if (Text* empty = root.GetComponentAt<Text>("Window/Content/Placeholder/Label"))
    empty->SetText(Localization::Get("realm_talent_viewer_empty"));
  GameObject* layout = root.Find("Window/Content/Scroll/Viewport/Content");
  // A scene without the content node leaves both references empty, and PostInit then builds no
  // groups.
  mLayout = Ref<RectTransform>(layout ? layout->GetComponent<RectTransform>() : nullptr);
  mTemplate = Ref<GameObject>(layout ? layout->Find("Template") : nullptr);
  if (GameObject* group = mTemplate.Get()) group->SetActive(false);
  mPlaceholder = Ref<GameObject>(root.Find("Window/Content/Placeholder"));
}

void UISystemRealmTalentViewer::PostInit() {
  const std::vector<DataStructure::TalentInstance>& talents = LocalRealm::talents();
  // Set before the early return below, so the placeholder is right even if the groups cannot be
  // built.
  if (GameObject* placeholder = mPlaceholder.Get()) placeholder->SetActive(talents.empty());
  GameObject* source = mTemplate.Get();
  RectTransform* layout = mLayout.Get();
  if (!source || !layout) return;
  const auto groups = Grouped(talents, ClassTable::GetClassCount());
  for (std::size_t c = 0; c < groups.size(); ++c) {
    if (groups[c].empty()) continue;
    GameObject* copy = Instantiate(*source, &layout->gameObject());
    if (!copy) continue;
    copy->SetActive(true);
    // The parts are looked up in the copy, not in the template, so filling them leaves the source
    // untouched for the next class.
    TalentGroup group{Ref<RectTransform>(copy->GetComponent<RectTransform>()),
                      Ref<Text>(copy->GetComponentAt<Text>("Caption")), Ref<GameObject>(copy->Find("Entry"))};
    // The copy's own line serves as the source for its lines and is hidden; each clone is switched
    // on separately.
    if (GameObject* entry = group.mEntryTemplate.Get()) entry->SetActive(false);
    // The position in groups is the class index itself, so empty groups are skipped but never
    // removed, which would shift the captions.
    if (Text* caption = group.mCaption.Get()) caption->SetText(MapTalentPicker::ClassCaption(static_cast<int32_t>(c)));
    if (GameObject* entry = group.mEntryTemplate.Get())
      for (const DataStructure::TalentInstance& talent : groups[c])
        if (GameObject* line = Instantiate(*entry, copy)) {
          line->SetActive(true);
          if (Text* text = line->GetComponent<Text>()) text->SetText(MapTalentPicker::Description(talent));
        }
    // The height counts the talents of the class; the hidden source line is not among them.
    FitHeight(*copy, groups[c].size());
    mGroups.push_back(std::move(group));
  }
  // The content grows with its groups so that the scroll view reaches the last one.
  float height = 0.0f;
  // Spacing is added after each group, the last one included: heights of 100 and 150 make 100 + 14
  // + 150 + 14 = 278.
  for (const TalentGroup& group : mGroups)
    if (const RectTransform* rect = group.mRoot.Get()) height += rect->sizeDelta().y + kGroupSpacing;
  layout->SetSizeDelta({layout->sizeDelta().x, height});
}

void UISystemRealmTalentViewer::FitHeight(GameObject& group, std::size_t lines) {
  RectTransform* rect = group.GetComponent<RectTransform>();
  const RectTransform* caption = group.GetComponentAt<RectTransform>("Caption");
  const RectTransform* entry = group.GetComponentAt<RectTransform>("Entry");
  if (!rect || !caption || !entry) return;
  // With a caption of 30, lines of 20 and three talents the height is 24 + 30 + 3 * (20 + 6) =
  // 132. The width stays as it was.
  const float height =
      kGroupPadding + caption->sizeDelta().y + static_cast<float>(lines) * (entry->sizeDelta().y + kLineSpacing);
  rect->SetSizeDelta({rect->sizeDelta().x, height});
}

void UISystemRealmTalentViewer::OnButtonClose() {
  // Background and close button both lead here, so a second tap during the closing must not start
  // another one.
  if (!closing()) Close(closeLinger);
}
