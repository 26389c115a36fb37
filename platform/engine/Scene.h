// Scenes: named builders registered once, loaded singly or additively, synchronously or in the
// background (progress held at 0.9 while activation is not allowed), and unloaded again. A scene's
// builder does what an editor would have done: create objects, add components, set their values.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}

    const std::string& name() const { return m_name; }
    int handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }

    GameObject& CreateObject(const std::string& name, Transform* parent = nullptr);
    const std::vector<GameObject*>& GetRootGameObjects() const { return m_roots; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string m_name;
    int m_handle;
    bool m_loaded = false;
    std::vector<GameObject*> m_roots;
};

enum class LoadSceneMode { Single, Additive };

// The handle of a background load or unload.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation = true;

private:
    friend class World;
    float m_progress = 0;
    bool m_done = false;
    int m_framesWaited = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Builders are registered once per process; a second registration of a name replaces the first.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);

    // At once outside a frame; during a frame it takes effect at the start of the next one.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static Scene* GetSceneByName(const std::string& name);
    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    static int sceneCount();
};

// Templates: object trees built by a registered builder, instantiated by path.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(const std::string& path, Builder builder);
    static bool Has(const std::string& path);
    // A new object named after the last path segment, built by the template's builder; its
    // components wake together once the whole tree stands. Null for an unknown path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
};

}  // namespace engine
