/*
 * Fills a tabbed screen from growth tables, building a tab's entries the first time it is selected
 * and then just switching which content is visible. Show stores the wanted tab before the scene
 * loads, Init finds the scene objects and hides the templates, and PostInit selects the tab, which
 * leads to OnTab. Entries are copies of a template, and three of the tabs have rows that fold. A
 * tap on a header goes through StartFold, which records a movement, and LateUpdate advances the
 * running movements with StepFold and resizes the lists. An mExpand flag is true while its part is
 * closed and flips when the movement ends.
 */
#include "heroes/advancement/UISystemCharacterGrowth.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "battle/presentation/SynergyGenerator.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tables/CharacterGrowthChaGrowthTable.h"
#include "tables/CharacterGrowthObtainResourcesTable.h"
#include "tables/CharacterGrowthQAndATable.h"
#include "tables/CharacterGrowthRecommendSquadTable.h"
#include "tables/TeamSynergyTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleNewTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace character_growth_detail {

using Tag = UISystemCharacterGrowth::TabBarTag;

// PostInit indexes this with the tab number, so the order must follow TabBarTag and there must be
// a caption for each value below Count.
constexpr const char* kTabCaptions[] = {"chara_growth_chara_growth", "chara_growth_obtain_resources",
                                        "chara_growth_rec_squad", "chara_growth_q_and_a"};

