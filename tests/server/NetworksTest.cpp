#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <fmt/format.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/net/FileLimit.h"
#include "tests/server/SocketFixture.h"

namespace tendrio::cloud {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using protocol::Channel;

/// Every address of this range belongs to the test's own network.
constexpr std::string_view Documentation = "2001:db8::";

/// Says why the step failed, with the system's words.
std::string Failed(std::string_view step) {
    return fmt::format("{}: {}", step, std::strerror(errno));
}

/// Brings loopback up in this thread's network.
std::string BringLoopbackUp() {
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (control < 0) return Failed("a socket to set loopback up");
    ifreq loopback{};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    std::string failure;
    if (ioctl(control, SIOCGIFFLAGS, &loopback) != 0) {
        failure = Failed("reading loopback's flags");
    } else {
        loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP);
        if (ioctl(control, SIOCSIFFLAGS, &loopback) != 0) failure = Failed("setting loopback up");
    }
    close(control);
    return failure;
}

/// Makes every address of 2001:db8::/32 this machine's, on loopback, as one route of the local table.
std::string RouteDocumentationToLoopback() {
    struct {
        nlmsghdr header;
        rtmsg route;
        char attributes[64];
    } request{};
    request.header.nlmsg_type = RTM_NEWROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_CREATE | NLM_F_EXCL | NLM_F_ACK;
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.route = {.rtm_family = AF_INET6,
                     .rtm_dst_len = 32,
                     .rtm_table = RT_TABLE_LOCAL,
                     .rtm_protocol = RTPROT_BOOT,
                     .rtm_scope = RT_SCOPE_HOST,
                     .rtm_type = RTN_LOCAL};
    const auto add = [&](unsigned short type, const void* data, std::size_t size) {
        auto* attribute = reinterpret_cast<rtattr*>(reinterpret_cast<char*>(&request) + request.header.nlmsg_len);
        attribute->rta_type = type;
        attribute->rta_len = static_cast<unsigned short>(RTA_LENGTH(size));
        std::memcpy(RTA_DATA(attribute), data, size);
        request.header.nlmsg_len = NLMSG_ALIGN(request.header.nlmsg_len) + RTA_ALIGN(attribute->rta_len);
    };
    const auto range = asio::ip::make_address_v6(std::string(Documentation)).to_bytes();
    add(RTA_DST, range.data(), range.size());
    const int loopback = static_cast<int>(if_nametoindex("lo"));
    add(RTA_OIF, &loopback, sizeof loopback);

    const int routes = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (routes < 0) return Failed("a routing socket");
    std::string failure;
    struct {
        nlmsghdr header;
        nlmsgerr error;
    } answer{};
    if (send(routes, &request, request.header.nlmsg_len, 0) < 0) {
        failure = Failed("asking for the route");
    } else if (recv(routes, &answer, sizeof answer, 0) < 0) {
        failure = Failed("reading whether the route was added");
    } else if (answer.header.nlmsg_type == NLMSG_ERROR && answer.error.error != 0) {
        errno = -answer.error.error;
        failure = Failed("adding the route");
    }
    close(routes);
    return failure;
}

/// Runs `body` on a thread of the test's, where what it throws is a failure of the test rather than the end of it.
void Guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

/// Runs `body` on a thread in a network of its own, where loopback is up and 2001:db8::/32 is all on loopback, so that
/// its sockets may come from any address of that range. What it starts, threads and processes, is in there too. Gives
/// why no such network can be made, having run nothing, or empty once `body` has run.
std::string InOwnNetwork(const std::function<void()>& body) {
    std::string failure;
    std::thread([&] {
        if (unshare(CLONE_NEWNET) != 0) {
            failure = Failed("a network of its own (as root)");
            return;
        }
        failure = BringLoopbackUp();
        if (failure.empty()) failure = RouteDocumentationToLoopback();
        if (failure.empty()) Guarded(body);
    }).join();
    return failure;
}

/// A link that says what the test makes it say, on TLS, from the address that it names.
class Visitor {
public:
    /// Throws when the server ends it before it is a WebSocket, as it does a connection over the bounds.
    Visitor(asio::io_context& io, asio::ssl::context& tls, std::uint16_t port, const std::string& from, Channel channel)
        : _socket(io, tls) {
        const asio::ip::address source = asio::ip::make_address(from);
        auto& tcpSocket = _socket.next_layer().next_layer();
        if (source.is_v6()) {
            tcpSocket.open(tcp::v6());
            // The address is this machine's only by the route: binding to it needs leave.
            const int yes = 1;
            setsockopt(tcpSocket.native_handle(), IPPROTO_IPV6, IPV6_FREEBIND, &yes, sizeof yes);
        } else {
            tcpSocket.open(tcp::v4());
        }
        tcpSocket.bind({source, 0});
        tcpSocket.connect({asio::ip::make_address(source.is_v6() ? "::1" : "127.0.0.1"), port});
        _socket.next_layer().handshake(asio::ssl::stream_base::client);
        _socket.handshake("localhost", std::string(protocol::TargetOf(channel)));
    }

