#pragma once
// Turns the animation area's effects into draw-list geometry for the current frame: particles
// as dots, trails and lines as tapering strips, skeletal figures with their slots posed by their
// tracks' animations (a figure whose data has no slots as a box with a progress bar). The animation hook calls drawAll() right after advancing, so what is
// drawn matches this frame's simulation; only enabled components on active objects are drawn.
// Items go on the object's layer at sorting order 0; lines, trails and particles belong to their
// object, so inside a canvas they are drawn with it, in its hierarchy order.
namespace engine {

class ParticleSystem;
class TrailRenderer;
class LineRenderer;
class SkeletalAnimation;
class SkeletonData;

class EffectDrawer {
public:
    /// Every live effect of the area.
    static void drawAll();
    /// The same, also for a frame that is not drawn (a picture asked for between frames).
    static void submitAll();

    static void draw(const ParticleSystem& system);
    static void draw(const TrailRenderer& trail);
    static void draw(const LineRenderer& line);
    static void draw(const SkeletalAnimation& figure);

    /// Side of a figure's box in world units (times the object's scale) when it has no rect.
    static constexpr float kFigureBoxSize = 100.0f;

private:
    static void drawFigure(const SkeletalAnimation& figure, SkeletonData& data);
};

} // namespace engine
