#include "app/CamscoutApplication.h"

#include <exception>

CamscoutApplication::CamscoutApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool CamscoutApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &) {
        // Whatever the handler did before stays done; nothing is reported.
    } catch (...) {
    }
    return false;
}
