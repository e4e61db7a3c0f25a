// Hostile product barcode texts: real product texts and other codes mutated (bit flips, truncation,
// repetition, huge values, invalid UTF-8, NUL bytes, binary), parsed as a product, shown by the scanner,
// put into the cart and written into an order. No crash, no hang; a text is either refused or a sane
// product, and the cart's totals stay whole and never negative. Some inputs go the whole way: drawn as a
// QR code, read back by zxing and handed to the scanner in front of a shopping screen.
#include "platform/seams/BarcodeImageDecoder.h"
#include "platform/seams/CameraBarcodeSource.h"
#include "platform/seams/SoundPlayer.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/QrCode.h"
#include "platform/ui/UIAlertView.h"
#include "sales/order/Money.h"
#include "sales/scan/vakoBarCodeScanVC.h"
#include "sales/shopping/ShoppingCart.h"
#include "sales/shopping/ShoppingOrder.h"
#include "sales/vakoShoppingVC.h"
#include "store/records/PassengerEntity.h"
#include "tests/sales/SalesFrame.h"
#include "tests/sales/SalesTestSupport.h"
#include "tests/support/FuzzSupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QtTest>

namespace
{
// Seeds for the mutator. They are product texts in the five-field "01|name|number|kind|segments"
// shape, with one to three "cash-points" segments. They also include a plain number, a link
// carrying a '|', and a text of another '#'-led shape, so mutations start from both accepted and
// refused texts.
const QByteArrayList kSamples{
    "01|真丝围巾|6901234567890|A|0,398-28000;0,698-15000;0,898-2000",
    "01|保温杯|6902345678901|A|0,128-9000",
    "01|飞机模型 A321|6903456789012|A|0,0-22000",
    "01|免税香水 50ml|6904567890123|B|0,560-0",
    "01|旅行颈枕|6906789012345|A|0,1.5-4",
    "6901234567892",
    "http://example.com/?a=1|b",
    "11#,03121405091510112036,1200.00,4019123456,7812345678901,机上升舱",
};
// Pieces the mutator may splice in: each separator, a 20-digit number, the largest signed 64-bit
// value, a negative one, a three-decimal amount, whitespace, and "%1"/"%2", which QString::arg
// would replace if a text reached such a call unescaped.
const QByteArrayList kTokens{
    "|",   ";", ",",  "-",  "01|",   "0,", "-0", "99999999999999999999", "9223372036854775807", "-1", "1.005", ".",
    "1e9", " ", "\t", "\n", "0,0-0", "%1", "%2", "\xE2\x80\xAE"};

// Checks one text against the product rules; an empty result when they hold, else what broke.
QString productProblem(const QString &text, const std::optional<ShoppingItem> &item)
{
    // A refused text passes here; that it was refused for the right reason is checked only by the
    // alert in throughScanner.
    if (!item)
        return QString();
    // An accepted text must split into exactly five '|' fields with "01" first. For example,
    // "01|杯|P1|A|0,5-100|x" would give six fields and be reported.
    const QStringList fields = text.split(u'|');
    if (fields.size() != 5 || fields.first() != QLatin1String("01"))
        return QStringLiteral("accepted a text that is not a product");
    // Every segment needs its own cash and points price, and an item without segments has nothing
    // to charge.
    if (item->segs.isEmpty() || item->price.size() != item->segs.size() || item->point.size() != item->segs.size())
        return QStringLiteral("price lists do not match the segments");
    // A freshly parsed item must carry quantity 0 and a discount of exactly 0; the cart supplies
    // the count.
    if (item->quty != 0 || item->discount != std::optional<double>(0))
        return QStringLiteral("a new product is not empty");
    if (item->cashCents() < 0 || item->points() < 0)
        return QStringLiteral("negative price");
    // The first cash price must convert to cents, so a text whose amount Money cannot read must
    // have been refused.
    if (!Money::parseCents(item->price.first()))
        return QStringLiteral("cash price that is not an amount");
    return QString();
}

// Gives an empty string when the totals and their labels are not negative and the model has one
// row per cart entry.
QString cartProblem(const ShoppingCart &cart)
{
    if (cart.total() < 0 || cart.totalCash() < 0)
        return QStringLiteral("negative total");
    // The labels are text such as "¥10.00+200", so a negative figure shows as a leading '-'.
    if (cart.orderTotal().startsWith(u'-') || cart.orderPayment().startsWith(u'-'))
        return QStringLiteral("negative total label");
    if (cart.rowCount() != cart.cart().size())
        return QStringLiteral("rows and products differ");
    return QString();
}
} // namespace

class tst_FuzzProductText : public QObject
{
    Q_OBJECT

    std::unique_ptr<SalesFrame> m_frame;
    std::unique_ptr<FakeCameraBarcodeSource> m_source;
    std::unique_ptr<FakeSoundPlayer> m_sound;

