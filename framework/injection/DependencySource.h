#pragma once

#include <functional>
#include <memory>
#include <optional>

/// The ways in which the locator comes by a service.
namespace tendrio {

template <class T>
class DependencySource {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    virtual ~DependencySource() = default;
    virtual std::shared_ptr<T> Resolve() = 0;
};

template <class T>
class SingleDependencySource : public DependencySource<T> {
public:
    explicit SingleDependencySource(std::shared_ptr<T> instance) : _instance(std::move(instance)) {}
    std::shared_ptr<T> Resolve() override { return _instance; }

private:
    std::shared_ptr<T> _instance;
};

/// Runs its factory on the first resolve only.
template <class T>
class LazyDependencySource : public DependencySource<T> {
public:
    explicit LazyDependencySource(DependencySource<T>::Factory factory) : _factory(std::move(factory)) {}
    std::shared_ptr<T> Resolve() override {
        if (!_instance) _instance = _factory();
        return *_instance;
    }

private:
    DependencySource<T>::Factory _factory;
    std::optional<std::shared_ptr<T>> _instance;
};

template <class T>
class TransientDependencySource : public DependencySource<T> {
public:
    explicit TransientDependencySource(DependencySource<T>::Factory factory) : _factory(std::move(factory)) {}
    std::shared_ptr<T> Resolve() override { return _factory(); }

private:
    DependencySource<T>::Factory _factory;
};

} // namespace tendrio
