#pragma once
// Where content sits in a rectangle it does not fill: the upper, middle or lower row,
// then left, centre or right. Layout groups place their children by it, texts their
// lines.

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
