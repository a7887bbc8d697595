/*
 * Fills a small storage allowance with documents of known size and checks where the server starts
 * to refuse, on SQLite and on PostgreSQL. SignUp makes an account from a chosen address, Document
 * builds a write and Commit turns the answer into text that a test can compare; Fill repeats the
 * three until the address takes no more. Because the sizes are known, the tests can work out how
 * much must fit per account, per address and per IPv6 network. The last test runs a whole server
 * with clients instead and looks at what the player is told.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "platform/base/Notices.h"
#include "protocol/Messages.h"
#include "server/Core.h"
#include "server/Secrets.h"
#include "server/Server.h"
#include "tests/server/SocketFixture.h"
#include "tests/support/cloud/PostgresCluster.h"
#include "tests/support/cloud/RawConnection.h"

namespace tendrio::cloud {
namespace {

using protocol::WriteBatch;
using testing::HasSubstr;

/// Small enough that a few accounts fill an address: each stores five documents, and an address a little over two
/// accounts' worth.
constexpr server::StorageBounds Bounds{.perAccount = 40 << 10, .perAddress = 96 << 10};
/// A document's size as the server counts it: its path and its fields as JSON.
constexpr std::int64_t DocumentBytes = 8 << 10;

enum class Database { Sqlite, Postgres };

/// Accounts made on a server's core from addresses of the test's choosing.
class StoredBytes : public SocketFixture, public testing::WithParamInterface<Database> {
protected:
    // The optional is filled here, so a Postgres cluster starts only for the tests that run on it.
    std::string Open() { return GetParam() == Database::Postgres ? _postgres.emplace().Url() : sqliteFile; }

    struct Account {
        RawConnection connection;
        std::string uid;
    };

    Account SignUp(server::Core& core, const std::string& from) {
        RawConnection connection(core, protocol::Channel::Documents, from);
        const std::string uid = connection.SignUp()["uid"].AsText().value();
        return {std::move(connection), uid};
    }

    /// "OK", or the refusal's code, words and whether it is lasting.
    static std::string Commit(Account& account, const WriteBatch& writes) {
        // Only a CloudError becomes text. Any other exception leaves this method and fails the
        // test, so it is not mistaken for a refusal.
        try {
            account.connection.Call(protocol::op::Commit, {{"writes", protocol::EncodeWrites(writes.Writes())}});
            return "OK";
        } catch (const CloudError& refusal) {
            return fmt::format("{}{}", refusal.what(), refusal.IsLasting() ? " (lasting)" : "");
        }
    }

    /// One of the account's documents, of `DocumentBytes`.
    static WriteBatch Document(const Account& account, int number, char filler = 'x') {
        const std::string path = fmt::format("users/{}/global/{}", account.uid, number);
        // The path and the JSON around the text count too, so the filler gives way to them:
        // users/old/global/0 takes 18 + 8 bytes, which leaves 8,166 of filler to make 8,192. The
        // filler must be a character that JSON does not escape, or the size would be off.
        const std::size_t overhead = path.size() + std::string_view(R"({"t":""})").size();
        return WriteBatch().Set(path, {{"t", std::string(DocumentBytes - overhead, filler)}});
    }

    struct Filled {
        std::int64_t stored = 0;
        int accounts = 0;
        std::string refusal;
    };

    /// Makes accounts from the address, each storing documents until it is refused, until a fresh account is refused
    /// its first. The bound of accounts only turns a server that never refuses into a failure.
    Filled Fill(server::Core& core, const std::string& from) {
        constexpr int MaxAccounts = 40;
        Filled filled;
        for (bool isFirst = false; !isFirst && filled.accounts < MaxAccounts; ++filled.accounts) {
            Account account = SignUp(core, from);
            for (int number = 0;; ++number) {
                const std::string outcome = Commit(account, Document(account, number));
                if (outcome != "OK") {
                    filled.refusal = outcome;
                    // A refusal at number 5 can mean just that the account has its 40 KiB, so
                    // another account goes on. A refusal at number 0 cannot come from the
                    // account's own bound, so the address or its network is full.
                    isFirst = number == 0;
                    break;
                }
                filled.stored += DocumentBytes;
            }
        }
        return filled;
    }

    server::CoreOptions Options() { return {.database = database, .readerThreads = 1, .stored = Bounds}; }

private:
    std::optional<PostgresCluster> _postgres;

protected:
    // Declared after `_postgres` because members are initialised in order of declaration: Open()
    // puts the cluster into that optional, which must exist by then.
    const std::string database = Open();
};

// The lambda supplies the end of each test's name, which would otherwise be an index.
INSTANTIATE_TEST_SUITE_P(On, StoredBytes, testing::Values(Database::Sqlite, Database::Postgres),
                         [](const auto& each) { return each.param == Database::Sqlite ? "Sqlite" : "Postgres"; });

TEST_P(StoredBytes, OneAddressFillsItsOwnBoundAndOthersStillSave) {
    server::Core core(Options());
    // Gets its document before the address fills, since afterwards even its first would be
    // refused.
    Account neighbour = SignUp(core, "127.0.0.2");
    ASSERT_EQ(Commit(neighbour, Document(neighbour, 0)), "OK");

    const Filled filled = Fill(core, "127.0.0.2");
    // An address holds 12 documents (96 / 8). The neighbour has one, so the others must store
    // exactly 11, or 88 KiB: 88 + 8 still fits in 96 and 88 + 16 does not. They come as 5, 5 and
    // 1, and a fourth account gets nothing.
    EXPECT_LE(filled.stored + DocumentBytes, Bounds.perAddress);
    EXPECT_GT(filled.stored + 2 * DocumentBytes, Bounds.perAddress);
    EXPECT_EQ(filled.refusal,
              "RESOURCE_EXHAUSTED: the accounts made from your address have stored all that one address may "
              "(lasting)");

    // On the full address, what grows nothing still passes, and what grows is refused even where it is the account's
    // first.
    EXPECT_EQ(Commit(neighbour, Document(neighbour, 0, 'y')), "OK");
    // The neighbour has used 8 of its own 40 KiB, so only the address's bound can refuse it.
    EXPECT_THAT(Commit(neighbour, Document(neighbour, 1)), HasSubstr("from your address"));
    EXPECT_EQ(Commit(neighbour, WriteBatch().Delete(fmt::format("users/{}/global/0", neighbour.uid))), "OK");
    EXPECT_EQ(Commit(neighbour, Document(neighbour, 1)), "OK") << "what was deleted is room again";

    Account elsewhere = SignUp(core, "127.0.0.3");
    // Five documents come to exactly 40 KiB: reaching the bound is allowed, passing it is not. The
    // address still has 56 KiB free, so the sixth refusal must name the account.
    for (int number = 0; number < 5; ++number) EXPECT_EQ(Commit(elsewhere, Document(elsewhere, number)), "OK");
    EXPECT_THAT(Commit(elsewhere, Document(elsewhere, 5)), HasSubstr("the account's storage is full"));
}

TEST_P(StoredBytes, TheAddressesOfOneIpv6NetworkShareItsBound) {
    server::Core core(Options());
    struct Case {
        std::string name;
        /// /64s that fill one after another.
        std::vector<std::string> addresses;
        // How many times `perAddress` the whole network may store.
        std::size_t scale;
    };
    // Both cases run on one core, so each has a /48 of its own. In the first, the high byte of the
    // fourth group differs, which makes separate /56s; in the second only the low byte does, which
    // makes /64s of one /56.
    const Case cases[] = {
        {"a /48 of five /56s",
         {"2001:db8:a:100::1", "2001:db8:a:200::1", "2001:db8:a:300::1", "2001:db8:a:400::1", "2001:db8:a:500::1"},
         server::Scale48},
        {"a /56 of three /64s", {"2001:db8:b:1::1", "2001:db8:b:2::1", "2001:db8:b:3::1"}, server::Scale56},
    };
    for (const auto& [name, addresses, scale] : cases) {
        SCOPED_TRACE(name);
        std::int64_t stored = 0;
        for (const std::string& address : addresses) {
            const Filled filled = Fill(core, address);
            EXPECT_LE(filled.stored, Bounds.perAddress) << address;
            stored += filled.stored;
        }
        EXPECT_LE(stored, Bounds.perAddress * static_cast<std::int64_t>(scale));
        // Fill stops when a document no longer fits, so an address may leave a gap smaller than
        // one document. The check allows one such gap per address.
        EXPECT_GT(stored + static_cast<std::int64_t>(addresses.size()) * DocumentBytes,
                  Bounds.perAddress * static_cast<std::int64_t>(scale));
        // The wording shows which bound refused: the network's, not that of the single address.
        EXPECT_EQ(Fill(core, addresses.back()).refusal,
                  "RESOURCE_EXHAUSTED: the accounts made from your network have stored all that one network may "
                  "(lasting)");
    }

    // Another /48, and a 6to4 address, which counts as the IPv4 address that it carries.
    for (const std::string address : {"2001:db8:c::1", "2002:7f00:9::1"}) {
        Account honest = SignUp(core, address);
        EXPECT_EQ(Commit(honest, Document(honest, 0)), "OK") << address;
    }
}

TEST_P(StoredBytes, ADatabaseOfAnEarlierVersionOpensAndItsAccountsSave) {
    const std::string secret = server::NewSecret();
    {
        const auto sql = server::OpenDatabase(database);
        sql->Run(
            "CREATE TABLE accounts (uid TEXT PRIMARY KEY, secret_hash TEXT NOT NULL UNIQUE, created_at BIGINT NOT NULL,"
            " stored_bytes BIGINT NOT NULL DEFAULT 0, save_stream TEXT NOT NULL DEFAULT '',"
            " save_number BIGINT NOT NULL DEFAULT 0)");
        sql->Run("INSERT INTO accounts (uid, secret_hash, created_at) VALUES ('old', $1, 0)",
                 {server::HashOfSecret(secret)});
    }
    // The first start meets the old table, the second whatever the first has left. Each writes a
    // document with a new number, so the old account has to grow both times.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        server::Core core(Options());
        Account old{RawConnection(core, protocol::Channel::Documents, "127.0.0.2"), "old"};
        old.connection.Call(protocol::op::SignIn, {{"secret", secret}});
        EXPECT_EQ(Commit(old, Document(old, start)), "OK");
        Account fresh = SignUp(core, "127.0.0.2");
        EXPECT_EQ(Commit(fresh, Document(fresh, 0)), "OK");
    }
}

using StoredBytesOverSockets = SocketFixture;

TEST_F(StoredBytesOverSockets, APlayerWhoseAddressIsFullIsToldWhyTheirSaveWasRefused) {
    server::Server server({.database = sqliteFile, .stored = Bounds}, {});
    const auto player = SignedIn(server.Address().Url(), "player");
    const std::string own = "users/" + UidOf(*player) + "/global/";
    Await(player->Documents().Set(own + "progress", {{"stars", 10}}));
    // Others on the same address fill what it may store.
    std::vector<std::unique_ptr<Client>> others;
    for (bool isFull = false; !isFull;) {
        // Four accounts should do: ten documents of just over 4 KiB exceed 40 KiB, so an account
        // holds nine, and the third account runs into the address's 96 KiB.
        ASSERT_LT(others.size(), 10u) << "never refused";
        const auto& other =
            others.emplace_back(SignedIn(server.Address().Url(), fmt::format("other{}", others.size())));
        for (int number = 0;; ++number) {
            const std::string path = fmt::format("users/{}/global/{}", UidOf(*other), number);
            if (Outcome(other->Documents().Set(path, {{"t", std::string(DocumentBytes / 2, 'x')}})) != "OK") {
                isFull = number == 0;
                break;
            }
        }
    }

    // Drops the notices raised so far, so that the check below sees only what the refused save
    // raises.
    Notices::Take();
    // The text is as long as in the document refused last and the path's last part is longer, so
    // with uids of equal length it cannot fit into the room that is left.
    EXPECT_EQ(Outcome(player->Documents().Save(WriteBatch().Set(own + "ghost", {{"t", std::string(4096, 'g')}}))),
              "RESOURCE_EXHAUSTED");
    EXPECT_THAT(Notices::Take(), testing::ElementsAre(Notice{NoticeKind::NetworkStorageFull}));
    // Going from 10 to 12 keeps the number of bytes, so this passes on a full address. It also
    // shows that the refused save does not hold up a later one.
    EXPECT_EQ(Outcome(player->Documents().Save(WriteBatch().Set(own + "progress", {{"stars", 12}}))), "OK");
}

} // namespace
} // namespace tendrio::cloud
