#pragma once
// A picture being drawn: straight-alpha colours in 0..1, top row first.
#include <cstdint>
#include <functional>
#include <vector>

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Opaque(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }

// Paints src over dst.
Rgba Over(Rgba dst, Rgba src);

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Sets every pixel to the average of samples x samples evaluations of scene inside it, which
  // smooths the edges of the shapes that the scene tests. Coordinates grow right and down.
  void Render(const std::function<Rgba(double x, double y)>& scene, int samples);

  // Each channel as a byte, rounded; fully transparent pixels become all zero.
  std::uint8_t Channel(int x, int y, int channel) const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};
