/*
 * Draws small scenes with the software backend and checks the pixels read back, along with text
 * limits, screenshots, camera mapping and the rich text parser. A fixture test builds its scene
 * from the helpers, then calls grab(), which steps the world by one frame and copies the picture,
 * and at() reads single pixels from that copy. The scene lives in the global World, which is reset
 * before and after each fixture test. At 1280x720 one canvas unit and one world unit both cover
 * one pixel, so most expected positions can be read straight from the scene's numbers.
 */
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_cache.h"
#include "platform/render/frame_builder.h"
#include "platform/render/render_module.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        render::install(render::Backend::Software);
        World::get().reset();
    }
    void TearDown() override { World::get().reset(); }

    // The last grabbed frame, four bytes a pixel in RGBA order with the top row first. It is a
    // copy, so a change to the scene shows only after the next grab().
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // Steps before reading, so the picture holds what this step drew. Each call also moves time on
    // by 1/60 s and the frame count by one, which the screenshot and debug line tests count on.
    void grab() {
        World::get().step(1.0f / 60.0f);
        ASSERT_TRUE(render::readPixels(px, w, h));
    }
    /// Pixel at screen (x, y) with y up from the bottom.
    std::array<int, 4> at(int x, int y) const {
        // The rows are stored from the top down, so y is flipped: in a 720-row frame y = 0 reads
        // row 719 and y = 700 reads row 19. The coordinates are not checked and must lie inside
        // the frame.
        int row = h - 1 - y;
        const uint8_t* p = &px[(static_cast<size_t>(row) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // The camera stands 10 units in front of the z = 0 plane, so a screen point with depth 10
    // lands on that plane.
    Camera* makeCamera(Color bg) {
        GameObject* go = GameObject::create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition({0, 0, -10});
        auto* cam = go->addComponent<Camera>();
        cam->backgroundColor = bg;
        return cam;
    }
    // The canvas scales with the window: one unit is one pixel at 1280x720 and half a pixel at
    // 640x360.
    Canvas* makeCanvas() {
        GameObject* go = GameObject::create("Canvas", true);
        auto* c = go->addComponent<Canvas>();
        auto* s = go->addComponent<CanvasScaler>();
        s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        return c;
    }
    // With both anchors and the pivot in the lower left corner, ll is the rectangle's own lower
    // left corner measured from the parent's. An image at {100, 100} of size {50, 30} therefore
    // covers x 100 to 149 and y 100 to 129.
    Image* image(GameObject* parent, Vec2 ll, Vec2 size, Color c) {
        GameObject* go = GameObject::create("Img", parent, true);
        auto* rt = go->rectTransform();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        rt->setAnchoredPosition(ll);
        rt->setSizeDelta(size);
        auto* img = go->addComponent<Image>();
        img->color = c;
        return img;
    }
};

using Px = std::array<int, 4>;

} // namespace

TEST_F(RenderTest, HeadlessFrameShowsCameraSpritesAndInterface) {
    makeCamera({0, 0, 1, 1});
    // A green sprite of 40x20 world units at the world origin (the screen's centre).
    std::vector<uint8_t> green(4 * 2 * 4, 0);
    // Sets only green and alpha in each RGBA pixel; red and blue stay 0.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = 255, green[i + 3] = 255;
    auto* sprite = Resources::add<Sprite>("test/green", std::make_unique<Sprite>("green", 4, 2, green));
    // 4x2 pixels at 0.1 pixels per unit give the 40x20 units, which cover x 620 to 660 and y 350
    // to 370 on the screen.
    sprite->pixelsPerUnit = 0.1f;
    GameObject* s = GameObject::create("Sprite");
    s->addComponent<SpriteRenderer>()->sprite = sprite;
    Canvas* canvas = makeCanvas();
    image(canvas->gameObject(), {100, 100}, {50, 30}, Color::red());
    Image* half = image(canvas->gameObject(), {300, 100}, {100, 100}, {1, 1, 1, 0.5f});
    Image* filled = image(canvas->gameObject(), {500, 100}, {100, 100}, Color::white());
    filled->type = Image::Type::Filled;
    filled->fillMethod = Image::FillMethod::Horizontal;
    // A quarter of 100 units fills x 500 to 525, so the probe at 510 is white and the one at 540
    // sees the background.
    filled->fillAmount = 0.25f;
    (void)half;
    grab();
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    EXPECT_EQ(at(10, 700), (Px{0, 0, 255, 255}));  // camera background
    EXPECT_EQ(at(640, 360), (Px{0, 255, 0, 255})); // sprite at the centre
    EXPECT_EQ(at(655, 365), (Px{0, 255, 0, 255}));
    EXPECT_EQ(at(665, 360), (Px{0, 0, 255, 255})); // just right of its 40-unit width
    EXPECT_EQ(at(101, 101), (Px{255, 0, 0, 255})); // the red image, inside
    EXPECT_EQ(at(148, 128), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(151, 110), (Px{0, 0, 255, 255})); // outside it
    EXPECT_EQ(at(99, 110), (Px{0, 0, 255, 255}));
    Px blend = at(350, 150); // half-white over blue
    // Red is half of 255 over 0, about 128, while blue is 255 in both layers and stays 255. The
    // tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(blend[0], 128, 2);
    EXPECT_NEAR(blend[2], 255, 2);
    EXPECT_EQ(at(510, 150), (Px{255, 255, 255, 255})); // filled quarter
    EXPECT_EQ(at(540, 150), (Px{0, 0, 255, 255}));

    // The same interface at another window size keeps its place on the reference canvas.
    Screen::setResolution(640, 360);
    grab();
    // At half scale the red image runs from x 50 to 75, so 51 is just inside and 76 just outside.
    EXPECT_EQ(at(51, 51), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(76, 51), (Px{0, 0, 255, 255}));
}

TEST_F(RenderTest, TextDrawsGlyphsInsideItsRectangle) {
    makeCamera(Color::black());
    Canvas* canvas = makeCanvas();
    GameObject* go = GameObject::create("Label", canvas->gameObject(), true);
    auto* rt = go->rectTransform();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({100, 100});
    rt->setSizeDelta({400, 60});
    auto* t = go->addComponent<Text>();
    t->text = "<color=#FF0000>HHHH</color>";
    t->fontSize = 40;
    grab();
    int red = 0, outside = 0, notRed = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            Px p = at(x, y);
            // The background is black, so anything lit comes from the label. A lit pixel with
            // green or blue in it would mean the tag's colour was not applied; dim red pixels, as
            // on the edges of glyphs, are left out of every count.
            bool lit = p[0] > 0 || p[1] > 0 || p[2] > 0;
            if (!lit) continue;
            bool inside = x >= 100 && x < 500 && y >= 100 && y < 160;
            if (!inside) ++outside;
            else if (p[1] > 0 || p[2] > 0) ++notRed;
            else if (p[0] > 128) ++red;
        }
    EXPECT_GT(red, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(notRed, 0);

    // Rich text off: the tags are drawn as text, in the label's own colour (white).
    t->richText = false;
    grab();
    int white = 0;
    for (int y = 100; y < 160; ++y)
        for (int x = 100; x < 500; ++x) {
            Px p = at(x, y);
            // The red text of the first half could not pass here, as its green and blue are 0, so
            // the count also shows that the tag no longer colours anything.
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
        }
    EXPECT_GT(white, 200);
}

TEST_F(RenderTest, HostileTextsAreCutToWhatALabelCanShow) {
    makeCamera(Color::black());
    Canvas* canvas = makeCanvas();
    GameObject* go = GameObject::create("Label", canvas->gameObject(), true);
    go->rectTransform()->setSizeDelta({600, 200});
    auto* t = go->addComponent<Text>();
    t->fontSize = 30;
    struct Case {
        const char* label;
        std::string text;
        Text::HorizontalOverflow overflow;
    };
    // 20,000 times three characters makes the 60,000 of the second case.
    std::string words;
    for (int i = 0; i < 20000; ++i) words += "ab ";
    std::string accents;
    // Two bytes each, so 12,000 bytes for 6,000 letters: the warning's limit has to be found in
    // text where bytes and characters differ.
    for (int i = 0; i < 6000; ++i) accents += "\xC3\xA9"; // é
    const Case cases[] = {
        {"one word of 10,000 letters", std::string(10000, 'W'), Text::HorizontalOverflow::Wrap},
        {"a line of 60,000 characters", words, Text::HorizontalOverflow::Overflow},
        {"6,000 two-byte letters", accents, Text::HorizontalOverflow::Overflow},
        {"a 50 MB line", std::string(50'000'000, 'x'), Text::HorizontalOverflow::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        t->text = c.text;
        t->horizontalOverflow = c.overflow;
        LogCapture log;
        render::Frame frame;
        // Three builds of the same label must still leave one warning. Each case gives the label a
        // new text, and that text is warned about afresh.
        for (int i = 0; i < 3; ++i) render::FrameBuilder::build(frame);
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << "once per label, not per frame";
        EXPECT_TRUE(log.contains(LogLevel::Warning, "only its first 2000 characters"));
        size_t pieces = 0;
        for (const auto& cmd : frame.commands) {
            if (!cmd.texture.valid() || cmd.texture.key < (1ull << 40)) continue; // text pieces only
            ++pieces;
            // Holds for the overflowing lines too, which are not wrapped to the label's width.
            EXPECT_LE(cmd.texture.width, render::FontCache::kMaxPieceWidth);
        }
        // Without this the width check above would pass on a frame that holds no text at all.
        EXPECT_GT(pieces, 0u);
        // A fresh label holding the same text warns for itself.
        GameObject* other = GameObject::create("Other", canvas->gameObject(), true);
        other->addComponent<Text>()->text = c.text;
        render::FrameBuilder::build(frame);
        // One warning from the first label and one from the new one; the first label is built a
        // fourth time here and stays silent.
        EXPECT_EQ(log.count(LogLevel::Warning), 2);
        destroy(other);
        // Lets the destroyed label go, so the next case starts with the first label alone.
        World::get().step(1.0f / 60.0f);
    }
    // A text within the cap draws whole, without a word.
    LogCapture log;
    // Exactly at the limit: 2000 characters are still drawn whole, and nothing may be logged at
    // any level.
    t->text = std::string(2000, 'i');
    grab();
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(RenderTest, BestFitShrinksATextUntilItFitsItsRectangle) {
    makeCamera(Color::black());
    Canvas* canvas = makeCanvas();
    GameObject* go = GameObject::create("Balance", canvas->gameObject(), true);
    auto* rt = go->rectTransform();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({600, 300});
    rt->setSizeDelta({160, 70});
    auto* t = go->addComponent<Text>();
    // The largest signed 64-bit number has 19 digits. In a width of 160 that leaves about 8.4
    // units a digit, far too little for bold type of size 40.
    t->text = "9223372036854775807";
    t->fontSize = 40;
    t->fontStyle = Text::FontStyle::Bold;
    t->alignment = TextAnchor::MiddleRight;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 40;
    struct Case {
        const char* text;
        bool bestFit;
        bool inside;   // every lit pixel within the rectangle
        int minHeight; // of the lit rows: short numbers keep the full size
    };
    // The first case shows that the long number really spills out when fitting is off, so the
    // second cannot pass by luck. The third shows that fitting leaves a text large when it has
    // room.
    const Case cases[] = {
        {"9223372036854775807", false, false, 25},
        {"9223372036854775807", true, true, 5},
        {"500", true, true, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.bestFit ? " fitted" : " as it is"));
        t->text = c.text;
        t->resizeTextForBestFit = c.bestFit;
        grab();
        // top starts below every row and bottom above every row, so the first lit pixel sets both.
        int outside = 0, inside = 0, top = -1, bottom = 1 << 30;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                Px p = at(x, y);
                if (p[0] + p[1] + p[2] == 0) continue;
                bool in = x >= 600 && x < 760 && y >= 300 && y < 370;
                (in ? inside : outside) += 1;
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
        EXPECT_GT(inside, 50);
        // Compared as two truth values, so the unfitted case fails if nothing spills out, just as
        // the fitted ones fail if something does.
        EXPECT_EQ(outside == 0, c.inside) << outside << " pixels outside";
        EXPECT_GE(top - bottom, c.minHeight);
    }
}

TEST_F(RenderTest, DrawListLinesAndScreenshotFile) {
    makeCamera(Color::black());
    // 10 units thick around y = 0, so it covers about 355 to 365 on the screen: the row at 360 is
    // white and the one at 370 stays black.
    render::DrawList::line({-100, 0}, {100, 0}, 10, Color::white()); // world: across the centre
    render::DrawList::circle({50, 50}, 20, Color::red(), render::Space::Screen);
    grab();
    EXPECT_EQ(at(640, 360), (Px{255, 255, 255, 255}));
    EXPECT_EQ(at(640, 370), (Px{0, 0, 0, 255}));
    EXPECT_EQ(at(50, 50), (Px{255, 0, 0, 255}));
    grab(); // submitted items last one frame
    EXPECT_EQ(at(640, 360), (Px{0, 0, 0, 255}));

    auto file = std::filesystem::temp_directory_path() / "vc_render_test_shot.png";
    ASSERT_TRUE(render::saveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    // A PNG file opens with an eight-byte signature that has the letters PNG at offsets 1 to 3.
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    in.close();
    std::filesystem::remove(file);
}

TEST_F(RenderTest, AScreenshotThatIsNotWrittenIsReportedAsSuch) {
    makeCamera(Color::black());
    // Gives the screenshots a drawn frame to save, so each failure below comes from the file and
    // not from an empty picture.
    grab();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("vc_render_shots_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A full disk takes the file but none of its bytes.
    std::filesystem::create_symlink("/dev/full", dir / "full.png");
    struct Case {
        const char* label;
        std::filesystem::path file;
    };
    // Each case fails in its own way: the first file opens but cannot store its bytes, the second
    // has no folder to be created in, and the third path is a directory and cannot be opened as a
    // file to write.
    const Case cases[] = {
        {"full disk", dir / "full.png"},
        {"missing folder", dir / "no such folder" / "shot.png"},
        {"a folder in the way", dir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        EXPECT_FALSE(render::saveScreenshot(c.file));
        // The error must name the path, and the success message must not appear beside it.
        EXPECT_TRUE(log.contains(LogLevel::Error, "cannot write " + c.file.string()));
        EXPECT_FALSE(log.contains("written to"));
    }

    // A shot at a frame that is never drawn says so; one ahead is written when its frame comes.
    {
        LogCapture log;
        render::screenshotAtFrame(dir / "never.png", 0);
        EXPECT_EQ(render::frameShot(), render::FrameShot::Failed);
        EXPECT_TRUE(log.contains(LogLevel::Error, "frame 0 is never drawn"));
    }
    // Two frames ahead: the first grab() leaves the shot pending and the second reaches its frame
    // and writes it.
    render::screenshotAtFrame(dir / "later.png", Time::frameCount() + 2);
    EXPECT_EQ(render::frameShot(), render::FrameShot::Pending);
    grab();
    EXPECT_EQ(render::frameShot(), render::FrameShot::Pending);
    grab();
    EXPECT_EQ(render::frameShot(), render::FrameShot::Written);
    // More than the eight signature bytes, so picture data was written as well.
    EXPECT_GT(std::filesystem::file_size(dir / "later.png"), 8u);
    // A reset also forgets the state of the last shot, so it cannot carry over into another test.
    World::get().reset();
    EXPECT_EQ(render::frameShot(), render::FrameShot::None);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, DebugLinesLiveForTheirTime) {
    if (!Application::isDebugBuild()) GTEST_SKIP() << "debug lines are drawn in debug builds only";
    makeCamera(Color::black());
    // 0.05 s is three frames at 1/60 s. The grab takes one and the loop five more, 0.1 s in all,
    // so the line's time is well past when the count is read.
    Debug::drawLine({-50, 0, 0}, {50, 0, 0}, Color::red(), 0.05f);
    grab();
    EXPECT_EQ(at(640, 360), (Px{255, 0, 0, 255}));
    for (int i = 0; i < 5; ++i) World::get().step(1.0f / 60.0f);
    EXPECT_EQ(Debug::lineCount(), 0);
}

TEST_F(RenderTest, CameraScreenWorldRoundTripAndReferenceFit) {
    Camera* cam = makeCamera(Color::black());
    cam->transform()->setPosition({100, 50, -10});
    // The top right corner lies half a view, 640 by 360 units, from the camera at {100, 50}. Depth
    // 10 from z = -10 gives z = 0.
    Vec3 w = cam->screenToWorldPoint({1280, 720, 10});
    EXPECT_NEAR(w.x, 100 + 640, 1e-3f);
    EXPECT_NEAR(w.y, 50 + 360, 1e-3f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
    Vec3 s = cam->worldToScreenPoint({100, 50, 0});
    EXPECT_NEAR(s.x, 640, 1e-3f);
    EXPECT_NEAR(s.y, 360, 1e-3f);
    // A 4:3 window still shows the whole reference width; a wide one shows more width.
    Screen::setResolution(1024, 768);
    // The half width stays 640 and the height grows with the window's shape: 640 * 768 / 1024 is
    // 480, above the reference 360.
    EXPECT_NEAR(cam->halfExtents().x, 640, 1e-3f);
    EXPECT_GT(cam->halfExtents().y, 360);
    Screen::setResolution(2000, 720);
    // Here the height is the one that is kept, and the half width becomes 360 * 2000 / 720 = 1000.
    EXPECT_NEAR(cam->halfExtents().y, 360, 1e-3f);
    EXPECT_GT(cam->halfExtents().x, 640);
    EXPECT_EQ(Camera::main(), cam);
    // The only camera is disabled, so there is no other for main() to fall back on.
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(RichTextTest, ParsesTheSubsetAndLeavesTheRestAsText) {
    using Run = RichText::Run;
    Color w = Color::white();
    // Each change of style starts a new run. The c inside both tags is bold and keeps the outer
    // colour, and d is back to the base colour with size 20. The 80 at the end of the colour is
    // its alpha, 128 of 255.
    auto runs = RichText::parse("a<color=#FF000080>b<b>c</b></color><size=20>d</size>", w, 14, false, true);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (Run{"a", w, 14, false}));
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_NEAR(runs[1].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, runs[1].color);
    EXPECT_EQ(runs[3], (Run{"d", w, 20, false}));

    struct Case {
        const char* in;
        const char* shown;
    };
    // A tag that is not accepted stays in the text, and so does its closing tag. A size of 0 is
    // refused, and so is a colour of five digits, unlike the six and eight digit forms used in
    // this file.
    const Case literal[] = {
        {"<color=red>x</color>", "<color=red>x</color>"}, // named colours are not in the subset
        {"<i>x</i>", "<i>x</i>"},
        {"a < b > c", "a < b > c"},
        {"x</b>", "x</b>"}, // closes nothing
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"<b>open", "open"}, // left open: ends with the text
        {"<color=#12345>x", "<color=#12345>x"},
    };
    for (const Case& c : literal) EXPECT_EQ(RichText::stripTags(c.in), c.shown) << c.in;

    // With the last argument false nothing is parsed: the tags come back as part of a single run
    // in the base style.
    auto off = RichText::parse("<b>Name</b>", w, 14, false, false);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].text, "<b>Name</b>");
    EXPECT_FALSE(off[0].bold);
}