void ShowObject(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// A missing root, path or Text is passed over silently, so a template may lack a label without
// stopping the build.
void SetLabel(GameObject* root, const char* path, const std::string& text) {
  if (Text* label = root ? root->GetComponentAt<Text>(path) : nullptr) label->SetText(text);
}

// Gives 0 for a missing object or one without a RectTransform, so sums of heights simply leave it
// out.
float HeightOf(const GameObject* object) {
  const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->sizeDelta().y : 0.0f;
}

void SetHeight(RectTransform* rect, float height) {
  if (rect) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

// The templates are hidden when their copies are made, so the copy has to be switched on here.
// Returns null if the source or the parent is missing; callers then skip that row.
GameObject* Copy(GameObject* source, GameObject* parent) {
  if (!source || !parent) return nullptr;
  GameObject* copy = Instantiate(*source, parent);
  if (copy) copy->SetActive(true);
  return copy;
}

// A link of a table row: the action with its data word.
void WireGoto(GameObject* root, int32_t type, int32_t data) {
  // The caption is set even when BtnGoto carries no Button. The listener copies type and data, so
  // it doesn't depend on the table row afterwards.
  SetLabel(root, "BtnGoto/Label", Localization::Get("action_goto"));
  Button* button = root ? root->GetComponentAt<Button>("BtnGoto") : nullptr;
  if (button)
    button->onClick().AddListener(Ref<Object>(root), [type, data] { (void)ActionHelper::DoAction(type, data); });
}

void BindIcon(GameObject* root, const char* path, const std::string& asset) {
  if (RawImage* icon = root ? root->GetComponentAt<RawImage>(path) : nullptr)
    UIHelper::BindTexture(icon, UISystemCharacterGrowth::mAssetPath, asset);
}

Button* ButtonAt(GameObject* root, const char* path) { return root ? root->GetComponentAt<Button>(path) : nullptr; }

void SetButtonTaps(const Ref<Button>& button, bool taps) {
  if (Button* b = button.Get()) b->SetInteractable(taps);
}

}  // namespace character_growth_detail

using namespace character_growth_detail;

UISystemCharacterGrowth::UISystemCharacterGrowth() = default;
UISystemCharacterGrowth::~UISystemCharacterGrowth() = default;

void UISystemCharacterGrowth::Register() {
  using S = UISystemCharacterGrowth;
  auto r = ComponentRegistry::Register<S>("UISystemCharacterGrowth");
  UISystem::AddProperties(r)
      .Property("collapseDuration", &S::collapseDuration)
      .Property<Ref<UIRuntimeSpriteHolder>>(
          "mUIRuntimeSpriteHolder", [](S& s, const Ref<UIRuntimeSpriteHolder>& v) { s.mUIRuntimeSpriteHolder = v; },
          [](const S& s) { return s.mUIRuntimeSpriteHolder; });
  // Lets other screens open this one by name with the tab in value0. A value outside 0 to Count -
  // 1 falls back to the first tab instead of being cast to an invalid tag.
  RegisteredScreen::RegisterShow("UISystemCharacterGrowth", [](const RegisteredScreen::ShowArguments& a) {
    const bool known = a.value0 >= 0 && a.value0 < static_cast<int32_t>(Tag::Count);
    Show(known ? static_cast<Tag>(a.value0) : Tag::UICharacterGrowth);
  });
}

void UISystemCharacterGrowth::Show(TabBarTag tag) {
  // Must come before the load: PostInit of the newly loaded screen reads mCurrentTag to decide
  // which tab to open. OnTab keeps it up to date afterwards.
  mCurrentTag = tag;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemCharacterGrowth::Init() {
  GameObject& root = gameObject();
  mUIModuleNewTabBar = root.GetComponentAt<UIModuleNewTabBar>("Window/TabControl/Viewport/TabItems");
  // The position in mLayouts is also the tab number and the suffix of the content object, so tab 2
  // uses Window/Contents/Content2. A missing content leaves its references empty, and NewEntry and
  // Relayout then do nothing for that tab.
  for (size_t i = 0; i < mLayouts.size(); ++i) {
    GameObject* content = root.Find(TextFormat::Format("Window/Contents/Content{0}", i));
    Layout& layout = mLayouts[i];
    layout.mContent = content;
    if (!content) continue;
    layout.mLayout = content->GetComponentAt<RectTransform>("Viewport/Layout");
    layout.mTemplate = content->Find("Viewport/Layout/Template");
    // Hidden so that the template is neither seen nor counted by Relayout, which adds up active
    // children.
    ShowObject(layout.mTemplate.Get(), false);
    content->SetActive(false);
  }
  SetLabel(&root, "Window/Title", Localization::Get("hub_character_growth"));
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
}

void UISystemCharacterGrowth::PostInit() {
  UIModuleNewTabBar* bar = mUIModuleNewTabBar.Get();
  if (!bar) {
    Log::Error("UISystemCharacterGrowth: no tab bar at Window/TabControl/Viewport/TabItems");
    // Without a tab bar no selection can arrive, so the wanted tab is opened directly and the
    // screen still has content.
    OnTab(static_cast<int32_t>(mCurrentTag));
    return;
  }
  // Attached before SelectTabIndex below, so that the first selection reaches OnTab and builds the
  // opening tab.
  bar->OnTabChange.AddListener(Ref<Object>(this), [this](int tag) { OnTab(tag); });
  for (int i = 0; i < static_cast<int>(Tag::Count); ++i)
    if (UIModuleNewTabBar::TabButton* tab = bar->AddButton1(i, -1, Localization::Get(kTabCaptions[i]), true))
      tab->mGO->SetName(TextFormat::Format("Tab{0}", i));
  bar->SelectTabIndex(static_cast<int>(mCurrentTag));
}

void UISystemCharacterGrowth::OnDestroy() {
  // The pawn fillers are released before the base class tears the screen down; the squad entries
  // themselves stay in the list.
  for (auto& squad : mEntryRecommendSquadList) squad->mFillers.clear();
  UISystem::OnDestroy();
}

void UISystemCharacterGrowth::OnButtonClose() {
  // A second tap during the closing delay is ignored, so Close and the hub's Show are not run
  // twice.
  if (closing()) return;
  Close(kCloseLinger);
  NavigationTray* tray = NavigationTray::Get();
  if (!tray || tray->GetCurrentActive() != NavigationTray::TrayButton::Castle) return;
  // When the tray's active button is Castle, the open hub screen is asked to show itself again.
  // The call goes by registered name, so this code needs no hub type; a failed call is just
  // logged.
  if (UISystem* hub = RegisteredScreen::FindOpen("UISystemCastle"))
    if (!ComponentRegistry::Invoke(*hub, "Show")) Log::Warning("UISystemCastle takes no Show");
}

// ---- Tabs ----------------------------------------------------------------------------------

bool UISystemCharacterGrowth::Built(TabBarTag tab) const {
  // Tells OnTab whether a tab's entries were already made. Values without a case count as built,
  // so nothing is attempted for them.
  switch (tab) {
    case Tag::UICharacterGrowth:
      return mCharaGrowthInited;
    case Tag::UIObtainResources:
      return mObtainResourcesInited;
    case Tag::UIRecommendSquad:
      return mRecommendSquadInited;
    case Tag::UIQAndA:
      return mQAndAInited;
    default:
      return true;
  }
}

// Shows the content whose index equals the tag and hides the others. Tags out of range are dropped
// before mCurrentTag changes, so that value stays valid for the next use.
void UISystemCharacterGrowth::OnTab(int32_t tag) {
  if (tag < 0 || tag >= static_cast<int32_t>(Tag::Count)) return;
  const Tag tab = static_cast<Tag>(tag);
  mCurrentTag = tab;
  for (size_t i = 0; i < mLayouts.size(); ++i) ShowObject(mLayouts[i].mContent.Get(), static_cast<int32_t>(i) == tag);
  if (Built(tab)) return;
  switch (tab) {
    case Tag::UICharacterGrowth:
      // Set before building, as in the other cases, so a repeated selection can't append the same
      // rows again. It stays set even if the table gave no rows.
      mCharaGrowthInited = true;
      BuildCharaGrowth();
      break;
    case Tag::UIObtainResources:
      mObtainResourcesInited = true;
      BuildObtainResources();
      break;
    case Tag::UIRecommendSquad:
      mRecommendSquadInited = true;
      BuildRecommendSquad();
      break;
    case Tag::UIQAndA:
      mQAndAInited = true;
      BuildQAndA();
      break;
    default:
      break;
  }
  Relayout(tab);
}

GameObject* UISystemCharacterGrowth::NewEntry(TabBarTag tab) {
  // The tag is used as an array index without a check, so callers must pass a real tab. The copy
  // becomes a child of the same list that holds the template.
  const Layout& layout = mLayouts[static_cast<size_t>(tab)];
  RectTransform* list = layout.mLayout.Get();
  return list ? Copy(layout.mTemplate.Get(), &list->gameObject()) : nullptr;
}

// The tab's list laid out at once, grown to hold its entries so that it scrolls.
void UISystemCharacterGrowth::Relayout(TabBarTag tab) {
  RectTransform* list = mLayouts[static_cast<size_t>(tab)].mLayout.Get();
  if (!list) return;
  GameObject& object = list->gameObject();
  LayoutGroup* group = object.GetComponent<LayoutGroup>();
  float height = 0.0f;
  int shown = 0;
  // Inactive children are left out, which excludes the hidden template.
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* child = object.GetChild(i); child && child->activeSelf()) {
      height += HeightOf(child);
      ++shown;
    }
  // Adds 12 for each gap between shown entries and 24 once. Three entries of 100 give 300 + 24 +
  // 24 = 348; an empty list gives 24, because max keeps the gap count from going to -1.
  SetHeight(list, height + 12.0f * static_cast<float>(std::max(shown - 1, 0)) + 24.0f);
  if (group) group->Rebuild();
}

void UISystemCharacterGrowth::BuildCharaGrowth() {
  for (const auto& row : CharacterGrowthChaGrowthTable::GetAll()) {
    GameObject* entry = row ? NewEntry(Tag::UICharacterGrowth) : nullptr;
    if (!entry) continue;
    // Numbered by the entries made so far rather than by table row, so skipped rows leave no holes
    // in the names.
    entry->SetName(TextFormat::Format("Entry{0}", mEntryCharaGrowthList.size()));
    BindIcon(entry, "Icon", row->mBoostIcon);
    SetLabel(entry, "Title", Localization::Get(row->mBoostTitle));
    SetLabel(entry, "Desc", Localization::Get(row->mBoostDesc));
    WireGoto(entry, row->mPageTo0, row->mPageTo1);
    mEntryCharaGrowthList.emplace_back(entry);
  }
}

// Sets up the parts shared by the two simple folding tabs. The root must not be null, and index
// must be the position the entry will get in its list, because the tap handler finds the entry by
// that number.
std::unique_ptr<UISystemCharacterGrowth::FoldEntry> UISystemCharacterGrowth::NewFoldEntry(
    TabBarTag tab, GameObject* root, int32_t index, const char* header, const char* arrow) {
  auto entry = std::make_unique<FoldEntry>();
  entry->mRoot = root;
  entry->mIndex = index;
  // Measured before any movement changes the root, since CollapseFold returns to exactly this
  // height.
  entry->mOriginHeight = HeightOf(root);
  entry->mInner = root->GetComponentAt<RectTransform>("Scroll/Viewport/Layout");
  entry->mFold.mRoot = root->GetComponent<RectTransform>();
  entry->mFold.mGroup = root->GetComponentAt<CanvasGroup>("Scroll");
  entry->mFold.mArrow = root->GetComponentAt<RectTransform>(arrow);
  entry->mFold.mButton = ButtonAt(root, header);
  // The body starts transparent to match the folded height; StepFold fades it in while the entry
  // opens.
  if (CanvasGroup* group = entry->mFold.mGroup.Get()) group->SetAlpha(0.0f);
  for (const char* t : {"Scroll/Viewport/Layout/Template", "Scroll/Viewport/Layout/Template1"})
    ShowObject(root->Find(t), false);
  if (Button* button = entry->mFold.mButton.Get())
    button->onClick().AddListener(Ref<Object>(this), [this, tab, index] { OnTapFoldHeader(tab, index); });
  return entry;
}

void UISystemCharacterGrowth::BuildObtainResources() {
  int32_t index = 0;
  for (const auto& row : CharacterGrowthObtainResourcesTable::GetAll()) {
    GameObject* root = row ? NewEntry(Tag::UIObtainResources) : nullptr;
    if (!root) continue;
    root->SetName(TextFormat::Format("Entry{0}", index));
    BindIcon(root, "Bg/Icon", row->mResIcon);
    SetLabel(root, "Bg/Title", Localization::Get(row->mResTitle));
    SetLabel(root, "Bg/Desc", Localization::Get(row->mResDesc));
    auto entry = NewFoldEntry(Tag::UIObtainResources, root, index, "Bg", "Bg/Arrow");
    GameObject* inner = entry->mInner.Get() ? &entry->mInner.Get()->gameObject() : nullptr;
    bool first = true;
    for (const auto& sub : row->mSubDatas) {
      GameObject* line =
          Copy(root->Find(first ? "Scroll/Viewport/Layout/Template" : "Scroll/Viewport/Layout/Template1"), inner);
      // Cleared before the null check, so the first sub row uses up the Template look even if its
      // copy fails. Later rows use Template1.
      first = false;
      if (!line) continue;
      SetLabel(line, "Desc", Localization::Get(sub.mSubDesc));
      WireGoto(line, sub.mPageTo0, sub.mPageTo1);
    }
    mEntryObtainResourcesList.push_back(std::move(entry));
    // Advanced only after an entry was stored, which keeps index equal to the list position that
    // OnTapFoldHeader expects.
    ++index;
  }
}

// Cuts an answer into title and text pairs at the "#" signs. "#A#x#B#y" has four signs and gives
// (A, x) and (B, y). Anything before the first sign is dropped, so "intro#A#x" gives just (A, x).
std::vector<std::pair<std::string, std::string>> UISystemCharacterGrowth::SplitAnswer(const std::string& answer) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t hash = answer.find('#'); hash != std::string::npos; hash = answer.find('#', start)) {
    parts.push_back(answer.substr(start, hash - start));
    start = hash + 1;
  }
  parts.push_back(answer.substr(start));
  const size_t hashes = parts.size() - 1;
  // Without a sign the whole answer becomes one row with an empty title, even when the answer
  // itself is empty.
  if (hashes == 0) return {{"", answer}};
  // An odd number of signs leaves a title without a text, as in "#A" or "#A#x#B", and the result
  // is then no rows at all.
  if (hashes % 2 != 0) return {};
  // Parts: before the first "#", then title and text by turns.
  std::vector<std::pair<std::string, std::string>> rows;
  // With an even number of signs the part count is odd, so stepping by two from 1 uses up all the
  // parts after the first.
  for (size_t i = 1; i + 1 < parts.size(); i += 2) rows.emplace_back(parts[i], parts[i + 1]);
  return rows;
}

