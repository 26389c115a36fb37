/*
 * Turns a recorded frame into GL calls. Render fills m_frame from the world, and Draw replays it
 * to the window as often as asked without changing it. Draw sets the lights, runs each camera
 * stack through shadow map, views, image passes and resolve, then lays the canvases on top.
 * Helpers share GL state: they expect the world program in use and texture unit 0 active, and
 * those that switch either put it back. Unit 1 belongs to the shadow map, lent to the grading
 * texture during a copy.
 */
#include "app/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "app/desktop/FontMetrics.h"

namespace app::desktop {

namespace {

// Must equal the array sizes of uLightDirection and uLightColor in the fragment shader.
constexpr int kMaxLights = 4;

// Besides the usual outputs it passes the untransformed position, which the skin split compares by
// height, and the clip position, which the clipping rectangle is tested against. Slot 3 is a
// constant white for meshes that don't supply colours.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vClipPosition;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vLocal = aPosition;
    vUv = aUv;
    vColor = aColor;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
    vClipPosition = gl_Position;
}
)";

// Order matters here: clipping discards first, the skin colour replaces the base before the
// texture multiplies, and fire and the locked grey are applied after lighting. With edges (0.5,
// 0.5, 1, 1) and softness 10, a fragment at height 0.45 is 0.05 inside the top edge and keeps half
// its alpha. Ambient light runs from full on upward normals to half on downward ones. Only light 0
// is shadowed, down to 0.3; the 0.004 depth bias keeps surfaces from shadowing themselves.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vLocal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vClipPosition;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec4 uSkin;
uniform float uSkinFrom;
uniform float uOnFire;
uniform float uLocked;
uniform float uLit;
uniform float uTextured;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform float uShadows;
uniform mat4 uShadowMatrix;
uniform sampler2D uShadowMap;
// A clipping material keeps to a rectangle given by its edges in clip space (top, bottom, left,
// right, each measured from the centre), fading out over 1 / uClipSoftness inside them.
uniform float uClip;
uniform vec4 uClipEdges;
uniform float uClipSoftness;
float ClipFade() {
    if (uClip < 0.5) return 1.0;
    vec2 p = vClipPosition.xy / vClipPosition.w;
    float inside = min(min(uClipEdges.x - p.y, uClipEdges.y + p.y), min(uClipEdges.z + p.x, uClipEdges.w - p.x));
    if (inside <= 0.0) return 0.0;
    return uClipSoftness > 0.0 ? clamp(inside * uClipSoftness, 0.0, 1.0) : 1.0;
}
// How much of the main light reaches this point: the shadow map of the first cascade, lit outside it.
float MainLight() {
    if (uShadows < 0.5) return 1.0;
    vec4 p = uShadowMatrix * vec4(vWorld, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x < 0.0 || c.x > 1.0 || c.y < 0.0 || c.y > 1.0 || c.z > 1.0) return 1.0;
    return c.z - 0.004 > texture(uShadowMap, c.xy).r ? 0.3 : 1.0;
}
void main() {
    float clipFade = ClipFade();
    if (clipFade <= 0.0) discard;
    vec4 base = uColor * vColor;
    if (vLocal.y > uSkinFrom) base.rgb = uSkin.rgb;
    if (uTextured > 0.5) base *= texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 light = uAmbient * (0.75 + 0.25 * n.y);
        for (int i = 0; i < uLightCount; ++i)
            light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0) * (i == 0 ? MainLight() : 1.0);
        rgb *= light;
    }
    float fire = clamp(uOnFire, 0.0, 1.0);
    rgb = mix(rgb, vec3(1.0, 0.42, 0.05), 0.55 * fire) + vec3(0.35, 0.12, 0.0) * fire;
    if (uLocked > 0.5) rgb = vec3(dot(rgb, vec3(0.3, 0.59, 0.11))) * 0.35;
    fragColor = vec4(rgb, base.a * clipFade);
}
)";

// The interface in screen pixels of the recorded frame; a texture, when one is bound, multiplies.
const char* kUiVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uTextured at 0 the vertex colour stands alone, so fills and meshes needn't unbind the last
// texture.
const char* kUiFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
uniform float uTextured;
uniform sampler2D uTexture;
void main() {
    vec4 c = vColor;
    if (uTextured > 0.5) c *= texture(uTexture, vUv);
    fragColor = c;
}
)";

// One triangle over the whole viewport, from the vertex index alone; uv runs 0..1 over the viewport.
const char* kFullScreenVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The skybox: a vertical gradient at the far plane, so whatever is drawn in front of it stays.
const char* kSkyFragmentShader = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uTop;
uniform vec4 uBottom;
void main() { fragColor = mix(uBottom, uTop, clamp(vUv.y, 0.0, 1.0)); }
)";

