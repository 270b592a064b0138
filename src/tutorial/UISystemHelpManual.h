#pragma once
// UISystemHelpManual: the help manual, the additive scene "HelpManual". One tab per guide
// catalog (battle, team, gear, misc) lists the titles of every guide row of that catalog in
// table order; rows without a catalog never appear. A tap on an entry hands its guide type
// to openGuide (the client's start-up fills it with the guide pages popup; empty: the tap
// does nothing). Return closes the manual and takes the tray back to the castle; another
// screen covering it closes it. Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/Hook.h"
#include "platform/Ref.h"
#include "tables/GuideTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/EntryListParts.h"

class GameObject;
class ScrollRect;
class UIModuleGridAnimation;
class UIModuleTabBar;

class UISystemHelpManual : public AnimatedScreen {
 public:
  using GuideCatalog = GuideTable::GuideCatalog;

  static constexpr const char* kSceneName = "HelpManual";
  static constexpr float kCloseLinger = 2.0f;
  // The catalogs shown as tabs, in tab order.
  static constexpr std::array<GuideCatalog, 4> Catalogs = {GuideCatalog::Battle, GuideCatalog::Team, GuideCatalog::Gear,
                                                           GuideCatalog::Misc};

  // One listed guide.
  struct Entry {
    GuideType mType{};
    Ref<GameObject> mGo;
    GameObject* root() const { return mGo.Get(); }
  };

  // Opens a guide's pages for a tapped entry; empty: a tap does nothing.
  static inline Hook<void(GuideType)> openGuide{"UISystemHelpManual::openGuide"};

  UISystemHelpManual();
  ~UISystemHelpManual() override;

  static void Show();
  // The guide rows of the catalog, in table order.
  static std::vector<std::shared_ptr<const GuideTable::Data>> RowsOf(GuideCatalog catalog);

  const std::vector<Entry>& entries() const { return mEntries; }
  GuideCatalog catalog() const { return mCatalog; }

  void OnTabChanged(int index);
  void OnButtonReturn();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void OutOfView() override;

 private:
  void ShowCatalog(GuideCatalog catalog);
  static void OnEntryTapped(GuideType type);

  GuideCatalog mCatalog = GuideCatalog::Battle;
  std::vector<Entry> mEntries;

  Ref<UIModuleTabBar> mTabBar;
  EntryListParts mList;
};
