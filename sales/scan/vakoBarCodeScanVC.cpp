/*
 * Runs the barcode scan screen. loadView builds a full-size camera preview with a scan frame on
 * top and a hidden result box, and appearing or disappearing starts or stops the reader.
 * startReader queues the source's result and preview signals onto this object and starts it, and
 * stopReader clears m_scanning, stops the source and drops both connections. The first result
 * while scanning stops the reader, is parsed as a product when a shopping screen is the
 * dispatcher, and is shown in the result box. From there, rescanning restarts the reader, and
 * adding to the cart or closing leaves the screen.
 */
#include "sales/scan/vakoBarCodeScanVC.h"

#include "platform/frame/MainFrameServices.h"
#include "platform/seams/CameraBarcodeSource.h"
#include "platform/seams/SoundPlayer.h"
#include "platform/ui/SelectionDragEnds.h"
#include "platform/ui/UIButton.h"
#include "sales/SalesWidgets.h"
#include "sales/scan/BarcodeFormatName.h"
#include "sales/vakoShoppingVC.h"

#include <QLabel>
#include <QPlainTextEdit>

vakoBarCodeScanVC::vakoBarCodeScanVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("扫描条码"));
}

vakoBarCodeScanVC::~vakoBarCodeScanVC()
{
    stopReader();
}

// A source set with setCapture is used first. When none was set, or the one set has been destroyed
// (the QPointer then reads null), the installed instance is used.
CameraBarcodeSource *vakoBarCodeScanVC::capture() const
{
    return m_capture ? m_capture.data() : CameraBarcodeSource::instance();
}

void vakoBarCodeScanVC::loadView()
{
    auto *v = new QWidget;
    v->resize(logicalSize());
    v->setObjectName(QStringLiteral("scanner"));
    v->setAttribute(Qt::WA_StyledBackground, true);
    v->setStyleSheet(QStringLiteral("#scanner { background: black; }"));

    m_preview = new QLabel(v); // the camera's picture fills the view
    m_preview->setGeometry(v->rect());
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setScaledContents(false);

    m_scanFrame = new QLabel(v);
    // The frame (262,184, 500x400) and the result box (212,134, 600x500) share the same centre,
    // (512, 384).
    m_scanFrame->setGeometry(262, 184, 500, 400);
    m_scanFrame->setAlignment(Qt::AlignCenter);
    m_scanFrame->setStyleSheet(
        QStringLiteral("QLabel { border: 4px solid rgba(255, 255, 255, 128); color: white; font-size: 22px; }"));

    m_resultBox = new QWidget(v);
    m_resultBox->setGeometry(212, 134, 600, 500);
    m_resultBox->setObjectName(QStringLiteral("resultBox"));
    m_resultBox->setAttribute(Qt::WA_StyledBackground, true);
    m_resultBox->setStyleSheet(
        QStringLiteral("#resultBox { background: rgba(20, 20, 20, 230); border-radius: 30px; }"));
    m_decodedLabel = new SelectionDragEnds<QPlainTextEdit>(m_resultBox);
    m_decodedLabel->setGeometry(40, 36, 520, 340);
    m_decodedLabel->setReadOnly(true);
    m_decodedLabel->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; border: none; color: white; font-size: 18px; }"));
    m_btnRescan =
        SalesWidgets::button(m_resultBox, QRect(40, 410, 240, 54), QStringLiteral("重新扫描"), QColor(90, 90, 90), 8);
    m_btnCart = SalesWidgets::button(m_resultBox, QRect(320, 410, 240, 54), QStringLiteral("加入购物车"),
                                     QColor(196, 120, 20), 8);
    m_resultBox->hide();

    m_btnClose = SalesWidgets::button(v, QRect(884, 30, 110, 44), QStringLiteral("关闭"), QColor(60, 60, 60), 8);

    connect(m_btnCart, &QAbstractButton::clicked, this, [this] { addToCart(); });
    connect(m_btnRescan, &QAbstractButton::clicked, this, [this] { reScan(); });
    connect(m_btnClose, &QAbstractButton::clicked, this, [this] { close(); });
    setView(v);
}

void vakoBarCodeScanVC::viewDidLoad()
{
    // Shown as a tab there is no cart to add to.
    m_btnCart->setVisible(!m_dispatcher.isNull());
    // Without a camera the frame carries a notice instead of staying empty; viewWillAppear still
    // calls startReader.
    if (!capture()->isAvailable())
        m_scanFrame->setText(QStringLiteral("未找到摄像头"));
}

