// Every multi-line box the crew types into, pasted into with Ctrl+V: a clipboard that offers nothing (its
// owner gone, nothing copied since login) or nothing readable as text leaves the box as it was and the app
// running; a clipboard of text is pasted at the cursor. Dropping data without text changes nothing either.
#include "forms/event/vakoEventCollector.h"
#include "forms/feedback/vakoFeedback.h"
#include "forms/preference/vakoPrefCollector.h"
#include "forms/supply/vakoMatRecycleModalVC.h"
#include "forms/vakoMemberSubVC.h"
#include "platform/ui/UITextView.h"
#include "sales/vakoShoppingVC.h"
#include "shell/info/vakoPubMsgVC.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

using Clipboard = std::function<QMimeData *()>;

// Builds the screen that holds a box from the nib name used in the data table. An unknown name
// yields nullptr, which the test's QVERIFY(vc) turns into a failure rather than a crash.
std::unique_ptr<ViewController> makeScreen(const QString &nibName)
{
    if (nibName == QLatin1String("Feedback_iPad"))
        return std::make_unique<vakoFeedback>();
    if (nibName == QLatin1String("PrefCollector_iPad"))
        return std::make_unique<vakoPrefCollector>();
    if (nibName == QLatin1String("EventCollector_iPad"))
        return std::make_unique<vakoEventCollector>();
    if (nibName == QLatin1String("Member_iPad"))
        return std::make_unique<vakoMemberSubVC>();
    if (nibName == QLatin1String("MatRecycleModal_iPad"))
        return std::make_unique<vakoMatRecycleModalVC>();
    if (nibName == QLatin1String("Shopping_iPad"))
        return std::make_unique<vakoShoppingVC>();
    if (nibName == QLatin1String("PubMsg_iPad")) {
        auto screen = std::make_unique<vakoPubMsgVC>();
        // Loads the view first so that swEdit() exists to be clicked.
        screen->view();
        screen->swEdit()->click(); // the notice text is edited only with the switch on
        return screen;
    }
    return nullptr;
}

} // namespace

// Registers the factory type so QTest can store it in a data column.
Q_DECLARE_METATYPE(Clipboard)

class tst_TextBoxPaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pasteChangesTheBoxOnlyWithText_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<Clipboard>("clipboard");
        QTest::addColumn<QString>("expected");

        const QList<QPair<QString, QString>> boxes{
            {QStringLiteral("Feedback_iPad"), QStringLiteral("feedbackText")},
            {QStringLiteral("PrefCollector_iPad"), QStringLiteral("txtTaboo")},
            {QStringLiteral("PrefCollector_iPad"), QStringLiteral("txtSpecRequest")},
            {QStringLiteral("EventCollector_iPad"), QStringLiteral("txtEventDescription")},
            {QStringLiteral("Member_iPad"), QStringLiteral("txtAddress")},
            {QStringLiteral("MatRecycleModal_iPad"), QStringLiteral("tfDepict")},
            {QStringLiteral("Shopping_iPad"), QStringLiteral("tfConsigneeAddress")},
            {QStringLiteral("Shopping_iPad"), QStringLiteral("tfOrderRemark")},
            {QStringLiteral("PubMsg_iPad"), QStringLiteral("txtContent")},
        };
        // Each clipboard is a factory rather than a ready QMimeData. QClipboard::setMimeData takes
        // ownership of what it is given, so every row must hand it a new object.
        const Clipboard empty = [] { return new QMimeData; };
        const Clipboard picture = [] {
            auto *data = new QMimeData;
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            data->setImageData(image);
            return data;
        };
        const Clipboard text = [] {
            auto *data = new QMimeData;
            // The last character lies outside the Basic Multilingual Plane and takes two UTF-16
            // units, so a paste that cut it in half would fail the comparison.
            data->setText(QStringLiteral("靠窗𠮷"));
            return data;
        };
        // Three rows per box: an empty clipboard, an image-only clipboard and a text clipboard.
        // Only the last one changes the box.
        for (const auto &[screen, box] : boxes) {
            const QByteArray name = (screen + u' ' + box).toUtf8();
            QTest::newRow(name + " nothing offered") << screen << box << empty << QStringLiteral("原有文字");
            QTest::newRow(name + " only a picture") << screen << box << picture << QStringLiteral("原有文字");
            // The cursor is put at the end before pasting, so the expected text is the old text
            // followed by the pasted text.
            QTest::newRow(name + " text") << screen << box << text << QStringLiteral("原有文字靠窗𠮷");
        }
    }
    void pasteChangesTheBoxOnlyWithText()
    {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(Clipboard, clipboard);
        QFETCH(QString, expected);

        std::unique_ptr<ViewController> vc = makeScreen(screen);
        QVERIFY(vc);
        QWidget *view = vc->view();
        view->resize(ViewController::logicalSize());
        view->show();
        // Key events are sent only after the window is exposed, so the box can take focus and
        // receive Ctrl+V.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        auto *text = view->findChild<UITextView *>(box);
        QVERIFY2(text, qPrintable(box));
        // A read-only box would ignore the paste in every row and prove nothing, so this is
        // checked before pasting.
        QVERIFY(!text->isReadOnly());
        text->setPlainText(QStringLiteral("原有文字"));
        text->moveCursor(QTextCursor::End);
        text->setFocus();

        // The factory is called here, so this row's clipboard content is new.
        QGuiApplication::clipboard()->setMimeData(clipboard());
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->toPlainText(), expected);
    }

    void dropWithoutTextChangesNothing()
    {
        std::unique_ptr<ViewController> vc = makeScreen(QStringLiteral("Feedback_iPad"));
        QWidget *view = vc->view();
        view->resize(ViewController::logicalSize());
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        auto *text = view->findChild<UITextView *>(QStringLiteral("feedbackText"));
        QVERIFY(text);
        text->setPlainText(QStringLiteral("原有文字"));

        // An empty QMimeData stands for a drag that carries no text.
        QMimeData nothing;
        const QPoint at = text->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &enter);
        // The box refuses the drag on entry. The drop is then sent anyway, so the box must also
        // leave its text alone when a drop arrives without an accepted enter.
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &drop);
        QCOMPARE(text->toPlainText(), QStringLiteral("原有文字"));
    }
};

QTEST_MAIN(tst_TextBoxPaste)
#include "tst_textboxpaste.moc"
