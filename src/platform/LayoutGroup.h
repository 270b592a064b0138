#pragma once
// Base of the layout groups: places the rectangles of its object's active children
// inside its own rectangle less the padding. Each placed child is anchored to the
// group's upper-left corner and keeps its pivot. The group lays out when it is enabled
// and again, in LateUpdate, whenever its set of active children, their sizes, its own
// size or a setting changed; Rebuild lays out at once.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/TextAnchor.h"

class RectTransform;

class LayoutGroup : public Component {
 public:
  // Padding: left, right, top, bottom.
  const glm::vec4& padding() const { return mPadding; }
  void SetPadding(glm::vec4 padding) {
    mPadding = padding;
    SetDirty();
  }
  TextAnchor childAlignment() const { return mChildAlignment; }
  void SetChildAlignment(TextAnchor alignment) {
    mChildAlignment = alignment;
    SetDirty();
  }

  // Lays the children out now.
  void Rebuild();
  // Lays them out at the next LateUpdate.
  void SetDirty() { mDirty = true; }

  // The active children with a rectangle that do not ignore layout, in child order.
  std::vector<RectTransform*> ActiveChildren() const;

 protected:
  // Places the children; inner is the own rectangle's size less the padding.
  virtual void Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) = 0;
  // Puts a child's upper-left corner at (x, y) below and right of the group's
  // upper-left inner corner, with the given size.
  void Place(RectTransform& child, float x, float y, glm::vec2 size) const;
  // The alignment as fractions: 0 left or upper, 0.5 centre, 1 right or lower.
  glm::vec2 AlignmentFraction() const;

  void OnEnable() override { Rebuild(); }
  void LateUpdate() override;

 private:
  // What a layout depends on beyond the settings: the own size (first entry), then
  // each active child's identity and size.
  struct Part {
    uint32_t slot, generation;
    glm::vec2 size;
    friend bool operator==(const Part&, const Part&) = default;
  };
  // Whether the own size and the active children are still those of the last layout.
  bool SignatureMatches() const;
  void CollectActiveChildren(std::vector<RectTransform*>& out) const;

  glm::vec4 mPadding{0.0f};
  TextAnchor mChildAlignment = TextAnchor::UpperLeft;
  bool mDirty = true;
  std::vector<Part> mSignature;
  std::vector<RectTransform*> mChildren;
};