// A copy of a target: an image pass's tint, then colour grading through the lookup texture unless
// the post-processing keyword switched it off.
const char* kBlitFragmentShader = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uLut;
uniform vec4 uTint;
uniform float uGrade;
void main() {
    vec4 c = texture(uSource, vUv) * uTint;
    if (uGrade > 0.5)
        c.rgb = vec3(texture(uLut, vec2(c.r, 0.5)).r, texture(uLut, vec2(c.g, 0.5)).g, texture(uLut, vec2(c.b, 0.5)).b);
    fragColor = vec4(c.rgb, 1.0);
}
)";

constexpr int kShadowMapSize = 2048;
constexpr int kLutSize = 256;

// The grading curve: a little more contrast, a touch warmer.
std::vector<unsigned char> GradingLut() {
    // Texels are tightly packed RGB, three bytes for each input level. Each level is moved 35 % of
    // the way towards a smoothstep curve, then tinted. Level 64 gives v = 0.218 and is stored as
    // (58, 56, 53), while level 255 becomes (255, 255, 242), so white itself turns slightly warm.
    std::vector<unsigned char> texels;
    for (int i = 0; i < kLutSize; ++i) {
        const float x = static_cast<float>(i) / (kLutSize - 1);
        const float s = x * x * (3 - 2 * x);
        const float v = x + (s - x) * 0.35f;
        const float rgb[3] = {std::min(1.f, v * 1.04f), v, v * 0.95f};
        for (float c : rgb) texels.push_back(static_cast<unsigned char>(std::lround(std::clamp(c, 0.f, 1.f) * 255)));
    }
    return texels;
}

bool HasKeyword(const engine::CameraView& view, std::string_view keyword) {
    // The string_view makes this a comparison of text, not of pointers.
    for (const char* k : view.postKeywords)
        if (keyword == k) return true;
    return false;
}

// Writes into whichever vertex array and GL_ARRAY_BUFFER are bound, so callers bind both first.
// Colour is slot 1 and uv slot 2 here, unlike the world layout, so these arrays suit only the
// interface program.
void UiVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(engine::UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::UIVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::UIVertex, uv0)));
}

// Below this local height a capsule or cylinder keeps its main colour; above it, its skin.
float SkinFrom(engine::PrimitiveType mesh) {
    // The huge fallback puts the threshold above any real vertex, so no fragment of the other
    // shapes takes the skin colour.
    return mesh == engine::PrimitiveType::Capsule || mesh == engine::PrimitiveType::Cylinder ? 0.62f : 1e9f;
}

std::array<float, 9> NormalMatrix(const engine::Matrix4x4& model) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // model stretched by 2 along x scales normals by 0.5 there. The shader normalizes the length
    // afterwards.
    const engine::Matrix4x4 n = model.inverse().transpose();
    // Listed column by column, as glUniformMatrix3fv expects when its transpose flag is GL_FALSE.
    return {n(0, 0), n(1, 0), n(2, 0), n(0, 1), n(1, 1), n(2, 1), n(0, 2), n(1, 2), n(2, 2)};
}

// Where a text's quad sits relative to its object, in units of the line's width and height.
engine::Vector2 AnchorOffset(engine::TextAnchor anchor) {
    // Anchors count row by row, three to a row, so the value must lie in 0 to 8. Value 0 gives
    // (0.5, -0.5), which moves the centred quad right and down until its top left corner is at the
    // object; 4 leaves it centred, and 8 gives (-0.5, 0.5).
    const int i = static_cast<int>(anchor);
    const float columns[] = {0.5f, 0.f, -0.5f};
    const float rows[] = {-0.5f, 0.f, 0.5f};
    return {columns[i % 3], rows[i / 3]};
}

}  // namespace

