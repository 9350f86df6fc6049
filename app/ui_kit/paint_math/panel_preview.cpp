/*
 * Builds a small picture of a panel as an ordered list of shapes, later ones meant to lie over
 * earlier ones. panelPreviewShapes adds the header strip, then picks a body by panel id and hands
 * the remaining area to helpers that append to the same list. The helpers take edges (left, top,
 * right, bottom), and the larger ones reuse the simpler ones on parts of their area. Variation
 * comes from previewHash with fixed seeds, so equal inputs give equal shapes and repaints do not
 * flicker.
 */
#include "app/ui_kit/paint_math/panel_preview.h"

#include <algorithm>
#include <cmath>

namespace app::ui_kit::paint_math {

namespace {

using Shapes = std::vector<PreviewShape>;

// Takes the right and bottom edges, not a size, and converts them to the width and height that Box
// stores.
PreviewShape rect(double l, double t, double r, double b, InkRole role, double opacity,
                  double radius = 0) {
    PreviewShape s;
    s.kind = PreviewShape::Kind::rect;
    s.role = role;
    s.opacity = opacity;
    s.box = {l, t, r - l, b - t};
    s.radius = radius;
    return s;
}

double clampd(double v, double lo, double hi) {
    return std::clamp(v, lo, hi);
}

// Draws table-like lines: a label on the left and three value cells. The row pitch is a seventh of
// the height, held between 3 and 9, so tall areas get more rows instead of thicker ones. H = 42
// gives a pitch of 6, bars 1.92 high and seven rows.
void rows(Shapes& out, double L, double T, double R, double B, double seed, bool coloured) {
    const double W = R - L, H = B - T;
    if (H < 4) {
        return;
    }
    const double p = clampd(H / 7, 3, 9);
    const double b = clampd(0.32 * p, 0.8, 2);
    for (double y = T + 0.5 * p; y < B - b; y += p) {
        // The row number feeds the hash, so label length and cell colour depend on the row's place
        // and the seed alone.
        const double k = std::round((y - T) / p);
        out.push_back(
            rect(L, y, L + (0.18 + 0.1 * previewHash(k, seed)) * W, y + b, InkRole::ink, 0.5));
        for (int c = 0; c < 3; ++c) {
            // Cells start at 0.42, 0.59 and 0.76 of the width. Labels end before 0.28, so the two
            // never touch.
            const double x0 = L + 0.42 * W + c * 0.17 * W;
            if (x0 + 0.12 * W > R) {
                break;
            }
            const double r = previewHash(k, seed + c);
            if (coloured && c == 1) {
                out.push_back(rect(x0, y, x0 + 0.12 * W, y + b,
                                   r > 0.45 ? InkRole::gain : InkRole::loss, 0.85));
            } else {
                out.push_back(rect(x0, y, x0 + 0.12 * W, y + b, InkRole::ink, 0.3));
            }
        }
    }
}

void areaChart(Shapes& out, double L, double T, double R, double B) {
    const double W = R - L, H = B - T;
    if (W < 8 || H < 6) {
        return;
    }
    // One step per 4 units of width, but at least 8 so that a narrow chart still looks like a
    // curve: W = 100 gives 25 steps and 26 points.
    const int n = std::max(int(std::floor(W / 4)), 8);
    double f = 0.55;
    std::vector<P> pts;
    for (int j = 0; j <= n; ++j) {
        // A bounded random walk: each step moves the height by about -0.11 to +0.11 of H.
        // Subtracting 0.48 instead of 0.5 makes it drift slightly upwards, and the clamp keeps the
        // curve off the top and bottom edges.
        f = clampd(f + (previewHash(j, 11) - 0.48) * 0.22, 0.12, 0.92);
        pts.push_back({L + j * W / n, B - H * f});
    }
    PreviewShape area;
    area.kind = PreviewShape::Kind::area;
    area.role = InkRole::accent;
    area.opacity = 0.35;
    area.box = {L, T, W, H};
    area.points = pts;
    // The fill goes in before the line, which shares its points, so that the stroke stays on top.
    out.push_back(area);
    PreviewShape line;
    line.kind = PreviewShape::Kind::line;
    line.role = InkRole::accent;
    line.points = pts;
    line.width = clampd(0.04 * H, 0.8, 1.6);
    out.push_back(line);
}

// Draws mirrored bars growing outwards from the centre, with a gap of 2 between the sides. Lengths
// run from 0.35 to 0.95 of V: for W = 100, V is 46 and a bar is 16.1 to 43.7 long. Separate seeds
// for the two sides keep them from being mirror images.
void depthLadder(Shapes& out, double L, double T, double R, double B) {
    const double W = R - L, H = B - T;
    if (H < 4) {
        return;
    }
    const double q = clampd(H / 8, 2.5, 7);
    const double C = (L + R) / 2, V = 0.46 * W;
    int k = 0;
    for (double y = T + 1; y < B - 0.55 * q; y += q, ++k) {
        const double bid = (0.35 + 0.6 * previewHash(k, 21)) * V;
        const double ask = (0.35 + 0.6 * previewHash(k, 22)) * V;
        out.push_back(rect(C - 1 - bid, y, C - 1, y + 0.55 * q, InkRole::gain, 0.75));
        out.push_back(rect(C + 1, y, C + 1 + ask, y + 0.55 * q, InkRole::loss, 0.75));
    }
}

void messageLines(Shapes& out, double L, double T, double R, double B) {
    const double W = R - L, H = B - T;
    if (H < 4) {
        return;
    }
    const double q = clampd(H / 5, 3, 9);
    const double b = clampd(0.3 * q, 0.8, 2);
    int k = 0;
    for (double y = T + 0.4 * q; y < B - b; y += q, ++k) {
        // The marker reaches 0.4 b above and below the text bar, so it stands out as a tick beside
        // the line.
        out.push_back(rect(L, y - 0.4 * b, L + 1.2, y + 1.4 * b, InkRole::gain, 1));
        out.push_back(rect(L + 3, y, L + 3 + (0.45 + 0.35 * previewHash(k, 31)) * W, y + b,
                           InkRole::ink, 0.45));
    }
}

// Draws a strip of tabs with the first one highlighted. H and W are the size of the whole body,
// not of the strip; the strip's height is derived from H here, and callers repeat that formula to
// place what follows.
void tabs(Shapes& out, double L, double T, double R, double H, double W, bool pills) {
    const double g = clampd(0.12 * H, 2, 5);
    double x = L;
    for (int j = 0; j < (pills ? 4 : 3) && x < R; ++j) {
        const double w = pills ? (0.1 + 0.04 * previewHash(j, 3)) * W : 0.2 * W;
        out.push_back(rect(x, T, x + w, T + g, j == 0 ? InkRole::accent : InkRole::ink,
                           j == 0 ? 0.9 : 0.15, pills ? g / 2 : 1));
        // Pills advance by their own hashed width plus a gap, while flat tabs have a fixed step of
        // 0.23 W that leaves 0.03 W between them.
        x += pills ? w + 0.03 * W : 0.23 * W;
    }
}

PreviewShape arc(P c, double d, double width, InkRole role, double opacity, double start,
                 double sweep) {
    PreviewShape s;
    s.kind = PreviewShape::Kind::arc;
    s.role = role;
    s.opacity = opacity;
    s.centre = c;
    s.diameter = d;
    s.width = width;
    s.startDeg = start;
    s.sweepDeg = sweep;
    return s;
}

// Puts three cards on top, with rows below on the left and a ring on the right. An area too small
// for that falls back to plain rows.
void accountPosition(Shapes& out, double L, double T, double R, double B) {
    const double W = R - L, H = B - T;
    if (W < 12 || H < 8) {
        rows(out, L, T, R, B, 51, false);
        return;
    }
    const double m = clampd(0.22 * H, 3, 12);
    // Three cards and two gaps of 2 fill the width exactly: W = 100 gives cards 32 wide.
    const double u = (W - 4) / 3;
    for (int j = 0; j < 3; ++j) {
        const double x = L + j * (u + 2);
        out.push_back(rect(x, T, x + u, T + m, InkRole::ink, 0.10, 1.5));
        out.push_back(rect(x + 2, T + 0.55 * m, x + 2 + 0.5 * u, T + 0.77 * m,
                           j == 1 ? InkRole::gain : InkRole::ink, j == 1 ? 0.9 : 0.45));
    }
    // The ring's square is limited by the height left under the cards and by 0.28 W; the rows stop
    // 4 short of it.
    const double v = std::min(H - m - 4, 0.28 * W);
    rows(out, L, T + m + 3, R - v - 4, B, 53, true);
    if (v > 6) {
        const P c{R - v / 2, T + m + 3 + v / 2};
        // The three arcs join into a full circle from the top: -90 to 135, on to 225, then to 270,
        // which is the top again. Changing one sweep means moving the next start.
        out.push_back(arc(c, 0.64 * v, 0.18 * v, InkRole::accent, 1, -90, 225));
        out.push_back(arc(c, 0.64 * v, 0.18 * v, InkRole::gain, 0.85, 135, 90));
        out.push_back(arc(c, 0.64 * v, 0.18 * v, InkRole::ink, 0.25, 225, 45));
    }
}

// Splits the area into an order form on the left and a ladder on the right, with 6 units between
// them. For W = 100 the form is 53 wide and the ladder starts at 59.
void orderTicket(Shapes& out, double L, double T, double R, double B) {
    const double W = R - L, H = B - T;
    if (W < 12) {
        rows(out, L, T, R, B, 41, false);
        return;
    }
    const double G = 0.56 * W - 3;
    const double t = clampd(0.1 * H, 2, 5);
    out.push_back(rect(L, T, L + 0.48 * G, T + t, InkRole::gain, 0.9, 1));
    out.push_back(rect(L + 0.52 * G, T, L + G, T + t, InkRole::ink, 0.15, 1));
    areaChart(out, L, T + 1.6 * t, L + G, T + 1.6 * t + 0.36 * H);
    const double fh = clampd(0.07 * H, 1.5, 4);
    double y = T + 1.6 * t + 0.42 * H;
    // Stops early when a field would come too close to the button, whose top is at B - 1.6 fh; a
    // field must end above B - 2.4 fh.
    for (int i = 0; i < 3 && y + fh < B - 2.4 * fh; ++i, y += 2.1 * fh) {
        out.push_back(rect(L, y, L + 0.22 * G, y + 0.6 * fh, InkRole::ink, 0.40));
        out.push_back(rect(L + 0.28 * G, y, L + G, y + fh, InkRole::ink, 0.12, 1));
    }
    out.push_back(rect(L, B - 1.6 * fh, L + G, B - 0.1 * fh, InkRole::gain, 0.95, 1.5));
    depthLadder(out, L + 0.56 * W + 3, T, R, B);
}

} // namespace

std::vector<PreviewShape> panelPreviewShapes(const QString& id, bool active, double w, double h) {
    Shapes out;
    if (w < 6 || h < 6) {
        return out;
    }
    const double e = clampd(0.16 * h, 3, 7);
    out.push_back(rect(0, 0, w, e, InkRole::accent, active ? 0.28 : 0.20));
    out.push_back(rect(0, 0, w, 1, InkRole::accent, 0.90));
    // The title mark needs a header at least 5 high, reached at a height of about 31; below that
    // it would be a smudge.
    if (e >= 5) {
        out.push_back(rect(0.6 * e, 0.35 * e, 0.6 * e + 0.28 * w, 0.65 * e, InkRole::ink, 0.45, 1));
    }
    const double L = 2, T = e + 2, R = w - 2, B = h - 2;
    const double W = R - L, H = B - T;
    if (id == QLatin1String("1")) {
        areaChart(out, L, T, R, B);
    } else if (id == QLatin1String("2")) {
        tabs(out, L, T, R, H, W, true);
        // Starts the rows at 1.8 times the strip height used in tabs, leaving 0.8 of it as space.
        // The clamp must match the one there, or rows and tabs drift apart.
        rows(out, L, T + 1.8 * clampd(0.12 * H, 2, 5), R, B, 7, true);
    } else if (id == QLatin1String("3") || id == QLatin1String("4")) {
        depthLadder(out, L, T, R, B);
    } else if (id == QLatin1String("5")) {
        messageLines(out, L, T, R, B);
    } else if (id == QLatin1String("17")) {
        accountPosition(out, L, T, R, B);
    } else if (id == QLatin1String("19")) {
        orderTicket(out, L, T, R, B);
    } else if (id == QLatin1String("30")) {
        tabs(out, L, T, R, H, W, false);
        rows(out, L, T + 1.8 * clampd(0.12 * H, 2, 5), R, B, 61, true);
    } else {
        // An id not listed above gets plain uncoloured rows, so an unknown panel still shows
        // something.
        rows(out, L, T, R, B, 0, false);
    }
    return out;
}

bool panelPreviewNeedsRepaint(const PanelPreviewInputs& a, const PanelPreviewInputs& b) {
    return a.panelId != b.panelId || a.accent != b.accent || a.ink != b.ink || a.active != b.active;
}

} // namespace app::ui_kit::paint_math
