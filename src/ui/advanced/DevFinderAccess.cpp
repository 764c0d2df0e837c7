// SPDX-License-Identifier: GPL-3.0-or-later
// The access addresses of the selected camera follow its record: when the
// camera answers with a new address (after an Apply), the inner and outer
// addresses show it at once. The editable fields stay as the user left them.
#include "ui/advanced/TfrmDevFinder.h"

#include "discovery/DeviceListModel.h"
#include "ui/advanced/AccessAddresses.h"

#include <QLineEdit>
#include <QPushButton>

void TfrmDevFinder::selectedRowUpdated(int sourceRow)
{
    const PTDevInfo record = selectedRecord();
    if (!record || m_model->record(sourceRow) != record)
        return;
    edtnetin->setText(innerAccessAddress(*record));
    edtnetin->setCursorPosition(0);
    const bool outer = composeOuterAddress(*record);
    btnopenout->setEnabled(outer);
    btncheckout->setEnabled(outer);
}
