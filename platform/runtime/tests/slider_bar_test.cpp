// How a SliderBar looks: a mark below the track at every position, and a one-pixel sunken edge, with
// the standard look and with the visual style, whose sheet keeps the style from drawing marks.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/runtime/internal/visual_style.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"

namespace {

using runtime::testing::TestApplication;
using runtime::testing::UnitWidget;

constexpr WindowId Main = 0x52000001;
constexpr UnitId MainUnit = 0x06000001, Rate = 0x16000002, Volume = 0x16000003, Wide = 0x16000004;

constexpr DesignValue rateValues[] = {NumberValue(SliderBarProperty::MinPosition, 1),
                                      NumberValue(SliderBarProperty::MaxPosition, 20),
                                      NumberValue(SliderBarProperty::Position, 9)};
constexpr DesignValue volumeValues[] = {NumberValue(SliderBarProperty::MinPosition, 1),
                                        NumberValue(SliderBarProperty::MaxPosition, 100),
                                        NumberValue(SliderBarProperty::Position, 1)};
constexpr DesignValue wideValues[] = {NumberValue(SliderBarProperty::MinPosition, -2147483647 - 1),
                                      NumberValue(SliderBarProperty::MaxPosition, 2147483647)};
constexpr UnitDefinition units[] = {
    {"滑块条2", Rate, UnitType::SliderBar, 0, 10, 10, 232, 22, true, false, rateValues},
    {"滑块条1", Volume, UnitType::SliderBar, 0, 10, 50, 232, 30, true, false, volumeValues},
    {"滑块条3", Wide, UnitType::SliderBar, 0, 10, 90, 232, 30, true, false, wideValues},
};
const WindowDefinition windows[] = {{"MainWindow", Main, MainUnit, 0, 0, 300, 200, true, false, {}, units, {}, {}}};
const ProgramDefinition program{windows, {}};

bool IsMark(QRgb pixel) { return qGray(pixel) < 90; }

// The dark runs of one row of the picture, as the x of their first pixels.
std::vector<int> MarksInRow(const QImage& image, int y) {
  std::vector<int> starts;
  for (int x = 1; x < image.width() - 1; ++x) {
    if (IsMark(image.pixel(x, y)) && !IsMark(image.pixel(x - 1, y))) starts.push_back(x);
  }
  return starts;
}

struct Marks {
  int row = -1;
  std::vector<int> starts;
};

// The row with the most marks: the one the tick marks cross.
Marks MostMarkedRow(const QImage& image) {
  Marks best;
  for (int y = 1; y < image.height() - 1; ++y) {
    std::vector<int> starts = MarksInRow(image, y);
    if (starts.size() > best.starts.size()) best = {y, std::move(starts)};
  }
  return best;
}

QImage Grab(UnitId slider) { return UnitWidget(Main, slider)->grab().toImage(); }

void ExpectMarksBelowTheTrackAndASunkenEdge(const char* look) {
  SCOPED_TRACE(look);
  const QImage rate = Grab(Rate);
  const Marks rateMarks = MostMarkedRow(rate);
  ASSERT_EQ(rateMarks.starts.size(), 20u) << "one mark per position, 1 to 20";
  EXPECT_GE(rateMarks.row, rate.height() * 2 / 3) << "the marks lie below the track";
  for (std::size_t i = 1; i < rateMarks.starts.size(); ++i) {
    const int gap = rateMarks.starts[i] - rateMarks.starts[i - 1];
    EXPECT_GE(gap, 10);
    EXPECT_LE(gap, 12) << "evenly spaced, at mark " << i;
  }

  // A hundred positions on 232 pixels: the marks may merge, but they run the track's whole length.
  const QImage volume = Grab(Volume);
  const Marks volumeMarks = MostMarkedRow(volume);
  ASSERT_FALSE(volumeMarks.starts.empty());
  EXPECT_GE(volumeMarks.row, volume.height() * 2 / 3);
  int first = volume.width(), last = -1, marked = 0;
  for (int x = 0; x < volume.width(); ++x) {
    if (!IsMark(volume.pixel(x, volumeMarks.row))) continue;
    first = std::min(first, x);
    last = x;
    ++marked;
  }
  EXPECT_LE(first, rateMarks.starts.front() + 1);
  EXPECT_GE(last, rateMarks.starts.back() - 1);
  EXPECT_GE(marked, (last - first) / 3) << "a band of marks from end to end";

  // Sunken: the top and left edge are darker than the bottom and right edge, one pixel wide.
  const int middleX = rate.width() / 2, middleY = rate.height() / 2;
  EXPECT_LT(qGray(rate.pixel(middleX, 0)), qGray(rate.pixel(middleX, rate.height() - 1)));
  EXPECT_LT(qGray(rate.pixel(0, middleY)), qGray(rate.pixel(rate.width() - 1, middleY)));
  EXPECT_NE(rate.pixel(middleX, 0), rate.pixel(middleX, 1)) << "the edge is one pixel";
}

TEST(SliderBarLook, MarksAtEveryPositionBelowTheTrackAndASunkenEdgeWithAndWithoutTheVisualStyle) {
  TestApplication app{program};
  LoadStartWindow(Main);
  ExpectMarksBelowTheTrackAndASunkenEdge("standard look");
  ASSERT_TRUE(runtime::ApplyVisualStyle(runtime::OliveGreenScheme));
  ExpectMarksBelowTheTrackAndASunkenEdge("visual style");
  // The widest range draws a band in bounded time, not four billion marks.
  EXPECT_FALSE(MostMarkedRow(Grab(Wide)).starts.empty());
}

}  // namespace
