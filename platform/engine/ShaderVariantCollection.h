// Named sets of shader variants (a shader with its keywords) that a loading screen warms up, so
// that the first frame drawing with them does not stall on compiling. Headless, warming up only
// marks them; the desktop player installs a handler that prepares each variant.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ShaderVariant {
    std::string shader;
    std::vector<std::string> keywords;
};

class ShaderVariantCollection {
public:
    explicit ShaderVariantCollection(std::string name) : m_name(std::move(name)) {}

    // Registers a collection under its name (an existing one of that name is returned).
    static ShaderVariantCollection& Create(const std::string& name);
    static ShaderVariantCollection* Find(const std::string& name);
    static const std::vector<std::unique_ptr<ShaderVariantCollection>>& All();
    // Called once per variant by WarmUp.
    static void SetWarmUpHandler(std::function<void(const ShaderVariant&)> handler);

    const std::string& name() const { return m_name; }
    void Add(ShaderVariant variant) {
        m_variants.push_back(std::move(variant));
        m_warmedUp = false;
    }
    int variantCount() const { return static_cast<int>(m_variants.size()); }
    bool isWarmedUp() const { return m_warmedUp; }
    void WarmUp();

private:
    std::string m_name;
    std::vector<ShaderVariant> m_variants;
    bool m_warmedUp = false;
};

}  // namespace engine
