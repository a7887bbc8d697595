/*
 * Fills a fresh database, starts a server on it and runs the loads one after another; the first
 * exception ends the run with a message and a failure code.
 */
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "bench/server/Loads.h"
#include "server/net/FileLimit.h"
#include "tests/support/cloud/PostgresCluster.h"
#include "tests/support/cloud/ServerProcess.h"

int main(int argc, char** argv) try {
    using namespace tendrio;
    bool onPostgres = false;
    CLI::App app("Measures a tendrio-server of its own, on loopback.");
    app.add_flag("--postgres", onPostgres, "On a throw-away PostgreSQL in place of SQLite");
    CLI11_PARSE(app, argc, argv);

    server::AllowManyConnections();
    const TemporaryFolder folder;
    // Stays empty without the flag. Declared before the server, so it is destroyed after the
    // server that uses it.
    std::optional<PostgresCluster> postgres;
    const std::string database = onPostgres ? postgres.emplace().Url() : (folder.Path() / "bench.sqlite").string();
    // Has to come before the renamer is planted, because it multiplies every row it finds.
    bench::FillBoard(database);
    const bench::Renamer renamer = bench::PlantRenamer(database);

    // All its players come from loopback, as if through one very large carrier.
    const ServerProcess server(database, {"--players-per-address", "100"});
    bench::MeasureRooms(server.Address());
    bench::MeasureBoards(server.Address());
    bench::MeasureWrites(server.Address());
    bench::MeasureRenameStorm(server.Address(), renamer);
    bench::MeasureRenameCrowd(server.Address());
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "bench_server: {}\n", error.what());
    return EXIT_FAILURE;
}
