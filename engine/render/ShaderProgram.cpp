/*
 * Compiles a vertex and a fragment shader behind a shared header, links them into one GL program
 * and answers uniform lookups for it. Build starts by dropping the former program, so after a
 * failed build the object holds no program, only the error text. Uniform fills a small cache as it
 * goes, which Release empties along with the program, since locations belong to one linked
 * program.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

// The driver's message for a shader or a program (the two have the same pair of calls).
template <typename GetIv, typename GetLog>
std::string InfoLog(GLuint id, GetIv getIv, GetLog getLog) {
  GLint len = 0;
  getIv(id, GL_INFO_LOG_LENGTH, &len);
  // The length GL reports counts the closing zero. With no message it is 0, and the one zero byte
  // kept here makes the result an empty string.
  std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1), '\0');
  getLog(id, len, nullptr, buf.data());
  return buf.data();
}

GLuint Compile(GLenum type, const std::string& source, std::string& log) {
  GLuint s = gl::CreateShader(type);
  const char* text = source.c_str();
  gl::ShaderSource(s, 1, &text, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log = InfoLog(s, gl::GetShaderiv, gl::GetShaderInfoLog);
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

std::string ShaderProgram::Header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, bool gles,
                          std::string_view defines) {
  Release();
  error_.clear();
  const std::string header = Header(gles) + std::string(defines);
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexBody), log);
  if (!vs) {
    error_ = Str("shader '", name, "' (vertex) failed to compile: ", OneLine(log));
    Log::Error(error_);
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentBody), log);
  if (!fs) {
    // The vertex shader already exists and no program holds it yet, so it has to be deleted by
    // hand.
    gl::DeleteShader(vs);
    error_ = Str("shader '", name, "' (fragment) failed to compile: ", OneLine(log));
    Log::Error(error_);
    return false;
  }
  program_ = gl::CreateProgram();
  gl::AttachShader(program_, vs);
  gl::AttachShader(program_, fs);
  gl::LinkProgram(program_);
  // GL only flags an attached shader for deletion: both live on until the program goes, so their
  // ids need not be kept.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error_ = Str("shader '", name, "' failed to link: ", OneLine(InfoLog(program_, gl::GetProgramiv, gl::GetProgramInfoLog)));
    Log::Error(error_);
    Release();
    return false;
  }
  return true;
}

void ShaderProgram::Release() {
  if (program_ && gl::Loaded()) gl::DeleteProgram(program_);
  program_ = 0;
  uniforms_.clear();
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }

int ShaderProgram::Uniform(const char* name) const {
  for (const auto& [key, location] : uniforms_)
    if (key == name) return location;
  const int location = gl::GetUniformLocation(program_, name);
  // A -1 is remembered too, so an absent uniform costs one driver call, not one a draw.
  uniforms_.emplace_back(name, location);
  return location;
}

}  // namespace engine
