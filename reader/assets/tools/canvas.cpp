/*
 * Samples a scene function into pixels and hands each pixel out as bytes. Render calls the scene
 * at evenly spaced points inside a pixel and stores their mean, scenes can stack layers with Over,
 * and Channel rounds to a byte when a pixel is read.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

Rgba Over(Rgba dst, Rgba src) {
  const double a = src.a + dst.a * (1 - src.a);
  // With both layers fully transparent, the division by a below would be by zero.
  if (a <= 0) return {};
  auto mix = [&](double s, double d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

void Canvas::Render(const std::function<Rgba(double, double)>& scene, int samples) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Averaged premultiplied, so that transparent samples do not darken the edges.
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const Rgba c = scene(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const double n = samples * samples;
      // Colour is divided by the alpha sum but alpha by the sample count: 16 opaque red samples
      // out of 64 give red 1, alpha 0.25.
      at(x, y) = a > 0 ? Rgba{r / a, g / a, b / a, a / n} : Rgba{};
    }
  }
}

std::uint8_t Canvas::Channel(int x, int y, int channel) const {
  const Rgba& p = at(x, y);
  const double alpha = std::clamp(p.a, 0.0, 1.0);
  if (std::lround(alpha * 255) == 0) return 0;
  const double values[] = {p.r, p.g, p.b, alpha};
  return static_cast<std::uint8_t>(std::lround(std::clamp(values[channel], 0.0, 1.0) * 255));
}