void UISystemCharacterGrowth::BuildQAndA() {
  int32_t index = 0;
  for (const auto& row : CharacterGrowthQAndATable::GetAll()) {
    GameObject* root = row ? NewEntry(Tag::UIQAndA) : nullptr;
    if (!root) continue;
    root->SetName(TextFormat::Format("Entry{0}", index));
    SetLabel(root, "Icon/Title", Localization::Get(row->mQustion));
    auto entry = NewFoldEntry(Tag::UIQAndA, root, index, "Icon", "Icon/Arrow");
    GameObject* inner = entry->mInner.Get() ? &entry->mInner.Get()->gameObject() : nullptr;
    const std::string& answer = Localization::Get(row->mAnswer);
    // The same test SplitAnswer uses for its single untitled row, so the chosen template agrees
    // with the pairs: Template1 has no title to fill, Template has one.
    const bool untitled = answer.find('#') == std::string::npos;
    for (const auto& [title, text] : SplitAnswer(answer)) {
      GameObject* line =
          Copy(root->Find(untitled ? "Scroll/Viewport/Layout/Template1" : "Scroll/Viewport/Layout/Template"), inner);
      if (!line) continue;
      if (!untitled) SetLabel(line, "Bg/Title", title);
      SetLabel(line, "Desc", text);
    }
    mEntryQAndAList.push_back(std::move(entry));
    ++index;
  }
}

