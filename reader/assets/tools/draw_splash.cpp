#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "drawings.h"

namespace {

constexpr int Width = 540, Height = 391;
constexpr double SourceX = 440, SourceY = 150;   // where the rays meet, over the right half

// Deterministic on every platform: the engine's sequence is fixed by the standard, the mapping here.
class Random {
 public:
  double Uniform() { return static_cast<double>(engine_()) / 4294967296.0; }
  double Between(double a, double b) { return a + (b - a) * Uniform(); }

 private:
  std::mt19937 engine_{20240305};
};

struct Light {
  std::vector<double> rgb = std::vector<double>(Width * Height * 3);
  void Add(int x, int y, double r, double g, double b) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    double* p = &rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
    p[0] += r;
    p[1] += g;
    p[2] += b;
  }
};

Rgba Sky(double x, double y) {
  const double across = x / Width, down = y / Height;
  const double glow = std::exp(-(std::pow(x - SourceX, 2) + std::pow(y - SourceY, 2)) / (2 * 170.0 * 170.0));
  return {0.01 + 0.05 * across + 0.10 * glow, 0.03 + 0.10 * across + 0.22 * glow - 0.02 * down,
          0.20 + 0.22 * across + 0.30 * glow - 0.06 * down, 1};
}

// A thin line of light through (px, py) at the given angle, fading with distance from (fx, fy).
void AddRay(Light& light, double px, double py, double angle, double strength, double width, double reach,
            double fx, double fy) {
  const double dx = std::cos(angle), dy = std::sin(angle);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const double ox = x + 0.5 - px, oy = y + 0.5 - py;
      const double across = ox * -dy + oy * dx;
      if (std::abs(across) > width * 4) continue;
      const double distance = std::hypot(x + 0.5 - fx, y + 0.5 - fy);
      const double k = strength * std::exp(-across * across / (2 * width * width)) * std::exp(-distance / reach);
      light.Add(x, y, 0.75 * k, 0.88 * k, k);
    }
  }
}

// A sparkle: a bright core with four long arms and four short diagonal ones.
void AddSparkle(Light& light, double cx, double cy, double size, double strength) {
  const int reach = static_cast<int>(std::ceil(size * 6)) + 2;
  for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
    for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double r2 = dx * dx + dy * dy;
      double k = std::exp(-r2 / (2 * 0.35 * size * size + 0.3));
      const double thin = 0.45 + 0.08 * size;
      k += 0.8 * std::exp(-std::abs(dx) / size - dy * dy / (thin * thin));
      k += 0.8 * std::exp(-std::abs(dy) / size - dx * dx / (thin * thin));
      const double u = (dx + dy) * M_SQRT1_2, v = (dx - dy) * M_SQRT1_2;
      k += 0.3 * std::exp(-std::abs(u) / (0.4 * size) - v * v / (thin * thin));
      k += 0.3 * std::exp(-std::abs(v) / (0.4 * size) - u * u / (thin * thin));
      k *= strength;
      light.Add(x, y, 0.9 * k, 0.95 * k, k);
    }
  }
}

}  // namespace

Canvas DrawSplash() {
  Random random;
  Light light;

  // Rays from the bright source, and a few long ones that cross the whole field.
  for (int i = 0; i < 46; ++i) {
    const double angle = random.Between(0, 2 * M_PI);
    AddRay(light, SourceX, SourceY, angle, random.Between(0.15, 0.5), random.Between(0.5, 1.1),
           random.Between(120, 320), SourceX, SourceY);
  }
  for (int i = 0; i < 9; ++i) {
    const double y = random.Between(0, Height);
    AddRay(light, Width / 2.0, y, random.Between(-0.45, 0.45), random.Between(0.12, 0.3),
           random.Between(0.5, 0.8), 500, Width * 1.1, y);
  }

  // Sparkles: the density grows towards the right, and so does their brightness.
  for (int i = 0; i < 1400; ++i) {
    const double x = Width * std::pow(random.Uniform(), 1 / 2.6);
    const double y = random.Between(0, Height);
    const double big = random.Uniform();
    const double size = big > 0.985 ? random.Between(4, 9) : big > 0.9 ? random.Between(1.6, 3.5)
                                                                        : random.Between(0.4, 1.2);
    AddSparkle(light, x, y, size, (0.35 + 0.9 * x / Width) * random.Between(0.4, 1.2));
  }
  AddSparkle(light, SourceX, SourceY, 14, 1.6);

  Canvas canvas(Width, Height);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const Rgba sky = Sky(x + 0.5, y + 0.5);
      const double* p = &light.rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
      // Light adds to the sky and saturates towards white.
      canvas.at(x, y) = {sky.r + (1 - sky.r) * (1 - std::exp(-p[0])), sky.g + (1 - sky.g) * (1 - std::exp(-p[1])),
                         sky.b + (1 - sky.b) * (1 - std::exp(-p[2])), 1};
    }
  }
  return canvas;
}
