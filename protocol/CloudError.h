#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tendrio::protocol {

enum class ErrorCode {
    Unavailable,       ///< No connection, no answer in time, or the server has lost its database. Worth another try.
    Unauthenticated,   ///< Nobody is signed in, or the server does not know the secret.
    PermissionDenied,  ///< The access rules refuse it.
    NotFound,          ///< An update of a document that does not exist.
    Aborted,           ///< What a transaction read has changed since.
    InvalidArgument,   ///< A malformed path, value or message.
    ResourceExhausted, ///< Over one of the server's limits.
};

/// The code as messages and the wire spell it, such as "PERMISSION_DENIED".
std::string_view NameOf(ErrorCode code);
/// A name from a newer server counts as `Unavailable`.
ErrorCode ErrorCodeNamed(std::string_view name);

/// The one exception that cloud calls fail with. `what()` is "CODE: detail", since callers match on the code's name.
class CloudError : public std::runtime_error {
public:
    CloudError(ErrorCode code, std::string_view detail);
    /// A refusal of what the request holds, such as a document that would be too large, rather than of the moment:
    /// the same request would be refused again at any later try.
    static CloudError Lasting(ErrorCode code, std::string_view detail);

    ErrorCode Code() const { return _code; }
    std::string_view Detail() const;
    bool IsLasting() const { return _isLasting; }

private:
    ErrorCode _code;
    bool _isLasting = false;
};

} // namespace tendrio::protocol