void UISystemCharacterGrowth::BuildRecommendSquad() {
  for (const auto& row : CharacterGrowthRecommendSquadTable::GetAll()) {
    GameObject* root = row ? NewEntry(Tag::UIRecommendSquad) : nullptr;
    if (!root) continue;
    const size_t index = mEntryRecommendSquadList.size();
    root->SetName(TextFormat::Format("Entry{0}", index));
    auto entry = std::make_unique<SquadEntry>();
    entry->mRoot = root;
    BindIcon(root, "Bg", row->mRecIcon);
    SetLabel(root, "Bg/Title", Localization::Get(row->mTeamTitle));
    SetLabel(root, "Layout/Context/Description/Desc", Localization::Get(row->mTeamAdDesc));
    SetLabel(root, "Layout/Squard/Bg1/Label", Localization::Get("chara_growth_squad_details"));
    std::vector<std::shared_ptr<const Wrapper::Pawn>> team;
    GameObject* strip = root->Find("Layout/Squard/Team");
    GameObject* pawnTemplate = strip ? strip->Find("Template") : nullptr;
    ShowObject(pawnTemplate, false);
    for (size_t i = 0; i < row->mPawns.size(); ++i) {
      const int32_t kind = row->mPawns[i];
      // Builds a pawn for display from the kind in the table and the fixed kSquadRarity. The same
      // object goes to the entry, the synergy icon and the card.
      auto pawn = std::make_shared<Wrapper::Pawn>(kind, 0, kSquadRarity, int16_t{1});
      entry->mPawns[i] = pawn;
      team.push_back(pawn);
      GameObject* card = Copy(pawnTemplate, strip);
      if (!card) continue;
      auto filler = std::make_unique<UIInfoFiller::Pawn>(card, true, false, false);
      // Without a sprite holder the card is still made and its filler kept, but it isn't refreshed
      // with the pawn.
      if (const UIRuntimeSpriteHolder* sprites = mUIRuntimeSpriteHolder.Get()) filler->Refresh(pawn, *sprites);
      entry->mFillers.push_back(std::move(filler));
      if (Button* button = card->GetComponent<Button>())
        button->onClick().AddListener(Ref<Object>(card), [kind] {
          (void)RegisteredScreen::OpenScene("UISystemPawnHandbookDetail", "PawnHandbookDetail",
                                            {kind, kSquadRarity, 0});
        });
    }
    if (SynergyGenerator* synergy = root->GetComponentAt<SynergyGenerator>("Layout/Context/Synergy/SynergyIcon"))
      synergy->Generator(team);
    const auto active = TeamSynergyTable::GetActiveSynergyOfPawnKinds(row->mPawns);
    GameObject* grid = root->Find("Layout/Context/Synergy/AttributeGrid");
    GameObject* labelTemplate = grid ? grid->Find("Template") : nullptr;
    ShowObject(labelTemplate, false);
    for (const auto& synergy : active) {
      if (!synergy) continue;
      entry->mSynergyKinds.push_back(synergy->mKind);
      // The description is split at spaces and each word gets its own label in the grid, so
      // "Attack +10%" makes two labels.
      const std::string desc = Localization::Get(synergy->mDescKey);
      size_t start = 0;
      while (start <= desc.size()) {
        // A failed find returns npos, which min turns into the text's end; start then moves past
        // the end and the loop stops. Repeated spaces give an empty piece, which the test below
        // skips.
        const size_t space = std::min(desc.find(' ', start), desc.size());
        if (space > start)
          if (GameObject* label = Copy(labelTemplate, grid))
            SetLabel(label, "Label", desc.substr(start, space - start));
        start = space + 1;
      }
    }
    if (Button* icon = ButtonAt(root, "Layout/Context/Synergy/SynergyIcon")) {
      // Copied so that the listener holds its own kinds and doesn't reach into the entry.
      const std::vector<int32_t> kinds = entry->mSynergyKinds;
      icon->onClick().AddListener(Ref<Object>(root), [kinds] {
        RegisteredScreen::ShowArguments args;
        int32_t* slots[] = {&args.value0, &args.value1, &args.value2};
        // The viewer's arguments have three slots here, so further kinds are dropped; unused slots
        // keep their defaults.
        for (size_t i = 0; i < kinds.size() && i < 3; ++i) *slots[i] = kinds[i];
        (void)RegisteredScreen::OpenScene("UISystemTeamSynergyViewer", "TeamSynergyViewer", args);
      });
    }
    // These must be measured before a fold runs. With a root of 120, a Squard of 96 and a Context
    // of 310, mHeight0 is 100 and mHeight1 is 300, so the entry rests at 120 when closed, 220 with
    // the strip and 520 with the details.
    entry->mOriginHeight0 = HeightOf(root);
    entry->mHeight0 = HeightOf(root->Find("Layout/Squard")) + 4.0f;
    entry->mOriginHeight1 = entry->mOriginHeight0 + entry->mHeight0;
    entry->mHeight1 = HeightOf(root->Find("Layout/Context")) - 10.0f;
    // Both folds resize the same root. The first covers the whole Layout, the second the Context
    // inside it, which is why their groups are nested.
    for (Fold* fold : {&entry->mFold0, &entry->mFold1}) fold->mRoot = root->GetComponent<RectTransform>();
    entry->mFold0.mGroup = root->GetComponentAt<CanvasGroup>("Layout");
    entry->mFold1.mGroup = root->GetComponentAt<CanvasGroup>("Layout/Context");
    entry->mFold1.mArrow = root->GetComponentAt<RectTransform>("Layout/Squard/Arrow");
    entry->mFold0.mButton = ButtonAt(root, "Bg");
    entry->mFold1.mButton = ButtonAt(root, "Layout/Squard/Bg1");
    for (const Ref<CanvasGroup>& g : {entry->mFold0.mGroup, entry->mFold1.mGroup})
      if (CanvasGroup* group = g.Get()) group->SetAlpha(0.0f);
    // A raw pointer works because moving the unique_ptr into the list doesn't move the entry, and
    // later growth of the list moves just the pointers.
    SquadEntry* self = entry.get();
    if (Button* header = entry->mFold0.mButton.Get())
      header->onClick().AddListener(Ref<Object>(this), [this, self] {
        // A closed entry opens strip and details together; an entry with the strip showing closes
        // completely, whether or not its details are open.
        if (self->mExpand0) {
          OpenSquadDetails(*self);
        } else {
          CloseSquadStrip(*self);
        }
      });
    if (Button* details = entry->mFold1.mButton.Get())
      details->onClick().AddListener(Ref<Object>(this), [this, self] {
        if (self->mExpand1) OpenSquadDetails(*self);
        else CloseSquadDetails(*self);
      });
    mEntryRecommendSquadList.push_back(std::move(entry));
  }
  // Runs after all squads exist and starts their opening movements: the first squad goes to full
  // height, the others just to the strip.
  for (size_t i = 0; i < mEntryRecommendSquadList.size(); ++i) {
    if (i == 0) OpenSquadDetails(*mEntryRecommendSquadList[i]);
    else OpenSquadStrip(*mEntryRecommendSquadList[i]);
  }
}

