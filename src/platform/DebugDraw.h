#pragma once
// The developers' immediate-mode drawing: text labels in screen rectangles, and wire
// boxes and lines in the world. Whoever wants them issues them anew every frame (a
// component from its Update); a frame's calls replace the previous frame's, so what
// is read is what was asked for during the frame being drawn. The renderer draws the
// labels over every canvas (window and off-screen pictures alike), and the boxes and
// lines over each screen camera's scene when gizmos are shown (the client's
// --debug-draw, in developer builds). The calls are recorded whether or not a renderer
// runs, so tests read them. Main thread.
// Users: core (Profiler, GizmosKeeper), tools (developer overlays).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// A rectangle in screen pixels from the screen's top-left corner, y down.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct DebugLabel {
  ScreenRect rect;
  std::string text;  // shown as written: tags are not read
  glm::vec4 color{1.0f};
  int fontSize = 0;  // pixels per em
};

// A wire box: an axis-aligned box of centre and size in a local frame, placed in the
// world by localToWorld (a collider's object matrix).
struct DebugBox {
  glm::mat4 localToWorld{1.0f};
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  glm::vec4 color{1.0f};
};

struct DebugLine {
  glm::vec3 from{0.0f}, to{0.0f};
  glm::vec4 color{1.0f};
};

class DebugDraw {
 public:
  static constexpr int kLabelFontSize = 14;

  // Text in the rectangle, from its top-left corner, wrapped at its width; lines past
  // its bottom are cut.
  static void Label(const ScreenRect& rect, std::string_view text, const glm::vec4& color = glm::vec4(1.0f),
                    int fontSize = kLabelFontSize);
  static void WireBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                      const glm::vec4& color);
  static void Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);

  // The calls of the current frame (empty once a later frame has begun without any).
  static const std::vector<DebugLabel>& labels();
  static const std::vector<DebugBox>& boxes();
  static const std::vector<DebugLine>& lines();
  // A box's twelve edges in world space, as pairs of points.
  static std::vector<glm::vec3> BoxEdges(const DebugBox& box);

  // Whether the scene renderer draws the boxes and lines (labels are always drawn).
  static bool gizmosShown() { return mGizmosShown; }
  static void ShowGizmos(bool shown) { mGizmosShown = shown; }

  // Forgets every call (tests, between runs).
  static void Clear();

 private:
  // Starts the current frame's lists when the frame count moved on.
  static void Touch();
  static bool Current();

  static inline std::vector<DebugLabel> mLabels;
  static inline std::vector<DebugBox> mBoxes;
  static inline std::vector<DebugLine> mLines;
  static inline int64_t mFrame = -1;
  static inline bool mGizmosShown = false;
};
