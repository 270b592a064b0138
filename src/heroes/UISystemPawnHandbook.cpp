/*
 * Runs the hero handbook screen, with a hero page and a skill page that share one window. Init
 * looks up the nodes, hides the templates and shows the hero page; PostInit then starts a routine
 * that adds hero tiles in batches. Skill tiles are made on the first visit to their page and
 * afterwards only moved: LayoutSkills takes them back into a hidden pool and deals those that pass
 * the class filter into fresh rows. One detail panel serves all skills and moves below the row of
 * the tapped tile. Heights are set by hand, inner groups before the column around them.
 */
#include "heroes/UISystemPawnHandbook.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/PawnHandbookHelper.h"
#include "tables/GearTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnTable.h"
#include "tables/SkillHandbookTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIPortraitInfo.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr const char* kPortraitBundle = "handbook/portraits";
// Indexed by origin rarity minus one, so a hero of origin rarity 1 goes under ContentRarity1.
constexpr const char* kPawnGroupPaths[3] = {"Window/PawnsViewer/Scroll/Viewport/ScrollContent/ContentRarity1",
                                            "Window/PawnsViewer/Scroll/Viewport/ScrollContent/ContentRarity2",
                                            "Window/PawnsViewer/Scroll/Viewport/ScrollContent/ContentRarity3"};
// LayoutSkills knows its rows by this name alone, because the detail panel can sit in the same
// group. Nothing else placed in a skill group may carry it.
constexpr const char* kRowName = "Row";

// The class filter's options in order: Knight, Rogue, Sage, all classes.
std::string FilterOptionText(int32_t option) {
  // Takes an option index, not the value of mSkillFilterClass, which is one higher. Option 3 falls
  // to the default.
  switch (option) {
    case 0:
      return Localization::Get("class_filter_0");
    case 1:
      return Localization::Get("class_filter_1");
    case 2:
      return Localization::Get("class_filter_2");
    default:
      return Localization::Get("class_filter_all");
  }
}

// Accepts null, so callers can pass a node lookup straight in and a template without that node
// just skips the step.
void HandbookShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void HandbookLabel(Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetAlpha(Image* image, float alpha) {
  if (!image) return;
  glm::vec4 color = image->color();
  color.w = alpha;
  image->SetColor(color);
}

// Reads each child's own active flag, so the count is right even while the page around it is
// hidden. The hero build depends on this when the player switches to the skill page before it has
// finished.
int ActiveChildCount(const GameObject& object) {
  int count = 0;
  for (int i = 0; i < object.childCount(); ++i)
    if (const GameObject* child = object.GetChild(i); child && child->activeSelf()) ++count;
  return count;
}

// Grows a grid group to hold its active cells, so that the column around it stacks the
// groups one below the other.
void FitGridHeight(GameObject* group) {
  if (!group) return;
  auto* grid = group->GetComponent<GridLayoutGroup>();
  auto* rect = group->GetComponent<RectTransform>();
  if (!grid || !rect) return;
  // At least one column, because the row count below divides by it.
  const int columns = std::max(1, grid->constraintCount());
  const int count = ActiveChildCount(*group);
  // Rounds up: 7 active cells in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  // With 3 rows, cells 100 high, spacing 10 and vertical paddings of 5 and 5, the height is 300 +
  // 20 + 10 = 330. A group without active cells shrinks to zero, paddings included.
  const float height = rows == 0 ? 0.0f
                                 : static_cast<float>(rows) * grid->cellSize().y +
                                       static_cast<float>(rows - 1) * grid->spacing().y + grid->padding().z +
                                       grid->padding().w;
  rect->SetSizeDelta({rect->sizeDelta().x, height});
}

// Grows a column (a vertical group) to the sum of its active children's heights.
void FitColumnHeight(GameObject* column) {
  if (!column) return;
  auto* layout = column->GetComponent<VerticalLayoutGroup>();
  auto* rect = column->GetComponent<RectTransform>();
  if (!layout || !rect) return;
  // Starts from the paddings, so an empty column keeps them. Three rows of 120 with spacing 8 and
  // paddings of 10 and 10 give 20 + 360 + 16 = 396.
  float height = layout->padding().z + layout->padding().w;
  int shown = 0;
  for (int i = 0; i < column->childCount(); ++i) {
    const GameObject* child = column->GetChild(i);
    if (!child || !child->activeSelf()) continue;
    // Takes the child's height as it stands and does not work it out, so a nested group must be
    // fitted before the column that holds it.
    if (const auto* childRect = child->GetComponent<RectTransform>()) height += childRect->sizeDelta().y;
    ++shown;
  }
  if (shown > 1) height += layout->spacing() * static_cast<float>(shown - 1);
  rect->SetSizeDelta({rect->sizeDelta().x, height});
}

}  // namespace

