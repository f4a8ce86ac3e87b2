#pragma once
// A linked GL program. The same sources serve GL 3.3 core and GLES 3.0: only the first lines
// (version and precision) differ; `defines` (lines of #define) follow them, to build variants of
// one source. A compile or link failure logs the driver's message.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false (with an error line naming the shader and the driver's log) on failure.
  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, bool gles,
             std::string_view defines = {});
  void Release();
  void Use() const;
  // -1 when the program has no such uniform (the driver dropped an unused one). Looked up once
  // per name: callers pass string literals, remembered by their address.
  int Uniform(const char* name) const;
  uint32_t Id() const { return program_; }
  const std::string& LastError() const { return error_; }

  static std::string Header(bool gles);

 private:
  uint32_t program_ = 0;
  std::string error_;
  mutable std::vector<std::pair<const char*, int>> uniforms_;
};

}  // namespace engine
