/*
 * Asks for the export file: a chooser set by tests answers with the preset name, or else a save
 * dialog opens on that name.
 */
#include "ui/advanced/ExportFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {
// Shared by every call; while empty, the real dialog is used.
std::function<QString(const QString &)> g_chooser;
}

QString chooseExportFile(QWidget *owner, const QString &title, const QString &defaultName)
{
    if (g_chooser)
        return g_chooser(defaultName);
    // The user's documents folder, not wherever the program was started.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents folder, the home folder is used.
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QFileDialog::getSaveFileName(owner, title, QDir(folder).filePath(defaultName));
}

void setExportFileChooser(std::function<QString(const QString &)> chooser)
{
    g_chooser = std::move(chooser);
}
