/*
 * Shows Qt's file dialogs for the file service. Opening and saving share runDialog, which differs
 * only in accept mode and in whether the file must already exist. The result is the chosen path
 * with native separators, or nothing when the dialog is cancelled.
 */
#include "platform/ui/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace platform {
namespace {

std::optional<QString> runDialog(QFileDialog::AcceptMode mode, const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(
        mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // qtNameFilters returns one ";;"-joined string, and splitting it back gives the list that
    // setNameFilters takes.
    dialog.setNameFilters(qtNameFilters(request.filter).split(QStringLiteral(";;")));
    const QDir initial(request.initialDir);
    // An empty or missing initial directory keeps the dialog's default.
    if (!request.initialDir.isEmpty() && initial.exists())
        dialog.setDirectory(initial);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace

QString qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps over name and pattern pairs; a trailing name without patterns is dropped, so "A|*.a|B"
    // gives only "A (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'));
        // "*.*" means every file; on Linux it would hide the names without a dot.
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        // "Other|*.b;*.c" becomes "Other (*.b *.c)".
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtFileDialogs::chooseFileToOpen(const FileDialogRequest& request)
{
    return runDialog(QFileDialog::AcceptOpen, request);
}

std::optional<QString> QtFileDialogs::chooseFileToSave(const FileDialogRequest& request)
{
    return runDialog(QFileDialog::AcceptSave, request);
}

} // namespace platform
