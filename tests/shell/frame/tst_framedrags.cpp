// Drags by mouse in the main frame on a store synchronised from vako-sim: the passenger list and the upload
// queue follow a drag that opens nothing, while a tap still opens a row; the open nationality list of the
// enrolment form scrolls under a drag while the form stays on its page.
#include "flight/paxlist/vakoPAXListSubVC.h"
#include "forms/vakoMemberSubVC.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "shell/app/AppScreens.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "shell/upload/vakoUpdStackSubVC.h"
#include "store/DictManager.h"
#include "sync/upload/UploadPayload.h"
#include "tests/forms/FormTestData.h"
#include "tests/shell/frame/FrameFixture.h"
#include "tests/support/SyncFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest>

namespace
{
// Press, moves in steps, release, all to the widget pressed, as the platform delivers them; the pointer's path
// is fixed on the screen while that widget moves with the content.
void mouseDrag(QWidget *target, QPoint from, QPoint to)
{
    const QPoint a = target->mapToGlobal(from);
    const QPoint b = target->mapToGlobal(to);
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(target, target->mapFromGlobal(a + (b - a) * i / 6));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(b));
}
} // namespace

class TestFrameDrags : public QObject
{
    Q_OBJECT

    SyncFixture fx;
    std::unique_ptr<ShownFrame> shown;
    QPointer<vakoMainFrameVC> frame;

    ViewController *top() const { return frame->subNavCntlr()->topViewController(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fx.startSim());
        fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        Transition::setDurationScale(0);
        registerAppScreens();
        shown = std::make_unique<ShownFrame>();
        frame = shown->frame;
        QVERIFY(QTest::qWaitForWindowExposed(shown->window.get()));
    }
    void cleanupTestCase()
    {
        shown.reset();
        fx.tearDown();
    }

    void passengerList()
    {
        frame->switchView(3);
        auto *list = qobject_cast<vakoPAXListSubVC *>(top());
        QVERIFY(list);
        QListView *table = list->theTableView();
        QVERIFY(table->model()->rowCount() > 10);
        QWidget *rows = table->viewport();
        QVERIFY(table->verticalScrollBar()->maximum() > 300);
        const int before = table->verticalScrollBar()->value();
        const QModelIndex held = table->indexAt(QPoint(300, 400));
        mouseDrag(rows, QPoint(300, 400), QPoint(310, 100));
        QCOMPARE(table->verticalScrollBar()->value(), before + 300);
        QCOMPARE(table->indexAt(QPoint(310, 100)), held);
        QCOMPARE(top(), list);
        mouseDrag(rows, QPoint(300, 100), QPoint(300, 250));
        QCOMPARE(table->verticalScrollBar()->value(), before + 150);
        QCOMPARE(top(), list);

        QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(top()->nibName(), QStringLiteral("PsgInfo_iPad"));
        frame->subNavCntlr()->popViewControllerAnimated(false);
        QCOMPARE(top(), list);
    }

    // Thirteen queued recycling sheets run past the screen's foot; a drag that starts on a row's button opens
    // nothing, a tap on it opens the sheet.
    void uploadQueue()
    {
        DictManager sheets(UploadPayload::savedDataFiles().at(6));
        for (int i = 0; i < 13; ++i)
            QVERIFY(sheets.saveData({{"ProCode", QStringLiteral("P%1").arg(i)}, {"Flight", "QV1234"}},
                                    QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'))));
        frame->switchView(22);
        auto *screen = qobject_cast<vakoUpdStackSubVC *>(frame->subMenuTabCntlr()->selectedViewController());
        QVERIFY(screen);
        const int tabs = int(frame->subMenuTabCntlr()->viewControllers().size());
        UploadTableView *table = screen->theTableView();
        QVERIFY(table->verticalScrollBar()->maximum() > 300);
        UIButton *button = table->rowButton(6, 4);
        QVERIFY(button && button->isVisible());
        mouseDrag(button, QPoint(20, 10), QPoint(25, -290));
        QCOMPARE(table->verticalScrollBar()->value(), 300);
        QVERIFY(!button->isDown());
        QCOMPARE(frame->subMenuTabCntlr()->selectedViewController(), screen);
        QCOMPARE(int(frame->subMenuTabCntlr()->viewControllers().size()), tabs);

        QTest::mouseClick(table->rowButton(6, 8), Qt::LeftButton);
        QVERIFY(frame->subMenuTabCntlr()->selectedViewController() != screen);
        QCOMPARE(frame->lastViewId(), 26);
    }

    // The nationality list (longer than its popover) scrolls under a drag; the form stays on its first page,
    // runs no page check and keeps the list open; a tap then chooses.
    void nationalityList()
    {
        FormTestData::selectPassenger(QStringLiteral("31234000013"));
        frame->switchView(3);
        frame->switchView(18);
        auto *form = qobject_cast<vakoMemberSubVC *>(top());
        QVERIFY(form);
        QLineEdit *nation = form->field(QStringLiteral("txtNT"));
        nation->clear();
        form->textFieldShouldBeginEditing(nation);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto *popover = qobject_cast<ListPopover *>(form->optionPopUp());
        QVERIFY(popover && popover->isPresented());
        QListWidget *list = popover->listView();
        QVERIFY(list->verticalScrollBar()->maximum() > 240);
        ProgressHUD::dismiss();

        mouseDrag(list->viewport(), QPoint(100, 300), QPoint(104, 60));
        QCOMPARE(list->verticalScrollBar()->value(), 240);
        QCOMPARE(form->scrollView()->contentOffset().y(), 0);
        QCOMPARE(form->page(), 0);
        QVERIFY(ProgressHUD::state() != ProgressHUD::State::Error);
        QVERIFY(popover->isPresented());
        QCOMPARE(nation->text(), QString());

        const QString tapped = list->itemAt(QPoint(100, 100))->text();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(!nation->text().isEmpty());
        QVERIFY(tapped.endsWith(QLatin1Char('-') + nation->text()));
    }
};

QTEST_MAIN(TestFrameDrags)
#include "tst_framedrags.moc"
