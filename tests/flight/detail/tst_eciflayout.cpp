// Layout and texts of the customer-history views: preference frames, event and complaint page texts,
// paging sizes, empty states, function buttons and the identity-document check of the forms.
#include "flight/detail/EcifLayout.h"
#include "store/records/PsgComplain.h"
#include "store/records/ServiceEvent.h"

#include <QtTest>

using namespace EcifLayout;

namespace
{

// Every text measures the same: as wide as given, 24 high.
Measure fixedMeasure(qreal width)
{
    // The width is captured by value and the text is ignored, so every frame and height these
    // tests compute depends only on the width given here and the fixed text height of 24.
    return [width](const QString &) { return QSizeF(width, 24); };
}

} // namespace

// Each slot feeds the layout's free functions fixed inputs and compares the resulting frames and
// texts with worked numbers. A slot named with _data supplies the rows that QFETCH and QTEST read
// in the slot of the same name.
class TestEcifLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The Chinese locale becomes the default before any slot runs, because the preference order
    // checked below follows the default locale's collation. A different locale could reorder the
    // labels and shift every expected frame.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    // A seat preference and a taboo: the seat takes the left half of row 0, the wide taboo starts the next
    // row at the left, 500 wide; the value shows the part after the slash.
    void seatAndTaboo()
    {
        // The "(null)" value still counts in the order but gets no item, so three labels give two
        // items. The leading underscore marks the taboo as wide, and its title is shown without
        // the underscore.
        const QVariantMap prefs{{"座位偏好", "A/靠窗"}, {"_禁忌", "花生"}, {"宗教信仰", "(null)"}};
        const QStringList order = preferenceOrder(prefs);
        QCOMPARE(order.size(), 3);
        const QList<PrefItem> items = preferenceLayout(prefs, fixedMeasure(100));
        QCOMPARE(items.size(), 2);
        // Which of the two items comes first depends on the collation order, so the seat is found
        // by comparing the two labels' positions in the order rather than assuming index 0.
        const PrefItem &seat = items.at(order.indexOf("座位偏好") < order.indexOf("_禁忌") ? 0 : 1);
        const PrefItem &taboo = items.at(&seat == &items.at(0) ? 1 : 0);
        QCOMPARE(seat.title, QStringLiteral("座位偏好: "));
        QCOMPARE(seat.value, QStringLiteral("靠窗"));
        QCOMPARE(taboo.title, QStringLiteral("禁忌: "));
        QCOMPARE(taboo.value, QStringLiteral("花生"));
        QVERIFY(taboo.wide);
        QCOMPARE(taboo.titleFrame.x(), 0);
        // Wide values are 500 wide and at least 40 high. A measured width of 100 fits on one line,
        // so the height stays at 40.
        QCOMPARE(taboo.valueFrame.size(), QSize(500, 40));
        if (&seat == &items.at(0)) {
            // Row 0 starts at y 20. The seat's 110-wide title is followed 10 to the right by its
            // 220-wide value at x 120. The next row starts 50 lower, at y 70, which is the 40 of
            // height plus a gap of 10.
            QCOMPARE(seat.titleFrame, QRect(0, 20, 110, 40));
            QCOMPARE(seat.valueFrame, QRect(120, 20, 220, 40));
            QCOMPARE(taboo.titleFrame, QRect(0, 70, 110, 40));
        } else {
            QCOMPARE(taboo.titleFrame, QRect(0, 20, 110, 40));
            QCOMPARE(seat.titleFrame, QRect(0, 70, 110, 40));
        }
    }

    // Labels walk in descending order of the locale's case-insensitive collation.
    void descendingCaseInsensitive()
    {
        const QVariantMap prefs{{"b", "1"}, {"A", "2"}, {"c", "3"}};
        QCOMPARE(preferenceOrder(prefs), (QStringList{"c", "b", "A"}));
        const QList<PrefItem> items = preferenceLayout(prefs, fixedMeasure(10));
        // Narrow items pair up two to a row, the first at x 0 and the second at x 350. The third
        // wraps to the next row at y 70.
        QCOMPARE(items.at(0).titleFrame.topLeft(), QPoint(0, 20));
        QCOMPARE(items.at(1).titleFrame.topLeft(), QPoint(350, 20));
        QCOMPARE(items.at(2).titleFrame.topLeft(), QPoint(0, 70));
    }

    void wideValueHeight_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("height");
        QTest::newRow("1250 on one line adds 48, held to 40") << 1250.0 << "x" << 80;
        // Each extra line adds the measured text height of 24. A width of 999 needs two 500-wide
        // lines, giving 40 + 24 = 64, while exactly 500 still fits one. A line break forces a
        // second line even at 300 wide.
        QTest::newRow("one line") << 499.0 << "x" << 40;
        QTest::newRow("exactly one line") << 500.0 << "x" << 40;
        QTest::newRow("under two lines adds one") << 999.0 << "x" << 64;
        QTest::newRow("line break adds a line") << 300.0 << "x\ny" << 64;
    }
    void wideValueHeight()
    {
        QFETCH(qreal, width);
        QFETCH(QString, value);
        // Both labels are wide, so each takes a row of its own, and the second item's top shows
        // how far the first one's growth pushes the next row.
        const QVariantMap prefs{{"_其他偏好", value}, {"_禁忌", value}};
        const QList<PrefItem> items = preferenceLayout(prefs, fixedMeasure(width));
        QCOMPARE(items.size(), 2);
        QTEST(items.at(0).valueFrame.height(), "height");
        // The row below moves down by what the first grew.
        QCOMPARE(items.at(1).titleFrame.y(), 20 + 50 + (items.at(0).valueFrame.height() - 40));
    }

    // Several records follow one another down the view, each in its own layout; none is drawn over another.
    void recordsOneAfterAnother_data()
    {
        // titleTops lists each item's title y in layout order, and content is the page's
        // scrollable size.
        QTest::addColumn<QList<QVariantMap>>("records");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QList<int>>("titleTops");
        QTest::addColumn<QSize>("content");
        const QVariantMap three{{"c", "3"}, {"b", "2"}, {"A", "1"}};
        // The first record's rows sit at 20 and 70. The second record starts at 130: the last
        // row's bottom at 110, plus the row gap of 10, plus another 10 between records.
        QTest::newRow("two records") << QList<QVariantMap>{three, {{"e", "5"}, {"d", "4"}}} << 10.0
                                     << QList<int>{20, 20, 70, 130, 130} << QSize(680, 466);
        // The grown value is 80 high, so its bottom is at 100. Adding 10 + 10 puts the next record
        // at 120.
        QTest::newRow("a grown free text moves the next record down")
            << QList<QVariantMap>{{{"_x", "long"}}, {{"a", "1"}}} << 1250.0 << QList<int>{20, 120} << QSize(680, 466);
        // The last row sits at 510, and the content height of 570 is its 40 of height plus 20.
        // This height exceeds the page's 466, so the view scrolls; shorter content keeps the 466
        // seen in the other rows.
        QTest::newRow("taller than the view scrolls")
            << QList<QVariantMap>{three, three, three, three, three} << 10.0
            << QList<int>{20, 20, 70, 130, 130, 180, 240, 240, 290, 350, 350, 400, 460, 460, 510} << QSize(680, 570);
        // A record whose only value is "(null)" yields no item, so "b" lands at y 20 as though it
        // came first.
        QTest::newRow("a record with nothing to show takes no room")
            << QList<QVariantMap>{{{"a", "(null)"}}, {{"b", "2"}}} << 10.0 << QList<int>{20} << QSize(680, 466);
    }
    void recordsOneAfterAnother()
    {
        QFETCH(QList<QVariantMap>, records);
        QFETCH(qreal, width);
        QFETCH(QList<int>, titleTops);
        const PreferencesPage page = preferencesLayout(records, fixedMeasure(width));
        QList<int> tops;
        for (const PrefItem &item : page.items)
            tops << item.titleFrame.y();
        QCOMPARE(tops, titleTops);
        QTEST(page.contentSize, "content");
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            for (qsizetype j = i + 1; j < page.items.size(); ++j) {
                const PrefItem &a = page.items.at(i);
                const PrefItem &b = page.items.at(j);
                // The title and value frames are united for each item, so a value running into
                // another item's title is caught too. The failure message names both titles.
                QVERIFY2(!(a.titleFrame | a.valueFrame).intersects(b.titleFrame | b.valueFrame),
                         qPrintable(a.title + QStringLiteral(" / ") + b.title));
            }
        }
    }

    void pageTexts_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("flight");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("requirement");
        QTest::addColumn<QString>("dateLine");
        // An event's requirement comes from its handler result. The date line joins the flight and
        // the date part (yyyy-MM-dd) with "@".
        QTest::newRow("handled") << "已致歉"
                                 << "QV1234"
                                 << "2024-04-02T09:30:00"
                                 << "已致歉"
                                 << "QV1234@2024-04-02";
        // "null", "(null)" and a missing result all become an empty requirement.
        QTest::newRow("null result") << "null"
                                     << "QV1234"
                                     << "2024-04-02T09:30:00"
                                     << ""
                                     << "QV1234@2024-04-02";
        QTest::newRow("(null) result") << "(null)"
                                       << "QV1"
                                       << "2024-04-02T09:30:00"
                                       << ""
                                       << "QV1@2024-04-02";
        QTest::newRow("missing result and flight") << QString() << QString() << "2024-04-02T09:30:00"
                                                   << ""
                                                   << "@2024-04-02";
        // A "<null>" or missing flight leaves the date line starting with "@".
        QTest::newRow("<null> flight") << "ok"
                                       << "<null>"
                                       << "2024-04-02T09:30:00"
                                       << "ok"
                                       << "@2024-04-02";
        // A date that cannot be read leaves nothing after the "@".
        QTest::newRow("unreadable date") << "ok"
                                         << "QV1234"
                                         << "yesterday"
                                         << "ok"
                                         << "QV1234@";
    }
    void pageTexts()
    {
        QFETCH(QString, result);
        QFETCH(QString, flight);
        QFETCH(QString, date);
        _ServiceEvent event;
        event.eventDescription = QStringLiteral("餐食未送达");
        event.handlerResult = result;
        event.prmFlightNumber = flight;
        event.eventDate = date;
        const PageTexts t = eventPage(event);
        QCOMPARE(t.description, QStringLiteral("餐食未送达"));
        QCOMPARE(t.titleContent, QStringLiteral("事件描述:"));
        QCOMPARE(t.titleReq, QStringLiteral("处理结果:"));
        QTEST(t.requirement, "requirement");
        QTEST(t.date, "dateLine");
    }

    // A complaint's requirement is shown unchanged, its date line holds only the date and its titles stay.
    void complaintTexts()
    {
        _PsgComplain c;
        c.complainDescription = QStringLiteral("行李轮子损坏");
        // Unlike an event's result, a complaint's literal "null" is kept as it is.
        c.customerRequirement = QStringLiteral("null");
        c.eventDate = QStringLiteral("2024-03-01T08:00:00");
        const PageTexts t = complainPage(c);
        QCOMPARE(t.requirement, QStringLiteral("null"));
        QCOMPARE(t.date, QStringLiteral("2024-03-01"));
        QVERIFY(t.titleContent.isNull());
        QVERIFY(t.titleReq.isNull());
        // With no date, the line is a null string, with no "@" and no flight.
        c.eventDate = QString();
        QCOMPARE(complainPage(c).date, QString());
    }

    void pages()
    {
        // Pages of 680 × 466 sit side by side: three pages are 3 × 680 = 2040 wide, and page 2
        // starts at 2 × 680 = 1360.
        QCOMPARE(pagedContentSize(3), QSize(2040, 466));
        QCOMPARE(pageFrame(0), QRect(0, 0, 680, 466));
        QCOMPARE(pageFrame(2), QRect(1360, 0, 680, 466));
    }

    void emptyStates_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<bool>("has");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("viewId");
        // Only view types 0, 2 and 4 have an empty state. Complaints show a smaller text with no
        // button, icon -1 and view id 0. The button titles begin with three spaces.
        QTest::newRow("preferences") << 0 << true << "目前暂时没有偏好记录" << 33 << "   我要添加旅客偏好" << 8 << 19;
        QTest::newRow("events") << 2 << true << "目前暂时没有事件信息" << 33 << "   我要添加服务事件" << 20 << 21;
        QTest::newRow("complaints") << 4 << true << "未发现有投诉记录." << 24 << "" << -1 << 0;
        QTest::newRow("baggage") << 1 << false << "" << 0 << "" << -1 << 0;
        QTest::newRow("functions") << 3 << false << "" << 0 << "" << -1 << 0;
    }
    void emptyStates()
    {
        QFETCH(int, viewType);
        QTEST(hasEmptyState(viewType), "has");
        const EmptyState e = emptyState(viewType);
        QTEST(e.text, "text");
        QTEST(e.fontSize, "fontSize");
        QTEST(e.buttonTitle, "button");
        QTEST(e.icon, "icon");
        QTEST(viewIdOf(e.action), "viewId");
        // The label and button frames are the same whichever view type is empty.
        QCOMPARE(emptyLabelFrame(), QRect(0, 20, 680, 60));
        QCOMPARE(emptyButtonFrame(), QRect(180, 100, 320, 65));
    }

    void functionButtonsInPlace()
    {
        const QList<FunctionButton> buttons = functionButtons();
        QCOMPARE(buttons.size(), 4);
        // Buttons are 200 × 65 and 230 apart, three to a row. The fourth wraps to y 100, which is
        // 20 + 65 + 15.
        const QList<QRect> frames{{0, 20, 200, 65}, {230, 20, 200, 65}, {460, 20, 200, 65}, {0, 100, 200, 65}};
        const QStringList titles{"偏好收集", "服务事件", "空中入会", "Airvend"};
        const QList<int> icons{8, 20, 2, 9};
        const QList<int> views{19, 21, 18, 25};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons.at(i).frame, frames.at(i));
            QCOMPARE(buttons.at(i).title, titles.at(i));
            QCOMPARE(buttons.at(i).icon, icons.at(i));
            QCOMPARE(viewIdOf(buttons.at(i).action), views.at(i));
        }
    }

    // A passenger with neither document number is refused; an empty number counts as none.
    void identityDocument()
    {
        // A null number and an empty one both count as none, and either document number that is
        // present is enough.
        QVERIFY(!hasIdentityDocument(QString(), QString()));
        QVERIFY(!hasIdentityDocument(QStringLiteral(""), QString()));
        QVERIFY(!hasIdentityDocument(QStringLiteral(""), QStringLiteral("")));
        QVERIFY(hasIdentityDocument(QStringLiteral(""), QStringLiteral("E123")));
        QVERIFY(hasIdentityDocument(QStringLiteral("NI110101"), QString()));
        QVERIFY(hasIdentityDocument(QString(), QStringLiteral("E123")));
        // Of the four actions tried, only adding a preference or a service event requires a
        // document.
        QVERIFY(needsIdentityDocument(Action::AddPref));
        QVERIFY(needsIdentityDocument(Action::AddSvcEvent));
        QVERIFY(!needsIdentityDocument(Action::AddMember));
        QVERIFY(!needsIdentityDocument(Action::OpenFFPStore));
    }
};

// No widget is built, since the layout functions return rectangles and texts only, so a core
// application without a GUI is enough to run the slots.
QTEST_GUILESS_MAIN(TestEcifLayout)
#include "tst_eciflayout.moc"
