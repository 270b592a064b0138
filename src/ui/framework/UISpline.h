#pragma once
// UISpline: a piecewise cubic Bezier curve in the local space of its object on the
// canvas. It draws nothing; the canvas graphics UISplinePath and UISplineFill follow it
// and rebuild their meshes when it raises OnSplineChange. Segment i runs from joint i to
// joint i + 1; an enclosed spline also has the closing segment from the last joint back
// to the first. Sampling writes its results into the current-value fields and allocates
// nothing. Joints are given by the scene ("joints", "enclosed"); the editing operations
// keep the curve's shape and are the interface a shaping tool uses.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/UIEvent.h"

class UISpline : public Component {
 public:
  static constexpr float defaultTangent = 25.0f;

  // A point shared by reference, so that a tool can hold one and move it.
  struct Vertex {
    glm::vec3 mPosition{0.0f};
  };

  class Joint {
   public:
    Joint();
    Joint(glm::vec3 position, glm::vec3 incoming, glm::vec3 outgoing, bool smooth);

    std::shared_ptr<Vertex> mVertex;    // position in the spline's local space
    bool mSmooth = true;                // the two handles stay opposite each other
    std::shared_ptr<Vertex> mIncoming;  // handle toward the previous segment, offset from the joint
    std::shared_ptr<Vertex> mOutgoing;  // handle toward the next segment, offset from the joint

    const glm::vec3& position() const { return mVertex->mPosition; }
    const glm::vec3& incoming() const { return mIncoming->mPosition; }
    const glm::vec3& outgoing() const { return mOutgoing->mPosition; }

    // The handles' lengths, the cache recomputed first when it is not valid.
    float incomingLength();
    float outgoingLength();
    // The handle becomes its cached direction times len (no event).
    void SetIncomingLength(float len);
    void SetOutgoingLength(float len);
    void SetDirty() { mInitialized = false; }
    // Recomputes the handles' cached directions (zero for a handle of length 0) and lengths.
    void Init();
    bool initialized() const { return mInitialized; }

   private:
    bool mInitialized = false;
    glm::vec3 mIncomingDir{0.0f}, mOutgoingDir{0.0f};
    float mIncomingLen = 0.0f, mOutgoingLen = 0.0f;
  };

  // Raised after every change of shape; followers subscribe while enabled.
  UIEvent<> OnSplineChange;

  // The default shape: an enclosed clockwise loop of radius 50 around the origin, four
  // smooth joints with handles of length defaultTangent along the direction of travel.
  UISpline();

  bool enclosed() const { return mEnclosed; }
  void SetEnclosed(bool value);
  int jointCount() const { return static_cast<int>(mJoints.size()); }
  // Segments: joints - 1, plus the closing one when enclosed.
  int segmentCount() const;
  // Replaces every joint; refused (false, nothing changed) below two joints.
  bool SetJoints(std::vector<std::shared_ptr<Joint>> joints);

  // t over the whole curve, 0 to 1: mapped to a segment and its local parameter (t <= 0
  // the first segment's start, t >= 1 the last one's end).
  glm::vec3 Sample(float t);
  // Segment seg (clamped to the segments there are) at t (clamped to 0..1); fills the
  // five current values.
  glm::vec3 Sample(int seg, float t);
  const glm::vec3& currentSample() const { return mCurrentSample; }
  const glm::vec3& currentDerivative() const { return mCurrentDerivative; }
  const glm::vec3& currentDerivative2() const { return mCurrentDerivative2; }
  // Unit normal, (D1.y, -D1.x, 0) normalised; zero where the derivative vanishes. On a
  // clockwise curve on a y-up canvas it points into the loop.
  const glm::vec3& currentNormal() const { return mCurrentNormal; }
  // |D1 x D2| / |D1|^3: infinite or not a number where the derivative vanishes.
  float currentCurvature() const { return mCurrentCurvature; }

  // Null for an index out of range.
  Joint* GetJoint(int index) const;
  // By identity; -1 when absent.
  int IndexOfJoint(const Joint* joint) const;

  // Splits the segment at t (whole-curve parameter) keeping the curve's shape.
  void InsertJointAt(float t);
  // Splits segment seg at t (clamped to 0.1..0.9); the new smooth joint follows joint seg,
  // or becomes joint 0 when seg is an enclosed spline's closing segment. A segment that
  // does not exist changes nothing.
  void InsertJointAt(int seg, float t);
  // Removes the joint when present and at least three joints exist.
  void RemoveJoint(const Joint* joint);
  void RemoveJointAt(int seg);
  // Re-mirrors a smooth joint's handles: kept is the handle that stays (the incoming one,
  // any other vertex: the outgoing one; null: the incoming one stays, the outgoing follows).
  void MaintainSmoothness(Joint* joint, const Vertex* kept);
  // Every joint's handles get this length, directions kept; one event.
  void SetTangentLength(float length);
  void SetTangentLength(Joint* joint, float length, bool raiseEvent);
  void RaiseSplineChange() { OnSplineChange.Invoke(); }

  static void Register();

 private:
  // The whole-curve parameter as a segment and a local parameter.
  void MapParameter(float t, int& seg, float& local) const;
  // The four control points of segment seg (a valid segment index).
  void ControlPoints(int seg, glm::vec3& p0, glm::vec3& p1, glm::vec3& p2, glm::vec3& p3) const;

  std::vector<std::shared_ptr<Joint>> mJoints;
  bool mEnclosed = true;
  glm::vec3 mCurrentSample{0.0f};
  glm::vec3 mCurrentDerivative{0.0f};
  glm::vec3 mCurrentDerivative2{0.0f};
  glm::vec3 mCurrentNormal{0.0f};
  float mCurrentCurvature = 0.0f;
};
