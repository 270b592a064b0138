/*
 * Lays out the towers side by side and opens the floor screen of a tapped tower if it may be
 * entered. Init finds the tower roots and wraps the first kEntryKinds of them in TowerEntry
 * objects; PostInit then runs Setup on each entry to paint it from ChallengeTowerSystem. Painting
 * happens once per opening, while Passes asks the tower state again at each tap, so a tap follows
 * the state of that moment and not the picture. The screen owns the entries, and their click
 * listeners point back into them.
 */
#include "modes/tower/UISystemChallengeTowerSelection.h"

#include <algorithm>
#include <string>

#include <glm/vec4.hpp>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Material.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/ChallengeTowerSystem.h"
#include "ui/framework/GrayoutHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"

namespace tower_selection {

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;

// Taken from the enum, so it covers the twilight tower too, whereas kEntryKinds stops before it.
constexpr int16_t kTowerRoots = static_cast<int16_t>(TowerKind::Count);
constexpr const char* kStripPath = "CurrentFloorsContainer/CurrentFloors";
// Alpha stays at 1: a closed tower's background gets darker, not see-through.
constexpr glm::vec4 kClosedTint{0.45f, 0.45f, 0.5f, 1.0f};

// The screen's fixed captions (the twilight tower's among them: it has no entry).
constexpr const char* kCaptionPaths[] = {
    "Title/Label",
    "Towers/Tower0/Title/Label",
    "Towers/Tower1/Title/Label",
    "Towers/Tower2/Title/Label",
    "Towers/Tower3/Title/Label",
    "Towers/Tower4/Title/Label",
    "Towers/Tower0/CurrentFloor/Caption",
    "Towers/Tower1/CurrentFloor/Caption",
    "Towers/Tower2/CurrentFloor/Caption",
    "Towers/Tower3/CurrentFloor/Caption",
    "Towers/Tower4/Lock/Tips",
};
// Paired with kCaptionPaths by index. The next-floor key is repeated at indices 6 to 9, once for
// each of Tower0 to Tower3, and index 10 puts the coming-soon text on the lock of Tower4.
constexpr const char* kCaptionKeys[] = {
    "challenge_tower_selection_title", "challenge_tower_title_0",     "challenge_tower_title_1",
    "challenge_tower_title_2",         "challenge_tower_title_3",     "challenge_tower_title_4",
    "challenge_tower_next_floor",      "challenge_tower_next_floor",  "challenge_tower_next_floor",
    "challenge_tower_next_floor",      "challenge_tower_coming_soon",
};
static_assert(std::size(kCaptionPaths) == std::size(kCaptionKeys));

}  // namespace tower_selection

namespace ts = tower_selection;

// ---- Tower entry ----------------------------------------------------------------------

UISystemChallengeTowerSelection::TowerEntry::TowerEntry(UISystemChallengeTowerSelection& owner, GameObject& root,
                                                        int16_t kind)
    : mTowerKind(kind), mRoot(&root), mOwner(&owner) {
  mCurrentChallengeFloorText = ts::At<Text>(root, "CurrentFloor/Text");
  mNotOpenTips = ts::At<Text>(root, "NotOpenTips/Text");
  mBackGroundImage = ts::At<Image>(root, "BG");
  mLock = ts::Child(root, "Lock");
  mTextLockTips = ts::At<Text>(root, "Lock/Tips");
  mButton = Ref<Button>(root.GetComponent<Button>());
  // The listener captures the entry's address. The screen holds its entries through unique_ptr, so
  // that address stays the same while mEntries grows.
  if (Button* button = mButton.Get()) button->onClick().AddListener(Ref<Object>(&owner), [this] { OnClick(); });
}

