// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/advanced/OnvifInfoBox.h"

#include "i18n/Language.h"
#include "i18n/OnvifWindowTexts.h"
#include "ui/common/NamedWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Index i ties field i, label i, grid row i, the caption at i in retranslate and the value at i in
// showInformation, so all five lists must keep the same order.
constexpr const char *kFieldNames[5] = {"edOnvifManufacturer", "edOnvifModel", "edOnvifFirmware", "edOnvifSerial",
                                        "edOnvifHardwareId"};
constexpr const char *kLabelNames[5] = {"lblOnvifManufacturer", "lblOnvifModel", "lblOnvifFirmware",
                                        "lblOnvifSerial", "lblOnvifHardwareId"};

} // namespace

OnvifInfoBox::OnvifInfoBox(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("OnvifInfoBox"));
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(3);
    for (int i = 0; i < 5; ++i) {
        // Labels go in column 0 and read-only fields in column 1, which takes all the extra width.
        m_labels[i] = ui::make<QLabel>(kLabelNames[i], this);
        m_fields[i] = ui::make<QLineEdit>(kFieldNames[i], this);
        m_fields[i]->setReadOnly(true);
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_fields[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    // The box is worded in the current language from the start, before any retranslate call.
    retranslate(lang::currentCode());
}

void OnvifInfoBox::retranslate(const QString &code)
{
    // The captions point into this local copy, which lives until the loop ends.
    const OnvifWindowTexts t = onvifWindowTexts(code);
    setTitle(t.informationTitle);
    const QString *captions[5] = {&t.manufacturer, &t.model, &t.firmware, &t.serial, &t.hardwareId};
    for (int i = 0; i < 5; ++i)
        m_labels[i]->setText(*captions[i]);
}

void OnvifInfoBox::showInformation(const onvif::DeviceInformation &d)
{
    const QString *values[5] = {&d.manufacturer, &d.model, &d.firmwareVersion, &d.serialNumber, &d.hardwareId};
    for (int i = 0; i < 5; ++i) {
        m_fields[i]->setText(*values[i]);
        // Putting the cursor at 0 makes a long value show its start rather than its end.
        m_fields[i]->setCursorPosition(0);
    }
}

void OnvifInfoBox::clear()
{
    // Only the values are emptied; the title and the captions stay.
    for (QLineEdit *f : m_fields)
        f->clear();
}
