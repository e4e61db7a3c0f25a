// The portal's browser screen with its code built with the sanitizer's type check (see CMakeLists.txt): when the
// window closes with a page loaded (or still loading), the web engine answers the page's outstanding questions and
// signals as the page is destroyed; nothing may read the page as the portal's page then.
#include "tests/support/FakeMainFrame.h"
#include "tests/support/SimProcess.h"

#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "shell/portal/PDFCreator.h"
#include "shell/portal/PortalRules.h"
#include "shell/portal/vakoWebViewController.h"
#include "shell/settings/OrbiskAccount.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QtTest>

#include <unistd.h>

class tst_PortalUbsan : public QObject
{
    Q_OBJECT

    SimProcess m_sim;
    QTemporaryDir m_home;
    FakeMainFrame m_frame;

    // The task book of the simulator's first flight.
    QString taskPagePath() const
    {
        const auto flights = m_sim.flights();
        const QDate day = QDate::fromString(flights.first().second, QStringLiteral("yyyy-MM-dd"));
        return QStringLiteral("/index/zul/cabin/assess/task/%1/%2/cabin_task_page.do")
            .arg(flights.first().first, day.toString(QStringLiteral("yyyyMMdd")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.reload();
        Transition::setDurationScale(0);
        const QString base = m_sim.baseUrl();
        defaults.setObject(base, PortalSettings::kSignOnBaseKey);
        defaults.setObject(base, PortalSettings::kPortalBaseKey);
        defaults.setObject(base, PortalSettings::kCabinBaseKey);
        defaults.setObject(QStringLiteral("http://localhost:%1/").arg(m_sim.port()), PortalSettings::kMobileSiteKey);
        OrbiskAccount::save(QStringLiteral("QV10086"), QStringLiteral("Cabin#2024"), true);
    }

    void cleanup()
    {
        while (AlertHook::topAlert())
            AlertHook::answer(0);
    }

    // The site chosen (1 the portal, signed on; 2 the mobile site), the moment of the close, and which goes first:
    // the window (as when the application's window closes, its screens outliving their views) or the screen (which
    // takes its view with it). The moments: once the page's load has begun; just as it has finished, its title still
    // asked for; just as the title has come, the portal's menu still asked for; once the page has been handled; just
    // as a save of the task book as PDF has asked the page for its text. Nothing is saved of a page that went.
    void closeWithAPage_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("windowFirst");
        for (const bool windowFirst : {true, false}) {
            const char *order = windowFirst ? "window closed" : "screen deleted";
            for (const char *moment : {"started", "finished", "titled", "handled"})
                QTest::addRow("portal %s, %s", moment, order)
                    << 1 << QStringLiteral("/portal/v2/index2.do") << QString::fromLatin1(moment) << windowFirst;
            QTest::addRow("mobile site finished, %s", order)
                << 2 << QStringLiteral("/") << QStringLiteral("finished") << windowFirst;
            QTest::addRow("task book saving, %s", order)
                << 1 << taskPagePath() << QStringLiteral("saving") << windowFirst;
        }
    }
    void closeWithAPage()
    {
        QFETCH(int, site);
        QFETCH(QString, path);
        QFETCH(QString, moment);
        QFETCH(bool, windowFirst);
        auto *portal = new vakoWebViewController;
        portal->setDelegateObj(&m_frame);
        portal->view()->resize(1024, 768);
        portal->view()->show();
        QVERIFY(AlertHook::topAlert() && AlertHook::topAlert()->title() == QStringLiteral("网站登陆"));
        QPointer<QWebEnginePage> page = portal->webView()->page();
        QSignalSpy started(page, &QWebEnginePage::loadStarted);
        QSignalSpy finished(page, &QWebEnginePage::loadFinished);
        QSignalSpy titled(portal->webTitle(), &QLineEdit::textChanged);
        QSignalSpy handled(portal, &vakoWebViewController::pageHandled);
        const auto atPath = [&path](const QSignalSpy &spy, const QUrl &url) {
            return !spy.isEmpty() && url.path() == path;
        };
        QVERIFY(AlertHook::answer(site));
        // QSignalSpy::wait returns as the signal comes, before the web engine can answer what was asked on it.
        if (moment == QLatin1String("started")) {
            QVERIFY(started.wait(20000));
        } else if (moment == QLatin1String("finished")) {
            while (!atPath(finished, page->url()))
                QVERIFY(finished.wait(20000));
        } else if (moment == QLatin1String("titled")) {
            while (!atPath(titled, page->url()))
                QVERIFY(titled.wait(20000));
            QCOMPARE(portal->webTitle()->text(), QStringLiteral("乘务员门户"));
        } else if (moment == QLatin1String("saving")) {
            const QString home = QStringLiteral("/portal/v2/index2.do");
            QTRY_VERIFY_WITH_TIMEOUT(!handled.isEmpty() && handled.last().first().toUrl().path() == home, 20000);
            portal->webTitle()->setText(m_sim.baseUrl() + path);
            QVERIFY(portal->textFieldShouldReturn());
            QTRY_VERIFY_WITH_TIMEOUT(handled.last().first().toUrl().path() == path, 20000);
            QVERIFY(portal->btnExt()->isVisible());
            // The page's answer needs the event loop: the close below comes while it is still outstanding.
            portal->btnExt()->click();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!handled.isEmpty() && handled.last().first().toUrl().path() == path, 20000);
        }

        QPointer<QWidget> view = portal->view();
        if (windowFirst) {
            delete portal->view();
            QVERIFY(!page);
            // Whatever the page's end left queued runs now, on a screen without its view.
            QCoreApplication::processEvents();
            // Nothing is being made of an answer that came after the page began to go.
            const bool saving = portal->findChild<PDFCreator *>();
            delete portal;
            QVERIFY(!saving);
        } else {
            delete portal;
            QVERIFY(!view);
            QVERIFY(!page);
        }
        QCoreApplication::processEvents();
        QCOMPARE(QDir(AppPaths::documentsDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

int main(int argc, char **argv)
{
    // Tests only: the web engine's sandbox cannot run as root, and there is no GPU offscreen.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_PortalUbsan test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portal_ubsan.moc"
