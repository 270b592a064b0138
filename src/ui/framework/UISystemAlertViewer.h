#pragma once
// UISystemAlertViewer: the news banner of the castle, made from the template
// "Prefabs/Common/AlertViewer". One line runs from right to left across a backboard:
// the server's notice when it is due, else the oldest queued event message about
// another player's feat, formatted from the localised "alert_event_msg_{type}" with the
// player, the player's server and the feat's names as arguments. Relayed strings
// (names, the notice) are cut (PlayerText) and escaped, never read as format or markup.
//
// LocalServerInfo opens and closes it. The line steps 4 units left every 0.02 s of game
// time and writes its x back to LocalServerInfo at each step, so a banner closed half-way
// leaves the next one starting where it stood. At x -800 the message is done: a notice
// is marked shown (it repeats after its period), an event message leaves the queue, and
// the banner closes. A message whose kind has no row in the alert event table is dropped
// and the banner closes at once, leaving the next message queued. Any close destroys the
// banner 0.1 s later. Main thread only.

#include <string>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/LocalServerInfo.h"

class Image;
class Text;

class UISystemAlertViewer : public AnimatedScreen {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/AlertViewer";
  // The line's x at which a message is done, and its step to the left.
  static constexpr float mFinishPosX = -800.0f;
  static constexpr float kStep = 4.0f;
  static constexpr float kStepSeconds = 0.02f;

  // Opens the banner on the message due; null (logged) when the template cannot be built.
  static UISystemAlertViewer* Show();

  // The line of an event message: L("alert_event_msg_{mData0}") (of 4 for the five tower
  // floors) formatted with its arguments; empty for a type outside 1 to 17.
  static std::string FormatEventMsg(const EventMsgData& msg);

  bool isNotifyMsg() const { return mIsNotifyMsg; }
  // Whether a message was taken (the backboard shows it).
  bool taken() const { return mTaken; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  float ResolveLingerTime(float) const override { return 0.1f; }

 private:
  void TakeAlertMsg();
  void Place(const std::string& text);
  Routine Scroll();

  bool mIsNotifyMsg = false;
  bool mTaken = false;
  Ref<Image> mBackboard;
  Ref<Text> mNotiLabel;
};
