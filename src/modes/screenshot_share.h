#pragma once
// The system share sheet for a picture: shares what the screen shows now with a text. A scene
// that offers such a share holds one.
#include "platform/core/core.h"

#include <string>

class ScreenshotShare : public engine::Component {
public:
    /// Captures the screen and shares it with `text`; false (logged) when either failed.
    bool shareScreenshot(const std::string& text);

    static void reflect(engine::TypeBuilder<ScreenshotShare>& t);
};