void UISystemChallengeTowerSelection::TowerEntry::Setup() {
  // The tower shows the floor to climb next: with floor 12 reached it shows 13, and with 0 reached
  // it shows 1.
  mCurrentFloor = ChallengeTowerSystem::GetFloor(mTowerKind) + 1;
  GameObject* root = mRoot.Get();
  const bool open = ChallengeTowerSystem::IsOpenTime(mTowerKind);
  // The grey look is only put on here and no branch takes it off again. This relies on Setup
  // running once on a freshly loaded scene.
  if (!open) {
    const UISystemChallengeTowerSelection* owner = mOwner.Get();
    // The material set in the scene comes first; without one, or without an owner, the shared grey
    // is used.
    const std::shared_ptr<Material>& gray =
        owner && owner->mGrayMaterial ? owner->mGrayMaterial : GrayoutHelper::GryaMaterial();
    if (Image* background = mBackGroundImage.Get()) {
      background->SetMaterial(gray);
      // Dimmed as well: the canvas draws its graphics without their materials' effects.
      background->SetColor(ts::kClosedTint);
    }
    ts::SetText(mNotOpenTips, ChallengeTowerSystem::GetNotOpenTips(mTowerKind));
  }
  // Set for both outcomes, and ahead of the main tower's early return, so an open tower hides its
  // tips whatever the scene had.
  ts::SetShown(ts::Child(root, "NotOpenTips"), !open);
  ts::SetText(mCurrentChallengeFloorText, std::to_string(mCurrentFloor));

  // The main tower has no unlock condition, so its lock is left alone and it gets the floor strip
  // instead.
  if (mTowerKind == static_cast<int16_t>(TowerKind::Main)) {
    BuildFloorStrip();
    return;
  }
  const bool unlocked = ChallengeTowerSystem::IsFactionTowerUnlocked();
  // All faction towers share this one condition. It is separate from the opening days: a tower can
  // be locked and closed at once and then shows both the lock and the tips.
  ts::SetShown(mLock, !unlocked);
  if (!unlocked)
    ts::SetText(mTextLockTips, TextFormat::Format(Localization::Get("faction_challenge_tower_unlock_tips"),
                                                  ServerReplication::challengeTowerConfig().mFactionTowerUnlockFloor));
}

// Adds kStripFloors copies beneath the strip and removes none, so a second call on the same scene
// would append a second set.
void UISystemChallengeTowerSelection::TowerEntry::BuildFloorStrip() {
  GameObject* strip = mRoot.Get() ? mRoot->Find(ts::kStripPath) : nullptr;
  if (!strip) return;
  GameObject* floorTemplate = strip->Find("FloorTemplate");
  GameObject* currentTemplate = strip->Find("CurrentFloorTemplate");
  ts::SetShown(floorTemplate, false);
  ts::SetShown(currentTemplate, false);
  // With next floor 13 the strip runs from 10 to 16 and 13 is the fourth cell. With next floor 2
  // it starts at 1, runs to 7, and the current cell is the second.
  const int32_t first = StripStart(mCurrentFloor);
  for (int32_t floor = first; floor < first + kStripFloors; ++floor) {
    // The next floor is copied from its own template to stand out from its neighbours.
    GameObject* source = floor == mCurrentFloor ? currentTemplate : floorTemplate;
    // A template absent from the scene costs only the floors that need it; the others are still
    // built.
    if (!source) continue;
    GameObject* copy = Instantiate(*source, strip);
    copy->SetName("floor-" + std::to_string(floor));
    copy->SetActive(true);
    if (Text* text = copy->GetComponentAt<Text>("Text")) text->SetText(std::to_string(floor));
  }
  // Done after the loop, so that one layout pass places all the copies together.
  if (LayoutGroup* group = strip->GetComponent<LayoutGroup>()) group->Rebuild();
}

// The main tower skips both checks. A faction tower needs both: unlocked but closed today, or open
// but still locked, gives false.
bool UISystemChallengeTowerSelection::TowerEntry::Passes() const {
  if (mTowerKind == static_cast<int16_t>(TowerKind::Main)) return true;
  return ChallengeTowerSystem::IsFactionTowerUnlocked() && ChallengeTowerSystem::IsOpenTime(mTowerKind);
}

