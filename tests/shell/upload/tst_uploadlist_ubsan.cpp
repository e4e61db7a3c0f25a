// The upload screen with its list's code built with the sanitizer's type check (see CMakeLists.txt): deleting a
// record, and reloading the list while a row's 删除 is out, destroy the rows the list last showed; nothing may read a
// row as a row while it is being destroyed. Taps are real presses and releases on the window.
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "shell/upload/UploadTableView.h"
#include "shell/upload/vakoUpdStackSubVC.h"
#include "store/DictManager.h"
#include "sync/upload/UploadPayload.h"
#include "tests/support/PointerDrag.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
constexpr int kFeedback = 3;

QStringList queued()
{
    return DictManager(UploadPayload::savedDataFiles().at(kFeedback)).loadDict().value_or(QVariantMap{}).keys();
}
} // namespace

class tst_UploadListUbsan : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QWidget m_window;
    vakoUpdStackSubVC *m_screen = nullptr;

    UploadTableView *table() const { return m_screen->theTableView(); }

    int deletesOut() const
    {
        int out = 0;
        for (int row = 0; row < table()->numberOfRowsInSection(kFeedback); ++row)
            out += table()->deleteButton(kFeedback, row)->isHidden() ? 0 : 1;
        return out;
    }

    // In edit mode, a tap on the row's control brings out its 删除.
    void bringOutDelete(int row)
    {
        QAbstractButton *control = table()->deleteControl(kFeedback, row);
        QVERIFY(control && control->isVisible());
        PointerDrag::tap(control, control->rect().center());
        QTRY_VERIFY(!table()->deleteButton(kFeedback, row)->isHidden());
        QCOMPARE(deletesOut(), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        Transition::setDurationScale(0);
        m_window.resize(1024, 768);
        m_window.show();
        AppWindow::setKeyWindow(&m_window);
    }

    void init()
    {
        for (const QString &file : UploadPayload::savedDataFiles())
            QFile::remove(DictManager(file).getDataFilePath());
        for (const QString key : {"F1", "F2", "F3", "F4"}) {
            DictManager queue(UploadPayload::savedDataFiles().at(kFeedback));
            QVERIFY(queue.saveData({{"fbDesc", key}, {"fltInfo", "QV1234"}, {"lng", 0}, {"lat", 0}}, key));
        }
        m_screen = new vakoUpdStackSubVC(QStringLiteral("UpdStack_iPad"), this);
        m_screen->view()->setParent(&m_window);
        m_screen->view()->setGeometry(0, 0, 1024, 768);
        m_screen->view()->show();
        m_screen->viewWillAppear(false);
        PointerDrag::tap(m_screen->btnEdit(), m_screen->btnEdit()->rect().center());
        QTRY_VERIFY(table()->isEditing() && table()->rowWidget(kFeedback, 3) &&
                    table()->rowWidget(kFeedback, 3)->isVisible());
        QCOMPARE(table()->numberOfRowsInSection(kFeedback), 4);
    }

    void cleanup()
    {
        delete m_screen;
        m_screen = nullptr;
    }

    // The control, then 删除: one record goes, the list is laid out again and no 删除 is out; then another.
    void deleteByTaps()
    {
        bringOutDelete(1);
        UIButton *confirm = table()->deleteButton(kFeedback, 1);
        PointerDrag::tap(confirm, confirm->rect().center());
        QTRY_COMPARE(queued(), (QStringList{"F1", "F3", "F4"}));
        QCOMPARE(table()->numberOfRowsInSection(kFeedback), 3);
        QCOMPARE(deletesOut(), 0);

        bringOutDelete(0);
        confirm = table()->deleteButton(kFeedback, 0);
        PointerDrag::tap(confirm, confirm->rect().center());
        QTRY_COMPARE(queued(), (QStringList{"F3", "F4"}));
        QCOMPARE(table()->numberOfRowsInSection(kFeedback), 2);
        QCOMPARE(deletesOut(), 0);
    }

    // A reload while a 删除 is out, at once or faded in, lays the list out again with none out and deletes nothing;
    // a press in the new list acts as before.
    void reloadWithADeleteOut()
    {
        bringOutDelete(2);
        table()->reloadData();
        QCOMPARE(deletesOut(), 0);

        bringOutDelete(3);
        table()->reloadSections({kFeedback}, {}, true);
        QTRY_VERIFY(table()->rowWidget(kFeedback, 3) && table()->rowWidget(kFeedback, 3)->isVisible());
        QCOMPARE(deletesOut(), 0);

        bringOutDelete(0);
        QCOMPARE(queued(), (QStringList{"F1", "F2", "F3", "F4"}));
        // A press on another row's strip puts it back.
        PointerDrag::tap(table()->rowWidget(kFeedback, 2), QPoint(600, 70));
        QTRY_COMPARE(deletesOut(), 0);
        QCOMPARE(queued(), (QStringList{"F1", "F2", "F3", "F4"}));
    }
};

QTEST_MAIN(tst_UploadListUbsan)
#include "tst_uploadlist_ubsan.moc"