// Needs a current GL context, as the programs compile in the initializer list; a shader error
// leaves as an exception before any buffer is made. m_text is built from m_fonts, so m_fonts has
// to be declared ahead of it in the class.
GlRenderer::GlRenderer(engine::FrameRecording recording)
    : m_program(kVertexShader, kFragmentShader),
      m_uiProgram(kUiVertexShader, kUiFragmentShader),
      m_skyProgram(kFullScreenVertexShader, kSkyFragmentShader),
      m_blitProgram(kFullScreenVertexShader, kBlitFragmentShader),
      m_fonts(std::make_shared<FontSet>()),
      m_text(m_fonts),
      m_recording(recording) {
    // The slot is the enum's own value, so drawing can index m_meshes with a cast of the item's
    // primitive type.
    for (int i = 0; i < 6; ++i)
        m_meshes[i] = std::make_unique<GlMesh>(BuildPrimitiveMesh(static_cast<engine::PrimitiveType>(i)));
    glGenVertexArrays(1, &m_canvasVao);
    glBindVertexArray(m_canvasVao);
    glGenBuffers(1, &m_canvasVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_canvasVbo);
    glGenBuffers(1, &m_canvasEbo);
    // Bound while m_canvasVao is, so the array remembers it. Both canvas buffers stay empty until
    // DrawCanvas fills them.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_canvasEbo);
    UiVertexLayout();
    glGenVertexArrays(1, &m_quadVao);
    glBindVertexArray(m_quadVao);
    glGenBuffers(1, &m_quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    // Room for exactly four vertices, which DrawLabel overwrites for each line; a larger quad
    // would not fit.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(4 * sizeof(engine::UIVertex)), nullptr, GL_DYNAMIC_DRAW);
    UiVertexLayout();
    // Core profile refuses to draw without a vertex array, so the full-screen triangle, which has
    // no attributes, binds this empty one.
    glGenVertexArrays(1, &m_emptyVao);
    glBindVertexArray(0);
    if (m_fonts->usable()) engine::TextMetrics::Install(std::make_shared<FontMetrics>(m_fonts));
}

GlRenderer::~GlRenderer() {
    // Replaces the metrics the constructor may have installed, since they are reached through a
    // static call and would otherwise outlive this renderer.
    engine::TextMetrics::Install(nullptr);
    if (m_lut) glDeleteTextures(1, &m_lut);
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteBuffers(1, &m_quadVbo);
    glDeleteVertexArrays(1, &m_quadVao);
    glDeleteBuffers(1, &m_canvasEbo);
    glDeleteBuffers(1, &m_canvasVbo);
    glDeleteVertexArrays(1, &m_canvasVao);
}

void GlRenderer::Render(engine::World& world) {
    // In OnRequest mode, without a pending request, m_frame keeps the previous recording and Draw
    // goes on showing it.
    if (m_recording == engine::FrameRecording::OnRequest && !m_recordNext) return;
    m_recorder.Record(world, m_frame);
    // One request pays for one recording.
    m_recordNext = false;
}

void GlRenderer::Draw(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor, so it has to be off for the whole window to be cleared. The clear
    // also needs depth writes on, which is why DrawView and DrawCanvas turn them back on before
    // returning.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_MULTISAMPLE);
    // The world is left-handed, so a triangle that winds outwards turns clockwise on screen.
    glFrontFace(GL_CW);

    m_program.Use();
    std::vector<engine::LightItem>& lights = m_lights;
    lights.assign(m_frame.lights.begin(), m_frame.lights.end());
    if (lights.empty())
        lights.push_back(
            {engine::LightType::Directional, engine::Vector3{0.3f, -0.8f, 0.5f}, {0.65f, 0.65f, 0.62f}, 1.f, false});
    // Lights past the fourth are ignored. The order matters beyond that, since the shader treats
    // the first as the main, shadowed one.
    const int count = std::min<int>(kMaxLights, static_cast<int>(lights.size()));
    glUniform1i(m_program.Uniform("uLightCount"), count);
    for (int i = 0; i < count; ++i) {
        engine::Vector3 d = lights[i].direction;
        // A zero direction is left alone to avoid dividing by zero; its dot product is then 0 and
        // the light adds nothing.
        if (d.magnitude() > 0) d = d / d.magnitude();
        const engine::Color& c = lights[i].color;
        const float k = lights[i].intensity;
        glUniform3f(m_program.Uniform("uLightDirection[" + std::to_string(i) + "]"), d.x, d.y, d.z);
        // Intensity is folded into the colour, so the shader has no separate uniform for it.
        glUniform3f(m_program.Uniform("uLightColor[" + std::to_string(i) + "]"), c.r * k, c.g * k, c.b * k);
    }
    glUniform3f(m_program.Uniform("uAmbient"), m_frame.ambient.r, m_frame.ambient.g, m_frame.ambient.b);
    // Uniforms stay with their program, so the values set here serve every stack and every layer
    // mesh of this Draw. The two samplers need different units, as both textures are bound at
    // once.
    glUniform1i(m_program.Uniform("uTexture"), 0);
    glUniform1i(m_program.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE0);
    // Primitives carry no colours: theirs is white; meshes built at run time bring their own.
    glVertexAttrib4f(3, 1, 1, 1, 1);

    // Each base camera with the overlays stacked on it.
    for (std::size_t first = 0; first < m_frame.cameras.size();) {
        // A stack runs up to the next camera that isn't an overlay: base, overlay, overlay, base
        // splits into [0, 3) and [3, 4). An overlay at the very front starts a stack itself,
        // because its flag is never checked.
        std::size_t end = first + 1;
        while (end < m_frame.cameras.size() && m_frame.cameras[end].overlay) ++end;
        DrawStack(first, end, width, height);
        first = end;
    }
    // Canvases go straight to the window, over everything the cameras drew and untouched by render
    // scale or grading.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const engine::CanvasView& canvas : m_frame.canvases) DrawCanvas(canvas, width, height);
    glBindVertexArray(0);
    // The caches age once per Draw, after the canvases, which are the last to ask them for
    // anything.
    m_text.EndFrame();
    m_imageTextures.EndFrame();
    m_dynamicMeshes.EndFrame();
}

void GlRenderer::DrawStack(std::size_t first, std::size_t end, int width, int height) {
    const engine::CameraView& base = m_frame.cameras[first];
    m_program.Use();
    // Shadows are decided by the base camera alone and hold for its overlays too.
    const bool shadows = !base.cascades.empty();
    if (shadows) DrawShadowMap(base);
    glUniform1f(m_program.Uniform("uShadows"), shadows ? 1.f : 0.f);

    // A width of 1280 at render scale 0.75 gives 960. The lower bound of 1 matches the clamp
    // inside Bind, so the viewport and the target agree.
    const int scaledWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * base.renderScale)));
    const int scaledHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * base.renderScale)));
    // Where the stack drew in the intermediate target, in fractions of the screen, for the resolve.
    engine::Rect drawn;
    // The first flag records that the intermediate target holds something to show, the second that
    // it has reached the window.
    bool intermediate = false, resolved = false;
    for (std::size_t i = first; i < end; ++i) {
        const engine::CameraView& view = m_frame.cameras[i];
        // Once the stack has resolved, every later camera draws over the output surface.
        const bool scaled = view.target == engine::RenderTarget::Intermediate && !resolved;
        if (scaled) {
            // Asks for the same size throughout the stack, so later cameras find the earlier image
            // and depth still there.
            m_intermediate.Bind(scaledWidth, scaledHeight);
            // Starting from the first camera's rectangle, not the empty default, keeps the union
            // from being pulled towards the origin.
            if (!intermediate) drawn = view.pixelRect;
            intermediate = true;
            // Grows to the union, in the recording's pixels. The braces are evaluated in full
            // before the assignment, so each term reads the old value: spans 0 to 400 and 200 to
            // 1000 give x 0 and width 1000.
            drawn = {std::min(drawn.x, view.pixelRect.x), std::min(drawn.y, view.pixelRect.y),
                     std::max(drawn.xMax(), view.pixelRect.xMax()) - std::min(drawn.x, view.pixelRect.x),
                     std::max(drawn.yMax(), view.pixelRect.yMax()) - std::min(drawn.y, view.pixelRect.y)};
            DrawView(view, scaledWidth, scaledHeight);
            // Runs straight after its own camera, so the effects cover what the stack has drawn so
            // far but not the overlays that follow.
            RunImagePasses(view, scaledWidth, scaledHeight);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            DrawView(view, width, height);
        }
        if (scaled && view.resolves) {
            // Grading follows the base camera's settings even when an overlay is the one that
            // resolves.
            Resolve(base, drawn, width, height);
            resolved = true;
        }
    }
    // Without this, a stack in which no camera asks to resolve would never reach the window.
    if (intermediate && !resolved) Resolve(base, drawn, width, height);
    // DrawCanvas draws its layer meshes with this same program, and they must not sample a shadow
    // map fitted to another camera.
    glUniform1f(m_program.Uniform("uShadows"), 0.f);
}

