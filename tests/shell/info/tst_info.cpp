/*
 * Tests the info screens: the weather, station-contact and airport-map tables, the document
 * preview that shows maps, and the notices screen with its paging, swipes, editing, background and
 * reset handling. Before each test function, init gives a new temporary home, reloaded user
 * defaults, reset globals, a database file, transitions scaled to zero length, and a FakeMainFrame
 * that keeps whatever a table presents. The save helpers write entities straight through
 * PersistenceLayer so the screens read them back. LayoutCounter, inkPixels and meanDifference turn
 * layout churn and drawn pixels into numbers the tests can assert on.
 */
#include "tests/support/FakeMainFrame.h"
#include "tests/support/PointerDrag.h"

#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Images.h"
#include "platform/ui/Transition.h"
#include "shell/info/InfoRows.h"
#include "shell/info/vakoAirportMapSubVC.h"
#include "shell/info/vakoDataTableSubVC.h"
#include "shell/info/vakoPubMsgVC.h"
#include "store/AppGlobals.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/ProductEntity.h"
#include "sync/DataManager.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace
{

// QVERIFY inside this void helper only returns from the helper, so a failed save is reported but
// the calling test carries on.
void saveWeather(const QString &code, const QString &city, const QString &low, const QString &high, int flightType)
{
    WeatherEntity w;
    w.weatherCode = code;
    w.city = city;
    w.condition = QStringLiteral("晴");
    w.lowT = low;
    w.highT = high;
    // The date comes from DataManager for the given flight type, so the table shows only the
    // entries saved for the current flight type.
    w.weatherDate = DataManager().GetDateStringByFlightType(flightType);
    QVERIFY(PersistenceLayer::shared().save(w));
}

void saveContact(const QString &region, const QString &linkman, const QString &tel)
{
    StationContactEntity c;
    c.region = region;
    c.linkman = linkman;
    c.tel = tel;
    QVERIFY(PersistenceLayer::shared().save(c));
}

void saveProduct(const QString &id, const QString &title, const QString &description)
{
    ProductEntity p;
    p.productId = id;
    p.title = title;
    // The id is appended to a fixed month prefix, so each single-character id used here gives a
    // distinct day that the date label checks can tell apart.
    p.startDate = QStringLiteral("2024-05-0%1").arg(id);
    p.description = description;
    p.otherMessage = QStringLiteral("备注") + id;
    QVERIFY(PersistenceLayer::shared().save(p));
}

// Notices "新品1", "新品2", ... of 80 lines each, long enough for their text to scroll.
void saveLongNotices(int count)
{
    QStringList lines;
    // Eighty lines give each notice's text enough height to scroll inside its box.
    for (int i = 1; i <= 80; ++i)
        lines << QStringLiteral("第%1条 新品说明").arg(i);
    for (int id = 1; id <= count; ++id)
        saveProduct(QString::number(id), QStringLiteral("新品%1").arg(id), lines.join(QLatin1Char('\n')));
}

// Counts how often a widget is shown, hidden or resized: a view that keeps laying itself out again does
// so without end.
// so without end. Past the limit it stops the runaway (so that the test fails instead of hanging).
class LayoutCounter : public QObject
{
public:
    // One count shared by every watched widget, so show, hide and resize events on the view, its
    // viewport and both bars add up together.
    int changes = 0;
    int limit = 200;
    std::function<void()> onRunaway;
    void watch(QWidget *w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Resize) {
            // The callback fires exactly once, when the count reaches the limit. Later events pass
            // the limit without matching it.
            if (++changes == limit && onRunaway)
                onRunaway();
        }
        // Returns false, so every counted event still reaches its widget.
        return false;
    }
};

// Dark pixels of a picture that are not its background: the map's lines and letters, not a blank page.
int inkPixels(const QImage &picture, const QColor &background)
{
    int ink = 0;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // Samples every fourth pixel in each direction, about one pixel in sixteen. The test's
    // threshold of 50 therefore stands for roughly 800 dark pixels.
    for (int y = 0; y < rgb.height(); y += 4) {
        for (int x = 0; x < rgb.width(); x += 4) {
            const QColor c = rgb.pixelColor(x, y);
            // A pixel counts as ink if its lightness is below 200 and it is not exactly the
            // background colour.
            if (c.lightness() < 200 && c.rgb() != background.rgb())
                ++ink;
        }
    }
    return ink;
}

// A fixed list of files to preview.
class FileList : public PreviewDataSource
{
public:
    // A preview data source over a fixed path list. QStringList::value returns an empty string for
    // an index outside the list.
    explicit FileList(QStringList paths) : m_paths(std::move(paths)) {}
    int numberOfPreviewItemsInPreviewController(DocumentPreviewController *) override { return int(m_paths.size()); }
    QString previewController(DocumentPreviewController *, int index) override { return m_paths.value(index); }

private:
    QStringList m_paths;
};

QStringList titles(const vakoDataTableSubVC &vc)
{
    QStringList out;
    for (int i = 0; i < vc.numberOfRowsInSection(); ++i)
        out.append(vc.rowAtIndexPath(i).title);
    return out;
}

