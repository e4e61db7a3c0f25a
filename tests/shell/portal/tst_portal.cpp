/*
 * Drives the portal browser screen end to end against a simulator process. Each test points the
 * sign-on, portal, cabin and mobile-site settings at the simulator, opens a fresh screen and
 * answers the alert it raises on show. It then waits in a running event loop until pageHandled
 * reports the expected path. Afterwards it reads the simulator's request log to check what the
 * screen sent, and runs script in the live page through evaluate to check what the screen did to
 * it. A new temporary home per test keeps defaults and saved PDFs apart, and cleanup deletes the
 * screen and answers any alert still open.
 */
#include "tests/support/SimProcess.h"
#include "tests/support/FakeMainFrame.h"

#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ListPopover.h"
#include "shell/portal/PortalRules.h"
#include "shell/portal/vakoWebViewController.h"
#include "shell/settings/OrbiskAccount.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QtTest>

#include <unistd.h>

// One simulator serves the whole run; the home directory and the fake frame acting as the screen's
// delegate are replaced in init, while the screen itself is made by openAndChoose and dropped in
// cleanup.
class TestPortal : public QObject
{
    Q_OBJECT

    SimProcess sim;
    // Replacing the pointer in init removes the previous test's directory, so AppPaths and
    // UserDefaults start from an empty store each time.
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<FakeMainFrame> frame;
    // Null until openAndChoose runs; cleanup resets it after every test and every data row.
    std::unique_ptr<vakoWebViewController> portal;

    UserDefaults &defaults() { return UserDefaults::standardUserDefaults(); }

    // The web engine does its work on this thread's event loop: wait in a running loop, not by polling.
    static bool spin(const std::function<bool()> &done, int timeoutMs)
    {
        QEventLoop loop;
        QTimer poll;
        // Checking from inside the loop every 5 ms keeps the web engine's callbacks and signals
        // flowing between checks.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        // With the loop as context the timeout is dropped when the loop is destroyed on return, so
        // it can never quit a later loop.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        poll.start(5);
        // Skips the loop when the condition already holds, instead of waiting for the first 5 ms
        // tick.
        if (!done())
            loop.exec();
        // The condition is asked once more rather than trusting why the loop ended, so success
        // that lands with the timeout still counts.
        return done();
    }

    QVariant evaluate(const QString &script)
    {
        // A call that gets no answer within 10 s returns this placeholder, which no test compares
        // against.
        QVariant result(QStringLiteral("<no answer>"));
        bool done = false;
        // runJavaScript answers asynchronously on this thread, so the result is seen only after
        // spin has run the event loop.
        portal->webView()->page()->runJavaScript(script, [&](const QVariant &v) {
            result = v;
            done = true;
        });
        spin([&] { return done; }, 10000);
        return result;
    }

    // Opens the screen and answers the site question; true once a page with that path has been handled.
    bool openAndChoose(int button, const QString &path)
    {
        // The previous screen, if any, is destroyed when the new one takes its place.
        portal = std::make_unique<vakoWebViewController>();
        portal->setDelegateObj(frame.get());
        portal->view()->resize(1024, 768);
        portal->view()->show();
        // Showing the view is what raises the site alert; with no alert, or another one on top,
        // the test fails here.
        if (!AlertHook::topAlert() || AlertHook::topAlert()->title() != QStringLiteral("网站登陆"))
            return false;
        // An empty path means no page is expected, so only whether the button was accepted is
        // returned.
        if (path.isEmpty())
            return AlertHook::answer(button);
        // Answering inside waitForPage makes the spy exist before any page the answer leads to is
        // handled.
        return waitForPage(path, [&] { AlertHook::answer(button); });
    }

    bool waitForPage(const QString &path, const std::function<void()> &action)
    {
        // Attached before action runs so a pageHandled emitted during the action itself is
        // recorded too.
        QSignalSpy handled(portal.get(), &vakoWebViewController::pageHandled);
        action();
        return spin(
            [&] {
                // Every recorded pageHandled is scanned, so the path still matches when other
                // pages were handled after it.
                for (const QList<QVariant> &args : std::as_const(handled)) {
                    // Only the path is compared; host, query and fragment are ignored.
                    if (args.first().toUrl().path() == path)
                        return true;
                }
                return false;
            },
            15000);
    }

    // The loop runs to the end so the last request to the path wins; an empty object means none
    // was made.
    QJsonObject lastPortalRequest(const QString &path)
    {
        QJsonObject found;
        for (const QJsonValue &r : sim.requests()) {
            if (r[QStringLiteral("path")].toString() == path)
                found = r.toObject();
        }
        return found;
    }

