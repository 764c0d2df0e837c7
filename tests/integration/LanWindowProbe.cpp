/*
 * Reads and drives the advanced window through its list view's model and through child widgets
 * found by object name. Rows are read in the model's row order. Each row's family and MAC come
 * from a TDevInfo pointer the model hands out as an integer under RecordRole. A row without one
 * keeps family 0 and an empty MAC. Clicks and typing go through QTest, so the window reacts as it
 * does to real input.
 */
#include "LanWindowProbe.h"

#include "discovery/DeviceListModel.h"
#include "model/MacText.h"
#include "ui/advanced/TfrmDevFinder.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace lanwin {

namespace {

// The list's columns in the short row form: caption, name, address.
constexpr int kNameColumn = 1;
constexpr int kAddressColumn = 2;

// Searches the finder's descendants for a widget of type W with this object name.
template <class W>
W *child(const TfrmDevFinder &finder, const char *name)
{
    return finder.findChild<W *>(QLatin1String(name));
}

} // namespace

QList<ShownRow> shownRows(const TfrmDevFinder &finder)
{
    QList<ShownRow> out;
    const QAbstractItemModel *m = finder.listView()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        ShownRow row;
        row.viewRow = r;
        row.caption = m->index(r, 0).data().toString();
        row.name = m->index(r, kNameColumn).data().toString();
        row.ip = m->index(r, kAddressColumn).data().toString();
        // RecordRole carries the record's address as a quintptr. A row whose role holds nothing
        // converts to 0, and that gives a null pointer here.
        const auto *record =
            reinterpret_cast<const TDevInfo *>(m->index(r, 0).data(DeviceListModel::RecordRole).value<quintptr>());
        if (record) {
            row.family = record->nDevType;
            row.mac = record->szMac;
        }
        out.append(row);
    }
    return out;
}

QList<ShownRow> rowsOf(const TfrmDevFinder &finder, qint32 family, const QString &mac)
{
    QList<ShownRow> out;
    // Every match is kept, so a caller can tell a camera shown twice from one shown once.
    for (const ShownRow &row : shownRows(finder))
        if (row.family == family && NormalizeMac(row.mac) == NormalizeMac(mac))
            out.append(row);
    return out;
}

QString describe(const ShownRow &row)
{
    return QStringLiteral("\"%1\" %2 (%3)").arg(row.caption, row.ip, row.mac);
}

QString describe(const QList<ShownRow> &rows)
{
    if (rows.isEmpty())
        return QStringLiteral("no row");
    QStringList parts;
    for (const ShownRow &row : rows)
        parts.append(describe(row));
    return parts.join(QStringLiteral(", "));
}

void clickRow(TfrmDevFinder &finder, int viewRow)
{
    QTreeView *view = finder.listView();
    const QModelIndex index = view->model()->index(viewRow, 0);
    // The row is scrolled into view first, because a row outside the viewport has no visible
    // rectangle to click.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Selecting all first makes the typed text replace the old contents rather than add to them.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

ShownDetails shownDetails(const TfrmDevFinder &finder)
{
    // The braces fill ShownDetails in field order: ip, name, port.
    return {child<QLineEdit>(finder, "edtip")->text(), child<QLineEdit>(finder, "edtname")->text(),
            child<QSpinBox>(finder, "httpport")->value()};
}

QString describe(const ShownDetails &details)
{
    // The port is an int, so it is filled by a second arg call after the two strings.
    return QStringLiteral("edtip \"%1\", edtname \"%2\", httpport %3").arg(details.ip, details.name).arg(details.port);
}

QStringList tabCaptions(const TfrmDevFinder &finder)
{
    QStringList out;
    const auto *tabs = child<QTabWidget>(finder, "PageControl1");
    // Reads each tab's text by index, left to right.
    for (int i = 0; i < tabs->count(); ++i)
        out.append(tabs->tabText(i));
    return out;
}

} // namespace lanwin
