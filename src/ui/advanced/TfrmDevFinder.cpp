#include "ui/advanced/TfrmDevFinder.h"

// Placeholder until the advanced window is built: an empty panel.
TfrmDevFinder::TfrmDevFinder(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDevFinder"));
}

TfrmDevFinder::~TfrmDevFinder() = default;

void TfrmDevFinder::btnsearchClick() {}
void TfrmDevFinder::btnapplyClick() {}
void TfrmDevFinder::TransFerLan(const QString &) {}
