#pragma once
// Shows frames in a resizable SDL window (1280×720 to start) through an SDL renderer, and turns
// window events into input: mouse and touches, keys, typed text, quit, and minimising or
// losing focus as the application going to the background. The window's pixel size is the
// Screen size. Sprite and text images become textures once and are kept while in use.
#include "platform/render/render_backend.h"

#include <memory>
#include <string>

namespace engine::render {

class WindowBackend : public RenderBackend {
public:
    /// Null (logged) when no window can be opened.
    static std::unique_ptr<WindowBackend> open(const std::string& title, int width = 1280, int height = 720);
    ~WindowBackend() override;

    void present(const Frame& frame) override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void pollEvents() override;

private:
    WindowBackend() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::render
