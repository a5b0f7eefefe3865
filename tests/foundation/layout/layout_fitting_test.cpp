// Layout fitting on screens of any size: the banner area, size cloning and following, the fitted
// camera, world-space canvases, mirroring, parent collapse and the density-scaled drag threshold.
#include "foundation/interface/interface_fixture.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/layout/camera_fit_rect_transform.h"
#include "foundation/layout/canvas_world_space_scaler.h"
#include "foundation/layout/parent_size_update.h"
#include "foundation/layout/rect_transform_clone_size.h"
#include "foundation/layout/rect_transform_position_flip.h"
#include "foundation/layout/rect_transform_resize_by_ads.h"
#include "foundation/layout/rectransform_follow_rect_transform.h"
#include "foundation/layout/update_drag_threshold.h"

#include <algorithm>

using namespace ifacetest;

namespace {

// Builds a small canvas tree, changes the screen or a rectangle, and compares the resulting
// rectangles, anchors and positions with numbers worked out from the anchors. The fixture adds two
// helpers to InterfaceTest: one creates an element stretched between two anchors, the other
// compares vectors per axis. Screen size, density and the banner visibility event are global, so a
// test sets the ones it depends on before it reads a result. After a resolution change,
// refreshLayout comes first and then a frame where the component works per frame; components that
// react to the size change itself are checked without a frame between.
class LayoutTest : public InterfaceTest {
protected:
    // With zero position and zero size delta the rectangle is exactly the anchored share of its
    // parent: anchors {0.1, 0.2} to {0.9, 0.8} give 80% of the width and 60% of the height.
    static GameObject* stretch(GameObject* parent, const char* name, Vec2 lo, Vec2 hi) {
        GameObject* go = GameObject::create(name, parent, true);
        place(go, lo, hi, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return go;
    }
    // The tolerance is absolute and applies to each axis by itself. Both checks are non-fatal, so
    // one wrong axis does not hide the other.
    static void expectVec(Vec2 got, Vec2 want, float tolerance, const char* what) {
        EXPECT_NEAR(got.x, want.x, tolerance) << what;
        EXPECT_NEAR(got.y, want.y, tolerance) << what;
    }
};

} // namespace

// One scene carries all the components through several screens, and each result is derived from
// the board: the follower copies it, the cover keeps its largest size, and the camera viewport
// covers it. Since the scene is not rebuilt between sizes, state left from the previous screen
// takes part in the next check.
TEST_F(LayoutTest, RectanglesAndFittedCameraKeepInStepOnEveryScreen) {
    Canvas* canvas = makeCanvas(0.5f);
    GameObject* area = stretch(canvas->gameObject(), "Area", {0, 0}, {1, 1});
    auto* banner = area->addComponent<RectTransformResizeByAds>();
    GameObject* board = stretch(area, "Board", {0.1f, 0.2f}, {0.9f, 0.8f});
    GameObject* cover = makeRect(canvas->gameObject(), "Cover", {-300, 100}, {10, 10});
    // Inactive while the component is added and its target assigned, so that it first becomes
    // active with follow already set.
    cover->setActive(false);
    auto* clone = cover->addComponent<RectTransformCloneSize>();
    clone->follow = Ref<RectTransform>(board->rectTransform());
    cover->setActive(true);
    GameObject* tracker = makeRect(canvas->gameObject(), "Tracker", {0, 0}, {10, 10});
    auto* follower = tracker->addComponent<RectransformFollowRectTransform>();
    follower->destination = Ref<RectTransform>(board->rectTransform());
    GameObject* fittedObject = GameObject::create("Board Camera");
    fittedObject->transform()->setPosition({0, 0, -20});
    auto* fitted = fittedObject->addComponent<Camera>();
    fitted->fitReferenceAspect = false;
    auto* fit = board->addComponent<CameraFitRectTransform>();
    fit->RectTransform = Ref<RectTransform>(board->rectTransform());
    fit->Camera = Ref<Camera>(fitted);
    frame();
    EXPECT_FALSE(banner->isAdsShowing);

    struct Case {
        int w, h;
    };
    // The running maximum is taken per axis, so the width may come from one screen and the height
    // from another. Starting at zero works because the first board is far larger than the cover's
    // initial 10 by 10.
    Vec2 largestBoard{0, 0};
    for (Case c :
         {Case{1280, 720}, Case{960, 720}, Case{1600, 720}, Case{720, 1280}, Case{2560, 1440}, Case{800, 480}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The layout is refreshed before the frame so that components working per frame already
        // see rectangles of the new screen size.
        Screen::setResolution(c.w, c.h);
        ui::refreshLayout();
        frame();
        Rect canvasRect = canvas->rectTransform()->rect();
        RectTransform* boardRt = board->rectTransform();
        Vec2 boardSize = boardRt->rect().size();
        // No banner: the area fills the canvas.
        EXPECT_EQ(area->rectTransform()->offsetMax().y, 0.0f);
        expectVec(area->rectTransform()->rect().size(), canvasRect.size(), 1e-3f, "banner area");
        // The factors are the anchor spans of the board: 0.9 - 0.1 = 0.8 across and 0.8 - 0.2 =
        // 0.6 up.
        expectVec(boardSize, canvasRect.size() * Vec2(0.8f, 0.6f), 1e-2f, "board");
        // The follower sits on the board with its size.
        expectVec(tracker->rectTransform()->rect().size(), boardSize, 1e-3f, "follower size");
        Vec3 tp = tracker->transform()->position(), bp = boardRt->position();
        EXPECT_NEAR(tp.x, bp.x, 1e-2f);
        EXPECT_NEAR(tp.y, bp.y, 1e-2f);
        // The cover only grows, and moves onto the board along the axes it took.
        largestBoard = glm::max(largestBoard, boardSize);
        expectVec(cover->rectTransform()->rect().size(), largestBoard, 1e-2f, "cover");
        // The fitted camera's viewport is the board's part of the screen.
        fit->UpdateRect();
        Vec3 corners[4];
        boardRt->getWorldCorners(corners);
        Camera* main = Camera::main();
        // Corner 0 is the lower left and corner 2 the upper right, so these two points span the
        // board in pixels. Dividing by the screen size turns them into the 0 to 1 range that a
        // camera viewport uses.
        Vec3 lo = main->worldToScreenPoint(corners[0]), hi = main->worldToScreenPoint(corners[2]);
        float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
        EXPECT_NEAR(fitted->rect.x, lo.x / W, 1e-3f);
        EXPECT_NEAR(fitted->rect.y, lo.y / H, 1e-3f);
        EXPECT_NEAR(fitted->rect.width, (hi.x - lo.x) / W, 1e-3f);
        EXPECT_NEAR(fitted->rect.height, (hi.y - lo.y) / H, 1e-3f);
        // An orthographic size is half the visible height, so half the board's world height makes
        // the board fill the viewport from bottom to top.
        EXPECT_NEAR(fitted->orthographicSize, (corners[2].y - corners[0].y) * 0.5f, 1e-2f);
        Vec3 cam = fittedObject->transform()->position();
        EXPECT_NEAR(cam.x, (corners[0].x + corners[2].x) * 0.5f, 1e-2f);
        EXPECT_NEAR(cam.y, (corners[0].y + corners[2].y) * 0.5f, 1e-2f);
        // Only x and y are centred on the board; the depth of -20 given at the start has to
        // survive every refit.
        EXPECT_EQ(cam.z, -20.0f);
    }

    // The camera refits by itself once its holder moved more than a unit.
    Screen::setResolution(1280, 720);
    ui::refreshLayout();
    // The full-screen rectangle is a marker: its width stays 1 until the component fits the camera
    // again, which makes a refit visible.
    fitted->rect = Rect{0, 0, 1, 1};
    board->rectTransform()->setAnchoredPosition({0.5f, 0});
    frame();
    EXPECT_EQ(fitted->rect.width, 1.0f) << "half a unit is no move";
    // A shift does not alter the board's size, so after the refit the viewport width is again the
    // board's 0.8 share of the screen.
    board->rectTransform()->setAnchoredPosition({40, 0});
    frame();
    EXPECT_NEAR(fitted->rect.width, 0.8f, 1e-3f);
}

// Follows the event from subscription to removal. The area reacts inside the visibility report
// itself, so the checks after a report need no frame.
TEST_F(LayoutTest, BannerAreaFollowsVisibilityReportsAndDropsItsListener) {
    Canvas* canvas = makeCanvas(0.5f);
    Screen::setResolution(1600, 900);
    ui::refreshLayout();
    // The event is static and may already hold listeners from elsewhere, so the test compares
    // against this starting count instead of against zero.
    const size_t baseListeners = BannerAdsVisibility::OnBannerAdsVisibilityChange.listenerCount();
    GameObject* area = stretch(canvas->gameObject(), "Area", {0, 0}, {1, 1});
    auto* banner = area->addComponent<RectTransformResizeByAds>();
    int changes = 0;
    // Added before the first frame, because that frame raises the first dimension change even
    // though no banner is showing.
    banner->OnDimensionChange.add([&] { ++changes; });
    frame();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(BannerAdsVisibility::OnBannerAdsVisibilityChange.listenerCount(), baseListeners + 1);
    float canvasHeight = canvas->rectTransform()->rect().height;

    BannerAdsVisibility::OnBannerAdsVisibilityChangeListener(true);
    EXPECT_TRUE(BannerAdsVisibility::AdsVisible);
    EXPECT_TRUE(banner->isAdsShowing);
    // The banner takes 100 parts of a height of 720: on a canvas 720 units high the top edge moves
    // down by 100 and 620 remain. The offset is negative because it is measured downwards from the
    // top anchor.
    EXPECT_NEAR(area->rectTransform()->offsetMax().y, -canvasHeight * 100.0f / 720.0f, 1e-3f);
    EXPECT_NEAR(area->rectTransform()->rect().height, canvasHeight * 620.0f / 720.0f, 1e-2f);
    EXPECT_EQ(changes, 2);

    // Ad-free: a showing banner leaves the area whole.
    PreferenceStore::setInt(std::string(RemoveAdsPref::RemoveAdsKey), 1);
    // The same value is reported a second time on purpose. The ad-free preference is taken into
    // account when a report arrives, so repeating true is enough to give the area its full height
    // back, and it counts as a change.
    BannerAdsVisibility::OnBannerAdsVisibilityChangeListener(true);
    EXPECT_FALSE(banner->isAdsShowing);
    EXPECT_EQ(area->rectTransform()->offsetMax().y, 0.0f);
    EXPECT_EQ(changes, 3);

    // Gone with its component, not left behind on the run-long event.
    destroy(area);
    frame();
    EXPECT_EQ(BannerAdsVisibility::OnBannerAdsVisibilityChange.listenerCount(), baseListeners);
    // From here on banner points to a destroyed component, so only the counter captured by the
    // listener is read; it must stay at 3.
    BannerAdsVisibility::OnBannerAdsVisibilityChangeListener(false);
    EXPECT_EQ(changes, 3);
}

// The expected numbers fit referencePixelDrag * dpi / 100, rounded to the nearest integer with
// halves going to the even one. With a reference of 8, 320 dpi gives 25.6 and so 26, and 96 dpi
// gives 7.68 and so 8.
TEST_F(LayoutTest, DragThresholdFollowsScreenDensity) {
    struct Case {
        float dpi;
        int threshold;
    };
    // The last two densities land exactly on a half: 156.25 gives 12.5, which becomes 12, and
    // 168.75 gives 13.5, which becomes 14. Rounding halves upwards would turn the first into 13.
    for (Case c : {Case{96, 8}, Case{320, 26}, Case{160, 13}, Case{156.25f, 12}, Case{168.75f, 14}}) {
        SCOPED_TRACE(c.dpi);
        // Each density gets a new event system and canvas, so a threshold written by the previous
        // case cannot satisfy the next one.
        World::get().reset();
        Screen::setDpi(c.dpi);
        makeEventSystem();
        Canvas* canvas = makeCanvas();
        canvas->gameObject()->addComponent<UpdateDragThreshold>();
        frame();
        EXPECT_EQ(EventSystem::current()->pixelDragThreshold, c.threshold);
    }
    // A canvas without a scaler leaves the threshold alone; a size change applies it again.
    World::get().reset();
    Screen::setDpi(320);
    makeEventSystem();
    // At its default reference this object would ask for 26 at 320 dpi. The 13 expected below
    // comes from the other object, whose reference of 4 gives 12.8.
    GameObject* bare = GameObject::create("Bare", true);
    bare->addComponent<UpdateDragThreshold>();
    Canvas* canvas = makeCanvas();
    auto* drag = canvas->gameObject()->addComponent<UpdateDragThreshold>();
    drag->referencePixelDrag = 4;
    frame();
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold, 13);
    drag->referencePixelDrag = 8;
    // The new reference takes effect through the size change alone; no frame runs before the
    // check, and 8 * 3.2 = 25.6 rounds to 26.
    Screen::setResolution(1000, 700);
    ui::refreshLayout();
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold, 26);
}

