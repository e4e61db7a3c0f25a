// The upload queue screen on the offscreen platform: its list, edit mode, deleting, re-opening queued
// records, adding records, and submitting to the simulator with the overlay's messages.
#include "platform/ui/SecondTapGuard.h"
#include "shell/app/AppScreens.h"
#include "tests/shell/frame/FrameFixture.h"
#include "tests/shell/upload/UploadScreenFixture.h"

#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "forms/vakoMemberSubVC.h"
#include "sales/vakoSeatUpgInvoiceVC.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"
#include "tests/support/HostilePlists.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SimProcess.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/frame/RecordEditor.h"
#include "platform/widgets/SlidingInfoPanel.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "sync/upload/UploadPayload.h"
#include "sync/upload/UploadSubmitter.h"
#include "shell/frame/mainFrameView.h"
#include "shell/frame/topBarView.h"
#include "shell/upload/vakoUpdStackSubVC.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace
{
void clearQueues()
{
    for (const QString &file : UploadPayload::savedDataFiles()) {
        DictManager m(file);
        QFile::remove(m.getDataFilePath());
    }
}

void queue(int kind, const QString &key, const QVariantMap &record)
{
    DictManager m(UploadPayload::savedDataFiles().at(kind));
    QVERIFY(m.saveData(record, key));
}

QString titleOf(UploadTableView *table, int section, int row)
{
    auto *label = table->rowWidget(section, row)->findChild<QLabel *>(QStringLiteral("title"));
    return label ? label->text() : QString();
}
} // namespace