    // The scanner in front of a shopping screen reads the text and adds what it read.
    QString throughScanner(const QString &text)
    {
        // Emptied first so that shownLog().last() below can only be an alert raised by this pass.
        AlertHook::clearLog();
        // The shop is handed to the frame's navigation stack and popped at the end; the scanner is
        // deleted here, so each call leaves the stack as it found it.
        auto *shop = new vakoShoppingVC;
        shop->setDelegateObj(m_frame.get());
        m_frame->nav->pushViewController(shop, false);
        // A rescan of a product already in the cart raises its quantity instead of adding a row.
        // The later check therefore asks for at least max(1, rowsBefore) rows, not one more row.
        const int rowsBefore = shop->cartModel().rowCount();
        auto *scanner = new vakoBarCodeScanVC;
        scanner->setDelegateObj(m_frame.get());
        scanner->setDispatcher(shop);
        // The fake source stands in for the camera, so scan() below delivers the text as a QR
        // reading.
        scanner->setCapture(m_source.get());
        scanner->view();
        scanner->viewWillAppear(false);
        m_source->scan(text, QStringLiteral("QRCode"));
        // The scanner stops scanning once it has taken a result; five seconds without that counts
        // as a hang.
        if (!QTest::qWaitFor([&] { return !scanner->isScanning(); }, 5000))
            return QStringLiteral("scanner never took the result");
        QString problem;
        // Every text, product or not, must produce the success heading followed by the QR Code
        // format line.
        if (!scanner->decodedLabel()->toPlainText().startsWith(QStringLiteral("扫描成功！\n\n条码格式：QR Code \n\n")))
            problem = QStringLiteral("result text");
        const bool product = scanner->productInfo().has_value();
        scanner->addToCart();
        if (product && shop->cartModel().rowCount() < qMax(1, rowsBefore))
            problem = QStringLiteral("product not in the cart");
        // A text that is not a product must end with exactly this alert, and it must be the latest
        // one shown.
        if (!product && (AlertHook::shownLog().isEmpty() ||
                         AlertHook::shownLog().last().message != QStringLiteral("对不起，您添加的不是Airvend的商品！")))
            problem = QStringLiteral("no alert for a text that is not a product");
        // Every open alert is answered with button 0, so the next pass starts with none on screen.
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        // The cart is checked only when nothing else broke, so the first problem found is the one
        // reported.
        if (problem.isEmpty())
            problem = cartProblem(shop->cartModel());
        delete scanner;
        m_frame->nav->popViewControllerAnimated(false);
        return problem;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One frame, one fake camera and one fake sound player serve every test. The player is
        // installed as the global instance, and the shared cart starts empty.
        m_frame = std::make_unique<SalesFrame>();
        m_source = std::make_unique<FakeCameraBarcodeSource>();
        m_sound = std::make_unique<FakeSoundPlayer>();
        SoundPlayer::setInstance(m_sound.get());
        SharedCart::reset();
    }

    void cleanupTestCase()
    {
        m_frame.reset();
        // The global player is cleared; the fake it pointed to is destroyed later with this
        // object.
        SoundPlayer::setInstance(nullptr);
    }

