#pragma once

#include <stdexcept>

namespace tendrio {

/// A step that a player could not have taken, with the reason. In a test it ends the test as failed.
class PlayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tendrio
