// SPDX-License-Identifier: GPL-3.0-or-later
// The device information an ONVIF camera tells after a login
// (manufacturer, model, firmware, serial number, hardware id), shown on the
// advanced window's Others page while such a camera is selected.
#pragma once

#include "onvif/OnvifDeviceCalls.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;

class OnvifInfoBox final : public QGroupBox {
public:
    explicit OnvifInfoBox(QWidget *parent);

    void retranslate(const QString &code);
    // The fields of a camera whose details were read, or empty ones.
    void showInformation(const onvif::DeviceInformation &information);
    void clear();

private:
    QLabel *m_labels[5] = {};
    QLineEdit *m_fields[5] = {};
};
