/*
 * Answers the runtime's dialog requests with Qt dialogs. Each method turns the request's GBK texts
 * into Qt strings, sets up a dialog, blocks in its modal loop and turns the answer back into GBK.
 * A cancelled file or font dialog comes back as an empty optional, which differs from any choice.
 * The constructor loads Qt's translations, so the host should be made once the application object
 * exists.
 */
#include "platform/runtime/qt_dialog_host.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <algorithm>

#include "platform/runtime/gbk_text.h"

namespace runtime {
namespace {

// Qt reads a filter's globs from half-width parentheses at its end and separates them by spaces.
QString QtNameFilter(const FileFilterEntry& entry) {
  // "Text" with "*.txt;*.log" becomes "Text (*.txt *.log)".
  QString patterns = FromGbk(entry.pattern);
  patterns.replace(u';', u' ');
  return FromGbk(entry.description) + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
}

// The suffix a typed name without one gets. A default extension with a wildcard, "*.wav", names a
// pattern rather than an extension: the commands append their own, so it adds none, which keeps
// names like "notes.wav.txt" from arising.
QString DefaultSuffix(const std::string& defaultExt) {
  // Both ".txt" and "txt" give "txt", and an empty extension stays empty.
  QString suffix = FromGbk(defaultExt);
  if (suffix.contains(u'*') || suffix.contains(u'?')) return {};
  return suffix.startsWith(u'.') ? suffix.mid(1) : suffix;
}

// Only asks; the file itself is not created here.
bool ConfirmCreation(const QString& path) {
  const QString question = QStringLiteral("%1\n该文件不存在。\n要创建该文件吗？").arg(QDir::toNativeSeparators(path));
  return QMessageBox::question(nullptr, QStringLiteral("打开"), question) == QMessageBox::Yes;
}

}  // namespace

QtDialogHost::QtDialogHost() {
  if (QCoreApplication::instance() == nullptr) return;
  // The application is the parent and deletes the translator, which has to live as long as its
  // texts are in use.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

std::optional<std::string> QtDialogHost::ShowFileDialog(const FileDialogRequest& request) {
  const bool save = request.kind == FileDialogRequest::Kind::Save;
  QString title = FromGbk(request.title);
  if (title.isEmpty()) title = save ? QStringLiteral("另存为") : QStringLiteral("打开");
  QFileDialog dialog(nullptr, title, FromGbk(request.initialDir));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // ExistingFile makes Qt itself refuse a name that does not exist. A save dialog must accept new
  // names, so fileMustExist counts only when opening.
  dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The list shows just the description, without the globs that QtNameFilter appended.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  QStringList nameFilters;
  for (const FileFilterEntry& entry : request.filters) nameFilters << QtNameFilter(entry);
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    // The index counts from 0 and is clamped: with three filters, 5 selects the last and -1 the
    // first. The check for an empty list is needed because std::clamp requires an upper bound no
    // lower than the first.
    dialog.selectNameFilter(nameFilters.value(std::clamp<qsizetype>(request.selectedFilter, 0, nameFilters.size() - 1)));
  }
  dialog.setDefaultSuffix(DefaultSuffix(request.defaultExt));
  if (!request.fileName.empty()) dialog.selectFile(FromGbk(request.fileName));

  // Each continue shows the same dialog again, so a rejected choice lets the user correct it; only
  // cancelling leaves the loop without a path.
  while (dialog.exec() == QDialog::Accepted) {
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) continue;
    const QFileInfo chosen(path);
    if (request.pathMustExist && !chosen.absoluteDir().exists()) continue;
    // Asked only when opening a file that is not there; any answer but Yes returns to the dialog.
    if (!save && request.createPrompt && !chosen.exists() && !ConfirmCreation(path)) continue;
    return ToGbk(chosen.absoluteFilePath());
  }
  return std::nullopt;
}

std::optional<FontChoice> QtDialogHost::ShowFontDialog(const FontChoice& preset) {
  QFont initial = QApplication::font();
  // An empty face or a size of 0 or less keeps the application font's own value.
  if (!preset.faceName.empty()) initial.setFamilies({FromGbk(preset.faceName)});
  if (preset.pointSize > 0) initial.setPointSize(preset.pointSize);
  // QFont takes weights from 1 to 1000, so a preset of 0 becomes 1.
  initial.setWeight(static_cast<QFont::Weight>(std::clamp(preset.weight, 1, 1000)));
  initial.setItalic(preset.italic);
  initial.setUnderline(preset.underline);
  initial.setStrikeOut(preset.strikeOut);

  bool confirmed = false;
  const QFont font = QFontDialog::getFont(&confirmed, initial, nullptr, QStringLiteral("字体"));
  if (!confirmed) return std::nullopt;
  // Starts from the preset so that fields the dialog does not edit come back unchanged.
  FontChoice choice = preset;
  choice.faceName = ToGbk(font.family());
  // Sizes are whole points here: 10.5 is returned as 11.
  choice.pointSize = qRound(font.pointSizeF());
  choice.weight = font.weight();
  choice.italic = font.italic();
  choice.underline = font.underline();
  choice.strikeOut = font.strikeOut();
  return choice;
}

void QtDialogHost::ShowMessageBox(const MessageBoxRequest& request) {
  // Only Error gets a picture; other icon kinds show none.
  const auto icon = request.icon == MessageBoxRequest::Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
  QMessageBox box(icon, FromGbk(request.title), FromGbk(request.text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace runtime
