#pragma once

#include <string>

#include "platform/base/Event.h"
#include "platform/cloud/Vocabulary.h"

namespace tendrio::cloud {

class Connection;

/// Listens to one path for as long as it lives, across outages. Its events come in later frames, so there is time to
/// subscribe, and a handler may destroy it.
class Listener : public Tracked {
public:
    virtual ~Listener();

    const std::string& Path() const { return _path; }

    /// The server refused to listen, and nothing more will come. It is logged when nobody subscribes.
    Event<const CloudError&> Failed;

protected:
    Listener(Connection& connection, std::string path);

private:
    friend class Connection;

    virtual void Hear(const Value& event) = 0;
    void Fail(const CloudError& error);

    Handle<Connection> _connection;
    std::string _path;
    std::int64_t _id;
};

} // namespace tendrio::cloud
