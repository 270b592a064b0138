#pragma once
// Intro: the component of the scene "Intro" that a new account sees after its login. It
// plays the intro timeline of its child "Director" (the story panels under
// "Canvas/Panels", shown by the timeline through ShowPanel), lets the player skip it after
// a confirmation ("Canvas/ButtonSkip"), and hands over to character creation and then the
// castle hub. The timeline calls CreateCharacter, End and BeginFirstBattle by name.
//
// Every way out of the intro (the confirmed skip, End, the timer running past the
// timeline's end) goes through character creation first when no character was made in
// this intro; the creation's success loads the castle. An account already in the
// tutorial (guide step 1 or more) goes to the castle at once. The tutorial save never
// lowers the account's progress, and the castle loads at most once.
// Main thread only.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class TimelinePlayer;

class Intro : public Component {
 public:
  static constexpr const char* kSceneName = "Intro";
  // How long past the timeline's end the intro waits before it ends on its own.
  static constexpr float kEndGrace = 1.0f;

  // Resource path of the timeline the director plays when it brings none ("<path>.json").
  std::string timeline;
  // Seconds a panel takes to fade in or out.
  float fadeDuration = 0.6f;

  void OnButtonSkip();
  void OnSkipDecision(bool decision);
  void LoadCastle();
  // Entry points of the timeline.
  void End();
  void CreateCharacter();
  void BeginFirstBattle();
  // Fades panel `index` of "Canvas/Panels" in and the others out; out of range: none shown.
  void ShowPanel(int index);

  // Saves the tutorial at step 1, `subStep`, unless the account is already as far or further.
  static void SaveIntroGuideStep(int32_t subStep);

  bool atSkipDecision() const { return mAtSkipDecision; }
  bool introEnd() const { return mIntroEnd; }
  float timer() const { return mTimer; }
  bool characterCreationOpen() const { return mCreatingCharacter; }
  TimelinePlayer* director() const;

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  // The intro ends: to the castle when a character exists, else to character creation.
  void Leave();
  void OnCharacterCreated();
  void UpdatePanels(float delta);

  Ref<TimelinePlayer> mDirector;
  Ref<GameObject> mPanels;
  bool mAtSkipDecision = false;
  bool mIntroEnd = false;
  bool mCreatingCharacter = false;
  bool mCharacterCreated = false;
  bool mCastleLoading = false;
  float mTimer = 0.0f;
  int mPanel = -1;
};
