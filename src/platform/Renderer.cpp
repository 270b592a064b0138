/*
 * Defines the destructor out of line; the members clean up after themselves.
 */
#include "platform/Renderer.h"

Renderer::~Renderer() = default;
