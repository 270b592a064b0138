#pragma once
// Closest points between segments, triangles, boxes and points, and a ray against a
// capsule: what physics needs of the character controller's capsule (a segment with a
// radius). Single precision, no state.

#include <glm/vec3.hpp>

namespace CapsuleGeometry {

// The parameter in [0, 1] of the point of segment [a, b] nearest p.
float ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);
// The parameters s (on [p1, q1]) and t (on [p2, q2]) of the nearest points of two segments.
void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2, float& s,
                           float& t);
// The point of triangle (a, b, c) nearest p.
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
// The nearest points of segment [p, q] and triangle (a, b, c); where the segment passes
// through the triangle both are the crossing point.
void ClosestSegmentTriangle(const glm::vec3& p, const glm::vec3& q, const glm::vec3& a, const glm::vec3& b,
                            const glm::vec3& c, glm::vec3& onSegment, glm::vec3& onTriangle);
// The point of a box (centre, unit axes, half extents along them) nearest p.
glm::vec3 ClosestOnBox(const glm::vec3& p, const glm::vec3& center, const glm::vec3 axis[3], const glm::vec3& half);
// The parameter in [0, 1] of the point of segment [a, b] nearest the box.
float ClosestOnSegmentToBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& center, const glm::vec3 axis[3],
                            const glm::vec3& half);
// The ray (unit direction d) against the capsule around [bottom, top]: the entry distance
// within maxDistance and the outward normal there. A ray starting inside misses.
bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& bottom, const glm::vec3& top, float radius,
                float maxDistance, float& t, glm::vec3& normal);

}  // namespace CapsuleGeometry
