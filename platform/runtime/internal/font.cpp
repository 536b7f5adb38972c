#include "platform/runtime/internal/font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/runtime/internal/gbk_text.h"

namespace runtime {
namespace {

constexpr std::size_t LongestFaceName = 31;

// The first family of the list that is installed; otherwise the first, for the font matcher to place.
QString InstalledFamily(const QStringList& candidates) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : candidates) {
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  }
  return candidates.first();
}

QString SongFace() {
  static const QString face = InstalledFamily({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                                               QStringLiteral("Noto Sans CJK SC")});
  return face;
}

// The face whose Latin letters and digits are half as wide as its Chinese characters, as in the user
// interface font of the platform that the programs were written for.
QString HalfWidthLatinFace() {
  static const QString face = InstalledFamily({QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Sans CJK SC")});
  return face;
}

QString CjkSansFace() {
  static const QString face = InstalledFamily({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                                               QStringLiteral("Noto Serif CJK SC")});
  return face;
}

// Face names the programs were written with, as the installed faces that look like them.
QString InstalledFace(const QString& face) {
  if (face == u"宋体" || face == u"新宋体" || face.compare(u"SimSun", Qt::CaseInsensitive) == 0) return SongFace();
  if (face == u"黑体" || face.compare(u"SimHei", Qt::CaseInsensitive) == 0) return CjkSansFace();
  return face;
}

void SetFamilies(QFont& font, const QString& face) {
  font.setFamilies({InstalledFace(face), CjkSansFace()});
}

double ScreenDotsPerInchY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

// To the nearest pixel; kept within what a font size can hold.
int PixelHeight(std::int32_t points) {
  constexpr double Largest = 32767;
  return static_cast<int>(std::lround(std::clamp(points * ScreenDotsPerInchY() / 72.0, 1.0, Largest)));
}

}  // namespace

QFont DefaultUserInterfaceFont() {
  QFont font;
  SetFamilies(font, HalfWidthLatinFace());
  font.setPixelSize(PixelHeight(DefaultUserInterfacePoints));
  return font;
}

QFont FontFromRecord(const FontRecord& record) {
  QFont font = QApplication::font();
  const std::string_view face = GbkView(record.FaceName);
  SetFamilies(font, record.FaceName == nullptr || face.size() > LongestFaceName ? QStringLiteral("宋体") : FromGbk(face));
  if (record.PointSize > 0) {
    font.setPixelSize(PixelHeight(record.PointSize));
  }
  font.setWeight(record.Bold != 0 ? QFont::Bold : QFont::Normal);
  font.setItalic(record.Italic != 0);
  font.setUnderline(record.Underline != 0);
  font.setStrikeOut(record.StrikeOut != 0);
  return font;
}

QFont FontFromDesign(const DesignFont& design) {
  QFont font = QApplication::font();
  SetFamilies(font, design.faceName.empty() ? CjkSansFace() : FromGbk(design.faceName));
  if (design.heightPixels != 0) font.setPixelSize(std::abs(design.heightPixels));
  if (design.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(design.weight, 1, 1000)));
  font.setItalic(design.italic);
  font.setUnderline(design.underline);
  font.setStrikeOut(design.strikeOut);
  return font;
}

}  // namespace runtime