class tst_UploadScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        Transition::setDurationScale(0);
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        m_sim.useForMainService();
        m_window.resize(1024, 768);
        m_window.show();
        AppWindow::setKeyWindow(&m_window);
    }

    void init()
    {
        // Each test's taps are taps of their own, however soon after the last test's.
        SecondTapGuard::forget();
        registerAppScreens();
        QVERIFY(m_sim.reset());
        clearQueues();
        AlertHook::clearLog();
        ProgressHUD::dismiss();
        m_frame = std::make_unique<RecordingMainFrame>();
        m_screen = new vakoUpdStackSubVC(QStringLiteral("UpdStack_iPad"), m_frame.get());
        m_screen->setDelegateObj(m_frame.get());
        m_screen->view()->setParent(&m_window);
        m_screen->view()->setGeometry(0, 0, 1024, 768);
        m_screen->view()->show();
        m_screen->submitter()->setDelayScale(0);
    }

    void cleanup()
    {
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        m_frame.reset();
    }

    // Sections by kind with their header counts, rows in key order, and the row buttons: orders always
    // "查看", recycling sheets always "修改", enrolments "修改" only in edit mode.
    void listAndEditMode()
    {
        queue(0, "k2", {{"FN", "LI"}, {"GN", "SI"}});
        queue(0, "k1", {{"FN", "ZHANG"}, {"GN", "SAN"}});
        queue(4, "O1", {{"customer", QVariantMap{{"eName", "ZHAO"}}}});
        queue(6, "S1", {{"Flight", "QV1"}, {"DisDate", "20240501"}, {"ProCode", "P"}});
        m_screen->viewWillAppear(false);

        UploadTableView *table = m_screen->theTableView();
        QCOMPARE(table->numberOfSections(), 7);
        QCOMPARE(table->numberOfRowsInSection(0), 2);
        QCOMPARE(titleOf(table, 0, 0), QStringLiteral(" ZHANGSAN"));
        QCOMPARE(m_screen->tableData().at(0).at(1).toMap().value("_PKEY").toString(), QStringLiteral("k2"));
        QVERIFY(table->sectionHeader(0));
        QVERIFY(!table->sectionHeader(1));
        QCOMPARE(table->sectionHeader(0)->findChild<QLabel *>("sectionTitle")->text(), QStringLiteral("入会申请"));
        QVERIFY(!m_screen->infoPanel());

        QVERIFY(!table->rowButton(0, 0));
        QCOMPARE(table->rowButton(4, 0)->currentTitle(), QStringLiteral("查看"));
        QCOMPARE(table->rowButton(6, 0)->currentTitle(), QStringLiteral("修改"));
        QCOMPARE(table->rowButton(6, 0)->tag(), 100060000);
        // The button sits 10 points after the title's end.
        const int titleWidth = table->rowWidget(4, 0)->findChild<QLabel *>("title")->fontMetrics().horizontalAdvance("ZHAO");
        UIButton *view = table->rowButton(4, 0);
        QCOMPARE(QRect(view->mapTo(table->rowWidget(4, 0), QPoint()), view->size()),
                 QRect(20 + titleWidth + 10, 16, 50, 22));
        // Pressed, the button shows a one-pixel grey at 80 % opacity.
        const QImage pressed = table->rowButton(4, 0)->backgroundImageForState(UIButton::Highlighted);
        QCOMPARE(pressed.size(), QSize(1, 1));
        QCOMPARE(pressed.pixelColor(0, 0), QColor(67, 67, 67, 204));

        m_screen->enterEditMode(m_screen->btnEdit());
        QCOMPARE(m_screen->btnEdit()->currentTitle(), QStringLiteral("完成"));
        QVERIFY(table->isEditing());
        QCOMPARE(table->rowButton(0, 1)->currentTitle(), QStringLiteral("修改"));
        // Every row shows its delete control at its left, its content moved right to make room; no 删除 is out.
        for (const auto &[section, row] : {std::pair{0, 1}, std::pair{4, 0}, std::pair{6, 0}}) {
            QVERIFY(!table->deleteControl(section, row)->isHidden());
            QCOMPARE(table->deleteControl(section, row)->geometry(),
                     QRect(0, 0, UploadTableView::kEditIndent, UploadTableView::kRowHeight));
            QCOMPARE(table->rowWidget(section, row)->contentView()->x(), UploadTableView::kEditIndent);
            QVERIFY(table->deleteButton(section, row)->isHidden());
        }
        QCOMPARE(table->rowButton(4, 0)->mapTo(table->rowWidget(4, 0), QPoint()).x(),
                 20 + titleWidth + 10 + UploadTableView::kEditIndent);
        m_screen->enterEditMode(m_screen->btnEdit());
        QCOMPARE(m_screen->btnEdit()->currentTitle(), QStringLiteral("编辑"));
        QVERIFY(!table->rowButton(0, 1));
        QVERIFY(table->deleteControl(0, 1)->isHidden());
        QCOMPARE(table->rowWidget(0, 1)->contentView()->x(), 0);
        QVERIFY(table->deleteButton(0, 1)->isHidden());

        // Appearing again always leaves edit mode.
        m_screen->enterEditMode(m_screen->btnEdit());
        m_screen->viewWillAppear(false);
        QVERIFY(!table->isEditing());
        QCOMPARE(m_screen->btnEdit()->currentTitle(), QStringLiteral("编辑"));
    }

    // Delete removes the row-th key in ascending key order, with no further question: in edit mode the row's control
    // brings out its 删除, which deletes.
    void deleteRow()
    {
        for (const char *key : {"20240501103000", "20240501090000", "20240501120000", "20240501080000"})
            queue(3, QString::fromLatin1(key), {{"fbDesc", QString::fromLatin1(key)}});
        m_screen->viewWillAppear(false);
        m_screen->enterEditMode(m_screen->btnEdit());
        m_screen->theTableView()->deleteControl(3, 2)->click();
        QVERIFY(!m_screen->theTableView()->deleteButton(3, 2)->isHidden());
        m_screen->theTableView()->deleteButton(3, 2)->click();
        DictManager m(UploadPayload::savedDataFiles().at(3));
        QCOMPARE(m.loadDict()->keys(), (QStringList{"20240501080000", "20240501090000", "20240501120000"}));
        QCOMPARE(m_screen->theTableView()->numberOfRowsInSection(3), 3);
        QVERIFY(AlertHook::shownLog().isEmpty());
    }

    // In edit mode a record goes in two steps: a tap on the round control at a row's left brings out the row's 删除
    // at its right (a tap on the control again puts it back), and only 删除 deletes; after a delete no 删除 is out, in
    // any row of the list, records of other kinds below included. So quick taps at one place delete at most one
    // record, however many, by mouse or by finger, although each press after the first reaches whatever the tap before
    // laid out under the finger, as a double click.
    void quickTapsInEditModeDeleteAtMostOneRecord_data()
    {
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("byFinger");
        QTest::addColumn<bool>("otherKinds"); // a feedback and an order queued too, listed below the enrolments
        for (const bool otherKinds : {false, true}) {
            const char *below = otherKinds ? ", other kinds below" : "";
            for (const bool byFinger : {false, true}) {
                const char *by = byFinger ? "finger" : "mouse";
                QTest::addRow("double tap%s, %s", below, by) << 2 << byFinger << otherKinds;
                QTest::addRow("triple tap%s, %s", below, by) << 3 << byFinger << otherKinds;
            }
        }
    }
    void quickTapsInEditModeDeleteAtMostOneRecord()
    {
        QFETCH(int, taps);
        QFETCH(bool, byFinger);
        QFETCH(bool, otherKinds);
        for (const QString key : {"E1", "E2", "E3"})
            queue(0, key, {{"FN", key}, {"GN", "SAN"}, {"ID", "110101199001011234"}});
        if (otherKinds) {
            queue(3, "F1", {{"fbDesc", "F1"}, {"fltInfo", "QV1234"}, {"lng", 0}, {"lat", 0}});
            queue(4, "O1", {{"customer", QVariantMap{{"eName", "ZHAO"}}}});
        }
        m_screen->viewWillAppear(false);
        UploadTableView *table = m_screen->theTableView();
        PointerDrag::tap(m_screen->btnEdit(), m_screen->btnEdit()->rect().center(), byFinger);
        QTRY_VERIFY(table->isEditing() && table->rowWidget(0, 0) && table->rowWidget(0, 0)->isVisible());
        const auto queued = [] {
            return DictManager(UploadPayload::savedDataFiles().at(0)).loadDict().value_or(QVariantMap{}).keys();
        };
        const auto confirmationsOut = [table] {
            int out = 0;
            for (int section = 0; section < table->numberOfSections(); ++section)
                for (int row = 0; row < table->numberOfRowsInSection(section); ++row)
                    out += table->deleteButton(section, row)->isHidden() ? 0 : 1;
            return out;
        };
        // The first row's control and its 删除, fixed on the screen while rows come and go under them.
        QWidget *list = table->viewport();
        UploadRowWidget *first = table->rowWidget(0, 0);
        const QPoint control = first->mapTo(list, QPoint(22, UploadTableView::kRowHeight / 2));
        const QPoint confirmation = first->mapTo(list, table->deleteButton(0, 0)->geometry().center());

        // Where 删除 comes out nothing is out yet: nothing goes.
        PointerDrag::quickTaps(list, confirmation, taps, byFinger);
        QCOMPARE(queued(), (QStringList{"E1", "E2", "E3"}));
        QCOMPARE(confirmationsOut(), 0);
        // Each tap on the control brings out or puts back the first row's 删除; nothing goes.
        PointerDrag::quickTaps(list, control, taps, byFinger);
        QCOMPARE(queued(), (QStringList{"E1", "E2", "E3"}));
        QCOMPARE(confirmationsOut(), taps % 2);
        QCOMPARE(table->deleteButton(0, 0)->isHidden(), taps % 2 == 0);

        // Out, quick taps on 删除 delete the first record alone, and leave no 删除 out.
        if (table->deleteButton(0, 0)->isHidden())
            PointerDrag::tap(list, control, byFinger);
        QTRY_VERIFY(!table->deleteButton(0, 0)->isHidden());
        PointerDrag::quickTaps(list, confirmation, taps, byFinger);
        QTRY_COMPARE(queued(), (QStringList{"E2", "E3"}));
        QCOMPARE(table->numberOfRowsInSection(0), 2);
        QCOMPARE(confirmationsOut(), 0);

        // A deliberate delete, the control then 删除, deletes one record, with no further question.
        PointerDrag::tap(list, control, byFinger);
        QTRY_VERIFY(!table->deleteButton(0, 0)->isHidden());
        PointerDrag::tap(list, confirmation, byFinger);
        QTRY_COMPARE(queued(), QStringList{"E3"});
        QCOMPARE(table->numberOfRowsInSection(0), 1);
        QCOMPARE(confirmationsOut(), 0);
        QVERIFY(AlertHook::shownLog().isEmpty());
        if (otherKinds) {
            QCOMPARE(table->numberOfRowsInSection(3) + table->numberOfRowsInSection(4), 2);
            QCOMPARE(DictManager(UploadPayload::savedDataFiles().at(3)).loadDict().value_or(QVariantMap{}).size(), 1);
            QCOMPARE(DictManager(UploadPayload::savedDataFiles().at(4)).loadDict().value_or(QVariantMap{}).size(), 1);
        }
    }

    // One row's 删除 is out at a time, and only until the crew does something else: in edit mode a row's control brings
    // it out and puts back any other, and a tap on the control again, a press elsewhere in the list (which then does
    // what it does there) or leaving edit mode puts it back; none of these deletes anything.
    void oneDeleteIsOutUntilAnotherTap_data()
    {
        QTest::addColumn<bool>("byFinger");
        QTest::newRow("mouse") << false;
        QTest::newRow("finger") << true;
    }
    void oneDeleteIsOutUntilAnotherTap()
    {
        QFETCH(bool, byFinger);
        for (const QString key : {"F1", "F2", "F3"})
            queue(3, key, {{"fbDesc", key}, {"fltInfo", "QV1234"}, {"lng", 0}, {"lat", 0}});
        queue(4, "O1", {{"customer", QVariantMap{{"eName", "ZHAO"}}}});
        m_screen->viewWillAppear(false);
        m_screen->enterEditMode(m_screen->btnEdit());
        UploadTableView *table = m_screen->theTableView();
        QTRY_VERIFY(table->rowWidget(4, 0) && table->rowWidget(4, 0)->isVisible());
        const auto out = [table] {
            QStringList rows;
            for (int section : {3, 4})
                for (int row = 0; row < table->numberOfRowsInSection(section); ++row)
                    if (!table->deleteButton(section, row)->isHidden())
                        rows << QStringLiteral("%1,%2").arg(section).arg(row);
            return rows;
        };
        const auto tapControl = [table, byFinger](int section, int row) {
            QAbstractButton *control = table->deleteControl(section, row);
            PointerDrag::tap(control, control->rect().center(), byFinger);
        };

        tapControl(3, 0);
        QTRY_COMPARE(out(), QStringList{"3,0"});
        tapControl(3, 1);
        QTRY_COMPARE(out(), QStringList{"3,1"});
        tapControl(3, 1);
        QTRY_COMPARE(out(), QStringList{});

        // A tap on another row's strip (where that row's own 删除 would come out, too) only puts it back.
        tapControl(3, 1);
        QTRY_COMPARE(out(), QStringList{"3,1"});
        PointerDrag::tap(table->rowWidget(3, 2), QPoint(600, 70), byFinger);
        QTRY_COMPARE(out(), QStringList{});
        tapControl(3, 1);
        QTRY_COMPARE(out(), QStringList{"3,1"});
        UIButton *other = table->deleteButton(3, 2);
        PointerDrag::tap(table->rowWidget(3, 2), other->geometry().center(), byFinger);
        QTRY_COMPARE(out(), QStringList{});

        // A tap on an order's 查看 puts it back and opens the order.
        tapControl(3, 0);
        QTRY_COMPARE(out(), QStringList{"3,0"});
        PointerDrag::tap(table->rowButton(4, 0), table->rowButton(4, 0)->rect().center(), byFinger);
        QTRY_COMPARE(m_frame->views, QList<int>{3});
        QCOMPARE(out(), QStringList{});

        // Leaving edit mode puts it back with the controls.
        tapControl(3, 2);
        QTRY_COMPARE(out(), QStringList{"3,2"});
        PointerDrag::tap(m_screen->btnEdit(), m_screen->btnEdit()->rect().center(), byFinger);
        QTRY_VERIFY(!table->isEditing());
        QCOMPARE(out(), QStringList{});
        QVERIFY(table->deleteControl(3, 2)->isHidden());

        QCOMPARE(DictManager(UploadPayload::savedDataFiles().at(3)).loadDict().value_or(QVariantMap{}).keys(),
                 (QStringList{"F1", "F2", "F3"}));
        QCOMPARE(DictManager(UploadPayload::savedDataFiles().at(4)).loadDict().value_or(QVariantMap{}).size(), 1);
    }

    // A swipe begun on a row's 删除 or on its button, by mouse or by finger, only shows or hides 删除 (left, right):
    // the button comes up without a click, so nothing is deleted or opened. A tap on each still acts.
    void aSwipeBegunOnARowsButtonOnlyShowsOrHidesDelete_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("onDelete");
        // The views a tap on the row button switches to.
        QTest::addColumn<QList<int>>("opens");
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("delete shown by a swipe, %s", by) << 3 << false << true << QList<int>{} << byFinger;
            QTest::addRow("delete in edit mode, %s", by) << 6 << true << true << QList<int>{} << byFinger;
            QTest::addRow("view on an order row, %s", by) << 4 << false << false << QList<int>{3} << byFinger;
            QTest::addRow("change on a recycling sheet row, %s", by)
                << 6 << false << false << QList<int>{26} << byFinger;
            QTest::addRow("change on an enrolment row in edit mode, %s", by)
                << 0 << true << false << QList<int>{3} << byFinger;
        }
    }
    void aSwipeBegunOnARowsButtonOnlyShowsOrHidesDelete()
    {
        QFETCH(int, kind);
        QFETCH(bool, editing);
        QFETCH(bool, onDelete);
        QFETCH(QList<int>, opens);
        QFETCH(bool, byFinger);
        queue(kind, "K1", {{"orderNo", "K1"}});
        m_screen->viewWillAppear(false);
        if (editing)
            m_screen->enterEditMode(m_screen->btnEdit());
        UploadTableView *table = m_screen->theTableView();
        QTRY_VERIFY(table->rowWidget(kind, 0) && table->rowWidget(kind, 0)->isVisible());
        const QPointer<UploadRowWidget> row = table->rowWidget(kind, 0);
        const QPointer<UIButton> del = table->deleteButton(kind, 0);
        const QPointer<UIButton> button = table->rowButton(kind, 0);
        QVERIFY(del && (onDelete || button));
        // 删除 is out only once asked for: by a swipe, or in edit mode by a tap on the row's control.
        QVERIFY(del->isHidden());
        // On the row's strip, clear of its buttons (its texts let presses through).
        const QPoint strip(600, 70);
        if (onDelete) {
            if (editing)
                PointerDrag::tap(table->deleteControl(kind, 0), table->deleteControl(kind, 0)->rect().center(),
                                 byFinger);
            else
                PointerDrag::drag(row, strip, strip - QPoint(100, 0), byFinger);
            QTRY_VERIFY(!del->isHidden());
        }

        // Begun and ended on the button: 65 pixels right across 删除 (82 wide), 45 across the row button (50 wide),
        // right where 删除 shows, else left.
        const bool shown = !del->isHidden();
        if (onDelete)
            PointerDrag::drag(del, QPoint(8, 20), QPoint(73, 20), byFinger);
        else if (shown)
            PointerDrag::drag(button, QPoint(3, 11), QPoint(48, 11), byFinger);
        else
            PointerDrag::drag(button, QPoint(47, 11), QPoint(2, 11), byFinger);
        verifyNothingDone(kind);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(del && del->isHidden() == shown);
        verifyNothingDone(kind);
        if (QTest::currentTestFailed())
            return;

        if (onDelete) {
            if (del->isHidden()) {
                PointerDrag::drag(row, strip, strip - QPoint(100, 0), byFinger);
                QTRY_VERIFY(!del->isHidden());
            }
            PointerDrag::tap(del, del->rect().center(), byFinger);
            QTRY_COMPARE(table->numberOfRowsInSection(kind), 0);
            QVERIFY(DictManager(UploadPayload::savedDataFiles().at(kind)).loadDict().value_or(QVariantMap{}).isEmpty());
            QVERIFY(m_frame->views.isEmpty());
        } else {
            PointerDrag::tap(button, button->rect().center(), byFinger);
            QTRY_COMPARE(m_frame->views, opens);
            QCOMPARE(table->numberOfRowsInSection(kind), 1);
        }
    }

    // A right swipe begun on a row's 删除 hides it and does nothing else: the list stays where it was, and no key
    // pressed afterwards presses a button of another row (an order's 查看 at the end of the list, an enrolment's
    // 修改 or another row's 删除 in edit mode).
    void aSwipeOnDeleteLeavesTheListWhereItWasAndTheKeysActOnNoRow_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("delete shown by a swipe, %s", by) << false << byFinger;
            QTest::addRow("edit mode, %s", by) << true << byFinger;
        }
    }
    void aSwipeOnDeleteLeavesTheListWhereItWasAndTheKeysActOnNoRow()
    {
        QFETCH(bool, editing);
        QFETCH(bool, byFinger);
        // Enrolments, feedback and, at the end of a list longer than the screen, an order.
        for (int i = 0; i < 3; ++i)
            queue(0, QStringLiteral("M%1").arg(i), {{"FN", "LI"}, {"GN", QStringLiteral("SI%1").arg(i)}});
        for (int i = 0; i < 8; ++i)
            queue(3, QStringLiteral("F%1").arg(i), {{"fbDesc", QStringLiteral("反馈%1").arg(i)}});
        queue(4, "O1", {{"customer", QVariantMap{{"eName", "ZHAO"}}}});
        const QList<QVariantMap> queued = queuedRecords();
        m_screen->viewWillAppear(false);
        if (editing)
            m_screen->enterEditMode(m_screen->btnEdit());
        UploadTableView *table = m_screen->theTableView();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        QTRY_VERIFY(table->rowWidget(0, 0) && table->rowWidget(0, 0)->isVisible());
        QTRY_VERIFY(table->rowButton(4, 0) && table->verticalScrollBar()->maximum() > 0);
        QVERIFY(table->rowButton(4, 0)->visibleRegion().isEmpty());
        const QPointer<UploadRowWidget> row = table->rowWidget(0, 0);
        const QPointer<UIButton> del = table->deleteButton(0, 0);
        if (!editing) {
            const QPoint strip(600, 70);
            PointerDrag::drag(row, strip, strip - QPoint(100, 0), byFinger);
            QTRY_VERIFY(!del->isHidden());
        }
        const int scrolled = table->verticalScrollBar()->value();

        PointerDrag::drag(del, QPoint(8, 20), QPoint(73, 20), byFinger);
        QTRY_VERIFY(del && del->isHidden());
        QCOMPARE(table->verticalScrollBar()->value(), scrolled);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(!qobject_cast<QAbstractButton *>(focus), focus ? qPrintable(focus->objectName()) : "");

        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(m_window.windowHandle(), key);
        QCoreApplication::processEvents();
        QCOMPARE(queuedRecords(), queued);
        QCOMPARE(table->numberOfRowsInSection(0), 3);
        QCOMPARE(table->numberOfRowsInSection(3), 8);
        QCOMPARE(m_frame->views, QList<int>{});
        QCOMPARE(m_frame->subNavCntlr()->topViewController()->nibName(), QStringLiteral("PaxRoot"));
        QCOMPARE(table->verticalScrollBar()->value(), scrolled);
    }

    void emptyQueuesShowThePanel()
    {
        m_screen->viewWillAppear(false);
        QVERIFY(m_screen->infoPanel());
        QVERIFY(m_screen->infoPanel()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->infoPanel(), 5000);
    }

    // Re-opening hands the record, with its key, to the screen that wrote it.
    void reopenRecords()
    {
        for (int i = 0; i < 13; ++i)
            queue(6, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), {{"ProCode", QStringLiteral("P%1").arg(i)}});
        queue(0, "M1", {{"FN", "LI"}});
        queue(4, "O1", {{"orderNo", "O1"}});
        queue(5, "O2", {{"orderNo", "O2"}});
        m_screen->viewWillAppear(false);
        UploadTableView *table = m_screen->theTableView();

        table->rowButton(6, 12)->click();
        QCOMPARE(m_frame->views.last(), 26);
        auto *supply = qobject_cast<vakoSupplyVC *>(m_frame->subMenuTabCntlr()->selectedViewController());
        QVERIFY(supply);
        QCOMPARE(supply->rawData().toMap().value("ProCode").toString(), QStringLiteral("P12"));
        QCOMPARE(supply->rawData().toMap().value("_PKEY").toString(), QStringLiteral("S12"));

        table->rowButton(5, 0)->click();
        QCOMPARE(m_frame->views.last(), 25);
        auto *shopping = qobject_cast<vakoShoppingVC *>(m_frame->subNavCntlr()->visibleViewController());
        QCOMPARE(shopping->rawData().toMap().value("_PKEY").toString(), QStringLiteral("O2"));

        table->rowButton(4, 0)->click();
        QCOMPARE(m_frame->views.last(), 3);
        auto *invoice = qobject_cast<vakoSeatUpgInvoiceVC *>(m_frame->subNavCntlr()->topViewController());
        QVERIFY(invoice);
        QCOMPARE(invoice->rawData().toMap().value("orderNo").toString(), QStringLiteral("O1"));
        QCOMPARE(invoice->delegateObj(), static_cast<MainFrameServices *>(m_frame.get()));

        m_screen->enterEditMode(m_screen->btnEdit());
        table->rowButton(0, 0)->click();
        auto *member = qobject_cast<vakoMemberSubVC *>(m_frame->subNavCntlr()->topViewController());
        QVERIFY(member);
        QCOMPARE(member->rawData().toMap().value("_PKEY").toString(), QStringLiteral("M1"));
        QCOMPARE(member->scrollView()->contentSize(), QSize(768, 2448));
        QVERIFY(member->scrollView()->isPagingEnabled());
        QVERIFY(!member->scrollView()->showsIndicators());
    }

    // In the main frame, from the upload tab: one tap on a row's button shows the record in the screen that
    // wrote it, whatever screen the hidden passenger stack has on top.
    void reopenShowsTheRecordAtOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("screen");
        QTest::newRow("enrolment") << 0 << "Member_iPad";
        QTest::newRow("upgrade order") << 4 << "SeatUpgInvoice_iPad";
        QTest::newRow("shopping order") << 5 << "Shopping_iPad";
        QTest::newRow("recycling sheet") << 6 << "AirSupply_iPad";
    }
    void reopenShowsTheRecordAtOnce()
    {
        QFETCH(int, kind);
        queue(kind, "K1", {{"orderNo", "K1"}});
        ShownFrame shown;
        const auto restore = qScopeGuard([this] { AppWindow::setKeyWindow(&m_window); });
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        TabBarController *tabs = shown.frame->subMenuTabCntlr();
        QTest::mouseClick(shown.frame->frameView()->topBar()->btnUpload(), Qt::LeftButton);
        auto *uploads = qobject_cast<vakoUpdStackSubVC *>(tabs->selectedViewController());
        QVERIFY(uploads);
        if (kind == 0)
            QTest::mouseClick(uploads->btnEdit(), Qt::LeftButton);
        UIButton *button = uploads->theTableView()->rowButton(kind, 0);
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);

        ViewController *screen = tabs->selectedViewController();
        if (screen == shown.frame->subNavCntlr())
            screen = shown.frame->subNavCntlr()->topViewController();
        QVERIFY(screen);
        QTEST(screen->nibName(), "screen");
        QTRY_VERIFY(screen->view()->isVisible());
        auto *editor = dynamic_cast<RecordEditor *>(screen);
        QVERIFY(editor);
        QCOMPARE(editor->rawData().toMap().value("_PKEY").toString(), QStringLiteral("K1"));
        if (auto *shopping = qobject_cast<vakoShoppingVC *>(screen))
            QCOMPARE(shopping->orderNbr()->text(), QStringLiteral("订单号\nK1"));
    }

    void addRecord_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<int>>("views");
        QTest::newRow("enrolment") << 1 << QList<int>{18};
        QTest::newRow("recycling sheet") << 2 << QList<int>{27};
        QTest::newRow("cancel") << 0 << QList<int>{};
    }

    void addRecord()
    {
        QFETCH(int, button);
        QFETCH(QList<int>, views);
        AppGlobals::instance().setSelectedPassenger(std::make_shared<const _PassengerEntity>());
        m_screen->btnAddPress();
        QTRY_VERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("添加离线记录"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("请选择需要添加的离线记录类型!"));
        QCOMPARE(AlertHook::topAlert()->buttonTitles(), (QStringList{"取消", "入会申请单", "机供品配备单"}));
        QVERIFY(AlertHook::answer(button));
        QTRY_COMPARE(m_frame->views, views);
        QCOMPARE(AppGlobals::instance().selectedPassenger() == nullptr, button == 1);
        AppGlobals::instance().setSelectedPassenger(nullptr);
    }

    // Offline mode (or any failed check): the main frame reports the check's message and nothing is sent.
    void submitRefusedByServerCheck()
    {
        queue(1, "P1", {{"x", 1}});
        m_frame->check = {false, ServerCheckResult::OfflineMode, QStringLiteral("飞行模式下无法连接服务器")};
        m_screen->viewWillAppear(false);
        m_screen->btnSubmitPress();
        QCOMPARE(m_frame->failures, QStringList{"飞行模式下无法连接服务器"});
        QVERIFY(!m_screen->submitter()->isRunning());
        QVERIFY(m_sim.requests().isEmpty());
        QVERIFY(m_screen->txtViewLog()->toPlainText().isEmpty());
    }

    // Accepted: the files go, the success shows in the overlay and the log, and the list empties.
    void submitAccepted()
    {
        queue(0, "M1", {{"FN", "LI"}});
        queue(5, "O1", {{"orderNo", "O1"}});
        m_screen->viewWillAppear(false);
        QSignalSpy finished(m_screen->submitter(), &UploadSubmitter::finished);
        QList<QPair<ProgressHUD::State, QString>> overlay;
        connect(m_screen->submitter(), &UploadSubmitter::kindFinished, this,
                [&overlay] { overlay.append({ProgressHUD::state(), ProgressHUD::status()}); });
        // While a kind is sent the overlay shades the screen with its gradient and takes the touches.
        QList<ProgressHUD::MaskType> masks;
        connect(m_screen->submitter(), &UploadSubmitter::busy, this, [&masks](const QString &, bool masked) {
            if (masked)
                masks << ProgressHUD::maskType();
        });
        m_screen->btnSubmitPress();
        QVERIFY(finished.wait(30000));
        QVERIFY(!masks.isEmpty());
        QVERIFY(std::all_of(masks.begin(), masks.end(),
                            [](ProgressHUD::MaskType m) { return m == ProgressHUD::MaskType::Gradient; }));
        QCOMPARE(overlay.size(), 7);
        QCOMPARE(overlay.at(0), qMakePair(ProgressHUD::State::Success, QStringLiteral("入会申请成功提交测试数据库！")));
        QCOMPARE(overlay.at(5), qMakePair(ProgressHUD::State::Success, QStringLiteral("Airvend成功提交测试数据库！")));
        // The last kind had nothing to send, so the end of the chain takes the overlay down.
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Hidden);
        QVERIFY(m_screen->txtViewLog()->toPlainText().startsWith(QStringLiteral("Airvend成功提交测试数据库！ [")));
        QCOMPARE(m_screen->theTableView()->numberOfRowsInSection(0), 0);
        QCOMPARE(m_screen->theTableView()->numberOfRowsInSection(5), 0);
        QVERIFY(m_screen->infoPanel());
    }

    // After a last kind's success the overlay's message is read first; the "暂无上传记录." panel comes only
    // once the overlay has gone, never over it: hidden when its time is up, or deleted with the window it
    // lies in.
    void emptyPanelWaitsForTheSuccessMessage_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("overlay hides") << false;
        QTest::newRow("overlay deleted") << true;
    }
    void emptyPanelWaitsForTheSuccessMessage()
    {
        QFETCH(bool, deleted);
        queue(6, "R1", {{"ProCode", "P1"}, {"Flight", "QV1234"}});
        m_screen->viewWillAppear(false);
        QVERIFY(!m_screen->infoPanel());
        QSignalSpy finished(m_screen->submitter(), &UploadSubmitter::finished);
        m_screen->btnSubmitPress();
        QVERIFY(finished.wait(30000));
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Success);
        QCOMPARE(ProgressHUD::status(), QStringLiteral("机供品回收单成功提交测试数据库！"));
        QVERIFY(!m_screen->infoPanel());
        if (deleted)
            delete ProgressHUD::panel()->parentWidget(); // its layer, child widgets are not hidden first
        QTRY_VERIFY_WITH_TIMEOUT(m_screen->infoPanel(), 20000);
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Hidden);
        auto *panel = qobject_cast<SlidingInfoPanel *>(m_screen->infoPanel());
        QVERIFY(panel);
        QCOMPARE(panel->title(), QStringLiteral("暂无上传记录."));
    }

    // Damaged queue files are named in the information area, kept byte for byte, reported by the
    // submission, and the other kinds are sent all the same.
    void unreadableQueueFilesAreNamedAndKept()
    {
        queue(1, "P1", {{"INDIVIDUAL", QVariantMap{{"ENGLISHNAME", "WANG"}}}});
        const QString prefPath = DictManager(QueueFiles::PassengerPreference).getDataFilePath();
        QFile pref(prefPath);
        QVERIFY(pref.open(QIODevice::ReadWrite));
        const QByteArray truncated = pref.readAll().left(120);
        QVERIFY(pref.resize(0) && pref.write(truncated) == truncated.size());
        pref.close();
        const QByteArray notAPlist("not a property list");
        QFile shop(DictManager(QueueFiles::ShoppingOrder).getDataFilePath());
        QVERIFY(shop.open(QIODevice::WriteOnly) && shop.write(notAPlist) == notAPlist.size());
        shop.close();
        queue(3, "F1", {{"fbDesc", QStringLiteral("座椅损坏")}, {"fltInfo", "QV1234"}, {"lng", 0}, {"lat", 0}});

        m_screen->viewWillAppear(false);
        QCOMPARE(m_screen->unreadableFiles(), (QStringList{"PassengerPreference.plist", "ShoppingOrder.plist"}));
        auto *panel = qobject_cast<SlidingInfoPanel *>(m_screen->infoPanel());
        QVERIFY(panel);
        QCOMPARE(panel->title(), QStringLiteral("离线记录文件无法读取，记录已保留"));
        QCOMPARE(panel->subtitle(), QStringLiteral("PassengerPreference.plist、ShoppingOrder.plist"));
        QCOMPARE(m_screen->theTableView()->numberOfRowsInSection(3), 1);

        QSignalSpy finished(m_screen->submitter(), &UploadSubmitter::finished);
        QList<QPair<ProgressHUD::State, QString>> overlay;
        connect(m_screen->submitter(), &UploadSubmitter::kindFinished, this,
                [&overlay] { overlay.append({ProgressHUD::state(), ProgressHUD::status()}); });
        m_screen->btnSubmitPress();
        QVERIFY(!m_screen->infoPanel());
        QVERIFY(finished.wait(30000));
        QCOMPARE(overlay.at(1), qMakePair(ProgressHUD::State::Error,
                                          QStringLiteral("离线记录文件PassengerPreference.plist无法读取，"
                                                         "其中的记录未能提交，文件已原样保留。")));
        QCOMPARE(overlay.at(3), qMakePair(ProgressHUD::State::Success, QStringLiteral("问题反馈成功提交测试数据库！")));
        QCOMPARE(overlay.at(5).first, ProgressHUD::State::Error);
        QVERIFY(m_screen->txtViewLog()->toPlainText().contains(
            QStringLiteral("离线记录文件ShoppingOrder.plist无法读取，其中的记录未能提交，文件已原样保留。 [")));
        QCOMPARE(m_sim.recordedUploads().size(), 1);
        QVERIFY(!QFile::exists(DictManager(QueueFiles::Feedback).getDataFilePath()));
        QVERIFY(pref.open(QIODevice::ReadOnly));
        QCOMPARE(pref.readAll(), truncated);
        pref.close();
        QVERIFY(shop.open(QIODevice::ReadOnly));
        QCOMPARE(shop.readAll(), notAPlist);
        shop.close();
        // Once the overlay has gone the files are named again.
        QTRY_VERIFY_WITH_TIMEOUT(m_screen->infoPanel(), 20000);
        QCOMPARE(qobject_cast<SlidingInfoPanel *>(m_screen->infoPanel())->title(),
                 QStringLiteral("离线记录文件无法读取，记录已保留"));
    }

    // A recycling sheet whose number no request can carry (written by another program): the overlay says so for
    // its kind, nothing of it is sent, it stays listed and its file stays byte for byte; the kinds before it go.
    void unsendableSheetIsReportedAndKept()
    {
        queue(3, "F1", {{"fbDesc", QStringLiteral("座椅损坏")}, {"fltInfo", "QV1234"}, {"lng", 0}, {"lat", 0}});
        BinaryPlist b;
        const int sheet = b.dict(
            {{b.ascii("ProCode"), b.utf16(QStringLiteral("2024050110\uFFFE1234"))}, {b.ascii("Cabin"), b.ascii("Y")}});
        const QByteArray file = b.bytes(b.dict({{b.ascii("R1"), sheet}}));
        QFile recycle(DictManager(QueueFiles::SupplyRecycle).getDataFilePath());
        QVERIFY(recycle.open(QIODevice::WriteOnly) && recycle.write(file) == file.size());
        recycle.close();

        m_screen->viewWillAppear(false);
        QCOMPARE(m_screen->theTableView()->numberOfRowsInSection(6), 1);
        QSignalSpy finished(m_screen->submitter(), &UploadSubmitter::finished);
        QList<QPair<ProgressHUD::State, QString>> overlay;
        connect(m_screen->submitter(), &UploadSubmitter::kindFinished, this, [&overlay] {
            overlay.append({ProgressHUD::state(), ProgressHUD::status()});
        });
        m_screen->btnSubmitPress();
        QVERIFY(finished.wait(30000));
        QCOMPARE(overlay.at(3), qMakePair(ProgressHUD::State::Success, QStringLiteral("问题反馈成功提交测试数据库！")));
        const QString message =
            QStringLiteral("机供品回收单的配备单号含有无法提交的字符，记录未能提交，文件已原样保留。");
        QCOMPARE(overlay.at(6), qMakePair(ProgressHUD::State::Error, message));
        QVERIFY(m_screen->txtViewLog()->toPlainText().startsWith(message + QStringLiteral(" [")));
        QVERIFY(m_sim.lastRequest(QStringLiteral("SubmitMealList")).isEmpty());
        QCOMPARE(m_screen->theTableView()->numberOfRowsInSection(6), 1);
        QVERIFY(recycle.open(QIODevice::ReadOnly));
        QCOMPARE(recycle.readAll(), file);
    }

    // Refused: the reason shows in the overlay's error state and the records stay listed.
    void submitRejected()
    {
        queue(1, "P1", {{"INDIVIDUAL", QVariantMap{{"ENGLISHNAME", "WANG"}}}});
        QVERIFY(m_sim.setUploadPolicy(QStringLiteral("reject")));
        m_screen->viewWillAppear(false);
        QSignalSpy finished(m_screen->submitter(), &UploadSubmitter::finished);
        QList<QPair<ProgressHUD::State, QString>> overlay;
        connect(m_screen->submitter(), &UploadSubmitter::kindFinished, this,
                [&overlay] { overlay.append({ProgressHUD::state(), ProgressHUD::status()}); });
        m_screen->btnSubmitPress();
        QVERIFY(finished.wait(30000));
        QCOMPARE(overlay.at(1).first, ProgressHUD::State::Error);
        QVERIFY2(overlay.at(1).second.contains(QStringLiteral("提交失败:模拟拒绝")), qPrintable(overlay.at(1).second));
        QCOMPARE(m_screen->theTableView()->numberOfRowsInSection(1), 1);
        QVERIFY(m_screen->txtViewLog()->toPlainText().startsWith(QStringLiteral("提交未成功，原因如下:\n提交失败:模拟拒绝 [")));
    }

private:
    // Every queue file's records by key, in kind order.
    static QList<QVariantMap> queuedRecords()
    {
        QList<QVariantMap> records;
        for (const QString &file : UploadPayload::savedDataFiles())
            records << DictManager(file).loadDict().value_or(QVariantMap{});
        return records;
    }

    // The row's record is still queued and listed, and no screen was switched to or pushed.
    void verifyNothingDone(int kind)
    {
        DictManager m(UploadPayload::savedDataFiles().at(kind));
        QCOMPARE(m.loadDict().value_or(QVariantMap{}).keys(), QStringList{"K1"});
        QCOMPARE(m_screen->theTableView()->numberOfRowsInSection(kind), 1);
        QCOMPARE(m_frame->views, QList<int>{});
        QCOMPARE(m_frame->subNavCntlr()->topViewController()->nibName(), QStringLiteral("PaxRoot"));
    }

    QTemporaryDir m_home;
    SimProcess m_sim;
    // The application's window, with the watchers it installs for the whole application.
    AppWindow m_window;
    std::unique_ptr<RecordingMainFrame> m_frame;
    vakoUpdStackSubVC *m_screen = nullptr;
};

QTEST_MAIN(tst_UploadScreen)
#include "tst_uploadscreen.moc"
