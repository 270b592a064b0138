#pragma once
// True when every component of the vector is a finite number.

#include <cmath>

#include <glm/vec3.hpp>

inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
