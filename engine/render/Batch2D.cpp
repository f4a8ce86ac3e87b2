/*
 * Turns a 2D draw list into GL draw calls through one vertex array with its own vertex and index
 * buffers. Init must succeed first, since Draw returns 0 while the vertex array handle is zero.
 * Draw then uploads the whole list and walks its commands in order, so later ones blend over
 * earlier ones.
 */
#include "engine/render/Batch2D.h"

#include <cstddef>

#include "engine/render/Gl.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/Shaders.h"

namespace engine {

Batch2D::~Batch2D() { Release(); }

bool Batch2D::Init(bool gles) {
  if (!program_.Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, gles)) return false;
  screenUniform_ = program_.Uniform("uScreen");
  textureUniform_ = program_.Uniform("uTexture");
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::GenBuffers(1, &ibo_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this index buffer binding but not the GL_ARRAY_BUFFER one, so Draw
  // binds vbo_ again before uploading.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, colour)));
  gl::BindVertexArray(0);
  return true;
}

void Batch2D::Release() {
  // Deleting goes through loaded GL functions, so it is skipped without them; zeroed handles make
  // a second call delete nothing.
  if (vao_ && gl::Loaded()) {
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteBuffers(1, &ibo_);
  }
  vao_ = vbo_ = ibo_ = 0;
  program_.Release();
}

int Batch2D::Draw(const DrawList2D& list, int width, int height, GpuTextureCache& textures) {
  if (list.Empty() || !vao_ || width <= 0 || height <= 0) return 0;
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  gl::Uniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
  gl::Uniform1i(textureUniform_, 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
  int calls = 0;
  for (const DrawCommand2D& cmd : list.commands) {
    // Skips empty ranges and those running past the index array: first 6 plus count 6 is 12, too
    // many for 9 indices.
    if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > list.indices.size()) continue;
    gl::BindTexture(GL_TEXTURE_2D, textures.ForOverlay(cmd.texture));
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  gl::BindVertexArray(0);
  // Depth test and culling stay disabled for whatever draws next.
  gl::Disable(GL_BLEND);
  return calls;
}

}  // namespace engine
