#pragma once
// The developers' pawn tags of a battle: a label over every pawn of the battle's pawn
// list (PawnDebugTag), made from the template "Prefabs/Battle/PawnDebugTag" under this
// object. Number keys switch what the tags show, the first key down in a frame winning:
// "0" Nothing (every label emptied, the tags stay), "1" Aggro, "2" AggroPulling. Tags
// are made for pawns that have none while a mode is on; a tag made while a mode is on
// keeps Nothing until the mode next changes, when every tag takes the new mode. Reads
// the battle, changes nothing of it. Main thread.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "tools/PawnDebugTag.h"

class Template;

class PawnDebugTagManager : public Component {
 public:
  static constexpr const char* tagTemplatePath = "Prefabs/Battle/PawnDebugTag";
  static constexpr const char* overlaysTemplatePath = "Prefabs/Battle/BattleDebugOverlays";

  DisplayMode mode() const { return mMode; }
  // The live tags, in creation order.
  std::vector<PawnDebugTag*> tags() const;

  static void Register();
  // From now on every load of the scene "Battle" gets a root object "BattleDebugOverlays"
  // carrying the overlays' canvas, the template "Prefabs/Battle/BattleDebugOverlays":
  // these tags and the battle log (BattleOnScreenLog). The developer client's option.
  static void ShowInBattles();

 protected:
  void Update() override;

 private:
  // A tag for every pawn of the battle that has none.
  void EnsureTags();

  std::vector<Ref<PawnDebugTag>> mTags;
  DisplayMode mMode = DisplayMode::Nothing;
  std::shared_ptr<const Template> mTemplate;
  bool mTemplateMissingLogged = false;
};
