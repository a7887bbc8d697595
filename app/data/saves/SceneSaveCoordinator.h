#pragma once

#include <string>
#include <vector>

#include "app/data/saves/SaveHandler.h"
#include "framework/core/IPreCache.h"
#include "framework/core/values/InterfaceReference.h"
#include "framework/injection/DependencyInjector.h"

namespace tendrio::app {

/// One in each level's scene: it binds the scene's save sources to "users/{uid}/{scene}/{SaveID}". The loading pipeline
/// finds it by the scene's name and hands it the fetched block.
class SceneSaveCoordinator : public Component, public IBindDependency, public IPreCache {
public:
    /// Implement it beside `ISaveLoad<T>`.
    class ISource : public virtual ISaveLoad<> {
    public:
        virtual std::string SaveID() const = 0;
    };

    class ICallback {
    public:
        virtual ~ICallback() = default;
        /// Lower goes first.
        virtual int Order() const { return 0; }
        /// Every source is loaded and hooked by now, so a change made here is saved.
        virtual void OnSceneSaveLoaded() = 0;
    };

    struct Manager {
        /// Throws std::invalid_argument for the second coordinator of a scene.
        static void Register(SceneSaveCoordinator& coordinator);
        static void Unregister(const SceneSaveCoordinator& coordinator);
        static SceneSaveCoordinator* TryGet(std::string_view scene);
        /// Throws std::invalid_argument when the scene has none.
        static SceneSaveCoordinator& Get(std::string_view scene);
    };

    const std::string& Scene() const { return _scene; }
    static std::string GetSaveCollection(std::string_view scene);
    std::string GetDocument(std::string_view id) const;

    void Load(const SaveDataBlock& block);

    void BindDependencies() override;
    void PreCache() override;

private:
    void OnCreate() override;
    void OnDestroy() override { Manager::Unregister(*this); }

    std::string _scene;
    std::vector<InterfaceReference<ISource>> _sources;
    std::vector<InterfaceReference<ICallback>> _callbacks;
    std::vector<SaveHandler> _handlers;
};

} // namespace tendrio::app
