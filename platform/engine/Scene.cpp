/*
 * Keeps process-wide maps from names to builders, and turns a name into objects by running its
 * builder inside a creation group. The SceneManager calls about loaded scenes forward to the
 * current World, where LoadScene either queues the request or passes it to LoadNow, which removes
 * old scenes, adds the new one and builds it. Templates take the same path of lookup, group and
 * build, but hang the result under a parent instead of making a scene.
 */
#include "platform/engine/Scene.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
std::map<std::string, SceneManager::Builder>& SceneBuilders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}
std::map<std::string, Templates::Builder>& TemplateBuilders() {
    static std::map<std::string, Templates::Builder> builders;
    return builders;
}
}  // namespace

GameObject& Scene::CreateObject(const std::string& name, Transform* parent) {
    return World::Current().CreateObject(name, this, parent);
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    SceneBuilders()[name] = std::move(builder);
}
bool SceneManager::HasScene(const std::string& name) { return SceneBuilders().count(name) > 0; }
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { World::Current().LoadScene(name, mode); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return World::Current().LoadSceneAsync(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return World::Current().UnloadSceneAsync(name);
}
Scene* SceneManager::GetSceneByName(const std::string& name) { return World::Current().GetSceneByName(name); }
Scene& SceneManager::GetActiveScene() { return World::Current().activeScene(); }
void SceneManager::SetActiveScene(Scene& scene) { World::Current().SetActiveScene(scene); }
int SceneManager::sceneCount() {
    int n = 0;
    for (const auto& s : World::Current().scenes())
        if (s->name() != "DontDestroyOnLoad") ++n;
    return n;
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!SceneManager::HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // A Single load destroys objects on the spot, possibly the one whose method is asking, so
    // during a frame the request is only queued.
    if (m_inFrame) {
        PendingLoad load{name, mode, std::make_shared<AsyncOperation>(), false, true};
        m_pendingLoads.push_back(std::move(load));
        return;
    }
    LoadNow(name, mode);
}

Scene* World::LoadNow(const std::string& name, LoadSceneMode mode) {
    // at() throws for an unknown name, so the name must be checked first, as LoadScene does. The
    // builder is copied, so registering the same name again while it runs cannot replace the
    // function being executed.
    auto builder = SceneBuilders().at(name);
    if (mode == LoadSceneMode::Single) {
        // Collected first, because the loop below erases from m_scenes while it works.
        std::vector<Scene*> old;
        for (auto& s : m_scenes)
            if (s.get() != m_dontDestroyScene) old.push_back(s.get());
        for (Scene* s : old) {
            std::vector<GameObject*> roots = s->m_roots;
            for (GameObject* root : roots) DestroyNow(*root);
            std::erase_if(m_scenes, [&](const std::unique_ptr<Scene>& p) { return p.get() == s; });
        }
        // The old pointer may refer to a scene just erased. Null also lets the new scene become
        // active below, whereas an additive load keeps the current one.
        m_activeScene = nullptr;
    }
    auto owned = std::make_unique<Scene>(name, m_nextSceneHandle++);
    Scene* scene = owned.get();
    m_scenes.push_back(std::move(owned));
    if (!m_activeScene) m_activeScene = scene;
    // Set before the builder runs, so code called from the builder already sees the scene as
    // loaded.
    scene->m_loaded = true;
    BeginCreationGroup();
    Guard(nullptr, [&] { builder(*scene); });
    EndCreationGroup();
    return scene;
}

void Templates::Register(const std::string& path, Builder builder) { TemplateBuilders()[path] = std::move(builder); }
bool Templates::Has(const std::string& path) { return TemplateBuilders().count(path) > 0; }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    auto it = TemplateBuilders().find(path);
    if (it == TemplateBuilders().end()) {
        Log::Error("Template not found: " + path);
        return nullptr;
    }
    // "UI/Popup" names the object "Popup"; a path without a slash is used whole.
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    World& world = World::Current();
    world.BeginCreationGroup();
    GameObject& root = world.CreateObject(name, nullptr, parent);
    World::Guard(nullptr, [&] { it->second(root); });
    world.EndCreationGroup();
    return &root;
}

}  // namespace engine
