// The cost of reading a device's ledger and of laying one run's ledger over another's, as the preferences do with
// what waited to be written, for the ledger of a device that held something at each of many launches.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/figures/Figures.h"
#include "game/core/services/AccountLedger.h"

namespace tendrio::game {
namespace {

constexpr int Measurements = 5;

/// One held entry for each launch, stamped an hour apart, with the launches from `from` on.
std::string LedgerOf(int launches, int from = 0, int stars = 3) {
    std::string text = "ledger 0123456789abcdef0123";
    for (int launch = from; launch < launches; ++launch)
        text += fmt::format(" held {:x}-{:08x} {} 0", 0x6000'0000 + launch * 3600, launch, stars);
    return text;
}

void Parse(benchmark::State& state, int launches) {
    const std::string text = LedgerOf(launches);
    for (auto _ : state) benchmark::DoNotOptimize(AccountLedger::Parse(text));
}

/// Of the preferences' two keys, where the build before wrote its own over again since: it spent from every entry.
void Read(benchmark::State& state, int launches) {
    AccountLedger full = AccountLedger::Parse(LedgerOf(launches));
    for (AccountLedger::Entry& entry : full.entries) entry.sent = {1, 0};
    const std::string fullText = full.Text(), text = LedgerOf(launches, 0, 2);
    for (auto _ : state) benchmark::DoNotOptimize(AccountLedger::Read(text, fullText));
}

/// The other run held more of every entry and a launch more; this one forgot the oldest tenth.
void Merge(benchmark::State& state, int launches) {
    const std::string newest = LedgerOf(launches + 1, 0, 4), mine = LedgerOf(launches, launches / 10),
                      before = LedgerOf(launches);
    for (auto _ : state) benchmark::DoNotOptimize(AccountLedger::Merge(newest, mine, before));
}

/// The same, of both keys, as the preferences lay them over.
void MergeBoth(benchmark::State& state, int launches) {
    const std::string newest = LedgerOf(launches + 1, 0, 4), mine = LedgerOf(launches, launches / 10),
                      before = LedgerOf(launches);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AccountLedger::MergeOlder(newest, mine, before));
        benchmark::DoNotOptimize(AccountLedger::Merge(newest, mine, before));
    }
}

} // namespace
} // namespace tendrio::game

int main(int argc, char** argv) {
    using namespace tendrio::game;
    for (const int launches : {2'500, 5'000, 10'000, 20'000}) {
        const auto parse = fmt::format("ledger_parse_{}_launches", launches);
        const auto merge = fmt::format("ledger_merge_{}_launches", launches);
        const auto read = fmt::format("ledger_read_both_keys_{}_launches", launches);
        const auto mergeBoth = fmt::format("ledger_merge_both_keys_{}_launches", launches);
        for (auto* figure : {benchmark::RegisterBenchmark(parse.c_str(), Parse, launches),
                             benchmark::RegisterBenchmark(merge.c_str(), Merge, launches),
                             benchmark::RegisterBenchmark(read.c_str(), Read, launches),
                             benchmark::RegisterBenchmark(mergeBoth.c_str(), MergeBoth, launches)}) {
            figure->Iterations(launches >= 10'000 ? 2 : 5)->Repetitions(Measurements)->Unit(benchmark::kMillisecond);
        }
    }
    return tendrio::bench::PrintTimedFigures(argc, argv);
}
