#include "platform/seams/CameraBarcodeSource.h"

namespace {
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
