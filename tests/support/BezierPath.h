#pragma once
// Builds a path root for Bezier curve tests: one child per joint, each joint with its
// incoming control as first child and its outgoing control as second (world positions,
// as the roots sit at the origin).

#include <vector>

#include <glm/vec3.hpp>

#include "platform/GameObject.h"

struct BezierJoint {
  glm::vec3 position, in, out;
};

inline GameObject* BuildBezierPath(const std::vector<BezierJoint>& joints) {
  GameObject* root = GameObject::Create("Progression");
  for (const BezierJoint& j : joints) {
    GameObject* joint = GameObject::Create("Joint", root);
    joint->transform().SetPosition(j.position);
    GameObject::Create("In", joint)->transform().SetPosition(j.in);
    GameObject::Create("Out", joint)->transform().SetPosition(j.out);
  }
  return root;
}
