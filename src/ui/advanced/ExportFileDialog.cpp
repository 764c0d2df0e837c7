#include "ui/advanced/ExportFileDialog.h"

#include <QFileDialog>

namespace {
std::function<QString(const QString &)> g_chooser;
}

QString chooseExportFile(QWidget *owner, const QString &defaultName)
{
    if (g_chooser)
        return g_chooser(defaultName);
    return QFileDialog::getSaveFileName(owner, QString(), defaultName);
}

void setExportFileChooser(std::function<QString(const QString &)> chooser)
{
    g_chooser = std::move(chooser);
}