// ---- Folding ------------------------------------------------------------------------------

std::vector<std::unique_ptr<UISystemCharacterGrowth::FoldEntry>>* UISystemCharacterGrowth::FoldList(TabBarTag tab) {
  if (tab == Tag::UIObtainResources) return &mEntryObtainResourcesList;
  if (tab == Tag::UIQAndA) return &mEntryQAndAList;
  return nullptr;
}

void UISystemCharacterGrowth::OnTapFoldHeader(TabBarTag tab, int32_t index) {
  auto* list = FoldList(tab);
  if (!list || index < 0 || index >= static_cast<int32_t>(list->size())) return;
  FoldEntry& entry = *(*list)[static_cast<size_t>(index)];
  // Taps during a movement are ignored, because mExpand changes only at its end and would still
  // describe the earlier state.
  if (entry.mFold.mRunning) return;
  if (entry.mExpand) ExpandChild(tab, index);
  else CollapseFold(entry);
}

// Opens one entry and asks the others in the tab to close. Those whose flag says closed return at
// once. For squads, opening here means the strip without the details.
void UISystemCharacterGrowth::ExpandChild(TabBarTag tab, int32_t index) {
  if (tab == Tag::UIRecommendSquad) {
    if (index < 0 || index >= static_cast<int32_t>(mEntryRecommendSquadList.size())) return;
    for (size_t i = 0; i < mEntryRecommendSquadList.size(); ++i) {
      SquadEntry& entry = *mEntryRecommendSquadList[i];
      if (static_cast<int32_t>(i) == index) {
        if (entry.mExpand0) OpenSquadStrip(entry);
      } else {
        CloseSquadStrip(entry);
      }
    }
    return;
  }
  auto* list = FoldList(tab);
  if (!list || index < 0 || index >= static_cast<int32_t>(list->size())) return;
  for (size_t i = 0; i < list->size(); ++i) {
    FoldEntry& entry = *(*list)[i];
    if (static_cast<int32_t>(i) == index) {
      if (entry.mExpand) ExpandFold(entry);
    } else {
      CollapseFold(entry);
    }
  }
}

