#pragma once
// One loaded scene: its name, build index and root objects, in order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    const std::string& name() const { return name_; }
    /// Index in the build list, -1 for a scene that is not in it (tests, the kept-alive set).
    int buildIndex() const { return buildIndex_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* root(int index) const { return roots_[static_cast<size_t>(index)].get(); }
    /// A root by name, or a descendant by "Root/Child" path; null if none.
    GameObject* find(const std::string& path) const;

private:
    friend class GameObject;
    friend class World;
    friend void keepAcrossScenes(GameObject*);
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
