/*
 * Copies a recorded RenderFrame into JSON: the frame number and screen size, then one object per
 * camera with its passes, keywords and cascades. DumpRender does the walk, and the helpers turn
 * floats, matrices and enum values into output that compares well between runs. The record is only
 * read.
 */
#include "app/RenderDump.h"

#include <cmath>

namespace app {

namespace {

// Six significant decimals: enough to read a matrix, and the same on every run.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1e6) / 1e6; }

// A flat array in the order Matrix4x4 stores its values, with no regrouping into rows or columns.
nlohmann::ordered_json Matrix(const engine::Matrix4x4& m) {
    auto out = nlohmann::ordered_json::array();
    for (float v : m.m) out.push_back(Rounded(v));
    return out;
}

const char* SkyboxName(engine::SkyboxPlacement placement) {
    switch (placement) {
        case engine::SkyboxPlacement::SkyboxPass: return "skybox pass";
        case engine::SkyboxPlacement::OpaquePass: return "opaque pass";
        // Leaves the switch for the shared return, which also answers for a value outside the
        // enum.
        case engine::SkyboxPlacement::None: break;
    }
    return "none";
}

bool ObjectPass(engine::RenderPassKind kind) {
    return kind == engine::RenderPassKind::DrawOpaque || kind == engine::RenderPassKind::DrawTransparent;
}

}  // namespace

nlohmann::ordered_json DumpRender(const engine::RenderFrame& frame) {
    nlohmann::ordered_json out;
    out["frame"] = frame.frame;
    out["screen"] = {frame.screenWidth, frame.screenHeight};
    // A reference into out. ordered_json keeps its keys in a vector, so adding another key to out
    // while this is in use could move the array and leave the reference dangling. The arrays
    // inside c follow the same rule: each is filled before the next key is added.
    auto& cameras = out["cameras"] = nlohmann::ordered_json::array();
    for (const engine::CameraView& view : frame.cameras) {
        nlohmann::ordered_json c;
        c["name"] = view.cameraName.str();
        c["overlay"] = view.overlay;
        // Widening to double exposes float noise: 0.8f becomes 0.800000011920929, which rounds
        // back to 0.8.
        c["render_scale"] = Rounded(view.renderScale);
        c["target"] = view.target == engine::RenderTarget::OutputSurface ? "output surface" : "intermediate";
        c["resolved"] = view.resolves;
        c["skybox"] = SkyboxName(view.skybox);
        auto& passes = c["passes"] = nlohmann::ordered_json::array();
        for (const engine::RenderPass& pass : view.passes) {
            nlohmann::ordered_json p;
            p["name"] = engine::RenderPassName(pass.kind);
            p["order"] = pass.order;
            // Other passes carry only their name and order, so a reader must not expect these keys
            // everywhere.
            if (ObjectPass(pass.kind)) {
                const engine::Rect& r = pass.UsedScissor;
                p["draw_skybox"] = pass.drawSkybox;
                p["scissor"] = {Rounded(r.x), Rounded(r.y), Rounded(r.width), Rounded(r.height)};
            }
            passes.push_back(std::move(p));
        }
        auto& keywords = c["post_keywords"] = nlohmann::ordered_json::array();
        for (const char* keyword : view.postKeywords) keywords.push_back(keyword);
        auto& cascades = c["cascades"] = nlohmann::ordered_json::array();
        for (const engine::ShadowCascade& cascade : view.cascades)
            cascades.push_back({{"view", Matrix(cascade.view)}, {"projection", Matrix(cascade.projection)}});
        cameras.push_back(std::move(c));
    }
    return out;
}

}  // namespace app
