#pragma once
// PersistentGuides: the one-off help guides. It lives on the entrance's persistent
// "UIManagers" object beside the guidance driver and keeps the set of guides the player
// has seen, which the server stores: message GuideClearLoad (108) replaces the set, and a
// guide counts as seen as soon as it opens (GuideClear, 109, with the server time).
//
// Feature screens call the static operations: CheckAndOpenGuide opens a guide the player
// has not seen 0.4 s of game time later (nothing while bypassAllGuide is set),
// ManuallyOpenGuide (a feature's guide button) opens one now, seen or not. Without the
// component nothing opens. While the battle guides (BattleBasics, TraitBasics) are open a
// running battle is paused, and it resumes when their popup closes. A feature's guide
// button may register its animator, whose "Trigger" is set when its guide closes.
//
// The guide pages popup and the battle live in libraries above this one: the client's
// start-up fills the hooks below. Main thread only.

#include <cstdint>
#include <map>

#include "core/Hook.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "tables/GuideTable.h"

class Animator;
class GameObject;
class NetReader;
class Transform;
class UISystem;

class PersistentGuides : public Component {
 public:
  static constexpr float uiSystemOpenDelay = 0.4f;
  static constexpr float castleOpenDelay = 0.4f;
  static constexpr const char* kFlyoutTemplate = "Prefabs/Common/GuideFlyout";

  // ---- Filled by the client's start-up ------------------------------------------------
  // Opens the guide pages popup on a guide; the popup (already closing when the guide
  // has no row), or null when it could not be built.
  static inline Hook<UISystem*(GuideType type)> openGuidePages{"PersistentGuides::openGuidePages"};
  // Pauses (true) or resumes (false) the running battle; false when no battle runs.
  static inline Hook<bool(bool paused)> pauseBattle{"PersistentGuides::pauseBattle"};

  // ---- Static operations ---------------------------------------------------------------
  // Schedules the guide 0.4 s of game time later when there is a component, automatic
  // guides are not bypassed and the guide has not been seen; whether it will open.
  static bool CheckAndOpenGuide(GuideType type);
  // Opens the guide now, seen or not, when there is a component.
  static void ManuallyOpenGuide(GuideType type);
  // Whether the guide is in the seen set.
  static bool Cleared(GuideType type);
  // Remembers the button's animator for the guide (replacing an earlier one); a button
  // without an animator is ignored.
  static void RegisterGuideButton(GuideType type, GameObject* button);
  static bool bypassAllGuide() { return mBypassAllGuide; }
  static void SetBypassAllGuide(bool bypass) { mBypassAllGuide = bypass; }
  // The one component, or null.
  static PersistentGuides* Instance() { return mInstance.Get(); }
  // The seen set: guide type -> server time (seconds) it was first opened.
  static const std::map<int32_t, int64_t>& cleared() { return mCleared; }
  // Whether a button animator is registered for the guide (a destroyed one included).
  static bool HasRegisteredButton(GuideType type) { return mRegisteredButtons.contains(type); }

  // ---- Instance operations -------------------------------------------------------------
  void Open(GuideType type);
  // A small flyout from "Prefabs/Common/GuideFlyout" springs from the screen's middle to
  // the target, shrinking, and is gone 0.4 s later.
  void CreateGuideTipsFlyTowards(Transform* target);
  void RecordClearIfNeccessary(int32_t type);
  // Message 108: i16 count, then count records of (i32 type, i64 time). A count below 1
  // empties the set; records cut short by the end of the message are dropped.
  void HandleGuideClearLoad(NetReader& reader);

  GuideType currentGuideType() const { return mCurrentGuideType; }

  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static bool IsBattleGuide(GuideType type);
  // resumeBattle: this popup paused the battle.
  void OnGuideClose(bool resumeBattle);

  static inline Ref<PersistentGuides> mInstance;
  static inline std::map<GuideType, Ref<Animator>> mRegisteredButtons;
  static inline std::map<int32_t, int64_t> mCleared;
  static inline bool mBypassAllGuide = false;

  GuideType mCurrentGuideType{};
};