    QString taskPagePath()
    {
        // The first flight's first member is its code and its second an ISO date, rewritten as
        // yyyyMMdd: a flight on 2024-05-01 gives .../task/<code>/20240501/cabin_task_page.do.
        const auto flights = sim.flights();
        const QDate day = QDate::fromString(flights.first().second, QStringLiteral("yyyy-MM-dd"));
        return QStringLiteral("/index/zul/cabin/assess/task/%1/%2/cabin_task_page.do")
            .arg(flights.first().first, day.toString(QStringLiteral("yyyyMMdd")));
    }

private Q_SLOTS:
    // A simulator that fails to start stops the run with its own error text.
    void initTestCase() { QVERIFY2(sim.start(), qPrintable(sim.errorString())); }

    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        // The home must change before reload so defaults are read from the new, empty directory.
        AppPaths::setHome(home->path());
        defaults().reload();
        // Zero-length transitions let views reach their shown or hidden state without waiting.
        Transition::setDurationScale(0);
        AlertHook::clearLog();
        const QString base = sim.baseUrl();
        // One simulator base serves the sign-on, portal and cabin pages alike.
        defaults().setObject(base, PortalSettings::kSignOnBaseKey);
        defaults().setObject(base, PortalSettings::kPortalBaseKey);
        defaults().setObject(base, PortalSettings::kCabinBaseKey);
        // The public site on another host name of the same simulator.
        defaults().setObject(QStringLiteral("http://localhost:%1/").arg(sim.port()), PortalSettings::kMobileSiteKey);
        frame = std::make_unique<FakeMainFrame>();
        QVERIFY(sim.reset());
    }

    void cleanup()
    {
        portal.reset();
        // Each remaining alert gets button 0 until none is on top, so no alert from this test sits
        // over the next test's site alert.
        while (AlertHook::topAlert())
            AlertHook::answer(0);
    }

    void signOn_data()
    {
        QTest::addColumn<QVariant>("remember");
        // Three states of the remember flag; only an explicit false turns the sign-on into a plain
        // GET.
        QTest::newRow("remember absent") << QVariant();
        QTest::newRow("remember on") << QVariant(true);
        QTest::newRow("remember off") << QVariant(false);
    }
    void signOn()
    {
        QFETCH(QVariant, remember);
        OrbiskAccount::save(QStringLiteral("QV20417"), QStringLiteral("orvan&crew=1"), true);
        defaults().setObject(remember, OrbiskAccount::kRememberKey);
        // Absent counts as on: QVariant() is invalid, so post is true, while QVariant(false) gives
        // false.
        const bool post = !remember.isValid() || remember.toBool();
        // Button 1 picks the portal; a posted sign-on ends on the portal home, a GET stays on the
        // sign-on page.
        QVERIFY(openAndChoose(1, post ? "/portal/v2/index2.do" : "/sso/sso-login.do"));
        QVERIFY(portal->authed());

        const QJsonObject signOn = lastPortalRequest(QStringLiteral("/sso/sso-login.do"));
        QCOMPARE(signOn["method"].toString(), post ? QStringLiteral("POST") : QStringLiteral("GET"));
        const QJsonObject headers = signOn["headers"].toObject();
        if (post) {
            // The expected body comes from the same rule the screen uses, so the length checks
            // follow its encoding of & and =.
            const QByteArray body = PortalRules::signOnBody("QV20417", "orvan&crew=1");
            QCOMPARE(signOn["form"].toObject()["userCode"].toString(), QStringLiteral("QV20417"));
            QCOMPARE(signOn["form"].toObject()["password"].toString(), QStringLiteral("orvan&crew=1"));
            QCOMPARE(headers["content-type"].toString(), QStringLiteral("application/x-www-form-urlencoded"));
            QCOMPARE(headers["content-length"].toString(), QString::number(body.size()));
            QCOMPARE(signOn["bodyBytes"].toInt(), int(body.size()));
            // The posted sign-on is answered with a 302 redirect, which the screen follows to the
            // portal home.
            QCOMPARE(signOn["replyStatus"].toInt(), 302);
            QCOMPARE(portal->webTitle()->text(), QStringLiteral("乘务员门户"));
        } else {
            // The GET carries no body and no form fields, and is answered directly with 200.
            QCOMPARE(signOn["bodyBytes"].toInt(), 0);
            QVERIFY(signOn["form"].toObject().isEmpty());
            QCOMPARE(signOn["replyStatus"].toInt(), 200);
        }
    }

    void menuBookmarksAndFramedPage()
    {
        OrbiskAccount::save(QStringLiteral("QV10086"), QStringLiteral("Cabin#2024"), true);
        QVERIFY(openAndChoose(1, "/portal/v2/index2.do"));
        const QString home = PortalSettings::portalHomeURL();
        // The four fixed bookmarks come first, then the entries read from the portal's menu.
        QCOMPARE(portal->bookmarks(), (QStringList{"首页", "管理平台", "dutyfolio", QStringLiteral("客舱部任务书"),
                                                   "任务书", "航班动态", "通知公告", "个人资料"}));
        // Menu links are resolved against the portal home URL.
        QCOMPARE(portal->bookmarkURLs().at(4), home + "?menu=task");
        // The extra button is hidden on any page but a task book.
        QVERIFY(portal->btnExt()->isHidden());
        // The portal's own pages lose text selection.
        QCOMPARE(evaluate("document.documentElement.style.webkitUserSelect").toString(), QStringLiteral("none"));

        // The menu entry frames the task list; the framed page then replaces the whole page.
        portal->popBookMarkButtonClicked(QPoint(40, 40));
        // The bookmark button opens a popover listing the same eight titles.
        QVERIFY(portal->popv());
        QCOMPARE(portal->popv()->titles().size(), 8);
        // Entry 4 is the first menu entry; choosing it loads the task list.
        QVERIFY(waitForPage("/index/zul/cabin/assess/task_paper_list.zul", [&] { portal->popv()->choose(4); }));
        // The popover is gone once an entry has been chosen.
        QVERIFY(!portal->popv());
        QCOMPARE(portal->webTitle()->text(), QStringLiteral("任务书列表"));
    }

    void addressField()
    {
        OrbiskAccount::save(QStringLiteral("QV10086"), QStringLiteral("Cabin#2024"), true);
        QVERIFY(openAndChoose(1, "/portal/v2/index2.do"));
        const QUrl before = portal->webView()->url();
        // Only web addresses load.
        portal->webTitle()->setText(QStringLiteral("file:///etc/passwd"));
        // Return is accepted even though the address is refused.
        QVERIFY(portal->textFieldShouldReturn());
        // A condition that never holds makes this a plain 300 ms wait, long enough for a refused
        // load to have begun had it been started.
        spin([] { return false; }, 300);
        QCOMPARE(portal->webView()->url(), before);
        // Without a scheme the address is taken as http.
        portal->webTitle()->setText(QStringLiteral("127.0.0.1:%1/portal/v2/profile.do").arg(sim.port()));
        QVERIFY(waitForPage("/portal/v2/profile.do", [&] { QVERIFY(portal->textFieldShouldReturn()); }));
        // The address typed without a scheme was loaded as http.
        QCOMPARE(portal->webView()->url().scheme(), QStringLiteral("http"));
    }

    void scriptLiteralsSurviveThePage_data()
    {
        QTest::addColumn<QString>("text");
        // Each row is text that would end or break a quoted literal if inserted raw.
        QTest::newRow("quote") << "x');document.title='owned';('";
        QTest::newRow("backslashes") << "a\\'b\\\\";
        // U+2028 and U+2029 end a line in JavaScript source, just as \n and \r do.
        QTest::newRow("markup and breaks") << QStringLiteral("</script>\n\r\u2028\u2029\t中文\"");
    }
    void scriptLiteralsSurviveThePage()
    {
        QFETCH(QString, text);
        if (!portal)
            QVERIFY(openAndChoose(2, "/"));
        // Evaluated in a real page, the literal must give back exactly the original text.
        QCOMPARE(evaluate(PortalRules::scriptStringLiteral(text)).toString(), text);
        // A changed title would mean part of the text had run as code.
        QVERIFY(evaluate("document.title").toString() != QStringLiteral("owned"));
    }

    void mobileSite()
    {
        // Button 2 picks the mobile site, which init set to the simulator's localhost name.
        QVERIFY(openAndChoose(2, "/"));
        QCOMPARE(portal->webView()->url().host(), QStringLiteral("localhost"));
        // The screen zooms the mobile site's body to 1.6.
        QCOMPARE(evaluate("document.body.style.zoom").toString(), QStringLiteral("1.6"));
    }

    void cancelReturnsToFlightSelection()
    {
        // Button 0 cancels, and no page is loaded.
        QVERIFY(openAndChoose(0, QString()));
        // The delegate is asked exactly once to switch to 16 and once to slide up.
        QCOMPARE(frame->switchedTo, QList<int>{16});
        QCOMPARE(frame->slideUps, 1);
        QVERIFY(!portal->authed());
    }

    void legButtonHiddenWhileShown()
    {
        // The leg button starts visible so that hiding it can be observed.
        frame->leg->setHidden(false);
        QVERIFY(openAndChoose(0, QString()));
        // The appearance callbacks are called directly to hide the leg button and show it again.
        portal->viewWillAppear(false);
        QVERIFY(frame->leg->isHidden());
        portal->viewDidDisappear(false);
        QVERIFY(!frame->leg->isHidden());
    }

    void taskPageSavedAsPdf()
    {
        OrbiskAccount::save(QStringLiteral("QV10086"), QStringLiteral("Cabin#2024"), true);
        QVERIFY(openAndChoose(1, "/portal/v2/index2.do"));
        const QStringList bookmarks = portal->bookmarks();
        const QString path = taskPagePath();
        // The task page is reached by typing its full address.
        portal->webTitle()->setText(sim.baseUrl() + path);
        QVERIFY(waitForPage(path, [&] { portal->textFieldShouldReturn(); }));
        QVERIFY(!portal->btnExt()->isHidden());
        // The toolbar's buttons read at the size of the address field beside them.
        for (QAbstractButton *button : {static_cast<QAbstractButton *>(portal->barBtnBookmark()),
                                        static_cast<QAbstractButton *>(portal->btnExt())})
            QCOMPARE(QFontInfo(button->font()).pixelSize(), QFontInfo(portal->webTitle()->font()).pixelSize());
        // The task page keeps the bookmarks of the page before it and is cleaned for printing.
        QCOMPARE(portal->bookmarks(), bookmarks);
        // Scripts, objects and noprint elements are all removed from the task page before it is
        // saved.
        QCOMPARE(evaluate("document.getElementsByTagName('script').length").toInt(), 0);
        QCOMPARE(evaluate("document.getElementsByTagName('object').length").toInt(), 0);
        QCOMPARE(evaluate("document.getElementsByClassName('noprint').length").toInt(), 0);
        const QString title = portal->webTitle()->text();
        QVERIFY(title.contains(QStringLiteral("航班任务书")));

        QSignalSpy saved(portal.get(), &vakoWebViewController::pdfSaveFinished);
        portal->btnExt()->click();
        // Saving is asynchronous; up to 20 s is allowed.
        QVERIFY(saved.wait(20000));
        // The signal carries success first, then the saved path, which is named from the page
        // title in the documents directory.
        QCOMPARE(saved.first().at(0).toBool(), true);
        const QString first = saved.first().at(1).toString();
        QCOMPARE(first, QDir(AppPaths::documentsDir()).filePath(title + ".pdf"));
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("保存成功"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("页面已保存，请到文档资料库中查看"));
        // Dismissing the success alert leaves the next save's alert on top.
        AlertHook::answer(0);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(first), QPdfDocument::Error::None);
        QVERIFY(pdf.pageCount() >= 1);
        // The first page is A4, 595.3 by 841.9 points, to within a point.
        QVERIFY(qAbs(pdf.pagePointSize(0).width() - 595.3) < 1.0);
        QVERIFY(qAbs(pdf.pagePointSize(0).height() - 841.9) < 1.0);
        const qint64 firstSize = QFileInfo(first).size();

        // A second save under the same title replaces the document: one file, a whole PDF.
        portal->btnExt()->click();
        QVERIFY(saved.wait(20000));
        QCOMPARE(saved.at(1).at(0).toBool(), true);
        // The second save reports the same path as the first.
        QCOMPARE(saved.at(1).at(1).toString(), first);
        AlertHook::answer(0);
        // Hidden files are listed too, so no leftover part file can hide beside the saved one.
        QCOMPARE(QDir(AppPaths::documentsDir()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(first).fileName()});
        QCOMPARE(pdf.load(first), QPdfDocument::Error::None);
        // A size within half of the first save's shows a whole new document, not one appended to
        // or cut short.
        QVERIFY(qAbs(QFileInfo(first).size() - firstSize) < firstSize / 2);

        // Away from the task page the button goes.
        QVERIFY(waitForPage("/portal/v2/index2.do", [&] { portal->chooseBookmark(0); }));
        QVERIFY(portal->btnExt()->isHidden());
    }
};

int main(int argc, char **argv)
{
    // Tests only: the web engine's sandbox cannot run as root, and there is no GPU offscreen.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Qt WebEngine needs shared OpenGL contexts set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPortal test;
    // Records the source path that QFINDTESTDATA resolves against.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portal.moc"
