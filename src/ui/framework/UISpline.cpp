/*
 * Evaluates and edits a curve made of joints: a parameter is mapped to a segment, the segment's
 * two joints give four control points, and Sample turns those into the current-value fields that
 * followers read afterwards. Each Sample replaces these fields, and InsertJointAt samples too, so
 * they must be read before the next such call. The spline's own edits raise the change event
 * (SetTangentLength on one joint only on request), while Joint's methods and direct writes to a
 * vertex raise none. The joint list starts at four and is held at two or more, which leaves at
 * least one segment to sample.
 */
#include "ui/framework/UISpline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

namespace {

// t limited to 0..1, a value that is not a number taken as 0.
float SplineUnit(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }

// A JSON array of two or three finite numbers as a point (z 0 when left out).
bool ReadSplinePoint(const nlohmann::ordered_json& v, glm::vec3& out) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    const float f = v[i].get<float>();
    if (!std::isfinite(f)) return false;
    out[static_cast<glm::length_t>(i)] = f;
  }
  if (v.size() == 2) out.z = 0.0f;
  return true;
}

nlohmann::ordered_json WriteSplinePoint(const glm::vec3& p) { return nlohmann::ordered_json::array({p.x, p.y, p.z}); }

}  // namespace

UISpline::Joint::Joint()
    : mVertex(std::make_shared<Vertex>()),
      mIncoming(std::make_shared<Vertex>()),
      mOutgoing(std::make_shared<Vertex>()) {}

UISpline::Joint::Joint(glm::vec3 position, glm::vec3 incoming, glm::vec3 outgoing, bool smooth) : Joint() {
  mVertex->mPosition = position;
  mIncoming->mPosition = incoming;
  mOutgoing->mPosition = outgoing;
  mSmooth = smooth;
}

// Splits each handle into a length and a direction, (3, 4, 0) into 5 and (0.6, 0.8, 0). The cache
// does not notice writes to the vertices, so code that moves a handle directly must call SetDirty
// afterwards.
void UISpline::Joint::Init() {
  mIncomingLen = glm::length(mIncoming->mPosition);
  mOutgoingLen = glm::length(mOutgoing->mPosition);
  mIncomingDir = mIncomingLen > 0.0f ? mIncoming->mPosition / mIncomingLen : glm::vec3(0.0f);
  mOutgoingDir = mOutgoingLen > 0.0f ? mOutgoing->mPosition / mOutgoingLen : glm::vec3(0.0f);
  mInitialized = true;
}

float UISpline::Joint::incomingLength() {
  if (!mInitialized) Init();
  return mIncomingLen;
}

float UISpline::Joint::outgoingLength() {
  if (!mInitialized) Init();
  return mOutgoingLen;
}

// The cached direction survives a length of 0: setting 0 and then 5 brings the handle back, as
// long as no SetDirty or Init comes between.
void UISpline::Joint::SetIncomingLength(float len) {
  if (!mInitialized) Init();
  mIncomingLen = len;
  mIncoming->mPosition = mIncomingDir * len;
}

void UISpline::Joint::SetOutgoingLength(float len) {
  if (!mInitialized) Init();
  mOutgoingLen = len;
  mOutgoing->mPosition = mOutgoingDir * len;
}

UISpline::UISpline() {
  constexpr float r = 50.0f, h = defaultTangent;
  mJoints.push_back(std::make_shared<Joint>(glm::vec3(0, r, 0), glm::vec3(-h, 0, 0), glm::vec3(h, 0, 0), true));
  mJoints.push_back(std::make_shared<Joint>(glm::vec3(r, 0, 0), glm::vec3(0, h, 0), glm::vec3(0, -h, 0), true));
  mJoints.push_back(std::make_shared<Joint>(glm::vec3(0, -r, 0), glm::vec3(h, 0, 0), glm::vec3(-h, 0, 0), true));
  mJoints.push_back(std::make_shared<Joint>(glm::vec3(-r, 0, 0), glm::vec3(0, -h, 0), glm::vec3(0, h, 0), true));
}

void UISpline::SetEnclosed(bool value) {
  if (mEnclosed == value) return;
  mEnclosed = value;
  RaiseSplineChange();
}

int UISpline::segmentCount() const { return jointCount() - 1 + (mEnclosed ? 1 : 0); }

bool UISpline::SetJoints(std::vector<std::shared_ptr<Joint>> joints) {
  // A null joint is refused as well, since ControlPoints and the "joints" getter dereference every
  // entry.
  if (joints.size() < 2 || std::any_of(joints.begin(), joints.end(), [](const auto& j) { return !j; })) return false;
  mJoints = std::move(joints);
  RaiseSplineChange();
  return true;
}