// A mirror image needs anchors, pivot and anchored x changed together. Applying the same operation
// twice must return each value, which is checked field by field because a wrong pivot could still
// give the right corners.
TEST_F(LayoutTest, FlippingTwiceRestoresAndMirrorsStretchedElements) {
    Canvas* canvas = makeCanvas();
    GameObject* panel = makeRect(canvas->gameObject(), "Panel", {0, 0}, {800, 400});
    GameObject* bar = GameObject::create("Bar", panel, true);
    // On the 800 wide panel the bar is 0.3 * 800 + 20 = 260 wide and spans 87 to 347 from the left
    // edge. Mirrored, its anchors are 0.6 to 0.9, the pivot is 0.75 and the position -12, which
    // spans 453 to 713.
    place(bar, {0.1f, 0.2f}, {0.4f, 0.5f}, {0.25f, 0.5f}, {12, 7}, {20, 10});
    GameObject* dot = GameObject::create("Dot", panel, true);
    // A point anchor in the lower right corner: flipping moves it to the lower left and turns x
    // from -30 into 30, while y stays 40.
    place(dot, {1, 0}, {1, 0}, {1, 0}, {-30, 40}, {50, 60});
    GameObject* loose = GameObject::create("Loose", true); // no rectangle above it
    loose->transform()->setLocalPosition({70, 5, 3});
    GameObject* icon = makeRect(panel, "Icon", {0, 0}, {10, 10});
    auto* flip = panel->addComponent<RectTransformPositionFlip>();
    for (GameObject* go : {bar, dot, loose}) flip->rectTransforms.emplace_back(go->rectTransform());
    // Entries of this list keep their place and are mirrored by negating the x scale, unlike those
    // in rectTransforms.
    flip->FlipScaleTransforms.emplace_back(icon->rectTransform());

    auto cornersOf = [](GameObject* go, Vec3 out[4]) { go->rectTransform()->getWorldCorners(out); };
    Vec3 before[4];
    cornersOf(bar, before);
    float mid = panel->rectTransform()->position().x;
    RectTransform* b = bar->rectTransform();
    Vec2 aMin = b->anchorMin(), aMax = b->anchorMax(), piv = b->pivot(), pos = b->anchoredPosition();
    Vec2 size = b->rect().size();

    flip->flipAllRectTransforms();
    Vec3 after[4];
    cornersOf(bar, after);
    // The stretched bar lands on its mirror image, the same size.
    EXPECT_NEAR(after[0].x, 2 * mid - before[3].x, 1e-2f);
    // Mirroring swaps left and right, so the new lower right corner is compared with the old lower
    // left one. 2 * mid - x reflects x about the panel's middle.
    EXPECT_NEAR(after[3].x, 2 * mid - before[0].x, 1e-2f);
    EXPECT_NEAR(after[0].y, before[0].y, 1e-2f);
    expectVec(b->rect().size(), size, 1e-3f, "bar size");
    // Mirroring each anchor alone would give a minimum of 0.9 and a maximum of 0.6, so the two
    // must also trade places.
    EXPECT_LE(b->anchorMin().x, b->anchorMax().x);
    expectVec(dot->rectTransform()->anchorMin(), {0, 0}, 1e-6f, "dot anchor");
    expectVec(dot->rectTransform()->anchoredPosition(), {30, 40}, 1e-4f, "dot position");
    EXPECT_EQ(loose->transform()->localPosition(), Vec3(-70, 5, 3));
    EXPECT_EQ(icon->transform()->localScale().x, -1.0f);

    // The second flip goes through the type registry by name, which also proves that the method is
    // registered and can be reached without a direct call.
    TypeRegistry::instance().find("RectTransformPositionFlip")->invoke(flip, "flipAllRectTransforms");
    expectVec(b->anchorMin(), aMin, 1e-6f, "anchor min");
    expectVec(b->anchorMax(), aMax, 1e-6f, "anchor max");
    expectVec(b->pivot(), piv, 1e-6f, "pivot");
    expectVec(b->anchoredPosition(), pos, 1e-4f, "anchored position");
    expectVec(b->rect().size(), size, 1e-3f, "size");
    expectVec(dot->rectTransform()->anchoredPosition(), {-30, 40}, 1e-4f, "dot back");
    EXPECT_EQ(loose->transform()->localPosition(), Vec3(70, 5, 3));
    EXPECT_EQ(icon->transform()->localScale().x, 1.0f);
}

