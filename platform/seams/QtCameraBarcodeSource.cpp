/*
 * Runs the default camera into a video sink, emits each frame as a preview while running, and
 * decodes frames on a worker thread one at a time. The capture objects are built on the first
 * start that finds a camera and reused afterwards; stop only pauses the camera.
 */
#include "platform/seams/QtCameraBarcodeSource.h"

#include "platform/seams/BarcodeImageDecoder.h"

#include <QCamera>
#include <QCoreApplication>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>

QtCameraBarcodeSource::QtCameraBarcodeSource(QObject *parent) : CameraBarcodeSource(parent) {}

QtCameraBarcodeSource::~QtCameraBarcodeSource()
{
    stop();
}

bool QtCameraBarcodeSource::cameraExists()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void QtCameraBarcodeSource::start()
{
    // With no camera, start does nothing and the source stays not running.
    if (!cameraExists())
        return;
    if (!m_camera) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_sink = std::make_unique<QVideoSink>();
        m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        connect(m_sink.get(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) { frameArrived(frame); });
    }
    m_running = true;
    m_camera->start();
}

void QtCameraBarcodeSource::stop()
{
    m_running = false;
    if (m_camera)
        m_camera->stop();
}

void QtCameraBarcodeSource::frameArrived(const QVideoFrame &frame)
{
    if (!m_running)
        return;
    const QImage picture = frame.toImage();
    Q_EMIT previewFrame(picture);
    bool idle = false;
    // The atomic swap claims the single decode slot; the slot is released only on the UI thread
    // once the result is back.
    if (!m_decoding.compare_exchange_strong(idle, true))
        return; // one frame in flight; this one is dropped
    QPointer<QtCameraBarcodeSource> self(this);
    (void)QtConcurrent::run([self, picture] {
        const std::optional<DecodedBarcode> code = decodeBarcode(picture);
        // The result is queued to the application object's thread, and the QPointer check skips it
        // if the source was destroyed meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, code] {
                if (!self)
                    return;
                self->m_decoding = false;
                // A code decoded just after stop is dropped.
                if (code && self->m_running)
                    Q_EMIT self->barcodeScanned(code->text, code->format);
            },
            Qt::QueuedConnection);
    });
}
