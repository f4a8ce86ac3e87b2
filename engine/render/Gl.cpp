/*
 * Defines the GL function pointers, fills them through the caller's loader, and keeps the flag
 * that tells cleanup code whether GL calls may still be made.
 */
#include "engine/render/Gl.h"

#include "engine/core/Log.h"

namespace engine::gl {

#define BAZU_GL_DEFINE(type, name) type name = nullptr;
BAZU_GL_FUNCTIONS(BAZU_GL_DEFINE)
#undef BAZU_GL_DEFINE

namespace {
bool gLoaded = false;
}

bool Load(ProcLoader loader) {
  gLoaded = false;
  if (!loader) return false;
// Stops at the first missing name, leaving gLoaded false; GetString, for example, is looked up as
// "glGetString".
#define BAZU_GL_LOAD(type, name)                                             \
  name = reinterpret_cast<type>(loader("gl" #name));                         \
  if (!name) {                                                               \
    Log::Error("OpenGL function gl" #name " is missing from the GL driver"); \
    return false;                                                            \
  }
  BAZU_GL_FUNCTIONS(BAZU_GL_LOAD)
#undef BAZU_GL_LOAD
  gLoaded = true;
  return true;
}

bool Loaded() { return gLoaded; }

void Unload() { gLoaded = false; }

}  // namespace engine::gl
