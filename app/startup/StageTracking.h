#pragma once

#include <functional>
#include <string>

#include "app/config/LocalGameError.h"
#include "framework/core/Response.h"

/// Times the stages of the start-up and of a level's load. Each is reported as "started", and then with its duration as
/// "completed" or a status of its own, as "cancelled", or as "failed" with the type of the error, which is passed on.
namespace tendrio::app {

/// Asked once the stage has succeeded.
using CompletionStatus = std::function<std::string()>;

Task<> TrackStartupStage(std::string stage, std::function<Task<>()> action, CompletionStatus completionStatus = {});

/// For a stage that answers its error, whose name is then the status.
Task<Response<LocalGameError>> TrackDatabaseStage(std::string stage,
                                                  std::function<Task<Response<LocalGameError>>()> action,
                                                  CompletionStatus completionStatus = {});

} // namespace tendrio::app