    /// Writes one request and reads up to its answer.
    protocol::Value Call(const std::string& request) {
        _socket.write(asio::buffer(request));
        return AnswerTo(protocol::FromJson(request)["id"]);
    }

    /// Reads up to the answer to the request of that `id`.
    protocol::Value AnswerTo(const protocol::Value& id) {
        while (true) {
            boost::beast::flat_buffer answer;
            _socket.read(answer);
            const protocol::Value message = protocol::FromJson(boost::beast::buffers_to_string(answer.data()));
            if (message["id"] == id) return message;
        }
    }

    /// Writes one request in pieces of `pieceBytes`, one a second, and reads up to its answer.
    protocol::Value CallAtPace(const std::string& request, std::size_t pieceBytes) {
        auto due = std::chrono::steady_clock::now();
        for (std::size_t sent = 0; sent < request.size(); sent += pieceBytes) {
            std::this_thread::sleep_until(due += std::chrono::seconds(1));
            const std::size_t piece = std::min(pieceBytes, request.size() - sent);
            _socket.write_some(sent + piece == request.size(), asio::buffer(request.data() + sent, piece));
        }
        return AnswerTo(protocol::FromJson(request)["id"]);
    }

    /// Writes without reading what comes back.
    void Write(const std::string& requests) { _socket.write(asio::buffer(requests)); }

    /// Whether the server has ended the connection, by what the system has seen of it, without reading anything.
    bool HasEnded() { return cloud::HasEnded(_socket.next_layer().next_layer().native_handle()); }

    /// The account that it made, with its secret.
    protocol::Value SignUp() { return Call(R"({"id":1,"op":"signUp"})")["result"]; }

    bool SignsIn(const protocol::Value& account) {
        return Call(protocol::EncodeRequest(1, "signIn", {{"secret", account["secret"]}}))["result"].Has("uid");
    }

private:
    websocket::stream<asio::ssl::stream<tcp::socket>> _socket;
};

/// An address of 2001:db8::/32: `network` picks the /48, `subnet` the /56 in it and `site` the /64 in that.
std::string AddressIn(int network, int subnet, int site, int host = 1) {
    return fmt::format("2001:db8:{:x}:{:02x}{:02x}::{:x}", network, subnet, site, host);
}

/// The links that the server kept, from any thread.
struct Kept {
    void Add(std::unique_ptr<Visitor> link) {
        if (!link) return;
        const std::lock_guard lock(mutex);
        links.push_back(std::move(link));
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<Visitor>> links;
};

/// Runs `task` for each index below `count` on a few threads, which come from this one's network: one client alone
/// would take minutes to say all that it says.
void InParallel(int count, const std::function<void(int)>& task) {
    std::atomic<int> next = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&] {
            for (int index = next++; index < count; index = next++) Guarded([&] { task(index); });
        });
    }
    for (std::thread& thread : threads) thread.join();
}

/// The server as an operator runs it, with its bounds of 16,000 connections and 1,000 of one address, on TLS so that it
/// may listen on every address of the test's network.
class Networks : public SocketFixture {
protected:
    static constexpr std::size_t PerAddress = 1'000, Per56 = 2 * PerAddress, Per48 = 4 * PerAddress;

    void SetUp() override {
        server::AllowManyConnections();
        const std::string key = folder.Path() / "server.key", certificate = folder.Path() / "server.pem";
        ChildProcess openssl({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=localhost",
                              "-keyout", key, "-out", certificate});
        ASSERT_EQ(openssl.Wait(), 0) << openssl.Output();
        _serverOptions = {"--database", sqliteFile, "--listen", "[::]:0", "--certificate", certificate, "--key", key};
        _tls.set_verify_mode(asio::ssl::verify_none);
    }

