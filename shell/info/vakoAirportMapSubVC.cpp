/*
 * Offers a preview exactly one item, the hk_airport PDF resource, whatever index it asks for.
 */
#include "shell/info/vakoAirportMapSubVC.h"

#include "shell/info/InfoRows.h"

int vakoAirportMapSubVC::numberOfPreviewItemsInPreviewController(DocumentPreviewController *)
{
    return 1;
}

QString vakoAirportMapSubVC::previewController(DocumentPreviewController *, int)
{
    return InfoRows::mapResourcePath(QStringLiteral("hk_airport"));
}