// Two clones follow the same rectangle with opposite settings: one keeps its defaults, the other
// may shrink, copies the width only and stays on the target.
TEST_F(LayoutTest, CloneSizeShrinksOnlyWhenAskedAndParentCollapses) {
    Canvas* canvas = makeCanvas();
    GameObject* followed = makeRect(canvas->gameObject(), "Followed", {200, 50}, {300, 200});
    GameObject* grower = makeRect(canvas->gameObject(), "Grower", {-200, -50}, {100, 100});
    GameObject* mirror = makeRect(canvas->gameObject(), "Mirror", {-200, -50}, {100, 100});
    for (GameObject* go : {grower, mirror}) go->setActive(false);
    auto* grow = grower->addComponent<RectTransformCloneSize>();
    auto* same = mirror->addComponent<RectTransformCloneSize>();
    same->smaller = true;
    same->FitHeight = false;
    same->alwaysFocusPosition = true;
    for (RectTransformCloneSize* c : {grow, same}) c->follow = Ref<RectTransform>(followed->rectTransform());
    for (GameObject* go : {grower, mirror}) go->setActive(true);
    RectTransform* f = followed->rectTransform();

    // No frame follows the size changes here, so the clones must answer the change itself.
    f->setSizeDelta({400, 250});
    expectVec(grower->rectTransform()->rect().size(), {400, 250}, 1e-3f, "grown");
    EXPECT_NEAR(grower->transform()->position().x, f->position().x, 1e-3f);
    f->setSizeDelta({150, 80});
    expectVec(grower->rectTransform()->rect().size(), {400, 250}, 1e-3f, "never shrinks");
    // The width drops from 400 to 150 with the target, while the height remains the mirror's own
    // 100 because FitHeight is off.
    expectVec(mirror->rectTransform()->rect().size(), {150, 100}, 1e-3f, "width only, shrinking too");
    // A move without a size change is picked up by the per-frame following, which is why this
    // check needs a frame.
    f->setAnchoredPosition({-100, 120});
    frame();
    Vec3 mp = mirror->transform()->position(), fp = f->position();
    EXPECT_NEAR(mp.x, fp.x, 1e-3f);
    EXPECT_NEAR(mp.y, fp.y, 1e-3f) << "kept on the followed rectangle every frame";

    // A child whose size changes collapses its parent along the chosen axes.
    GameObject* box = makeRect(canvas->gameObject(), "Box", {0, 0}, {300, 200});
    GameObject* child = makeRect(box, "Child", {0, 0}, {50, 50});
    auto* collapse = child->addComponent<ParentSizeUpdate>();
    collapse->vertical = false;
    // Lets the component start before the child is resized, so that the collapse below comes from
    // the change and not from start-up.
    frame();
    child->rectTransform()->setSizeDelta({60, 60});
    // Width goes to 0 on the horizontal axis, and the height keeps its 200 because vertical was
    // switched off.
    expectVec(box->rectTransform()->rect().size(), {0, 200}, 1e-3f, "width collapsed");
}

