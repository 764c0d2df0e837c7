// Plain-text tables for a terminal: columns measured by how wide their texts
// show (a Korean or Chinese character takes two cells), not by how many
// characters they hold.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Cells a text takes in a terminal: 2 for East Asian wide characters, 0 for
// combining marks, 1 otherwise.
int displayWidth(const QString &text);

// The lines, first the headers, as columns two blanks apart; each line ends
// in "\n" and has no trailing blanks.
QString formatTable(const QList<QStringList> &lines);
