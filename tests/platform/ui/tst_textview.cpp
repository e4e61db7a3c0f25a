// A selection dragged in the shared text box and carried off it lasts as long as the press that began it, however that
// press ends: its release given to a window of no widget (the icon of a drag, which the window system gives the release
// to), another press begun before any release came, the box's window minimised or closed, its screen put away. The box
// then selects no more and nothing of the drag runs on, and the next press on it begins afresh. A drag that begins on
// selected text selects anew rather than carrying the text away.
#include "platform/ui/AppWindow.h"
#include "platform/ui/SelectionDragEnds.h"
#include "platform/ui/UITextView.h"
#include "tests/support/PointerDrag.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QTextBrowser>
#include <QTextEdit>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace
{

// Rows of text that fill the box's width wherever a drag begins.
QString lines()
{
    QStringList rows;
    for (int i = 0; i < 40; ++i)
        rows << QStringLiteral("上海市浦东新区世纪大道一百号上海市浦东新区世纪大道一百号%1").arg(i);
    return rows.join(QLatin1Char('\n'));
}

// A window as the application shows one, its screen holding the box and a label beside it; and a window with no widget,
// as the icon of a drag is, that the window system may give a release to.
template <class View> struct Place {
    AppWindow window;
    QWidget *screen = nullptr;
    View *box = nullptr;
    QLabel *label = nullptr;
    QWindow icon;

    Place()
    {
        screen = new QWidget(&window);
        screen->setGeometry(window.rect());
        box = new View(screen);
        // The views that show text take no typing, but select it all the same.
        if constexpr (!std::is_same_v<View, UITextView>)
            box->setReadOnly(true);
        box->setGeometry(40, 100, 300, 120);
        QFont font = box->font();
        font.setPixelSize(17);
        box->setFont(font);
        box->setPlainText(lines());
        label = new QLabel(QStringLiteral("备注"), screen);
        label->setGeometry(40, 300, 120, 40);
        window.show();
        icon.setGeometry(600, 500, 40, 40);
        icon.show();
    }

    QWidget *viewport() const { return box->viewport(); }
    // The box's only timer of its own scrolls it, and drags the selection on, while a selection drag is outside it.
    bool scrolling() const { return !QAbstractEventDispatcher::instance()->registeredTimers(box).isEmpty(); }
    QString selected() const { return box->textCursor().selectedText(); }
};

} // namespace

class tst_TextView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSelectionDragEndsWithItsPress_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("end");
        const std::pair<const char *, const char *> ends[] = {{"release given to the icon of a drag", "icon"},
                                                              {"another press begun before any release", "press"},
                                                              {"window minimised", "minimised"},
                                                              {"window closed", "closed"},
                                                              {"screen put away", "put away"}};
        for (const char *view : kViews) {
            for (const auto &[name, end] : ends)
                QTest::addRow("%s, %s", view, name) << QString::fromLatin1(view) << QString::fromLatin1(end);
        }
    }
    void aSelectionDragEndsWithItsPress()
    {
        QFETCH(QString, view);
        QFETCH(QString, end);
        forView(view, [&](auto *kind) { selectionDragEndsWithItsPress<std::remove_pointer_t<decltype(kind)>>(end); });
    }

    void aPressOnSelectedTextCarriesNoTextAway_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("press");
        const std::pair<const char *, const char *> presses[] = {{"dragged off the box", "drag"},
                                                                 {"dragged off the box with Shift", "shift"},
                                                                 {"held still as the screen is put away", "put away"}};
        for (const char *view : kViews) {
            for (const auto &[name, press] : presses)
                QTest::addRow("%s, %s", view, name) << QString::fromLatin1(view) << QString::fromLatin1(press);
        }
    }
    void aPressOnSelectedTextCarriesNoTextAway()
    {
        QFETCH(QString, view);
        QFETCH(QString, press);
        forView(view, [&](auto *kind) {
            pressOnSelectedTextCarriesNoTextAway<std::remove_pointer_t<decltype(kind)>>(press);
        });
    }

