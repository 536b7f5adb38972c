/*
 * Stateless geometry tests that scenes call for each sample point. Polygons close themselves: j
 * trails i and starts at the last corner, which joins it to the first.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

bool InsidePolygon(const std::vector<Point>& polygon, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    // Counts edges crossed to the right of the point; an odd count means inside. The unequal
    // comparisons skip horizontal edges, so the divisor is never zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

double DistanceToSegment(Point a, Point b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // The clamp keeps the nearest point on the segment; a segment of zero length counts as point a.
  const double t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

double DistanceToOutline(const std::vector<Point>& polygon, double x, double y) {
  double best = 1e9;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    best = std::min(best, DistanceToSegment(polygon[j], polygon[i], x, y));
  return best;
}

bool InsideEllipse(double cx, double cy, double rx, double ry, double x, double y) {
  const double u = (x - cx) / rx, v = (y - cy) / ry;
  return u * u + v * v <= 1;
}

bool InsideHeart(double cx, double cy, double size, double x, double y) {
  // v is negated because y grows downwards, which turns the point of the heart down.
  const double u = (x - cx) / size * 1.15, v = -(y - cy) / size * 1.15 + 0.1;
  const double s = u * u + v * v - 1;
  return s * s * s - u * u * v * v * v <= 0;
}

double SmoothStep(double edge0, double edge1, double x) {
  // edge0 may exceed edge1, which reverses the ramp, but equal edges would divide by zero.
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
