// The supplies screen and its recycling sheet on the offscreen platform, over a store synchronised from
// vako-sim: each check's alert, the stored record, replacement and keys, the edit round trip, a failed queue
// write, the state list, and a stored sheet arriving at the simulator through the upload.
#include "forms/supply/CellGrid.h"
#include "forms/supply/TitledListPopover.h"
#include "forms/supply/vakoMatRecycleModalVC.h"
#include "forms/supply/vakoRecycleCellView.h"
#include "forms/supply/vakoSupplyVC.h"
#include "forms/supply/vakoSupplyViewCell.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "store/DictManager.h"
#include "store/records/SupplyInvEntity.h"
#include "sync/soap/JGPSettings.h"
#include "sync/upload/UploadSubmitter.h"
#include "tests/forms/supply/QrDecode.h"
#include "tests/support/FakeMainFrame.h"
#include "tests/support/HeldAnimations.h"
#include "tests/support/PainterMessages.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SyncFixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace
{
QVariantMap queued()
{
    DictManager queue(QString::fromLatin1(QueueFiles::SupplyRecycle));
    return queue.loadDict().value_or(QVariantMap());
}

QString json(const QVariant &value)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

// Calls back each time the watched widget comes on show.
class ShowWatch : public QObject
{
public:
    explicit ShowWatch(std::function<void()> shown) : m_shown(std::move(shown)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};
} // namespace

class TstRecycleSheet : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;
    AppWindow m_window;
    std::unique_ptr<FakeMainFrame> m_frame;
    std::unique_ptr<QObject> m_screens;
    FakeNetworkStatus m_network;

    // A supplies screen shown the way the main frame shows it.
    vakoSupplyVC *showScreen(bool templateMode)
    {
        auto *screen = new vakoSupplyVC(QStringLiteral("AirSupply_iPad"), templateMode, m_screens.get());
        screen->setDelegateObj(m_frame.get());
        screen->view()->setParent(&m_window);
        screen->view()->setGeometry(0, 0, 1024, 700);
        screen->view()->show();
        screen->viewWillAppear(false);
        screen->viewDidAppear(false);
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        return screen;
    }

    vakoMatRecycleModalVC *openSheet(vakoSupplyVC *screen)
    {
        screen->openRecycleBin();
        auto *sheet = qobject_cast<vakoMatRecycleModalVC *>(m_frame->presented.get());
        if (sheet)
            sheet->viewWillAppear(false);
        return sheet;
    }

    vakoRecycleCellView *cell(vakoMatRecycleModalVC *sheet, int row)
    {
        return qobject_cast<vakoRecycleCellView *>(sheet->colView()->cellAt(row));
    }

    static void type(vakoRecycleCellView *cell, const QString &text)
    {
        // What the field held is taken away as the crew does, by a key.
        cell->tfNumberOfMatReturn()->setFocus();
        cell->tfNumberOfMatReturn()->selectAll();
        QTest::keyClick(cell->tfNumberOfMatReturn(), Qt::Key_Backspace);
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(cell->tfNumberOfMatReturn(), c.toLatin1());
            } else {
                // Other scripts come through the input method.
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(cell->tfNumberOfMatReturn(), &commit);
            }
        }
    }

    // Submits and confirms; the title of the alert left on screen afterwards.
    static QString submitAndConfirm(vakoMatRecycleModalVC *sheet)
    {
        sheet->submit();
        if (!AlertHook::topAlert() || AlertHook::topAlert()->title() != QStringLiteral("请确认回收信息"))
            return AlertHook::topAlert() ? AlertHook::topAlert()->title() : QString();
        AlertHook::answer(QStringLiteral("确认提交"));
        if (!QTest::qWaitFor([] {
                return AlertHook::topAlert() && AlertHook::topAlert()->title() != QStringLiteral("请确认回收信息");
            }))
            return QString();
        return AlertHook::topAlert() ? AlertHook::topAlert()->title() : QString();
    }

    // QV1234's first leg, cabin F, the first three items marked with 12, 0 and 30 to take back.
    vakoMatRecycleModalVC *filledNormalSheet(vakoSupplyVC **screenOut)
    {
        FlightSelection();
        vakoSupplyVC *screen = showScreen(false);
        *screenOut = screen;
        for (int row : {0, 1, 2})
            screen->didSelectItemAtRow(row);
        vakoMatRecycleModalVC *sheet = openSheet(screen);
        type(cell(sheet, 0), QStringLiteral("12"));
        type(cell(sheet, 1), QStringLiteral("0"));
        type(cell(sheet, 2), QStringLiteral("30"));
        sheet->tfEmpId()->setText(QStringLiteral("31207"));
        sheet->tfDepict()->setPlainText(QStringLiteral("剩余 较多"));
        return sheet;
    }

    static void FlightSelection()
    {
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        AppGlobals::instance().setCurrentFlightType(1);
        AppGlobals::instance().setCurrentLegIndex(0);
    }

    static QVariantMap expectedRecord()
    {
        return {{"ID", "88202405010101"},
                {"CmpCode", "YLHS"},
                {"CmpName", "燕岭航空配餐有限公司"},
                {"DisDate", "2024-05-01"},
                {"Flight", "QV1234"},
                {"ProCode", "20240501101234"},
                {"Depict", "%E5%89%A9%E4%BD%99%20%E8%BE%83%E5%A4%9A"},
                {"Cabin", "F"},
                {"RecUser", "31207"},
                {"Item", QVariantList{QVariantMap{{"MatCode", "10001"}, {"RecNum", "12"}},
                                      QVariantMap{{"MatCode", "10003"}, {"RecNum", "30"}}}}};
    }

