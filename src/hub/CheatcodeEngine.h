#pragma once
// CheatcodeEngine: the hidden developer console of the castle hub (developer builds only,
// GAME_DEVELOPER_BUILD). A cheat line names a mode by one letter (either case) and carries
// a number and, after "@", an appendix; at the line end it goes to the server as the cheat
// request (message 168) and the server's reply is shown in a popup box. A line that starts
// with a backtick is a command line: "server" shows the world connection's host and port,
// "realm" flips the Realm cache's test flag, "guild" sends the guild participation cheat,
// and "quality@N" ("q@N") and "speed@N" (test builds only) change local settings.
//
// Two ways in: characters typed on a keyboard while no input field has focus (the
// console's own field hidden and no other field, such as the chat's, taking the text),
// and the hub's hot-spot "CheatButton", which after three presses in the rhythm of
// cheatbuttonBeats opens the field "CheatInput"; ending its edit feeds its text and a line
// end. Digits saturate at the 32-bit maximum. A line end with no mode letter sends
// nothing. The object carrying the component is added to the scene "Castle" when it loads
// (InstallOnCastleScene). Main thread only.

#ifdef GAME_DEVELOPER_BUILD

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

class Button;
class InputField;
class NetReader;
enum class CheatMode : int16_t;

class CheatcodeEngine : public Component {
 public:
  enum class InputMode { Nothing = 0, Number = 1, Appendix = 2 };

  // The press rhythm of the hot-spot: the seconds between successive presses (entry 0
  // from the first press to the second, ...), each matched within the threshold.
  static constexpr std::array<float, 2> cheatbuttonBeats{0.7f, 0.3f};
  static constexpr float cheatbuttonBeatThreshold = 0.1f;
  // The name of the object that carries the component in the castle scene.
  static constexpr std::string_view kObjectName = "CheatcodeEngine";

  CheatcodeEngine();
  ~CheatcodeEngine() override;

  void OnCheatButton();
  void OnCheatcodeEndEdit(const std::string& text);
  // The grammar, character by character (UTF-8 bytes; "\b" is a backspace, CR or LF a
  // line end).
  void ParseCheatcode(std::string_view text);
  void ChangeCheatModeTo(CheatMode mode);
  void FinishLine();
  static void ProcessLocalCommand(std::string_view text);
  // A build signed in through the debug pipeline, or through the aggregator with its
  // channel 0.
  static bool IsInTestMode();
  void HandleCheatcodeInput(NetReader& reader);
  // The popup text of a reply; empty when the mode shows none.
  static std::string ReplyText(CheatMode mode, int32_t number, int32_t appendix);

  CheatMode cheatMode() const { return mCheatMode; }
  InputMode inputMode() const { return mInputMode; }
  int32_t cheatNumber() const { return mCheatNumber; }
  int32_t cheatAppendix() const { return mCheatAppendix; }
  const std::string& cheatCommand() const { return mCheatCommand; }
  int32_t cheatButtonPressCount() const { return mCheatButtonPressCount; }
  bool fieldShown() const;

  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ShowField(bool shown);

  Ref<Button> mCheatButton;
  Ref<InputField> mCheatInput;
  CheatMode mCheatMode;
  InputMode mInputMode = InputMode::Nothing;
  int32_t mCheatNumber = 0;
  int32_t mCheatAppendix = 0;
  std::string mCheatCommand;
  int32_t mCheatButtonPressCount = 0;
  float mCheatButtonPressTime = 0.0f;
  // An input field had focus at the end of the last frame: this frame's typed text went
  // into it (its submit may already have ended the focus).
  bool mFieldFocusedLastFrame = false;
  // The field's edit ended by a press (not a submit) that is still held or was released
  // this frame: a click of the hot-spot from that press is the one that closed the field.
  bool mClosedByPress = false;
};

#endif  // GAME_DEVELOPER_BUILD