void UISystemCharacterGrowth::ExpandFold(FoldEntry& entry) {
  if (ScrollRect* scroll = entry.mRoot.Get() ? entry.mRoot.Get()->GetComponentAt<ScrollRect>("Scroll") : nullptr)
    scroll->SetVerticalNormalizedPosition(1.0f);
  // Read at opening time instead of at build, so the target follows the body's current height. A
  // root of 100 with a body of 240 opens to 340.
  const float inner = entry.mInner.Get() ? entry.mInner.Get()->sizeDelta().y : 0.0f;
  const float from = HeightOf(entry.mRoot.Get());
  FoldEntry* self = &entry;
  StartFold(entry.mFold, from + inner, true, [self] { self->mExpand = false; });
}

void UISystemCharacterGrowth::CollapseFold(FoldEntry& entry) {
  if (entry.mExpand) return;
  FoldEntry* self = &entry;
  StartFold(entry.mFold, entry.mOriginHeight, false, [self] { self->mExpand = true; });
}

void UISystemCharacterGrowth::OpenSquadStrip(SquadEntry& entry) {
  SquadEntry* self = &entry;
  // The strip opens with its details counted as closed, so the next tap on the details button
  // opens them.
  entry.mExpand1 = true;
  StartFold(entry.mFold0, HeightOf(entry.mRoot.Get()) + entry.mHeight0, true, [self] { self->mExpand0 = false; });
}

