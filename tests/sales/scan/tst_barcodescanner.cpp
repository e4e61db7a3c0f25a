// The barcode scanner on the camera seam: results as products or as read, the cart and its alert, no
// reading until a rescan, closing, results from another thread while it closes, and the picture-file
// source reading codes drawn by zxing's writer.
#include "platform/seams/CameraBarcodeSource.h"
#include "platform/seams/ImageFileBarcodeSource.h"
#include "platform/seams/SoundPlayer.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "sales/scan/BarcodeFormatName.h"
#include "sales/scan/vakoBarCodeScanVC.h"
#include "sales/shopping/ShoppingItem.h"
#include "sales/vakoShoppingVC.h"
#include "tests/sales/SalesFrame.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

namespace
{
const QString kScarf = QStringLiteral("01|真丝围巾|6901234567890|A|0,398-28000;0,698-15000");

// A source that reports from whatever thread calls report(), running or not (the scanner must cope).
class ThreadedSource : public CameraBarcodeSource
{
public:
    bool isAvailable() const override { return true; }
    void start() override { m_running = true; }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }
    void report(const QString &text) { Q_EMIT barcodeScanned(text, QStringLiteral("QRCode")); }

private:
    std::atomic<bool> m_running{false};
};

QImage draw(ZXing::BarcodeFormat format, const std::wstring &text, int width, int height)
{
    ZXing::MultiFormatWriter writer(format);
    writer.setEncoding(ZXing::CharacterSet::UTF8).setMargin(10);
    const auto matrix = ZXing::ToMatrix<uint8_t>(writer.encode(text, width, height));
    QImage picture(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y)
        memcpy(picture.scanLine(y), matrix.data() + y * matrix.width(), size_t(matrix.width()));
    return picture;
}
} // namespace

class tst_BarcodeScanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<SalesFrame> m_frame;
    std::unique_ptr<FakeCameraBarcodeSource> m_source;
    std::unique_ptr<FakeSoundPlayer> m_sound;
    QPointer<vakoShoppingVC> m_shop;
    QPointer<vakoBarCodeScanVC> m_scanner;

    void openScanner(bool withShop)
    {
        m_shop = new vakoShoppingVC;
        m_shop->setDelegateObj(m_frame.get());
        m_frame->nav->pushViewController(m_shop, false);
        m_scanner = new vakoBarCodeScanVC;
        m_scanner->setDelegateObj(m_frame.get());
        if (withShop)
            m_scanner->setDispatcher(m_shop);
        m_scanner->setCapture(m_source.get());
        m_scanner->view();
        m_scanner->viewWillAppear(false);
    }

