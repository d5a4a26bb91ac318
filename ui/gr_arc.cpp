// Circular arcs and circles around a point relative to the pen.
#include "ui/gr_internal.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Draws arcs as chains of straight lines between 200 fixed directions, and circles point by point
// in integer steps. Both take the centre from the pen, with dy counted upwards, and restart the
// pattern. An arc moves the pen along and leaves it on the last point, while a circle does not set
// it. Offsets get the pixel-ratio correction before they are added to the centre.
constexpr int kSteps = 200;     // 1.8 degrees each

struct Tables {
    std::array<double, kSteps> sine;
    std::array<double, kSteps> cosine;
};

const Tables& tables()
{
    static const Tables t = [] {
        Tables out{};
        for (int k = 0; k < kSteps; ++k) {
            const double a = k * 1.8 * M_PI / 180.0;
            // Rounding to six places turns residues such as 6e-17 for the cosine of 90 degrees
            // into a true 0.
            out.sine[k] = std::round(std::sin(a) * 1e6) / 1e6;
            out.cosine[k] = std::round(std::cos(a) * 1e6) / 1e6;
        }
        return out;
    }();
    return t;
}

// Pixel-ratio correction of a horizontal (u) or vertical (v) offset.
int64_t correctU(int64_t u) { return gPixelType == 2 ? u - (u >> gPixelRatio) : u; }
// With gPixelRatio 2 an offset of 100 loses a quarter and becomes 75.
int64_t correctV(int64_t v) { return gPixelType == 1 ? v - (v >> gPixelRatio) : v; }

int64_t roundOffset(double value, double radius)
{
    const double scaled = value * radius;
    return static_cast<int64_t>(value < 0 ? scaled - 0.5 : scaled + 0.5);
}

int32_t stepIndex(double angle, double offsetPositive, double offsetNegative)
{
    const double a = angle * 100.0 / 3.1415926;
    if (!std::isfinite(a)) {
        return 0;
    }
    const double t = std::trunc(angle < 0 ? a + offsetNegative : a + offsetPositive);
    const double reduced = std::fmod(t, static_cast<double>(kSteps));
    return static_cast<int32_t>(reduced < 0 ? reduced + kSteps : reduced);
}

} // namespace

KtxStatus gr_DrawArc(GrContext* ctx, int32_t dx, int32_t dy, double startAngle, double endAngle, int32_t radius)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    if (radius <= 0) {
        return KTX_SUCCESS;
    }
    gf_ResetPattern(ctx);
    const Tables& t = tables();
    // The centre is fixed here because the loop below moves the pen.
    const int64_t cx = int64_t{ctx->penX} + dx;
    const int64_t crow = int64_t{ctx->penRow} - dy;
    const auto point = [&](int32_t k, int32_t* x, int32_t* row) {
        *x = gr_Sat(cx + correctU(roundOffset(t.cosine[k], radius)));
        *row = gr_Sat(crow - correctV(roundOffset(t.sine[k], radius)));
    };
    const int32_t s = stepIndex(startAngle, 0.5, -0.5);
    // The larger offsets make e one past the last step: for 0 to pi / 2, s is 0 and e is 51, so
    // the loop draws up to step 50 and the closing code plots that point.
    const int32_t e = stepIndex(endAngle, 1.5, 0.5);
    for (int32_t k = (s + 1) % kSteps; k != e; k = (k + 1) % kSteps) {
        point((k + kSteps - 1) % kSteps, &ctx->penX, &ctx->penRow);
        int32_t x = 0, row = 0;
        point(k, &x, &row);
        const KtxStatus result = gf_DrawAbsLine(ctx, x, row);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    int32_t x = 0, row = 0;
    point((e + kSteps - 1) % kSteps, &x, &row);
    ctx->penX = x;
    ctx->penRow = row;
    return gr_PlotClipped(ctx, x, row) ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

KtxStatus gr_DrawCircle(GrContext* ctx, int32_t dx, int32_t dy, int32_t radius)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    if (radius <= 0) {
        return KTX_SUCCESS;
    }
    gf_ResetPattern(ctx);
    const int64_t cx = int64_t{ctx->penX} + dx;
    const int64_t crow = int64_t{ctx->penRow} - dy;
    const int64_t r = radius;
    // A circle that cannot touch the clip box is not walked: its radius lies
    // outside the distances from the centre to the box's nearest and farthest points.
    const double nx = static_cast<double>(std::clamp<int64_t>(cx, ctx->clipLeft, ctx->clipRight) - cx);
    const double ny = static_cast<double>(std::clamp<int64_t>(crow, ctx->clipTop, ctx->clipBottom) - crow);
    const double fx = static_cast<double>(std::max(std::llabs(cx - ctx->clipLeft), std::llabs(cx - ctx->clipRight)));
    const double fy = static_cast<double>(std::max(std::llabs(crow - ctx->clipTop), std::llabs(crow - ctx->clipBottom)));
    const double pixelRatioSlack = gPixelType ? 2.0 : 1.0;
    // For a centre at (0, 0), a box of 100 to 200 both ways and gPixelType 0, the distances are
    // 141.4 and 282.8, so radii below 139.4 or above 284.8 are skipped.
    if (static_cast<double>(r) < std::hypot(nx, ny) / pixelRatioSlack - 2 ||
        static_cast<double>(r) > std::hypot(fx, fy) * pixelRatioSlack + 2) {
        return GR_WARN_CLIPPED;
    }
    bool inside = true;
    const auto plot = [&](int64_t u, int64_t v) {
        inside &= gr_PlotClipped(ctx, cx + correctU(u), crow - correctV(v));
    };
    if (gf_CheckPattern(ctx)) {
        plot(0, r);
        plot(0, -r);
        plot(r, 0);
        plot(-r, 0);
    }
    // e holds x*x + y*y - r*r and t holds 2*y - 1, the drop in e when y shrinks by one; y shrinks
    // when that brings e nearer to 0. With r 5 the points are (1, 5), (2, 5) and (3, 4).
    int64_t x = 0, y = r, e = 0, t = 2 * r - 1;
    for (;;) {
        e += 2 * x + 1;
        if (2 * e > t) {
            --y;
            e -= t;
            t -= 2;
        }
        ++x;
        if (y < x) {
            break;
        }
        // One pattern step covers all mirror images of a point. x is already advanced, so skipping
        // cannot stall the loop.
        if (!gf_CheckPattern(ctx)) {
            continue;
        }
        plot(x, y);
        plot(-x, y);
        plot(x, -y);
        plot(-x, -y);
        // On the diagonal the swapped points equal the first four and would be painted twice.
        if (x < y) {
            plot(y, x);
            plot(-y, x);
            plot(y, -x);
            plot(-y, -x);
        }
    }
    return inside ? KTX_SUCCESS : GR_WARN_CLIPPED;
}
