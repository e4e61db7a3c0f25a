#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>

#include <memory>

class DocumentPreviewController;

// What a preview shows: a number of items, each the path of a picture or PDF file (resources included).
class PreviewDataSource
{
public:
    virtual ~PreviewDataSource() = default;
    virtual int numberOfPreviewItemsInPreviewController(DocumentPreviewController *controller) = 0;
    virtual QString previewController(DocumentPreviewController *controller, int index) = 0;
};

// A full-screen preview of one item of its data source at a time (JPEG/PNG pictures and PDF documents),
// paged through the data source's items, closed by "完成".
class DocumentPreviewController : public ViewController
{
    Q_OBJECT

public:
    explicit DocumentPreviewController(QObject *parent = nullptr);
    ~DocumentPreviewController() override;

    void setDataSource(PreviewDataSource *dataSource) { m_dataSource = dataSource; }
    PreviewDataSource *dataSource() const { return m_dataSource; }
    int currentPreviewItemIndex() const { return m_current; }
    void setCurrentPreviewItemIndex(int index);
    // The path of the item shown.
    QString currentItemPath() const { return m_currentPath; }
    int itemCount() const;
    void showNext();
    void showPrevious();
    void reloadData();

    void loadView() override;
    void viewWillAppear(bool animated) override;

    QLabel *titleLabel() const { return m_title; }

private:
    void showItem();

    PreviewDataSource *m_dataSource = nullptr;
    int m_current = 0;
    QString m_currentPath;
    std::unique_ptr<QPdfDocument> m_document;
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_counter;
    QPointer<QLabel> m_missing;
    QPointer<UIImageView> m_image;
    QPointer<QPdfView> m_pdf;
    QPointer<UIButton> m_prev;
    QPointer<UIButton> m_next;
};
