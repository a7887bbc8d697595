#pragma once

#include <nlohmann/json.hpp>

#include "platform/sdk/analytics/JournalAnalytics.h"
#include "tests/play/AppTest.h"

namespace tendrio::app {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;

/// The whole app, with a view of what analytics have received in all its launches.
class ReportsTest : public AppTest {
protected:
    /// The names that start so, in order.
    static Texts EventNames(std::string_view prefix = {}) {
        Texts names;
        for (const Json& entry : JsonJournal::Read(JournalAnalytics::File())) {
            if (entry.contains("event") && entry["event"].get<std::string>().starts_with(prefix))
                names.push_back(entry["event"]);
        }
        return names;
    }

    /// The parameters of each event of that name.
    static std::vector<Json> Events(std::string_view name) {
        std::vector<Json> events;
        for (const Json& entry : JsonJournal::Read(JournalAnalytics::File())) {
            if (entry.value("event", "") == name) events.push_back(entry["parameters"]);
        }
        return events;
    }

    /// The parameters of the last one, without the build environment, as JSON text.
    static std::string Last(std::string_view name) {
        std::vector<Json> events = Events(name);
        if (events.empty()) return "none";
        events.back().erase("build_environment");
        return events.back().dump();
    }
};

} // namespace tendrio::app
