#pragma once

#include "platform/seams/CameraBarcodeSource.h"

// A camera for machines without one: each start reads the code in one picture file and reports it.
class ImageFileBarcodeSource : public CameraBarcodeSource
{
    Q_OBJECT

public:
    explicit ImageFileBarcodeSource(const QString &path, QObject *parent = nullptr);
    bool isAvailable() const override { return true; }
    void start() override;
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }
    QString path() const { return m_path; }

private:
    QString m_path;
    bool m_running = false;
    quint64 m_generation = 0;
};
