#pragma once
// A path of cubic Bezier segments, with the inverse query from a world position to a
// curve parameter. A battle stage's progression runs along one.
//
// A parameter t runs from 0 to the number of segments: its integer part is the segment
// and its fraction the position within it. Queries on a curve without segments answer
// the zero vector, width 0, At -1, and Offset the parameter unchanged.

#include <vector>

#include <glm/vec3.hpp>

class GameObject;

class BezierCurve {
 public:
  static constexpr int ArcLengthCalcSegments = 4;  // chords of the arc-length estimate
  static constexpr float altitudeCushion = 10.0f;  // height margin of At

  // Width factors of a joint. The stage's joints carry a component implementing it;
  // a joint without one counts 1 and 1.
  class JointWidth {
   public:
    virtual ~JointWidth() = default;
    virtual float widthRatio() const = 0;
    virtual float pathWidthRatio() const = 0;
  };

  struct Segment;

  explicit BezierCurve(float width);

  void SetWidth(float width);
  float width() const { return mCurveWidth; }
  void Clear();
  // Builds the segments from the root's direct children, the joints in path order: one
  // segment per consecutive pair, controlled by the first joint's second child and the
  // second joint's first child (world positions). A pair missing one of them is
  // skipped with an error. Replaces any earlier segments.
  void Setup(const GameObject* root);
  const std::vector<Segment>& segments() const { return mSegments; }

  // The parameter of the segment that holds p (within its height band, between its end
  // planes and within its width), or -1.
  float At(const glm::vec3& p) const;
  // The parameter distance world units further along (backwards when negative), by the
  // segments' arc lengths; stops at 0 and at the number of segments.
  float Offset(float t, float distance) const;
  glm::vec3 Sample(float t) const;
  glm::vec3 SampleDerivative(float t) const;
  float SampleWidth(float t) const;
  float SamplePathWidth(float t) const;

  struct Segment {
    Segment(const glm::vec3& head, const glm::vec3& controlHead, const glm::vec3& controlTail, const glm::vec3& tail);

    // Joins this segment's tail to the next segment's head (and the reverse).
    void SetTailTangent(const Segment& next);
    void SetHeadTangent(const Segment& previous);
    // Finds where the end normals cross, or marks the segment parallel.
    void CalcVanishingPoint();
    void CalculateArcLength();
    glm::vec3 Sample(float t) const;
    glm::vec3 SampleDerivative(float t) const;
    glm::vec3 SampleCurvature(float t) const;

    glm::vec3 mHead, mTail, mControlHead, mControlTail;
    glm::vec3 mHeadNormal, mTailNormal;                // horizontal normals at the ends
    glm::vec3 mHeadTangentInward, mTailTangentInward;  // end-plane normals, pointing in
    glm::vec3 mDirection;                              // head to tail; unit unless the ends are 0.01 or less apart
    float mEndPointDistance = 0.0f;
    float mArcLength = 0.0f;
    bool mParallel = true;
    glm::vec3 mVanishingPoint{0.0f};
    glm::vec3 mVanishingToHeadDirection{0.0f};
    float mVanishingAngle = 0.0f;  // degrees between the directions to head and tail
    float mHeadWidthRatio = 1.0f, mTailWidthRatio = 1.0f;
    float mHeadPathWidthRatio = 1.0f, mTailPathWidthRatio = 1.0f;
  };

 private:
  // The segment holding t and t within it; false past the last segment.
  bool Locate(float& t, size_t& index) const;
  float SampleRatio(float t, bool path) const;

  std::vector<Segment> mSegments;
  float mCurveWidth = 0.0f;
  float mCurveHalfWidthSq = 0.0f;
};