void GlRenderer::DrawShadowMap(const engine::CameraView& base) {
    // The caller has checked that there is at least one cascade; further ones are not used.
    const engine::ShadowCascade& cascade = base.cascades.front();
    m_shadowMap.Bind(kShadowMapSize, kShadowMapSize);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    // Depth writes must be on before the clear, which the depth mask would otherwise block.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // With culling off both sides of a surface write depth, so open or thin meshes cast from
    // either direction.
    glDisable(GL_CULL_FACE);
    const engine::Matrix4x4 lightViewProjection = cascade.projection * cascade.view;
    glUniformMatrix4fv(m_program.Uniform("uViewProjection"), 1, GL_FALSE, lightViewProjection.m.data());
    for (const engine::DrawItem& item : base.items) {
        // Transparent items and texts never cast, whatever their flag says.
        if (!item.castShadows || item.transparent() || !item.text.empty()) continue;
        glUniformMatrix4fv(m_program.Uniform("uModel"), 1, GL_FALSE, item.localToWorld.m.data());
        if (item.dynamicMesh) m_dynamicMeshes.Draw(item.dynamicMesh);
        else m_meshes[static_cast<int>(item.mesh)]->Draw();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // MainLight projects with the very matrix the map was drawn with; if the two differed, shadows
    // would land in the wrong place. It also halves and shifts the result from -1..1 to 0..1 for
    // the lookup.
    glUniformMatrix4fv(m_program.Uniform("uShadowMatrix"), 1, GL_FALSE, lightViewProjection.m.data());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap.texture());
    // Later texture binds in the world path assume unit 0 is active.
    glActiveTexture(GL_TEXTURE0);
}

