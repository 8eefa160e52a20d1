#include "ui/dialogs/FileDialogs.h"
#include <QApplication>
#include <QFileDialog>
#include <QStringList>

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        out << (description.contains('(') ? description : description + " (" + pattern + ")");
    }
    return out.join(";;");
}

QString RunFileDialog(Seams::FileDialogKind kind, const QString& filter, const QString& fileName)
{
    QWidget* owner = QApplication::activeWindow();
    const QString qtFilter = QtFileFilter(filter);
    // The open dialog offers existing files only; the save dialog asks before replacing a
    // file and lets the user name a new one.
    if (kind == Seams::FileDialogKind::Open)
        return QFileDialog::getOpenFileName(owner, QString(), fileName, qtFilter);
    return QFileDialog::getSaveFileName(owner, QString(), fileName, qtFilter);
}