void vakoBarCodeScanVC::viewWillAppear(bool)
{
    startReader();
}

void vakoBarCodeScanVC::viewWillDisappear(bool)
{
    stopReader();
}

void vakoBarCodeScanVC::startReader()
{
    CameraBarcodeSource *source = capture();
    // The result connection also serves as the flag: while it is valid, another start does not
    // connect a second time, which would deliver each result twice.
    if (!m_results) {
        // Sources may report from any thread: the result is handled on this screen's thread, and dropped
        // when it arrives after the reader was stopped.
        m_results = connect(
            source, &CameraBarcodeSource::barcodeScanned, this,
            [this](const QString &text, const QString &format) { resultArrived(text, format); }, Qt::QueuedConnection);
        m_frames = connect(
            source, &CameraBarcodeSource::previewFrame, this,
            [this](const QImage &frame) {
                // Frames that arrive before loadView created the label are ignored.
                // KeepAspectRatioByExpanding covers the whole label, and with scaling off and
                // centred alignment, the part of a differently shaped frame that overflows is cut
                // off at both sides.
                if (m_preview)
                    m_preview->setPixmap(QPixmap::fromImage(
                        frame.scaled(m_preview->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
            },
            Qt::QueuedConnection);
    }
    m_scanning = true;
    source->start();
}

void vakoBarCodeScanVC::stopReader()
{
    m_scanning = false;
    // This runs from the destructor, disappearing, rescanning, a result and closing, so it is
    // often called with nothing connected; disconnecting an empty connection does nothing.
    if (CameraBarcodeSource *source = capture())
        source->stop();
    disconnect(m_results);
    disconnect(m_frames);
    // Cleared so the next startReader sees no connection and connects afresh.
    m_results = {};
    m_frames = {};
}

QString vakoBarCodeScanVC::displayForResult(const QString &text, const QString &format,
                                            const std::optional<ShoppingItem> &product, bool withShop)
{
    // With a shop and a parsed product, the content lists the product number, the name and each
    // segment on its own line. For example, pid P1, name Tea and segs [a, b] give "P1\nTea\na\nb".
    // Otherwise the raw text is shown.
    QString content = text;
    if (withShop && product)
        content = QStringLiteral("%1\n%2\n%3").arg(product->pid, product->name, product->segs.join(u'\n'));
    return QStringLiteral("扫描成功！\n\n条码格式：%1 \n\n内容：\n%2").arg(barcodeFormatName(format), content);
}

void vakoBarCodeScanVC::resultArrived(const QString &text, const QString &format)
{
    // A second result queued behind the first finds the flag already cleared by stopReader, so the
    // box keeps the first code read.
    if (!m_scanning)
        return;
    stopReader();
    // Parsed only with a shopping screen behind it; with withShop false, displayForResult ignores
    // the product.
    if (m_dispatcher)
        m_productInfo = vakoShoppingVC::parseItem(text);
    m_decodedLabel->setPlainText(displayForResult(text, format, m_productInfo, !m_dispatcher.isNull()));
    SoundPlayer::instance()->playSystemSound(QStringLiteral("scanOK"), QStringLiteral("wav"));
    m_resultBox->show();
    m_resultBox->raise();
    m_scanFrame->hide();
}

void vakoBarCodeScanVC::reScan(QObject *)
{
    m_resultBox->hide();
    m_scanFrame->show();
    // Stopping first drops any connections, so startReader connects anew and sets m_scanning
    // again.
    stopReader();
    startReader();
}

void vakoBarCodeScanVC::addToCart(QObject *)
{
    // Without a dispatcher the cart button is hidden (see viewDidLoad), and this only closes.
    if (m_dispatcher)
        m_dispatcher->addItemToCart(m_productInfo);
    close();
}

void vakoBarCodeScanVC::close(QObject *)
{
    stopReader();
    if (m_dispatcher) {
        if (QWidget *loading = m_dispatcher->loadingView())
            loading->hide();
        // The main frame presented it: dismissing goes to the presenter.
        dismissViewControllerAnimated(true);
        return;
    }
    // As a tab it hands back to the main frame through the delegate. With neither a dispatcher nor
    // a delegate set, closing only stops the reader.
    if (m_delegate)
        m_delegate->switchBack(this);
}
