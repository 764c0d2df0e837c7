// The wizard's drawings: the camera wired through a router, wired straight
// to the computer, the lights of its network socket when the cable is
// right, and the sticker on its case that carries the machine number.
#pragma once

class QWidget;

enum class ConnectPicture { ThroughRouter, Direct, PortLights, MachineLabel };

// A widget that draws the picture scaled to its size, keeping its shape.
QWidget *connectPictureWidget(ConnectPicture picture, QWidget *parent);
