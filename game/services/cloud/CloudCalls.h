#pragma once

#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/base/Log.h"
#include "platform/cloud/Snapshot.h"

// What the backend's operations have in common.

namespace tendrio::game {

/// The call's value, or none after logging `warning` followed by the failure's message.
template <class T>
Task<std::optional<T>> OrWarn(Task<T> call, std::string warning) {
    try {
        co_return co_await call;
    } catch (const cloud::CloudError& error) {
        Log::Warning("[FenkBackend] {}{}", warning, error.what());
        co_return std::nullopt;
    }
}

/// Whether the write succeeded.
Task<bool> OrWarn(Task<> write, std::string warning);

/// A stored score or star total; 0 when it is missing.
int ReadScore(const cloud::Value& stored);

/// The country of a profile or a board row; empty unless its player chose one.
std::string ReadCountry(const cloud::DocumentSnapshot& row);

} // namespace tendrio::game