// Constructor and destructor are defined here because mSkillPawnFiller is a unique_ptr, and
// destroying what it holds needs the full type from UIInfoFillerPawn.h.
UISystemPawnHandbook::UISystemPawnHandbook() = default;
UISystemPawnHandbook::~UISystemPawnHandbook() = default;

void UISystemPawnHandbook::Register() {
  using S = UISystemPawnHandbook;
  auto r = ComponentRegistry::Register<S>("UISystemPawnHandbook");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // Lets the screen be opened by name; the arguments passed with the name are ignored.
  RegisteredScreen::RegisterShow("UISystemPawnHandbook", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

// Only asks for the scene and hands back no screen.
void UISystemPawnHandbook::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// ---- Building ---------------------------------------------------------------------------

void UISystemPawnHandbook::Init() {
  GameObject& root = gameObject();
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mPawnsViewer = Ref<GameObject>(root.Find("Window/PawnsViewer"));
  GameObject* skills = root.Find("Window/SkillViewer");
  mSkillViewer = Ref<GameObject>(skills);
  // Binds a button by path to a member function. The handler is captured by value because the
  // click comes long after Init has returned.
  auto bind = [this, &root](const char* path, void (UISystemPawnHandbook::*handler)()) -> Button* {
    return ButtonBinding::Bind(
        *this, &root, path, [this, handler] { (this->*handler)(); }, "UISystemPawnHandbook");
  };
  (void)bind("Window/ButtonClose", &UISystemPawnHandbook::OnButtonClose);
  (void)bind("Window/ButtonPawnsList", &UISystemPawnHandbook::OpenPawnsList);
  (void)bind("Window/ButtonSkillsList", &UISystemPawnHandbook::OpenSkillsList);
  mButtonPawnsImage = Ref<Image>(root.GetComponentAt<Image>("Window/ButtonPawnsList"));
  mButtonSkillsImage = Ref<Image>(root.GetComponentAt<Image>("Window/ButtonSkillsList"));
  mSkillFilter = Ref<GameObject>(root.Find("Window/SkillFilter"));
  mFilterOptions = Ref<GameObject>(root.Find("Window/SkillFilter/Options"));
  // The option list starts closed; OnButtonFilter toggles it.
  HandbookShown(mFilterOptions.Get(), false);

  mPawnTemplate = Ref<GameObject>(root.Find("Window/PawnsViewer/Template"));
  HandbookShown(mPawnTemplate.Get(), false);
  // A group that is not found stays null, and BuildPawnsViewer then skips the heroes of that
  // rarity.
  for (int i = 0; i < 3; ++i) mPawnGroups[i] = Ref<GameObject>(root.Find(kPawnGroupPaths[i]));

  if (skills) {
    mSkillTemplate = Ref<GameObject>(skills->Find("Template"));
    mRowTemplate = Ref<GameObject>(skills->Find("RowTemplate"));
    HandbookShown(mSkillTemplate.Get(), false);
    HandbookShown(mRowTemplate.Get(), false);
    mSkillGroups[0] = Ref<GameObject>(skills->Find("Scroll/Viewport/ScrollContent/ContentRarity1"));
    mSkillGroups[1] = Ref<GameObject>(skills->Find("Scroll/Viewport/ScrollContent/ContentRarity2"));
    GameObject* detail = skills->Find("SkillDetail");
    mSkillDetail = Ref<GameObject>(detail);
    mObjectPool = Ref<GameObject>(skills->Find("ObjectPool"));
    // The pool stays hidden, so tiles and old rows parked in it are not drawn whatever their own
    // active flag says.
    HandbookShown(mObjectPool.Get(), false);
    if (detail) {
      mSkillDesc = Ref<Text>(detail->GetComponentAt<Text>("Content/SkillDesc"));
      GameObject* pawn = detail->Find("Content/Pawn");
      mSkillPawn = Ref<GameObject>(pawn);
      // Built once and refilled for each tapped skill. It stays null when the panel has no hero
      // node, which OnSkillEntryClick checks.
      if (pawn) mSkillPawnFiller = std::make_unique<UIInfoFiller::Pawn>(pawn, true, false, false);
      detail->SetActive(false);
    }
  }

  auto label = [&root](const char* path, const char* key) {
    HandbookLabel(root.GetComponentAt<Text>(path), Localization::Get(key));
  };
  label("Window/ButtonPawnsList/Label", "pawn_handbook_tab_pawns");
  label("Window/ButtonSkillsList/Label", "pawn_handbook_tab_skills");
  label("Window/ButtonClose/Label", "pawn_handbook_close");
  label("Window/PawnsViewer/Scroll/Viewport/ScrollContent/Caption1", "pawn_handbook_group_1");
  label("Window/PawnsViewer/Scroll/Viewport/ScrollContent/Caption2", "pawn_handbook_group_2");
  label("Window/PawnsViewer/Scroll/Viewport/ScrollContent/Caption3", "pawn_handbook_group_3");
  label("Window/SkillViewer/Scroll/Viewport/ScrollContent/Caption1", "pawn_handbook_skill_group_1");
  label("Window/SkillViewer/Scroll/Viewport/ScrollContent/Caption2", "pawn_handbook_skill_group_2");
  label("Window/SkillViewer/SkillDetail/Content/PawnCaption", "pawn_handbook_skill_source");
  // Written into the tile template itself, so each hero tile copied from it later already has the
  // text. It must therefore run before BuildPawnsViewer starts copying.
  label("Window/PawnsViewer/Template/NeverPossess/Label", "pawn_handbook_never_owned");

  // The screen opens on the hero page.
  ShowPage(PageView::Pawn);
}

void UISystemPawnHandbook::PostInit() {
  // Guards against a second run, which would add every hero tile twice.
  if (mPawnsViewerInitialized) return;
  mPawnsViewerInitialized = true;
  (void)StartRoutine(BuildPawnsViewer());
}

Routine UISystemPawnHandbook::BuildPawnsViewer() {
  // Without a template the routine ends here and mPawnsViewerBuilt stays false.
  GameObject* source = mPawnTemplate.Get();
  if (!source) {
    Log::Error("UISystemPawnHandbook: no hero tile template at Window/PawnsViewer/Template");
    co_return;
  }
  // The rows as they are now, in handbook order; the build goes on over several frames.
  const std::vector<std::shared_ptr<PawnHandbookTable::Data>> rows = PawnHandbookTable::GetOrder();
  int made = 0;
  for (const auto& row : rows) {
    // Origin rarity picks one of the three groups as rarity minus one, so a value outside 1 to 3
    // would index past the array.
    if (!row || row->mOriginRarity < 1 || row->mOriginRarity > 3) continue;
    if (!PawnTable::Get(row->mPawnKind)) continue;  // a kind the hero table lacks gets no tile
    // Group and template are fetched again on each pass, because the routine pauses between
    // batches and an object may have gone in the meantime.
    GameObject* group = mPawnGroups[row->mOriginRarity - 1].Get();
    GameObject* templ = mPawnTemplate.Get();
    if (!group || !templ) continue;
    GameObject* tile = Instantiate(*templ, group);
    if (!tile) continue;
    tile->SetName(TextFormat::Format("PawnEntry_{0}", row->mPawnKind));
    tile->SetActive(true);
    SetupPawnEntry(*tile, row->mPawnKind);
    // Fitted after each tile so that the page scrolls correctly while the build is still going on.
    // The grid comes first, since the column adds up the heights of its groups.
    FitGridHeight(group);
    if (GameObject* column = group->parent()) FitColumnHeight(column);
    // Counts tiles made, not rows read, so skipped heroes do not shorten a batch. With 30 tiles it
    // pauses after the 12th and the 24th, and the last 6 follow without a further pause.
    if (++made % kTilesPerBatch == 0) co_await WaitSeconds(kBatchPause);
  }
  mPawnsViewerBuilt = true;
}

void UISystemPawnHandbook::SetupPawnEntry(GameObject& tile, int32_t pawnKind) {
  HandbookPawnEntry entry;
  entry.mRoot = Ref<GameObject>(&tile);
  entry.mPawnKind = pawnKind;
  entry.mPortraitBg = Ref<Image>(tile.GetComponentAt<Image>("PortraitBg"));
  entry.mPortrait = Ref<RawImage>(tile.GetComponentAt<RawImage>("PortraitBg/Portrait"));
  entry.mPortraitFrame = Ref<Image>(tile.GetComponentAt<Image>("PortraitFrame"));
  entry.mNeverPossess = Ref<GameObject>(tile.Find("NeverPossess"));
  entry.mBubble = Ref<GameObject>(tile.Find("BubbleRoot"));
  entry.mPawnName = Ref<Text>(tile.GetComponentAt<Text>("PawnName"));

  const auto record = PawnHandbookHelper::GetPawnHandbookRecordInfo(pawnKind);
  // A kind without a record counts as never owned.
  entry.mEverPossess = record && record->mEverPossess > 0;
  const auto row = PawnTable::Get(pawnKind);
  if (row) {
    if (const auto info = UIHelper::LoadPortraitInfo(row->mIconBundleName, row->mIconBundleAssetName))
      if (RawImage* portrait = entry.mPortrait.Get()) {
        // Switched off before the bind so that the template's own picture does not show in the
        // meantime. The asset name uses the portrait ID, not the hero kind: ID 12 gives
        // T_Handbook_12.
        portrait->SetEnabled(false);
        UIHelper::BindTexture(portrait, kPortraitBundle, TextFormat::Format("T_Handbook_{0}", info->portraitID));
      }
    const int32_t faction = static_cast<int32_t>(row->mFaction);
    // Factions 1 to 5 map to sprites 0 to 4; with any other value the tile keeps the template's
    // background and frame.
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get(); sprites && faction >= 1 && faction <= 5) {
      if (Image* bg = entry.mPortraitBg.Get())
        bg->SetSprite(UIRuntimeSpriteHolder::At(sprites->handbookPawnBg, faction - 1));
      if (Image* frame = entry.mPortraitFrame.Get())
        frame->SetSprite(UIRuntimeSpriteHolder::At(sprites->handbookPawnFrame, faction - 1));
    }
    HandbookLabel(entry.mPawnName.Get(), Localization::Get(row->mNameID));
  }
  // The mark is only ever switched on here, so the template must carry it hidden or owned heroes
  // would show it too.
  if (!entry.mEverPossess) HandbookShown(entry.mNeverPossess.Get(), true);
  if (GameObject* bubble = entry.mBubble.Get())
    BubbleManager::AddBubble(bubble, BubbleCondition::PawnHandbookRewardSpecific, pawnKind);
  // The listener captures the kind and not the entry, because mPawnEntries moves its elements when
  // it grows.
  if (Button* button = tile.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(this), [this, pawnKind] { OnPawnEntryClick(pawnKind); });
  mPawnEntries.push_back(std::move(entry));
}

void UISystemPawnHandbook::OnPawnEntryClick(int32_t pawnKind) {
  UISystemPawnHandbookDetail::Show(UISystemPawnHandbookDetail::MakeDisplayPawn(pawnKind),
                                   UISystemPawnHandbookDetail::Mode::PawnHandbook);
}

// ---- Pages ------------------------------------------------------------------------------

void UISystemPawnHandbook::ShowPage(PageView page) {
  // Has no check for the page already being shown. Init relies on that: mPageView starts as Pawn,
  // so OpenPawnsList would return before setting anything up.
  mPageView = page;
  const bool pawns = page == PageView::Pawn;
  SetAlpha(mButtonPawnsImage.Get(), pawns ? 1.0f : kDimmedButtonAlpha);
  SetAlpha(mButtonSkillsImage.Get(), pawns ? kDimmedButtonAlpha : 1.0f);
  HandbookLabel(mTitle.Get(), Localization::Get(pawns ? "pawn_handbook_title" : "misc_module_skillcatalog"));
  HandbookShown(mSkillViewer.Get(), !pawns);
  HandbookShown(mSkillFilter.Get(), !pawns);
  HandbookShown(mPawnsViewer.Get(), pawns);
}

void UISystemPawnHandbook::OpenPawnsList() {
  if (mPageView == PageView::Pawn) return;
  ShowPage(PageView::Pawn);
}

void UISystemPawnHandbook::OpenSkillsList() {
  if (mPageView == PageView::Skill) return;
  ShowPage(PageView::Skill);
  // Skill tiles are made on the first visit, so a player who stays on the hero page does not pay
  // for them.
  if (!mSkillsViewerInitialized) BuildSkillsViewer();
  // The list is a child of the filter and keeps its own active flag while the filter is hidden.
  // Without this line, a list left open would be open again on return.
  HandbookShown(mFilterOptions.Get(), false);
  // BuildFilterOptions resets the filter's face to all classes. A class set through OnSkillFilter
  // before the first visit is still in force, so its icon and label are put back; class 2 is
  // option 1.
  if (mSkillFilterClass != kAllClasses) CopyFilterOption(mSkillFilterClass - 1);
}

// ---- Skill page -------------------------------------------------------------------------

void UISystemPawnHandbook::BuildFilterOptions() {
  GameObject* filter = mSkillFilter.Get();
  if (!filter) return;
  // Listeners are added on each call, so this must run once per screen; BuildSkillsViewer is its
  // only caller.
  if (Button* button = filter->GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonFilter(); });
  GameObject* options = mFilterOptions.Get();
  GameObject* templ = options ? options->Find("Template") : nullptr;
  if (templ) templ->SetActive(false);
  for (int i = 0; i < 4; ++i) {
    if (!templ) break;
    GameObject* option = Instantiate(*templ, options);
    if (!option) continue;
    option->SetName(TextFormat::Format("Option{0}", i));
    option->SetActive(true);
    HandbookLabel(option->GetComponentAt<Text>("Label"), FilterOptionText(i));
    // The option icons are copied from images kept under the filter, numbered like the options.
    // CopyFilterOption uses the same images for the filter's own face.
    const Image* source = filter->GetComponentAt<Image>(TextFormat::Format("ImagesCollection/Image{0}", i));
    if (Image* icon = option->GetComponentAt<Image>("Icon"); icon && source) icon->SetSprite(source->sprite());
    if (Button* button = option->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this, i] {
        HandbookShown(mFilterOptions.Get(), false);
        OnSkillFilter(i);
      });
  }
  // The filter starts on "all classes".
  CopyFilterOption(kAllClasses - 1);
}

