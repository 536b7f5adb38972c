#include "platform/runtime/internal/qt_dialog_host.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QItemSelectionModel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPoint>
#include <QTranslator>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/runtime/internal/gbk_text.h"

namespace runtime {
namespace {

// Qt reads a filter's globs from half-width parentheses at its end and separates them by spaces.
QString QtNameFilter(const FileFilterEntry& entry) {
  QString patterns = FromGbk(entry.pattern);
  patterns.replace(u';', u' ');
  return FromGbk(entry.description) + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
}

// The suffix a typed name without one gets. A default extension with a wildcard, "*.wav", names a
// pattern rather than an extension: the commands append their own, so it adds none, which keeps
// names like "notes.wav.txt" from arising.
QString DefaultSuffix(const std::string& defaultExt) {
  QString suffix = FromGbk(defaultExt);
  if (suffix.contains(u'*') || suffix.contains(u'?')) return {};
  return suffix.startsWith(u'.') ? suffix.mid(1) : suffix;
}

bool ConfirmCreation(const QString& path) {
  const QString question = QStringLiteral("%1\n该文件不存在。\n要创建该文件吗？").arg(QDir::toNativeSeparators(path));
  return QMessageBox::question(nullptr, QStringLiteral("打开"), question) == QMessageBox::Yes;
}

// The face and size fields of Qt's font dialog, found through its public child widgets: the three
// lists from left to right (face, style, size), the read-only fields that stand for the first two, and
// the size field, the one that takes typed numbers. Null where the dialog is not laid out so.
struct FontDialogFields {
  QLineEdit* face = nullptr;
  QListView* faceList = nullptr;
  QLineEdit* style = nullptr;
  QListView* styleList = nullptr;
  QLineEdit* size = nullptr;
  QListView* sizeList = nullptr;
};

FontDialogFields FindFontDialogFields(QFontDialog& dialog) {
  if (dialog.layout() != nullptr) dialog.layout()->activate();
  QList<QListView*> lists = dialog.findChildren<QListView*>();
  if (lists.size() != 3) return {};
  std::sort(lists.begin(), lists.end(), [&dialog](const QListView* a, const QListView* b) {
    return a->mapTo(&dialog, QPoint()).x() < b->mapTo(&dialog, QPoint()).x();
  });
  FontDialogFields fields;
  fields.faceList = lists[0];
  fields.styleList = lists[1];
  fields.sizeList = lists[2];
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
    if (edit->isReadOnly() && edit->focusProxy() == fields.faceList) fields.face = edit;
    if (edit->isReadOnly() && edit->focusProxy() == fields.styleList) fields.style = edit;
    if (!edit->isReadOnly() && edit->validator() != nullptr) fields.size = edit;
  }
  return fields;
}

// Nothing chosen: an empty field and no selected row.
void ClearChoice(QLineEdit* field, QListView* list) {
  if (field != nullptr) field->clear();
  if (list != nullptr) list->selectionModel()->clear();
}

// Qt's dialog keeps a style by its name only and otherwise takes a face's first style, often an
// oblique one (DejaVu Sans names its upright style "Book", not "Regular"). Whenever a face is chosen,
// its style nearest the wanted weight and slant, at normal width, is selected instead.
void SelectNearestStyle(const FontDialogFields& fields, int weight, bool italic) {
  const QString face = fields.faceList->currentIndex().data().toString();
  if (face.isEmpty()) return;
  const QAbstractItemModel* styles = fields.styleList->model();
  int nearest = -1, nearestDistance = INT_MAX;
  for (int row = 0; row < styles->rowCount(); ++row) {
    const QFont candidate = QFontDatabase::font(face, styles->index(row, 0).data().toString(), 12);
    const int stretch = candidate.stretch() == QFont::AnyStretch ? QFont::Unstretched : candidate.stretch();
    const int distance = std::abs(candidate.weight() - weight) + std::abs(stretch - QFont::Unstretched) +
                         ((candidate.style() != QFont::StyleNormal) != italic ? 1000 : 0);
    if (distance < nearestDistance) {
      nearest = row;
      nearestDistance = distance;
    }
  }
  if (nearest < 0 || nearest == fields.styleList->currentIndex().row()) return;
  fields.styleList->selectionModel()->setCurrentIndex(styles->index(nearest, 0), QItemSelectionModel::ClearAndSelect);
}

QFont PresetFont(const FontChoice& preset) {
  QFont font = QApplication::font();
  if (!preset.faceName.empty()) font.setFamilies({FromGbk(preset.faceName)});
  if (preset.pointSize > 0) font.setPointSize(preset.pointSize);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(preset.weight, 1, 1000)));
  font.setItalic(preset.italic);
  font.setUnderline(preset.underline);
  font.setStrikeOut(preset.strikeOut);
  return font;
}

