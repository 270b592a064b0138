#pragma once
// DeveloperDialogs: opens a shared dialog that no screen opens yet (the text input, the
// option picker), or the alert banner on a sample notice (the castle opens it under its
// loading screen until the hub is built), at a given frame, so that developer runs and
// the screenshot script can look at them (--show-dialog N:KIND). Built into developer builds only: the option does
// not exist in a release build. The object is kept across scene loads; each dialog
// opens once, in the frame asked for or the first one after it.
//
// The "tip-..." kinds show a tooltip of each kind: the tooltips scene is loaded
// additively when no tooltips screen is open, then a small widget with a trigger of the
// kind is put on the main canvas (replacing the previous one) and tapped through the
// input driver, so the tap is routed as a player's would be. The gem kinds name no
// loadout: without player data they show the empty socket.
//
// The "action-N" kinds carry out the go-to action N as a button of a screen would: with
// no account loaded, a feature with an unlock row shows its lock message.
//
// The "realm" kind enters the account's Realm run (the map of its current zone) from
// the castle hub, in the first frame from N on in which the hub and its hall are open
// and the login has brought a saved run; "realm-auto" switches the run's auto-run on
// once the map is live, as the map menu's auto button does.

#include <cstdint>
#include <string>
#include <vector>

class GameObject;

#include "model/RealmObtainable.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class DeveloperDialogs : public Component {
 public:
  struct Request {
    int64_t frame = 0;
    // "banner", "input", "picker" (a slim grid of ten), "picker-scroll", or a tooltip:
    // "tip-caption", "tip-content", "tip-line", "tip-skill", "tip-menu", "tip-gem",
    // "tip-legion-gem"; or "action-N", the go-to action number N (ActionHelper)
    std::string kind;
  };

  // Reads "N:KIND"; false for a malformed value or an unknown kind.
  static bool ParseRequest(const std::string& value, Request& out);
  static DeveloperDialogs* Create(std::vector<Request> requests);

 protected:
  void LateUpdate() override;

 private:
  static void Open(const std::string& kind);
  // The Maze reward choice with sample rewards.
  static void OpenMazeObtainablePicker();
  static void OpenExploreObtainablePicker();
  // False while no record is left with loot.
  static bool OpenExploreSkillSelect();
  static void SampleRewards(std::vector<DataStructure::RealmObtainable>& choices,
                            std::vector<DataStructure::RealmObtainable>& commons);
  // Puts the tooltip's widget up and taps it; false while no tooltips screen or main
  // canvas is there yet (the request then waits).
  bool OpenTooltip(const std::string& kind);

  std::vector<Request> mRequests;
  std::vector<std::string> mTooltips;  // due tooltip kinds, waiting for the screen
  bool mTooltipsSceneAsked = false;
  // "realm": the Realm run is entered from the castle hub once a saved run has loaded.
  bool mRealmRunDue = false;
  bool mMazeRunDue = false;
  bool mMazeParticipateDue = false;  // "maze": the entrance opened, its participate due once it is ready
  bool mMazeAutoDue = false;
  // The Explore run and its auto-run.
  bool mExploreRunDue = false;
  bool mExploreAutoDue = false;
  // The Maze party set on the event figure; false while no map or figure is there.
  bool WalkIntoMazeEventFigure();
  // "realm-auto": the Realm's auto-run is switched on once its map is live.
  bool mRealmAutoDue = false;
  bool mRealmGameOverDue = false;
  Ref<GameObject> mTooltipWidget;
};
