// The save dialog of the export. Tests answer it in place of a person.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file the user chose, preset to defaultName; empty when cancelled.
QString chooseExportFile(QWidget *owner, const QString &title, const QString &defaultName);

// Answers the dialog for tests (the function gets the preset name); an
// empty function restores the real dialog.
void setExportFileChooser(std::function<QString(const QString &defaultName)> chooser);
