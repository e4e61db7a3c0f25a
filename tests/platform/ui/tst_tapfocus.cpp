// Taps on the controls of a window, as the window system delivers them: a button, a list, a slider or a closed
// combo box tapped keeps no keyboard focus, so no key acts on it afterwards, while Tab still reaches it; text boxes
// of every kind still take the keyboard on a tap and are typed into.
#include "platform/ui/AppWindow.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/PointerDrag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

// A control on the form: where a tap lands, what Tab gives the keyboard to, and what keys could change in it.
struct Control {
    // Where the tap is sent; for the list and table this is the viewport, since item views take
    // their mouse events there, so it can differ from the widget Tab reaches.
    QWidget *widget = nullptr;
    QPoint tapAt;
    // The widget one Tab from the field must give focus to; after the tap, focus on it or inside
    // it means the tap kept focus.
    QWidget *tabTarget = nullptr;
    // Read before the tap, after it and after the keys; any change in the string counts as the
    // control acting.
    std::function<QString()> state;
};

// Counts the clicks of a button, as the screens' actions follow them.
std::function<QString()> clicksOf(QAbstractButton *button)
{
    // The count is shared between the connected lambda and the returned reader, so it lives on
    // after this function returns; each click adds one.
    auto count = std::make_shared<int>(0);
    QObject::connect(button, &QAbstractButton::clicked, button, [count] { ++*count; });
    return [count] { return QString::number(*count); };
}

// Six labelled rows, used by the list and the closed combo so page and End keys have rows to move
// across.
QStringList rows()
{
    QStringList items;
    for (int i = 0; i < 6; ++i)
        items << QStringLiteral("第%1行").arg(i + 1);
    return items;
}

// Any kind that matches no branch falls through to a closed, non-editable QComboBox, which is how
// the "QComboBox" row gets its control.
Control makeControl(const QString &kind, QWidget *form)
{
    // Item views fill this whole rectangle; the other controls use only its top-left corner with
    // their own size.
    const QRect place(40, 40, 300, 200);
    if (kind == QLatin1String("UIButton")) {
        auto *b = new UIButton(form);
        b->setTitle(QStringLiteral("保存"));
        b->setGeometry(place.x(), place.y(), 120, 44);
        // (60, 22) is the centre of the 120x44 button; its state is the click count.
        return {b, QPoint(60, 22), b, clicksOf(b)};
    }
    if (kind == QLatin1String("UISwitch")) {
        auto *s = new UISwitch(form);
        s->setGeometry(place.x(), place.y(), 61, 31);
        return {s, QPoint(30, 15), s, clicksOf(s)};
    }
    if (kind == QLatin1String("QPushButton")) {
        auto *b = new QPushButton(QStringLiteral("知道了"), form);
        b->setGeometry(place.x(), place.y(), 120, 44);
        return {b, QPoint(60, 22), b, clicksOf(b)};
    }
    if (kind == QLatin1String("QCheckBox")) {
        auto *c = new QCheckBox(QStringLiteral("常用"), form);
        c->setGeometry(place.x(), place.y(), 120, 30);
        return {c, QPoint(10, 15), c, clicksOf(c)};
    }
    if (kind == QLatin1String("UISegmentedControl")) {
        auto *s =
            new UISegmentedControl({QStringLiteral("全部"), QStringLiteral("金卡"), QStringLiteral("银卡")}, form);
        s->setGeometry(place.x(), place.y(), 270, 30);
        QList<std::function<QString()>> segments;
        for (auto *b : s->findChildren<QPushButton *>())
            segments << clicksOf(b);
        // Tab from the field is expected to reach the segment button named segment0, so that
        // button is the Tab target rather than the whole control.
        auto *first = s->findChild<QPushButton *>(QStringLiteral("segment0"));
        // The state lists each segment's click count and then the selected index, so a click on
        // any segment or a change of selection alters it.
        return {s, QPoint(45, 15), first, [segments, s] {
                    QString clicks;
                    for (const auto &count : segments)
                        clicks += count() + QLatin1Char(' ');
                    return clicks + QString::number(s->selectedSegmentIndex());
                }};
    }
    if (kind == QLatin1String("QSlider")) {
        auto *s = new QSlider(Qt::Horizontal, form);
        // Starting at 50 of 0–100 leaves room to move both ways; after the tap's page step, End
        // after Tab can still raise it to 100.
        s->setRange(0, 100);
        s->setValue(50);
        s->setGeometry(place.x(), place.y(), 300, 30);
        // Right of the handle: the tap moves the slider a page that way.
        return {s, QPoint(250, 15), s, [s] { return QString::number(s->value()); }};
    }
    if (kind == QLatin1String("QListWidget")) {
        auto *list = new QListWidget(form);
        list->addItems(rows());
        list->setGeometry(place);
        auto activated = std::make_shared<int>(0);
        QObject::connect(list, &QListWidget::activated, list, [activated] { ++*activated; });
        // The state is current row, number of selected items and number of activations, so a key
        // that moves, selects or activates changes it.
        return {list->viewport(), QPoint(100, 10), list, [list, activated] {
                    return QStringLiteral("%1 %2 %3")
                        .arg(list->currentRow())
                        .arg(list->selectedItems().size())
                        .arg(*activated);
                }};
    }
    if (kind == QLatin1String("QTableWidget")) {
        auto *table = new QTableWidget(6, 2, form);
        // With no edit triggers neither the tap nor a key opens an editor; with the headers
        // hidden, (40, 10) in the viewport falls in the first row and column.
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setGeometry(place);
        auto activated = std::make_shared<int>(0);
        QObject::connect(table, &QTableWidget::activated, table, [activated] { ++*activated; });
        return {
            table->viewport(), QPoint(40, 10), table, [table, activated] {
                return QStringLiteral("%1 %2 %3").arg(table->currentRow()).arg(table->currentColumn()).arg(*activated);
            }};
    }
    // The state pairs the current index with whether the choice list shows, so a key that opens it
    // or changes the choice counts as acting.
    auto *combo = new QComboBox(form);
    combo->addItems(rows());
    combo->setGeometry(place.x(), place.y(), 200, 30);
    return {combo, QPoint(60, 15), combo,
            [combo] { return QStringLiteral("%1 %2").arg(combo->currentIndex()).arg(combo->view()->isVisible()); }};
}

