/*
 * Signs a client in anonymously on a test server, so that each test starts with an account and
 * calls whose outcome it awaits through the host.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/host/HeadlessHost.h"
#include "protocol/ValueJson.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/cloud/Outcomes.h"
#include "tests/support/cloud/TestCloud.h"

namespace tendrio::cloud {

/// A signed-in player on a server without documents.
class CloudFixture : public testing::Test {
protected:
    std::unique_ptr<Client> SignedIn(const std::string& device) {
        auto client = server.NewClient(device);
        host.Await(client->Auth().SignInAnonymously());
        return client;
    }

    void Relaunch() {
        // The old client is destroyed before the new one is made, which plain assignment would not
        // do. Nothing signs in here.
        player.reset();
        player = server.NewClient(TestCloud::MainDevice);
    }

    template <class T>
    std::string Outcome(const Task<T>& call) {
        EXPECT_FALSE(call.IsDone()) << "An answer never comes inside the call";
        return OutcomeOf([&] { host.Await(call); });
    }

    DocumentClient& Documents() { return player->Documents(); }

    // Order matters: SignedIn uses server and host, and uid needs player.
    TestCloud server{""};
    HeadlessHost host;
    std::unique_ptr<Client> player = SignedIn(TestCloud::MainDevice);
    const std::string uid = player->Auth().CurrentUser()->uid;
    const std::string global = "users/" + uid + "/global";
};

} // namespace tendrio::cloud
