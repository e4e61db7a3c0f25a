#pragma once

#include "platform/seams/CameraBarcodeSource.h"

#include <QPointer>

#include <atomic>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

// The device camera: frames are decoded off the UI thread, one at a time (frames arriving meanwhile are
// dropped); each code read is reported while the source runs.
class QtCameraBarcodeSource : public CameraBarcodeSource
{
    Q_OBJECT

public:
    explicit QtCameraBarcodeSource(QObject *parent = nullptr);
    ~QtCameraBarcodeSource() override;

    // True when the system has a camera.
    static bool cameraExists();
    bool isAvailable() const override { return cameraExists(); }
    void start() override;
    void stop() override;
    bool isRunning() const override { return m_running; }

private:
    void frameArrived(const QVideoFrame &frame);

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    bool m_running = false;
    std::atomic<bool> m_decoding{false};
};