private slots:
    void initTestCase()
    {
        Transition::setDurationScale(0);
        m_window.resize(1024, 768);
        m_window.show();
        AppWindow::setKeyWindow(&m_window);
        NetworkStatus::setInstance(&m_network);
        QVERIFY(m_fx.startSim());
        m_fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        SyncFixture::sync(QStringLiteral("QV987"), 1);
    }

    void cleanupTestCase()
    {
        NetworkStatus::setInstance(nullptr);
        m_fx.tearDown();
    }

    void init()
    {
        // Each test's taps are taps of their own, however soon after the last test's.
        SecondTapGuard::forget();
        m_frame = std::make_unique<FakeMainFrame>();
        m_screens = std::make_unique<QObject>();
        QFile::remove(DictManager(QString::fromLatin1(QueueFiles::SupplyRecycle)).getDataFilePath());
        QDir().rmdir(DictManager(QString::fromLatin1(QueueFiles::SupplyRecycle)).getDataFilePath());
        AppGlobals::instance().setCurrentFlightNo(QString());
        AppGlobals::instance().setOfflineMode(false);
        m_network.setStatus(NetworkStatus::ReachableViaWiFi);
        AlertHook::clearLog();
    }

    // The sheet closed while its step still turns, then opened again and stepped: every frame is drawn whole, with
    // no painter of Qt's failing on the way.
    void aStepTurnDuringTheSheetsCloseDrawsWhole()
    {
        const PainterMessages watch;
        FlightSelection();
        vakoSupplyVC *screen = showScreen(false);
        screen->didSelectItemAtRow(0);
        // Presented by the screen itself, with the cross-dissolve of a form sheet.
        screen->setDelegateObj(nullptr);
        Transition::setDurationScale(1);
        auto sheetShown = [screen] {
            for (auto *sheet : screen->findChildren<vakoMatRecycleModalVC *>()) {
                if (!sheet->isClosed() && sheet->isViewLoaded() && sheet->view()->isVisible() &&
                    !sheet->view()->parentWidget()->graphicsEffect())
                    return sheet;
            }
            return static_cast<vakoMatRecycleModalVC *>(nullptr);
        };
        for (int round = 0; round < 2; ++round) {
            screen->openRecycleBin();
            QTRY_VERIFY(sheetShown());
            QPointer<vakoMatRecycleModalVC> sheet = sheetShown();
            Transition::holdAt(0.5);
            sheet->changeStep();
            // The close's fade begins fully opaque, the step still turning inside it.
            sheet->closeMe();
            m_window.repaint();
            Transition::holdAt(std::nullopt);
            QTRY_VERIFY(!sheet || !sheet->view()->isVisible());
        }
        Transition::setDurationScale(0);
        QVERIFY2(watch.said.isEmpty(), qPrintable(watch.said.join(QLatin1Char('\n'))));
    }

    void cleanup()
    {
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        m_frame.reset();
        m_screens.reset();
    }

    void checks_data()
    {
        QTest::addColumn<QString>("sheetNumber");
        QTest::addColumn<QString>("operatorNumber");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("markedField"); // 0 none, 1 sheet number, 2 operator number
        // The numbers as stored and sent when the sheet passes: in ASCII digits, which the supplies service matches.
        QTest::addColumn<QString>("storedSheetNumber");
        QTest::addColumn<QString>("storedOperatorNumber");
        const QString ok = QStringLiteral("20240501101234");
        const QString pass = QStringLiteral("请确认回收信息");
        const QString refused; // nothing stored
        // The ASCII digits written in the script whose zero is given.
        const auto digits = [](const char *ascii, char32_t zero) {
            QString text;
            for (const char *c = ascii; *c; ++c) {
                const char32_t digit = zero + char32_t(*c - '0');
                text += QString::fromUcs4(&digit, 1);
            }
            return text;
        };
        constexpr char32_t fullWidth = 0xFF10;
        constexpr char32_t arabicIndic = 0x0660;
        constexpr char32_t mathematicalBold = 0x1D7CE; // outside the BMP: two UTF-16 units a digit
        QTest::newRow("sheet number missing") << ""
                                              << "31207"
                                              << "5"
                                              << "缺少配备单号" << 1 << refused << refused;
        QTest::newRow("13 digits") << "2024050110123"
                                   << "31207"
                                   << "5"
                                   << "配备单号格式错误" << 0 << refused << refused;
        QTest::newRow("a letter") << "2024050110123x"
                                  << "31207"
                                  << "5"
                                  << "配备单号格式错误" << 0 << refused << refused;
        QTest::newRow("full-width letter") << "2024050110123Ａ"
                                           << "31207"
                                           << "5"
                                           << "配备单号格式错误" << 0 << refused << refused;
        QTest::newRow("13 full-width digits") << digits("2024050110123", fullWidth) << "31207"
                                              << "5"
                                              << "配备单号格式错误" << 0 << refused << refused;
        // 26 UTF-16 units, but 13 characters.
        QTest::newRow("13 digits outside the BMP") << digits("2024050110123", mathematicalBold) << "31207"
                                                   << "5"
                                                   << "配备单号格式错误" << 0 << refused << refused;
        QTest::newRow("lone surrogate half after 14 digits") << ok + QChar(0xD835) << "31207"
                                                             << "5"
                                                             << "配备单号格式错误" << 0 << refused << refused;
        QTest::newRow("operator missing") << ok << ""
                                          << "5"
                                          << "缺少操作工号" << 2 << refused << refused;
        QTest::newRow("operator with a letter") << ok << "31a07"
                                                << "5"
                                                << "操作工号格式错误" << 0 << refused << refused;
        QTest::newRow("operator with a superscript two") << ok << "31²07"
                                                         << "5"
                                                         << "操作工号格式错误" << 0 << refused << refused;
        QTest::newRow("operator with a lone surrogate half") << ok << QStringLiteral("312") + QChar(0xDFCE) + "07"
                                                             << "5"
                                                             << "操作工号格式错误" << 0 << refused << refused;
        QTest::newRow("nothing to take back") << ok << "31207"
                                              << "0"
                                              << "没有回收物资" << 0 << refused << refused;
        QTest::newRow("14 digits pass, any operator length") << ok << "312070001"
                                                             << "5" << pass << 0 << ok << "312070001";
        // Digits of any script, as an input method types them, count as digits, one character each.
        QTest::newRow("full-width digits") << digits("20240501101234", fullWidth) << "31207"
                                           << "5" << pass << 0 << ok << "31207";
        QTest::newRow("operator full-width") << ok << digits("31207", fullWidth) << "5" << pass << 0 << ok << "31207";
        QTest::newRow("ASCII and full-width mixed") << "2024０５０１101２３４"
                                                    << "3１2０7"
                                                    << "5" << pass << 0 << ok << "31207";
        QTest::newRow("Arabic-Indic digits") << digits("20240501101234", arabicIndic) << digits("31207", arabicIndic)
                                             << "5" << pass << 0 << ok << "31207";
        QTest::newRow("14 digits outside the BMP")
            << digits("20240501101234", mathematicalBold) << digits("31207", mathematicalBold) << "5" << pass << 0 << ok
            << "31207";
    }

    void checks()
    {
        QFETCH(QString, sheetNumber);
        QFETCH(QString, operatorNumber);
        QFETCH(QString, quantity);
        QFETCH(QString, title);
        QFETCH(int, markedField);
        QFETCH(QString, storedSheetNumber);
        QFETCH(QString, storedOperatorNumber);
        vakoSupplyVC *screen = showScreen(true);
        screen->didSelectItemAtRow(0);
        vakoMatRecycleModalVC *sheet = openSheet(screen);
        QVERIFY(sheet);
        // Without a sheet header everything is typed; the cabin selector has no Y2.
        QVERIFY(!sheet->tfProId()->isReadOnly());
        QCOMPARE(sheet->segCabinClass()->numberOfSegments(), 4);
        type(cell(sheet, 0), quantity);
        sheet->tfProId()->setText(sheetNumber);
        sheet->tfEmpId()->setText(operatorNumber);
        sheet->submit();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), title);
        QCOMPARE(sheet->tfProId()->styleSheet().contains("orange"), markedField == 1);
        QCOMPARE(sheet->tfEmpId()->styleSheet().contains("orange"), markedField == 2);
        if (storedSheetNumber.isEmpty()) {
            AlertHook::answer(0);
            QVERIFY(queued().isEmpty());
            QVERIFY(!sheet->isClosed());
            return;
        }
        AlertHook::answer(QStringLiteral("确认提交"));
        QTRY_VERIFY(AlertHook::topAlert() && AlertHook::topAlert()->title() == QStringLiteral("保存成功"));
        const QVariantMap stored = queued();
        QCOMPARE(stored.size(), 1);
        const QVariantMap record = stored.first().toMap();
        QCOMPARE(stored.firstKey(), storedSheetNumber + u'-' + record.value("Cabin").toString());
        QCOMPARE(record.value("ProCode").toString(), storedSheetNumber);
        QCOMPARE(record.value("RecUser").toString(), storedOperatorNumber);
    }

    void quantities()
    {
        vakoSupplyVC *screen = showScreen(true);
        screen->didSelectItemAtRow(0);
        vakoMatRecycleModalVC *sheet = openSheet(screen);
        vakoRecycleCellView *c = cell(sheet, 0);
        // Only ASCII digits reach the quantity: "12abc" types as "12".
        type(c, QStringLiteral("12abc"));
        QCOMPARE(c->tfNumberOfMatReturn()->text(), QStringLiteral("12"));
        QCOMPARE(screen->model().itemsInCabin().at(0).recNum, QStringLiteral("12"));
        QCOMPARE(c->stepper()->value(), 12);
        QCOMPARE(c->slider()->maximum(), 24);
        type(c, QStringLiteral("１２"));
        QCOMPARE(c->tfNumberOfMatReturn()->text(), QString());
        c->stepper()->setValue(7);
        QCOMPARE(c->tfNumberOfMatReturn()->text(), QStringLiteral("7"));
        // The stepper's halves, tapped as the crew does, step the quantity by one and stop at nought.
        QTest::mouseClick(c->stepUpButton(), Qt::LeftButton);
        QCOMPARE(c->tfNumberOfMatReturn()->text(), QStringLiteral("8"));
        QTest::mouseClick(c->stepDownButton(), Qt::LeftButton);
        QTest::mouseClick(c->stepDownButton(), Qt::LeftButton);
        QCOMPARE(c->tfNumberOfMatReturn()->text(), QStringLiteral("6"));
        c->stepper()->setValue(0);
        QTest::mouseClick(c->stepDownButton(), Qt::LeftButton);
        QCOMPARE(c->stepper()->value(), 0);
        c->stepper()->setValue(7);
        // A template item loads nothing: no slider.
        QVERIFY(c->slider()->isHidden());
        QCOMPARE(screen->model().itemsInCabin().at(0).recNum, QStringLiteral("7"));
        // The screen shows the quantity with its mark once the sheet goes.
        sheet->viewWillDisappear(false);
        auto *gridCell = qobject_cast<vakoSupplyViewCell *>(screen->supplyCollectionView()->cellAt(0));
        QCOMPARE(gridCell->itemQty()->text(), QStringLiteral("*0"));

        // Removing an item unmarks it on the screen and takes it off the sheet: its ✕ brings out 移除, which removes.
        QVERIFY(!c->isRemoveShown());
        c->btnRemove()->click();
        QVERIFY(c->isRemoveShown());
        QCOMPARE(screen->model().marks().size(), 1);
        c->btnConfirmRemove()->click();
        QVERIFY(screen->model().marks().isEmpty());
        QCOMPARE(sheet->colView()->count(), 0);
    }

    // An item leaves the sheet in two steps: its ✕ brings out 移除 beside it and puts back any other (a tap on the ✕
    // again puts it back), and only 移除 takes the item off; after that no 移除 is out. So quick taps at one place
    // take off at most one item, in rows and in tiles, by mouse or by finger, although each press after the first
    // reaches whatever the tap before laid out under the finger, as a double click.
    void quickTapsRemoveAtMostOneItem_data()
    {
        QTest::addColumn<bool>("tiles");
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("byFinger");
        for (const bool tiles : {false, true}) {
            for (const bool byFinger : {false, true}) {
                const char *kind = tiles ? "tiles" : "rows";
                const char *by = byFinger ? "finger" : "mouse";
                QTest::addRow("%s, double tap, %s", kind, by) << tiles << 2 << byFinger;
                QTest::addRow("%s, triple tap, %s", kind, by) << tiles << 3 << byFinger;
            }
        }
    }
    void quickTapsRemoveAtMostOneItem()
    {
        QFETCH(bool, tiles);
        QFETCH(int, taps);
        QFETCH(bool, byFinger);
        vakoSupplyVC *screen = showScreen(true);
        for (int row : {0, 1, 2, 3})
            screen->didSelectItemAtRow(row);
        // Presented by the screen itself over the window, as the crew sees it.
        screen->setDelegateObj(nullptr);
        screen->openRecycleBin();
        QPointer<vakoMatRecycleModalVC> sheet = screen->findChild<vakoMatRecycleModalVC *>();
        QVERIFY(sheet);
        if (tiles)
            sheet->toggleViewMode();
        QTRY_VERIFY(cell(sheet, 0) && cell(sheet, 0)->isVisible());
        const auto removesOut = [&sheet] {
            int out = 0;
            for (int row = 0; row < sheet->colView()->count(); ++row)
                out += qobject_cast<vakoRecycleCellView *>(sheet->colView()->cellAt(row))->isRemoveShown() ? 1 : 0;
            return out;
        };
        // The first item's ✕ and its 移除, fixed on the screen while items come and go under them.
        QWidget *grid = sheet->colView()->viewport();
        const QPoint cross = cell(sheet, 0)->btnRemove()->mapTo(grid, cell(sheet, 0)->btnRemove()->rect().center());
        const QPoint confirm =
            cell(sheet, 0)->btnConfirmRemove()->mapTo(grid, cell(sheet, 0)->btnConfirmRemove()->rect().center());

        // Each tap on the ✕ brings out or puts back 移除; nothing leaves.
        PointerDrag::quickTaps(grid, cross, taps, byFinger);
        QCOMPARE(screen->model().marks().size(), 4);
        QCOMPARE(sheet->colView()->count(), 4);
        QCOMPARE(cell(sheet, 0)->isRemoveShown(), taps % 2 == 1);
        QCOMPARE(removesOut(), taps % 2);
        // Another item's ✕ puts it back and brings out its own.
        cell(sheet, 1)->btnRemove()->click();
        QCOMPARE(removesOut(), 1);
        QVERIFY(cell(sheet, 1)->isRemoveShown());

        // Out, quick taps on 移除 take off the first item alone, and leave no 移除 out.
        PointerDrag::tap(grid, cross, byFinger);
        QTRY_VERIFY(cell(sheet, 0)->isRemoveShown());
        PointerDrag::quickTaps(grid, confirm, taps, byFinger);
        QTRY_COMPARE(sheet->colView()->count(), 3);
        QCOMPARE(screen->model().marks().size(), 3);
        QVERIFY(!screen->model().isMarked(screen->model().realRow(0)));
        QCOMPARE(removesOut(), 0);

        // A deliberate removal, the ✕ then 移除, takes off one item.
        PointerDrag::tap(grid, cross, byFinger);
        QTRY_VERIFY(cell(sheet, 0)->isRemoveShown());
        PointerDrag::tap(grid, confirm, byFinger);
        QTRY_COMPARE(sheet->colView()->count(), 2);
        QCOMPARE(screen->model().marks().size(), 2);
        QCOMPARE(removesOut(), 0);
        sheet->closeMe();
    }

    // The sheet presented by the screen itself over the window, as the crew sees it, over the screen's first three
    // items marked (矿泉水 first), in rows or tiles.
    vakoMatRecycleModalVC *sheetOnWindow(vakoSupplyVC **screenOut, bool tiles)
    {
        FlightSelection();
        vakoSupplyVC *screen = showScreen(false);
        *screenOut = screen;
        for (int row : {0, 1, 2})
            screen->didSelectItemAtRow(row);
        screen->setDelegateObj(nullptr);
        screen->openRecycleBin();
        auto *sheet = screen->findChild<vakoMatRecycleModalVC *>();
        if (!sheet)
            return nullptr;
        if (tiles)
            tapOn(headerButton(sheet, QStringLiteral("方块")));
        if (!QTest::qWaitFor([&] { return cell(sheet, 0) && cell(sheet, 0)->isVisible(); }))
            return nullptr;
        return sheet;
    }

    static UIButton *headerButton(vakoMatRecycleModalVC *sheet, const QString &title)
    {
        for (UIButton *button : sheet->view()->findChildren<UIButton *>()) {
            if (button->currentTitle() == title && button->isVisible())
                return button;
        }
        return nullptr;
    }

    static void tapOn(QWidget *widget, QPoint at = QPoint(-1, -1))
    {
        PointerDrag::tap(widget, at == QPoint(-1, -1) ? widget->rect().center() : at);
        QCoreApplication::processEvents();
    }

    // Taps the item's quantity field and types into whatever has the keyboard then, key by key.
    static void typeByKeys(vakoRecycleCellView *cell, const QString &text)
    {
        QLineEdit *field = cell->tfNumberOfMatReturn();
        tapOn(field);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        field->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // A quantity typed counts at once, whatever the crew taps next with the field still holding the keyboard: the
    // view mode rebuilds every item, 关闭 takes the sheet away, another item's controls or the search box take the
    // tap, 移除 of another item lays the list out again, 下一步 leads to the submit.
    void aTypedQuantityCountsWhateverIsTappedNext_data()
    {
        QTest::addColumn<bool>("tiles");
        QTest::addColumn<QString>("next");
        for (const bool tiles : {false, true}) {
            const char *kind = tiles ? "tiles" : "rows";
            QTest::addRow("%s, 方块 or 列表", kind) << tiles << QStringLiteral("viewMode");
            QTest::addRow("%s, 关闭", kind) << tiles << QStringLiteral("close");
            QTest::addRow("%s, 下一步 and a submit", kind) << tiles << QStringLiteral("submit");
            QTest::addRow("%s, another item's stepper", kind) << tiles << QStringLiteral("stepper");
            QTest::addRow("%s, another item's field", kind) << tiles << QStringLiteral("field");
            QTest::addRow("%s, another item's 移除", kind) << tiles << QStringLiteral("remove");
            QTest::addRow("%s, the search box", kind) << tiles << QStringLiteral("search");
        }
        QTest::addRow("rows, the item's own stepper") << false << QStringLiteral("ownStepper");
    }
    void aTypedQuantityCountsWhateverIsTappedNext()
    {
        QFETCH(bool, tiles);
        QFETCH(QString, next);
        vakoSupplyVC *screen = nullptr;
        QPointer<vakoMatRecycleModalVC> sheet = sheetOnWindow(&screen, tiles);
        QVERIFY(sheet);
        const QString matCode = screen->model().itemsInCabin().at(0).matCode;
        const auto recNumOfFirst = [screen, &matCode] {
            for (const SupplyModel::Item &item : screen->model().itemsInCabin()) {
                if (item.matCode == matCode)
                    return item.recNum;
            }
            return QString();
        };
        typeByKeys(cell(sheet, 0), QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), cell(sheet, 0)->tfNumberOfMatReturn());

        QString expected = QStringLiteral("7");
        if (next == QStringLiteral("viewMode")) {
            tapOn(headerButton(sheet, tiles ? QStringLiteral("列表") : QStringLiteral("方块")));
            QTRY_VERIFY(cell(sheet, 0) && cell(sheet, 0)->kind() == (tiles ? vakoRecycleCellView::Kind::Row
                                                                           : vakoRecycleCellView::Kind::Tile));
            QCOMPARE(cell(sheet, 0)->tfNumberOfMatReturn()->text(), expected);
            QCOMPARE(cell(sheet, 0)->stepper()->value(), 7);
        } else if (next == QStringLiteral("close")) {
            tapOn(headerButton(sheet, QStringLiteral("关闭")));
            QTRY_VERIFY(!sheet || !sheet->view()->isVisible());
            // The screen marks the item for its quantity as the sheet goes.
            auto *gridCell = qobject_cast<vakoSupplyViewCell *>(screen->supplyCollectionView()->cellAt(0));
            QVERIFY(gridCell->itemQty()->text().startsWith(QLatin1Char('*')));
        } else if (next == QStringLiteral("submit")) {
            tapOn(sheet->btnStep());
            QTRY_VERIFY(sheet->submitView()->isVisible());
            tapOn(sheet->tfEmpId());
            QTRY_COMPARE(QApplication::focusWidget(), sheet->tfEmpId());
            sheet->tfEmpId()->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31207"));
            tapOn(headerButton(sheet, QStringLiteral("提交回收单")));
            QTRY_VERIFY(AlertHook::topAlert());
            QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("请确认回收信息"));
            AlertHook::answer(QStringLiteral("确认提交"));
            QTRY_VERIFY(AlertHook::topAlert() && AlertHook::topAlert()->title() == QStringLiteral("保存成功"));
            QString stored;
            for (const QVariant &item : queued().first().toMap().value(QStringLiteral("Item")).toList()) {
                if (item.toMap().value(QStringLiteral("MatCode")).toString() == matCode)
                    stored = item.toMap().value(QStringLiteral("RecNum")).toString();
            }
            QCOMPARE(stored, expected);
        } else if (next == QStringLiteral("stepper")) {
            tapOn(cell(sheet, 1)->stepUpButton());
            QCOMPARE(cell(sheet, 1)->tfNumberOfMatReturn()->text(), QStringLiteral("1"));
        } else if (next == QStringLiteral("ownStepper")) {
            // The stepper goes on from the quantity typed.
            tapOn(cell(sheet, 0)->stepUpButton());
            expected = QStringLiteral("8");
            QCOMPARE(cell(sheet, 0)->tfNumberOfMatReturn()->text(), expected);
        } else if (next == QStringLiteral("field")) {
            typeByKeys(cell(sheet, 1), QStringLiteral("3"));
        } else if (next == QStringLiteral("remove")) {
            tapOn(cell(sheet, 2)->btnRemove());
            QVERIFY(cell(sheet, 2)->isRemoveShown());
            tapOn(cell(sheet, 2)->btnConfirmRemove());
            QTRY_COMPARE(sheet->colView()->count(), 2);
            QCOMPARE(cell(sheet, 0)->tfNumberOfMatReturn()->text(), expected);
        } else if (next == QStringLiteral("search")) {
            QLineEdit *search = nullptr;
            for (QLineEdit *field : sheet->view()->findChildren<QLineEdit *>()) {
                if (field->placeholderText() == QStringLiteral("搜索"))
                    search = field;
            }
            QVERIFY(search);
            tapOn(search);
        }
        QCOMPARE(recNumOfFirst(), expected);
        if (sheet && !sheet->isClosed())
            sheet->closeMe();
    }

    // With 移除 out, it covers no other control of its item, and a press anywhere else on the sheet puts it back and
    // does what it does there: the slider moves, the stepper steps, and nothing leaves the sheet.
    void removeCoversNothingAndAPressElsewherePutsItBack_data()
    {
        QTest::addColumn<bool>("tiles");
        QTest::addColumn<QString>("where");
        for (const bool tiles : {false, true}) {
            const char *kind = tiles ? "tiles" : "rows";
            QTest::addRow("%s, the slider's right end", kind) << tiles << QStringLiteral("sliderEnd");
            QTest::addRow("%s, the stepper", kind) << tiles << QStringLiteral("stepper");
            QTest::addRow("%s, the item's name", kind) << tiles << QStringLiteral("name");
            QTest::addRow("%s, another item", kind) << tiles << QStringLiteral("otherItem");
            QTest::addRow("%s, the header", kind) << tiles << QStringLiteral("header");
        }
    }
    void removeCoversNothingAndAPressElsewherePutsItBack()
    {
        QFETCH(bool, tiles);
        QFETCH(QString, where);
        vakoSupplyVC *screen = nullptr;
        QPointer<vakoMatRecycleModalVC> sheet = sheetOnWindow(&screen, tiles);
        QVERIFY(sheet);
        // A loaded quantity of 20 or more shows the slider.
        int row = -1;
        for (int r = 0; r < sheet->colView()->count(); ++r) {
            if (cell(sheet, r)->slider()->isVisible())
                row = r;
        }
        QVERIFY(row >= 0);
        vakoRecycleCellView *c = cell(sheet, row);
        typeByKeys(c, QStringLiteral("7"));
        tapOn(c->btnRemove());
        QVERIFY(c->isRemoveShown());
        // No control of the item lies under 移除.
        const QRect remove = c->btnConfirmRemove()->geometry();
        for (QWidget *control :
             {static_cast<QWidget *>(c->slider()), static_cast<QWidget *>(c->stepDownButton()),
              static_cast<QWidget *>(c->stepUpButton()), static_cast<QWidget *>(c->tfNumberOfMatReturn()),
              static_cast<QWidget *>(c->btnRemove())})
            QVERIFY2(!control->geometry().intersects(remove), control->metaObject()->className());

        if (where == QStringLiteral("sliderEnd")) {
            // Where 移除 lay over the slider before: near its right end, on its upper half. The slider takes it.
            const QPoint at(c->slider()->width() - 6, 4);
            QCOMPARE(c->childAt(c->slider()->mapToParent(at)), c->slider());
            tapOn(c->slider(), at);
        } else if (where == QStringLiteral("stepper")) {
            tapOn(c->stepUpButton());
            QCOMPARE(c->tfNumberOfMatReturn()->text(), QStringLiteral("8"));
        } else if (where == QStringLiteral("name")) {
            tapOn(c->lblMatName());
        } else if (where == QStringLiteral("otherItem")) {
            tapOn(cell(sheet, row == 0 ? 1 : 0)->lblMatName());
        } else if (where == QStringLiteral("header")) {
            tapOn(sheet->view(), QPoint(250, 6));
        }
        QTRY_VERIFY(!c->isRemoveShown());
        QCOMPARE(sheet->colView()->count(), 3);
        QCOMPARE(screen->model().marks().size(), 3);
        // Out again, 移除 still takes the item off.
        tapOn(c->btnRemove());
        QVERIFY(c->isRemoveShown());
        tapOn(c->btnConfirmRemove());
        QTRY_COMPARE(sheet->colView()->count(), 2);
        sheet->closeMe();
    }

    // 智能回收 marks the preset items and brings the recycling sheet in over the button, fading: a quick second tap
    // finds the sheet under the finger, which takes no taps until it is in, so it changes nothing there (a stepper
    // of the first item, the view mode), by mouse or by finger.
    void quickTapsOnSmartRecycleOnlyOpenTheSheet_data()
    {
        QTest::addColumn<bool>("byFinger");
        QTest::newRow("mouse") << false;
        QTest::newRow("finger") << true;
    }
    void quickTapsOnSmartRecycleOnlyOpenTheSheet()
    {
        QFETCH(bool, byFinger);
        FlightSelection();
        vakoSupplyVC *screen = showScreen(false);
        // Presented by the screen itself over the window, as the crew sees it.
        screen->setDelegateObj(nullptr);
        UIButton *smart = nullptr;
        for (UIButton *button : screen->topBar()->findChildren<UIButton *>()) {
            if (button->currentTitle() == QStringLiteral("智能回收"))
                smart = button;
        }
        QVERIFY(smart);
        const auto quantities = [screen] {
            QStringList recNums;
            for (const SupplyModel::Item &item : screen->model().itemsInCabin())
                recNums << item.recNum;
            return recNums;
        };
        const QStringList before = quantities();

        // The sheet's fade is held half-way while the taps come.
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        std::unique_ptr<HeldAnimations> held;
        connect(smart, &QAbstractButton::clicked, this, [&held, screen] {
            auto *sheet = screen->findChild<vakoMatRecycleModalVC *>();
            if (!held && sheet)
                held = std::make_unique<HeldAnimations>(QList<QWidget *>{sheet->view(), sheet->view()->parentWidget()},
                                                        0.5);
        });
        PointerDrag::quickTaps(smart, smart->rect().center(), 2, byFinger);
        QVERIFY(held && held->count() == 1);
        const QList<vakoMatRecycleModalVC *> sheets = screen->findChildren<vakoMatRecycleModalVC *>();
        QCOMPARE(sheets.size(), 1);
        QPointer<vakoMatRecycleModalVC> sheet = sheets.first();
        QVERIFY(sheet->view()->geometry().contains(sheet->view()->parentWidget()->mapFrom(
            smart->window(), smart->mapTo(smart->window(), smart->rect().center()))));
        QVERIFY(!screen->model().marks().isEmpty());
        QCOMPARE(quantities(), before);
        QVERIFY(!sheet->viewMode());
        held->resume();
        QTRY_VERIFY(!held->running());
        QCOMPARE(quantities(), before);
        QVERIFY(!sheet->viewMode());
        Transition::setDurationScale(0);
        sheet->closeMe();
        QTRY_VERIFY(!sheet || !sheet->view()->isVisible());
    }

    void recordStored()
    {
        vakoSupplyVC *screen = nullptr;
        vakoMatRecycleModalVC *sheet = filledNormalSheet(&screen);
        QVERIFY(sheet->tfProId()->isReadOnly());
        QCOMPARE(sheet->tfProId()->text(), QStringLiteral("20240501101234"));
        QVERIFY(!sheet->segCabinClass()->isEnabled());
        QCOMPARE(sheet->lblFltSegment()->text(), QStringLiteral("PEK-SHA"));
        QCOMPARE(cell(sheet, 0)->lblProNum()->text(), QStringLiteral("12瓶x24箱"));
        // 12 × 24 can be taken back: the slider is there and follows the stepper.
        QVERIFY(!cell(sheet, 0)->slider()->isHidden());
        QCOMPARE(cell(sheet, 0)->slider()->value(), 12);
        cell(sheet, 0)->stepper()->setValue(9);
        QCOMPARE(cell(sheet, 0)->slider()->value(), 9);
        cell(sheet, 0)->slider()->setValue(12);
        QCOMPARE(cell(sheet, 0)->tfNumberOfMatReturn()->text(), QStringLiteral("12"));

        // "返回修改" leaves everything as entered.
        sheet->submit();
        QCOMPARE(AlertHook::topAlert()->message(),
                 QStringLiteral("您将要提交QV1234(PEK-SHA)的F舱回收单20240501101234，请确认回收航班是否准确无误！"));
        AlertHook::answer(QStringLiteral("返回修改"));
        QTRY_VERIFY(!AlertHook::topAlert());
        QVERIFY(queued().isEmpty());
        QCOMPARE(sheet->tfEmpId()->text(), QStringLiteral("31207"));

        QCOMPARE(submitAndConfirm(sheet), QStringLiteral("保存成功"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("机供品回收单己记录！\n请在航班到港后提交服务器。"));
        QVERIFY(sheet->isClosed());
        const QVariantMap stored = queued();
        QCOMPARE(stored.keys(), QStringList{"20240501101234-F"});
        QCOMPARE(json(stored.value("20240501101234-F")), json(expectedRecord()));

        // The same sheet and cabin again replaces the record.
        AlertHook::answer(0);
        vakoMatRecycleModalVC *again = openSheet(screen);
        type(cell(again, 0), QStringLiteral("5"));
        again->tfEmpId()->setText(QStringLiteral("31207"));
        QCOMPARE(submitAndConfirm(again), QStringLiteral("保存成功"));
        QCOMPARE(queued().size(), 1);
        QCOMPARE(queued().value("20240501101234-F").toMap().value("Item").toList().value(0).toMap().value("RecNum"),
                 QVariant("5"));

        // Uploaded, the sheet arrives as the recorded "List".
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        QSignalSpy finished(&submitter, &UploadSubmitter::finished);
        const QVariant record = queued().value("20240501101234-F");
        QVERIFY(submitter.start());
        QVERIFY(finished.wait(30000));
        const QJsonObject upload = m_fx.sim().recordedUploads().last();
        QCOMPARE(upload.value("operation").toString(), QStringLiteral("SubmitMealList"));
        const QJsonArray params = upload.value("params").toArray();
        const QVariant sent =
            QJsonDocument::fromJson(params.last().toObject().value("value").toString().toUtf8()).toVariant();
        QCOMPARE(json(sent.toMap().value("IF02").toMap().value("root").toMap().value("List")),
                 json(QVariantList{record}));
    }

    void handWrittenSheetsKeyedByTheirCabin()
    {
        for (const QString &cabin : {QStringLiteral("F"), QStringLiteral("Y")}) {
            vakoSupplyVC *screen = showScreen(true);
            screen->didSelectItemAtRow(0);
            vakoMatRecycleModalVC *sheet = openSheet(screen);
            type(cell(sheet, 0), QStringLiteral("3"));
            sheet->tfProId()->setText(QStringLiteral("20240501999999"));
            sheet->tfEmpId()->setText(QStringLiteral("31207"));
            const QStringList segments{"F", "C", "Y", "Y1"};
            sheet->segCabinClass()->setSelectedSegmentIndex(int(segments.indexOf(cabin)));
            QCOMPARE(submitAndConfirm(sheet), QStringLiteral("保存成功"));
            AlertHook::answer(0);
        }
        const QVariantMap stored = queued();
        QCOMPARE(stored.keys(), QStringList({"20240501999999-F", "20240501999999-Y"}));
        const QVariantMap y = stored.value("20240501999999-Y").toMap();
        QCOMPARE(y.value("ID").toString(), QStringLiteral("0"));
        QCOMPARE(y.value("DisDate").toString(), QStringLiteral("2024-05-01"));
        QCOMPARE(y.value("Flight").toString(), QString(""));
        QCOMPARE(y.value("CmpCode").toString(), QString(""));
        QCOMPARE(y.value("Depict").toString(), QString(""));
    }

    void editRoundTrip()
    {
        vakoSupplyVC *screen = nullptr;
        QCOMPARE(submitAndConfirm(filledNormalSheet(&screen)), QStringLiteral("保存成功"));
        AlertHook::answer(0);
        const QVariantList records = DictManager(QString::fromLatin1(QueueFiles::SupplyRecycle)).loadArray();
        QCOMPARE(records.size(), 1);

        // The upload screen hands the record to a supplies screen that is already on show.
        vakoSupplyVC *editor = showScreen(false);
        editor->setRawData(records.first());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("机供品回收编辑提示"));
        AlertHook::answer(0);
        QCOMPARE(editor->lblTitle()->text(), QStringLiteral("机供品管理编辑"));
        QCOMPARE(editor->model().itemsInCabin().size(), 2);
        auto *gridCell = qobject_cast<vakoSupplyViewCell *>(editor->supplyCollectionView()->cellAt(1));
        QVERIFY(gridCell->isRecycle());
        QCOMPARE(gridCell->itemQty()->text(), QStringLiteral("*30"));

        vakoMatRecycleModalVC *sheet = openSheet(editor);
        QCOMPARE(sheet->tfDepict()->toPlainText(), QStringLiteral("剩余 较多"));
        QCOMPARE(sheet->tfEmpId()->text(), QStringLiteral("31207"));
        QCOMPARE(submitAndConfirm(sheet), QStringLiteral("保存成功"));
        QCOMPARE(json(queued()), json(QVariantMap{{"20240501101234-F", expectedRecord()}}));
    }

    // A sheet recorded for the flight's second sheet, edited while the first leg is current: the header, the
    // sheet button, the cabins and the items are all the edited sheet's, and saving again keeps them so.
    void editAnotherLegsSheet()
    {
        FlightSelection();
        vakoSupplyVC *screen = showScreen(false);
        screen->switchSheet(10001);
        const QString proNum = screen->model().activeProNum();
        QCOMPARE(screen->model().fltSegment(), QStringLiteral("SHA-CAN"));
        QCOMPARE(screen->model().cabinChoiced(), QStringLiteral("F"));
        screen->didSelectItemAtRow(0);
        screen->didSelectItemAtRow(1);
        vakoMatRecycleModalVC *sheet = openSheet(screen);
        type(cell(sheet, 0), QStringLiteral("3"));
        type(cell(sheet, 1), QStringLiteral("4"));
        sheet->tfEmpId()->setText(QStringLiteral("31207"));
        QCOMPARE(submitAndConfirm(sheet), QStringLiteral("保存成功"));
        AlertHook::answer(0);
        const QString key = proNum + QStringLiteral("-F");
        const QVariant saved = queued().value(key);
        QVERIFY(saved.isValid());

        // The screen the upload screen opens loads the current leg's sheet before it is handed the record.
        vakoSupplyVC *editor = showScreen(false);
        QCOMPARE(editor->model().fltSegment(), QStringLiteral("PEK-SHA"));
        editor->setRawData(DictManager(QString::fromLatin1(QueueFiles::SupplyRecycle)).loadArray().value(0));
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("机供品回收编辑提示"));
        AlertHook::answer(0);
        QVERIFY(!editor->listTabView());
        QCOMPARE(editor->topBar()->y(), 0);
        QCOMPARE(editor->btnSupplyLists()->titleForState(UIButton::Normal), proNum);
        QCOMPARE(editor->model().activeProNum(), proNum);
        QCOMPARE(editor->model().fltSegment(), QStringLiteral("SHA-CAN"));
        QCOMPARE(SupplyModel::qrText(editor->model().supplySheet()),
                 QStringLiteral("QV1234-%1-PJYS-31207").arg(proNum));
        QCOMPARE(editor->model().supplyItemLists().keys(), QStringList{"F"});
        QCOMPARE(editor->segOfCabins()->numberOfSegments(), 1);
        QCOMPARE(editor->segOfCabins()->titleForSegmentAtIndex(0), QStringLiteral("F"));
        QCOMPARE(editor->supplyCollectionView()->count(), 2);
        QCOMPARE(editor->model().marks(), QList<int>({0, 1}));

        vakoMatRecycleModalVC *again = openSheet(editor);
        QCOMPARE(again->tfProId()->text(), proNum);
        QCOMPARE(again->lblFltSegment()->text(), QStringLiteral("SHA-CAN"));
        again->submit();
        QCOMPARE(AlertHook::topAlert()->message(),
                 QStringLiteral("您将要提交QV1234(SHA-CAN)的F舱回收单%1，请确认回收航班是否准确无误！").arg(proNum));
        AlertHook::answer(QStringLiteral("确认提交"));
        QTRY_VERIFY(AlertHook::topAlert() && AlertHook::topAlert()->title() == QStringLiteral("保存成功"));
        QCOMPARE(json(queued()), json(QVariantMap{{key, saved}}));
    }

    void failedWrite()
    {
        // The queue file's place is taken by a folder: the record cannot be written.
        QVERIFY(QDir().mkpath(DictManager(QString::fromLatin1(QueueFiles::SupplyRecycle)).getDataFilePath()));
        vakoSupplyVC *screen = nullptr;
        vakoMatRecycleModalVC *sheet = filledNormalSheet(&screen);
        QCOMPARE(submitAndConfirm(sheet), QStringLiteral("保存失败"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("记录未能保存，请重试。"));
        QVERIFY(!sheet->isClosed());
        for (const AlertHook::Shown &shown : AlertHook::shownLog())
            QVERIFY(shown.title != QStringLiteral("保存成功"));
    }

    // The two steps, each pressed before the last one's push has ended: the submit form pushes in over the item list,
    // which goes at once; back, the list shows again when the form has gone, but only while the step is still the
    // list's, never under the form.
    void stepsDuringTheirPushes_data()
    {
        QTest::addColumn<QString>("presses"); // the step button's titles, in order
        QTest::addColumn<bool>("formShown");
        QTest::newRow("forward") << "下一步" << true;
        QTest::newRow("forward, back") << "下一步 上一步" << false;
        QTest::newRow("forward, back, forward") << "下一步 上一步 下一步" << true;
    }
    void stepsDuringTheirPushes()
    {
        QFETCH(QString, presses);
        QFETCH(bool, formShown);
        FlightSelection();
        vakoSupplyVC *screen = showScreen(false);
        for (int row : {0, 1})
            screen->didSelectItemAtRow(row);
        vakoMatRecycleModalVC *sheet = openSheet(screen);
        QVERIFY(sheet);
        QWidget *view = sheet->view();
        view->setParent(&m_window);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        QStringList shownWhile;
        ShowWatch watch([&] { shownWhile << sheet->btnStep()->currentTitle(); });
        sheet->colView()->installEventFilter(&watch);

        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        for (const QString &title : presses.split(u' ')) {
            QCOMPARE(sheet->btnStep()->currentTitle(), title);
            QTest::mouseClick(sheet->btnStep(), Qt::LeftButton);
            QVERIFY(Transition::isRunning(sheet->submitView()));
        }
        QTRY_VERIFY(!Transition::isRunning(sheet->submitView()));
        sheet->colView()->removeEventFilter(&watch);
        QCOMPARE(sheet->submitView()->isVisible(), formShown);
        QCOMPARE(sheet->colView()->isVisible(), !formShown);
        // The list came on show only on its own step, where the button leads on to the form.
        QCOMPARE(shownWhile, formShown ? QStringList() : QStringList{QStringLiteral("下一步")});
    }

    void screenModes()
    {
        // Template mode without a flight.
        vakoSupplyVC *blank = new vakoSupplyVC(QStringLiteral("AirSupply_iPad"), true, m_screens.get());
        blank->setDelegateObj(m_frame.get());
        blank->viewWillAppear(false);
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("机供品回收模板提示"));
        AlertHook::answer(0);
        QCOMPARE(blank->lblTitle()->text(), QStringLiteral("机供品管理回收模板"));
        QVERIFY(!blank->btnRecycleStatus()->isEnabled());
        QCOMPARE(blank->segOfCabins()->numberOfSegments(), 1);
        QCOMPARE(blank->btnSupplyLists()->titleForState(UIButton::Normal), QString());
        QCOMPARE(blank->supplyCollectionView()->count(), 18);

        // Template mode with a flight is normal mode; two sheets make one band, made once.
        FlightSelection();
        vakoSupplyVC *screen = showScreen(true);
        QVERIFY(AlertHook::shownLog().size() == 1);
        QVERIFY(screen->listTabView());
        const int barY = screen->topBar()->y();
        QCOMPARE(barY, 50);
        screen->viewWillAppear(false);
        QCOMPARE(screen->topBar()->y(), barY);
        QCOMPARE(screen->btnSupplyLists()->titleForState(UIButton::Normal), QStringLiteral("PEK-SHA"));

        // A leg change: the second leg's sheet replaces the lists.
        screen->toggleAll();
        AppGlobals::instance().setCurrentLegIndex(1);
        screen->viewWillAppear(false);
        QCOMPARE(screen->model().activeProNum(), QStringLiteral("20240501201234"));
        QVERIFY(screen->model().marks().isEmpty());
        QCOMPARE(screen->btnToggleAll()->titleForState(UIButton::Normal), QStringLiteral("☑全选"));

        // Search disables toggle-all until the text is cleared.
        screen->searchBar()->setText(QStringLiteral("水"));
        screen->searchBarSearchButtonClicked();
        QCOMPARE(screen->supplyCollectionView()->count(), 1);
        QVERIFY(!screen->btnToggleAll()->isEnabled());
        screen->searchBar()->clear();
        QVERIFY(screen->btnToggleAll()->isEnabled());
        QCOMPARE(screen->supplyCollectionView()->count(), 14);

        // The sheet list switches sheets.
        screen->showSheetList();
        auto *list = qobject_cast<TitledListPopover *>(screen->popover());
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("配备单号"));
        list->choose(0);
        QCOMPARE(screen->model().activeProNum(), QStringLiteral("20240501101234"));
        QCOMPARE(screen->btnSupplyLists()->titleForState(UIButton::Normal), QStringLiteral("PEK-SHA"));

        // The QR code of the sheet reads back as its header.
        QCOMPARE(QString::fromUtf8(decodeQr(screen->getBarCodeImg())), QStringLiteral("QV1234-20240501101234-YLHS"));
    }

    // A search stays applied when the cabin changes; a sheet without cabins leaves no selector and a toggle
    // that says "☑全选" again; after a sheet switch the selector stands 100 from the right edge (200 as the
    // screen appears), clear of the bar's buttons.
    void cabinsSearchAndSheets()
    {
        const QString sheets = _SupplyInvEntity::TableName();
        const auto c = _SupplyInvEntity::Mapping();
        auto column = [&c](const char *property) { return c.value(QString::fromLatin1(property)); };
        // A third sheet of QV987, of another segment and without items.
        SyncFixture::exec(QStringLiteral("insert into %1 (%2, %3, %4, %5, %6) select 'HANDEMPTY', '20240501500987', "
                                         "'LAX-PEK', %5, %6 from %1 where %3='20240501300987'")
                              .arg(sheets, column("dbid"), column("proCode"), column("segment"), column("flightNbr"),
                                   column("createDate")));
        const auto restore = qScopeGuard([&] {
            SyncFixture::exec(QStringLiteral("delete from %1 where %2='HANDEMPTY'").arg(sheets, column("dbid")));
        });
        FlightSelection();
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV987"));
        vakoSupplyVC *screen = showScreen(false);
        QCOMPARE(screen->model().sheetLists(), QStringList({"20240501300987", "20240501400987", "20240501500987"}));
        UISegmentedControl *selector = screen->segOfCabins();
        QVERIFY(selector);
        QCOMPARE(selector->numberOfSegments(), 3);
        QCOMPARE(selector->geometry().right() + 1, 1024 - 200);

        screen->searchBar()->setText(QStringLiteral("纸"));
        screen->searchBarSearchButtonClicked();
        QCOMPARE(screen->supplyCollectionView()->count(), 2);
        selector->setSelectedSegmentIndex(2);
        QCOMPARE(screen->model().cabinChoiced(), QStringLiteral("Y"));
        QCOMPARE(screen->supplyCollectionView()->count(), 2);
        QCOMPARE(screen->searchBar()->text(), QStringLiteral("纸"));
        QVERIFY(!screen->btnToggleAll()->isEnabled());
        screen->didSelectItemAtRow(1);
        QCOMPARE(screen->model().marks(), QList<int>{1});
        screen->searchBar()->clear();
        QCOMPARE(screen->supplyCollectionView()->count(), 7);
        QVERIFY(screen->btnToggleAll()->isEnabled());

        screen->toggleAll();
        QCOMPARE(screen->btnToggleAll()->titleForState(UIButton::Normal), QStringLiteral("❎全消"));
        screen->switchSheet(10002);
        QCOMPARE(screen->model().activeProNum(), QStringLiteral("20240501500987"));
        QVERIFY(!screen->segOfCabins());
        QVERIFY(screen->model().marks().isEmpty());
        QCOMPARE(screen->btnToggleAll()->titleForState(UIButton::Normal), QStringLiteral("☑全选"));
        QCOMPARE(screen->btnToggleAll()->tag(), 0);
        QCOMPARE(screen->supplyCollectionView()->count(), 0);

        screen->switchSheet(10000);
        selector = screen->segOfCabins();
        QVERIFY(selector);
        QCOMPARE(selector->geometry().right() + 1, 1024 - 100);
        for (UIButton *button : screen->topBar()->findChildren<UIButton *>()) {
            const QRect frame(button->mapTo(screen->view(), QPoint(0, 0)), button->size());
            QVERIFY2(!frame.intersects(selector->geometry()), qPrintable(button->titleForState(UIButton::Normal)));
        }
        // Back as the screen appears again.
        screen->viewWillAppear(false);
        QCOMPARE(screen->segOfCabins()->geometry().right() + 1, 1024 - 200);
    }

    void recycleState()
    {
        FlightSelection();
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV987"));
        JGPSettings::setBaseUrl(m_fx.sim().baseUrl());
        vakoSupplyVC *screen = showScreen(false);
        screen->switchSheet(10000);
        QCOMPARE(screen->model().activeProNum(), QStringLiteral("20240501300987"));

        // Offline or without a network: the text alone, nothing waited for.
        AppGlobals::instance().setOfflineMode(true);
        screen->showRecycleStatus();
        QCOMPARE(qobject_cast<TitledListPopover *>(screen->popover())->title(),
                 QStringLiteral("对不起，当前是飞行模式！"));
        QVERIFY(!screen->popover()->findChild<QProgressBar *>());
        AppGlobals::instance().setOfflineMode(false);
        m_network.setStatus(NetworkStatus::NotReachable);
        screen->showRecycleStatus();
        QCOMPARE(qobject_cast<TitledListPopover *>(screen->popover())->title(),
                 QStringLiteral("对不起，当前网络没有连接上！"));
        QVERIFY(!screen->popover()->findChild<QProgressBar *>());
        QVERIFY(m_fx.sim().lastRequest(QStringLiteral("IF03")).isEmpty());

        // A second tap while the query runs sends nothing more.
        m_network.setStatus(NetworkStatus::ReachableViaWiFi);
        screen->showRecycleStatus();
        screen->showRecycleStatus();
        QVERIFY(screen->isSync());
        QCOMPARE(qobject_cast<TitledListPopover *>(screen->popover())->title(), QStringLiteral("联网中，请稍等..."));
        QVERIFY(screen->popover()->findChild<QProgressBar *>());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isSync(), 10000);
        int sent = 0;
        for (const QJsonValue &r : m_fx.sim().requests())
            sent += r.toObject().value("operation").toString() == QLatin1String("IF03");
        QCOMPARE(sent, 1);
        auto *states = qobject_cast<TitledListPopover *>(screen->popover());
        QCOMPARE(states->title(), QStringLiteral("20240501300987"));
        QCOMPARE(screen->recycleStatus(), QStringList({"F", "C", "Y", "Y1"}));
        QCOMPARE(states->rows().at(0), QStringLiteral("F舱 - 54分钟前提交 (赵师傅)"));
        QCOMPARE(states->rows().at(1), QStringLiteral("C舱 - 未提交"));

        // Choosing a row chooses its cabin, without marks.
        screen->toggleAll();
        states->choose(2);
        QCOMPARE(screen->model().cabinChoiced(), QStringLiteral("Y"));
        QCOMPARE(screen->segOfCabins()->titleForSegmentAtIndex(screen->segOfCabins()->selectedSegmentIndex()),
                 QStringLiteral("Y"));
        QVERIFY(screen->model().marks().isEmpty());

        // The list goes with the screen.
        screen->showRecycleStatus();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isSync(), 10000);
        screen->viewWillDisappear(false);
        QTRY_VERIFY(!screen->popover());
        screen->viewWillAppear(false);

        // A failed query gives an empty list.
        QVERIFY(m_fx.sim().setFailure(QStringLiteral("IF03"), QStringLiteral("fault")));
        screen->showRecycleStatus();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isSync(), 10000);
        QVERIFY(qobject_cast<TitledListPopover *>(screen->popover())->rows().isEmpty());
        QVERIFY(m_fx.sim().reset());
    }
};

QTEST_MAIN(TstRecycleSheet)
#include "tst_recyclesheet.moc"
