/*
 * Measures how long a server takes to relay live records between the two players of a room, with a
 * thousand rooms at once. OpenRoom seats each pair and hands their connections to Player links;
 * MeasureRooms then sends samples on a fixed schedule, each carrying the time it was due. The
 * rival's Player reads that time back and reports the delay to the shared Delays, which is locked
 * because reports may come from several threads.
 */
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "bench/figures/Figures.h"
#include "bench/server/Loads.h"
#include "platform/base/Strings.h"
#include "platform/cloud/link/SocketTransport.h"
#include "protocol/Messages.h"
#include "tests/support/cloud/RawConnection.h"

namespace tendrio::bench {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

constexpr int Players = 2000;
constexpr int SamplesEach = 50;
// In nanoseconds, so that dividing by Players keeps the spacing: 100 ms over 2,000 players is
// 50,000 ns, which whole milliseconds would round to 0.
constexpr std::chrono::nanoseconds SampleInterval = 100ms;
constexpr int ClientThreads = 2;

/// How long each sample took from the moment it was due until the rival had it.
class Delays {
public:
    void Add(double milliseconds) {
        const std::lock_guard lock(_mutex);
        _samples.push_back(milliseconds);
        if (HasAll()) _complete.notify_one();
    }

    /// A player's connection ended before the load did.
    void AddEnded() {
        const std::lock_guard lock(_mutex);
        // Does not fail the load by itself; the count only helps to explain samples that go
        // missing.
        ++_endedConnections;
    }

    std::vector<double> AwaitAll() {
        std::unique_lock lock(_mutex);
        // The predicate is checked before waiting, so a last sample that came earlier is not
        // missed.
        if (!_complete.wait_for(lock, 30s, [this] { return HasAll(); })) {
            throw std::runtime_error(fmt::format("Samples were lost: {} of {} arrived, and {} of {} connections ended",
                                                 _samples.size(), Players * SamplesEach, _endedConnections, Players));
        }
        return _samples;
    }

private:
    // Call with the mutex held.
    bool HasAll() const { return _samples.size() == Players * SamplesEach; }

    std::mutex _mutex;
    std::condition_variable _complete;
    std::vector<double> _samples;
    int _endedConnections = 0;
};

/// Searches the text in place of parsing it: two thousand clients share this machine with the server.
class Player final : public Link {
public:
    Player(Delays& delays, std::string rivalUid) : _delays(delays), _rivalUid(std::move(rivalUid)) {}

    void Send(std::string message) override {
        constexpr std::string_view DueField = "\"fp\":";
        const std::size_t due = message.find(DueField);
        // Passes over messages without a due time, such as answers, and records that do not name
        // the rival, such as the player's own.
        if (due == std::string::npos || !Contains(message, _rivalUid)) return;
        _delays.Add(
            MillisecondsSince(Clock::time_point(Clock::duration(std::stoll(message.substr(due + DueField.size()))))));
    }
    void Close() override { _delays.AddEnded(); }

private:
    Delays& _delays;
    std::string _rivalUid;
};

struct Seat {
    std::shared_ptr<Link> link;
    std::string record;
};

/// Opens the room, and returns once both players listen to its live records.
void OpenRoom(cloud::Transport& transport, const std::string& room, Delays& delays, std::vector<Seat>& seats) {
    RawConnection host(transport, Channel::Rooms), guest(transport, Channel::Rooms);
    const Value accounts[] = {host.SignUp(), guest.SignUp()};
    host.Call(op::Write, {{"path", room + "/meta"}, {"value", Map{{"hostUid", accounts[0]["uid"]}}}});
    for (int side = 0; side < 2; ++side) {
        RawConnection& player = side == 0 ? host : guest;
        // Only a seated player writes a live record.
        player.Call(op::Write,
                    {{"path", room + "/seats/" + *accounts[side]["uid"].AsText()}, {"value", Map{{"ready", 0}}}});
        player.Call(op::Listen, {{"listener", 100}, {"path", room + "/live"}});
        // Appends the host and then the guest, so room r has seats 2r and 2r + 1, which
        // MeasureRooms relies on.
        seats.push_back({player.HandOverTo(std::make_shared<Player>(delays, *accounts[1 - side]["uid"].AsText())),
                         room + "/live/" + *accounts[side]["uid"].AsText()});
    }
}

std::string Sample(const Seat& seat, int number, Clock::time_point due) {
    // The float factor gives long decimals; the # in the format keeps a decimal point even for
    // sample 0.
    const double drift = number * 0.37f;
    return fmt::format(
        R"({{"id":{},"op":"write","isUpdate":true,"path":"{}","value":{{"t":{:#},"x":{:#},"y":{:#},"s":{},)"
        R"("a":true,"at":true,"an":{},"ax":{:#},"ay":{:#},"fp":{}}}}})",
        1000 + number, seat.record, drift, drift + 1, drift + 2, number, number / 9, drift + 3, drift + 4,
        due.time_since_epoch().count());
}

} // namespace

void MeasureRooms(const ServerAddress& server) {
    // Declared first and so destroyed last, as the players hold a reference to it.
    Delays delays;
    std::vector<std::shared_ptr<cloud::Transport>> transports;
    for (int thread = 0; thread < ClientThreads; ++thread) transports.push_back(cloud::MakeSocketTransport(server));
    std::vector<Seat> seats;
    for (int room = 0; room < Players / 2; ++room) {
        OpenRoom(*transports[room % ClientThreads], fmt::format("matches/{:04}", room), delays, seats);
    }

    const auto start = Clock::now();
    for (int sample = 0; sample < Players * SamplesEach; ++sample) {
        const auto due = start + SampleInterval * sample / Players;
        // The two players of a room are half an interval apart, so that their samples share no frame.
        const int turn = sample % Players;
        // Turn 0 is the host of room 0 and turn 1,000 its guest, 50 ms later; turn 1,001 is seat
        // 3.
        const Seat& seat = seats[turn % (Players / 2) * 2 + turn / (Players / 2)];
        // When sending falls behind, this returns at once, and the lateness counts in the delay.
        std::this_thread::sleep_until(due);
        seat.link->Send(Sample(seat, sample / Players, due));
    }
    const std::vector<double> samples = delays.AwaitAll();
    PrintFigure("room_relay_p50_ms", Percentile(samples, 50), "ms");
    PrintFigure("room_relay_p99_ms", Percentile(samples, 99), "ms");
}

} // namespace tendrio::bench
