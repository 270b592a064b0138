#include "platform/CapsuleGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace CapsuleGeometry {

namespace {

constexpr float kEpsilon = 1e-12f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Distance2(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

// Signed distance from p to the box: negative inside (minus the depth to its nearest face).
float SignedBoxDistance(const glm::vec3& p, const glm::vec3& center, const glm::vec3 axis[3], const glm::vec3& half) {
  const glm::vec3 rel = p - center;
  glm::vec3 q;
  for (int i = 0; i < 3; ++i) q[i] = std::fabs(glm::dot(rel, axis[i])) - half[i];
  const glm::vec3 outside = glm::max(q, glm::vec3(0.0f));
  return glm::length(outside) + std::min(std::max({q.x, q.y, q.z}), 0.0f);
}

// Entry distance of the ray into the sphere; false when it misses or starts inside.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
  const glm::vec3 oc = o - c;
  const float b = glm::dot(oc, d);
  const float cc = glm::dot(oc, oc) - r * r;
  const float disc = b * b - cc;
  if (!(disc >= 0.0f) || b > 0.0f) return false;
  t = std::max(-b - std::sqrt(disc), 0.0f);
  return true;
}

}  // namespace

float ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= kEpsilon) return 0.0f;
  return Clamp01(glm::dot(p - a, ab) / len2);
}

void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2, float& s,
                           float& t) {
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  if (a <= kEpsilon && e <= kEpsilon) {
    s = t = 0.0f;
    return;
  }
  if (a <= kEpsilon) {
    s = 0.0f;
    t = Clamp01(f / e);
    return;
  }
  const float c = glm::dot(d1, r);
  if (e <= kEpsilon) {
    t = 0.0f;
    s = Clamp01(-c / a);
    return;
  }
  const float b = glm::dot(d1, d2);
  const float denom = a * e - b * b;
  s = denom > kEpsilon ? Clamp01((b * f - c * e) / denom) : 0.0f;
  t = (b * s + f) / e;
  if (t < 0.0f) {
    t = 0.0f;
    s = Clamp01(-c / a);
  } else if (t > 1.0f) {
    t = 1.0f;
    s = Clamp01((b - c) / a);
  }
}

glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // By the region of the triangle's plane that p projects into: a corner, an edge or the face.
  const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = va + vb + vc;
  if (!(std::fabs(denom) > kEpsilon)) return a;
  const float v = vb / denom, w = vc / denom;
  return a + ab * v + ac * w;
}

void ClosestSegmentTriangle(const glm::vec3& p, const glm::vec3& q, const glm::vec3& a, const glm::vec3& b,
                            const glm::vec3& c, glm::vec3& onSegment, glm::vec3& onTriangle) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float dp = glm::dot(p - a, n), dq = glm::dot(q - a, n);
  if ((dp <= 0.0f) != (dq <= 0.0f) || dp == 0.0f || dq == 0.0f) {
    // The segment meets the plane: through the triangle, or passing by an edge.
    const float denom = dp - dq;
    const float t = std::fabs(denom) > kEpsilon ? Clamp01(dp / denom) : 0.0f;
    const glm::vec3 x = p + (q - p) * t;
    const glm::vec3 onFace = ClosestOnTriangle(x, a, b, c);
    if (Distance2(onFace, x) <= 1e-12f) {
      onSegment = onTriangle = x;
      return;
    }
  }
  // Otherwise the nearest pair has an end of the segment or a point of an edge in it.
  float best = 0.0f;
  bool found = false;
  auto consider = [&](const glm::vec3& s, const glm::vec3& tri) {
    const float d2 = Distance2(s, tri);
    if (!found || d2 < best) {
      found = true;
      best = d2;
      onSegment = s;
      onTriangle = tri;
    }
  };
  consider(p, ClosestOnTriangle(p, a, b, c));
  consider(q, ClosestOnTriangle(q, a, b, c));
  const glm::vec3 corners[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const glm::vec3& e0 = corners[i];
    const glm::vec3& e1 = corners[(i + 1) % 3];
    float s = 0.0f, t = 0.0f;
    ClosestSegmentSegment(p, q, e0, e1, s, t);
    consider(p + (q - p) * s, e0 + (e1 - e0) * t);
  }
}

glm::vec3 ClosestOnBox(const glm::vec3& p, const glm::vec3& center, const glm::vec3 axis[3], const glm::vec3& half) {
  const glm::vec3 rel = p - center;
  glm::vec3 out = center;
  for (int i = 0; i < 3; ++i) out += axis[i] * std::clamp(glm::dot(rel, axis[i]), -half[i], half[i]);
  return out;
}

float ClosestOnSegmentToBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& center, const glm::vec3 axis[3],
                            const glm::vec3& half) {
  // The signed distance to a convex body is convex along a line: a ternary search finds
  // its least value (the deepest point where the segment enters the box).
  float lo = 0.0f, hi = 1.0f;
  const glm::vec3 ab = b - a;
  if (glm::dot(ab, ab) <= kEpsilon) return 0.0f;
  for (int i = 0; i < 40; ++i) {
    const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
    if (SignedBoxDistance(a + ab * m1, center, axis, half) <= SignedBoxDistance(a + ab * m2, center, axis, half))
      hi = m2;
    else lo = m1;
  }
  return (lo + hi) * 0.5f;
}

bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& bottom, const glm::vec3& top, float radius,
                float maxDistance, float& t, glm::vec3& normal) {
  const glm::vec3 axis = top - bottom;
  const float axis2 = glm::dot(axis, axis);
  const float r2 = radius * radius;
  if (Distance2(o, bottom + axis * ClosestOnSegment(bottom, top, o)) < r2) return false;  // starts inside
  // Entering the union of the two end spheres and the side of the cylinder between them:
  // the first entry into any of them (the flat ends of the cylinder lie inside the spheres).
  bool found = false;
  float best = 0.0f;
  auto take = [&](float v) {
    if (!found || v < best) {
      found = true;
      best = v;
    }
  };
  float ts = 0.0f;
  if (RaySphere(o, d, bottom, radius, ts)) take(ts);
  if (RaySphere(o, d, top, radius, ts)) take(ts);
  if (axis2 > kEpsilon) {
    const glm::vec3 u = axis / std::sqrt(axis2);
    const glm::vec3 oa = o - bottom;
    const glm::vec3 dp = d - u * glm::dot(d, u);
    const glm::vec3 op = oa - u * glm::dot(oa, u);
    const float a = glm::dot(dp, dp), b = glm::dot(dp, op), c = glm::dot(op, op) - r2;
    const float disc = b * b - a * c;
    if (a > kEpsilon && disc >= 0.0f && b <= 0.0f) {
      const float tc = std::max((-b - std::sqrt(disc)) / a, 0.0f);
      const float y = glm::dot(oa + d * tc, u);
      if (y >= 0.0f && y * y <= axis2) take(tc);
    }
  }
  if (!found || !(best <= maxDistance)) return false;
  t = best;
  const glm::vec3 p = o + d * t;
  const glm::vec3 onAxis = bottom + axis * ClosestOnSegment(bottom, top, p);
  const glm::vec3 out = p - onAxis;
  const float len = glm::length(out);
  normal = len > 0.0f ? out / len : -d;
  return true;
}

}  // namespace CapsuleGeometry
