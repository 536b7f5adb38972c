/*
 * Draws the tray icon as one scene function, Mouth, sampled over a 240 x 240 canvas. Mouth places
 * a point between curves that give the lip edges and the opening for its column, then colours it
 * as either the inside of the mouth or a lip. The inside is layered from dark background to tongue
 * to teeth. Shading works by multiplying colours, and highlights blend them towards white. y grows
 * downwards, so a top edge has the smaller value.
 */
#include <algorithm>
#include <cmath>

#include "drawings.h"
#include "shapes.h"

namespace {

constexpr double CentreX = 120, CentreY = 122;
constexpr double MouthHalfWidth = 104, OpeningHalfWidth = 80;

// Outer edges of the lips; u runs -1..1 across the mouth.
double UpperLipTop(double u) {
  // The narrow exponential makes the dip in the middle: the bow is 52 at u = 0, putting the edge
  // at y = 70, and tends to 70 away from it.
  const double bow = 70 - 18 * std::exp(-(u / 0.16) * (u / 0.16));
  return CentreY - std::pow(1 - u * u, 0.75) * bow;
}
double LowerLipBottom(double u) { return CentreY + std::pow(1 - u * u, 0.6) * 82; }

// Edges of the opening; v runs -1..1 across it.
double OpeningTop(double v) { return CentreY - 4 - std::pow(1 - v * v, 0.8) * 28; }
// At v = 0 the opening runs from y = 90 to 170; at v = -1 and 1 both edges meet at 118, where Seam
// takes over.
double OpeningBottom(double v) { return CentreY - 4 + std::pow(1 - v * v, 0.7) * 52; }

// Where the lips meet beyond the opening, out to the corners of the mouth.
double Seam(double x) {
  // t goes from 0 at the end of the opening to 1 at the corner of the mouth, so the seam moves
  // from y = 118 to 122, the height at which the outer lip edges meet.
  const double t = (std::abs(x - CentreX) - OpeningHalfWidth) / (MouthHalfWidth - OpeningHalfWidth);
  return CentreY - 4 + 4 * std::clamp(t, 0.0, 1.0);
}

Rgba Shade(Rgba c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Rgba Lighten(Rgba c, double k) {
  // Callers add up several highlights, so k can exceed 1; without the clamp the colour would
  // overshoot white.
  k = std::clamp(k, 0.0, 1.0);
  return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// A soft elliptic highlight, 1 at its centre and 0 at its rim.
double Gloss(double x, double y, double cx, double cy, double rx, double ry, double angle) {
  const double dx = x - cx, dy = y - cy;
  const double u = (dx * std::cos(angle) + dy * std::sin(angle)) / rx;
  const double v = (-dx * std::sin(angle) + dy * std::cos(angle)) / ry;
  const double d = u * u + v * v;
  // Squaring lets the highlight fade out without a visible edge at the rim: halfway out d is 0.25
  // and the result 0.5625.
  return d >= 1 ? 0 : (1 - d) * (1 - d);
}

Rgba Teeth(double x, double y, double v, double top) {
  // Eight teeth, narrower towards the corners as the row curves away.
  const double angle = std::asin(std::clamp(v, -1.0, 1.0));
  // Equal angles projected through the sine give unequal widths: about 28 units for a tooth next
  // to the centre and about 9 for the fourth. The 0.4 step left at each end is a sliver, which the
  // limits of 90 degrees below cut off at the corner.
  const double step = M_PI / 2 / 4.4;
  const double k = std::floor(angle / step);
  const double xa = CentreX + OpeningHalfWidth * std::sin(std::max(k * step, -M_PI / 2));
  const double xb = CentreX + OpeningHalfWidth * std::sin(std::min((k + 1) * step, M_PI / 2));
  const double t = std::clamp((x - xa) / std::max(xb - xa, 1e-6), 0.0, 1.0);
  // The sixth power stays near 0 over most of the tooth and reaches 1 at its sides, so only the
  // lower corners are rounded: in the middle of the row the length is 24 at a tooth's centre and
  // 13.2 at its side.
  const double length = 24 * std::sqrt(std::max(1 - v * v, 0.0)) * (1 - 0.45 * std::pow(2 * t - 1, 6));
  if (y > top + length) return {};
  const double gap = std::min(x - xa, xb - x);
  Rgba tooth = Opaque(250, 248, 240);
  tooth = Shade(tooth, 1 - 0.35 * std::pow(std::abs(v), 3) - 0.12 * SmoothStep(0.3, 1, (y - top) / length));
  tooth = Shade(tooth, 1 - 0.4 * (1 - SmoothStep(0, 1.6, gap)));
  return Lighten(tooth, 0.6 * Gloss(x, y, (xa + xb) / 2 - 2, top + length * 0.35, 3, length * 0.25, 0));
}

Rgba Tongue(double x, double y) {
  const double cx = CentreX, cy = 150, rx = 60, ry = 30;
  if (!InsideEllipse(cx, cy, rx, ry, x, y)) return {};
  const double d = ((x - cx) / rx) * ((x - cx) / rx) + ((y - cy) / ry) * ((y - cy) / ry);
  Rgba c = Shade(Opaque(232, 84, 96), 1 - 0.35 * d);
  // The edges are passed in descending order, so the groove is full at y = 130 and above, and gone
  // at y = 175 and below.
  c = Shade(c, 1 - 0.3 * std::exp(-((x - cx) / 3) * ((x - cx) / 3)) * SmoothStep(cy + 25, cy - 20, y));
  return Lighten(c, 0.45 * Gloss(x, y, cx - 22, cy - 12, 16, 6, -0.2));
}

Rgba Mouth(double x, double y) {
  const double u = (x - CentreX) / MouthHalfWidth;
  // This also keeps 1 - u * u positive for the fractional powers in the lip curves.
  if (std::abs(u) >= 1) return {};
  const double top = UpperLipTop(u), bottom = LowerLipBottom(u);
  if (y < top || y > bottom) return {};
  const double v = (x - CentreX) / OpeningHalfWidth;
  const bool inOpening = std::abs(v) < 1;
  // Beyond the opening both inner edges are the seam, so each point there belongs to the upper or
  // the lower lip.
  const double innerTop = inOpening ? OpeningTop(v) : Seam(x);
  const double innerBottom = inOpening ? OpeningBottom(v) : Seam(x);

  if (inOpening && y > innerTop && y < innerBottom) {
    Rgba inside = Shade(Opaque(92, 6, 16), 0.6 + 0.4 * SmoothStep(innerTop, innerBottom, y));
    inside = Over(inside, Tongue(x, y));
    // Teeth go on last because they hang in front of the tongue.
    inside = Over(inside, Teeth(x, y, v, innerTop));
    // The lips' inner edges cast a little shadow into the mouth.
    const double edge = std::min(y - innerTop, innerBottom - y);
    return Shade(inside, 0.55 + 0.45 * SmoothStep(0, 4, edge));
  }

  const double rim = std::min(y - top, bottom - y);
  const double corner = 1 - 0.4 * std::pow(std::abs(u), 4);
  Rgba lip;
  if (y <= innerTop) {
    // The lower limit on the divisor guards against a lip of almost no thickness near the corners.
    const double t = (y - top) / std::max(innerTop - top, 1e-6);
    lip = Shade(Opaque(206, 14, 34), (0.72 + 0.34 * std::sin(M_PI * t)) * corner);
    lip = Lighten(lip, 0.75 * Gloss(x, y, CentreX - 40, top + 16, 20, 5, 0.18) +
                           0.75 * Gloss(x, y, CentreX + 40, top + 16, 20, 5, -0.18));
  } else {
    const double t = (y - innerBottom) / std::max(bottom - innerBottom, 1e-6);
    lip = Shade(Opaque(224, 20, 40), (0.7 + 0.4 * std::sin(M_PI * std::pow(t, 0.8))) * corner);
    lip = Lighten(lip, 0.85 * Gloss(x, y, CentreX - 16, innerBottom + 14, 36, 8, -0.08) +
                           0.7 * Gloss(x, y, CentreX + 34, innerBottom + 17, 12, 4, 0.05));
  }
  // A darker rim gives the lips a clear edge against any background.
  lip = Shade(lip, 0.6 + 0.4 * SmoothStep(0, 3.5, rim));
  // The crease where the lips meet beyond the opening.
  if (!inOpening) lip = Shade(lip, 0.5 + 0.5 * SmoothStep(0, 2, std::abs(y - Seam(x))));
  return lip;
}

}  // namespace

Canvas DrawTrayIcon() {
  Canvas canvas(240, 240);
  canvas.Render(Mouth, 4);
  return canvas;
}