    /// Starts the server in the test's network; it ends with the test's body. By default links that neither sign in
    /// nor answer pings keep their places for the whole test: only the bounds end one.
    std::uint16_t StartServer(const std::vector<std::string>& furtherOptions = {"--timeout-scale", "100"}) {
        std::vector<std::string> command = {ServerProcess::Program()};
        command.insert(command.end(), _serverOptions.begin(), _serverOptions.end());
        command.insert(command.end(), furtherOptions.begin(), furtherOptions.end());
        const std::string line = _server.emplace(command).AwaitLine("Listening on ");
        return protocol::ServerAddress::FromUrl(line.substr(line.rfind(' ') + 1)).port;
    }

    /// A link that the server kept, or none when it ended the link at once.
    std::unique_ptr<Visitor> TryLink(std::uint16_t port, const std::string& from,
                                     Channel channel = Channel::Documents) {
        try {
            return std::make_unique<Visitor>(_io, _tls, port, from, channel);
        } catch (const boost::system::system_error&) {
            return nullptr;
        }
    }

    /// Whether a newcomer from there signs up on both channels.
    bool NewcomerGetsIn(std::uint16_t port, const std::string& from) {
        for (const Channel channel : {Channel::Documents, Channel::Rooms}) {
            const auto newcomer = TryLink(port, from, channel);
            if (!newcomer || !newcomer->SignUp().Has("uid")) return false;
        }
        return true;
    }

    void StopServer() {
        if (_server) EXPECT_EQ(_server->Stop(SIGTERM), 0) << _server->Output();
        _server.reset();
    }

    asio::io_context _io;
    asio::ssl::context _tls{asio::ssl::context::tls_client};
    std::vector<std::string> _serverOptions;
    std::optional<ChildProcess> _server;
};