// The scaler copies size, scale and x/y from its holder to the listed canvases and activates them,
// but it writes only after the holder has changed.
TEST_F(LayoutTest, WorldSpaceCanvasesTakeTheScalersRectangle) {
    Canvas* canvas = makeCanvas();
    GameObject* holder = makeRect(canvas->gameObject(), "Holder", {100, -40}, {500, 300});
    GameObject* worldObject = GameObject::create("World Canvas", true);
    auto* world = worldObject->addComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    worldObject->transform()->setPosition({0, 0, 5});
    // Left inactive so that the check after the first frame shows that the scaler switches the
    // canvas on.
    worldObject->setActive(false);
    auto* scaler = holder->addComponent<CanvasWorldSpaceScaler>();
    scaler->canvas.emplace_back(world);
    EXPECT_TRUE(CanvasWorldSpaceScaler::isEqual({1, 2}, {1, 2}));
    EXPECT_FALSE(CanvasWorldSpaceScaler::isEqual({1, 2}, {1, 3}));
    frame();
    RectTransform* h = holder->rectTransform();
    RectTransform* w = worldObject->rectTransform();
    EXPECT_TRUE(worldObject->activeSelf());
    expectVec(w->rect().size(), {500, 300}, 1e-3f, "size");
    EXPECT_EQ(w->localScale(), h->localScale());
    EXPECT_NEAR(w->position().x, h->position().x, 1e-3f);
    EXPECT_NEAR(w->position().y, h->position().y, 1e-3f);
    EXPECT_EQ(w->position().z, 5.0f) << "keeps its own depth";

    // Only a frame in which the holder changed copies again.
    w->setSizeDelta({10, 10});
    frame();
    expectVec(w->rect().size(), {10, 10}, 1e-3f, "unchanged holder");
    h->setSizeDelta({520, 310});
    frame();
    expectVec(w->rect().size(), {520, 310}, 1e-3f, "holder resized");
}
