/*
 * Chooses the application's barcode source at start-up and serves it through instance(). When
 * nothing is installed, instance() falls back to a static source that has no camera.
 */
#include "platform/seams/CameraBarcodeSource.h"

#include "platform/seams/ImageFileBarcodeSource.h"
#include "platform/seams/QtCameraBarcodeSource.h"

#include <QCoreApplication>

#include <memory>

namespace
{
CameraBarcodeSource *g_source = nullptr;
}

CameraBarcodeSource *CameraBarcodeSource::instance()
{
    static NoCameraBarcodeSource none;
    return g_source ? g_source : &none;
}

void CameraBarcodeSource::setInstance(CameraBarcodeSource *source)
{
    g_source = source;
}

void CameraBarcodeSource::installDefault(const QStringList &arguments)
{
    // Holds what installDefault makes, and each call replaces and frees the earlier one; a source
    // installed with setInstance is not owned here.
    static std::unique_ptr<CameraBarcodeSource> installed;
    QString picture = qEnvironmentVariable("VAKO_SCAN_IMAGE");
    const qsizetype at = arguments.indexOf(QStringLiteral("--scan-image"));
    if (at >= 0 && at + 1 < arguments.size())
        picture = arguments.at(at + 1);
    if (!picture.isEmpty())
        installed = std::make_unique<ImageFileBarcodeSource>(picture);
    else if (QtCameraBarcodeSource::cameraExists())
        installed = std::make_unique<QtCameraBarcodeSource>();
    else
        installed.reset();
    setInstance(installed.get());
}