void UISystemChallengeTowerSelection::TowerEntry::OnClick() {
  // The button itself is not disabled for a locked or closed tower, so this check is what stops
  // the tap.
  if (!Passes()) return;
  // The floor screen is another library's: it is opened by its type name with the
  // kind, no entrance and no floor just passed.
  (void)RegisteredScreen::OpenScene("UISystemChallengeTower", "ChallengeTower", {mTowerKind, 0, 0});
}

// ---- Screen -----------------------------------------------------------------------------

void UISystemChallengeTowerSelection::Register() {
  auto registration = ComponentRegistry::Register<UISystemChallengeTowerSelection>("UISystemChallengeTowerSelection");
  UISystem::AddProperties(registration);
  registration.Property<std::string>(
      "mGrayMaterial",
      [](UISystemChallengeTowerSelection& s, const std::string& path) {
        // An empty path clears the material, which sends Setup back to the shared grey one.
        s.mGrayMaterial = path.empty() ? nullptr : Material::Load(path);
      },
      [](const UISystemChallengeTowerSelection& s) {
        return s.mGrayMaterial ? s.mGrayMaterial->name() : std::string();
      });
  // Two entry points with nearly the same name: OnCloseButton closes with the linger,
  // OnButtonClose without it. Init wires "ButtonClose" to the first.
  registration.EntryPoint("OnCloseButton", &UISystemChallengeTowerSelection::OnCloseButton)
      .EntryPoint("OnButtonClose", &UISystemChallengeTowerSelection::OnButtonClose);
  RegisteredScreen::RegisterShow("UISystemChallengeTowerSelection",
                                 [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemChallengeTowerSelection::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

int32_t UISystemChallengeTowerSelection::StripStart(int32_t currentFloor) {
  // Next floor 10 gives 7; next floors 1 to 4 all give 1, so near the bottom the current cell
  // moves along the strip instead of staying fourth.
  return std::max(currentFloor - kStripBelow, 1);
}

void UISystemChallengeTowerSelection::Init() {
  GameObject* root = &gameObject();
  mRoot = Ref<GameObject>(root);
  for (size_t i = 0; i < std::size(ts::kCaptionKeys); ++i)
    WidgetRefs::SetCaption(root, ts::kCaptionPaths[i], ts::kCaptionKeys[i]);
  const Ref<Object> self(this);
  mCloseButton = ts::At<Button>(root, "ButtonClose");
  if (Button* button = mCloseButton.Get()) button->onClick().AddListener(self, [this] { OnCloseButton(); });
  // A root is pushed even when it is not found, which keeps the index in mTowers equal to the
  // kind. mEntries skips missing roots, so there the kind must be read from towerKind().
  for (int16_t kind = 0; kind < ts::kTowerRoots; ++kind)
    mTowers.push_back(ts::Child(root, "Towers/Tower" + std::to_string(kind)));
  // The twilight tower's root is kept but gets no entry: it takes no taps.
  for (int16_t kind = 0; kind < kEntryKinds; ++kind)
    if (GameObject* tower = mTowers[static_cast<size_t>(kind)].Get())
      mEntries.push_back(std::make_unique<TowerEntry>(*this, *tower, kind));
}

void UISystemChallengeTowerSelection::PostInit() {
  // Runs after Init, which made the entries and bound the widgets that Setup writes to.
  for (const auto& entry : mEntries) entry->Setup();
}

void UISystemChallengeTowerSelection::SetVisible(bool visible) {
  if (visible) TransitionIn();
  else TransitionOut();
}

void UISystemChallengeTowerSelection::OnCloseButton() {
  // A tap while the screen is already closing is ignored, so the linger is not started again.
  if (!closing()) Close(kCloseLinger);
}

void UISystemChallengeTowerSelection::OnButtonClose() {
  if (!closing()) Close(0.0f);
}