    // Inputs that once broke a rule, each a row of its own.
    void regressions_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("product");
        // Sixteen-digit points are refused.
        QTest::newRow("points beyond fifteen digits") << QByteArray("01|保温杯|P1|A|0,5-9999999999999999") << false;
        // Fifteen digits of cash with two decimals, and fifteen digits of points, are still
        // accepted.
        QTest::newRow("fifteen-digit prices, many units")
            << QByteArray("01|保温杯|P1|A|0,999999999999999.99-999999999999999") << true;
        QTest::newRow("cash beyond fifteen digits") << QByteArray("01|保温杯|P1|A|0,9999999999999999-1") << false;
        // The NUL byte stays inside the name, and the text is still a product.
        QTest::newRow("NUL in the name") << QByteArray("01|保") + QByteArray(1, '\0') + "温杯|P1|A|0,5-100" << true;
        // Invalid UTF-8 decodes to replacement characters in the number field only, so the text
        // stays a product.
        QTest::newRow("invalid UTF-8 in the number") << QByteArray("01|杯|\xC3\x28\xFF|A|0,5-100") << true;
        QTest::newRow("segment of separators only") << QByteArray("01|杯|P1|A|,-") << false;
        // There are 150001 segments, about 900 kB of text, and it must parse without hanging.
        QTest::newRow("a megabyte of segments")
            << QByteArray("01|杯|P1|A|") + QByteArray("0,1-1;").repeated(150000) + "0,1-1" << true;
    }

    void regressions()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, product);
        const QString text = QString::fromUtf8(input);
        const std::optional<ShoppingItem> item = ShoppingCart::parseItem(text);
        QCOMPARE(item.has_value(), product);
        QCOMPARE(productProblem(text, item), QString());
        ShoppingCart cart;
        // The item is added three times so that the merge of a repeated product is exercised; when
        // parsing failed, it checks that an empty optional leaves the cart whole.
        for (int i = 0; i < 3; ++i)
            cart.addItemToCart(item);
        QCOMPARE(cartProblem(cart), QString());
        if (item) {
            // As many units as a quantity holds: the totals stop at the largest count, never wrap round.
            cart.setQuantity(item->pid, 4000000000u);
            QCOMPARE(cartProblem(cart), QString());
        }
        // The same text then goes through the scanner in front of a shopping screen.
        QCOMPARE(throughScanner(text), QString());
    }

    void fuzz()
    {
        // The seed and count come from FuzzSupport, with these defaults, and are logged so that a
        // failing run can be repeated input by input.
        const quint32 seed = FuzzSupport::seed(20240501);
        const int count = FuzzSupport::iterations(600);
        qInfo("fuzz producttext: %d inputs, seed %u", count, seed);
        FuzzSupport::Mutator m(seed);
        const QVariantMap templ = ShoppingOrder::templateRecord();
        const _PassengerEntity pax = SalesTestSupport::handMadePassenger();
        ShoppingCart cart;
        int products = 0;
        int throughQr = 0;
        for (int i = 0; i < count; ++i) {
            const QByteArray input = m.mutate(kSamples.at(m.below(int(kSamples.size()))), kSamples, kTokens);
            // The reader gives UTF-8 text, or bytes one to one for binary content.
            const QString text = m.chance(3) ? QString::fromLatin1(input) : QString::fromUtf8(input);
            const std::optional<ShoppingItem> item = ShoppingCart::parseItem(text);
            QString problem = productProblem(text, item);
            // Every input's display text, product or not, must begin with the success heading.
            if (problem.isEmpty() && !vakoBarCodeScanVC::displayForResult(text, QStringLiteral("QRCode"), item, true)
                                          .startsWith(QStringLiteral("扫描成功！")))
                problem = QStringLiteral("result text");
            if (problem.isEmpty() && item) {
                ++products;
                // The cart is emptied by loading an empty list once it has 20 rows, so it stays
                // small across hundreds of inputs.
                if (cart.rowCount() >= 20)
                    cart.load({});
                // The product is added twice so that the second add merges into the first row's
                // quantity.
                cart.addItemToCart(item);
                cart.addItemToCart(item);
                // The cart holds at least one row here, so below(rowCount()) always names an
                // existing product.
                if (m.chance(4))
                    cart.removeItem(cart.itemArray().value(m.below(cart.rowCount())));
                problem = cartProblem(cart);
                if (problem.isEmpty()) {
                    // The order is built the way a real checkout would, from the cart's items and
                    // totals at a fixed time.
                    ShoppingOrder::NewOrder order;
                    order.now = QDateTime(QDate(2024, 5, 1), QTime(2, 0), Qt::UTC);
                    order.items = cart.items();
                    order.totalPoints = cart.total();
                    order.totalCashCents = cart.totalCash();
                    QVariantMap record = ShoppingOrder::buildNew(templ, pax, order);
                    // Each payment must be positive: points as a LongLong above zero, and cash as
                    // an amount above zero cents. A currency with nothing to pay must therefore
                    // not appear as a payment.
                    for (const QVariant &v : record.value("payments").toList()) {
                        const QVariantMap p = v.toMap();
                        const QVariant amount = p.value("totalAmount");
                        const bool points = p.value("currency") == QLatin1String("QVP");
                        if (points ? amount.typeId() != QMetaType::LongLong || amount.toLongLong() <= 0
                                   : Money::centsOf(amount).value_or(-1) <= 0)
                            problem = QStringLiteral("payment that is not a positive amount");
                    }
                    // qrText takes the order key from "_PKEY", so the order number is copied in
                    // first.
                    record.insert("_PKEY", record.value("orderNo"));
                    if (!ShoppingOrder::qrText(record).startsWith(QStringLiteral("10#,")))
                        problem = QStringLiteral("QR text");
                }
            }
            // Now and then the whole way: a QR code of the bytes, read back and scanned in the shop.
            if (problem.isEmpty() && i % 100 == 0) {
                // The raw bytes are drawn at 720 pixels with low error correction. If no picture
                // results, or zxing reads nothing back, the decoded text, cut to 4096 characters,
                // is scanned directly instead.
                const QImage picture = QrCode::image(input, QrCode::ErrorCorrection::Low, 720);
                if (const auto read = picture.isNull() ? std::nullopt : decodeBarcode(picture, true)) {
                    ++throughQr;
                    problem = throughScanner(read->text);
                } else {
                    problem = throughScanner(text.left(4096));
                }
            }
            if (!problem.isEmpty()) {
                // The failing bytes are saved with the seed and index before the test stops.
                const QString kept = FuzzSupport::keepFailure(QStringLiteral("producttext"), seed, i, input);
                QFAIL(qPrintable(
                    QStringLiteral("input %1 (seed %2): %3; kept in %4").arg(i).arg(seed).arg(problem, kept)));
            }
        }
        qInfo("fuzz producttext: %d products, %d read back from a QR code", products, throughQr);
        // At least one input must have been a product; otherwise the run only ever tested
        // refusals.
        QVERIFY(products > 0);
    }
};

QTEST_MAIN(tst_FuzzProductText)
#include "tst_fuzzproducttext.moc"