void UISystemPawnHandbook::OnButtonFilter() {
  if (GameObject* options = mFilterOptions.Get()) options->SetActive(!options->activeSelf());
}

void UISystemPawnHandbook::CopyFilterOption(int32_t option) {
  GameObject* filter = mSkillFilter.Get();
  // Options run from 0 to 3; anything else leaves the face as it is.
  if (!filter || option < 0 || option > 3) return;
  if (const Image* source = filter->GetComponentAt<Image>(TextFormat::Format("ImagesCollection/Image{0}", option)))
    if (Image* own = filter->GetComponent<Image>()) own->SetSprite(source->sprite());
  HandbookLabel(filter->GetComponentAt<Text>("Label"), FilterOptionText(option));
}

void UISystemPawnHandbook::OnSkillFilter(int32_t option) {
  if (option < 0 || option > 3) return;
  CopyFilterOption(option);
  // Options 0 to 3 become classes 1 to 4, and 4 is kAllClasses. A choice made before the tiles
  // exist is only stored; the first LayoutSkills then applies it.
  mSkillFilterClass = option + 1;
  if (mSkillsViewerInitialized) LayoutSkills();
}

void UISystemPawnHandbook::BuildSkillsViewer() {
  // Set before anything can fail, so a missing template or pool is logged once and not tried again
  // on the next visit.
  mSkillsViewerInitialized = true;
  BuildFilterOptions();
  GameObject* templ = mSkillTemplate.Get();
  GameObject* pool = mObjectPool.Get();
  if (!templ || !pool) {
    Log::Error("UISystemPawnHandbook: the skill page has no tile template or object pool");
    return;
  }
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  for (const int32_t kind : SkillHandbookTable::GetSkillsDisplay()) {
    const auto row = GearTable::Get(kind);
    // The handbook list is checked against the gear table: unknown kinds and gear that is not a
    // skill get no tile.
    if (!row || row->mType != GearType::Skill) continue;
    // Tiles are born in the pool and stay inactive until LayoutSkills gives them a row.
    GameObject* tile = Instantiate(*templ, pool);
    if (!tile) continue;
    tile->SetName(TextFormat::Format("Skill{0}", kind));
    tile->SetActive(false);
    auto entry = std::make_unique<SkillEntry>();
    entry->mRoot = Ref<GameObject>(tile);
    entry->mKind = kind;
    entry->mRarity = row->mRarity;
    entry->mApplicableClass = row->mApplicableClass;
    entry->mSkillIcon = Ref<RawImage>(tile->GetComponentAt<RawImage>("SkillIcon/Icon"));
    entry->mSkillFrame = Ref<Image>(tile->GetComponentAt<Image>("SkillIcon/Frame"));
    entry->mSkillName = Ref<Text>(tile->GetComponentAt<Text>("SkillName"));
    entry->mButton = Ref<Button>(tile->GetComponent<Button>());
    entry->mHighlight = Ref<GameObject>(tile->Find("Highlight"));
    UIHelper::BindTexture(entry->mSkillIcon.Get(), row->mIconBundleName, row->mIconBundleAssetName);
    HandbookLabel(entry->mSkillName.Get(), Localization::Get(row->mNameID));
    // Rarities 1 and 2 take this frame and higher ones keep the template's, the same split that
    // SkillGroup makes.
    if (row->mRarity <= 2 && sprites && sprites->skillRarityFrame.size() > 1)
      if (Image* frame = entry->mSkillFrame.Get()) frame->SetSprite(sprites->skillRarityFrame[1].NormalSkill);
    // This is the position the entry is about to take. Entries are only appended, so the index
    // held by the listener stays valid.
    const size_t index = mSkillEntries.size();
    if (Button* button = entry->mButton.Get())
      button->onClick().AddListener(Ref<Object>(this), [this, index] { OnSkillEntryClick(index); });
    mSkillEntries.push_back(std::move(entry));
  }
  LayoutSkills();
}

