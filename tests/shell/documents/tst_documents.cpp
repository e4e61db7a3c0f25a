#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "shell/app/AppScreens.h"
#include "shell/documents/DocumentList.h"
#include "shell/documents/DocumentOutput.h"
#include "shell/documents/DocumentViewerToolbar.h"
#include "shell/documents/DocumentViewerVC.h"
#include "shell/frame/mainFrameView.h"
#include "shell/frame/topBarView.h"
#include "forms/vakoMemberSubVC.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "tests/shell/frame/FrameFixture.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QFile>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace
{

const QString kManual = QStringLiteral(":/documents/客舱服务手册.pdf");

bool copyManual(const QString &to, qint64 padTo = 0)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (!QFile::copy(kManual, to))
        return false;
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    if (padTo > 0) {
        // Bytes after the end of a PDF are ignored by readers; they only make the file large.
        QFile f(to);
        if (!f.open(QIODevice::Append))
            return false;
        f.write(QByteArray(padTo - f.size(), '\n'));
    }
    return true;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The page view as it stands, not a frame of a turn over it.
QImage pageLook(QPdfView *pages)
{
    Transition::Settled settled;
    return pages->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The text drawn on the page: dark pixels inside the white sheet. A sheet left blank, or no sheet, has none.
int textPixels(QPdfView *pages)
{
    const QImage look = pageLook(pages);
    int left = look.width(), top = look.height(), right = -1, bottom = -1;
    for (int y = 0; y < look.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(look.constScanLine(y));
        for (int x = 0; x < look.width(); ++x) {
            if (qRed(line[x]) >= 250 && qGreen(line[x]) >= 250 && qBlue(line[x]) >= 250) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    int dark = 0;
    for (int y = top; y <= bottom; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(look.constScanLine(y));
        for (int x = left; x <= right; ++x)
            dark += qGray(line[x]) < 128 ? 1 : 0;
    }
    return dark;
}

// What a page view drew and had rendered: its zoom at every paint, and the size of every rendering it got.
class PageViewRecord : public QObject
{
public:
    explicit PageViewRecord(QPdfView *pages) : m_pages(pages)
    {
        pages->viewport()->installEventFilter(this);
        for (QPdfPageRenderer *renderer : pages->findChildren<QPdfPageRenderer *>()) {
            connect(renderer, &QPdfPageRenderer::pageRendered, this,
                    [this](int, QSize size) { renderedSizes.append(size); });
        }
    }

    QList<qreal> paintedZooms;
    QList<QSize> renderedSizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == m_pages->viewport())
            paintedZooms.append(m_pages->zoomFactor());
        return false;
    }

private:
    QPdfView *m_pages;
};

struct RecordingDelegate : DocumentViewerDelegate {
    QList<DocumentViewerVC *> dismissed;
    void dismissDocumentViewer(DocumentViewerVC *viewer) override { dismissed.append(viewer); }
};

} // namespace

class TestDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    QString docs;

    // beforeShow sees the viewer loaded and laid out, before it is first shown.
    std::unique_ptr<DocumentViewerVC> openViewer(const QString &path = kManual, QSize size = QSize(1024, 768),
                                                 const std::function<void(DocumentViewerVC *)> &beforeShow = {})
    {
        auto viewer = std::make_unique<DocumentViewerVC>(path);
        viewer->setPdfFiles(DocumentList::resourcePdfPaths());
        viewer->view()->resize(size);
        if (beforeShow)
            beforeShow(viewer.get());
        viewer->view()->show();
        QSignalSpy shown(viewer.get(), &DocumentViewerVC::documentShown);
        if (!shown.wait(3000))
            return nullptr;
        return viewer;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        AppPaths::setHome(home->path());
        UserDefaults::standardUserDefaults().reload();
        Transition::setDurationScale(0);
        docs = AppPaths::documentsDir();
        DocumentOutput::setCanSendMailOverride(false);
    }

    void cleanup() { DocumentOutput::setCanSendMailOverride(std::nullopt); }

    void shippedDocuments()
    {
        const QStringList shipped = DocumentList::resourcePdfPaths();
        QCOMPARE(shipped, (QStringList{":/documents/Vako使用指南.pdf", ":/documents/客舱应急设备手册.pdf",
                                       ":/documents/客舱服务手册.pdf", ":/maps/hk_airport.pdf"}));
        for (const QString &path : shipped)
            QVERIFY2(DocumentViewerVC::canOpenDocument(path), qPrintable(path));
        QVERIFY(!DocumentViewerVC::canOpenDocument(home->filePath("missing.pdf")));
    }

    void listOrder()
    {
        QVERIFY(copyManual(docs + "/b任务书.pdf"));
        QVERIFY(copyManual(docs + "/a.PDF"));
        QVERIFY(writeFile(docs + "/notes.txt", "not a document"));
        QVERIFY(QDir().mkpath(docs + "/folder.pdf"));
        QVERIFY(copyManual(docs + "/Inbox/from mail.pdf"));
        auto viewer = openViewer();
        QVERIFY(viewer);
        const QStringList expected =
            QStringList{docs + "/a.PDF", docs + "/b任务书.pdf", docs + "/Inbox/from mail.pdf"} +
            DocumentList::resourcePdfPaths();
        QCOMPARE(viewer->pdfFiles(), expected);
        QCOMPARE(viewer->numberOfRowsInSection(), int(expected.size()));
        QCOMPARE(viewer->cellTextForRow(1), QStringLiteral("b任务书.pdf"));
        QCOMPARE(viewer->cellTextForRow(2), QStringLiteral("from mail.pdf"));
        QCOMPARE(viewer->cellTextForRow(3), QStringLiteral("Vako使用指南.pdf"));
    }

    void chooseFromList()
    {
        QVERIFY(copyManual(docs + "/saved page.pdf"));
        QVERIFY(writeFile(docs + "/broken.pdf", "%PDF-1.4 this is no document"));
        auto viewer = openViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->mainToolbar()->titleLabel()->text(), QStringLiteral("客舱服务手册"));
        viewer->mainToolbar()->fileButton()->click();
        QVERIFY(viewer->popover());
        QCOMPARE(viewer->popover()->titles().first(), QStringLiteral("broken.pdf"));

        // A file that does not open leaves the document; the list closes all the same.
        viewer->popover()->choose(0);
        QTRY_VERIFY(!viewer->popover());
        QCOMPARE(viewer->documentPath(), kManual);

        viewer->mainToolbar()->fileButton()->click();
        QSignalSpy shown(viewer.get(), &DocumentViewerVC::documentShown);
        viewer->popover()->choose(1);
        QVERIFY(shown.wait(3000));
        QCOMPARE(viewer->documentPath(), docs + "/saved page.pdf");
        QCOMPARE(viewer->mainToolbar()->titleLabel()->text(), QStringLiteral("saved page"));
        QCOMPARE(viewer->currentPage(), 0);
        QTRY_VERIFY(!viewer->popover());
    }

    void sameDocumentReopensAtFirstPage()
    {
        auto viewer = openViewer();
        QVERIFY(viewer);
        viewer->mainPagebar()->findChild<QAbstractButton *>("nextPage")->click();
        viewer->mainPagebar()->findChild<QAbstractButton *>("nextPage")->click();
        QCOMPARE(viewer->currentPage(), 2);
        QCOMPARE(viewer->mainPagebar()->pageText(), QStringLiteral("3 / 3"));
        const int row = int(viewer->pdfFiles().indexOf(kManual));
        QSignalSpy shown(viewer.get(), &DocumentViewerVC::documentShown);
        viewer->didSelectRowAtIndexPath(row);
        QVERIFY(shown.wait(3000));
        QCOMPARE(viewer->currentPage(), 0);
        QCOMPARE(viewer->mainPagebar()->pageText(), QStringLiteral("1 / 3"));
    }

    void mailButtonOnlyWhereMailWorks_data()
    {
        QTest::addColumn<bool>("canMail");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no mail program") << false << qint64(0) << false;
        QTest::newRow("small file") << true << qint64(0) << true;
        QTest::newRow("15 MiB") << true << qint64(15 * 1024 * 1024) << false;
    }
    void mailButtonOnlyWhereMailWorks()
    {
        QFETCH(bool, canMail);
        QFETCH(qint64, size);
        QFETCH(bool, shown);
        DocumentOutput::setCanSendMailOverride(canMail);
        const QString path = docs + "/manual.pdf";
        QVERIFY(copyManual(path, size));
        auto viewer = openViewer(path);
        QVERIFY(viewer);
        auto *toolbar = viewer->mainToolbar();
        QCOMPARE(toolbar->emailButton() != nullptr, shown);
        const int rightButtons = 2 + (shown ? 1 : 0) + (toolbar->printButton() ? 1 : 0);
        QCOMPARE(toolbar->printButton() != nullptr, DocumentOutput::canPrint());
        QCOMPARE(toolbar->titleLabel()->geometry(), QRect(72, 8, toolbar->width() - 16 - 64 - 48 * rightButtons, 28));
        // The list button keeps to the right edge.
        QCOMPARE(toolbar->fileButton()->geometry(), QRect(toolbar->width() - 48, 8, 40, 30));
    }

    // After Done the back target is the screen the documents were opened from again: an enrolment opened next
    // and left through its own back button, then back again, stay on that screen and never open the documents
    // by themselves.
    void backAfterDocumentsDone_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("screen");
        QTest::newRow("flight home") << "1" << "Home_iPad";
        QTest::newRow("flight information") << "1,7" << "FlightInfo_iPad";
        QTest::newRow("kept tab") << "1,8" << "PubMsg_iPad";
    }
    void backAfterDocumentsDone()
    {
        QFETCH(QString, sequence);
        registerAppScreens();
        FrameFixture fixture;
        ShownFrame shown;
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        vakoMainFrameVC *frame = shown.frame;
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        for (const QString &view : sequence.split(QLatin1Char(',')))
            frame->switchView(view.toInt());
        TabBarController *tabs = frame->subMenuTabCntlr();
        const int tabsBefore = int(tabs->viewControllers().size());
        QTest::mouseClick(frame->frameView()->topBar()->btnDocuments(), Qt::LeftButton);
        auto *viewer = qobject_cast<DocumentViewerVC *>(tabs->selectedViewController());
        QVERIFY(viewer);
        QTest::mouseClick(viewer->mainToolbar()->doneButton(), Qt::LeftButton);
        QTEST(tabs->selectedViewController()->nibName(), "screen");

        frame->switchView(18);
        auto *form = qobject_cast<vakoMemberSubVC *>(tabs->selectedViewController());
        QVERIFY(form);
        form->btnBackTouched();
        QVERIFY(AlertHook::answer(QStringLiteral("立即退出")));
        QTEST(tabs->selectedViewController()->nibName(), "screen");
        frame->switchBack();
        QTEST(tabs->selectedViewController()->nibName(), "screen");
        QCOMPARE(int(tabs->viewControllers().size()), tabsBefore + 1); // the enrolment's tab, no viewer
    }

    // The page fits the view, so it changes size with it: whatever sizes the view passes through, a page drawn once
    // shows in every one of them (its last rendering, scaled, until the new one comes), never a blank sheet; once
    // settled it shows what a viewer opened at that size shows. The bars slide away as the documents open from the
    // flight selection, and the page grows in every frame.
    void aDrawnPageStaysDrawnAsTheBarsSlideAway()
    {
        registerAppScreens();
        FrameFixture fixture;
        ShownFrame shown;
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        vakoMainFrameVC *frame = shown.frame;
        mainFrameView *frameView = frame->frameView();
        QVERIFY(!frameView->barsHidden());
        // The screen change ends at once; the bars' slide, no transition, is held by hand.
        Transition::setDurationScale(1);
        Transition::holdAt(1);
        const auto restore = qScopeGuard([] {
            Transition::holdAt(std::nullopt);
            Transition::setDurationScale(0);
        });
        QTest::mouseClick(frameView->topBar()->btnDocuments(), Qt::LeftButton);
        auto *viewer = qobject_cast<DocumentViewerVC *>(frame->subMenuTabCntlr()->selectedViewController());
        QVERIFY(viewer);
        QPointer<QAbstractAnimation> slide = frameView->barsAnimation();
        QVERIFY(slide);
        slide->pause();
        slide->setCurrentTime(0);
        QTRY_VERIFY(textPixels(viewer->theScrollView()) > 0);

        const QSize before = viewer->view()->size();
        for (int ms = 0; ms <= slide->totalDuration(); ms += 10) {
            QCoreApplication::processEvents(); // what a frame's turn of the event loop delivers
            slide->setCurrentTime(ms);
            const QSize size = viewer->view()->size();
            QVERIFY2(
                textPixels(viewer->theScrollView()) > 0,
                qPrintable(QStringLiteral("blank at %1 ms, %2 x %3").arg(ms).arg(size.width()).arg(size.height())));
        }
        QVERIFY(viewer->view()->height() > before.height());

        auto fresh = openViewer(viewer->documentPath(), viewer->view()->size());
        QVERIFY(fresh);
        QTRY_VERIFY(textPixels(fresh->theScrollView()) > 0);
        QTRY_COMPARE(pageLook(viewer->theScrollView()), pageLook(fresh->theScrollView()));
    }

    // The same as the window changes size in steps, the page bound by the height or by the width.
    void aDrawnPageStaysDrawnAsTheWindowResizes_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("grows") << QSize(800, 600) << QSize(1024, 768);
        QTest::newRow("shrinks") << QSize(1024, 768) << QSize(640, 480);
        QTest::newRow("narrows") << QSize(1024, 768) << QSize(400, 768);
    }
    void aDrawnPageStaysDrawnAsTheWindowResizes()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        auto viewer = openViewer(kManual, from);
        QVERIFY(viewer);
        QTRY_VERIFY(textPixels(viewer->theScrollView()) > 0);
        constexpr int steps = 24;
        for (int i = 1; i <= steps; ++i) {
            QCoreApplication::processEvents();
            const QSize size = from + (to - from) * (qreal(i) / steps);
            viewer->view()->resize(size);
            QVERIFY2(textPixels(viewer->theScrollView()) > 0,
                     qPrintable(QStringLiteral("blank at %1 x %2").arg(size.width()).arg(size.height())));
        }

        auto fresh = openViewer(kManual, to);
        QVERIFY(fresh);
        QTRY_VERIFY(textPixels(fresh->theScrollView()) > 0);
        QTRY_COMPARE(pageLook(viewer->theScrollView()), pageLook(fresh->theScrollView()));
    }

    // A document shows its page fitted to the view from the first frame, whether the viewer opens on it or it is
    // chosen from the list (a fresh page view each time, which starts at a zoom of 1): no frame at another zoom,
    // and no rendering made for a size never shown. The map's landscape page at a zoom of 1 is wider than the view.
    void aPageShowsFittedFromTheFirstFrame_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("first opening") << false;
        QTest::newRow("chosen from the list") << true;
    }
    void aPageShowsFittedFromTheFirstFrame()
    {
        QFETCH(bool, chosen);
        const QString map = QStringLiteral(":/maps/hk_airport.pdf");
        const QSize size(1024, 768);
        auto fresh = openViewer(map, size);
        QVERIFY(fresh);
        QTRY_VERIFY(textPixels(fresh->theScrollView()) > 0);
        const qreal fitted = fresh->theScrollView()->zoomFactor();
        QVERIFY(!qFuzzyCompare(fitted, 1.0));

        std::unique_ptr<PageViewRecord> record;
        std::unique_ptr<DocumentViewerVC> viewer;
        if (chosen) {
            viewer = openViewer(kManual, size);
            QVERIFY(viewer);
            QTRY_VERIFY(textPixels(viewer->theScrollView()) > 0);
            viewer->mainToolbar()->fileButton()->click();
            QVERIFY(viewer->popover());
            QSignalSpy shown(viewer.get(), &DocumentViewerVC::documentShown);
            viewer->popover()->choose(int(viewer->pdfFiles().indexOf(map)));
            QCOMPARE(viewer->documentPath(), map);
            // The new page view has not drawn yet: that waits for the event loop.
            record = std::make_unique<PageViewRecord>(viewer->theScrollView());
            QVERIFY(shown.wait(3000));
        } else {
            viewer = openViewer(map, size, [&record](DocumentViewerVC *v) {
                record = std::make_unique<PageViewRecord>(v->theScrollView());
            });
            QVERIFY(viewer);
        }
        // Once it looks as the fresh viewer does, the rendering for the fitted size has come.
        QTRY_COMPARE(pageLook(viewer->theScrollView()), pageLook(fresh->theScrollView()));

        QVERIFY(!record->paintedZooms.isEmpty());
        for (qsizetype i = 0; i < record->paintedZooms.size(); ++i) {
            QVERIFY2(qFuzzyCompare(record->paintedZooms[i], fitted),
                     qPrintable(QStringLiteral("paint %1 of %2 at zoom %3, fitted is %4")
                                    .arg(i + 1)
                                    .arg(record->paintedZooms.size())
                                    .arg(record->paintedZooms[i])
                                    .arg(fitted)));
        }
        QVERIFY(!record->renderedSizes.isEmpty());
        const QSize shownSize = record->renderedSizes.last();
        for (const QSize &rendered : std::as_const(record->renderedSizes)) {
            QVERIFY2(rendered == shownSize, qPrintable(QStringLiteral("rendered at %1 x %2, shown at %3 x %4")
                                                           .arg(rendered.width())
                                                           .arg(rendered.height())
                                                           .arg(shownSize.width())
                                                           .arg(shownSize.height())));
        }
    }

    void doneTellsTheDelegate()
    {
        RecordingDelegate delegate;
        auto viewer = openViewer();
        QVERIFY(viewer);
        viewer->setDelegate(&delegate);
        viewer->mainToolbar()->doneButton()->click();
        QCOMPARE(delegate.dismissed, QList<DocumentViewerVC *>{viewer.get()});
    }
};

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
