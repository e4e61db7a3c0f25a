/*
 * Tests the portal's page-independent rules with no web engine or simulator: building the sign-on
 * request, handling typed addresses, quoting text for page script, recognising pages, building
 * bookmarks from a menu page, naming and placing saved PDFs. initTestCase points the app home at a
 * temporary directory and sets only the portal base, and every expected bookmark URL is derived
 * from that base. Data-driven slots pair each input with the exact output the rule must give, so
 * any change to encoding or escaping shows up as a mismatch on a single row.
 */
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "shell/portal/PDFCreator.h"
#include "shell/portal/PortalRules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestPortalRules : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

private Q_SLOTS:
    void initTestCase()
    {
        AppPaths::setHome(home.path());
        UserDefaults::standardUserDefaults().reload();
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("http://portal.test:7011/"),
                                                       PortalSettings::kPortalBaseKey);
    }

    void signOnRequest_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QVariant>("remember");
        QTest::addColumn<bool>("post");
        QTest::addColumn<QByteArray>("body");
        // The password is form-encoded: # becomes %23.
        QTest::newRow("remember absent") << "QV10086"
                                         << "Cabin#2024" << QVariant() << true
                                         << QByteArray("userCode=QV10086&password=Cabin%232024");
        // & and = are encoded so they cannot split fields: orvan&crew=1 becomes orvan%26crew%3D1.
        QTest::newRow("remember on") << "QV20417"
                                     << "orvan&crew=1" << QVariant(true) << true
                                     << QByteArray("userCode=QV20417&password=orvan%26crew%3D1");
        // With remember off there is no body, and the request is not a POST.
        QTest::newRow("remember off") << "QV20417"
                                      << "orvan&crew=1" << QVariant(false) << false << QByteArray();
        // With no account, both fields are still posted, empty.
        QTest::newRow("no account") << QString() << QString() << QVariant() << true
                                    << QByteArray("userCode=&password=");
        // Text is encoded as UTF-8 and then percent-encoded; a space becomes %20 rather than +,
        // and + itself becomes %2B.
        QTest::newRow("beyond ascii") << QStringLiteral("乘务07") << QStringLiteral("pä ss+") << QVariant(true) << true
                                      << QByteArray("userCode=%E4%B9%98%E5%8A%A107&password=p%C3%A4%20ss%2B");
    }
    void signOnRequest()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QVariant, remember);
        QFETCH(bool, post);
        QFETCH(QByteArray, body);
        // An invalid QVariant becomes nullopt, keeping absent apart from false.
        const std::optional<bool> rem = remember.isValid() ? std::optional<bool>(remember.toBool()) : std::nullopt;
        const auto request =
            PortalRules::signOnRequest(QStringLiteral("http://sso.test:7010/sso/sso-login.do"), user, password, rem);
        QCOMPARE(request.url, QUrl(QStringLiteral("http://sso.test:7010/sso/sso-login.do")));
        QCOMPARE(request.post, post);
        QCOMPARE(request.body, body);
        QList<QPair<QByteArray, QByteArray>> headers;
        // Only a POST carries the form content type; a GET has no headers at all.
        if (post)
            headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
        QCOMPARE(request.headers, headers);
    }

    void normalizedAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("bare host") << "portal.test/index"
                                   << "http://portal.test/index";
        QTest::newRow("http") << "http://portal.test/"
                              << "http://portal.test/";
        QTest::newRow("https") << "https://portal.test/a?b=1"
                               << "https://portal.test/a?b=1";
        // A scheme that is present is kept even when it cannot be loaded.
        QTest::newRow("other scheme kept") << "ftp://files.test/"
                                           << "ftp://files.test/";
        QTest::newRow("empty") << ""
                               << "http://";
    }
    void normalizedAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, loaded);
        QCOMPARE(PortalRules::normalizedAddress(typed), loaded);
    }

    void loadableAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loadable");
        QTest::newRow("http") << "http://portal.test:7011/portal/v2/index2.do" << true;
        // Scheme matching ignores case.
        QTest::newRow("https upper case") << "HTTPS://portal.test/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
        // Normalising a typed javascript: address does not make it loadable.
        QTest::newRow("typed javascript") << PortalRules::normalizedAddress("javascript:alert(1)") << false;
        QTest::newRow("no host") << "http://" << false;
        // Custom schemes are refused, just as file, javascript and data are.
        QTest::newRow("custom scheme") << "bremlow://login/x" << false;
    }
    void loadableAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, loadable);
        QCOMPARE(PortalRules::isLoadable(QUrl(address)), loadable);
    }

    void scriptLiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        // The literal is single-quoted.
        QTest::newRow("plain") << "/index/zul/index.zul"
                               << "'/index/zul/index.zul'";
        // Each single quote gains a backslash, so the text cannot end the literal early.
        QTest::newRow("quote breaks out") << "x');alert(1);('"
                                          << "'x\\');alert(1);(\\''";
        // Backslashes are doubled as well as quotes escaped: a\'b turns into a, an escaped
        // backslash, an escaped quote, then b.
        QTest::newRow("backslash") << "a\\'b"
                                   << "'a\\\\\\'b'";
        // Line terminators, U+2028 included, are written as escapes.
        QTest::newRow("line breaks") << QStringLiteral("a\nb\rc\u2028d") << "'a\\nb\\rc\\u2028d'";
        // < and > become \x3C and \x3E so the literal cannot close an enclosing script element.
        QTest::newRow("markup") << "</script>"
                                << "'\\x3C/script\\x3E'";
        // Double quotes are escaped too; non-ASCII text passes through unchanged.
        QTest::newRow("chinese") << QStringLiteral("任务书\"") << QStringLiteral("'任务书\\\"'");
    }
    void scriptLiteral()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(PortalRules::scriptStringLiteral(text), literal);
        // frameReplaceScript wraps the same literal in location.replace, which navigates without
        // adding a history entry.
        QCOMPARE(PortalRules::frameReplaceScript(text), QStringLiteral("location.replace(%1);").arg(literal));
    }

    void taskBookPage()
    {
        QVERIFY(PortalRules::isTaskBookPage(
            QUrl("http://p.test/index/zul/cabin/assess/task/QV1/20240101/cabin_task_page.do")));
        // A longer file name that only contains cabin_task_page.do is not a match.
        QVERIFY(!PortalRules::isTaskBookPage(QUrl("http://p.test/cabin_task_page.do.html")));
        // The whole address counts: with a query or fragment it is another page.
        QVERIFY(!PortalRules::isTaskBookPage(QUrl("http://p.test/a/cabin_task_page.do?flight=QV1")));
        QVERIFY(!PortalRules::isTaskBookPage(QUrl("http://p.test/a/cabin_task_page.do#top")));
        // The match is on the end of the whole URL string, so a query that ends in the page name
        // counts.
        QVERIFY(PortalRules::isTaskBookPage(QUrl("http://p.test/x?next=/cabin_task_page.do")));
        QVERIFY(!PortalRules::isTaskBookPage(QUrl("http://p.test/index/zul/cabin/assess/task_paper_list.zul")));
        // The URL's host equal to the configured name marks the mobile site.
        QVERIFY(PortalRules::isMobileSite(QUrl("http://m.orvan.example/news"), "m.orvan.example"));
        // An empty configured name does not match the host here.
        QVERIFY(!PortalRules::isMobileSite(QUrl("http://portal.test/"), QString()));
    }

    void menuBookmarks()
    {
        // QFINDTESTDATA looks the file up relative to the test's source path.
        QFile f(QFINDTESTDATA("data/menu.html"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bookmarks start as the four fixed entries, the first of which is the portal home.
        PortalRules::Bookmarks b = PortalRules::fixedBookmarks();
        QCOMPARE(b.titles, (QStringList{"首页", "管理平台", "dutyfolio", QStringLiteral("客舱部任务书")}));
        QCOMPARE(b.urls.first(), QStringLiteral("http://portal.test:7011/portal/v2/index2.do"));
        QString error;
        QVERIFY(PortalRules::appendMenuBookmarks(QString::fromUtf8(f.readAll()), PortalSettings::portalHomeURL(), b,
                                                 &error));
        const QString home = QStringLiteral("http://portal.test:7011/portal/v2/index2.do");
        // Each link's text as the menu has it, blanks included.
        QCOMPARE(b.titles.mid(4), (QStringList{" 任务书 ", "航班动态", "第一", "第二", "个人资料", "子菜单"}));
        // Duplicate targets are kept, such as the two entries both leading to ?menu=two, and so is
        // an entry that resolves to the home itself.
        QCOMPARE(b.urls.mid(4), (QStringList{home + "?menu=task", home + "?menu=flights", home + "?menu=two",
                                             home + "?menu=two", home, home + "?menu=sub&x=1"}));
    }

    void menuThatDoesNotParse()
    {
        PortalRules::Bookmarks b = PortalRules::fixedBookmarks();
        QString error;
        // Empty text fails, gives an error message and leaves the four fixed bookmarks untouched.
        QVERIFY(!PortalRules::appendMenuBookmarks(QString(), QStringLiteral("http://h/"), b, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(b.titles.size(), 4);
        // Markup without a menu succeeds but adds nothing; the error pointer is optional.
        QVERIFY(PortalRules::appendMenuBookmarks(QStringLiteral("<p>没有菜单</p>"), QStringLiteral("http://h/"), b));
        QCOMPARE(b.titles.size(), 4);
    }

    void pdfFileName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        // A usable title is kept as it is, with .pdf appended.
        QTest::newRow("page title") << QStringLiteral("QV1234航班任务书 2024-05-01")
                                    << QStringLiteral("QV1234航班任务书 2024-05-01.pdf");
        // Empty, blank or dots-only titles all fall back to cabin_task_page.do.pdf.
        QTest::newRow("empty") << ""
                               << "cabin_task_page.do.pdf";
        QTest::newRow("blank") << "   "
                               << "cabin_task_page.do.pdf";
        QTest::newRow("dots only") << ".."
                                   << "cabin_task_page.do.pdf";
        // Slashes become underscores and leading dots are dropped, so ../../etc/passwd gives
        // _.._etc_passwd.pdf, a single name inside the documents directory.
        QTest::newRow("climbs out") << "../../etc/passwd"
                                    << "_.._etc_passwd.pdf";
        QTest::newRow("absolute") << "/tmp/x"
                                  << "_tmp_x.pdf";
        // Dropping leading dots keeps the file from being hidden.
        QTest::newRow("hidden") << ".profile"
                                << "profile.pdf";
        QTest::newRow("reserved characters") << "a\\b:c*d?e\"f<g>h|i"
                                             << "a_b_c_d_e_f_g_h_i.pdf";
        // Control characters, NUL included, each become an underscore.
        QTest::newRow("control characters") << QStringLiteral("tab\tnew\nline\u0000end") << "tab_new_line_end.pdf";
        // A right-to-left override becomes an underscore, so the name is shown in the order it is
        // stored.
        QTest::newRow("direction override")
            << QStringLiteral("任务\u202Efdp.exe") << QStringLiteral("任务_fdp.exe.pdf");
    }
    void pdfFileName()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(PortalRules::pdfFileName(title), name);
    }

    void pdfFileNameFitsOneName()
    {
        // 300 three-byte UTF-8 characters plus a four-byte emoji make a title of 904 bytes, far
        // beyond one name's 255.
        const QString title = QString(300, QChar(0x4EFB)) + QStringLiteral("😀");
        const QString name = PortalRules::pdfFileName(title);
        QVERIFY(name.endsWith(QLatin1String(".pdf")));
        // The name, .pdf included, is cut to at most 255 UTF-8 bytes, but not far below that.
        QVERIFY(name.toUtf8().size() <= 255);
        QVERIFY(name.toUtf8().size() > 240);
        // A clean round trip through UTF-8 shows that no character was cut in half.
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
    }

    // Saving under a name that exists replaces that file in one step; no numbered copies appear.
    void placingReplacesTheSavedPage()
    {
        QTemporaryDir dir;
        const QString dest = dir.filePath(QStringLiteral("任务书.pdf"));
        auto write = [&](const QString &path, const QByteArray &data) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        write(dest, "first");
        // The part file is hidden by its leading dot and must be gone afterwards.
        write(dir.filePath(".a.part"), "second");
        // placeReplacing moves the part file over the existing destination.
        QVERIFY(PDFCreator::placeReplacing(dir.filePath(".a.part"), dest));
        QFile saved(dest);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("second"));
        // Only the destination remains, hidden files included, so the part file was moved rather
        // than copied.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("任务书.pdf")});
        // A finished file that is gone changes nothing.
        QVERIFY(!PDFCreator::placeReplacing(dir.filePath(".b.part"), dest));
        QVERIFY(QFile::exists(dest));
    }
};

// These rules need no GUI, so a guiless application runs them.
QTEST_GUILESS_MAIN(TestPortalRules)
#include "tst_portalrules.moc"
