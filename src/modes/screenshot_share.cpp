/*
 * Writes the screen to a temporary picture in the data directory, hands it to the share call and
 * deletes it again.
 */
#include "modes/screenshot_share.h"

#include "platform/core/application.h"
#include "platform/render/render_module.h"
#include "platform/web/share.h"

#include <filesystem>
#include <system_error>

bool ScreenshotShare::shareScreenshot(const std::string& text) {
    const std::filesystem::path capture = engine::Application::dataDirectory() / "share_capture.png";
    if (!engine::render::saveScreenshot(capture)) {
        engine::Log::error("The screen could not be captured; nothing is shared");
        return false;
    }
    const bool shared = engine::web::share(text, capture);
    // The error code overload does not throw, so a failed delete leaves the share result
    // unchanged.
    std::error_code ignored;
    std::filesystem::remove(capture, ignored);
    return shared;
}

void ScreenshotShare::reflect(engine::TypeBuilder<ScreenshotShare>&) {}
