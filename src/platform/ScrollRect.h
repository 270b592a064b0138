#pragma once
// A scroll view: drags move the content rectangle inside the viewport (its own
// rectangle when no viewport is set) along the enabled axes, and the normalised
// position tells where the view stands: horizontal 0 at the content's left edge, 1 at
// its right; vertical 0 at the bottom, 1 at the top.
//
// Movement: Clamped keeps the content over the whole viewport; Elastic lets a drag pull
// it past the edges with growing resistance and, once released, brings it back within
// `elasticity` seconds of unscaled time (LateUpdate); Unrestricted lets it go anywhere.
// A content no larger than the viewport along an axis rests where its pivot puts it
// (pivot 0 at the viewport's low edge, 1 at its high edge), and its normalised
// position on that axis reads back as last set.
//
// The content follows the pointer from where it pressed. Drags reach the scroll view from any child that takes no drag
// itself; a child that does take drags passes one on with FindAbove(child)->OnBeginDrag(...) and so on. onValueChanged
// runs with the normalised position whenever it changes.

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "platform/UIEvent.h"

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  RectTransform* content() const { return mContent.Get(); }
  void SetContent(Ref<RectTransform> content) { mContent = content; }
  const Ref<RectTransform>& contentRef() const { return mContent; }
  // The viewport set, else the scroll view's own rectangle.
  RectTransform* viewport() const;
  void SetViewport(Ref<RectTransform> viewport) { mViewport = viewport; }
  const Ref<RectTransform>& viewportRef() const { return mViewport; }

  bool horizontal() const { return mAxes[0]; }
  bool vertical() const { return mAxes[1]; }
  void SetHorizontal(bool on) { mAxes[0] = on; }
  void SetVertical(bool on) { mAxes[1] = on; }
  MovementType movementType() const { return mMovementType; }
  void SetMovementType(MovementType type) { mMovementType = type; }
  float elasticity() const { return mElasticity; }
  void SetElasticity(float seconds) { mElasticity = seconds > 0.0f ? seconds : 0.0f; }

  // Set positions are clamped into 0..1 (not a number counts as 0) and move the content.
  glm::vec2 normalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }
  void SetNormalizedPosition(glm::vec2 position);
  float horizontalNormalizedPosition() const { return NormalizedOn(0); }
  float verticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }

  bool dragging() const { return mDragging; }
  UIEvent<glm::vec2>& onValueChanged() { return mOnValueChanged; }

  // The nearest active scroll view strictly above the object, or null.
  static ScrollRect* FindAbove(const GameObject& object);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override { mDragging = false; }

 private:
  struct Span {
    float viewMin, viewSize, contentMin, contentSize;
  };
  bool SpanOn(int axis, Span& out) const;
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(int axis, float value);
  // How far, in canvas units, the content must move along the axis to be in bounds.
  float BoundsOffset(int axis) const;
  // Moves the content along the axis by canvas units.
  void MoveContent(int axis, float canvasDelta);
  bool CanvasPoint(glm::vec2 screen, glm::vec2& out) const;
  void NotifyIfChanged();

  Ref<RectTransform> mContent;
  Ref<RectTransform> mViewport;
  bool mAxes[2] = {true, true};
  MovementType mMovementType = MovementType::Elastic;
  float mElasticity = 0.1f;
  glm::vec2 mStored{0.0f, 1.0f};  // the positions last set, read where nothing scrolls
  glm::vec2 mNotified{0.0f, 1.0f};
  bool mDragging = false;
  glm::vec2 mDragStartPointer{0.0f};  // canvas space
  glm::vec2 mDragStartContent{0.0f};  // the content's anchored position
  UIEvent<glm::vec2> mOnValueChanged;
};
