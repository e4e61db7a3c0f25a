/*
 * Stands in for a camera by reading one image file per start. It emits the picture as a preview
 * and any decoded code on the next event-loop pass.
 */
#include "platform/seams/ImageFileBarcodeSource.h"

#include "platform/Logging.h"
#include "platform/seams/BarcodeImageDecoder.h"

#include <QPointer>
#include <QTimer>

ImageFileBarcodeSource::ImageFileBarcodeSource(const QString &path, QObject *parent)
    : CameraBarcodeSource(parent), m_path(path)
{
}

void ImageFileBarcodeSource::start()
{
    m_running = true;
    // Each start bumps the generation, so a callback queued by an earlier start, or one outliving
    // a stop, returns without reporting.
    const quint64 generation = ++m_generation;
    // Reported on the next pass, like a camera that needs a moment to see the code.
    QTimer::singleShot(0, this, [this, generation] {
        if (!m_running || generation != m_generation)
            return;
        const QImage picture(m_path);
        if (picture.isNull()) {
            qCWarning(lcPlatform) << "scan picture cannot be read:" << m_path;
            return;
        }
        Q_EMIT previewFrame(picture);
        if (const std::optional<DecodedBarcode> code = decodeBarcode(picture))
            Q_EMIT barcodeScanned(code->text, code->format);
        else
            qCInfo(lcPlatform) << "no barcode found in" << m_path;
    });
}
