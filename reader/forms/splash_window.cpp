// SplashWindow: a borderless window showing the splash picture with two transparent labels, and the
// timer that closes it.
#include <cstring>

#include "reader/assets/pictures.h"
#include "reader/assets/texts.h"
#include "reader/forms/ids.h"
#include "reader/forms/windows.h"
#include "reader/handlers.h"

namespace {

using namespace ids;

// The number by which a Windows font record names the GB2312 character set. Both splash labels use
// it, and forms_test expects it in both.
constexpr std::uint8_t Gb2312CharSet = 134;

// Const and not constexpr, because the picture's bytes come from function calls.
const DesignValue WindowValues[] = {
    TextValue(WindowProperty::Caption, ""),
    NumberValue(WindowProperty::BorderStyle, 0),
    NumberValue(WindowProperty::ControlBox, 1),
    NumberValue(WindowProperty::MinButton, 0),
    NumberValue(WindowProperty::MaxButton, 0),
    NumberValue(WindowProperty::Placement, 1),
    NumberValue(WindowProperty::EscapeCloses, 1),
    NumberValue(WindowProperty::BackColor, DefaultColour),
    BytesValue(WindowProperty::BackPicture, pictures::FileBytes(pictures::SplashPicture())),
    NumberValue(WindowProperty::PictureMode, 3),   // stretched to the client area
};

// As designed the timer has no interval; the splash closes by a tick, so one must be set after the
// window is created.
constexpr DesignValue TimerValues[] = {NumberValue(TimerProperty::Interval, 0)};

// The splash shows the same contact as the help menu's box.
const DesignValue ContactLineValues[] = {
    TextValue(TransparentLabelProperty::Caption,
              {texts::SupportContactLine, std::strlen(texts::SupportContactLine)}),
    NumberValue(TransparentLabelProperty::TextColor, 0x000000),
    FontValue(TransparentLabelProperty::Font, {16, 700, false, true, false, Gb2312CharSet, ""}),
};

// The font's first two numbers are its height in pixels and its weight, 700 being bold. Of the
// three flags the second is underline, set for the contact line and clear here.
constexpr DesignValue MakerLineValues[] = {
    TextValue(TransparentLabelProperty::Caption, "本程序由 Velqin制作室 编写"),
    NumberValue(TransparentLabelProperty::TextColor, 0x000000),
    FontValue(TransparentLabelProperty::Font, {32, 700, false, false, false, Gb2312CharSet, ""}),
};

// This table can be constexpr although ContactLineValues is not, since it needs only that list's
// address and length. The labels do not overlap: the upper one ends at 64 + 96 = 160 and the lower
// begins at 168.
constexpr UnitDefinition Units[] = {
    {"时钟1", SplashTimerUnit, UnitType::Timer, 0, 352, 224, 32, 32, true, false, TimerValues},
    {"透明标签2", ContactLineLabelUnit, UnitType::TransparentLabel, 0, 144, 168, 224, 24, true, false,
     ContactLineValues},
    {"透明标签1", MakerLabelUnit, UnitType::TransparentLabel, 0, 14, 64, 416, 96, true, false, MakerLineValues},
};

constexpr EventBinding Bindings[] = {
    {SplashWindowUnit, Event::Created, OnSplashWindowCreated},
    {SplashTimerUnit, Event::Tick, OnSplashTimerTick},
};

}  // namespace

// The size of 420 by 269 is repeated in forms_test, and the background picture is stretched to
// fill it.
WindowDefinition SplashWindowDefinition() {
  return {"SplashWindow", SplashWindowId, SplashWindowUnit, 50, 50, 420, 269, true, false,
          WindowValues, Units, {}, Bindings};
}
