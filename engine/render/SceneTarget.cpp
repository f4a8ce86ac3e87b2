/*
 * Owns an off-screen framebuffer and draws its colour texture over whatever framebuffer is bound.
 * Init comes first, then in each frame Bind, the scene's draws and DrawUpscaled, with the caller
 * switching framebuffer and viewport in between, as neither method does.
 */
#include "engine/render/SceneTarget.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Shaders.h"

namespace engine {

SceneTarget::~SceneTarget() { Release(); }

bool SceneTarget::Init(bool gles) {
  gles_ = gles;
  if (!program_.Build("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment, gles)) return false;
  program_.Use();
  gl::Uniform1i(program_.Uniform("uPicture"), 0);
  gl::GenVertexArrays(1, &vao_);
  return true;
}

void SceneTarget::Release() {
  // An object destroyed where GL was never loaded makes no GL calls here. Zeroing the names
  // afterwards lets the destructor follow an explicit Release without deleting twice.
  if (gl::Loaded()) {
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (colour_) gl::DeleteTextures(1, &colour_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
  }
  fbo_ = colour_ = depth_ = vao_ = 0;
  width_ = height_ = 0;
  program_.Release();
}

void SceneTarget::Bind(int width, int height) {
  if (fbo_ && width == width_ && height == height_) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return;
  }
  // A change of size keeps the GL names and only replaces their storage, whose contents are then
  // undefined until cleared or drawn.
  if (!fbo_) {
    gl::GenFramebuffers(1, &fbo_);
    gl::GenTextures(1, &colour_);
    gl::GenRenderbuffers(1, &depth_);
  }
  gl::BindTexture(GL_TEXTURE_2D, colour_);
  // BGRA where the GL takes it (GLES does not): the order the software rasteriser copies as is.
  if (gles_) gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  else gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete and could not be sampled.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error(Str("the ", width, " x ", height, " scene target is incomplete; the picture may be missing"));
  // Left bound, the target would be sampled while drawn into: WebGL refuses every such draw.
  gl::BindTexture(GL_TEXTURE_2D, 0);
  // Recorded even when the target is incomplete, so the error is logged once for a size and not at
  // every Bind.
  width_ = width;
  height_ = height;
}

void SceneTarget::DrawUpscaled() {
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  program_.Use();
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, colour_);
  gl::BindVertexArray(vao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 6);
  gl::BindVertexArray(0);
  gl::BindTexture(GL_TEXTURE_2D, 0);  // free to be drawn into again
  // Clearing depth obeys this mask, so left off it would keep the next frame's depth from being
  // cleared. The depth test, blending and culling stay disabled for the next pass to set.
  gl::DepthMask(GL_TRUE);
}

}  // namespace engine
