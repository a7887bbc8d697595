#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/config/LocalGameError.h"
#include "framework/core/Response.h"

/// Runs a step of the start-up or of a level's load until it succeeds. After each error that it answers, the player
/// sees the error popup, and dismissing that starts the next attempt: there is no limit and no delay. What a step
/// throws is passed on.
namespace tendrio::app::AsyncRetryContext {

/// Undoes a failed attempt. What it throws is logged.
using ClearDelegate = std::function<void()>;

void Clear(const ClearDelegate& clear, std::string_view stage);
/// Reports the error, and ends when the player has dismissed its popup. A server that refuses for now, or whose
/// certificate is not trusted, again, is not shown again: it is tried once more after a pause, so that the player, who
/// was told once, is not asked at every try.
Task<> HandleError(std::string stage, LocalGameError error, std::optional<LocalGameError> before = std::nullopt);

/// `execute` takes a token, which is cancelled when that attempt fails, and gives the task of a `Response` with
/// `LocalGameError`. The result is the successful response.
template <std::invocable<CancellationToken> Execute>
std::invoke_result_t<Execute, CancellationToken> Invoke(std::string stage, Execute execute, ClearDelegate clear,
                                                        CancellationToken cancellation) {
    for (std::optional<LocalGameError> before;;) {
        const auto attempt = CancellationSource::Linked(cancellation);
        const auto response = co_await execute(attempt.Token());
        if (response.IsSuccess()) co_return response;

        attempt.Cancel();
        Clear(clear, stage);
        co_await HandleError(stage, response.Error(), before);
        before = response.Error();
    }
}

} // namespace tendrio::app::AsyncRetryContext
