#pragma once
// MapBarracks: the roster screen of a map-mode season (the Maze's, Explore's), opened
// from the run's main menu. It lists every owned hero at or above the mode's rarity
// floor, all factions or one faction's tab: usable heroes first, then level, rarity and
// limit break higher first, then the table's base class and the hero kind lower first.
// A hero the mode does not let into its battles (a fallen one) stays in the list under
// an "InvalidHighlight" mark with its entry not tappable. Taps on the entries do nothing:
// the roster is for looking, not editing. Each mode's screen is a thin class naming its
// floor, its usability rule and its texts, and adds what only it has (the Maze's health
// sliders and revive). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class RectTransform;
class UIModulePawnListing;
class UIModuleTabBar;
namespace Wrapper {
class Pawn;
}

class MapBarracks : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using UsableRule = bool (*)(const Wrapper::Pawn&);

  static constexpr float closeLinger = 2.0f;

  // The listing's order under a usability rule (negative puts a first).
  static int Compare(const PawnPtr& a, const PawnPtr& b, UsableRule usable);

  // Keeps a hero at or above the mode's rarity floor, of the selected faction unless
  // every faction is shown.
  bool PawnFilter(const PawnPtr& pawn) const;
  UIModulePawnListing* PawnListing() const;
  int32_t filteredFaction() const { return mFilteredFaction; }
  std::size_t invalidMarkCount() const { return mInvalids.size(); }

  void RefreshPawnListing();

  // ---- Player actions, as the scene's widgets call them
  void OnFactionFilter(int index);
  void OnButtonClose();

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  MapBarracks();
  ~MapBarracks() override;

 protected:
  // Registers a mode's barracks under Self::kTypeName, opened by that name through
  // Self::Show.
  template <class Self>
  static void RegisterScreen();
  // Loads a barracks scene additively; the screen opens the next frame.
  static void ShowScene(const char* scene);

  // ---- What each mode supplies
  virtual int32_t MinPawnRarity() const = 0;
  virtual UsableRule usableRule() const = 0;
  virtual const char* logOwner() const = 0;
  // Marks an unusable hero's entry; a mode that shows more per entry adds it after.
  virtual void RefreshIndividualEntry(const PawnPtr& pawn, RectTransform* entryRoot);

  // Binds the close buttons, the list, the faction tabs and the templates below "Window".
  void Init() override;
  void PostInit() override { RefreshPawnListing(); }
  // The scene's "Window"; null when the scene lacks it.
  GameObject* window() const { return mWindow.Get(); }
  // Writes a localised label below "Window" when the scene has the text.
  void Label(const char* path, const char* key) const;

 private:
  void RefreshSelectionHighlights();

  int32_t mFilteredFaction = 0;
  Ref<GameObject> mWindow;
  Ref<UIModulePawnListing> mPawnListing;
  Ref<UIModuleTabBar> mFactionFilter;
  Ref<GameObject> mHighlightTemplate;
  Ref<GameObject> mInvalidTemplate;
  std::vector<Ref<GameObject>> mInvalids;
};

template <class Self>
void MapBarracks::RegisterScreen() {
  auto r = ComponentRegistry::Register<Self>(Self::kTypeName);
  UISystem::AddProperties(r).Property("runtimeSprites", &Self::runtimeSprites);
  RegisteredScreen::RegisterShow(Self::kTypeName, [](const RegisteredScreen::ShowArguments&) { Self::Show(); });
}
