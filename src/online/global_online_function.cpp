/*
 * Parks the caller's callback in a static slot, then gives the service a lambda that captures
 * nothing and reads the slot when the answer comes. A second request made before the first answer
 * replaces the callback, so both answers reach the newer one. Standard exceptions from a callback
 * are logged and do not reach the service.
 */
#include "online/global_online_function.h"

#include "platform/core/log.h"
#include "platform/services/online_service.h"

#include <exception>
#include <string>

void GlobalOnlineFunction::requestServerStatus(std::function<void(int)> callback) {
    returnValuestatusserver = std::move(callback);
    engine::services::onlineService().requestServerStatus([](int status) {
        // Empty after a reset or when the caller passed no callback.
        if (!returnValuestatusserver) return;
        try {
            returnValuestatusserver(status);
        } catch (const std::exception& e) {
            engine::Log::error(std::string("The server status callback failed: ") + e.what());
        }
    });
}

void GlobalOnlineFunction::callIPPort(std::function<void()> callback) {
    onSuccessIPPort = std::move(callback);
    engine::services::onlineService().connect([] {
        if (!onSuccessIPPort) return;
        try {
            onSuccessIPPort();
        } catch (const std::exception& e) {
            engine::Log::error(std::string("The connection callback failed: ") + e.what());
        }
    });
}

void GlobalOnlineFunction::resetForTests() {
    returnValuestatusserver = nullptr;
    onSuccessIPPort = nullptr;
}
