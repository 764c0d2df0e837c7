// Finds Vornap cameras, asks a selected camera for its other parameters and
// versions, keeps the rows' records current with the answers, and writes a
// camera's device parameters. Everything goes out from local port 10111 as a
// broadcast to port 6801; the cameras answer to 10111.
#pragma once

#include "discovery/Searcher.h"
#include "discovery/vornap/VornapCodec.h"

#include <deque>
#include <memory>

class UdpEndpoint;

class TMYSearchVornap final : public Searcher {
    Q_OBJECT
public:
    TMYSearchVornap(DeviceListModel *list, quint16 port, QObject *parent = nullptr);
    ~TMYSearchVornap() override;

    void ScanDev() override;

    // The three queries about one camera. Each goes out after the pause that
    // follows the previous query (10 ms after the other-parameters query,
    // 100 ms after each version query), paced by timers so that the event
    // loop keeps running.
    void GetOtherParams(const TDevInfo &dev, quint16 cmd = vornap::kCmdOtherParams);
    void GetSoftVersion(const TDevInfo &dev, quint16 cmd = vornap::kCmdSoftVersion);
    void GetWebUIVersion(const TDevInfo &dev, quint16 cmd = vornap::kCmdWebUIVersion);
    // The three queries in their order, as selecting a row asks them.
    void requestDetails(const TDevInfo &dev);

    // Broadcasts the write command with the camera's current block and the
    // new block. The camera does not confirm: Sent, or Failed when the
    // datagram could not leave.
    ApplyResult ModifyDevParams(const TDevInfo &oldinfo, const TDevInfo &newinfo,
                                quint16 cmd = vornap::kCmdModify);

    // Announces a firmware upgrade to the camera with this MAC (twelve hex
    // digits). Only the file's size is read, never its contents. False when
    // the file is missing or unreadable, the MAC malformed or the send failed.
    bool UpgradeDev(const QString &mac, const QString &filename);

    // Decodes one datagram. True only for a valid search reply, which fills
    // dev; query replies update the rows here and give false.
    bool GetVornapInfo(const QByteArray &rcvmsg, TDevInfo &dev);

    void applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login, int waitMs,
                       ApplyDone done) override;
    const RowRules &rowRules() const override;

    static const RowRules &rules();

signals:
    // A row's record was changed by a query reply. Emitted synchronously;
    // the record lives as long as its row.
    void deviceRecordChanged(PTDevInfo record);

private:
    void onDatagram(const QByteArray &data, uint interfaceIndex);
    // Row updates from the query replies; they never add a row.
    void addItem2(const TDevInfo &reply);
    void AddItem3(const TDevInfo &reply);
    void AddItem4(const TDevInfo &reply);
    // The row at index row, if it still holds this family's record of mac.
    PTDevInfo matchingRecord(int row, const QString &mac) const;

    void enqueue(const QByteArray &request, uint interfaceIndex, int pauseAfterMs);
    void sendNext();

    struct PendingQuery {
        QByteArray request;
        uint interfaceIndex; // where the camera was heard; 0 unknown
        int pauseAfterMs;
    };

    quint16 m_port;
    std::shared_ptr<UdpEndpoint> m_udp;
    std::deque<PendingQuery> m_queries;
    bool m_pausing = false;
};