GameObject* UISystemPawnHandbook::SkillGroup(int32_t rarity) const { return mSkillGroups[rarity < 3 ? 0 : 1].Get(); }

void UISystemPawnHandbook::LayoutSkills() {
  GameObject* pool = mObjectPool.Get();
  GameObject* content = mSkillGroups[0] ? mSkillGroups[0]->parent() : nullptr;
  if (!pool || !content) return;
  // The detail panel is closed and moved out to the content column first, so it does not stay in a
  // group between rows that are about to change.
  if (GameObject* detail = mSkillDetail.Get()) {
    detail->SetActive(false);
    detail->SetParent(content, false);
  }
  // Every tile leaves its row before the rows are dropped; a tile still inside a row would be
  // destroyed with it.
  for (const auto& entry : mSkillEntries)
    if (GameObject* tile = entry->mRoot.Get()) {
      tile->SetParent(pool, false);
      tile->SetActive(false);
    }
  // Old rows leave their group at once and go a little later.
  for (const Ref<GameObject>& groupRef : mSkillGroups) {
    GameObject* group = groupRef.Get();
    if (!group) continue;
    // Walks backwards because moving a row out shortens the child list.
    for (int i = group->childCount() - 1; i >= 0; --i) {
      GameObject* row = group->GetChild(i);
      if (!row || row->name() != kRowName) continue;
      row->SetParent(pool, false);
      row->SetActive(false);
      Object::Destroy(row, kRowDestroyDelay);
    }
  }
  GameObject* rowTemplate = mRowTemplate.Get();
  for (const auto& entry : mSkillEntries) {
    GameObject* tile = entry->mRoot.Get();
    if (!tile) continue;
    // Each class has the bit of its own number: class 1 tests 2, class 2 tests 4, class 3 tests 8.
    // A skill with mask 6 shows for classes 1 and 2 and is skipped for 3. A mask of 0 sets no
    // limit, so that skill shows under every filter.
    if (mSkillFilterClass < kAllClasses && entry->mApplicableClass >= 1 &&
        (entry->mApplicableClass & static_cast<int32_t>(1u << (static_cast<uint32_t>(mSkillFilterClass) & 31u))) == 0)
      continue;
    GameObject* group = SkillGroup(entry->mRarity);
    if (!group) continue;
    // Looks for the last active row of the group, the only one that can still have room, so tiles
    // keep the order of mSkillEntries.
    GameObject* row = nullptr;
    for (int i = group->childCount() - 1; i >= 0; --i) {
      GameObject* child = group->GetChild(i);
      if (child && child->activeSelf() && child->name() == kRowName) {
        row = child;
        break;
      }
    }
    // Seven skills make a row of 5 and a row of 2. The count takes in every child, so the row
    // template must have none of its own.
    if (!row || row->childCount() >= kSkillsPerRow) {
      if (!rowTemplate) continue;
      row = Instantiate(*rowTemplate, group);
      if (!row) continue;
      row->SetName(kRowName);
      row->SetActive(true);
    }
    tile->SetParent(row, false);
    tile->SetActive(true);
    HandbookShown(entry->mHighlight.Get(), false);
    entry->mShowDetail = false;
  }
  for (const Ref<GameObject>& groupRef : mSkillGroups) {
    GameObject* group = groupRef.Get();
    if (!group) continue;
    for (int i = group->childCount() - 1; i >= 0; --i) {
      GameObject* row = group->GetChild(i);
      if (row && row->name() == kRowName && row->childCount() == 0) {
        // Leaves the group before it is destroyed, so the height and caption steps below do not
        // count it.
        row->SetParent(pool, false);
        Object::Destroy(row);
      }
    }
    FitColumnHeight(group);
    // A group left without rows hides its caption too.
    bool hasRows = false;
    for (int i = 0; i < group->childCount() && !hasRows; ++i)
      hasRows = group->GetChild(i)->name() == kRowName && group->GetChild(i)->activeSelf();
    // The loop goes by reference, so comparing addresses tells which of the two groups this is.
    const std::string caption = &groupRef == &mSkillGroups[0] ? "Caption1" : "Caption2";
    HandbookShown(content->Find(caption), hasRows);
  }
  // Comes last, because it needs the final group heights and must leave out captions that were
  // just hidden.
  FitColumnHeight(content);
}

