#pragma once
// Whether a renderer draws this run's frames. What exists only to be seen (model
// bodies, their poses, the battle camera) is built and moved only while one does, so a
// headless run computes, and costs, exactly what it did without them. The renderer
// sets it when attached and clears it when detached. Main thread.
// Users: render, battle/presentation.

namespace Drawing {
bool active();
void SetActive(bool active);
}  // namespace Drawing
