/*
 * Builds a ray with its direction normalised, so GetPoint's argument measures distance.
 */
#include "platform/Ray.h"

#include "platform/VectorMath.h"

Ray::Ray(const glm::vec3& origin, const glm::vec3& direction)
    : origin(origin), direction(VectorMath::Normalize(direction)) {}
