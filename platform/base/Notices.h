#pragma once

#include <string>
#include <vector>

/// What the player must hear of once, in words of their own, beside what the log says: mostly a file of theirs that the
/// game cannot use, and what it does instead. The screens show them one after another.
namespace tendrio::Notices {

/// Any thread may post. The same text is kept once until it is taken.
void Post(std::string text);
/// Those posted since the last call, oldest first. Main thread only.
std::vector<std::string> Take();

} // namespace tendrio::Notices
