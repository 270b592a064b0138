#pragma once
// UISystemRealmBrigadeAssembler: the brigade picker before a Realm run, the additive
// scene "RealmBrigadeAssembler", opened by the entrance when no run of the season is
// saved. Every owned hero is listed; the player picks at most the server's brigade size,
// one hero per hero kind, each pick highlighted and the first picks (the server's
// starter count) marked "Starter". The labels show the picks against the limit and the
// Realm tickets against their capacity. Confirm checks the stamina the entrance costs,
// empties the cached run and sends the participation with the picks in order; the
// entrance's reply handler starts the run. The selection lives only while the screen is
// open. Main thread only.
//
//   UISystemRealmBrigadeAssembler::Show();

#include <cstdint>

#include "platform/Ref.h"
#include "ui/widgets/HeroPickerPopup.h"

class Text;

class UISystemRealmBrigadeAssembler : public HeroPickerPopup {
 public:
  static constexpr const char* kSceneName = "RealmBrigadeAssembler";

  static void Show();

  int32_t maxSelection() const { return mMaxSelection; }
  // Whether this opening has sent its participation (it is not sent twice).
  bool participationSent() const { return mParticipationSent; }
  // The pick's place in the selection (from 0), or -1.
  int32_t PickIndex(const PawnPtr& pawn) const;

  // ---- Player actions, as the scene's widgets call them --------------------------------
  void OnTapPawn(const PawnPtr& pawn);
  void OnButtonClear();
  void OnButtonConfirm();
  void OnButtonClose();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshAll();
  void RefreshStarterMarks();
  void RefreshLabels();

  Ref<Text> mSizeLabel;
  Ref<Text> mTicketLabel;
  bool mParticipationSent = false;
};