void UISystemPawnHandbook::ClearSelectedSkill() {
  for (const auto& entry : mSkillEntries) {
    HandbookShown(entry->mHighlight.Get(), false);
    entry->mShowDetail = false;
  }
  HandbookShown(mSkillDetail.Get(), false);
}

void UISystemPawnHandbook::OnSkillEntryClick(size_t index) {
  if (index >= mSkillEntries.size()) return;
  SkillEntry& entry = *mSkillEntries[index];
  GameObject* detail = mSkillDetail.Get();
  GameObject* tile = entry.mRoot.Get();
  // A second tap on the open skill closes the panel.
  if (entry.mShowDetail) {
    HandbookShown(entry.mHighlight.Get(), false);
    entry.mShowDetail = false;
    HandbookShown(detail, false);
  } else if (detail && tile && tile->parent() && tile->parent()->parent()) {
    ClearSelectedSkill();
    HandbookShown(entry.mHighlight.Get(), true);
    entry.mShowDetail = true;
    GameObject* row = tile->parent();
    GameObject* group = row->parent();
    // Read before the panel moves, since moving it can shift the row's index.
    const int rowIndex = row->GetSiblingIndex();
    const bool earlierInGroup = detail->parent() == group && detail->GetSiblingIndex() < rowIndex;
    detail->SetParent(group, false);
    // If the panel sits above the row in the same group, taking it out moves the row up by one, so
    // the row's old index is the place right below it. In Row, Row, panel, Row, a tap in the last
    // row (index 3) puts the panel at 3. Otherwise the place is the row's index plus one.
    detail->SetSiblingIndex(earlierInGroup ? rowIndex : rowIndex + 1);
    HandbookLabel(mSkillDesc.Get(), PawnHelper::GetSkillDesc(entry.mKind));
    const int32_t source = SkillHandbookTable::GetSourcePawn(entry.mKind);
    HandbookShown(mSkillPawn.Get(), source != 0);
    HandbookShown(detail->Find("Content/PawnCaption"), source != 0);
    // Without a hero the description takes the hero's place on the left.
    if (RectTransform* desc = detail->GetComponentAt<RectTransform>("Content/SkillDesc")) {
      // Must be read before the first move overwrites it. A negative value means not read yet, so
      // the authored edge has to be zero or more.
      if (mSkillDescLeft < 0.0f) mSkillDescLeft = desc->anchoredPosition().x;
      desc->SetAnchoredPosition({source != 0 ? mSkillDescLeft : kSkillDescLeftWithoutPawn, desc->anchoredPosition().y});
    }
    if (source != 0 && mSkillPawnFiller && runtimeSprites.Get())
      mSkillPawnFiller->Refresh(UISystemPawnHandbookDetail::MakeDisplayPawn(source, kSourcePawnRarity),
                                *runtimeSprites.Get());
    detail->SetActive(true);
  }
  // Both groups are refitted, because the panel may have left one for the other, and then the
  // column around them. This also runs when the panel was just closed.
  for (const Ref<GameObject>& groupRef : mSkillGroups) FitColumnHeight(groupRef.Get());
  if (mSkillGroups[0] && mSkillGroups[0]->parent()) FitColumnHeight(mSkillGroups[0]->parent());
}

// ---- Life -------------------------------------------------------------------------------

void UISystemPawnHandbook::OnButtonClose() {
  // The screen lingers after a close, so a second press in that time is ignored.
  if (!closing()) Close(kCloseLinger);
}
