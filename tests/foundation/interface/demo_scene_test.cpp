// The interface demo scene, drawn headless at three window sizes: its popup opens by itself,
// the coin label counts, and the pixels show the dialog over the dimmed buttons.
#include "interface_fixture.h"

#include "foundation/interface/popup.h"
#include "foundation/interface/text_value_count_to.h"
#include "platform/render/render_module.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ifacetest;

namespace {

struct Rgb {
    int r, g, b;
};

class DemoSceneTest : public InterfaceTest {
protected:
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    Rgb pixelAt(Vec2 screen) const {
        int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    /// A point of an object's rectangle given as fractions of it (0, 0 lower-left), on screen.
    static Vec2 spot(const Canvas* canvas, GameObject* go, float fx, float fy) {
        RectTransform* rt = go->rectTransform();
        Rect r = rt->rect();
        return canvas->worldToScreen(rt->transformPoint({r.x + r.width * fx, r.y + r.height * fy, 0}));
    }
};

void expectColour(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 4) << what;
    EXPECT_NEAR(got.g, want.g, 4) << what;
    EXPECT_NEAR(got.b, want.b, 4) << what;
}

/// An authored colour seen through the popup's black backdrop at 60 % opacity.
Rgb dimmed(int r, int g, int b) {
    return {static_cast<int>(r * 0.4f + 0.5f), static_cast<int>(g * 0.4f + 0.5f), static_cast<int>(b * 0.4f + 0.5f)};
}

} // namespace

TEST_F(DemoSceneTest, PopupButtonsAndCounterShowAtThreeWindowSizes) {
    struct Size {
        int w, h;
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vc-ui-demo-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The demo is no build scene; it is added here as `--scene UiDemo` would need it.
    std::vector<std::string> buildList = Scenes::buildList();
    std::vector<std::string> withDemo = buildList;
    withDemo.push_back("UiDemo");
    for (Size size : {Size{1280, 720}, Size{960, 720}, Size{1600, 720}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        World::get().reset();
        Screen::setResolution(size.w, size.h);
        Scenes::setBuildList(withDemo);
        ASSERT_TRUE(Scenes::loadNow("UiDemo"));
        frames(2);
        auto* counter = Scenes::findObjectOfType<TextValueCountTo>();
        ASSERT_NE(counter, nullptr);
        counter->newValueTo(600, 0.5f, 0.0f);
        GameObject* popupObject = Scenes::find("/Canvas/Area/DemoPopup");
        EXPECT_EQ(popupObject, nullptr) << "placed inactive";
        frames(60); // it opens 0.5 s after the start and plays in for 0.3 s

        auto* popup = Scenes::findObjectOfType<Popup>();
        ASSERT_NE(popup, nullptr) << "the popup opened by itself";
        EXPECT_EQ(popup->anim()->getCurrentStateName(), "show");
        EXPECT_EQ(counter->text->text, "600");
        GameObject* canvasObject = Scenes::find("Canvas");
        ASSERT_NE(canvasObject, nullptr);
        auto* canvas = canvasObject->getComponent<Canvas>();

        render::drawNow();
        ASSERT_TRUE(render::readPixels(pixels, width, height));
        ASSERT_EQ(width, size.w);
        ASSERT_EQ(height, size.h);
        GameObject* panel = popup->gameObject()->findChild("Panel");
        expectColour(pixelAt(spot(canvas, panel, 0.04f, 0.5f)), {0xF4, 0xEF, 0xE4}, "popup panel");
        expectColour(pixelAt(spot(canvas, panel, 0.5f, 0.97f)), {0x2F, 0x4B, 0x6E}, "popup header");
        expectColour(pixelAt(spot(canvas, panel->findChild("OkButton"), 0.08f, 0.5f)), {0x3C, 0x8D, 0x5A},
                     "popup button");
        // The screen's buttons and coin panel show dimmed behind the popup.
        expectColour(pixelAt(spot(canvas, Scenes::find("/Canvas/Area/OpenButton"), 0.08f, 0.5f)),
                     dimmed(0x3C, 0x8D, 0x5A), "open button");
        expectColour(pixelAt(spot(canvas, Scenes::find("/Canvas/Area/BounceButton"), 0.92f, 0.5f)),
                     dimmed(0x5A, 0x6F, 0xB0), "bounce button");
        expectColour(pixelAt(spot(canvas, Scenes::find("/Canvas/Area/CoinPanel"), 0.02f, 0.5f)),
                     dimmed(0x2F, 0x4B, 0x6E), "coin panel");
        expectColour(pixelAt(spot(canvas, Scenes::find("/Canvas/Area/CoinPanel/Coin"), 0.5f, 0.5f)),
                     dimmed(0xE0, 0xB1, 0x5A), "coin");
        // Near the screen's corner: the backdrop, dimmed.
        expectColour(pixelAt({3.0f, 3.0f}), dimmed(0x1F, 0x2D, 0x3D), "backdrop");

        std::filesystem::path file = dir /
                                     ("ui-demo-" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png");
        EXPECT_TRUE(render::saveScreenshot(file));
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
        if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        if (size.w != 1280) continue;

        // The authored bindings: OK closes the popup, "+50" adds to the label, "Bounce" (its
        // own pointer test through the main camera) bounces.
        Ref<GameObject> shown(popup->gameObject());
        tap(spot(canvas, panel->findChild("OkButton"), 0.5f, 0.5f));
        frames(20);
        EXPECT_FALSE(shown->activeSelf());
        tap(spot(canvas, Scenes::find("/Canvas/Area/AddButton"), 0.5f, 0.5f));
        EXPECT_EQ(counter->text->text, "650");
        GameObject* bounce = Scenes::find("/Canvas/Area/BounceButton");
        press(spot(canvas, bounce, 0.5f, 0.5f));
        frames(4);
        EXPECT_LT(bounce->transform()->localScale().x, 0.97f);
        release();
    }
    Scenes::setBuildList(buildList);
    std::filesystem::remove_all(dir);
}
