/*
 * Parses the command line and either serves until a stop signal or runs an operator's command on
 * the database. `Run` binds the options to one `Arguments`, which the commands' callbacks read
 * while the parser runs them, and `Serve` after it. Errors thrown on either way end in `Run`, as a
 * message and a failing exit code.
 */
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

#include <CLI/CLI.hpp>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "protocol/ValueJson.h"
#include "server/Server.h"
#include "server/net/FileLimit.h"

namespace tendrio::server {
namespace {

using protocol::ChildOf;

// Must outlive the parsing, as the options and callbacks hold references into it. The subcommands
// share `name` and `file`, and an empty `name` means that none was given.
struct Arguments {
    std::string database = "tendrio.sqlite";
    std::string listen = "127.0.0.1:8470";
    std::string certificate;
    std::string privateKey;
    double timeoutScale = 1;
    /// How many players each address counts for in the bounds of an address.
    double playersPerAddress = 1;
    /// What an operator's subcommand names.
    std::string name;
    std::string file;
};

void Serve(const Arguments& arguments) {
    // Blocked before any thread starts, so that they all leave these to `sigwait`.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Comes before the server opens its first socket, so that the raised limit holds from the
    // start.
    AllowManyConnections();

    const ListenerOptions bounds;
    // Scales a default bound to a whole number: 10 connections at a factor of 2.5 become 25.
    const auto perAddress = [&](std::size_t bound) {
        return static_cast<std::size_t>(std::round(static_cast<double>(bound) * arguments.playersPerAddress));
    };
    // Giving a certificate is what makes the address a secure one. Half of the hardware's threads
    // serve the sockets, from 1 to 8: 32 give 8, while 1, or 0 where the number is unknown, gives
    // 1.
    const ListenerOptions listener{
        .address = protocol::ServerAddress::FromHostAndPort(arguments.listen, !arguments.certificate.empty()),
        .certificate = arguments.certificate,
        .privateKey = arguments.privateKey,
        .threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8),
        .maxConnectionsPerAddress = perAddress(bounds.maxConnectionsPerAddress),
        .maxWaitingBytesPerAddress = perAddress(bounds.maxWaitingBytesPerAddress),
        .signInTimeout =
            std::chrono::duration_cast<std::chrono::milliseconds>(bounds.signInTimeout * arguments.timeoutScale),
        .timeouts = protocol::Timeouts().Scaled(arguments.timeoutScale),
    };
    const CoreOptions defaults;
    // The server runs on threads of its own from here on, and lasts until this function returns,
    // so it must stay a local that outlives the wait below.
    const Server server({.database = arguments.database,
                         .seedFolder = ContentPath("server"),
                         .rooms = defaults.rooms.ForAddressesOf(arguments.playersPerAddress),
                         .signUpsPerAddress = {defaults.signUpsPerAddress.burst * arguments.playersPerAddress,
                                               defaults.signUpsPerAddress.perSecond * arguments.playersPerAddress},
                         .stored = defaults.stored.ForAddressesOf(arguments.playersPerAddress)},
                        listener);
    fmt::print("Listening on {}\n", server.Address().Url());
    // Output to a pipe is buffered in full, so without this a process that waits for the line
    // would not see it while the server runs.
    std::fflush(stdout);

