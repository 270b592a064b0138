/*
 * Builds a chain of cubic segments from joint objects and answers queries both ways: parameter to
 * point, derivative or width, and world position to parameter. Setup makes the segments, ties each
 * new head to the tail before it, and last computes the vanishing points, which need the final end
 * normals. Sampling goes through Locate, which splits a parameter into segment and fraction. At
 * tests against straight chords and end planes instead of the Bezier itself, while Offset travels
 * by the estimated arc lengths.
 */
#include "core/BezierCurve.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/VectorMath.h"

namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

float Clamp01(float t) {
  if (t < 0.0f) return 0.0f;
  if (t > 1.0f) return 1.0f;
  return t;
}

// Reads the joint's width factors, 1 and 1 without a JointWidth component.
void JointRatios(const GameObject& joint, float& widthRatio, float& pathWidthRatio) {
  widthRatio = 1.0f;
  pathWidthRatio = 1.0f;
  if (const auto* modifier = joint.GetComponent<BezierCurve::JointWidth>()) {
    widthRatio = modifier->widthRatio();
    pathWidthRatio = modifier->pathWidthRatio();
  }
}

}  // namespace

// ---- Segment ----------------------------------------------------------------------------

BezierCurve::Segment::Segment(const glm::vec3& head, const glm::vec3& controlHead, const glm::vec3& controlTail,
                              const glm::vec3& tail)
    : mHead(head), mTail(tail), mControlHead(controlHead), mControlTail(controlTail) {
  mParallel = true;
  mDirection = tail - head;
  mEndPointDistance = VectorMath::Length(mDirection);
  if (mEndPointDistance > 0.01f) mDirection = mDirection / mEndPointDistance;
  // Both end planes start square to the chord. The first segment's head and the last segment's
  // tail have no neighbour and keep these values.
  mHeadTangentInward = mDirection;
  mTailTangentInward = -mDirection;
  CalculateArcLength();
  mHeadNormal = VectorMath::Normalize(glm::cross(mDirection, kUp));
  mTailNormal = mHeadNormal;
}

// The difference of the two directions runs along the bisector of the bend, for example (-1, 0, 1)
// for a turn from +x to +z. On a gentle bend it is too short to give a reliable direction, so a
// squared length of 0.5 or less (about 41 degrees between level unit directions) takes the
// horizontal perpendicular of the summed directions. The sign may differ between the two, which
// does not matter to CalcVanishingPoint because it treats the normal as a line.
void BezierCurve::Segment::SetTailTangent(const Segment& next) {
  glm::vec3 normal = Flat(next.mDirection - mDirection);
  if (glm::dot(normal, normal) <= 0.5f) normal = glm::cross(kUp, mDirection + next.mDirection);
  mTailNormal = VectorMath::Normalize(normal);
  // The two cross products remove from -mDirection its part along mTailNormal, leaving a vector
  // that lies in the bend's direction of travel and points back into this segment.
  const glm::vec3 side = VectorMath::Normalize(glm::cross(mTailNormal, -mDirection));
  mTailTangentInward = VectorMath::Normalize(glm::cross(side, mTailNormal));
}

// Copies the joint from the previous segment, whose SetTailTangent must have run first. The
// negated tangent makes both segments share one end plane, each on its own side of it.
void BezierCurve::Segment::SetHeadTangent(const Segment& previous) {
  mHeadNormal = previous.mTailNormal;
  mHeadTangentInward = -previous.mTailTangentInward;
}

// Intersects the two end normals as lines in the x/z plane. With the head at (0, 0, 0), the tail
// at (10, 0, 0) and normals along (1, 0, 1) and (-1, 0, 1), a is -1.41, s is 7.07 and the point is
// (5, 0, 5), seen from which the ends are 90 degrees apart. A small a means nearly parallel
// normals, whose crossing would lie very far off.
void BezierCurve::Segment::CalcVanishingPoint() {
  const glm::vec3& hn = mHeadNormal;
  const glm::vec3& tn = mTailNormal;
  // hn.x = 0 would divide by zero; the quotient would not be finite, which is the
  // parallel case anyway.
  const float a = hn.x == 0.0f ? 0.0f : hn.z * tn.x / hn.x - tn.z;
  if (!std::isfinite(a) || std::fabs(a) < 0.1f) {
    mParallel = true;
    return;
  }
  mParallel = false;
  const float s = (mTail.z + mHead.x * hn.z / hn.x - mHead.z - hn.z * mTail.x / hn.x) / a;
  mVanishingPoint = mTail + tn * s;
  mVanishingToHeadDirection = VectorMath::Normalize(Flat(mHead - mVanishingPoint));
  mVanishingAngle = VectorMath::Angle(mVanishingToHeadDirection, Flat(mTail - mVanishingPoint));
}

