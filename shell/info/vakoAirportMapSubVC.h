#pragma once

#include "shell/info/DocumentPreviewController.h"

#include <QObject>

// A preview data source offering the one airport map kept as a PDF document, "hk_airport".
class vakoAirportMapSubVC : public QObject, public PreviewDataSource
{
    Q_OBJECT

public:
    using QObject::QObject;

    int numberOfPreviewItemsInPreviewController(DocumentPreviewController *controller) override;
    QString previewController(DocumentPreviewController *controller, int index) override;
};
