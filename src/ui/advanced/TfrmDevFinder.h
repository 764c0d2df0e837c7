// The advanced window: the live list of every camera, its details pages and
// Apply. The main window embeds it and drives it through these calls.
#pragma once

#include "model/DevInfo.h"

#include <QWidget>

class TfrmDevFinder final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDevFinder(QWidget *parent = nullptr);
    ~TfrmDevFinder() override;

    // Bottom-bar actions of the main window.
    void btnsearchClick();
    void btnapplyClick();
    // Switches every text to a language code ("ENU", "KOREA", ...).
    void TransFerLan(const QString &code);
};