void UISystemCharacterGrowth::CloseSquadStrip(SquadEntry& entry) {
  if (entry.mExpand0) return;
  SquadEntry* self = &entry;
  entry.mExpand1 = true;
  // mFold0 has no arrow of its own, so closing the whole entry turns the details arrow back by
  // hand; otherwise it would still point to open details next time.
  if (RectTransform* arrow = entry.mFold1.mArrow.Get())
    arrow->gameObject().transform().SetLocalEulerAngles(glm::vec3(0.0f));
  StartFold(entry.mFold0, entry.mOriginHeight0, false, [self] { self->mExpand0 = true; });
}

void UISystemCharacterGrowth::OpenSquadDetails(SquadEntry& entry) {
  float target = HeightOf(entry.mRoot.Get()) + entry.mHeight1;
  Fold& fold = entry.mFold1;
  Ref<CanvasGroup> fading = entry.mFold1.mGroup;
  // From fully closed, one movement opens both parts: the target takes both heights, and the outer
  // Layout group fades in for the two. The details must be opaque at once, since a nested group's
  // alpha multiplies with its parent's and they would stay invisible inside the fading Layout.
  if (entry.mExpand0) {
    target += entry.mHeight0;
    entry.mExpand0 = false;
    if (CanvasGroup* details = entry.mFold1.mGroup.Get()) details->SetAlpha(1.0f);
    fading = entry.mFold0.mGroup;
  }
  fold.mGroup = fading;
  SquadEntry* self = &entry;
  StartFold(fold, target, true, [self] {
    self->mExpand1 = false;
    // Gives mFold1 its own group back after it may have borrowed the Layout group. Without this,
    // closing the details later would fade out the strip as well.
    self->mFold1.mGroup =
        self->mRoot.Get() ? self->mRoot.Get()->GetComponentAt<CanvasGroup>("Layout/Context") : nullptr;
  });
}

