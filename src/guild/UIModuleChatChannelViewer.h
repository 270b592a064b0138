#pragma once
// UIModuleChatChannelViewer: one chat channel of the chat screen as a vertical scroll
// list of message widgets, following the channel's queue in the chat cache. It draws
// the queue when bound (after the world history, when the channel asks for one),
// appends one widget per arriving line and drops the oldest beyond 30, so a push never
// rebuilds the list: only a history arrival or an explicit redraw does. An arriving line
// scrolls to the bottom when the list was at or near it (below 0.1) or the line is the
// player's own; scrolled up (above 0.2) a line from someone else offers the go-to-bottom
// button instead. Scrolling to the bottom waits one frame, so the list has its new size.
//
// Widgets by extra type and sender: plain text, recruitment notice, shared team and
// shared hero, each with an own and an others' template under "Viewport/Layout". A line
// of an unknown extra type is shown as a plain text line (its text is all it has that
// a player can read). Main thread only.

#include <cstdint>
#include <deque>
#include <memory>

#include "model/ChatChannel.h"
#include "model/ChatMessage.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ScrollRect.h"
#include "ui/framework/UIModule.h"

class Button;
class GameObject;
class MessageWidget;
class ScrollRect;
class UISystemChat;

class UIModuleChatChannelViewer : public UIModule {
 public:
  static constexpr int32_t mMaxDisplayMessages = 30;
  static constexpr int32_t kHistoryDisplayCount = 30;
  // Normalised positions of the arrival rule (0 is the bottom).
  static constexpr float kNearBottom = 0.1f;
  static constexpr float kScrolledUp = 0.2f;

  UIModuleChatChannelViewer();
  ~UIModuleChatChannelViewer() override;

  // The bound channel's type; Count when none is bound.
  ChatChannel Channel() const { return mChannel; }

  void SetParentUI(UISystemChat* parent);
  // Binds the channel (nothing when it is the one bound): draws at once, or, when the
  // channel asks for its history, once the history arrives.
  void SetViewChannel(ChatChannel channel);
  void StopViewChannel();
  // Every widget destroyed, one per stored line made anew, then to the bottom.
  void DisplayChannel();
  // To the newest line one frame later, while the viewer is shown.
  void GoBottom();

  void HandleMessageArrive(const DataStructure::ChatMessage& message);
  void HandleHistoryLoad();
  void OnAvatarClicked(int32_t sender);
  // The join button of a recruitment notice: refused with a popup, or the application
  // sent.
  void OnRequestJoinClick(int32_t guild);

  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;

  // Read-outs for the screen and tests.
  const std::deque<std::unique_ptr<MessageWidget>>& widgets() const { return mWidgets; }
  bool goBottomOffered() const;
  ScrollRect* scroll() const { return mScroll.Get(); }

  static void Register();

 private:
  std::unique_ptr<MessageWidget> CreateWidget(const DataStructure::ChatMessage& message, GameObject* parent);
  void AddWidget(const DataStructure::ChatMessage& message);
  // Puts a widget that joins the list (at once, or later when its briefs come) before the
  // first listed line sent after it: the list reads in send time, equal times in arrival.
  void PlaceByTime(MessageWidget& widget) const;
  void Show(const DataStructure::ChatMessage& message);
  void Clear();
  GameObject* TemplateFor(const DataStructure::ChatMessage& message, bool self) const;
  Routine GoBottomNextFrame();

  ChatChannel mChannel = ChatChannel::Count;
  int32_t mMessageToken = 0;
  int32_t mHistoryToken = 0;
  std::deque<std::unique_ptr<MessageWidget>> mWidgets;
  Ref<ScrollRect> mScroll;
  Ref<GameObject> mWidgetTemplate, mWidgetTemplateSelf;
  Ref<GameObject> mRecruitTemplate, mRecruitTemplateSelf;
  Ref<GameObject> mShareTeamTemplate, mShareTeamTemplateSelf;
  Ref<GameObject> mSharePawnTemplate, mSharePawnTemplateSelf;
  Ref<GameObject> mAttachPoint;
  Ref<Button> mButtonGoBottom;
  Ref<UISystemChat> mParentUI;
  RoutineHandle mGoBottom;
  bool mInitialized = false;
};