// What the confirmed dialog shows: an empty face field is no face, an empty size field size 0. The
// dialog has no colour, so the preset's stays.
FontChoice ChosenFont(const QFontDialog& dialog, const FontDialogFields& fields, const FontChoice& preset) {
  const QFont font = dialog.selectedFont();
  FontChoice choice = preset;
  choice.faceName = fields.face != nullptr && fields.face->text().isEmpty() ? std::string() : ToGbk(font.family());
  choice.pointSize = fields.size != nullptr ? qRound(std::clamp(fields.size->text().toDouble(), 0.0, 32767.0))
                                            : qRound(font.pointSizeF());
  choice.weight = font.weight();
  choice.italic = font.italic();
  choice.underline = font.underline();
  choice.strikeOut = font.strikeOut();
  return choice;
}

}  // namespace

QtDialogHost::QtDialogHost() {
  if (QCoreApplication::instance() == nullptr) return;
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
  dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  QStringList nameFilters;
  for (const FileFilterEntry& entry : request.filters) nameFilters << QtNameFilter(entry);
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    dialog.selectNameFilter(nameFilters.value(std::clamp<qsizetype>(request.selectedFilter, 0, nameFilters.size() - 1)));
  }
  dialog.setDefaultSuffix(DefaultSuffix(request.defaultExt));
  if (!request.fileName.empty()) dialog.selectFile(FromGbk(request.fileName));

  while (dialog.exec() == QDialog::Accepted) {
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) continue;
    const QFileInfo chosen(path);
    if (request.pathMustExist && !chosen.absoluteDir().exists()) continue;
    if (!save && request.createPrompt && !chosen.exists() && !ConfirmCreation(path)) continue;
    return ToGbk(chosen.absoluteFilePath());
  }
  return std::nullopt;
}

// Before the first confirmed choice the preset has no face and no size, and the dialog shows none: a
// user who confirms without choosing one gets an empty face name and size 0.
std::optional<FontChoice> QtDialogHost::ShowFontDialog(const FontChoice& preset) {
  QFontDialog dialog(PresetFont(preset));
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setWindowTitle(QStringLiteral("字体"));
  const FontDialogFields fields = FindFontDialogFields(dialog);
  // The size goes first: Qt's dialog answers a new size text by selecting a row of its own.
  if (preset.pointSize <= 0) ClearChoice(fields.size, fields.sizeList);
  if (preset.faceName.empty()) {
    ClearChoice(fields.face, fields.faceList);
    ClearChoice(fields.style, fields.styleList);
  }
  QMetaObject::Connection faceChosen;
  if (fields.faceList != nullptr && fields.styleList != nullptr) {
    SelectNearestStyle(fields, preset.weight, preset.italic);
    faceChosen = QObject::connect(fields.faceList->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                                  [&fields, &preset] { SelectNearestStyle(fields, preset.weight, preset.italic); });
  }
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  QObject::disconnect(faceChosen);   // the fields go before the dialog's widgets do
  if (!confirmed) return std::nullopt;
  return ChosenFont(dialog, fields, preset);
}

void QtDialogHost::ShowMessageBox(const MessageBoxRequest& request) {
  const auto icon = request.icon == MessageBoxRequest::Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
  QMessageBox box(icon, FromGbk(request.title), FromGbk(request.text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace runtime
