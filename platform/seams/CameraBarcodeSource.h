#pragma once

#include <QImage>
#include <QObject>

// Live camera scanning of 1-D and 2-D codes. Each code read arrives as barcodeScanned() with its text and
// the name of its format ("QRCode", "EAN-13", ...), from whatever thread the source reads on; a camera
// also hands out what it sees as previewFrame().
class CameraBarcodeSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool isAvailable() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    static CameraBarcodeSource *instance();
    // Installs a source (not owned); nullptr restores the default, which has no camera.
    static void setInstance(CameraBarcodeSource *source);
    // The application's source at start-up: a picture file ("--scan-image FILE" or VAKO_SCAN_IMAGE) read at
    // each start, else the camera when the system has one, else none.
    static void installDefault(const QStringList &arguments);

Q_SIGNALS:
    void barcodeScanned(const QString &text, const QString &format);
    void previewFrame(const QImage &frame);
};

// A source without a camera: never available, never reads anything.
class NoCameraBarcodeSource : public CameraBarcodeSource
{
    Q_OBJECT

public:
    using CameraBarcodeSource::CameraBarcodeSource;
    bool isAvailable() const override { return false; }
    void start() override {}
    void stop() override {}
    bool isRunning() const override { return false; }
};

// A source a test feeds codes into; codes reach listeners only while it runs.
class FakeCameraBarcodeSource : public CameraBarcodeSource
{
    Q_OBJECT

public:
    using CameraBarcodeSource::CameraBarcodeSource;
    bool isAvailable() const override { return true; }
    void start() override { m_running = true; }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }
    void scan(const QString &text, const QString &format = QStringLiteral("QRCode"))
    {
        if (m_running)
            Q_EMIT barcodeScanned(text, format);
    }

private:
    bool m_running = false;
};
