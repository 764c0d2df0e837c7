#include "sim/SimCamera.h"

// Not simulated yet.
SimCamera *createVornapSim(const SimCameraConfig &, SimLog, QObject *)
{
    return nullptr;
}

const char *vornapDemoCameras()
{
    return "[]";
}