TEST_F(Networks, OneNetworkOfManyAddressesHoldsAQuarterOfTheConnectionsAndOthersAlwaysGetIn) {
    const auto start = std::chrono::steady_clock::now();
    const std::string failure = InOwnNetwork([&] {
        const std::uint16_t port = StartServer();
        // One /48 tries more links than the whole server takes, wave after wave: first one /64 past its bound, then
        // more /64s of the same /56 past the /56's, and then /56 after /56 of /64s under theirs.
        struct Wave {
            int subnet, firstSite, sites, triesEach;
        };
        std::vector<Wave> plan = {{0, 0, 1, 1'200}, {0, 1, 8, 200}};
        for (int subnet = 1; subnet <= 14; ++subnet) plan.push_back({subnet, 0, 10, 100});
        plan.back().sites = 7;

        Kept kept;
        std::map<int, std::size_t> keptBySubnet;
        std::size_t keptOfFirstSite = 0, tries = 0;
        std::chrono::steady_clock::duration slowestNewcomers{};
        for (const Wave& wave : plan) {
            const std::size_t before = kept.links.size();
            InParallel(wave.sites * wave.triesEach, [&](int index) {
                const int site = wave.firstSite + index / wave.triesEach;
                kept.Add(TryLink(port, AddressIn(0xa, wave.subnet, site, index % wave.triesEach + 1)));
            });
            tries += wave.sites * wave.triesEach;
            keptBySubnet[wave.subnet] += kept.links.size() - before;
            if (wave.subnet == 0 && wave.firstSite == 0) keptOfFirstSite = kept.links.size() - before;
            // Others, from another /48 and from IPv4, get in all along.
            const auto asked = std::chrono::steady_clock::now();
            EXPECT_TRUE(NewcomerGetsIn(port, AddressIn(0xb, static_cast<int>(tries % 256), 0))) << "after " << tries;
            EXPECT_TRUE(NewcomerGetsIn(port, fmt::format("127.0.1.{}", tries % 256))) << "after " << tries;
            slowestNewcomers = std::max(slowestNewcomers, std::chrono::steady_clock::now() - asked);
        }
        EXPECT_EQ(tries, 16'500u);
        EXPECT_EQ(keptOfFirstSite, PerAddress);
        EXPECT_EQ(keptBySubnet[0], Per56);
        EXPECT_EQ(kept.links.size(), Per48);
        StopServer();
        std::printf(
            "16,500 tries of one /48 in %.1f s; the slowest round of newcomers (four links signing up) took %.0f ms\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            std::chrono::duration<double, std::milli>(slowestNewcomers).count());
    });
    if (!failure.empty()) GTEST_SKIP() << failure;
}

TEST_F(Networks, PlayersSpreadOverOneNetworkAreServedUpToItsEdge) {
    const std::string failure = InOwnNetwork([&] {
        const std::uint16_t port = StartServer();
        // 400 players of one /48, in 16 /64s of 4 /56s, each on five links of each channel: one account each.
        constexpr int Subnets = 4, Sites = 4, PlayersEach = 25, LinksEach = 5;
        Kept kept;
        InParallel(Subnets * Sites * PlayersEach, [&](int index) {
            const int site = index / PlayersEach;
            const std::string from = AddressIn(0xc, site / Sites, site % Sites, index % PlayersEach + 1);
            auto first = TryLink(port, from);
            ASSERT_TRUE(first) << from;
            const protocol::Value account = first->SignUp();
            ASSERT_TRUE(account.Has("secret")) << from;
            kept.Add(std::move(first));
            for (int link = 1; link < 2 * LinksEach; ++link) {
                auto next = TryLink(port, from, link < LinksEach ? Channel::Documents : Channel::Rooms);
                ASSERT_TRUE(next) << from << " link " << link;
                ASSERT_TRUE(next->SignsIn(account)) << from << " link " << link;
                kept.Add(std::move(next));
            }
        });
        auto& links = kept.links;
        ASSERT_EQ(links.size(), Per48);

        // The /48 is at its edge, in a /56 and a /64 that it has not used yet as well; others still get in.
        EXPECT_FALSE(TryLink(port, AddressIn(0xc, 0xff, 0xff)));
        EXPECT_TRUE(NewcomerGetsIn(port, AddressIn(0xd, 0, 0)));
        EXPECT_TRUE(NewcomerGetsIn(port, "127.0.0.2"));

        // A link that ends gives its place back to every network that it counted in, once the server has seen it go.
        links.pop_back();
        std::unique_ptr<Visitor> back;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!back && std::chrono::steady_clock::now() < deadline) {
            back = TryLink(port, AddressIn(0xc, 0xfe, 0xfe));
            if (!back) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->SignUp().Has("uid"));
        StopServer();
    });
    if (!failure.empty()) GTEST_SKIP() << failure;
}

/// Players behind one address, each uploading a save of 500 KB at 16 KiB/s over and over, beside networks that hold
/// much of the server's memory on connections that ask for many ghosts and read nothing: 128 /48s of five such links,
/// one /48 of more than its bound holds, and 32 /48s of five. At the whole server's bound, the networks' links end and
/// the players' uploads arrive. Measured against the release build, whose memory is its own.
TEST_F(Networks, AtTheServersBoundPlayersBehindOneAddressKeepTheirUploadsBesideNetworksThatPileUp) {
    if (ServerProcess::KeepsFreedMemory())
        GTEST_SKIP() << "Measured against the release build on its own, as CI does with TENDRIO_SERVER";
    constexpr int Uploaders = 20, GetsEach = 9;
    constexpr std::size_t SaveBytes = 500'000, PaceBytes = 16 << 10, MostResidentBytes = 512 << 20;
    constexpr auto Lasting = std::chrono::seconds(60);
    struct Pile {
        const char* what;
        int networks, subnets, sitesEach, linksEach;
    };
    const Pile piles[] = {{"128 /48s of five links", 128, 1, 1, 5},
                          {"one /48 of four /56s, each of two /64s of 24 links", 1, 4, 2, 24},
                          {"32 /48s of five links", 32, 1, 1, 5}};
    const std::string failure = InOwnNetwork([&] {
        const std::uint16_t port = StartServer({});
        const auto owner = TryLink(port, "127.0.0.9");
        ASSERT_TRUE(owner);
        const std::string ghost = "ghosts/" + *owner->SignUp()["uid"].AsText();
        Map ghostSlots;
        for (const char* slot : {"endless", "timeTrial", "endless_weekly", "timeTrial_weekly"})
            ghostSlots[slot] = Map{{"score", 1}, {"data", std::string(100'000, 'A')}};
        const Map commit = {{"writes", protocol::EncodeWrites(WriteBatch().Set(ghost, ghostSlots).Writes())}};
        ASSERT_FALSE(owner->Call(protocol::EncodeRequest(2, "commit", commit)).Has("error"));
        std::string gets;
        for (int id = 2; id < GetsEach + 2; ++id) gets += protocol::EncodeRequest(id, "get", {{"path", ghost}}) + '\n';
        gets.pop_back();

        for (int round = 0; const Pile& pile : piles) {
            ++round;
            // The pile's links, from the widest network in.
            std::vector<std::string> from;
            for (int network = 0; network < pile.networks; ++network)
                for (int subnet = 0; subnet < pile.subnets; ++subnet)
                    for (int site = 0; site < pile.sitesEach; ++site)
                        for (int link = 0; link < pile.linksEach; ++link)
                            from.push_back(AddressIn(0x100 * round + network, subnet, site, link + 1));
            // An account for each eight links, as many as may sign in to one.
            constexpr std::size_t LinksEachAccount = 8;
            std::vector<protocol::Value> accounts(from.size() / LinksEachAccount + 1);
            std::mutex accountsMutex;
            std::vector<std::unique_ptr<Visitor>> pileLinks(from.size());
            // Before any could end for its unanswered pings, only a bound ends one.
            std::atomic<int> pileEnded = 0, pileEndedEarly = 0;
            // A link of the pile, signed in and asking for the ghosts, unless the server ends it first.
            const auto renew = [&](std::size_t index) {
                const std::size_t slot = index / LinksEachAccount;
                try {
                    auto link = std::make_unique<Visitor>(_io, _tls, port, from[index], Channel::Documents);
                    protocol::Value account;
                    {
                        const std::lock_guard lock(accountsMutex);
                        account = accounts[slot];
                    }
                    if (account.IsNull()) {
                        account = link->SignUp();
                        const std::lock_guard lock(accountsMutex);
                        accounts[slot] = account;
                    } else if (!link->SignsIn(account)) {
                        return;
                    }
                    link->Write(gets);
                    pileLinks[index] = std::move(link);
                } catch (const boost::system::system_error&) {
                }
            };
            InParallel(static_cast<int>(from.size()), [&](int index) { renew(index); });

            const std::string crowd = fmt::format("127.0.1.{}", round);
            std::atomic<int> saved = 0, cut = 0;
            std::atomic<bool> isGoingOn = true;
            std::vector<std::thread> players;
            for (int player = 0; player < Uploaders; ++player) {
                players.emplace_back([&, player] {
                    protocol::Value account;
                    const auto deadline = std::chrono::steady_clock::now() + Lasting;
                    while (std::chrono::steady_clock::now() < deadline) {
                        try {
                            Visitor link(_io, _tls, port, crowd, Channel::Documents);
                            if (account.IsNull()) {
                                account = link.SignUp();
                            } else if (!link.SignsIn(account)) {
                                throw std::runtime_error("not signed in");
                            }
                            const std::string path = "users/" + *account["uid"].AsText() + "/global/shop";
                            const Map writes = {
                                {"writes",
                                 protocol::EncodeWrites(
                                     WriteBatch().Set(path, {{"blob", std::string(SaveBytes, 'x')}}).Writes())}};
                            while (std::chrono::steady_clock::now() < deadline) {
                                const protocol::Value answer =
                                    link.CallAtPace(protocol::EncodeRequest(2, "commit", writes), PaceBytes);
                                if (answer.Has("error")) throw std::runtime_error(protocol::ToJson(answer));
                                ++saved;
                            }
                        } catch (const std::exception& error) {
                            ++cut;
                            std::printf("player %d: %s\n", player, error.what());
                        }
                    }
                });
            }
            // The pile is kept up: a link that the server ends comes back.
            std::size_t mostBytes = 0;
            const auto early = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            std::thread keeper([&] {
                while (isGoingOn) {
                    for (std::size_t index = 0; index < pileLinks.size() && isGoingOn; ++index) {
                        if (pileLinks[index] && !pileLinks[index]->HasEnded()) continue;
                        if (pileLinks[index]) {
                            ++pileEnded;
                            if (std::chrono::steady_clock::now() < early) ++pileEndedEarly;
                        }
                        pileLinks[index].reset();
                        renew(index);
                    }
                    mostBytes = std::max(mostBytes, _server->ResidentBytes());
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
            });
            for (std::thread& player : players) player.join();
            isGoingOn = false;
            keeper.join();
            pileLinks.clear();
            EXPECT_EQ(cut, 0) << pile.what;
            EXPECT_GE(saved, Uploaders) << pile.what;
            EXPECT_GT(pileEndedEarly, 0) << pile.what << ": the server's bound was never met";
            EXPECT_LE(mostBytes, MostResidentBytes) << pile.what;
            std::printf(
                "%s: %d saves of %d players, %d cut; %d of the pile's links ended, %d in the first 20 s; the "
                "server's memory at most %.0f MiB\n",
                pile.what, saved.load(), Uploaders, cut.load(), pileEnded.load(), pileEndedEarly.load(),
                static_cast<double>(mostBytes) / (1 << 20));
        }
        StopServer();
    });
    if (!failure.empty()) GTEST_SKIP() << failure;
}

} // namespace
} // namespace tendrio::cloud