void UISpline::MapParameter(float t, int& seg, float& local) const {
  // With 4 segments t = 0.6 gives 2.4, which is segment 2 at 0.4; t = 1 gives 4, held to segment 3
  // at 1. For t outside 0..1 the local value leaves that range too (t = 1.5 gives segment 3 at 3),
  // so both callers pass it on to code that limits it.
  const int n = segmentCount();
  const float T = static_cast<float>(n) * t;
  // Truncation toward zero, limited to the segments there are (a value that is not a
  // number lands on the first).
  if (T >= static_cast<float>(n - 1)) seg = n - 1;
  else if (T > 0.0f) seg = static_cast<int>(T);
  else seg = 0;
  local = T - static_cast<float>(seg);
}

void UISpline::ControlPoints(int seg, glm::vec3& p0, glm::vec3& p1, glm::vec3& p2, glm::vec3& p3) const {
  const Joint& a = *mJoints[static_cast<size_t>(seg)];
  // The modulo matters only for the closing segment: with 4 joints segment 3 ends at joint 0.
  const Joint& b = *mJoints[static_cast<size_t>((seg + 1) % jointCount())];
  p0 = a.position();
  p1 = p0 + a.outgoing();
  p3 = b.position();
  p2 = p3 + b.incoming();
}

glm::vec3 UISpline::Sample(float t) {
  int seg;
  float local;
  MapParameter(t, seg, local);
  return Sample(seg, local);
}

glm::vec3 UISpline::Sample(int seg, float t) {
  seg = std::clamp(seg, 0, segmentCount() - 1);
  glm::vec3 p0, p1, p2, p3;
  ControlPoints(seg, p0, p1, p2, p3);
  t = SplineUnit(t);
  const float u = 1.0f - t;
  mCurrentSample = u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
  mCurrentDerivative = 3.0f * u * u * (p1 - p0) + 6.0f * t * u * (p2 - p1) + 3.0f * t * t * (p3 - p2);
  mCurrentDerivative2 = 6.0f * u * (p2 + p0 - 2.0f * p1) + 6.0f * t * (p3 + p1 - 2.0f * p2);
  // The direction of travel turned a quarter clockwise: at the top of the default loop the
  // derivative (75, 0, 0) gives the unit normal (0, -1, 0).
  const glm::vec3 normal(mCurrentDerivative.y, -mCurrentDerivative.x, 0.0f);
  const float normalLength = glm::length(normal);
  mCurrentNormal = normalLength < 0.00001f ? glm::vec3(0.0f) : normal / normalLength;
  const float speed = glm::length(mCurrentDerivative);
  // At the top of the default loop the second derivative is (0, -150, 0), so this is 11250 /
  // 421875, about 0.027.
  mCurrentCurvature = glm::length(glm::cross(mCurrentDerivative, mCurrentDerivative2)) / (speed * speed * speed);
  return mCurrentSample;
}

UISpline::Joint* UISpline::GetJoint(int index) const {
  return index >= 0 && index < jointCount() ? mJoints[static_cast<size_t>(index)].get() : nullptr;
}

int UISpline::IndexOfJoint(const Joint* joint) const {
  for (int i = 0; i < jointCount(); ++i)
    if (mJoints[static_cast<size_t>(i)].get() == joint) return i;
  return -1;
}

void UISpline::InsertJointAt(float t) {
  int seg;
  float local;
  MapParameter(t, seg, local);
  InsertJointAt(seg, local);
}

