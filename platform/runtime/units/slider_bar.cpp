#include "platform/runtime/units/slider_bar.h"

#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cstdint>
#include <qdrawutil.h>

#include "platform/runtime/units/property_values.h"

namespace runtime {
namespace {

constexpr int EdgeWidth = 1;
constexpr int TickGap = 1, TickLength = 3;
constexpr int TickBand = TickGap + TickLength + 1;

// A trackbar as the platform draws it: a one-pixel sunken edge around the unit, the track with its
// thumb above, and a mark below it at each position under the thumb's centre. The marks are drawn
// here rather than by the style, because a style sheet that styles the track or the thumb stops the
// style from drawing them. The style lays the track out in the area above the marks only, so that
// what is drawn and what the mouse hits agree.
class TrackbarSlider final : public QSlider {
 public:
  explicit TrackbarSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

 protected:
  void initStyleOption(QStyleOptionSlider* option) const override {
    QSlider::initStyleOption(option);
    option->rect = TrackArea();
    option->tickPosition = QSlider::NoTicks;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, EdgeWidth);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    if (tickPosition() & QSlider::TicksBelow) DrawTicks(painter, option);
  }

 private:
  QRect Inside() const { return rect().adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth); }

  QRect TrackArea() const {
    QRect area = Inside();
    if (tickPosition() & QSlider::TicksBelow) area.setBottom(area.bottom() - TickBand);
    return area;
  }

  // Each mark stands where the thumb's centre would be at that position. A range with more positions
  // than the track has pixels shows as a band: one mark per pixel is then enough, however wide the range.
  void DrawTicks(QPainter& painter, const QStyleOptionSlider& option) const {
    const int top = TrackArea().bottom() + 1 + TickGap;
    painter.setPen(palette().color(QPalette::WindowText));
    const std::int64_t range = std::int64_t{maximum()} - minimum();
    const std::int64_t pixels = std::max(1, TrackArea().width());
    const std::int64_t step = std::max<std::int64_t>({1, tickInterval(), (range + pixels - 1) / pixels});
    QStyleOptionSlider at = option;
    for (std::int64_t position = minimum(); position <= maximum(); position += step) {
      at.sliderPosition = at.sliderValue = static_cast<int>(position);
      const int x = style()->subControlRect(QStyle::CC_Slider, &at, QStyle::SC_SliderHandle, this).center().x();
      painter.drawLine(x, top, x, top + TickLength - 1);
    }
  }
};

}  // namespace

SliderBarUnit::SliderBarUnit(WindowUnit& window, UnitId unitId, QWidget* parent)
    : Unit(window, unitId, UnitType::SliderBar), slider_(new TrackbarSlider(parent)) {
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(1);
  AttachWidget(slider_);
  // An action has moved the slider position when this arrives, which is what the handler reads.
  QObject::connect(slider_, &QSlider::actionTriggered, context(), [this](int action) {
    if (action != QAbstractSlider::SliderNoAction) Raise(Event::PositionChanged);
  });
  // Letting go of the thumb reports its final position, as the platform's trackbar does.
  QObject::connect(slider_, &QSlider::sliderReleased, context(), [this] { Raise(Event::PositionChanged); });
}
std::uintptr_t SliderBarUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  switch (property) {
    case SliderBarProperty::PageSize: return FromNumber(slider_->pageStep());
    case SliderBarProperty::LineSize: return FromNumber(slider_->singleStep());
    case SliderBarProperty::MinPosition: return FromNumber(slider_->minimum());
    case SliderBarProperty::MaxPosition: return FromNumber(slider_->maximum());
    case SliderBarProperty::Position: return FromNumber(slider_->sliderPosition());
    default: return Unit::ReadProperty(property, member);
  }
}

void SliderBarUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                                  std::uint32_t valueHigh) {
  const std::int32_t number = NumberValue(valueLow);
  switch (property) {
    case SliderBarProperty::PageSize: slider_->setPageStep(number); break;
    case SliderBarProperty::LineSize: slider_->setSingleStep(number); break;
    case SliderBarProperty::MinPosition: slider_->setMinimum(number); break;
    case SliderBarProperty::MaxPosition: slider_->setMaximum(number); break;
    case SliderBarProperty::Position: slider_->setValue(number); break;
    default: Unit::WriteProperty(property, member, valueLow, valueHigh); break;
  }
}

}  // namespace runtime