// The mean difference of two pictures of one size, per colour channel, from 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // Different sizes or a null picture give 255, the largest possible difference, so any "below
    // 1" check fails.
    if (x.size() != y.size() || x.isNull())
        return 255;
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    // Divides by three channels times the pixel count. Example: two 2×1 pictures differing only by
    // 30 in one pixel's red give 30 / (3 × 2 × 1) = 5.
    return double(sum) / (3.0 * x.width() * x.height());
}

} // namespace

class TestInfo : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Recreated by init for each test function. Its presented member keeps what a table screen
    // presents, and its leg button is what the tables hide while shown.
    std::unique_ptr<FakeMainFrame> frame;

    // Table 0 is weather, 1 is contacts and 2 is maps, as the top labels checked in the tests
    // show. viewWillAppear is called directly because the view is never shown.
    std::unique_ptr<vakoDataTableSubVC> openTable(int table)
    {
        auto vc = std::make_unique<vakoDataTableSubVC>();
        vc->setDelegateObj(frame.get());
        vc->setTableName(table);
        vc->view()->resize(1024, 768);
        vc->viewWillAppear(false);
        return vc;
    }

    void search(vakoDataTableSubVC &vc, const QString &text)
    {
        vc.theSearchBar()->setText(text);
        // The query runs on Return; setting the text alone searches nothing.
        QTest::keyClick(vc.theSearchBar(), Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
        // Replacing the old QTemporaryDir deletes its directory, so no file from the previous test
        // function remains.
        home = std::make_unique<QTemporaryDir>();
        AppPaths::setHome(home->path());
        UserDefaults::standardUserDefaults().reload();
        AppGlobals::instance().reset();
        PersistenceLayer::shared().setDatabaseFile(EntityObject::DataBasePath());
        // Duration scale 0 makes page turns and presentations finish at once. The swipe test
        // raises it to 1 and restores it.
        Transition::setDurationScale(0);
        frame = std::make_unique<FakeMainFrame>();
    }

    // The database is closed before init replaces the home directory it lives in.
    void cleanup() { PersistenceLayer::shared().close(); }

    // Title and detail take 748 points from 20 in, on any row width.
    void dataTableRowFrames_data()
    {
        QTest::addColumn<QRect>("row");
        QTest::addColumn<QRect>("title");
        QTest::addColumn<QRect>("detail");
        // Title and detail both start at x = 20 and are 748 wide. The title is 42 high from 6
        // below the row top; the detail is 40 high from 48 below. For the row at y 88, the title
        // spans 94–136 and the detail 136–176, which is the row's bottom (88 + 88).
        QTest::newRow("table 1024 wide, second row")
            << QRect(0, 88, 1024, 88) << QRect(20, 94, 748, 42) << QRect(20, 136, 748, 40);
        // A 500-wide row still gets 748-wide frames, so the width does not follow the row.
        QTest::newRow("narrow row") << QRect(0, 0, 500, 88) << QRect(20, 6, 748, 42) << QRect(20, 48, 748, 40);
    }
    void dataTableRowFrames()
    {
        QFETCH(QRect, row);
        QFETCH(QRect, title);
        QFETCH(QRect, detail);
        QCOMPARE(DataTableCellDelegate::titleFrame(row), title);
        QCOMPARE(DataTableCellDelegate::detailFrame(row), detail);
    }

    void weatherRowText_data()
    {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("detail");
        QTest::newRow("whole degrees") << "20"
                                       << "30" << QStringLiteral("晴20~30℃/68~86F");
        QTest::newRow("below zero") << "-12"
                                    << "-1" << QStringLiteral("晴-12~-1℃/10~30F");
        QTest::newRow("tenths round") << "20.5"
                                      << "21.4" << QStringLiteral("晴20.5~21.4℃/69~71F");
        QTest::newRow("no value") << ""
                                  << "n/a" << QStringLiteral("晴~n/a℃/32~32F");
    }
    void weatherRowText()
    {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, detail);
        _WeatherEntity w;
        w.city = QStringLiteral("北京");
        w.condition = QStringLiteral("晴");
        w.lowT = low;
        w.highT = high;
        const InfoRows::Row row = InfoRows::weatherRow(w);
        QCOMPARE(row.title, QStringLiteral("北京"));
        QCOMPARE(row.detail, detail);
    }

    void mapFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("letters") << "PVG" << QStringList{QStringLiteral("PVG_T1浦东"), QStringLiteral("PVG_T2浦东")};
        // Matching is case-sensitive: lower-case letters find none of the upper-case map names.
        QTest::newRow("lower case") << "pvg" << QStringList{};
        QTest::newRow("city") << QStringLiteral("金浦")
                              << QStringList{QStringLiteral("GMP金浦2F"), QStringLiteral("GMP金浦3F")};
        QTest::newRow("pdf map") << "hk_" << QStringList{QStringLiteral("hk_airport")};
    }
    void mapFilter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(InfoRows::filterMaps(text), names);
    }

    void everyMapIsShipped()
    {
        // A filter of only spaces returns every map, in the same order as airportMapNames. The
        // first map is the PDF one; the others are checked elsewhere to be images.
        const QStringList all = InfoRows::filterMaps(QStringLiteral("  "));
        QCOMPARE(all.size(), 41);
        QCOMPARE(all, InfoRows::airportMapNames());
        QCOMPARE(InfoRows::mapResourcePath(all.first()), QStringLiteral(":/maps/hk_airport.pdf"));
        for (const QString &name : all)
            QVERIFY2(QFile::exists(InfoRows::mapResourcePath(name)), qPrintable(name));
        vakoAirportMapSubVC single;
        // The standalone map screen previews exactly one item, and that item's file exists.
        QCOMPARE(single.numberOfPreviewItemsInPreviewController(nullptr), 1);
        QVERIFY(QFile::exists(single.previewController(nullptr, 0)));
    }

    void weatherTable()
    {
        saveWeather("PEK", QStringLiteral("北京"), "20", "30", 1);
        saveWeather("SHA", QStringLiteral("上海"), "22", "28", 1);
        saveWeather("CAN", QStringLiteral("广州"), "25", "33", 2);
        auto vc = openTable(0);
        QCOMPARE(vc->topLabel()->text(), QStringLiteral("航站天气"));
        // After the reset in init, the current flight type selects only the two entries saved for
        // type 1.
        QCOMPARE(titles(*vc), (QStringList{"北京", "上海"}));
        QCOMPARE(vc->rowAtIndexPath(0).detail, QStringLiteral("晴20~30℃/68~86F"));
        QCOMPARE(vc->heightForRowAtIndexPath(0), 88);
        search(*vc, "SHA");
        QCOMPARE(titles(*vc), QStringList{"上海"});
        // Searching a text that would change the query finds nothing.
        search(*vc, "x' or '1'='1");
        QCOMPARE(vc->numberOfRowsInSection(), 0);
        // Emptying the field brings the whole list back without searching.
        vc->theSearchBar()->clear();
        QCOMPARE(vc->numberOfRowsInSection(), 2);
        AppGlobals::instance().setCurrentFlightType(2);
        // refresh reloads the rows with the new flight type's date, so only the type 2 entry is
        // left.
        vc->refresh();
        QCOMPARE(titles(*vc), QStringList{"广州"});
        // The reset from the settings empties the table on show.
        QVERIFY(PersistenceLayer::shared().removeDatabaseFile(EntityObject::DataBasePath()));
        QCOMPARE(vc->numberOfRowsInSection(), 0);
    }

    void contactsTable()
    {
        saveContact(QStringLiteral("北京"), QStringLiteral("王站长"), "010-1234");
        saveContact(QStringLiteral("东京"), QStringLiteral("佐藤"), "+81-3-0000");
        auto vc = openTable(1);
        QCOMPARE(vc->topLabel()->text(), QStringLiteral("站长通讯录"));
        // A contact row's title is the region and the contact name joined by a space; the detail
        // is the telephone number.
        QCOMPARE(vc->rowAtIndexPath(0).title, QStringLiteral("北京 王站长"));
        QCOMPARE(vc->rowAtIndexPath(0).detail, QStringLiteral("010-1234"));
        search(*vc, QStringLiteral("佐藤"));
        QCOMPARE(titles(*vc), QStringList{QStringLiteral("东京 佐藤")});
        // Choosing a contact previews nothing.
        vc->didSelectRowAtIndexPath(0);
        QVERIFY(!frame->presented);
    }

    void mapsPreviewFilteredList()
    {
        auto vc = openTable(2);
        QCOMPARE(vc->topLabel()->text(), QStringLiteral("航站地图"));
        QCOMPARE(vc->numberOfRowsInSection(), 41);
        // Every map row's detail is the table's own title.
        QCOMPARE(vc->rowAtIndexPath(3).detail, QStringLiteral("航站地图"));
        search(*vc, "PVG");
        QCOMPARE(vc->numberOfRowsInSection(), 2);
        // Selecting row 1 of the two filtered maps presents a preview over that filtered list,
        // opened at the selected map.
        vc->didSelectRowAtIndexPath(1);
        auto *preview = qobject_cast<DocumentPreviewController *>(frame->presented.get());
        QVERIFY(preview);
        // Called by hand because nothing shows the preview in this test.
        preview->viewWillAppear(false);
        QCOMPARE(preview->itemCount(), 2);
        QCOMPARE(preview->currentItemPath(), QStringLiteral(":/maps/PVG_T2浦东.jpg"));
        preview->showNext();
        // From the last item, showNext stays on index 1; it does not wrap to the first.
        QCOMPARE(preview->currentPreviewItemIndex(), 1);
        preview->showPrevious();
        QCOMPARE(preview->currentItemPath(), QStringLiteral(":/maps/PVG_T1浦东.jpg"));
    }

    // Every shipped map opens in the preview over a full screen, is drawn, settles, and closes with "完成".
    // The PDF map once made its view lay itself out again and again (scroll bars coming and going), which
    // left the page blank and the buttons dead.
    void everyMapOpensDrawsAndCloses_data()
    {
        QTest::addColumn<int>("row");
        const QStringList names = InfoRows::airportMapNames();
        // The row number is both the table row and the index in airportMapNames, because the
        // unfiltered table lists the maps in that order.
        for (int i = 0; i < names.size(); ++i)
            QTest::newRow(qPrintable(names.at(i))) << i;
    }
    void everyMapOpensDrawsAndCloses()
    {
        QFETCH(int, row);
        // A shown host window, so the preview is presented over a real full-screen view.
        ViewController host;
        host.view()->resize(1024, 768);
        host.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.view()));
        auto vc = openTable(2);
        vc->didSelectRowAtIndexPath(row);
        // Released from the fake frame because the host's presentation now holds the preview. The
        // QPointer below confirms it is deleted after closing.
        auto *preview = qobject_cast<DocumentPreviewController *>(frame->presented.release());
        QVERIFY(preview);
        auto *pdf = preview->view()->findChild<QPdfView *>();
        QVERIFY(pdf);
        LayoutCounter counter;
        counter.watch(pdf);
        counter.watch(pdf->viewport());
        counter.watch(pdf->verticalScrollBar());
        counter.watch(pdf->horizontalScrollBar());
        // At the limit, taking the document away stops the relayout loop, so the waits below end
        // and the test fails instead of hanging.
        counter.onRunaway = [pdf] { pdf->setDocument(nullptr); };

        host.presentViewController(preview, false);
        QCOMPARE(preview->currentPreviewItemIndex(), row);
        const bool isPdf = preview->currentItemPath().endsWith(QLatin1String(".pdf"));
        // Only row 0 is a PDF. Every other map is shown in a UIImageView.
        QCOMPARE(isPdf, row == 0);
        QWidget *shown = isPdf ? static_cast<QWidget *>(pdf) : preview->view()->findChild<UIImageView *>();
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        // Drawn: the map's own lines and letters, not a blank page.
        QWidget *surface = isPdf ? pdf->viewport() : shown;
        // Around its page the PDF view paints its palette's Dark colour. The image view's
        // surroundings are the fixed dark grey given here.
        const QColor background = isPdf ? pdf->palette().color(QPalette::Dark) : QColor(0x11, 0x11, 0x11);
        // The wait also ends once the runaway limit is reached, so the next check can report the
        // layout loop rather than a timeout.
        QTRY_VERIFY2(inkPixels(surface->grab().toImage(), background) > 50 || counter.changes >= counter.limit,
                     qPrintable(preview->currentItemPath()));
        QVERIFY2(counter.changes < counter.limit, "the preview keeps laying itself out");

        // Settled: a few more turns of the event loop change nothing in the layout.
        const int settled = counter.changes;
        for (int turn = 0; turn < 50; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(counter.changes, settled);

        auto *done = preview->view()->findChild<QAbstractButton *>(QStringLiteral("doneButton"));
        QVERIFY(done);
        QPointer<DocumentPreviewController> gone(preview);
        QTest::mouseClick(done, Qt::LeftButton);
        int turns = 0;
        // Up to 20 event-loop turns for the dismissal to finish; the number used is printed on
        // failure.
        while (host.presentedViewController() && turns < 20) {
            QCoreApplication::processEvents();
            ++turns;
        }
        QVERIFY2(!host.presentedViewController(), qPrintable(QString::number(turns)));
        // processEvents here does not run deleteLater requests, so they are delivered explicitly
        // before checking that the preview was destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
    }

    // A one-page map is fitted whole: no vertical bar and nothing to scroll either way, so the page lies
    // wholly inside the view. A longer document keeps its bar and scrolls down only.
    void pdfFitsOrScrolls_data()
    {
        QTest::addColumn<int>("pages"); // 0: the shipped one-page map
        QTest::newRow("shipped map") << 0;
        QTest::newRow("three pages") << 3;
    }
    void pdfFitsOrScrolls()
    {
        QFETCH(int, pages);
        QString path = InfoRows::mapResourcePath(QStringLiteral("hk_airport"));
        // Writes an A4 PDF with one line of text per page. newPage is called before each page
        // after the first, so the file has exactly the requested count.
        if (pages > 0) {
            path = home->filePath(QStringLiteral("long.pdf"));
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            for (int page = 0; page < pages; ++page) {
                if (page > 0)
                    writer.newPage();
                painter.drawText(QPointF(100, 100), QStringLiteral("第%1页").arg(page + 1));
            }
        }
        QPdfDocument document;
        QCOMPARE(document.load(path), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), pages > 0 ? pages : 1);

        ViewController host;
        host.view()->resize(1024, 768);
        host.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.view()));
        // The data source lives on the stack and the preview keeps only a pointer to it, so the
        // preview is dismissed at the end while the list still exists.
        FileList files{QStringList{path}};
        auto *preview = new DocumentPreviewController;
        preview->setDataSource(&files);
        host.presentViewController(preview, false);
        auto *pdf = preview->view()->findChild<QPdfView *>();
        QVERIFY(pdf);
        // Waits until the viewport has its real height, so the fit is computed against the full
        // view and not a first small layout.
        QTRY_VERIFY(pdf->isVisible() && pdf->viewport()->height() > 300);
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();

        // Neither case scrolls sideways. Only the three-page document shows a vertical bar with a
        // range to scroll.
        QCOMPARE(pdf->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(pdf->verticalScrollBar()->isVisible(), pages > 1);
        if (pages > 1)
            QVERIFY(pdf->verticalScrollBar()->maximum() > 0);
        else
            QCOMPARE(pdf->verticalScrollBar()->maximum(), 0);
        host.dismissViewControllerAnimated(false);
    }

    void reloadsAnimateAfterFirstAppearance()
    {
        auto vc = openTable(2);
        // The first load, on appearance, is not animated; refresh after it is, and it also picks
        // up the new table name.
        QCOMPARE(vc->animatedReloads(), 0);
        vc->setTableName(1);
        vc->refresh();
        QCOMPARE(vc->animatedReloads(), 1);
        QCOMPARE(vc->topLabel()->text(), QStringLiteral("站长通讯录"));
    }

    void legButtonWhileShown()
    {
        frame->leg->setHidden(false);
        auto vc = openTable(0);
        // The main frame's leg button is hidden while a table is shown and shown again when the
        // table disappears.
        QVERIFY(frame->leg->isHidden());
        vc->viewDidDisappear(false);
        QVERIFY(!frame->leg->isHidden());
    }

    // The notices lie on the background picture the crew chose, read each time the screen appears.
    void noticesOnChosenBackground_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("picture");
        QTest::newRow("never chosen") << QVariant() << "SkyHD.jpg";
        QTest::newRow("3") << QVariant(QStringLiteral("3")) << "bg_mw.jpg";
        QTest::newRow("7") << QVariant(QStringLiteral("7")) << "bg_dew.jpg";
        // Values this test checks: "3" gives bg_mw, "7" gives bg_dew, and "8" or no value gives
        // SkyHD. "1", used below, gives bg_fog.
        QTest::newRow("out of range") << QVariant(QStringLiteral("8")) << "SkyHD.jpg";
    }
    void noticesOnChosenBackground()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, picture);
        vakoPubMsgVC vc;
        vc.view()->resize(1024, 768);
        // A first appearance with "1" shows the fog picture, so the second appearance must read
        // the setting again to switch pictures.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("settings_background_pic"));
        vc.viewWillAppear(false);
        QCOMPARE(vc.backgoundImageView()->image(), Images::imageNamed(QStringLiteral("bg_fog.jpg")));
        if (stored.isValid())
            UserDefaults::standardUserDefaults().setObject(stored, QStringLiteral("settings_background_pic"));
        else
            UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("settings_background_pic"));
        vc.viewWillAppear(false);
        const QImage expected = Images::imageNamed(picture);
        QVERIFY(!expected.isNull());
        QCOMPARE(vc.backgoundImageView()->image(), expected);
    }

    void noNotices()
    {
        vakoPubMsgVC vc;
        vc.view();
        vc.viewWillAppear(false);
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("没有下载新的信息"));
        QCOMPARE(vc.txtContent()->toPlainText(), QStringLiteral("请先同步一个航班数据。"));
        // With no products, msg() is null and the card shows the placeholder texts checked above.
        QVERIFY(!vc.msg());
    }

    void noticePaging()
    {
        saveProduct("1", QStringLiteral("新品一"), QStringLiteral("说明一"));
        saveProduct("2", QStringLiteral("新品二"), QStringLiteral("说明二"));
        saveProduct("3", QStringLiteral("新品三"), QStringLiteral("说明三"));
        vakoPubMsgVC vc;
        vc.view()->resize(1024, 768);
        vc.viewWillAppear(false);
        QCOMPARE(vc.pageCtl()->numberOfPages(), 3);
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("新品一"));
        QCOMPARE(vc.lblDate()->text(), QStringLiteral("2024-05-01"));
        QCOMPARE(vc.txtOtherMessage()->toPlainText(), QStringLiteral("备注1"));

        // Before the first page comes the last, turning in from the right.
        vc.handleSwipeFrom(vakoPubMsgVC::SwipeLeft);
        QCOMPARE(vc.pageCtl()->currentPage(), 2);
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("新品三"));
        QCOMPARE(vc.lastTurn()->type, Transition::Type::Cube);
        QCOMPARE(vc.lastTurn()->subtype, Transition::Subtype::FromRight);
        // The recorded turn keeps its nominal half second even though init scaled durations to
        // zero.
        QCOMPARE(vc.lastTurn()->seconds, 0.5);
        // After the last comes the first, from the left.
        vc.handleSwipeFrom(vakoPubMsgVC::SwipeRight);
        QCOMPARE(vc.pageCtl()->currentPage(), 0);
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("新品一"));
        QCOMPARE(vc.lastTurn()->subtype, Transition::Subtype::FromLeft);
        // Up and down change nothing; the page stays between appearances.
        vc.handleSwipeFrom(vakoPubMsgVC::SwipeUp);
        // From page 0, SwipeRight steps forward to page 1, and the next appearance keeps that
        // page.
        vc.handleSwipeFrom(vakoPubMsgVC::SwipeRight);
        vc.viewWillAppear(false);
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("新品二"));
    }

    // A sideways drag anywhere on the card turns the page, on the notice text too; while the text is being edited a
    // drag there selects instead, by mouse or by finger. A second swipe during the turn turns again.
    void aSwipeAnywhereOnTheCardTurns_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("touch");
        QTest::addColumn<bool>("turns");
        // Only a drag on the notice text while editing selects instead of turning, whether it
        // comes from mouse or finger.
        QTest::newRow("title") << "lblTitle" << false << false << true;
        QTest::newRow("notice text") << "txtContent" << false << false << true;
        QTest::newRow("extra message") << "txtOtherMessage" << false << false << true;
        QTest::newRow("title, editing") << "lblTitle" << true << false << true;
        QTest::newRow("notice text, editing") << "txtContent" << true << false << false;
        QTest::newRow("notice text, touch") << "txtContent" << false << true << true;
        QTest::newRow("title, editing, touch") << "lblTitle" << true << true << true;
        QTest::newRow("notice text, editing, touch") << "txtContent" << true << true << false;
    }
    void aSwipeAnywhereOnTheCardTurns()
    {
        QFETCH(QString, where);
        QFETCH(bool, editing);
        QFETCH(bool, touch);
        QFETCH(bool, turns);
        for (const char *id : {"1", "2", "3"})
            saveProduct(id, QStringLiteral("新品") + id, QStringLiteral("说明") + id);
        vakoPubMsgVC vc;
        vc.view()->resize(1024, 768);
        vc.viewWillAppear(false);
        vc.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(vc.view()));
        if (editing)
            vc.swEdit()->setOn(true);
        // toggleEditMode runs in every row; the rows differ only in whether the switch was turned
        // on first.
        vc.toggleEditMode();
        QWidget *on = vc.overlay()->findChild<QWidget *>(where);
        QVERIFY(on);
        // Scroll areas take pointer input on their viewport, so the drag is sent there.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(on))
            on = area->viewport();
        // Static, so one touch device is created for the whole run and shared by every row.
        static QPointingDevice *const finger = QTest::createTouchDevice();
        auto dragRight = [&] {
            // Starts 100 left of the centre and moves 200 right in 20-pixel steps, drifting 3
            // down, so the gesture is plainly horizontal.
            const QPoint start(on->width() / 2 - 100, on->height() / 2);
            if (touch) {
                QTest::touchEvent(on->window(), finger).press(0, start, on);
                for (int dx = 20; dx <= 200; dx += 20)
                    QTest::touchEvent(on->window(), finger).move(0, start + QPoint(dx, 3), on);
                QTest::touchEvent(on->window(), finger).release(0, start + QPoint(200, 3), on);
                return;
            }
            QTest::mousePress(on, Qt::LeftButton, {}, start);
            for (int dx = 20; dx <= 200; dx += 20)
                QTest::mouseMove(on, start + QPoint(dx, 3));
            QTest::mouseRelease(on, Qt::LeftButton, {}, start + QPoint(200, 3));
        };
        // A real-length turn, so the test can see it running and swipe again during it. The scope
        // guard clears any hold and restores zero length on every exit, including a failed check.
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] {
            Transition::holdAt(std::nullopt);
            Transition::setDurationScale(0);
        });
        // The page-dots area in view coordinates, grabbed before the drag as the reference
        // picture.
        const QRect dots(vc.pageCtl()->mapTo(vc.view(), QPoint()), vc.pageCtl()->size());
        const QImage dotsBefore = vc.view()->grab(dots).toImage();
        dragRight();
        // A swipe turns the card once its release has been delivered.
        if (!turns) {
            // One pass of the event loop delivers whatever the drag queued; the page must still be
            // 0.
            QCoreApplication::processEvents();
            QCOMPARE(vc.pageCtl()->currentPage(), 0);
            return;
        }
        QTRY_COMPARE(vc.pageCtl()->currentPage(), 1);
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("新品2"));
        QVERIFY(Transition::isRunning(vc.overlay()));
        // As the cube begins to turn, the face leaving still shows the page dots as they stood.
        Transition::holdAt(0.0);
        const double moved = meanDifference(vc.view()->grab(dots).toImage(), dotsBefore);
        QVERIFY2(moved < 1, qPrintable(QString::number(moved)));
        Transition::holdAt(std::nullopt);
        // The next swipe during the turn reaches the card in its new state and turns it again.
        dragRight();
        QTRY_COMPARE(vc.pageCtl()->currentPage(), 2);
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("新品3"));
    }

    // A swipe on the notice text leaves nothing of its press in the box, however it goes: one that ends below the box
    // turns the notice and selects nothing, on the way or after; the box does not go on scrolling by itself, and the
    // next swipe turns again. One that begins on a word selected a moment before turns like any other.
    void aSwipeOnTheNoticeTextLeavesTheBoxAsItWas_data()
    {
        QTest::addColumn<bool>("onSelection");
        QTest::addColumn<bool>("byFinger");
        QTest::newRow("ends below the box, by mouse") << false << false;
        QTest::newRow("ends below the box, by finger") << false << true;
        QTest::newRow("begins on selected text, by mouse") << true << false;
        QTest::newRow("begins on selected text, by finger") << true << true;
    }
    void aSwipeOnTheNoticeTextLeavesTheBoxAsItWas()
    {
        QFETCH(bool, onSelection);
        QFETCH(bool, byFinger);
        saveLongNotices(3);
        vakoPubMsgVC vc;
        vc.view()->resize(1024, 768);
        vc.viewWillAppear(false);
        vc.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(vc.view()));
        UITextView *box = vc.txtContent();
        QWidget *on = box->viewport();
        // The box is scrolled a little, so a stray scroll afterwards would change the value read
        // below.
        box->verticalScrollBar()->setValue(3);
        // Counts the timers registered on the box, so a selection or autoscroll timer left running
        // by the drag would raise the count.
        auto timers = [box] { return QAbstractEventDispatcher::instance()->registeredTimers(box).size(); };
        const qsizetype timersBefore = timers();
        // The drag starts 30 above the viewport's bottom and moves 120 right and 60 down, ending
        // below the box.
        const QPoint from(on->width() / 2 - 100, on->height() - 30);
        if (onSelection) {
            QTextCursor word = box->cursorForPosition(from);
            word.select(QTextCursor::WordUnderCursor);
            box->setTextCursor(word);
            // setTextCursor scrolls the cursor into view, so the scroll value is set back to 3
            // afterwards.
            box->verticalScrollBar()->setValue(3);
            QVERIFY(box->textCursor().hasSelection());
        }
        const QString selectedBefore = box->textCursor().selectedText();

        // To the right and down, out of the box.
        PointerDrag::Held drag(on, from, byFinger);
        drag.moveTo(from + QPoint(120, 60));
        // Checked halfway through the drag: the press must not have started a selection while the
        // pointer moves.
        QCOMPARE(box->textCursor().selectedText(), selectedBefore);
        drag.release();
        QTRY_COMPARE(vc.pageCtl()->currentPage(), 1);
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("新品2"));
        QVERIFY(!box->textCursor().hasSelection());
        // Nothing goes on selecting or scrolling the new notice's text.
        const int scroll = box->verticalScrollBar()->value();
        QCOMPARE(timers(), timersBefore);
        QCoreApplication::processEvents();
        QVERIFY(!box->textCursor().hasSelection());
        QCOMPARE(box->verticalScrollBar()->value(), scroll);

        // A second, short rightward swipe near the top of the box turns again to the third notice.
        PointerDrag::drag(on, QPoint(on->width() / 2 - 100, 40), QPoint(on->width() / 2 + 20, 45), byFinger);
        QTRY_COMPARE(vc.pageCtl()->currentPage(), 2);
        QVERIFY(!box->textCursor().hasSelection());
        QCOMPARE(timers(), timersBefore);
    }

    // A drag begun on the notice's scroll bar moves the bar alone, whichever way it goes: the notice does not turn.
    void aDragOnTheScrollBarTurnsNothing_data()
    {
        QTest::addColumn<QPoint>("down"); // first, along the bar
        QTest::addColumn<bool>("byFinger");
        QTest::newRow("sideways, by mouse") << QPoint(0, 0) << false;
        QTest::newRow("sideways, by finger") << QPoint(0, 0) << true;
        QTest::newRow("down then sideways, by mouse") << QPoint(0, 60) << false;
        QTest::newRow("down then sideways, by finger") << QPoint(0, 60) << true;
    }
    void aDragOnTheScrollBarTurnsNothing()
    {
        QFETCH(QPoint, down);
        QFETCH(bool, byFinger);
        saveLongNotices(2);
        vakoPubMsgVC vc;
        vc.view()->resize(1024, 768);
        vc.viewWillAppear(false);
        vc.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(vc.view()));
        QScrollBar *bar = vc.txtContent()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        // The option is filled like the bar's own, so the style reports where the bar's handle is
        // drawn.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QPoint handle =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();

        PointerDrag::Held drag(bar, handle, byFinger);
        if (!down.isNull())
            drag.moveTo(handle + down);
        // Always ends with a 150-pixel move to the left, after an optional drag down along the
        // bar.
        drag.moveTo(handle + down + QPoint(-150, 5));
        drag.release();
        if (!down.isNull())
            QVERIFY(bar->value() > 0);
        QCoreApplication::processEvents();
        QCOMPARE(vc.pageCtl()->currentPage(), 0);
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("新品1"));

        // A swipe on the text still turns it.
        QWidget *on = vc.txtContent()->viewport();
        // A leftward swipe steps back, and from page 0 of two notices it wraps to page 1.
        PointerDrag::drag(on, QPoint(300, 100), QPoint(150, 105), byFinger);
        QTRY_COMPARE(vc.pageCtl()->currentPage(), 1);
    }

    // The screen may outlive its view: a reset of the store then leaves it alone.
    void aResetAfterTheViewWent()
    {
        auto vc = std::make_unique<vakoPubMsgVC>();
        vc->view();
        vc->viewWillAppear(false);
        // Deleting the view leaves the screen without a loaded view, which the reset must not load
        // again.
        delete vc->view();
        QVERIFY(!vc->isViewLoaded());
        QVERIFY(PersistenceLayer::shared().removeDatabaseFile(EntityObject::DataBasePath()));
        QVERIFY(!vc->isViewLoaded());
    }

    // After a reset nothing of the notices shown before stays on the screen, at once and when it comes into view
    // again, and typing stores nothing; notices synchronised later show again.
    void noticesGoneAfterReset()
    {
        for (const char *id : {"1", "2", "3", "4"})
            saveProduct(id, QStringLiteral("新品") + id, QStringLiteral("说明") + id);
        vakoPubMsgVC vc;
        vc.view()->resize(1024, 768);
        vc.viewWillAppear(false);
        // SwipeRight moves to the second notice, whose date the next line checks.
        vc.handleSwipeFrom(vakoPubMsgVC::SwipeRight);
        QCOMPARE(vc.lblDate()->text(), QStringLiteral("2024-05-02"));
        QCOMPARE(vc.pageCtl()->numberOfPages(), 4);

        // The reset from the settings, with the screen on show.
        QVERIFY(PersistenceLayer::shared().removeDatabaseFile(EntityObject::DataBasePath()));
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("没有下载新的信息"));
        QCOMPARE(vc.txtContent()->toPlainText(), QStringLiteral("请先同步一个航班数据。"));
        QCOMPARE(vc.lblDate()->text(), QString());
        QCOMPARE(vc.txtOtherMessage()->toPlainText(), QString());
        QCOMPARE(vc.pageCtl()->numberOfPages(), 0);
        QVERIFY(!vc.msg());
        vc.viewWillAppear(false);
        QCOMPARE(vc.lblDate()->text(), QString());
        QCOMPARE(vc.pageCtl()->numberOfPages(), 0);
        // Even with editing on, typing after the reset must write nothing, because no product is
        // left to store into.
        vc.swEdit()->click();
        vc.txtContent()->insertPlainText(QStringLiteral("X"));
        QVERIFY(_ProductEntity::Query().isEmpty());

        saveProduct("5", QStringLiteral("新品五"), QStringLiteral("说明五"));
        // refresh picks up the newly saved product, which becomes the only page.
        vc.refresh();
        QCOMPARE(vc.lblTitle()->text(), QStringLiteral("新品五"));
        QCOMPARE(vc.lblDate()->text(), QStringLiteral("2024-05-05"));
        QCOMPARE(vc.txtOtherMessage()->toPlainText(), QStringLiteral("备注5"));
        QCOMPARE(vc.pageCtl()->numberOfPages(), 1);
    }

    // The notice's boxes show white text on a see-through box over the dark card, not the default white box.
    void noticeBoxesLook_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("notice text") << QStringLiteral("txtContent") << 19;
        QTest::newRow("extra message") << QStringLiteral("txtOtherMessage") << 16;
    }
    void noticeBoxesLook()
    {
        QFETCH(QString, box);
        QFETCH(int, pixelSize);
        saveProduct("1", QStringLiteral("新品一"), QStringLiteral("说明"));
        vakoPubMsgVC vc;
        vc.view()->resize(1024, 768);
        vc.view()->show();
        vc.viewWillAppear(false);
        QVERIFY(QTest::qWaitForWindowExposed(vc.view()));
        auto *text = vc.view()->findChild<QAbstractScrollArea *>(box);
        QVERIFY(text);
        // Polishing applies the style before the font and palette are read.
        text->ensurePolished();
        QCOMPARE(text->font().pixelSize(), pixelSize);
        QCOMPARE(text->palette().color(QPalette::Text), QColor(Qt::white));
        // A corner of the box holds no text: there the dark card shows through.
        const QImage look = vc.view()->grab().toImage();
        const QRect area(text->viewport()->mapTo(vc.view(), QPoint(0, 0)), text->viewport()->size());
        // A point 6 pixels inside the viewport's bottom-right corner, away from the short text at
        // the top. Lightness below 100 means the dark card shows through.
        const QColor corner = look.pixelColor(area.bottomRight() - QPoint(6, 6));
        QVERIFY2(corner.lightness() < 100, qPrintable(corner.name()));
    }

    void noticeEditing()
    {
        saveProduct("1", QStringLiteral("新品一"), QStringLiteral("说明"));
        vakoPubMsgVC vc;
        vc.view()->show();
        vc.viewWillAppear(false);
        QVERIFY(vc.txtContent()->isReadOnly());
        vc.txtContent()->setFocus();
        // While read-only, typed keys leave the text unchanged.
        QTest::keyClicks(vc.txtContent(), "abc");
        QCOMPARE(vc.txtContent()->toPlainText(), QStringLiteral("说明"));

        vc.swEdit()->click();
        QVERIFY(!vc.txtContent()->isReadOnly());
        vc.txtContent()->moveCursor(QTextCursor::End);
        // After the switch, each typed key is saved into the product's description. The apostrophe
        // is stored as typed.
        QTest::keyClicks(vc.txtContent(), "'X");
        QCOMPARE(_ProductEntity::Query().first().description, QStringLiteral("说明'X"));
        // Showing the notice again stores nothing new.
        vc.viewWillAppear(false);
        QCOMPARE(_ProductEntity::Query().first().description, QStringLiteral("说明'X"));
        QCOMPARE(vc.txtContent()->toPlainText(), QStringLiteral("说明'X"));
        // Clicking the switch again makes the box read-only once more.
        vc.swEdit()->click();
        QVERIFY(vc.txtContent()->isReadOnly());
    }
};

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