// Used in failure messages; "nothing" stands for no focused widget.
const char *nameOf(const QWidget *w)
{
    return w ? w->metaObject()->className() : "nothing";
}

// A text input on the form, and the text typed into it.
struct TextInput {
    // The tap target; focus must be on it, inside it or around it for the tap to count as taking
    // the keyboard.
    QWidget *widget = nullptr;
    QPoint tapAt;
    std::function<QString()> text;
};

// As with controls, any unmatched kind, here "table typed into", gets the last branch: the table.
TextInput makeTextInput(const QString &kind, QWidget *form)
{
    const QRect place(40, 40, 300, 120);
    if (kind == QLatin1String("QLineEdit")) {
        auto *e = new QLineEdit(form);
        e->setGeometry(place.x(), place.y(), 300, 30);
        return {e, QPoint(150, 15), [e] { return e->text(); }};
    }
    if (kind == QLatin1String("UITextView")) {
        auto *t = new UITextView(form);
        t->setGeometry(place);
        return {t->viewport(), QPoint(100, 20), [t] { return t->toPlainText(); }};
    }
    if (kind == QLatin1String("QTextEdit")) {
        auto *t = new QTextEdit(form);
        t->setGeometry(place);
        return {t->viewport(), QPoint(100, 20), [t] { return t->toPlainText(); }};
    }
    if (kind == QLatin1String("QSpinBox")) {
        auto *s = new QSpinBox(form);
        s->setRange(0, 999);
        s->setGeometry(place.x(), place.y(), 120, 30);
        return {s, QPoint(30, 15), [s] { return s->text(); }};
    }
    if (kind == QLatin1String("editable QComboBox")) {
        auto *combo = new QComboBox(form);
        combo->setEditable(true);
        combo->setGeometry(place.x(), place.y(), 200, 30);
        // The tap goes to the combo's own line edit, while the text is read back through the
        // combo.
        return {combo->lineEdit(), QPoint(40, 10), [combo] { return combo->currentText(); }};
    }
    // A table whose cells are edited as they are typed into.
    auto *table = new QTableWidget(3, 2, form);
    // AnyKeyPressed opens an editor on the first typed key, so "12" goes into the current cell and
    // Return commits it; before any edit the cell has no item and reads empty.
    table->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setGeometry(place);
    return {table->viewport(), QPoint(40, 10), [table] {
                const QTableWidgetItem *item = table->item(table->currentRow(), table->currentColumn());
                return item ? item->text() : QString();
            }};
}

} // namespace

class TestTapFocus : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppWindow> window;
    ViewController *root = nullptr;
    QLineEdit *field = nullptr;

    // Keys go through the window handle, so they reach whichever widget has focus, as real key
    // presses do.
    void keys(const QList<Qt::Key> &list)
    {
        for (Qt::Key key : list)
            QTest::keyClick(window->windowHandle(), key);
    }

