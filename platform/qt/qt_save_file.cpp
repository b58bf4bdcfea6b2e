// The file dialog for a file to write, in the user's documents folder.
#include "platform/qt/qt_save_file.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zarvik::platform {

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

QString filterExtension(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<std::string> askSaveFile(QWidget* owner, std::string_view title, std::string_view suggestedName,
                                       std::string_view filter) {
    const QString filters = fromUtf8(filter);
    const QString extension = filterExtension(filters);
    QFileDialog dialog(owner, fromUtf8(title), QDir(documentsFolder()).filePath(fromUtf8(suggestedName)), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds it to a name without any, before it asks about replacing a file.
    dialog.setDefaultSuffix(extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QString chosen = dialog.selectedFiles().constFirst();
    // A name with another extension gets this one after it.
    if (!extension.isEmpty() && !chosen.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        chosen += QLatin1Char('.') + extension;
    return chosen.toStdString();
}

}  // namespace zarvik::platform
