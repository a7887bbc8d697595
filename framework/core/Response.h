#pragma once

#include <concepts>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/async/Task.h"

/// The outcome of an operation whose failure is expected: `Response<>`, `Response<TError>` or
/// `Response<TValue, TError>`. An operation returns `true`, its value or its error. A default one is a success.
namespace tendrio {

enum class ResponseType { Success, Error };

template <class... Payload>
class Response;

namespace detail {
class ResponseBase {
public:
    ResponseType Type() const { return _type; }
    bool IsSuccess() const { return _type == ResponseType::Success; }
    bool IsError() const { return _type == ResponseType::Error; }

protected:
    explicit ResponseBase(ResponseType type = ResponseType::Success) : _type(type) {}

private:
    ResponseType _type;
};
} // namespace detail

template <>
class Response<> : public detail::ResponseBase {
public:
    Response() = default;
    explicit Response(ResponseType type) : ResponseBase(type) {}
    Response(std::same_as<bool> auto success) : ResponseBase(success ? ResponseType::Success : ResponseType::Error) {}
};

template <class TError>
class Response<TError> : public detail::ResponseBase {
public:
    Response() = default;
    explicit Response(ResponseType type, TError error = {}) : ResponseBase(type), _error(std::move(error)) {}
    Response(TError error) : Response(ResponseType::Error, std::move(error)) {}
    /// `false` has no error to carry, and throws.
    Response(std::same_as<bool> auto success) {
        if (!success) throw std::invalid_argument("Can't Implicitly Convert False Boolean To Success<TError>");
    }

    const TError& Error() const { return _error; }

private:
    TError _error{};
};

template <class TValue, class TError>
class Response<TValue, TError> : public detail::ResponseBase {
public:
    Response() = default;
    Response(ResponseType type, TValue value, TError error)
        : ResponseBase(type), _value(std::move(value)), _error(std::move(error)) {}
    Response(TValue value) : _value(std::move(value)) {}
    Response(TError error) : ResponseBase(ResponseType::Error), _error(std::move(error)) {}

    const TValue& Value() const { return _value; }
    const TError& Error() const { return _error; }

private:
    TValue _value{};
    TError _error{};
};

/// The task's failure, even a cancellation, as a value.
inline Task<Response<std::exception_ptr>> AsResponse(Task<> task) {
    try {
        co_await task;
        co_return true;
    } catch (...) {
        co_return std::current_exception();
    }
}

template <class T>
Task<Response<T, std::exception_ptr>> AsResponse(Task<T> task) {
    try {
        co_return co_await task;
    } catch (...) {
        co_return std::current_exception();
    }
}

} // namespace tendrio