private Q_SLOTS:
    // A form whose text field comes first and has the keyboard, as when the crew has been typing.
    void init()
    {
        // Runs before every data row; the window is not shown yet, so each test can add its
        // widgets before showWithTheFieldTyping.
        window = std::make_unique<AppWindow>();
        root = new ViewController(QStringLiteral("form"), window.get());
        window->setRootViewController(root);
        field = new QLineEdit(root->view());
        field->setGeometry(400, 300, 200, 30);
    }

    // Called after the test's widgets exist, since children created once the form is visible would
    // stay hidden.
    void showWithTheFieldTyping()
    {
        window->makeKeyAndVisible();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
        // Focus arrives through window activation events, hence the retrying compare.
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }

    void cleanup()
    {
        window.reset();
        // With the window gone, the key window is set to none so the next row starts without it.
        AppWindow::setKeyWindow(nullptr);
    }

    void aTappedControlKeepsNoFocusAndNoKeyActsOnIt_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"UIButton", "UISwitch", "QPushButton", "QCheckBox", "UISegmentedControl", "QSlider",
                                 "QListWidget", "QTableWidget", "QComboBox"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void aTappedControlKeepsNoFocusAndNoKeyActsOnIt()
    {
        QFETCH(QString, kind);
        const Control control = makeControl(kind, root->view());
        showWithTheFieldTyping();
        const QString before = control.state();

        PointerDrag::tap(control.widget, control.tapAt);
        // The tap opens the choice list, which the close below undoes; since no choice is made,
        // the combo's state cannot show the tap, hence the exception below.
        if (kind == QLatin1String("QComboBox")) {
            // The tap opens the choices; they close again with no choice made.
            auto *combo = static_cast<QComboBox *>(control.widget);
            QTRY_VERIFY(combo->view()->isVisible());
            combo->hidePopup();
            QTRY_VERIFY(!combo->view()->isVisible());
        }
        const QString tapped = control.state();
        if (kind != QLatin1String("QComboBox"))
            QVERIFY2(tapped != before, "the tap reached the control");
        QWidget *focus = QApplication::focusWidget();
        // Passes when nothing has focus or focus lies outside the Tab target, for example still on
        // the field.
        QVERIFY2(!focus || !(focus == control.tabTarget || control.tabTarget->isAncestorOf(focus)), nameOf(focus));

        // Together these keys press, toggle, move, page or jump to the end, so at least one would
        // change every kind of control if it had focus.
        keys(
            {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End});
        QCOMPARE(control.state(), tapped);

        // The keyboard still reaches it by Tab from the field, and then acts on it.
        field->setFocus();
        keys({Qt::Key_Tab});
        QTRY_COMPARE(QApplication::focusWidget(), control.tabTarget);
        // Space presses buttons and toggles; End moves sliders, lists and tables; either is enough
        // to change the state.
        keys({Qt::Key_Space, Qt::Key_End});
        QVERIFY(control.state() != tapped);
    }

    void aTappedTextInputTakesTheKeyboard_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind :
             {"QLineEdit", "UITextView", "QTextEdit", "QSpinBox", "editable QComboBox", "table typed into"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void aTappedTextInputTakesTheKeyboard()
    {
        QFETCH(QString, kind);
        // With the field typing and a button tapped since, the text input tapped takes the keyboard over.
        auto *button = new UIButton(root->view());
        button->setTitle(QStringLiteral("清空"));
        button->setGeometry(400, 40, 120, 44);
        const TextInput input = makeTextInput(kind, root->view());
        showWithTheFieldTyping();
        PointerDrag::tap(button, QPoint(60, 22));

        PointerDrag::tap(input.widget, input.tapAt);
        QWidget *focus = QApplication::focusWidget();
        // For text views and tables the tap lands on the viewport while the view holds focus,
        // hence the ancestor checks both ways.
        QVERIFY2(focus &&
                     (focus == input.widget || focus->isAncestorOf(input.widget) || input.widget->isAncestorOf(focus)),
                 nameOf(focus));
        QTest::keyClick(window->windowHandle(), '1');
        QTest::keyClick(window->windowHandle(), '2');
        keys({Qt::Key_Return});
        // Contains rather than equals, since Return may add a line or commit and the text may hold
        // more around the digits.
        QVERIFY2(input.text().contains(QLatin1String("12")), qPrintable(input.text()));
        // The field staying empty shows the keys went to the tapped input and not back to the
        // field.
        QCOMPARE(field->text(), QString());
    }
};

QTEST_MAIN(TestTapFocus)
#include "tst_tapfocus.moc"
