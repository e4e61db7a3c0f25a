#include "shell/info/DocumentPreviewController.h"

#include <QFont>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QVBoxLayout>

namespace
{
UIButton *barButton(const QString &title, QWidget *parent)
{
    auto *b = new UIButton(parent);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setBackgroundColor(QColor(255, 255, 255, 40));
    b->setCornerRadius(5);
    b->setMinimumSize(64, 32);
    // The size of the labels around it: the platform's default reads too small at arm's length.
    QFont f = b->font();
    f.setPixelSize(15);
    b->setTitleFont(f);
    return b;
}
} // namespace

DocumentPreviewController::DocumentPreviewController(QObject *parent) : ViewController(QString(), parent)
{
    setTitle(QStringLiteral("预览"));
}

DocumentPreviewController::~DocumentPreviewController()
{
    // The page view must not outlive the document it shows.
    if (isViewLoaded())
        delete view();
}

void DocumentPreviewController::loadView()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("DocumentPreview"));
    w->resize(logicalSize());
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("QWidget#DocumentPreview { background: #111; }"));
    auto *root = new QVBoxLayout(w);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *bar = new QWidget(w);
    bar->setFixedHeight(48);
    bar->setStyleSheet(QStringLiteral("background: #222a36;"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 6, 10, 6);
    auto *done = barButton(QStringLiteral("完成"), bar);
    done->setObjectName(QStringLiteral("doneButton"));
    connect(done, &QAbstractButton::clicked, this, [this] { dismissViewControllerAnimated(true); });
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("previewTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color: white; font-size: 17px; font-weight: bold;"));
    m_prev = barButton(QStringLiteral("◀"), bar);
    m_prev->setObjectName(QStringLiteral("previousItem"));
    m_next = barButton(QStringLiteral("▶"), bar);
    m_next->setObjectName(QStringLiteral("nextItem"));
    m_counter = new QLabel(bar);
    m_counter->setStyleSheet(QStringLiteral("color: #c8d6ea; font-size: 14px;"));
    connect(m_prev, &QAbstractButton::clicked, this, [this] { showPrevious(); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { showNext(); });
    row->addWidget(done);
    row->addWidget(m_title, 1);
    row->addWidget(m_counter);
    row->addWidget(m_prev);
    row->addWidget(m_next);
    root->addWidget(bar);

    m_image = new UIImageView(w);
    m_image->setContentMode(UIImageView::ContentMode::ScaleAspectFit);
    root->addWidget(m_image, 1);
    m_pdf = new QPdfView(w);
    m_pdf->setPageMode(QPdfView::PageMode::MultiPage);
    m_pdf->setZoomMode(QPdfView::ZoomMode::FitInView);
    // A page fitted in the view never needs sideways scrolling. The view's fit leaves room for the page
    // spacing only, not for margins above and below: with those margins a page fitted to the height is
    // always a few points too tall, its scroll bar comes and goes, each change resizes the page, and the
    // view lays itself out again forever. Without them a single page always fits.
    m_pdf->setDocumentMargins(QMargins(6, 0, 6, 0));
    m_pdf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pdf->hide();
    root->addWidget(m_pdf, 1);
    m_missing = new QLabel(QStringLiteral("无法显示此文件"), w);
    m_missing->setAlignment(Qt::AlignCenter);
    m_missing->setStyleSheet(QStringLiteral("color: #c8d6ea; font-size: 18px;"));
    m_missing->hide();
    root->addWidget(m_missing, 1);
    setView(w);
}

void DocumentPreviewController::viewWillAppear(bool)
{
    showItem();
}

int DocumentPreviewController::itemCount() const
{
    return m_dataSource
               ? m_dataSource->numberOfPreviewItemsInPreviewController(const_cast<DocumentPreviewController *>(this))
               : 0;
}

void DocumentPreviewController::setCurrentPreviewItemIndex(int index)
{
    m_current = qMax(0, index);
    if (isViewLoaded())
        showItem();
}

void DocumentPreviewController::showNext()
{
    if (m_current + 1 < itemCount())
        setCurrentPreviewItemIndex(m_current + 1);
}

void DocumentPreviewController::showPrevious()
{
    if (m_current > 0)
        setCurrentPreviewItemIndex(m_current - 1);
}

void DocumentPreviewController::reloadData()
{
    if (isViewLoaded())
        showItem();
}

void DocumentPreviewController::showItem()
{
    const int count = itemCount();
    m_current = qBound(0, m_current, qMax(0, count - 1));
    m_currentPath = count > 0 ? m_dataSource->previewController(this, m_current) : QString();
    m_title->setText(QFileInfo(m_currentPath).completeBaseName());
    m_counter->setText(count > 0 ? QStringLiteral("%1 / %2").arg(m_current + 1).arg(count) : QString());
    m_prev->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < count);

    m_pdf->setDocument(nullptr);
    m_document.reset();
    m_image->setImage(QImage());
    bool shown = false;
    if (m_currentPath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        auto document = std::make_unique<QPdfDocument>();
        if (document->load(m_currentPath) == QPdfDocument::Error::None && document->pageCount() > 0) {
            // One page fits and needs no scroll bar; several need one, kept in place so that it never
            // changes the width the pages are fitted to.
            m_pdf->setVerticalScrollBarPolicy(document->pageCount() > 1 ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
            m_document = std::move(document);
            m_pdf->setDocument(m_document.get());
            shown = true;
        }
        m_pdf->setVisible(shown);
        m_image->hide();
    } else if (!m_currentPath.isEmpty()) {
        const QImage picture = QImageReader(m_currentPath).read();
        shown = !picture.isNull();
        m_image->setImage(picture);
        m_image->setVisible(shown);
        m_pdf->hide();
    } else {
        m_image->hide();
        m_pdf->hide();
    }
    m_missing->setVisible(!shown);
}
