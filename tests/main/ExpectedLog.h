#pragma once

#include <string_view>

namespace tendrio {

/// An error or exception in the log fails the running test, unless the test announced it with one of these.

/// The test fails unless a message of any level that contains `part` is logged from here on.
void ExpectLog(std::string_view part);
/// Errors that contain `part` may or may not come.
void AllowLog(std::string_view part);
/// How many messages of this test contained `part`.
int LogCount(std::string_view part);

} // namespace tendrio
