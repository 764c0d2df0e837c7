// The export: the rows, in the order the list shows them, written as
// tab-separated lines to a file the user picks.
#include "ui/advanced/TfrmDevFinder.h"

#include "camera/ExportList.h"
#include "discovery/DeviceListModel.h"
#include "ui/advanced/DeviceSortProxy.h"
#include "ui/advanced/ExportFileDialog.h"
#include "ui/common/UserDialogs.h"

#include <QPushButton>
#include <QSaveFile>

void TfrmDevFinder::spbExportClick()
{
    // The dialog is titled as the button that opened it.
    const QString title = spbExport->text().remove(u'&');
    const QString path = chooseExportFile(this, title, QStringLiteral("ipcam.txt"));
    if (path.isEmpty())
        return;

    QList<TDevInfo> records;
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        if (const TDevInfo *info = m_model->record(m_proxy->mapToSource(m_proxy->index(r, 0)).row()))
            records.append(*info);
    const QByteArray content = exportFileContent(records);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        UserDialogs::current().showMsg(this, file.errorString(), m_messages.warningCaption, QMessageBox::Warning);
}
