/*
 * Derives the push token from the device's ID alone, so Start raises TokenReceived directly and
 * GetToken awaits nothing; with `fails` set, the former stays silent and the latter throws.
 */
#include "platform/sdk/notifications/LocalPushMessaging.h"

#include "platform/base/ProcessState.h"
#include "platform/device/Device.h"

namespace tendrio {
namespace {

std::string Token() {
    return "local-" + Device::Id();
}

} // namespace

LocalPushMessaging& LocalPushMessaging::Instance() {
    return ProcessState<LocalPushMessaging>();
}

void LocalPushMessaging::Start() {
    if (!fails) TokenReceived.Raise(Token());
}

Task<std::string> LocalPushMessaging::GetToken() {
    if (fails) throw std::runtime_error("There is no push token");
    co_return Token();
}

} // namespace tendrio