private Q_SLOTS:
    void init()
    {
        SharedCart::reset();
        AlertHook::clearLog();
        m_frame = std::make_unique<SalesFrame>();
        m_source = std::make_unique<FakeCameraBarcodeSource>();
        m_sound = std::make_unique<FakeSoundPlayer>();
        SoundPlayer::setInstance(m_sound.get());
    }

    void cleanup()
    {
        delete m_scanner;
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        m_frame.reset();
        SoundPlayer::setInstance(nullptr);
        CameraBarcodeSource::setInstance(nullptr);
    }

    void formatNames_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("shown");
        QTest::newRow("QR") << "QRCode"
                            << "QR Code";
        QTest::newRow("EAN-13") << "EAN-13"
                                << "EAN-13";
        QTest::newRow("Codabar") << "Codabar"
                                 << "CODABAR";
        QTest::newRow("Code 128") << "Code128"
                                  << "Code 128";
        QTest::newRow("Data Matrix") << "DataMatrix"
                                     << "Data Matrix";
        QTest::newRow("DataBar") << "DataBar"
                                 << "RSS 14";
        QTest::newRow("DataBar expanded") << "DataBarExpanded"
                                          << "RSS Expanded";
        QTest::newRow("UPC-A") << "UPC-A"
                               << "UPCA";
        QTest::newRow("MaxiCode") << "MaxiCode"
                                  << "Unknown";
        QTest::newRow("Micro QR") << "MicroQRCode"
                                  << "Unknown";
    }

    void formatNames()
    {
        QFETCH(QString, reader);
        QFETCH(QString, shown);
        QCOMPARE(barcodeFormatName(reader), shown);
    }

    // A product: shown with its number, name and price segments, the sound plays, the reader stops; adding
    // puts one unit into the cart and closes the scanner.
    void product()
    {
        openScanner(true);
        QVERIFY(m_source->isRunning());
        m_shop->loadingView()->show();
        m_source->scan(kScarf, QStringLiteral("QRCode"));
        QTRY_VERIFY(m_scanner->resultBox()->isVisibleTo(m_scanner->view()));
        QVERIFY(!m_scanner->scanFrame()->isVisibleTo(m_scanner->view()));
        QCOMPARE(m_scanner->decodedLabel()->toPlainText(),
                 QStringLiteral(
                     "扫描成功！\n\n条码格式：QR Code \n\n内容：\n6901234567890\n真丝围巾\n0,398-28000\n0,698-15000"));
        QCOMPARE(m_sound->played(), QStringList{"scanOK.wav"});
        QVERIFY(!m_source->isRunning());

        m_scanner->addToCart();
        QCOMPARE(m_shop->cartModel().rowCount(), 1);
        QCOMPARE(m_shop->cartModel().itemAt(0).quty, 1u);
        QVERIFY(m_shop->loadingView()->isHidden());
    }

    // A retail EAN-13: shown as read; adding it brings the non-product alert and leaves the cart alone.
    void retailCode()
    {
        openScanner(true);
        m_source->scan(QStringLiteral("6901234567892"), QStringLiteral("EAN-13"));
        QTRY_VERIFY(m_scanner->resultBox()->isVisibleTo(m_scanner->view()));
        QCOMPARE(m_scanner->decodedLabel()->toPlainText(),
                 QStringLiteral("扫描成功！\n\n条码格式：EAN-13 \n\n内容：\n6901234567892"));
        m_scanner->addToCart();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("商品编码错误"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("对不起，您添加的不是Airvend的商品！"));
        QCOMPARE(m_shop->cartModel().rowCount(), 0);
    }

    // After a result nothing is read until the crew scans again.
    void rescan()
    {
        openScanner(true);
        m_source->scan(QStringLiteral("first"));
        QTRY_VERIFY(m_scanner->resultBox()->isVisibleTo(m_scanner->view()));
        m_source->scan(QStringLiteral("second")); // the reader is stopped: nothing arrives
        QTest::qWait(20);
        QVERIFY(m_scanner->decodedLabel()->toPlainText().endsWith(QStringLiteral("first")));
        m_scanner->reScan();
        QVERIFY(m_scanner->resultBox()->isHidden());
        QVERIFY(m_source->isRunning());
        m_source->scan(QStringLiteral("third"));
        QTRY_VERIFY(m_scanner->decodedLabel()->toPlainText().endsWith(QStringLiteral("third")));
    }

    // As a tab of its own: no add button; close goes back and stops the reader.
    void asTab()
    {
        openScanner(false);
        QVERIFY(!m_scanner->btnCart()->isVisibleTo(m_scanner->view()));
        m_source->scan(kScarf);
        QTRY_VERIFY(m_scanner->decodedLabel()->toPlainText().endsWith(kScarf));
        m_scanner->close();
        QVERIFY(!m_source->isRunning());
    }

    void noCamera()
    {
        auto *scanner = new vakoBarCodeScanVC;
        scanner->view();
        QCOMPARE(scanner->scanFrame()->text(), QStringLiteral("未找到摄像头"));
        delete scanner;
    }

    // Results pouring in from a worker thread while the crew closes the scanner: nothing hangs, nothing
    // arrives after the close.
    void resultsWhileClosing()
    {
        ThreadedSource source;
        openScanner(true);
        m_scanner->setCapture(&source);
        m_scanner->viewWillDisappear(false);
        m_scanner->viewWillAppear(false);
        std::atomic<bool> stop{false};
        std::thread worker([&] {
            while (!stop)
                source.report(QStringLiteral("01|杯|P9|A|0,1-1"));
        });
        QTRY_VERIFY(m_scanner->resultBox()->isVisibleTo(m_scanner->view()));
        m_scanner->close();
        QVERIFY(!source.isRunning());
        delete m_scanner;
        QTest::qWait(20);
        stop = true;
        worker.join();
        QCoreApplication::processEvents();
        QCOMPARE(m_sound->played().size(), 1);
    }

    // The picture-file source reads codes drawn by zxing's writer, the exact text and format.
    void pictureFile_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readerFormat");
        QTest::newRow("EAN-13") << int(ZXing::BarcodeFormat::EAN13) << "6901234567892"
                                << "EAN-13";
        QTest::newRow("product QR, Chinese name") << int(ZXing::BarcodeFormat::QRCode) << kScarf << "QRCode";
    }

    void pictureFile()
    {
        QFETCH(int, format);
        QFETCH(QString, text);
        QFETCH(QString, readerFormat);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("code.png"));
        const bool linear = format == int(ZXing::BarcodeFormat::EAN13);
        QVERIFY(
            draw(ZXing::BarcodeFormat(format), text.toStdWString(), linear ? 400 : 300, linear ? 120 : 300).save(path));
        ImageFileBarcodeSource source(path);
        QSignalSpy read(&source, &CameraBarcodeSource::barcodeScanned);
        source.start();
        QVERIFY(read.wait(5000));
        QCOMPARE(read.first().at(0).toString(), text);
        QCOMPARE(read.first().at(1).toString(), readerFormat);
        // Every start reads it again; a stop before the read drops it.
        source.start();
        source.stop();
        QTest::qWait(20);
        QCOMPARE(read.size(), 1);
    }
};

QTEST_MAIN(tst_BarcodeScanner)
#include "tst_barcodescanner.moc"
