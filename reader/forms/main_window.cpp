// MainWindow: the working window with its eighteen units, its menu bar and the hidden top-level items
// that serve as pop-up menus, and every binding to the reader's handlers.
#include "reader/assets/pictures.h"
#include "reader/forms/ids.h"
#include "reader/forms/windows.h"
#include "reader/handlers.h"

namespace {

using namespace ids;

// The window can be minimised but offers no maximise button, which suits a layout whose units are
// stored at fixed places. Placement 1 centres it at load, so the stored position of 50, 50 does
// not decide where it appears.
constexpr DesignValue WindowValues[] = {
    TextValue(WindowProperty::Caption, "Velqin朗读器"),
    NumberValue(WindowProperty::BorderStyle, 1),
    NumberValue(WindowProperty::ControlBox, 1),
    NumberValue(WindowProperty::MinButton, 1),
    NumberValue(WindowProperty::MaxButton, 0),
    NumberValue(WindowProperty::Placement, 1),
    NumberValue(WindowProperty::EscapeCloses, 1),
    NumberValue(WindowProperty::BackColor, DefaultColour),
};

// Interval 0 is not the clock's one-second beat; that has to be given to the timer while the
// program runs.
constexpr DesignValue TimerValues[] = {NumberValue(TimerProperty::Interval, 0)};

// Lets the three label lists below differ in nothing but their caption.
constexpr DesignValue LabelCaption(std::string_view caption) { return TextValue(LabelProperty::Caption, caption); }
// The look shared by the three labels. A value list has to be one contiguous array, so the entries
// are copied into the lists below by index; a fourth entry added here reaches no label until it is
// added to those lists too.
constexpr DesignValue LabelLook[] = {
    NumberValue(LabelProperty::TextColor, 0x000000),
    NumberValue(LabelProperty::BackColor, DefaultColour),
    NumberValue(LabelProperty::BorderStyle, 0),
};
// Starts blank; OnClockTimerTick writes the date and time into this caption on each tick.
constexpr DesignValue ClockLabelValues[] = {LabelCaption(""), LabelLook[0], LabelLook[1], LabelLook[2]};
constexpr DesignValue RateLabelValues[] = {LabelCaption("语速："), LabelLook[0], LabelLook[1], LabelLook[2]};
constexpr DesignValue VolumeLabelValues[] = {LabelCaption("音量："), LabelLook[0], LabelLook[1], LabelLook[2]};

// These four lists follow the buttons' numbering, not their places. On screen the row reads 暂停,
// 朗读, 继续, 清空, with left edges at 6, 108, 213 and 312 and each button 50 by 24.
constexpr DesignValue SpeakButtonValues[] = {TextValue(ButtonProperty::Caption, "朗读")};
constexpr DesignValue PauseButtonValues[] = {TextValue(ButtonProperty::Caption, "暂停")};
constexpr DesignValue ResumeButtonValues[] = {TextValue(ButtonProperty::Caption, "继续")};
constexpr DesignValue ClearButtonValues[] = {TextValue(ButtonProperty::Caption, "清空")};

// The rate runs from 1 to 20 and starts at 9. forms_test pins these three numbers, so a change
// here needs the same change there. The slider begins at 546, just right of its label, which ends
// at 507 + 32 = 539.
constexpr DesignValue RateSliderValues[] = {
    NumberValue(SliderBarProperty::PageSize, 5),    NumberValue(SliderBarProperty::LineSize, 1),
    NumberValue(SliderBarProperty::MinPosition, 1), NumberValue(SliderBarProperty::MaxPosition, 20),
    NumberValue(SliderBarProperty::Position, 9),
};
// The volume runs from 1 to 100 and the design starts it at 1, the lowest position. forms_test
// expects exactly this, so another starting volume belongs in code that runs later or in both
// places.
constexpr DesignValue VolumeSliderValues[] = {
    NumberValue(SliderBarProperty::PageSize, 5),    NumberValue(SliderBarProperty::LineSize, 1),
    NumberValue(SliderBarProperty::MinPosition, 1), NumberValue(SliderBarProperty::MaxPosition, 100),
    NumberValue(SliderBarProperty::Position, 1),
};

// Wraps the bytes of an embedded picture as the PicOut value of a picture button. The picture is
// obtained through a function call, so the lists below are const where their neighbours are
// constexpr.
DesignValue Picture(const ByteSetHeader* picture) {
  return BytesValue(PictureButtonProperty::PicOut, pictures::FileBytes(picture));
}
// Each picture button has its own picture and the same size, 26 by 18. This first button is the
// one of the four placed inside the top strip: its 4, 10 there shows at 4, 5 in the window, in
// line with the other three, whose tops are at 4 or 5.
const DesignValue FileMenuButtonValues[] = {Picture(pictures::OpenFolderButton())};
const DesignValue SaveMenuButtonValues[] = {Picture(pictures::HeartFolderButton())};
const DesignValue RateMenuButtonValues[] = {Picture(pictures::LipsButton())};
const DesignValue MusicMenuButtonValues[] = {Picture(pictures::MusicNoteButton())};

// Used by the top strip, which stands at top -5 with height 30 and so ends at 25, clear of the
// text box at 28. Units placed inside it count from that -5: the clock label's top of 9 shows at
// 4. Moving the strip moves its children with it.
constexpr DesignValue GroupBoxValues[] = {TextValue(GroupBoxProperty::Caption, "")};

// One dialog unit serves several purposes, so these are starting values and a handler must set
// what it needs before showing it; OnChooseFontMenuClicked, for example, sets Type first. The
// filter is pairs of description and pattern parted by bars, here for txt, wav and mp3. The font
// entries are placeholders: after a confirmed font dialog the handler reads the user's choice back
// from these same properties.
constexpr DesignValue CommonDialogValues[] = {
    NumberValue(CommonDialogProperty::Type, 0),
    TextValue(CommonDialogProperty::Filter, "文本文件（*.txt）|*.txt|音频文件（*.wav）|*.wav|音频文件（*.mp3）|*.mp3"),
    NumberValue(CommonDialogProperty::FilterIndex, 0),
    TextValue(CommonDialogProperty::Title, ""),
    TextValue(CommonDialogProperty::FileName, ""),
    TextValue(CommonDialogProperty::InitialDir, ""),
    TextValue(CommonDialogProperty::DefaultExt, ""),
    NumberValue(CommonDialogProperty::CreatePrompt, 0),
    NumberValue(CommonDialogProperty::FileMustExist, 1),
    NumberValue(CommonDialogProperty::OverwritePrompt, 1),
    NumberValue(CommonDialogProperty::PathMustExist, 1),
    NumberValue(CommonDialogProperty::NoChangeDir, 0),
    NumberValue(CommonDialogProperty::FontColor, 0x000000),
    NumberValue(CommonDialogProperty::FontBold, 0),
    NumberValue(CommonDialogProperty::FontItalic, 0),
    NumberValue(CommonDialogProperty::FontStrikeOut, 0),
    NumberValue(CommonDialogProperty::FontUnderline, 0),
    NumberValue(CommonDialogProperty::FontSize, 0),
    TextValue(CommonDialogProperty::FontName, ""),
};

// No font is given here; OnChooseFontMenuClicked writes one when the user picks it. The box runs
// from 28 to 28 + 462 = 490, which leaves the row below free for the volume slider at 497 and the
// buttons at 504 to 512.
constexpr DesignValue TextBoxValues[] = {
    TextValue(EditBoxProperty::Content, ""),
    NumberValue(EditBoxProperty::MultiLine, 1),
    NumberValue(EditBoxProperty::ScrollBars, 2),   // vertical only
    NumberValue(EditBoxProperty::BorderStyle, 1),  // sunken client edge
    NumberValue(EditBoxProperty::TextColor, 0x000000),
    NumberValue(EditBoxProperty::BackColor, 0xFFFFFF),
    NumberValue(EditBoxProperty::HideSelection, 1),
};

// Stored order: the first stored lies in front, and Tab runs through the order backwards.
const UnitDefinition Units[] = {
    {"时钟1", ClockTimerUnit, UnitType::Timer, 0, 448, 512, 24, 24, true, false, TimerValues},
    {"标签3", ClockLabelUnit, UnitType::Label, TopStripGroupBoxUnit, 160, 9, 150, 20, true, false, ClockLabelValues},
    {"按钮4", ClearButtonUnit, UnitType::Button, 0, 312, 512, 50, 24, true, false, ClearButtonValues},
    {"超级按钮4", MusicMenuButtonUnit, UnitType::PictureButton, 0, 104, 5, 26, 18, true, false, MusicMenuButtonValues},
    {"超级链接框1", HiddenLinkLabelUnit, UnitType::LinkLabel, TopStripGroupBoxUnit, 184, 13, 24, 8, true, false, {}},
    {"超级按钮3", RateMenuButtonUnit, UnitType::PictureButton, 0, 71, 4, 26, 18, true, false, RateMenuButtonValues},
    {"滑块条2", RateSliderUnit, UnitType::SliderBar, 0, 546, 1, 232, 22, true, false, RateSliderValues},
    {"标签2", RateLabelUnit, UnitType::Label, TopStripGroupBoxUnit, 507, 10, 32, 16, true, false, RateLabelValues},
    {"超级按钮2", SaveMenuButtonUnit, UnitType::PictureButton, 0, 37, 4, 26, 18, true, false, SaveMenuButtonValues},
    {"标签1", VolumeLabelUnit, UnitType::Label, 0, 507, 504, 30, 24, true, false, VolumeLabelValues},
    {"滑块条1", VolumeSliderUnit, UnitType::SliderBar, 0, 544, 497, 232, 30, true, false, VolumeSliderValues},
    {"按钮3", ResumeButtonUnit, UnitType::Button, 0, 213, 506, 50, 24, true, false, ResumeButtonValues},
    {"按钮2", PauseButtonUnit, UnitType::Button, 0, 6, 506, 50, 24, true, false, PauseButtonValues},
    {"超级按钮1", FileMenuButtonUnit, UnitType::PictureButton, TopStripGroupBoxUnit, 4, 10, 26, 18, true, false, FileMenuButtonValues},
    {"分组框1", TopStripGroupBoxUnit, UnitType::GroupBox, 0, 0, -5, 808, 30, true, false, GroupBoxValues},
    {"通用对话框1", CommonDialogUnit, UnitType::CommonDialog, 0, -8, 160, 48, 24, true, false, CommonDialogValues},
    {"按钮1", SpeakButtonUnit, UnitType::Button, 0, 108, 506, 50, 24, true, false, SpeakButtonValues},
    {"文本框", TextBoxUnit, UnitType::EditBox, 0, 0, 28, 808, 462, true, false, TextBoxValues},
};

// The bar reads 文件 字体 背景 帮助; the hidden top-level items serve only as pop-up menus.
constexpr MenuItemDefinition Menu[] = {
    {"文件", FileBarMenuUnit, true, false},
    {"打开文件", OpenFileMenuUnit, false, false},
    {"保存文件", SaveFileMenuUnit, false, false},
    {"关闭文件", CloseFileMenuUnit, false, false},
    {"保存为MP3格式", SaveAsMp3MenuUnit, false, false},
    {"保存为wav格式", SaveAsWavMenuUnit, false, false},
    {"字体", FontBarMenuUnit, true, false},
    {"字体选择", ChooseFontMenuUnit, false, false},
    {"背景", BackgroundBarMenuUnit, true, false},
    {"背景颜色", BackgroundColorMenuUnit, false, false},
    {"文件菜单", FileMenuUnit, true, true},
    {"打开", OpenPopupMenuUnit, false, false},
    {"帮助", HelpBarMenuUnit, true, false},
    {"联系客服", ContactSupportMenuUnit, false, false},
    {"保存菜单", SaveMenuUnit, true, true},
    {"保存", SavePopupMenuUnit, false, false},
    {"语速", RateMenuUnit, true, true},
    {"默认语速", DefaultRateMenuUnit, false, false},
    {"程序", ProgramMenuUnit, true, true},
    {"打开程序", OpenProgramMenuUnit, false, false},
    {"退出程序", ExitProgramMenuUnit, false, false},
    {"音乐", MusicMenuUnit, true, true},
    {"保存为音乐文件", SaveAsMusicFileMenuUnit, false, false},
};

// Units, menu items and the window itself share this one table, which works because their ids are
// unique within the window. The window's own events go under MainWindowUnit. Menu items that open
// others have no line here, while every other menu item needs one; forms_test checks both, and
// also that no unit and event pair is bound twice. The pop-up items have handlers of their own,
// apart from those of the similar items in the bar: OnOpenPopupClicked beside
// OnOpenFileMenuClicked.
constexpr EventBinding Bindings[] = {
    {MainWindowUnit, Event::Created, OnMainWindowCreated},
    {MainWindowUnit, Event::Resized, OnMainWindowResized},
    {MainWindowUnit, Event::TrayEvent, OnMainWindowTrayEvent},
    {ClockTimerUnit, Event::Tick, OnClockTimerTick},
    {SpeakButtonUnit, Event::Clicked, OnSpeakButtonClicked},
    {PauseButtonUnit, Event::Clicked, OnPauseButtonClicked},
    {ResumeButtonUnit, Event::Clicked, OnResumeButtonClicked},
    {ClearButtonUnit, Event::Clicked, OnClearButtonClicked},
    {VolumeSliderUnit, Event::PositionChanged, OnVolumeSliderChanged},
    {RateSliderUnit, Event::PositionChanged, OnRateSliderChanged},
    {TextBoxUnit, Event::ContentChanged, OnTextBoxContentChanged},
    {FileMenuButtonUnit, Event::Clicked, OnFileMenuButtonClicked},
    {SaveMenuButtonUnit, Event::Clicked, OnSaveMenuButtonClicked},
    {RateMenuButtonUnit, Event::Clicked, OnRateMenuButtonClicked},
    {MusicMenuButtonUnit, Event::Clicked, OnMusicMenuButtonClicked},
    {OpenFileMenuUnit, Event::Clicked, OnOpenFileMenuClicked},
    {SaveFileMenuUnit, Event::Clicked, OnSaveFileMenuClicked},
    {CloseFileMenuUnit, Event::Clicked, OnCloseFileMenuClicked},
    {SaveAsMp3MenuUnit, Event::Clicked, OnSaveAsMp3MenuClicked},
    {SaveAsWavMenuUnit, Event::Clicked, OnSaveAsWavMenuClicked},
    {ChooseFontMenuUnit, Event::Clicked, OnChooseFontMenuClicked},
    {BackgroundColorMenuUnit, Event::Clicked, OnBackgroundColorMenuClicked},
    {OpenPopupMenuUnit, Event::Clicked, OnOpenPopupClicked},
    {ContactSupportMenuUnit, Event::Clicked, OnContactSupportMenuClicked},
    {SavePopupMenuUnit, Event::Clicked, OnSavePopupClicked},
    {DefaultRateMenuUnit, Event::Clicked, OnDefaultRateMenuClicked},
    {OpenProgramMenuUnit, Event::Clicked, OnOpenProgramMenuClicked},
    {ExitProgramMenuUnit, Event::Clicked, OnExitProgramMenuClicked},
    {SaveAsMusicFileMenuUnit, Event::Clicked, OnSaveAsMusicFileMenuClicked},
};

}  // namespace

// The one window of the three with a menu. The definition refers to the tables above without
// copying them, so they must stay at namespace scope and not become locals of this function.
WindowDefinition MainWindowDefinition() {
  return {"MainWindow", MainWindowId, MainWindowUnit, 50, 50, 800, 600, true, false,
          WindowValues, Units, Menu, Bindings};
}