// Depends only on the ends and control points, so later tangent changes leave it valid. Chords cut
// corners, so a bent segment measures a little short.
void BezierCurve::Segment::CalculateArcLength() {
  mArcLength = 0.0f;
  glm::vec3 previous = Sample(0.0f);
  for (int i = 1; i <= ArcLengthCalcSegments; ++i) {
    const glm::vec3 point = Sample(static_cast<float>(i) / static_cast<float>(ArcLengthCalcSegments));
    mArcLength += VectorMath::Length(point - previous);
    previous = point;
  }
}

glm::vec3 BezierCurve::Segment::Sample(float t) const {
  const float u = 1.0f - t;
  return u * u * u * mHead + 3.0f * u * u * t * mControlHead + 3.0f * u * t * t * mControlTail + t * t * t * mTail;
}

glm::vec3 BezierCurve::Segment::SampleDerivative(float t) const {
  const float u = 1.0f - t;
  return 3.0f * u * u * (mControlHead - mHead) + 6.0f * u * t * (mControlTail - mControlHead) +
         3.0f * t * t * (mTail - mControlTail);
}

glm::vec3 BezierCurve::Segment::SampleCurvature(float t) const {
  const float u = 1.0f - t;
  return 6.0f * u * (mControlTail - 2.0f * mControlHead + mHead) +
         6.0f * t * (mTail - 2.0f * mControlTail + mControlHead);
}

// ---- Curve ------------------------------------------------------------------------------

BezierCurve::BezierCurve(float width) { SetWidth(width); }

void BezierCurve::SetWidth(float width) {
  mCurveWidth = width;
  // Kept squared so that At can compare squared distances without a root.
  const float half = width / 2.0f;
  mCurveHalfWidthSq = half * half;
}

void BezierCurve::Clear() { mSegments.clear(); }

void BezierCurve::Setup(const GameObject* root) {
  mSegments.clear();
  if (!root) return;
  const int joints = root->childCount();
  for (int i = 0; i + 1 < joints; ++i) {
    const GameObject* headJoint = root->GetChild(i);
    const GameObject* tailJoint = root->GetChild(i + 1);
    const GameObject* headControl = headJoint ? headJoint->GetChild(1) : nullptr;
    const GameObject* tailControl = tailJoint ? tailJoint->GetChild(0) : nullptr;
    if (!headJoint || !tailJoint || !headControl || !tailControl) {
      Log::Error("Bezier Curve missing Control point(s)");
      // A skipped pair takes no index, so the next complete pair is joined to the last stored
      // segment.
      continue;
    }
    Segment segment(headJoint->transform().position(), headControl->transform().position(),
                    tailControl->transform().position(), tailJoint->transform().position());
    JointRatios(*headJoint, segment.mHeadWidthRatio, segment.mHeadPathWidthRatio);
    JointRatios(*tailJoint, segment.mTailWidthRatio, segment.mTailPathWidthRatio);
    if (!mSegments.empty()) {
      // The stored copy must receive its tail first, because the new head is then read from it.
      mSegments.back().SetTailTangent(segment);
      segment.SetHeadTangent(mSegments.back());
    }
    mSegments.push_back(segment);
  }
  // Waits until the loop is done, since a tail normal still changes when the following segment
  // arrives.
  for (Segment& segment : mSegments) segment.CalcVanishingPoint();
}

// With four segments, t = 2.3 becomes index 2 and t about 0.3, while t = 2 becomes index 1 and t =
// 1. A negative t stays as it is in segment 0. Callers must rule out an empty curve first, or
// size() - 1 would wrap around.
bool BezierCurve::Locate(float& t, size_t& index) const {
  index = 0;
  while (t > 1.0f) {
    if (index + 1 >= mSegments.size()) {
      index = mSegments.size() - 1;
      return false;
    }
    ++index;
    t -= 1.0f;
  }
  return true;
}

glm::vec3 BezierCurve::Sample(float t) const {
  if (mSegments.empty()) return glm::vec3(0.0f);
  size_t index = 0;
  if (!Locate(t, index)) return mSegments[index].Sample(1.0f);
  return mSegments[index].Sample(t);
}

glm::vec3 BezierCurve::SampleDerivative(float t) const {
  if (mSegments.empty()) return glm::vec3(0.0f);
  size_t index = 0;
  if (!Locate(t, index)) return mSegments[index].SampleDerivative(1.0f);
  return mSegments[index].SampleDerivative(t);
}

