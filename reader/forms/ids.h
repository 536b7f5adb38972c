#pragma once
// Ids of the reader's three windows, their units and menu items, as the window definitions store
// them. Handlers address every window, unit and menu item through these names. The Chinese design
// name of each unit stands beside it.
#include "platform/runtime/runtime.h"

namespace ids {

// ---- MainWindow ---------------------------------------------------------------------------------
constexpr WindowId MainWindowId = 0x52010001;
constexpr UnitId MainWindowUnit = 0x06010000;          // the window addressed as its own unit

constexpr UnitId ClockTimerUnit = 0x16010230;          // 时钟1
constexpr UnitId ClockLabelUnit = 0x1601020e;          // 标签3
constexpr UnitId ClearButtonUnit = 0x1601020c;         // 按钮4 "清空"
constexpr UnitId MusicMenuButtonUnit = 0x16010201;     // 超级按钮4
constexpr UnitId HiddenLinkLabelUnit = 0x160101d6;     // 超级链接框1
constexpr UnitId RateMenuButtonUnit = 0x160101cd;      // 超级按钮3
constexpr UnitId RateSliderUnit = 0x160101b7;          // 滑块条2
constexpr UnitId RateLabelUnit = 0x160101b6;           // 标签2 "语速："
constexpr UnitId SaveMenuButtonUnit = 0x160101a7;      // 超级按钮2
constexpr UnitId VolumeLabelUnit = 0x16010193;         // 标签1 "音量："
constexpr UnitId VolumeSliderUnit = 0x16010163;        // 滑块条1
constexpr UnitId ResumeButtonUnit = 0x1601015f;        // 按钮3 "继续"
constexpr UnitId PauseButtonUnit = 0x1601015d;         // 按钮2 "暂停"
constexpr UnitId FileMenuButtonUnit = 0x1601004d;      // 超级按钮1
constexpr UnitId TopStripGroupBoxUnit = 0x16010045;    // 分组框1
constexpr UnitId CommonDialogUnit = 0x1601000b;        // 通用对话框1
constexpr UnitId SpeakButtonUnit = 0x16010003;         // 按钮1 "朗读"
constexpr UnitId TextBoxUnit = 0x16010002;             // 文本框

// Menu items, in stored order.
constexpr UnitId FileBarMenuUnit = 0x2601000f;          // 文件
constexpr UnitId OpenFileMenuUnit = 0x26010010;         // 打开文件
constexpr UnitId SaveFileMenuUnit = 0x26010044;         // 保存文件
constexpr UnitId CloseFileMenuUnit = 0x26010011;        // 关闭文件
constexpr UnitId SaveAsMp3MenuUnit = 0x26010211;        // 保存为MP3格式
constexpr UnitId SaveAsWavMenuUnit = 0x26010212;        // 保存为wav格式
constexpr UnitId FontBarMenuUnit = 0x2601003e;          // 字体
constexpr UnitId ChooseFontMenuUnit = 0x2601003f;       // 字体选择
constexpr UnitId BackgroundBarMenuUnit = 0x2601005a;    // 背景
constexpr UnitId BackgroundColorMenuUnit = 0x2601005b;  // 背景颜色
constexpr UnitId FileMenuUnit = 0x26010068;             // 文件菜单 (pop-up only)
constexpr UnitId OpenPopupMenuUnit = 0x26010069;        // 打开
constexpr UnitId HelpBarMenuUnit = 0x2601007d;          // 帮助
constexpr UnitId ContactSupportMenuUnit = 0x2601007e;   // 联系客服
constexpr UnitId SaveMenuUnit = 0x260101aa;             // 保存菜单 (pop-up only)
constexpr UnitId SavePopupMenuUnit = 0x260101ab;        // 保存
constexpr UnitId RateMenuUnit = 0x260101ce;             // 语速 (pop-up only)
constexpr UnitId DefaultRateMenuUnit = 0x260101cf;      // 默认语速
constexpr UnitId ProgramMenuUnit = 0x260101fb;          // 程序 (pop-up only, the tray menu)
constexpr UnitId OpenProgramMenuUnit = 0x260101fc;      // 打开程序
constexpr UnitId ExitProgramMenuUnit = 0x260101fd;      // 退出程序
constexpr UnitId MusicMenuUnit = 0x26010206;            // 音乐 (pop-up only)
constexpr UnitId SaveAsMusicFileMenuUnit = 0x26010207;  // 保存为音乐文件

// ---- SplashWindow -------------------------------------------------------------------------------
constexpr WindowId SplashWindowId = 0x5201021b;
constexpr UnitId SplashWindowUnit = 0x0601021a;
constexpr UnitId SplashTimerUnit = 0x1601022a;          // 时钟1
constexpr UnitId ContactLineLabelUnit = 0x16010223;     // 透明标签2
constexpr UnitId MakerLabelUnit = 0x1601021e;           // 透明标签1

// ---- ColorWindow --------------------------------------------------------------------------------
constexpr WindowId ColorWindowId = 0x52010082;
constexpr UnitId ColorWindowUnit = 0x06010081;
constexpr UnitId DefaultColorGroupBoxUnit = 0x16010083;  // 分组框1
constexpr UnitId SwatchGroupBoxUnit = 0x1601008a;        // 分组框2
constexpr UnitId DefaultColorLabelUnit = 0x1601008d;     // 标签1 "    默认底色"
constexpr UnitId ColorLabel2Unit = 0x160100af;           // 标签2
constexpr UnitId ColorLabel3Unit = 0x160100cb;           // 标签3
constexpr UnitId ColorLabel4Unit = 0x160100cc;           // 标签4
constexpr UnitId ColorLabel5Unit = 0x160100cd;           // 标签5
constexpr UnitId ColorLabel6Unit = 0x160100ce;           // 标签6
constexpr UnitId ColorLabel7Unit = 0x160100cf;           // 标签7
constexpr UnitId ColorLabel8Unit = 0x160100d0;           // 标签8
constexpr UnitId ColorLabel9Unit = 0x160100d5;           // 标签9
constexpr UnitId ColorLabel10Unit = 0x160100d6;          // 标签10
constexpr UnitId ColorLabel11Unit = 0x160100d7;          // 标签11
constexpr UnitId ColorLabel12Unit = 0x160100d8;          // 标签12
constexpr UnitId ColorLabel13Unit = 0x160100d9;          // 标签13
constexpr UnitId ColorLabel14Unit = 0x160100da;          // 标签14
constexpr UnitId ColorLabel15Unit = 0x160100db;          // 标签15
constexpr UnitId ColorLabel16Unit = 0x16010149;          // 标签16

}  // namespace ids
