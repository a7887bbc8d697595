#include <cstdio>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "protocol/ValueJson.h"
#include "server/Core.h"

// Each line of the input is a message from a signed-in player, for rooms when it starts with "R" and otherwise for
// documents; "ME" stands for the player's ID. Whatever is said, each request is answered once or ends the connection,
// no SQL fails, and another player's data is neither shown nor changed. An error may echo what the request itself
// said, so a request that holds the private text may see it come back.
namespace tendrio::server {
namespace {

constexpr std::string_view PrivateText = "only the victim may see this";

void Check(bool holds, std::string_view what) {
    if (holds) return;
    fmt::print(stderr, "{}\n", what);
    std::abort();
}

struct Inbox final : Link {
    void Send(std::string message) override {
        Check(mayEcho || !Contains(message, PrivateText), "A private document was shown");
        const Value parsed = protocol::FromJson(message);
        if (parsed.Has("id")) answers.push_back(parsed);
    }
    void Close() override { isClosed = true; }

    List answers;
    bool isClosed = false;
    bool mayEcho = false;
};

class Player {
public:
    Player(Core& core, Channel channel) : _link(core.Connect(channel, _inbox)) {
        _link->Send(R"({"id":0,"op":"signUp"})");
        _uid = _inbox->answers.at(0)["result"]["uid"].AsText().value();
    }
    ~Player() { _link->Close(); }

    void Say(std::string_view message) {
        _inbox->answers.clear();
        _inbox->mayEcho = Contains(message, PrivateText);
        _link->Send(ReplaceAll(message, "ME", _uid));
        Check(_inbox->isClosed || _inbox->answers.size() == 1, "A request was not answered exactly once");
    }

private:
    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
    std::shared_ptr<Link> _link;
    std::string _uid;
};

void Play(Core& core, std::string_view input) {
    Player onDocuments(core, Channel::Documents), inRooms(core, Channel::Rooms);
    for (const std::string_view line : Split(input, '\n')) {
        line.starts_with('R') ? inRooms.Say(line.substr(1)) : onDocuments.Say(line);
    }
}

void Fuzz(std::string_view input) {
    Log::SetPrinter([](LogLevel, std::string_view message) { Check(false, message); });
    const Map documents = {
        {"users/victim/global/shop", Map{{"text", PrivateText}}},
        {"scores/victim", Map{{"displayName", "Victim"}, {"endless", 5}}},
        {"usernames/victim", Map{{"uid", "victim"}}},
        {"config/platform", Map{{"Runtime", 1}}},
    };
    const Map roomNodes = {{"matches/ABCD/meta", Map{{"hostUid", "victim"}}},
                           {"matches/ABCD/seats/victim", Map{{"ready", 1}}}};

    Core core({.database = ":memory:", .readerThreads = 0});
    for (const auto& [path, document] : documents) core.AsOperator().Set(path, document.Fields());
    for (const auto& [path, node] : roomNodes) core.AllRooms().Overwrite(RoomPath::Parse(path), node);
    Play(core, input);
    for (const auto& [path, document] : documents)
        Check(core.AsOperator().Get(path) == document, path + " was changed");
    for (const auto& [path, node] : roomNodes)
        Check(core.AllRooms().Get(RoomPath::Parse(path)) == node, path + " was changed");
}

} // namespace
} // namespace tendrio::server

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    tendrio::server::Fuzz({data, size});
    return 0;
}
