#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "platform/scene/GameObject.h"

namespace tendrio {

/// A scene on its way in. It is prepared over two frames and then, once allowed, replaces the present one at the start
/// of a frame.
class SceneLoad {
public:
    static constexpr float Prepared = 0.9f;

    /// Stays at Prepared until the scene is active, then 1.
    float Progress() const { return _progress; }
    void SetAllowActivation(bool allow) { _allowActivation = allow; }
    /// Ends a load that is not active yet as cancelled: its scene never comes, and the loads behind it go on.
    void Abandon() { _done.TrySetCancelled(); }
    bool IsDone() const { return _done.IsDone(); }
    /// Ends after the new scene's components have woken.
    Task<> Completion() const { return _done.GetTask(); }

private:
    friend class Scenes;
    int _buildIndex = 0;
    float _progress = 0;
    bool _allowActivation = true;
    CompletionSource<> _done;
};

/// The scenes of this build and the one that is present.
class Scenes {
public:
    /// Makes its roots with GameObject::Create. They wake together, after it has returned and they are baked.
    using Builder = std::function<void()>;

    /// Build indexes follow the order of registration.
    static void Register(std::string name, Builder builder);
    static std::optional<int> BuildIndexOf(std::string_view name);

    /// Loads finish in the order in which they began. Both throw std::invalid_argument for an unknown scene.
    static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);
    static std::shared_ptr<SceneLoad> LoadAsync(int buildIndex);

    /// Empty and -1 before the first scene.
    static std::string ActiveName();
    static int ActiveBuildIndex();

    /// The scene's roots, then those kept across scenes.
    static std::vector<GameObject*> Roots();
    static std::span<GameObject* const> SceneRoots();
    /// The first object of that name anywhere, depth first.
    static GameObject* Find(std::string_view name, Search search = Search::ActiveOnly);

    template <class T>
    static std::vector<T*> FindComponents(Search search = Search::ActiveOnly) {
        std::vector<T*> matches;
        for (const GameObject* root : Roots()) {
            if (!root->ActiveSelf() && search == Search::ActiveOnly) continue;
            for (T* match : root->GetComponentsInChildren<T>(search)) matches.push_back(match);
        }
        return matches;
    }
    template <class T>
    static T* FindComponent(Search search = Search::ActiveOnly) {
        const std::vector<T*> matches = FindComponents<T>(search);
        return matches.empty() ? nullptr : matches.front();
    }

private:
    friend class Engine;
    static int RequireBuildIndex(std::string_view name);
    static void Activate(int buildIndex);
    static void AdvanceLoads();
};

} // namespace tendrio
