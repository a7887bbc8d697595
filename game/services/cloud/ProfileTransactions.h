#pragma once

#include <string>

#include "game/core/services/Answer.h"
#include "platform/cloud/DocumentClient.h"

/// The two changes that must keep a profile and its name's lock in step. The name is a valid one. Each gives the text
/// with which it was refused, having written nothing, or throws `CloudError`.
namespace tendrio::game::ProfileTransactions {

/// Gives an account its first name, and a fresh row on the global boards.
Task<ErrorText> Claim(cloud::DocumentClient& documents, std::string uid, std::string name);

/// Sets the chosen name and country, also on this week's row if there is one, and releases the former name.
Task<ErrorText> Finalize(cloud::DocumentClient& documents, std::string uid, std::string name, std::string countryCode);

} // namespace tendrio::game::ProfileTransactions
