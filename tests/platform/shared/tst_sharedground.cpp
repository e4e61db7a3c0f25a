// The pieces every feature screen builds on: the screen registry, the popover's placement, the swipe
// recogniser, QR pictures and the code-table reader.
#include "platform/PlistIO.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/Popover.h"
#include "platform/ui/QrCode.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/ViewController.h"
#include "store/CodeTable.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Texts come back as UTF-8 strings.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace
{

// Reads the one code a picture holds, as a scanner would: grey pixels, any format.
QString decode(const QImage &picture)
{
    // Grayscale8 gives one byte per pixel, the layout ZXing's Lum format expects. bytesPerLine is
    // passed as the row stride because QImage pads each scan line to a multiple of 4 bytes: at a
    // width of 361 a row holds 364 bytes, not 361.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    // An invalid result means no code was found. The empty QString returned then never equals a
    // non-empty expected text, so a picture that does not scan fails the comparison.
    const ZXing::Result result = ZXing::ReadBarcode(view);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// Tells a screen built by a registered factory apart from the plain ViewController the registry
// falls back to. viewId starts at -1 so a value copied from the request shows.
class Screen : public ViewController
{
public:
    using ViewController::ViewController;
    int viewId = -1;
};

} // namespace

class TestSharedGround : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The registry is static and outlives each test function, so it is emptied before every one.
    // Otherwise a factory registered in one test would change what create returns in the next.
    void init() { ScreenRegistry::clear(); }

    void registryMakesRegisteredScreensAndEmptyOnesElse()
    {
        // The factory copies the request's viewId into the screen, so the later comparison with 1
        // proves create passed its third argument through.
        ScreenRegistry::registerScreen(QStringLiteral("Home_iPad"), [](const ScreenRequest &r) {
            auto *s = new Screen(r.nibName);
            s->viewId = r.viewId;
            return s;
        });
        // create hands the new screen to the caller; unique_ptr deletes it when the test returns.
        std::unique_ptr<ViewController> home(ScreenRegistry::create(QStringLiteral("Home_iPad"), nullptr, 1));
        auto *made = dynamic_cast<Screen *>(home.get());
        QVERIFY(made);
        QCOMPARE(made->viewId, 1);
        QVERIFY(ScreenRegistry::isScreen(home.get(), QStringLiteral("Home_iPad")));

        std::unique_ptr<ViewController> supplies(ScreenRegistry::create(QStringLiteral("AirSupply_iPad"), nullptr, 27));
        // Nothing registered under that name: an empty screen of that name, not the registered kind.
        QVERIFY(!ScreenRegistry::isRegistered(QStringLiteral("AirSupply_iPad")));
        QVERIFY(!dynamic_cast<Screen *>(supplies.get()));
        // Comparing meta-objects checks that the exact class is ViewController itself, not a
        // subclass, while nibName still carries the requested name.
        QCOMPARE(supplies->metaObject(), &ViewController::staticMetaObject);
        QCOMPARE(supplies->nibName(), QStringLiteral("AirSupply_iPad"));
        // A null controller matches no name rather than failing.
        QVERIFY(!ScreenRegistry::isScreen(nullptr, QStringLiteral("Home_iPad")));
    }

    // Each row gives an anchor, a content size and a preferred side, and expects the frame and
    // side placeContent chooses. In the first row the anchor's centre x is (400 + 499) / 2 = 449,
    // using QRect's inclusive right edge. So x = 449 - 100 = 349, and y = bottom 139 + 1 + arrow
    // 12 = 152.
    void popoverPlacement_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("preferred");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<int>("side");
        const int below = int(Popover::Side::Below), above = int(Popover::Side::Above),
                  right = int(Popover::Side::Right);
        // Area 1024 x 768; the arrow is 12 and the margin 8.
        QTest::newRow("below, centred") << QRect(400, 100, 100, 40) << QSize(200, 300) << below
                                        << QRect(349, 152, 200, 300) << below;
        // Below would end at 652 + 300 = 952, past 768 - 8, so the popover goes above: y = 600 -
        // 12 - 300 = 288.
        QTest::newRow("no room below: above")
            << QRect(400, 600, 100, 40) << QSize(200, 300) << below << QRect(349, 288, 200, 300) << above;
        // Centred on x 9 it would start at -91, so it is clamped to the margin of 8 and stays
        // below.
        QTest::newRow("kept inside on the left")
            << QRect(0, 100, 20, 20) << QSize(200, 100) << below << QRect(8, 132, 200, 100) << below;
        // Centred on x 1009 it would end at 1109, so it is pushed back to 1024 - 8 - 200 = 816.
        QTest::newRow("kept inside on the right")
            << QRect(1000, 100, 20, 20) << QSize(200, 100) << below << QRect(816, 132, 200, 100) << below;
        // To the right of the anchor, x = 149 + 1 + 12 = 162. The content is centred on y 324, so
        // y = 324 - 100 = 224.
        QTest::newRow("right when asked and room")
            << QRect(100, 300, 50, 50) << QSize(300, 200) << right << QRect(162, 224, 300, 200) << right;
        // A height of 700 fits neither below (322 + 700 > 760) nor above (300 - 12 - 700 < 8), so
        // the right side is taken although below was asked for. Centred on y 304 it would start at
        // -46, so it is clamped to 8.
        QTest::newRow("taller than either side")
            << QRect(400, 300, 10, 10) << QSize(200, 700) << below << QRect(422, 8, 200, 700) << right;
    }
    void popoverPlacement()
    {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(int, preferred);
        QFETCH(QRect, expected);
        QFETCH(int, side);
        // Seeded with Below, so the rows expecting Above or Right also check that placeContent
        // writes the side it chose.
        Popover::Side chosen = Popover::Side::Below;
        QCOMPARE(Popover::placeContent(QRect(0, 0, 1024, 768), anchor, size, Popover::Side(preferred), &chosen),
                 expected);
        QCOMPARE(int(chosen), side);
    }

    void popoverDismissesOnBackgroundPressOnly()
    {
        // A shown host the size of the reference area gives the popover real geometry to lay out
        // in and to receive clicks on.
        QWidget host;
        host.resize(1024, 768);
        host.show();
        auto *content = new QLabel(QStringLiteral("内容"));
        // A QPointer is used because the popover goes away after dismissal; the last check waits
        // for this pointer to turn null.
        QPointer<Popover> pop = new Popover(content, QSize(200, 100), &host);
        QSignalSpy dismissed(pop.data(), &Popover::dismissed);
        pop->presentFromRect(QRect(100, 100, 40, 40));
        QVERIFY(pop->isPresented());
        // The content sits in a parent widget whose geometry is the frame the popover reports, so
        // a click at that frame's centre lands on the content.
        QCOMPARE(content->parentWidget()->geometry(), pop->contentFrame());
        // A press inside the content is not a background press and must not dismiss.
        QTest::mouseClick(pop.data(), Qt::LeftButton, {}, pop->contentFrame().center());
        QCOMPARE(dismissed.count(), 0);
        // (900, 700) lies outside the content frame placed near (100, 100), so this click
        // dismisses exactly once.
        QTest::mouseClick(pop.data(), Qt::LeftButton, {}, QPoint(900, 700));
        QCOMPARE(dismissed.count(), 1);
        // The check polls the event loop, since the deletion need not have happened by the time
        // the click returns.
        QTRY_VERIFY(pop.isNull());
    }

    // Every row starts at (100, 100); 1 means right, 2 left, 0 no swipe. A horizontal move of 80
    // counts and one of 40 does not. A vertical drift of 10 against 80 is allowed, while 50
    // against 80 is too steep.
    void swipeDirection_data()
    {
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<int>("direction");
        QTest::newRow("right") << QPointF(180, 110) << 1;
        QTest::newRow("left") << QPointF(20, 90) << 2;
        QTest::newRow("too short") << QPointF(140, 100) << 0;
        QTest::newRow("too steep") << QPointF(180, 150) << 0;
    }
    void swipeDirection()
    {
        QFETCH(QPointF, end);
        QFETCH(int, direction);
        QCOMPARE(SwipeRecognizer::directionOf(QPointF(100, 100), end), direction);
    }

    void swipeSeenThroughChildWidgets()
    {
        QWidget page;
        page.resize(400, 300);
        auto *button = new QPushButton(QStringLiteral("按钮"), &page);
        button->setGeometry(50, 50, 300, 100);
        QWidget outside;
        outside.resize(100, 100);
        page.show();
        outside.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The recogniser watches the page only, and asking for Left alone means rightward drags
        // report nothing.
        SwipeRecognizer swipes(&page, SwipeRecognizer::Left);
        QSignalSpy spy(&swipes, &SwipeRecognizer::swiped);

        // A drag to the left that starts on the button, reported once its release has been delivered.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(250, 50));
        // Positions are in the button's coordinates: x goes from 250 to 60, a move of -190, which
        // is a left swipe reported as 2.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 55));
        // The report follows the release through the event loop, so the count is polled.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        // Right is not asked for; a drag elsewhere is not ours.
        QTest::mousePress(&page, Qt::LeftButton, {}, QPoint(20, 200));
        QTest::mouseRelease(&page, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mousePress(&outside, Qt::LeftButton, {}, QPoint(90, 50));
        QTest::mouseRelease(&outside, Qt::LeftButton, {}, QPoint(5, 50));
        // Runs pending events so that any report of the two drags would have arrived before the
        // count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        // When disabled, the recogniser ignores even a simulated swipe in a direction it was asked
        // for.
        swipes.setEnabled(false);
        swipes.simulateSwipe(SwipeRecognizer::Left);
        QCOMPARE(spy.count(), 1);
    }

    // A swipe that begins and ends on a button is the swipe alone: the button comes up without a click. The swipe
    // is reported after its release has passed, and only to a page still on show then. A tap still clicks.
    void swipeOnAButtonIsTheSwipeAlone()
    {
        QWidget page;
        page.resize(400, 300);
        auto *close = new QPushButton(QStringLiteral("关闭"), &page);
        close->setGeometry(50, 50, 300, 100);
        // A click hides the page, so a stray click would show up both in the spy and in the page's
        // visibility.
        QObject::connect(close, &QPushButton::clicked, &page, &QWidget::hide);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        SwipeRecognizer swipes(&page, SwipeRecognizer::Left);
        QSignalSpy spy(&swipes, &SwipeRecognizer::swiped);
        QSignalSpy clicked(close, &QPushButton::clicked);

        QTest::mousePress(close, Qt::LeftButton, {}, QPoint(250, 50));
        // The press alone pushes the button down, as any press does.
        QVERIFY(close->isDown());
        // An intermediate move, as a real drag has. The second drag below has none and is still no
        // click.
        QTest::mouseMove(close, QPoint(150, 52));
        QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(60, 55));
        // Releasing a swipe lifts the button without emitting clicked, so the page stays shown.
        QVERIFY(!close->isDown());
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(page.isVisible());

        // Put away before the report: none.
        QTest::mousePress(close, Qt::LeftButton, {}, QPoint(250, 50));
        QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(60, 55));
        // The page is hidden before the event loop runs, so the pending report is dropped rather
        // than sent for a page no longer on show.
        page.hide();
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(clicked.count(), 0);

        page.show();
        // Pressing and releasing at one point is a tap, not a swipe, so it clicks and the
        // connected hide takes effect.
        QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(150, 50));
        QCOMPARE(clicked.count(), 1);
        QVERIFY(page.isHidden());
    }

    // The rows cover digits at Low, mixed Chinese and Latin text at Medium, and a 320-character
    // text at High, so each level is decoded back.
    void qrPicturesDecodeBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::newRow("order text, low") << QStringLiteral("03121405091510112036") << int(QrCode::ErrorCorrection::Low);
        QTest::newRow("Chinese, medium") << QStringLiteral("QV1234 北京-上海 机上升舱")
                                         << int(QrCode::ErrorCorrection::Medium);
        QTest::newRow("long Base64, high")
            << QString(QStringLiteral("H4sIAAAAAAAAA+s=")).repeated(20) << int(QrCode::ErrorCorrection::High);
    }
    void qrPicturesDecodeBack()
    {
        QFETCH(QString, text);
        QFETCH(int, level);
        // Drawn at the default size, which the next check expects to be 360 by 360.
        const QImage picture = QrCode::image(text, QrCode::ErrorCorrection(level));
        QCOMPARE(picture.size(), QSize(360, 360));
        // Scanning the picture must give back the exact text, non-ASCII characters included.
        QCOMPARE(decode(picture), text);
        // Whole-pixel modules: the code is centred and every module is the same number of pixels.
        const int modules = QrCode::moduleCount(text.toUtf8(), QrCode::ErrorCorrection(level));
        // Adding 8 leaves four modules of quiet zone on each side. For a 25-module code the scale
        // is 360 / 33 = 10 pixels per module.
        const int scale = 360 / (modules + 8);
        QVERIFY(scale >= 1);
        // The code is centred: for 25 modules at scale 10, offset = (360 - 250) / 2 = 55.
        const int offset = (360 - modules * scale) / 2;
        // The finder pattern's top-left module is black, the quiet zone before it white.
        QCOMPARE(picture.pixelColor(offset, offset), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(offset - 1, offset - 1), QColor(Qt::white));
        // The finder pattern is 7 modules wide, so its last pixel column is black and the next
        // one, the separator, is white.
        QCOMPARE(picture.pixelColor(offset + 7 * scale - 1, offset), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(offset + 7 * scale, offset), QColor(Qt::white));
    }

    void qrRefusesWhatCannotBeDrawn()
    {
        // An empty input, and 5000 bytes (more than any QR code holds in byte mode), both give a
        // null image rather than a broken picture.
        QVERIFY(QrCode::image(QByteArray()).isNull());
        QVERIFY(QrCode::image(QByteArray(5000, 'x')).isNull());
        QVERIFY(QrCode::image(QByteArray("hello"), QrCode::ErrorCorrection::Medium, 20).isNull());
    }

    void codeTableReadsCategoriesAndCodes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("code.plist"));
        // Two categories with Chinese names, each a list of maps holding code, chn and eng; one
        // eng is empty.
        const QVariantMap table = {
            {QStringLiteral("语言"),
             QVariantList{QVariantMap{{"code", "1035000185"}, {"chn", "汉语"}, {"eng", "Chinese"}},
                          QVariantMap{{"code", "1035000186"}, {"chn", "英语"}, {"eng", "English"}}}},
            {QStringLiteral("旅客标签"), QVariantList{QVariantMap{{"code", "PA001"}, {"chn", "常旅客"}, {"eng", ""}}}}};
        // The table is written with PlistIO to a temporary file, and setSourcePath then points
        // CodeTable at it.
        QVERIFY(PlistIO::writeFile(path, table));
        CodeTable::setSourcePath(path);
        QCOMPARE(CodeTable::entries(QStringLiteral("语言")).size(), 2);
        QCOMPARE(CodeTable::entries(QStringLiteral("语言")).at(1).toMap().value("chn").toString(),
                 QStringLiteral("英语"));
        // With a category given, chn looks the code up in that category. With the code alone, as
        // the next check shows, the code is found across categories.
        QCOMPARE(CodeTable::chn(QStringLiteral("旅客标签"), QStringLiteral("PA001")), QStringLiteral("常旅客"));
        QCOMPARE(CodeTable::chn(QStringLiteral("1035000185")), QStringLiteral("汉语"));
        // An unknown code or category gives an empty result rather than an error.
        QVERIFY(CodeTable::chn(QStringLiteral("nope")).isEmpty());
        QVERIFY(CodeTable::entries(QStringLiteral("none")).isEmpty());

        // A path with no file behind it leaves the table empty, so lookups that succeeded before
        // now return nothing. Nothing is kept from the earlier path.
        CodeTable::setSourcePath(dir.filePath(QStringLiteral("missing.plist")));
        QVERIFY(CodeTable::table().isEmpty());
        QVERIFY(CodeTable::chn(QStringLiteral("1035000185")).isEmpty());
        // The source path is static state, so it is moved away before the temporary directory and
        // its file are removed with dir.
        CodeTable::setSourcePath(QString());
    }
};

QTEST_MAIN(TestSharedGround)
#include "tst_sharedground.moc"