private:
    // The box the crew types into, and the views that only show text (plain or rich, or with links).
    static constexpr const char *kViews[] = {"text box", "text view", "browser"};
    template <class Body> static void forView(const QString &view, Body body)
    {
        if (view == QLatin1String("text box"))
            body(static_cast<UITextView *>(nullptr));
        else if (view == QLatin1String("text view"))
            body(static_cast<SelectionDragEnds<QTextEdit> *>(nullptr));
        else
            body(static_cast<SelectionDragEnds<QTextBrowser> *>(nullptr));
    }

    template <class View> static void selectionDragEndsWithItsPress(const QString &end)
    {
        Place<View> p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QVERIFY(QTest::qWaitForWindowExposed(&p.icon));

        // Along the second row, from its middle to past the box's right edge: the rest of the row is selected, and the
        // box scrolls while the pointer is outside it.
        PointerDrag::Held drag(p.viewport(), QPoint(100, 30));
        drag.moveTo(QPoint(360, 34));
        const QString selected = p.selected();
        QVERIFY(!selected.isEmpty());
        QVERIFY(p.scrolling());

        std::unique_ptr<PointerDrag::Held> other;
        if (end == "icon") {
            QTest::mouseRelease(&p.icon, Qt::LeftButton, {}, QPoint(20, 20));
        } else if (end == "press") {
            QTest::mouseRelease(&p.icon, Qt::LeftButton, {}, QPoint(20, 20));
            other = std::make_unique<PointerDrag::Held>(p.label, QPoint(20, 20));
        } else if (end == "minimised") {
            p.window.showMinimized();
            QTRY_VERIFY(p.window.isMinimized());
        } else if (end == "closed") {
            p.window.close();
        } else {
            p.screen->hide();
        }
        QTRY_VERIFY(!p.scrolling());
        QCOMPARE(p.selected(), selected);

        // The release of a press whose window went comes to another window, if at all; one of a box put away still
        // reaches it.
        if (other)
            other->release();
        else if (end == "minimised" || end == "closed")
            QTest::mouseRelease(&p.icon, Qt::LeftButton, {}, QPoint(20, 20));
        else if (end == "put away")
            drag.release();
        if (end == "minimised") {
            p.window.showNormal();
            QTRY_VERIFY(!p.window.isMinimized());
        } else if (end == "closed" || end == "put away") {
            p.screen->show();
            p.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        }
        QVERIFY(!p.scrolling());
        QCOMPARE(p.selected(), selected);

        // A tap on the box puts the cursor where it lands and selects nothing.
        const int tapped = p.box->cursorForPosition(QPoint(60, 90)).position();
        PointerDrag::tap(p.viewport(), QPoint(60, 90));
        QCOMPARE(p.selected(), QString());
        QCOMPARE(p.box->textCursor().position(), tapped);
        QVERIFY(!p.scrolling());
    }

    // From inside a selection along its row and off the box: the selection runs from where the press landed, and the
    // text stays where it was. With Shift, the press extends the selection as it is. A press held still on the
    // selection while the box's screen is put away ends as a tap there: the cursor where it landed, nothing selected.
    template <class View> static void pressOnSelectedTextCarriesNoTextAway(const QString &press)
    {
        Place<View> p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        const QString text = p.box->toPlainText();
        const QPoint from(100, 30);
        const int pressedAt = p.box->cursorForPosition(from).position();
        QTextCursor selection = p.box->textCursor();
        selection.setPosition(pressedAt - 3);
        selection.setPosition(pressedAt + 3, QTextCursor::KeepAnchor);
        p.box->setTextCursor(selection);

        QWindow *window = p.window.windowHandle();
        const QPoint at = p.viewport()->mapTo(&p.window, from);
        const QPoint to = p.viewport()->mapTo(&p.window, QPoint(360, 34));
        const Qt::KeyboardModifiers modifiers = press == "shift" ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mousePress(window, Qt::LeftButton, modifiers, at);
        if (press == "put away") {
            p.screen->hide();
            QCOMPARE(p.selected(), QString());
            QCOMPARE(p.box->textCursor().position(), pressedAt);
            QTest::mouseRelease(window, Qt::LeftButton, modifiers, at);
            QCOMPARE(p.selected(), QString());
            QCOMPARE(p.box->textCursor().position(), pressedAt);
            return;
        }
        for (int i = 1; i <= 6; ++i)
            QTest::mouseMove(window, at + (to - at) * i / 6);
        QTest::mouseRelease(window, Qt::LeftButton, modifiers, to);

        const QTextCursor after = p.box->textCursor();
        QCOMPARE(after.anchor(), press == "shift" ? pressedAt - 3 : pressedAt);
        QVERIFY(after.position() > pressedAt + 3);
        QCOMPARE(p.box->toPlainText(), text);
        QVERIFY(!p.scrolling());
    }
};

QTEST_MAIN(tst_TextView)
#include "tst_textview.moc"