void UISystemCharacterGrowth::CloseSquadDetails(SquadEntry& entry) {
  if (entry.mExpand1) return;
  SquadEntry* self = &entry;
  // Goes to the height with the strip still open, so with the figures 120, 220 and 520 the entry
  // shrinks from 520 to 220.
  StartFold(entry.mFold1, entry.mOriginHeight1, false, [self] { self->mExpand1 = true; });
}

// Records a movement without moving anything; LateUpdate does the rest. Height and alpha start
// from their present values, so there is no jump. Starting again on the same fold replaces the
// stored onDone, and the earlier one is not called.
void UISystemCharacterGrowth::StartFold(Fold& fold, float target, bool expanding, std::function<void()> onDone) {
  SetButtonTaps(fold.mButton, false);
  fold.mRunning = true;
  fold.mFinishing = false;
  fold.mExpanding = expanding;
  fold.mElapsed = 0.0f;
  fold.mStart = fold.mRoot.Get() ? fold.mRoot.Get()->sizeDelta().y : 0.0f;
  fold.mTarget = target;
  fold.mAlphaStart = fold.mGroup.Get() ? fold.mGroup.Get()->alpha() : 0.0f;
  fold.mOnDone = std::move(onDone);
}

void UISystemCharacterGrowth::StepFold(Fold& fold, float delta) {
  if (!fold.mRunning) return;
  // The step after the last movement unlocks the button and reports the end, so the final pose
  // stands for a frame first. mRunning is cleared and the callback moved out beforehand, so the
  // callback could start the same fold again.
  if (fold.mFinishing) {
    fold.mRunning = false;
    SetButtonTaps(fold.mButton, true);
    if (const auto done = std::move(fold.mOnDone)) done();
    return;
  }
  fold.mElapsed += delta;
  // A duration of zero or less jumps straight to the end and avoids a division by zero.
  const float t = collapseDuration > 0.0f ? std::clamp(fold.mElapsed / collapseDuration, 0.0f, 1.0f) : 1.0f;
  // The curve shapes the height alone; alpha and arrow follow the plain t.
  const float eased = dropdownCollapseCurve.Evaluate(t);
  SetHeight(fold.mRoot.Get(), fold.mStart + (fold.mTarget - fold.mStart) * eased);
  if (CanvasGroup* group = fold.mGroup.Get()) {
    const float end = fold.mExpanding ? 1.0f : 0.0f;
    group->SetAlpha(fold.mAlphaStart + (end - fold.mAlphaStart) * t);
  }
  // Opening turns from 0 to 180 and closing from -180 to 0. As -180 and 180 are the same angle,
  // closing starts where opening ended and the arrow keeps turning the same way. Halfway through
  // closing it stands at -90.
  if (RectTransform* arrow = fold.mArrow.Get())
    arrow->gameObject().transform().SetLocalEulerAngles(
        {0.0f, 0.0f, fold.mExpanding ? 180.0f * t : -180.0f + 180.0f * t});
  if (t >= 1.0f) fold.mFinishing = true;
}

void UISystemCharacterGrowth::LateUpdate() {
  const float delta = Time::deltaTime();
  // Covers hidden tabs too, so a fold started before a tab change still finishes. Callbacks run
  // inside these loops and must not add or remove entries.
  for (size_t tab = 0; tab < mLayouts.size(); ++tab) {
    bool moved = false;
    const auto step = [&](Fold& fold) {
      if (!fold.mRunning) return;
      StepFold(fold, delta);
      moved = true;
    };
    if (auto* list = FoldList(static_cast<Tag>(tab)))
      for (auto& entry : *list) step(entry->mFold);
    if (static_cast<Tag>(tab) == Tag::UIRecommendSquad)
      for (auto& entry : mEntryRecommendSquadList) {
        step(entry->mFold0);
        step(entry->mFold1);
      }
    // Once per tab after all its folds have moved, so the list height is summed from final sizes
    // for the frame. A tab at rest costs no layout work.
    if (moved) Relayout(static_cast<Tag>(tab));
  }
}
