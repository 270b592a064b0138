#pragma once
// UISystemTray: the bottom bar of the castle hub with its five tabs (Adventure, Summon,
// Castle, Barracks, Guild). A tab opens its screen once every open screen above the hub
// has agreed to close (AskForCloseAll of the screen base), then closes them; the tab is
// highlighted at once, so a refused switch leaves the new tab lit. Castle asks every
// open screen and brings the hub back into view.
//
// A singleton screen: it comes with the castle scene and sits in the tray slot (never
// in the open list). The current tab is process-wide; a new tray starts on Castle.
// The rest of the client drives it through NavigationTray (ActionHelper) or the
// statics below. The requests wait across frames as routines on the tray's object;
// highlights tween on scaled time. Main thread only.

#include <array>
#include <cstdint>
#include <functional>

#include "core/Hook.h"
#include "platform/Color32.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/UISystem.h"

class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;

class UISystemTray : public UISystem, public NavigationTray {
 public:
  using TrayButton = NavigationTray::TrayButton;

  // One tab button and its highlight graphics.
  class Entry {
   public:
    static constexpr Color32 labelColorHighlight{254, 254, 254, 255};
    static constexpr Color32 labelColorNotHighlight{139, 100, 62, 255};
    static constexpr float kHighlightDuration = 0.2f;

    Entry() = default;
    // Finds "Highlight", "IconHighlight", "TextBg/Label" and "BubbleRoot" below the
    // button's object; the label starts in the not-highlighted colour.
    explicit Entry(GameObject* button);
    // Highlights or dims the entry; the highlighted (current) tab hides its marker, since
    // the player is already where it points.
    void SetHighlight(bool highlight);

    Ref<RectTransform> mRoot;
    Ref<Button> mButton;
    Ref<CanvasGroup> mBackgroundHighlight;
    Ref<Image> mIconHighlight;
    Ref<Text> mLabel;
    Ref<GameObject> mBubbleRoot;
  };

  // The first chapter from which Adventure carries no lock icon and starts no guide.
  static constexpr int32_t kAdventureGuideChapter = 1010;
  // Whether some offered summon pool's batch of ten is affordable; the summon library
  // installs it. Empty: only the free pull lights the summon tab's marker.
  static inline Hook<bool()> summonBatchAvailable{"UISystemTray::summonBatchAvailable"};
  // Whether the bounty board needs the player's attention; the hub installs it. Empty:
  // only the paralogue and the Maze light the adventure tab's marker.
  static inline Hook<bool()> bountyBoardNeedsBubble{"UISystemTray::bountyBoardNeedsBubble"};

  // Stores the tab, re-highlights the live tray's entries and applies the menus'
  // visibility; Castle also refreshes the power rating. Works without a tray too.
  static void StoreTab(TrayButton tab);
  static TrayButton currentActive() { return mCurrentActive; }
  // The hub screen's registered type name and the entry point that brings it back.
  static constexpr const char* kCastleHub = "UISystemCastle";
  static constexpr const char* kCastleHubShow = "Show";
  // Shows the resource panel's menus on Adventure and Castle, hides them on the other
  // tabs; nothing for Count, Nothing or without a panel.
  static void HandleDropDownVis();
  // Asks every open screen to close and returns to the hub; a routine the caller runs
  // on an object of its own. Its last steps always run on the tray.
  static Routine BackToCastleProcess();
  // Runs BackToCastleProcess on the live tray.
  static void BackToCastle();
  // Reopens a popup offer obtained while away, once the Castle tab is stored.
  static void HandlePopupBundleNewGet();
  // The tray in its slot; null when none is open.
  static UISystemTray* Instance();
  // The guild's roads, from the tray and from the mode map: the guild screen, or its
  // guide for a player in no guild; a box saying at which level the guild opens.
  static void OpenGuildScreen();
  static void ShowGuildLocked();

  // NavigationTray.
  TrayButton GetCurrentActive() const override { return mCurrentActive; }
  void SetTab(TrayButton tab) override { StoreTab(tab); }
  // The tab buttons' handlers (bound to the buttons; public for the tutorial's use).
  void OnButtonAdventure() override;
  void OnButtonSummon();
  void OnButtonCastle() override;
  void OpenBarracks(int32_t first, int32_t second) override;
  void OnButtonGuild();

  // The tab's entry; an entry with no widgets for Count, Nothing or any other value.
  const Entry& entry(TrayButton tab) const;

  static void Register();
  // Back to a fresh process (tests).
  static void ResetStatics() { mCurrentActive = TrayButton::Castle; }

 protected:
  SingletonSlot singletonSlot() const override { return SingletonSlot::Tray; }
  void Init() override;
  void PostInit() override;

 private:
  void RefreshHighlights();
  void AddBubblesAndLocks();
  // Asks the screens above the hub, then opens what open requests and closes them.
  void AskAndOpen(std::function<void()> open);
  static Routine ReturnToCastle();

  static inline TrayButton mCurrentActive = TrayButton::Castle;
  Ref<RectTransform> mRoot;
  std::array<Entry, 5> mEntries;
};