void UISpline::InsertJointAt(int seg, float t) {
  if (seg < 0 || seg >= segmentCount()) return;
  // SplineUnit comes first because clamp alone would let a value that is not a number through. The
  // narrower range keeps the new joint off both old ones: a request for 0 splits at 0.1.
  t = std::clamp(SplineUnit(t), 0.1f, 0.9f);
  const glm::vec3 s = Sample(seg, t);
  glm::vec3 p0, p1, p2, p3;
  ControlPoints(seg, p0, p1, p2, p3);
  auto lerp = [t](const glm::vec3& a, const glm::vec3& b) { return a + (b - a) * t; };
  // De Casteljau's construction: the two halves have the control points p0, q0, r0, s and s, r1,
  // q2, p3 and together trace the old curve. The neighbours' handles shrink to t and 1 - t of
  // their length, at t = 0.25 to a quarter and three quarters.
  const glm::vec3 q0 = lerp(p0, p1), q1 = lerp(p1, p2), q2 = lerp(p2, p3);
  const glm::vec3 r0 = lerp(q0, q1), r1 = lerp(q1, q2);
  Joint& from = *mJoints[static_cast<size_t>(seg)];
  Joint& to = *mJoints[static_cast<size_t>((seg + 1) % jointCount())];
  from.mOutgoing->mPosition = q0 - p0;
  to.mIncoming->mPosition = q2 - p3;
  from.SetDirty();
  to.SetDirty();
  // r0, s and r1 lie on one line, hence smooth, but the two handles' lengths need not match: a
  // later MaintainSmoothness makes them equal and can alter the shape.
  auto joint = std::make_shared<Joint>(s, r0 - s, r1 - s, true);
  // The closing segment's new joint goes first: it then lies between the last joint and
  // the old joint 0 in the list's order.
  const bool closing = seg == jointCount() - 1;
  // Joints behind the insertion move up by one index. For the closing segment that is every old
  // joint, and t = 0 then starts at the new one.
  mJoints.insert(closing ? mJoints.begin() : mJoints.begin() + seg + 1, std::move(joint));
  RaiseSplineChange();
}

void UISpline::RemoveJoint(const Joint* joint) { RemoveJointAt(IndexOfJoint(joint)); }

void UISpline::RemoveJointAt(int seg) {
  if (seg < 0 || seg >= jointCount() || jointCount() < 3) return;
  mJoints.erase(mJoints.begin() + seg);
  RaiseSplineChange();
}

void UISpline::MaintainSmoothness(Joint* joint, const Vertex* kept) {
  if (!joint || !joint->mSmooth) return;
  // Mirroring copies the length as well as the direction: a kept handle (3, 4, 0) makes the other
  // one (-3, -4, 0).
  if (kept == joint->mIncoming.get()) joint->mOutgoing->mPosition = -joint->mIncoming->mPosition;
  else if (kept) joint->mIncoming->mPosition = -joint->mOutgoing->mPosition;
  else joint->mOutgoing->mPosition = -joint->mIncoming->mPosition;
  joint->SetDirty();
  RaiseSplineChange();
}

void UISpline::SetTangentLength(float length) {
  // No event per joint, so followers are told once, with all handles in place.
  for (const auto& joint : mJoints) SetTangentLength(joint.get(), length, false);
  RaiseSplineChange();
}

void UISpline::SetTangentLength(Joint* joint, float length, bool raiseEvent) {
  if (!joint) return;
  joint->SetIncomingLength(length);
  joint->SetOutgoingLength(length);
  if (raiseEvent) RaiseSplineChange();
}

// Joints as a list of { "position": [x, y(, z)], "incoming": [...], "outgoing": [...],
// "smooth": bool } (handles default to zero, smooth to true). A list that is not of that
// shape, or of fewer than two joints, is refused with a warning and the joints kept.
void UISpline::Register() {
  ComponentRegistry::Register<UISpline>("UISpline")
      .Property<bool>("enclosed", &UISpline::SetEnclosed, &UISpline::enclosed)
      .Property<nlohmann::ordered_json>(
          "joints",
          [](UISpline& s, const nlohmann::ordered_json& v) {
            // Read into a list of its own, so that a bad entry halfway leaves the spline's joints
            // untouched.
            std::vector<std::shared_ptr<Joint>> joints;
            bool valid = v.is_array();
            for (const auto& e : v) {
              if (!valid) break;
              auto joint = std::make_shared<Joint>();
              // contains is asked before each lookup because indexing a const JSON object with a
              // missing key is undefined.
              valid =
                  e.is_object() && e.contains("position") && ReadSplinePoint(e["position"], joint->mVertex->mPosition);
              if (valid && e.contains("incoming")) valid = ReadSplinePoint(e["incoming"], joint->mIncoming->mPosition);
              if (valid && e.contains("outgoing")) valid = ReadSplinePoint(e["outgoing"], joint->mOutgoing->mPosition);
              if (valid && e.contains("smooth")) {
                valid = e["smooth"].is_boolean();
                if (valid) joint->mSmooth = e["smooth"].get<bool>();
              }
              joints.push_back(std::move(joint));
            }
            if (!valid || !s.SetJoints(std::move(joints)))
              Log::Warning("UISpline: joints are not a list of two or more joints, kept");
          },
          [](const UISpline& s) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& j : s.mJoints)
              list.push_back({{"position", WriteSplinePoint(j->position())},
                              {"incoming", WriteSplinePoint(j->incoming())},
                              {"outgoing", WriteSplinePoint(j->outgoing())},
                              {"smooth", j->mSmooth}});
            return list;
          });
}