// Returns a width in spite of its name: ratios 1 and 2, t = 0.25 and curve width 8 give 1.25 * 8 =
// 10.
float BezierCurve::SampleRatio(float t, bool path) const {
  if (mSegments.empty()) return 0.0f;
  size_t index = 0;
  const bool within = Locate(t, index);
  const Segment& s = mSegments[index];
  const float head = path ? s.mHeadPathWidthRatio : s.mHeadWidthRatio;
  const float tail = path ? s.mTailPathWidthRatio : s.mTailWidthRatio;
  if (!within) return tail * mCurveWidth;
  return (head + (tail - head) * Clamp01(t)) * mCurveWidth;
}

float BezierCurve::SampleWidth(float t) const { return SampleRatio(t, false); }

float BezierCurve::SamplePathWidth(float t) const { return SampleRatio(t, true); }

// The first segment that passes all tests wins, so a point on a shared end plane goes to the
// earlier one.
float BezierCurve::At(const glm::vec3& p) const {
  for (size_t i = 0; i < mSegments.size(); ++i) {
    const Segment& s = mSegments[i];
    if (p.y < std::min(s.mHead.y, s.mTail.y) - altitudeCushion) continue;
    if (p.y > std::max(s.mHead.y, s.mTail.y) + altitudeCushion) continue;
    if (!(glm::dot(s.mHeadTangentInward, p - s.mHead) >= 0.0f && glm::dot(s.mTailTangentInward, p - s.mTail) >= 0.0f))
      continue;
    const float d = glm::dot(s.mDirection, p - s.mHead);
    const glm::vec3 foot = s.mHead + d * s.mDirection;
    const glm::vec3 off = p - foot;
    // The wider end sets the limit for the whole segment: ratios 1 and 1.5 with curve width 8
    // accept points less than 6 from the chord. Height counts in that distance too.
    const float m = std::max(s.mHeadWidthRatio, s.mTailWidthRatio);
    if (!(glm::dot(off, off) < m * m * mCurveHalfWidthSq)) continue;
    // Degenerate segments (ends together, or no angle at the vanishing point) read as
    // their head rather than dividing by zero.
    float fraction = 0.0f;
    if (s.mParallel) {
      if (s.mEndPointDistance > 0.0f) fraction = Clamp01(d / s.mEndPointDistance);
    } else if (s.mVanishingAngle != 0.0f) {
      // Progress in a bend is the share of the angle swept from the head: 30 of 90 degrees in
      // segment 2 gives about 2.33.
      fraction = VectorMath::Angle(Flat(p - s.mVanishingPoint), s.mVanishingToHeadDirection) / s.mVanishingAngle;
    }
    return static_cast<float>(i) + fraction;
  }
  return -1.0f;
}

float BezierCurve::Offset(float t, float distance) const {
  const auto count = static_cast<int>(mSegments.size());
  if (std::isnan(t) || count == 0) return t;
  // Indices come from the floor held inside [-1, count] before the conversion, which
  // is undefined for floats out of the int range.
  const float whole = std::floor(t);
  // With arc lengths 10 and 20, t = 0.5 and distance 10, the first segment uses up 5 and the other
  // 5 is a quarter of the second, giving 1.25. A remainder of 0.01 or less is dropped, and a
  // segment of zero length is stepped over without a division.
  if (distance > 0.0f) {
    int i = whole <= 0.0f ? 0 : (whole >= static_cast<float>(count) ? count : static_cast<int>(whole));
    float f = t - static_cast<float>(i);
    while (distance > 0.01f && i < count) {
      const float length = mSegments[static_cast<size_t>(i)].mArcLength;
      if (length > 0.0f && f + distance / length <= 1.0f) return t + distance / length;
      distance -= (1.0f - f) * length;
      t = static_cast<float>(i + 1);
      ++i;
      f = 0.0f;
    }
    return t;
  }
  int i = whole >= static_cast<float>(count - 1) ? count - 1 : (whole < 0.0f ? -1 : static_cast<int>(whole));
  if (i < 0) return t;
  // Going backwards, f is the fraction already behind t as measured from the tail. A whole t such
  // as 1 in a longer curve starts with f = 1 and so passes straight to the segment before.
  float f = static_cast<float>(i + 1) - t;
  while (distance < -0.01f) {
    const float length = mSegments[static_cast<size_t>(i)].mArcLength;
    if (length > 0.0f && f + (-distance) / length <= 1.0f) return t - (-distance) / length;
    t = static_cast<float>(i);
    if (i < 1) break;
    --i;
    distance += (1.0f - f) * length;
    f = 0.0f;
  }
  return t;
}