// The triangle lies at depth 1 and relies on the caller's GL_LEQUAL test. Drawn before the opaque
// items it is simply painted over, because it writes no depth; drawn after them it fills only
// pixels still at the cleared depth.
void GlRenderer::DrawSky(const engine::CameraView& view) {
    if (!view.skyboxMaterial) return;
    const engine::Color top = view.skyboxMaterial->GetColor("_TopColor"),
                        bottom = view.skyboxMaterial->GetColor("_BottomColor");
    m_skyProgram.Use();
    glUniform4f(m_skyProgram.Uniform("uTop"), top.r, top.g, top.b, 1);
    glUniform4f(m_skyProgram.Uniform("uBottom"), bottom.r, bottom.g, bottom.b, 1);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_emptyVao);
    // The shader makes the corners (-1, -1), (3, -1) and (-1, 3) from the vertex index, one
    // triangle large enough to cover the viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    // glUniform calls act on the program in use, and DrawView's next ones are meant for the world
    // program.
    m_program.Use();
}

// Draws source over the framebuffer, viewport and scissor the caller has set, replacing what is
// there with alpha 1. Source must not be that framebuffer's own texture. Depth test, blending and
// culling are left off, and the next view or canvas sets its own.
void GlRenderer::Copy(GLuint source, const engine::Color& tint, bool grade) {
    m_blitProgram.Use();
    glUniform1i(m_blitProgram.Uniform("uSource"), 0);
    glUniform1i(m_blitProgram.Uniform("uLut"), 1);
    glUniform4f(m_blitProgram.Uniform("uTint"), tint.r, tint.g, tint.b, tint.a);
    glUniform1f(m_blitProgram.Uniform("uGrade"), grade ? 1.f : 0.f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (grade) {
        glActiveTexture(GL_TEXTURE1);
        // Unit 1 is made active first because Lut binds a texture when it builds one, and that
        // must not disturb unit 0.
        glBindTexture(GL_TEXTURE_2D, Lut());
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE1);
    // Gives unit 1 back to the shadow map for the stack's remaining cameras. Before a first shadow
    // map exists the name is 0, which just unbinds the unit.
    glBindTexture(GL_TEXTURE_2D, m_shadowMap.texture());
    glActiveTexture(GL_TEXTURE0);
    m_program.Use();
}

GLuint GlRenderer::Lut() {
    // Built on the first graded copy and kept until the destructor.
    if (m_lut) return m_lut;
    const std::vector<unsigned char> texels = GradingLut();
    glGenTextures(1, &m_lut);
    glBindTexture(GL_TEXTURE_2D, m_lut);
    // Tells GL the rows have no padding. The setting is global and stays at 1 for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kLutSize, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Under the default repeat, filtering at full brightness would blend the last texel with the
    // first, darkening white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return m_lut;
}

// Width and height must be the intermediate target's current size, because a different size would
// make Bind rebuild it and lose the image.
void GlRenderer::RunImagePasses(const engine::CameraView& view, int width, int height) {
    for (const engine::ImagePass& pass : view.imagePasses) {
        // A pass that wrote nothing leaves the image as it was.
        if (!pass.written) continue;
        m_imagePass.Bind(width, height);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        // A texture can't be read while it is being drawn into, so the tinted copy goes to a
        // second target first.
        Copy(m_intermediate.texture(), pass.material ? pass.material->color() : engine::Color::white(), false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_imagePass.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_intermediate.framebuffer());
        // Copies the result back, so the next pass starts from it and several passes chain in
        // order. Only colour moves: the depth buffer stays as the camera left it. The blit obeys
        // the scissor, which is why it was turned off above.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Rejoins the read and draw bindings that the blit had split.
        m_intermediate.Bind(width, height);
    }
}

void GlRenderer::Resolve(const engine::CameraView& base, const engine::Rect& drawn, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Only where the stack drew: other stacks share the window and the intermediate target.
    const float sx = m_frame.screenWidth > 0 ? static_cast<float>(width) / static_cast<float>(m_frame.screenWidth) : 1.f;
    const float sy =
        m_frame.screenHeight > 0 ? static_cast<float>(height) / static_cast<float>(m_frame.screenHeight) : 1.f;
    glEnable(GL_SCISSOR_TEST);
    // Recorded pixels become window pixels: with a frame recorded 1920 wide and a window of 960, x
    // 960 and width 960 become 480 and 480. The copy still stretches the whole target over the
    // whole window, and the scissor only picks the part that lands.
    glScissor(static_cast<GLint>(std::lround(drawn.x * sx)), static_cast<GLint>(std::lround(drawn.y * sy)),
              static_cast<GLsizei>(std::lround(drawn.width * sx)), static_cast<GLsizei>(std::lround(drawn.height * sy)));
    // Grading needs both passes recorded and the switch-off keyword absent.
    const bool grade = base.FindPass(engine::RenderPassKind::PostProcessing) &&
                       base.FindPass(engine::RenderPassKind::ColourGradingLut) &&
                       !HasKeyword(base, "_DISABLE_COLOR_GRADING");
    Copy(m_intermediate.texture(), engine::Color::white(), grade);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawView(const engine::CameraView& view, int width, int height) {
    // The frame's pixel rects were taken at the screen size of the capture; the target's size (a
    // resize since, or the render scale) scales them.
    const float sx =
        m_frame.screenWidth > 0 ? static_cast<float>(width) / static_cast<float>(m_frame.screenWidth) : 1.f;
    const float sy =
        m_frame.screenHeight > 0 ? static_cast<float>(height) / static_cast<float>(m_frame.screenHeight) : 1.f;
    const GLint x = static_cast<GLint>(std::lround(view.pixelRect.x * sx)),
                y = static_cast<GLint>(std::lround(view.pixelRect.y * sy));
    const GLsizei w = static_cast<GLsizei>(std::lround(view.pixelRect.width * sx)),
                  h = static_cast<GLsizei>(std::lround(view.pixelRect.height * sy));
    // A camera with no area neither clears nor draws, and GL would reject a negative size.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this is what confines the clear to
    // the camera's own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // An overlay keeps what its base drew and only starts its own depth.
    switch (view.overlay ? engine::CameraClearFlags::Depth : view.clearFlags) {
        case engine::CameraClearFlags::Skybox:
        case engine::CameraClearFlags::SolidColor:
            // Skybox clears colour as well, so the background shows if the sky has no material or
            // its pass isn't placed.
            glClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b,
                         view.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case engine::CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case engine::CameraClearFlags::Nothing: break;
    }
    const engine::Matrix4x4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(m_program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glEnable(GL_DEPTH_TEST);
    // Equality has to pass, or the sky at depth 1 would fail against a buffer cleared to 1.
    glDepthFunc(GL_LEQUAL);

    // Each object pass sets its own scissor: its rectangle when it has one, else none.
    const auto objectPass = [&](engine::RenderPassKind kind) {
        // A missing pass and an empty rectangle both end with the scissor off, leaving the
        // viewport as the only bound.
        const engine::RenderPass* pass = view.FindPass(kind);
        const engine::Rect r = pass ? pass->UsedScissor : engine::Rect{};
        if (r.width > 0 && r.height > 0) {
            // Rectangles are in the record's screen pixels at the camera's render scale.
            const float k = view.renderScale > 0 ? 1.f / view.renderScale : 1.f;
            glEnable(GL_SCISSOR_TEST);
            // Dividing by the render scale brings the rectangle to full screen pixels before sx
            // fits it to the target. At scale 0.5 in a target half the recorded width, x 100
            // becomes 200 and then 100 again.
            glScissor(static_cast<GLint>(std::lround(r.x * k * sx)), static_cast<GLint>(std::lround(r.y * k * sy)),
                      static_cast<GLsizei>(std::lround(r.width * k * sx)),
                      static_cast<GLsizei>(std::lround(r.height * k * sy)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    };
    objectPass(engine::RenderPassKind::DrawOpaque);
    // Here the sky is subject to the opaque pass's scissor, unlike the separate sky pass below.
    if (view.skybox == engine::SkyboxPlacement::OpaquePass) DrawSky(view);
    for (const engine::DrawItem& item : view.items)
        if (!item.transparent()) DrawOne(item);
    if (view.skybox == engine::SkyboxPlacement::SkyboxPass) {
        // The sky pass has no rectangle of its own, so the opaque one must not cut it.
        glDisable(GL_SCISSOR_TEST);
        DrawSky(view);
    }
    objectPass(engine::RenderPassKind::DrawTransparent);
    // Blended items come last, over finished opaque colours, and in the order recorded, with no
    // sorting here.
    for (const engine::DrawItem& item : view.items)
        if (item.transparent()) DrawOne(item);
    glDisable(GL_SCISSOR_TEST);
    // The last transparent item leaves depth writes off, which would block the next view's depth
    // clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Expects the world program in use with uViewProjection set, and an item with a material. Every
// per-item uniform is written on every call, so nothing carries over from the item before. A
// non-null texture marks the item as text from here on.
void GlRenderer::DrawOne(const engine::DrawItem& item) {
    const engine::Material& material = *item.material;
    engine::Matrix4x4 model = item.localToWorld;
    const GlText::Texture* texture = nullptr;
    if (!item.text.empty()) {
        texture = m_text.Get(item.text, item.bold);
        // No texture means nothing to show, and a zero height would divide by zero two lines down.
        if (!texture || texture->height == 0) return;
        // The character size is the line's height and the texture's proportions give its width:
        // size 2 with a 300 x 100 texture makes a quad 6 wide and 2 high.
        const float h = item.characterSize;
        const float w = h * static_cast<float>(texture->width) / static_cast<float>(texture->height);
        const engine::Vector2 offset = AnchorOffset(item.anchor);
        // Read from the right: the quad is scaled to w by h, shifted by its anchor, then placed by
        // the object. The offset is multiplied by w and h because the shift happens after the
        // scaling.
        model =
            model * engine::Matrix4x4::Translate({offset.x * w, offset.y * h, 0}) * engine::Matrix4x4::Scale({w, h, 1});
        glBindTexture(GL_TEXTURE_2D, texture->id);
    }

    if (item.transparent()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are still tested against opaque depth but write none, so they can't
        // hide other transparent items drawn later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Texts and meshes built at run time (ribbons) are seen from both sides.
    if (texture || item.dynamicMesh) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);

    const engine::Color c = material.color();
    glUniform4f(m_program.Uniform("uColor"), c.r, c.g, c.b, c.a);
    // Presence is checked apart from the colour itself, so a material without a skin entry keeps
    // one colour over its full height.
    const bool skinned = material.colors().contains("_skin");
    const engine::Color skin = material.GetColor("_skin");
    glUniform4f(m_program.Uniform("uSkin"), skin.r, skin.g, skin.b, skin.a);
    glUniform1f(m_program.Uniform("uSkinFrom"), skinned ? SkinFrom(item.mesh) : 1e9f);
    glUniform1f(m_program.Uniform("uOnFire"), material.GetFloat("_OnFire"));
    glUniform1f(m_program.Uniform("uLocked"), material.GetFloat("_locked"));
    // Only materials a clipping rectangle has written to clip; "_Enable_Clip" 0 opts one out.
    const bool clipped = material.floats().contains("_ClipHeightTop") &&
                         (!material.floats().contains("_Enable_Clip") || material.GetFloat("_Enable_Clip") > 0.5f);
    glUniform1f(m_program.Uniform("uClip"), clipped ? 1.f : 0.f);
    // The order is fixed by the shader: top, bottom, left, right.
    glUniform4f(m_program.Uniform("uClipEdges"), material.GetFloat("_ClipHeightTop"), material.GetFloat("_ClipHeightBottom"),
                material.GetFloat("_ClipWidthLeft"), material.GetFloat("_ClipWidthRight"));
    glUniform1f(m_program.Uniform("uClipSoftness"), material.GetFloat("_ClipSoftness"));
    // Texts and run-time meshes show their colours unlit, so shadows don't reach them either.
    glUniform1f(m_program.Uniform("uLit"), texture || item.dynamicMesh ? 0.f : 1.f);
    glUniform1f(m_program.Uniform("uTextured"), texture ? 1.f : 0.f);
    glUniformMatrix4fv(m_program.Uniform("uModel"), 1, GL_FALSE, model.m.data());
    // Taken from the final model, after a text's scaling has been worked in.
    const auto normal = NormalMatrix(model);
    glUniformMatrix3fv(m_program.Uniform("uNormalMatrix"), 1, GL_FALSE, normal.data());
    if (item.dynamicMesh) m_dynamicMeshes.Draw(item.dynamicMesh);
    else m_meshes[static_cast<int>(item.mesh)]->Draw();
}

void GlRenderer::DrawCanvas(const engine::CanvasView& canvas, int width, int height) {
    // Falls back to the target's size when the recording has none, making both scales 1.
    const float recordedWidth = static_cast<float>(m_frame.screenWidth > 0 ? m_frame.screenWidth : width);
    const float recordedHeight = static_cast<float>(m_frame.screenHeight > 0 ? m_frame.screenHeight : height);
    const float sx = static_cast<float>(width) / recordedWidth, sy = static_cast<float>(height) / recordedHeight;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // Canvas items cover one another purely by their order, without depth.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    m_uiProgram.Use();
    // Vertices stay in recorded pixels and the shader stretches them to the window: x 250 of 1000
    // lands at -0.5 in clip space for any window width. Only scissors, which GL takes in window
    // pixels, need sx and sy.
    glUniform2f(m_uiProgram.Uniform("uScreen"), recordedWidth, recordedHeight);
    glUniform1i(m_uiProgram.Uniform("uTexture"), 0);
    // Has to precede the element buffer bind below, which would otherwise alter whichever array
    // was bound before.
    glBindVertexArray(m_canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_canvasVbo);
    // The whole canvas is uploaded once, and its items then draw ranges of the shared index
    // buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.vertices.size() * sizeof(engine::UIVertex)),
                 canvas.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_canvasEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.indices.size() * sizeof(std::uint32_t)),
                 canvas.indices.data(), GL_STREAM_DRAW);

    for (const engine::CanvasItem& item : canvas.items) {
        switch (item.kind) {
            case engine::CanvasItemKind::Scissor:
                // A scissor item holds for the items after it until the next one changes it, layer
                // meshes and labels included.
                if (!item.clipped) {
                    glDisable(GL_SCISSOR_TEST);
                    break;
                }
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(std::lround(item.screenRect.x * sx)),
                          static_cast<GLint>(std::lround(item.screenRect.y * sy)),
                          static_cast<GLsizei>(std::lround(item.screenRect.width * sx)),
                          static_cast<GLsizei>(std::lround(item.screenRect.height * sy)));
                break;
            case engine::CanvasItemKind::Fill:
            case engine::CanvasItemKind::Mesh:
                if (item.indexCount == 0) break;
                glUniform1f(m_uiProgram.Uniform("uTextured"), 0.f);
                // Bound again for each item, since labels and layer meshes switch to other arrays
                // in between.
                glBindVertexArray(m_canvasVao);
                // The last argument is a byte offset into the bound index buffer: first index 6
                // starts at byte 24.
                glDrawElements(
                    GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(static_cast<std::size_t>(item.firstIndex) * sizeof(std::uint32_t)));
                break;
            case engine::CanvasItemKind::Texture: {
                const GLuint texture = m_imageTextures.Get(item.texture);
                // A zero name means the texture has no pixels, and the item is skipped instead of
                // being drawn as a plain fill.
                if (item.indexCount == 0 || texture == 0) break;
                glUniform1f(m_uiProgram.Uniform("uTextured"), 1.f);
                glBindTexture(GL_TEXTURE_2D, texture);
                glBindVertexArray(m_canvasVao);
                glDrawElements(
                    GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(static_cast<std::size_t>(item.firstIndex) * sizeof(std::uint32_t)));
                break;
            }
            case engine::CanvasItemKind::Label: DrawLabel(item); break;
            case engine::CanvasItemKind::LayerMesh: {
                // A 3D mesh within the interface, drawn by the world program through the canvas's
                // own camera. The depth test remains off, so it covers earlier items and is
                // covered by later ones.
                m_program.Use();
                const engine::Matrix4x4 viewProjection = canvas.projection * canvas.view;
                glUniformMatrix4fv(m_program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
                DrawOne(canvas.meshes.at(item.mesh));
                // DrawOne sets culling, depth writes and blending to suit its item, so the
                // interface's settings are put back before the next one.
                glDisable(GL_CULL_FACE);
                glDepthMask(GL_FALSE);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                m_uiProgram.Use();
                break;
            }
            case engine::CanvasItemKind::Particles: break;  // effects have no geometry to draw yet
        }
    }
    // Leaves depth writes on and the scissor off, as the next Draw's opening clear needs.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Expects the interface program in use with blending on. Each line is drawn as its own textured
// quad, and m_quadVao stays bound afterwards.
void GlRenderer::DrawLabel(const engine::CanvasItem& item) {
    if (!item.lines) return;
    glUniform1f(m_uiProgram.Uniform("uTextured"), 1.f);
    glBindVertexArray(m_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    const float k = item.pixelsPerUnit;
    for (const engine::TextLine& line : *item.lines) {
        // The texture is requested at the label's own pixels per unit, so one texel covers one
        // recorded pixel.
        const GlText::Texture* texture = m_text.Line(line, k);
        if (!texture) continue;
        // The line's box in screen pixels; its texture hangs from the box's top, left-aligned.
        const float left = item.screenRect.x + (line.origin.x - item.localRect.x) * k;
        // Local units are measured from the rectangle's corner, scaled, then added to its screen
        // position. With k 2, screen y 200, local y -20, and a line at 0 of height 10, the top is
        // 200 + 30 * 2 = 260.
        const float top = item.screenRect.y + (line.origin.y + line.height - item.localRect.y) * k;
        // The size comes from the texture, not the line's box, so glyphs aren't stretched to fit
        // it.
        const float right = left + static_cast<float>(texture->width),
                    bottom = top - static_cast<float>(texture->height);
        const engine::Color c = item.modulate;
        // Corners go round the edge, as the triangle fan needs, and v is 1 at the top.
        const engine::UIVertex quad[4] = {{{left, bottom, 0}, c, {0, 0}, {}},
                                          {{left, top, 0}, c, {0, 1}, {}},
                                          {{right, top, 0}, c, {1, 1}, {}},
                                          {{right, bottom, 0}, c, {1, 0}, {}}};
        // One buffer serves all lines: GL runs commands in order, so a line already drawn keeps
        // the vertices it was drawn with.
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
        glBindTexture(GL_TEXTURE_2D, texture->id);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
}

}  // namespace app::desktop
