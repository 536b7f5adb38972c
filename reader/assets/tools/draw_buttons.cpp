/*
 * Draws the four 16 x 16 button pictures, each as a scene that Canvas::Render evaluates at many
 * points per pixel. A scene receives a point in pixel units, tests it against shapes from back to
 * front, and lets later shapes replace or cover earlier ones, so the order of the tests is the
 * stacking order. Two scenes start from White and come out opaque; the other two leave untouched
 * points transparent.
 */
#include <cmath>
#include <vector>

#include "drawings.h"
#include "shapes.h"

namespace {

constexpr Rgba White = {1, 1, 1, 1};
// 8 x 8 evaluations per pixel, so edge coverage comes in steps of 1/64.
constexpr int Samples = 8;

// A filled polygon with an outline of the given width along its edge.
Rgba OutlinedPolygon(const std::vector<Point>& polygon, Rgba fill, Rgba line, double width, double x,
                     double y) {
  // The outline is tested before the fill because it straddles the edge: width 1 covers 0.5 inside
  // the polygon and 0.5 outside it.
  if (DistanceToOutline(polygon, x, y) <= width / 2) return line;
  return InsidePolygon(polygon, x, y) ? fill : Rgba{};
}

}  // namespace

Canvas DrawOpenFolderButton() {
  Canvas canvas(16, 16);
  canvas.Render(
      [](double x, double y) {
        const Rgba line = Opaque(150, 100, 10);
        // Outlines run along pixel centres, so that they stay one sharp pixel wide.
        const std::vector<Point> back = {{1.5, 3.5}, {5.5, 3.5}, {6.5, 4.5}, {11.5, 4.5}, {11.5, 13.5}, {1.5, 13.5}};
        Rgba c = Over(White, OutlinedPolygon(back, Opaque(232, 176, 48), line, 1, x, y));
        // The front flap swings open, leaning right.
        const std::vector<Point> flap = {{4.5, 7.5}, {14.5, 7.5}, {12.5, 13.5}, {1.5, 13.5}};
        c = Over(c, OutlinedPolygon(flap, Opaque(255, 224, 96), line, 1, x, y));
        // A green arrow leaving the folder towards the top right.
        const Rgba green = Opaque(24, 150, 40);
        // A distance of up to 1 on either side makes a shaft two pixels thick with round ends.
        if (DistanceToSegment({9, 8}, {13, 4}, x, y) <= 1) c = green;
        const std::vector<Point> head = {{15, 1}, {10.5, 1}, {15, 5.5}};
        if (InsidePolygon(head, x, y)) c = green;
        return c;
      },
      Samples);
  return canvas;
}

Canvas DrawHeartFolderButton() {
  Canvas canvas(16, 16);
  canvas.Render(
      [](double x, double y) {
        Rgba c;
        // The heart rises behind the folder.
        if (InsideHeart(9.5, 5.0, 4.4, x, y)) c = Opaque(200, 40, 110);
        // Painted over the larger heart, this smaller one leaves a darker rim visible around it.
        if (InsideHeart(9.5, 5.0, 3.5, x, y)) c = Opaque(255, 120, 180);
        if (InsideEllipse(8, 3.2, 1.1, 0.8, x, y)) c = Opaque(255, 200, 225);
        const Rgba line = Opaque(150, 100, 10);
        const std::vector<Point> folder = {{1.5, 7.5}, {5.5, 7.5}, {6.5, 8.5}, {14.5, 8.5}, {14.5, 14.5}, {1.5, 14.5}};
        // Outside the folder the source is transparent, so Over keeps the heart there and leaves
        // the background clear.
        c = Over(c, OutlinedPolygon(folder, Opaque(255, 210, 70), line, 1, x, y));
        if (y > 9 && y < 10 && x > 2 && x < 14) c = Opaque(255, 236, 150);
        return c;
      },
      Samples);
  return canvas;
}

Canvas DrawLipsButton() {
  Canvas canvas(16, 16);
  canvas.Render(
      [](double x, double y) {
        const double u = (x - 8) / 7.5;
        // Beyond the corners 1 - u * u is negative, and std::pow with a fractional exponent would
        // return NaN.
        if (std::abs(u) >= 1) return Rgba{};
        // The exponential cuts the notch in the middle of the upper lip: at u = 0 the bow is 2.8,
        // so top is 5.2, while away from the centre it approaches 4.2.
        const double bow = 4.2 - 1.4 * std::exp(-(u / 0.2) * (u / 0.2));
        const double top = 8 - std::pow(1 - u * u, 0.8) * bow;
        const double bottom = 8 + std::pow(1 - u * u, 0.6) * 5.2;
        const double seam = 8.2 + 0.5 * std::pow(1 - u * u, 0.5);
        if (y < top || y > bottom) return Rgba{};
        // The seam comes before the highlight and the rim so that it stays unbroken; at u = 0 it
        // darkens y from 8.15 to 9.25.
        if (std::abs(y - seam) < 0.55) return Opaque(110, 0, 20);
        if (InsideEllipse(6.5, 10.3, 1.6, 0.6, x, y)) return Opaque(255, 150, 160);
        const double rim = std::min(y - top, bottom - y);
        return rim < 0.8 ? Opaque(150, 0, 25) : (y < seam ? Opaque(200, 16, 36) : Opaque(232, 30, 48));
      },
      Samples);
  return canvas;
}

Canvas DrawMusicNoteButton() {
  Canvas canvas(16, 16);
  canvas.Render(
      [](double x, double y) {
        const std::vector<Point> tile = {{1.5, 1.5}, {14.5, 1.5}, {14.5, 14.5}, {1.5, 14.5}};
        Rgba c = Over(White, OutlinedPolygon(tile, Opaque(255, 150, 30), Opaque(205, 100, 10), 1, x, y));
        if (x > 2 && x < 14 && y > 2 && y < 3) c = Opaque(255, 190, 100);
        // Two beamed eighth notes.
        const Rgba note = Opaque(140, 10, 10);
        auto head = [&](double cx, double cy) {
          const double dx = x - cx, dy = y - cy;
          // Turns the offset by about 30 degrees, then divides by the half axes 1.9 and 1.3, which
          // makes the head a tilted ellipse.
          const double u = (dx * 0.87 + dy * 0.5) / 1.9, v = (-dx * 0.5 + dy * 0.87) / 1.3;
          return u * u + v * v <= 1;
        };
        if (head(5.2, 11.3) || head(10.7, 10.3)) c = note;
        if ((x > 6.3 && x < 7.3 && y > 4.2 && y < 11) || (x > 11.8 && x < 12.8 && y > 3.2 && y < 10)) c = note;
        if (DistanceToSegment({6.8, 4.6}, {12.3, 3.6}, x, y) < 0.9) c = note;
        return c;
      },
      Samples);
  return canvas;
}
