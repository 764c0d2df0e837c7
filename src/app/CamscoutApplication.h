// The window program's application object. An exception that escapes an
// event handler ends that handler only: the program goes on.
#pragma once

#include <QApplication>

class CamscoutApplication final : public QApplication {
    Q_OBJECT
public:
    CamscoutApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