    int signal = 0;
    // Takes a blocked signal instead of a handler, so the shutdown is ordinary code: returning
    // destroys the server.
    sigwait(&stopSignals, &signal);
    Log::Info("[Server] Shutting down.");
}

void Print(const Value& value, std::string_view what) {
    // A missing document thus ends the command with a failing exit code rather than printing
    // `null`.
    if (value.IsNull()) throw std::runtime_error(fmt::format("there is no {}", what));
    fmt::print("{}\n", protocol::ToIndentedJson(value));
}

/// One document of the collection, or all of them when none is named.
void PrintDocuments(Operator& admin, const std::string& collection, const std::string& id) {
    if (id.empty()) return Print(admin.List(collection), collection);
    Print(admin.Get(ChildOf(collection, id)), ChildOf(collection, id));
}

void PrintLog(Operator& admin, const std::string& id) {
    if (id.empty()) return Print(admin.List("logs"), "logs");
    const std::string path = ChildOf("logs", id);
    const Value session = admin.Get(path);
    const Map entries = admin.List(ChildOf(path, "logs"));
    // A log counts as missing only when it has neither a session nor entries; entries without
    // their session are still printed, beside a null.
    Print(session.IsNull() && entries.empty() ? Value() : Map{{"session", session}, {"entries", entries}}, path);
}

void AddOperatorCommands(CLI::App& app, Arguments& arguments) {
    // Adds a subcommand that opens the database only when it is chosen. The callback copies
    // `action`, which is gone once this call returns, but refers to `arguments`, whose values are
    // not yet parsed here.
    const auto add = [&](CLI::App& parent, const char* name, const char* help, std::function<void(Operator&)> action) {
        return parent.add_subcommand(name, help)->callback([&arguments, action] {
            Storage storage(arguments.database, 0);
            Operator admin(storage);
            action(admin);
        });
    };

    CLI::App& config = *app.add_subcommand("config", "The configuration documents")->require_subcommand(1);
    add(config, "get", "Print one document, or all", [&](Operator& admin) {
        PrintDocuments(admin, "config", arguments.name);
    })->add_option("NAME", arguments.name);
    CLI::App* setConfig = add(config, "set", "Replace a document by a JSON file", [&](Operator& admin) {
        // The file is read when the command runs, so `arguments.file` is filled by then.
        admin.Set(ChildOf("config", arguments.name), Operator::ReadDocument(arguments.file));
    });
    setConfig->add_option("NAME", arguments.name)->required();
    setConfig->add_option("FILE", arguments.file)->required();

    CLI::App& remote = *app.add_subcommand("remote-config", "The remote configuration")->require_subcommand(1);
    add(remote, "get", "Print it", [](Operator& admin) { Print(admin.RemoteConfig(), "remote configuration"); });
    add(remote, "set", "Replace it by a JSON file",
        [&](Operator& admin) { admin.SetRemoteConfig(JsonReader::FromFile(arguments.file)); })
        ->add_option("FILE", arguments.file)
        ->required();

    add(app, "feedback", "Print one report, or all", [&](Operator& admin) {
        PrintDocuments(admin, "feedback", arguments.name);
    })->add_option("ID", arguments.name);
    add(app, "logs", "Print one uploaded log with its entries, or list them", [&](Operator& admin) {
        PrintLog(admin, arguments.name);
    })->add_option("ID", arguments.name);
}

/// Refuses NaN as well, which passes any comparison of a plain range.
CLI::Validator TimeoutScale() {
    using protocol::Timeouts;
    const std::string range = fmt::format("from {} to {}", Timeouts::MinScale, Timeouts::MaxScale);
    // The validator outlives this function, so it holds a copy of `range`. An empty text means
    // that the value is accepted; any other is the error shown.
    return {[range](const std::string& text) {
                double factor = 0;
                if (!CLI::detail::lexical_cast(text, factor) || !Timeouts::IsScale(factor))
                    return fmt::format("{} is no factor {}", text, range);
                return std::string();
            },
            "FACTOR " + range};
}

int Run(int argc, char** argv) {
    Arguments arguments;
    CLI::App app("Tendrio's server. Without a subcommand it serves until it is interrupted.", "tendrio-server");
    // Lets an option of the app, such as `--database`, also follow a subcommand. Subcommands
    // inherit this when they are added, so it must come before `AddOperatorCommands`.
    app.fallthrough();
    app.set_version_flag("--version", TENDRIO_VERSION);
    app.add_option("--database", arguments.database, "A SQLite file or a postgresql:// URL")->capture_default_str();
    app.add_option("--listen", arguments.listen, "HOST:PORT; any host but loopback needs a certificate")
        ->capture_default_str();
    CLI::Option* certificate =
        app.add_option("--certificate", arguments.certificate, "The TLS certificate chain, as PEM");
    CLI::Option* key = app.add_option("--key", arguments.privateKey, "Its private key, as PEM");
    app.add_option("--timeout-scale", arguments.timeoutScale,
                   "Multiplies how long a client may leave pings unanswered or take over a message")
        ->check(TimeoutScale())
        ->capture_default_str();
    app.add_option("--players-per-address", arguments.playersPerAddress,
                   "Multiplies the sign-ups, rooms and room look-ups that one address may make, at once and over "
                   "time, its connections, listeners and their waiting output, and what its accounts store; and so "
                   "those of each IPv6 network")
        ->check(CLI::Range(1.0, 1e6))
        ->capture_default_str();
    // Each needs the other, so that a certificate without its key, or a key alone, is refused
    // while parsing.
    certificate->needs(key);
    key->needs(certificate);
    AddOperatorCommands(app, arguments);

    try {
        app.parse(argc, argv);
        // An operator's command has already run inside `parse`, so only a line without one is left
        // to serve.
        if (app.get_subcommands().empty()) Serve(arguments);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& helpOrVersion) {
        // Help and version arrive as exceptions too, and must be caught before the general
        // handler, which would report them as failures. `exit` prints them and returns 0.
        return app.exit(helpOrVersion);
    } catch (const std::exception& error) {
        // Reached by wrong options as well as by failures of serving or of a command.
        fmt::print(stderr, "tendrio-server: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

} // namespace
} // namespace tendrio::server

int main(int argc, char** argv) {
    return tendrio::server::Run(argc, argv);
}
