#pragma once
// Point tests and distances for the shapes the pictures are made of.
#include <vector>

struct Point {
  double x, y;
};

bool InsidePolygon(const std::vector<Point>& polygon, double x, double y);
double DistanceToSegment(Point a, Point b, double x, double y);
// Distance to the polygon's closed outline.
double DistanceToOutline(const std::vector<Point>& polygon, double x, double y);
bool InsideEllipse(double cx, double cy, double rx, double ry, double x, double y);
// The classic heart curve, centred at (cx, cy), about 2 * size wide, point down.
bool InsideHeart(double cx, double cy, double size, double x, double y);
double SmoothStep(double edge0, double edge1, double x);
