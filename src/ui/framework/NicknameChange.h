#pragma once
// NicknameChange: the account's rename dialog, the same wherever the player renames the
// account (the player profile, the account details). The text input opens with the
// rename title, a limit of Defines::MaxNicknameLength UTF-16 units (the input never cuts
// a character of two units in half) and the prompt. On OK the typed name goes through
// the name filter of PlayerText, then through the censorship list (which only Simplified
// Chinese applies): a censored name shows "misc_nickname_input_censored" with OK alone and
// the dialog stays open. Otherwise NicknameUpdate goes out and the dialog closes; the
// server decides, and its reply reaches the account cache. Main thread only.

#include <string>

class UISystemTextInput;

class NicknameChange {
 public:
  // The rename dialog; null (logged) when its template cannot be built.
  static UISystemTextInput* Show();
  // The dialog's submit: false keeps it open (an empty or censored name), true once the
  // request is sent.
  static bool Submit(const std::string& nickname);
};
