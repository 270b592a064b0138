/*
 * Sets up EGL for drawing without a window and keeps the context usable afterwards. Create settles
 * on a display, picks a configuration, makes the context, adds a pbuffer when the display needs
 * one, and leaves the context current. The display, context and pbuffer are stored in the object
 * as soon as they are had, so a step that fails later leaves the clean-up to the destructor.
 * MakeCurrent binds the same handles again on the calling thread.
 */
#include "platform/render/EglContext.h"

#include <cstring>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <fmt/format.h>

namespace render {

namespace {

bool EglHasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  // A hit counts when it is a whole word of the space-separated list. Looking for EGL_A in "EGL_AB
  // EGL_A", the first hit is followed by 'B' and passed over, the second ends the string and is
  // accepted.
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// eglGetError returns the thread's last error and resets it, so this has to run before another EGL
// call. When eglChooseConfig succeeds but matches nothing, the text shows 0x3000, which is
// EGL_SUCCESS.
std::string EglFailure(const char* what) { return fmt::format("{0} failed (EGL error 0x{1:x})", what, eglGetError()); }

}  // namespace

std::unique_ptr<EglContext> EglContext::Create(int width, int height, std::string* error) {
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  std::unique_ptr<EglContext> out(new EglContext());
  out->mWidth = width;
  out->mHeight = height;
  EGLDisplay display = EGL_NO_DISPLAY;
  bool surfaceless = false;
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (EglHasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor)) {
      // The platform alone is not enough: without this display extension a context cannot be made
      // current with no surface, so the default display and its pbuffer are used.
      surfaceless = EglHasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
      if (!surfaceless) eglTerminate(display);  // nothing made on it yet
    }
  }
  if (!surfaceless) {
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
      return fail(EglFailure("eglInitialize of the default display"));
  }
  out->mDisplay = display;

  const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                     surfaceless ? 0 : EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1)
    return fail(EglFailure("eglChooseConfig for OpenGL"));
  // The bound API is per thread and starts as OpenGL ES; eglCreateContext follows it, so this
  // comes first.
  if (!eglBindAPI(EGL_OPENGL_API)) return fail(EglFailure("eglBindAPI(EGL_OPENGL_API)"));
  const EGLint contextAttributes[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return fail(EglFailure("eglCreateContext for OpenGL 3.3 core"));
  out->mContext = context;
  EGLSurface surface = EGL_NO_SURFACE;
  if (!surfaceless) {
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
    if (surface == EGL_NO_SURFACE) return fail(EglFailure("eglCreatePbufferSurface"));
    out->mSurface = surface;
  }
  if (!eglMakeCurrent(display, surface, surface, context)) return fail(EglFailure("eglMakeCurrent"));
  return out;
}

EglContext::~EglContext() {
  if (!mDisplay) return;
  // A context that is still current would be destroyed only once it is released, so it is unbound
  // first.
  eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (mSurface) eglDestroySurface(mDisplay, mSurface);
  if (mContext) eglDestroyContext(mDisplay, mContext);
  // The display stays initialised: it is the process's one display of its platform,
  // a later renderer takes it again, and terminating it would unload the driver each
  // time.
}

void EglContext::MakeCurrent() {
  EGLSurface surface = mSurface ? mSurface : EGL_NO_SURFACE;
  eglMakeCurrent(mDisplay, surface, surface, mContext);
}

}  // namespace render

namespace render {

// glFlush does not wait for the drawing to finish.
void EglContext::Present(unsigned) { glFlush(); }

}  // namespace render
