#pragma once
// The renderer's shader sources, without their version line (ShaderProgram adds the one for the
// GL flavour in use). Lighting is per pixel at the low internal resolution, so the flashlight
// draws a round pool on a coarse ground.
namespace engine::shaders {

inline constexpr int kMaxLights = 8;

inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uOutlineWidth;
uniform vec3 uOutlineCentre;  // the mesh's middle, in its own space
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColour;
out vec2 vUv;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(aModel) * aNormal);
  if (uOutlineWidth > 0.0) {
    // Pushed out from the middle rather than along the face normals, so the hull stays closed
    // at hard corners (split normals would tear it open there).
    vec3 out_ = mat3(aModel) * (aPosition - uOutlineCentre);
    float len = length(out_);
    vec3 dir = len > 0.0001 ? out_ / len : n;
    world.xyz += normalize(dir + n * 0.35) * (uOutlineWidth * distance(world.xyz, uCameraPos));
  }
  vWorldPos = world.xyz;
  vNormal = n;
  vColour = aColour;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSceneFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColour;
in vec2 vUv;
out vec4 fragColour;
uniform vec4 uColour;
uniform vec3 uEmissive;
uniform int uFlags;  // 1 vertex colour, 2 texture, 4 unlit
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColour;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // xyz, range
uniform vec4 uLightColour[8];     // rgb × intensity, 1 for a spot
uniform vec4 uLightDirection[8];  // xyz, cosine of the cone's edge
uniform float uLightInner[8];     // cosine where the cone is at full strength
void main() {
  vec4 base = uColour;
  if ((uFlags & 1) != 0) base *= vColour;
  if ((uFlags & 2) != 0) base *= texture(uTexture, vUv);
  vec3 c = base.rgb;
  if ((uFlags & 4) == 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient + uSunColour * max(dot(n, -uSunDirection), 0.0);
    for (int i = 0; i < uLightCount; ++i) {
      vec3 toLight = uLightPosition[i].xyz - vWorldPos;
      float d = length(toLight);
      vec3 l = toLight / max(d, 0.0001);
      float range = uLightPosition[i].w;
      float fade;
      if (uLightColour[i].w > 0.5) {
        // A torch: gentle falloff, r0² / (r0² + d²) with r0 half the range, windowed to reach
        // 0 at the range. Nearly flat at arm's length (a near wall is not burnt white), still
        // 40% of its strength at half the range. The cone's edge eases in twice: a soft rim.
        float r0 = 0.5 * range;
        float w = clamp(1.0 - pow(d / range, 4.0), 0.0, 1.0);
        float edge = smoothstep(uLightDirection[i].w, uLightInner[i], dot(-l, uLightDirection[i].xyz));
        fade = w * w * (r0 * r0 / (r0 * r0 + d * d)) * edge * edge;
      } else {
        fade = clamp(1.0 - d / range, 0.0, 1.0);
        fade *= fade;
      }
      light += uLightColour[i].rgb * (fade * max(dot(n, l), 0.0));
    }
    c *= light;
    // A lit colour past 0.6 rolls off towards 1 instead of clipping: a pale sack in the torch's
    // hot spot stays pale and keeps its shading, not burnt white; darker surfaces are untouched.
    vec3 over = max(c - 0.6, 0.0);
    c = min(c, 0.6) + over / (1.0 + over / 0.4);
  }
  float fd = uFogDensity * distance(vWorldPos, uCameraPos);
  float seen = exp(-fd * fd);
  // A glow carries further through the fog than a lit surface (as if the fog were half as thick).
  c = mix(uFogColour, c, seen) + uEmissive * sqrt(seen);
  fragColour = vec4(c, base.a);
}
)";

inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: depth 1 passes LEQUAL where nothing was drawn
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColour;
uniform mat4 uInverseViewProj;
uniform vec3 uSkyTop;
uniform vec3 uFogColour;
uniform vec3 uMoonDirection;
void main() {
  vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = mix(uFogColour, uSkyTop, smoothstep(0.02, 0.45, dir.y));
  float moon = dot(dir, uMoonDirection);
  c += vec3(0.55, 0.6, 0.7) * smoothstep(0.9990, 0.9994, moon) * step(0.0, uMoonDirection.y);
  c += vec3(0.05, 0.06, 0.09) * pow(max(moon, 0.0), 64.0);
  fragColour = vec4(c, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColour;
out vec3 vWorldPos;
void main() {
  vUv = aUv;
  vColour = aColour;
  vWorldPos = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec3 vWorldPos;
out vec4 fragColour;
uniform vec3 uCameraPos;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform int uAdditive;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float a = vColour.a * smoothstep(1.0, 0.35, r);
  float fd = uFogDensity * distance(vWorldPos, uCameraPos);
  float seen = exp(-fd * fd);
  if (uAdditive != 0) fragColour = vec4(vColour.rgb * a * seen, 1.0);
  else fragColour = vec4(mix(uFogColour, vColour.rgb, seen), a);
}
)";

inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
uniform sampler2D uTexture;
void main() { fragColour = vColour * texture(uTexture, vUv); }
)";

}  // namespace engine::shaders
