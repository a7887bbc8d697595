#pragma once

#include <string>
#include <vector>

#include "platform/cloud/Snapshot.h"

namespace tendrio {

/// "OK", or the name of the code of the `CloudError` that `call` throws.
template <class Call>
std::string OutcomeOf(Call call) {
    try {
        call();
        return "OK";
    } catch (const protocol::CloudError& error) {
        return std::string(NameOf(error.Code()));
    }
}

inline std::vector<std::string> IdsIn(const cloud::QuerySnapshot& snapshot) {
    std::vector<std::string> ids;
    for (const cloud::DocumentSnapshot& document : snapshot.documents) ids.push_back(document.Id());
    return ids;
}

} // namespace tendrio
