#pragma once

#include <QImage>

class MainFrameServices;
class ViewController;

// The QR popup of both order screens: the picture as the whole view of a plain controller, faded in
// over the main frame, closed by a tap beside it. No buttons. Answers the controller shown (owned by the
// main frame's popup presenter), or null without a main frame.
namespace OrderQrPopup
{
ViewController *show(MainFrameServices *mainFrame, const QImage &picture);
} // namespace OrderQrPopup
