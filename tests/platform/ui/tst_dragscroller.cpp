// Drags on scroll views: every kind of list, table, text view and scrolled area follows an up-or-down drag by
// mouse or finger without choosing what the drag started on; taps still choose; inside a paging form the
// innermost view that scrolls takes the drag and only the rest turns the page; a sideways strip follows a
// sideways drag, while on other views a sideways drag stays a swipe, and leaves nothing of its press behind.
#include "tests/support/PointerDrag.h"

#include "platform/frame/PagingScrollView.h"
#include "platform/ui/DragScroller.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/widgets/AYUIButton.h"

#include <QAbstractEventDispatcher>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

// As the platform delivers a drag: press, moves in steps, release, all to the widget pressed. The pointer's path
// is fixed on the screen while that widget may move with the content.
void mouseDrag(QWidget *target, QPoint from, QPoint to)
{
    const QPoint a = target->mapToGlobal(from);
    const QPoint b = target->mapToGlobal(to);
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(target, target->mapFromGlobal(a + (b - a) * i / 5));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(b));
}

// With a finger the platform finds the widget under it.
void touchDrag(QPointingDevice *device, QWidget *target, QPoint from, QPoint to)
{
    QWidget *window = target->window();
    const QPoint a = target->mapTo(window, from);
    const QPoint b = target->mapTo(window, to);
    QTest::touchEvent(window, device).press(0, a, window);
    for (int i = 1; i <= 5; ++i)
        QTest::touchEvent(window, device).move(0, a + (b - a) * i / 5, window);
    QTest::touchEvent(window, device).release(0, b, window);
}

void tap(QPointingDevice *device, QWidget *target, QPoint at)
{
    if (!device) {
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        return;
    }
    QTest::touchEvent(target, device).press(0, at, target);
    QTest::touchEvent(target, device).release(0, at, target);
}

QStringList rows(int count)
{
    QStringList titles;
    for (int i = 0; i < count; ++i)
        titles << QStringLiteral("第%1行").arg(i);
    return titles;
}

QString longText()
{
    return rows(120).join(QLatin1Char('\n'));
}

const QColor kNormal(255, 165, 0);
const QColor kHighlighted(67, 67, 67);

// One scrolling widget of a kind filling a window, and how to tell that a press chose something in it.
struct Scrolled {
    QWidget window;
    QAbstractScrollArea *area = nullptr;
    int chosen = 0;

    explicit Scrolled(const QString &kind)
    {
        window.resize(400, 400);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        if (kind == "list") {
            auto *list = new QListWidget;
            list->addItems(rows(200));
            QObject::connect(list, &QListWidget::itemClicked, [this] { ++chosen; });
            area = list;
        } else if (kind == "table") {
            auto *table = new QTableWidget(100, 2);
            for (int r = 0; r < 100; ++r)
                table->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
            QObject::connect(table, &QTableWidget::cellClicked, [this] { ++chosen; });
            area = table;
        } else if (kind == "text box") {
            auto *text = new QPlainTextEdit(longText());
            area = text;
        } else if (kind == "text view") {
            auto *text = new QTextEdit;
            text->setPlainText(longText());
            text->setReadOnly(true);
            area = text;
        } else {
            auto *scroll = new QScrollArea;
            auto *content = new QWidget;
            auto *column = new QVBoxLayout(content);
            for (int i = 0; i < 40; ++i) {
                QAbstractButton *button = nullptr;
                if (kind == "scrolled fading buttons") {
                    auto *fading = new AYUIButton;
                    fading->setTitle(QStringLiteral("按钮%1").arg(i));
                    fading->setBackgroundColor(kNormal, UIButton::Normal);
                    fading->setBackgroundColor(kHighlighted, UIButton::Highlighted);
                    button = fading;
                } else {
                    button = new QPushButton(QStringLiteral("按钮%1").arg(i));
                }
                button->setMinimumHeight(60);
                QObject::connect(button, &QAbstractButton::clicked, [this] { ++chosen; });
                column->addWidget(button);
            }
            scroll->setWidget(content);
            scroll->setWidgetResizable(true);
            area = scroll;
        }
        layout->addWidget(area);
        window.show();
    }

    QWidget *pressTarget() const
    {
        QWidget *at = area->viewport()->childAt(60, 250);
        return at ? at : area->viewport();
    }
    int value() const { return area->verticalScrollBar()->value(); }
    // The row, line or button at a point of the view.
    int underFinger(QPoint at) const
    {
        if (auto *view = qobject_cast<QAbstractItemView *>(area))
            return view->indexAt(at).row();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(area))
            return plain->cursorForPosition(at).blockNumber();
        if (auto *rich = qobject_cast<QTextEdit *>(area))
            return rich->cursorForPosition(at).blockNumber();
        auto *button = qobject_cast<QAbstractButton *>(area->viewport()->childAt(at));
        return button ? button->text().mid(2).toInt() : -1;
    }
    bool textSelected() const
    {
        if (auto *plain = qobject_cast<QPlainTextEdit *>(area))
            return plain->textCursor().hasSelection();
        if (auto *rich = qobject_cast<QTextEdit *>(area))
            return rich->textCursor().hasSelection();
        return false;
    }
    // Down, or still looking pressed.
    bool anyButtonDown() const
    {
        const auto buttons = area->findChildren<QAbstractButton *>();
        return std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton *b) {
            auto *fading = qobject_cast<AYUIButton *>(b);
            return b->isDown() || (fading && fading->backgroundColor() != kNormal);
        });
    }
};

// A strip of buttons that scrolls sideways only, as a filter bar holds them, and the buttons clicked.
struct Strip {
    QWidget window;
    QScrollArea *area;
    QList<int> clicked;

    Strip()
    {
        window.resize(400, 400);
        area = new QScrollArea(&window);
        area->setGeometry(0, 100, 400, 68);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *content = new QWidget;
        content->resize(20 * 60, 68);
        for (int i = 0; i < 20; ++i) {
            auto *button = new QPushButton(QString::number(i), content);
            button->setGeometry(10 + 60 * i, 14, 40, 40);
            QObject::connect(button, &QPushButton::clicked, [this, i] { clicked << i; });
        }
        area->setWidget(content);
        window.show();
    }
    int value() const { return area->horizontalScrollBar()->value(); }
};

// Three pages of 400 in a paging view, as the enrolment form stacks them.
struct PagedForm {
    QWidget window;
    PagingScrollView *view;
    QListWidget *longList;
    QListWidget *shortList;
    QPlainTextEdit *longText;
    QPlainTextEdit *shortText;

    PagedForm()
    {
        window.resize(400, 400);
        view = new PagingScrollView(&window);
        view->setPagingEnabled(true);
        view->setShowsIndicators(false);
        view->setGeometry(0, 0, 400, 400);
        view->setContentSize(QSize(400, 1200));
        longList = new QListWidget(view->widget());
        longList->addItems(rows(200));
        longList->setGeometry(10, 10, 180, 180);
        shortList = new QListWidget(view->widget());
        shortList->addItems(rows(2));
        shortList->setGeometry(210, 10, 180, 180);
        longText = new QPlainTextEdit(::longText(), view->widget());
        longText->setGeometry(10, 210, 180, 180);
        shortText = new QPlainTextEdit(QStringLiteral("上海市"), view->widget());
        shortText->setGeometry(210, 210, 180, 180);
        window.show();
    }
};

// A place that turns under a swipe, holding one widget of a kind that takes a press, and what the press did there.
struct SwipePlace {
    QWidget window;
    QWidget *place;
    QWidget *pressed = nullptr;
    SwipeRecognizer *swipe;
    int swiped = 0;
    int chosen = 0;

    explicit SwipePlace(const QString &kind)
    {
        window.resize(600, 400);
        place = new QWidget(&window);
        place->setGeometry(0, 0, 600, 400);
        swipe = new SwipeRecognizer(place);
        QObject::connect(swipe, &SwipeRecognizer::swiped, [this] { ++swiped; });
        if (kind == "button") {
            auto *button = new QPushButton(QStringLiteral("按钮"), place);
            QObject::connect(button, &QPushButton::clicked, [this] { ++chosen; });
            pressed = button;
        } else if (kind == "list") {
            auto *list = new QListWidget(place);
            list->addItems(rows(2));
            QObject::connect(list, &QListWidget::itemClicked, [this] { ++chosen; });
            pressed = list;
        } else if (kind == "line edit") {
            pressed = new QLineEdit(QStringLiteral("上海市浦东新区世纪大道一百号"), place);
        } else if (kind == "label") {
            auto *label = new QLabel(QStringLiteral("上海市浦东新区世纪大道一百号"), place);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            pressed = label;
        } else if (kind.endsWith("text box")) {
            auto *text = new QPlainTextEdit(longText(), place);
            text->setReadOnly(kind.startsWith("read-only"));
            pressed = text;
        } else {
            auto *text = new QTextEdit(place);
            text->setPlainText(longText());
            text->setReadOnly(true);
            if (kind.endsWith("without interaction"))
                text->setTextInteractionFlags(Qt::NoTextInteraction);
            pressed = text;
        }
        pressed->setGeometry(100, 60, 300, 80);
        window.show();
        if (auto *area = qobject_cast<QAbstractScrollArea *>(pressed))
            area->verticalScrollBar()->setValue(20);
    }

    // The widget the pointer lands on.
    QWidget *under() const
    {
        auto *area = qobject_cast<QAbstractScrollArea *>(pressed);
        return area ? area->viewport() : pressed;
    }
    QString selectedText() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(pressed))
            return line->selectedText();
        if (auto *label = qobject_cast<QLabel *>(pressed))
            return label->selectedText();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(pressed))
            return plain->textCursor().selectedText();
        if (auto *rich = qobject_cast<QTextEdit *>(pressed))
            return rich->textCursor().selectedText();
        return {};
    }
    void selectAll()
    {
        if (auto *line = qobject_cast<QLineEdit *>(pressed))
            line->selectAll();
        else if (auto *label = qobject_cast<QLabel *>(pressed))
            label->setSelection(0, int(label->text().size()));
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(pressed))
            plain->selectAll();
        else if (auto *rich = qobject_cast<QTextEdit *>(pressed))
            rich->selectAll();
    }
    // What the press may have left running or moved: the timers of the widget and of what it is drawn in, the scroll,
    // the rows chosen, a button held down.
    QString state() const
    {
        QStringList out;
        for (const QObject *o : {static_cast<const QObject *>(pressed), static_cast<const QObject *>(under())}) {
            for (const auto &timer : QAbstractEventDispatcher::instance()->registeredTimers(const_cast<QObject *>(o)))
                out << QStringLiteral("timer %1 ms").arg(timer.interval);
        }
        if (auto *area = qobject_cast<QAbstractScrollArea *>(pressed))
            out << QStringLiteral("scroll %1").arg(area->verticalScrollBar()->value());
        if (auto *list = qobject_cast<QListWidget *>(pressed))
            out << QStringLiteral("rows %1 current %2").arg(list->selectedItems().size()).arg(list->currentRow());
        if (auto *button = qobject_cast<QPushButton *>(pressed); button && button->isDown())
            out << QStringLiteral("down");
        return out.join(QLatin1String(", "));
    }
};

} // namespace

class TestDragScroller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { DragScroller::install(); }

    // Each kind follows the finger up and back down to where it was; nothing is chosen, clicked or selected on
    // the way. A tap still chooses.
    void followsTheDrag_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("touch");
        for (const char *kind :
             {"list", "table", "text box", "text view", "scrolled buttons", "scrolled fading buttons"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 by mouse").arg(QLatin1String(kind)))) << kind << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 by finger").arg(QLatin1String(kind)))) << kind << true;
        }
    }
    void followsTheDrag()
    {
        QFETCH(QString, kind);
        QFETCH(bool, touch);
        Scrolled s(kind);
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QPointingDevice *finger = touch ? QTest::createTouchDevice() : nullptr;
        auto drag = [&](QPoint from, QPoint to) {
            QWidget *target = s.pressTarget();
            const QPoint a = target->mapFrom(s.area->viewport(), from);
            const QPoint b = target->mapFrom(s.area->viewport(), to);
            if (finger)
                touchDrag(finger, target, a, b);
            else
                mouseDrag(target, a, b);
        };
        const int start = s.value();
        QWidget *selectable = s.area;
        auto *view = qobject_cast<QAbstractItemView *>(selectable);
        const QModelIndex currentBefore = view ? view->currentIndex() : QModelIndex();

        // What was under the finger stays under it (a text box moves by whole lines).
        const int held = s.underFinger(QPoint(60, 250));
        QVERIFY(held >= 0);
        drag(QPoint(60, 250), QPoint(55, 50));
        const int moved = s.value();
        QVERIFY2(moved > start, qPrintable(QStringLiteral("%1 -> %2").arg(start).arg(moved)));
        QVERIFY(qAbs(s.underFinger(QPoint(55, 50)) - held) <= (kind == "text box" ? 1 : 0));
        QVERIFY(!DragScroller::isDragging());
        drag(QPoint(60, 50), QPoint(65, 250));
        QCOMPARE(s.value(), start);
        QCOMPARE(s.chosen, 0);
        QVERIFY(!s.textSelected());
        QVERIFY(!s.anyButtonDown());
        if (view) {
            QCOMPARE(view->currentIndex(), currentBefore);
            QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
        }

        // A drag that stays within the platform's drag distance is a tap.
        tap(finger, s.pressTarget(), s.pressTarget()->mapFrom(s.area->viewport(), QPoint(30, 250)));
        QCOMPARE(s.value(), start);
        const int tapChooses = kind == "text box" || kind == "text view" ? 0 : 1;
        QCOMPARE(s.chosen, tapChooses);
    }

    // In a paging form the view under the press that can scroll up and down takes the drag; a drag on anything
    // else (a list or text box too short to scroll) turns the page.
    void innermostScrollingViewTakesTheDrag_data()
    {
        QTest::addColumn<QString>("on");
        QTest::addColumn<bool>("pageTurns");
        QTest::newRow("long list") << "long list" << false;
        QTest::newRow("long text box") << "long text" << false;
        QTest::newRow("short list") << "short list" << true;
        QTest::newRow("short text box") << "short text" << true;
    }
    void innermostScrollingViewTakesTheDrag()
    {
        QFETCH(QString, on);
        QFETCH(bool, pageTurns);
        PagedForm form;
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        QSignalSpy rest(form.view, &PagingScrollView::didEndDecelerating);
        QAbstractScrollArea *area = on == "long list"    ? static_cast<QAbstractScrollArea *>(form.longList)
                                    : on == "short list" ? static_cast<QAbstractScrollArea *>(form.shortList)
                                    : on == "long text"  ? static_cast<QAbstractScrollArea *>(form.longText)
                                                         : static_cast<QAbstractScrollArea *>(form.shortText);
        const int before = area->verticalScrollBar()->value();
        mouseDrag(area->viewport(), QPoint(90, 150), QPoint(92, 30));
        if (pageTurns) {
            QTRY_COMPARE(rest.size(), 1);
            QCOMPARE(form.view->currentPage(), 1);
        } else {
            QVERIFY(area->verticalScrollBar()->value() > before);
            QCOMPARE(form.view->verticalScrollBar()->value(), 0);
            QCOMPARE(rest.size(), 0);
        }
    }

    // A popover over the form keeps drags that start on it: its list scrolls, and a drag on content that does
    // not scroll (a date picker) moves nothing beneath. The popover stays open.
    void popoverKeepsItsDrags()
    {
        PagedForm form;
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        QSignalSpy rest(form.view, &PagingScrollView::didEndDecelerating);
        auto *list = new ListPopover(rows(200), QSize(200, 300), form.view->viewport());
        QSignalSpy chosen(list, &ListPopover::chosen);
        list->presentFromRect(QRect(100, 20, 100, 20));
        QVERIFY(list->isPresented());
        QListWidget *rowsView = list->listView();
        mouseDrag(rowsView->viewport(), QPoint(60, 250), QPoint(60, 40));
        QVERIFY(rowsView->verticalScrollBar()->value() > 0);
        QCOMPARE(form.view->verticalScrollBar()->value(), 0);
        QVERIFY(list->isPresented());
        QCOMPARE(chosen.size(), 0);
        QTest::mouseClick(rowsView->viewport(), Qt::LeftButton, {}, QPoint(60, 100));
        QCOMPARE(chosen.size(), 1);
        list->dismiss();

        auto *picker = new Popover(new QCalendarWidget, QSize(320, 220), form.view->viewport());
        picker->presentFromRect(QRect(100, 20, 100, 20));
        QWidget *inside = picker->content()->childAt(160, 150);
        QVERIFY(inside);
        mouseDrag(inside, QPoint(5, 5), QPoint(5, -60));
        QCOMPARE(form.view->verticalScrollBar()->value(), 0);
        QVERIFY(picker->isPresented());
        QCOMPARE(rest.size(), 0);
    }

    // Sideways drags on a view that scrolls up and down stay with what lies beneath, even where its rows are
    // wider than the view: a swipe across a list is still a swipe and scrolls nothing, but chooses no row, not
    // even the one it began and ended on; an up-or-down drag is no swipe.
    void sidewaysDragsAreLeftAlone_data()
    {
        QTest::addColumn<bool>("wideRows");
        QTest::newRow("rows as wide as the list") << false;
        QTest::newRow("rows wider than the list") << true;
    }
    void sidewaysDragsAreLeftAlone()
    {
        QFETCH(bool, wideRows);
        Scrolled s(QStringLiteral("list"));
        if (wideRows)
            static_cast<QListWidget *>(s.area)->addItem(QString(200, QLatin1Char('W')));
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QCOMPARE(s.area->horizontalScrollBar()->maximum() > 0, wideRows);
        auto *swipe = new SwipeRecognizer(s.area);
        QSignalSpy swiped(swipe, &SwipeRecognizer::swiped);
        mouseDrag(s.area->viewport(), QPoint(300, 200), QPoint(100, 200));
        QTRY_COMPARE(swiped.size(), 1);
        QCOMPARE(s.value(), 0);
        QCOMPARE(s.area->horizontalScrollBar()->value(), 0);
        mouseDrag(s.area->viewport(), QPoint(300, 300), QPoint(280, 100));
        QVERIFY(s.value() > 0);
        QCoreApplication::processEvents();
        QCOMPARE(swiped.size(), 1);
        QCOMPARE(s.chosen, 0);
    }

    // A drag that no view takes, over a list of documents too short to scroll, leaves its rows as they were before the
    // press, on the way and after it: none is chosen, and the row chosen before (if any) stays the one selected and
    // current. A tap still chooses.
    void aDragNoViewTakesLeavesTheRowsAsTheyWere_data()
    {
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<int>("chosenBefore");
        QTest::addColumn<bool>("byFinger");
        QTest::newRow("down two rows, by mouse") << QPoint(4, 90) << -1 << false;
        QTest::newRow("down two rows, by finger") << QPoint(4, 90) << -1 << true;
        QTest::newRow("up, a row chosen before") << QPoint(-6, -60) << 3 << false;
        QTest::newRow("along the row, by finger") << QPoint(120, 6) << 0 << true;
    }
    void aDragNoViewTakesLeavesTheRowsAsTheyWere()
    {
        QFETCH(QPoint, travel);
        QFETCH(int, chosenBefore);
        QFETCH(bool, byFinger);
        QWidget window;
        window.resize(600, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *list = new ListPopover(rows(5), QSize(320, 560), &window);
        list->presentFromRect(QRect(100, 20, 100, 20));
        QListWidget *view = list->listView();
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);
        if (chosenBefore >= 0)
            view->setCurrentRow(chosenBefore);
        QSignalSpy chosen(list, &ListPopover::chosen);
        auto rowsNow = [view] {
            QStringList out;
            for (const QListWidgetItem *item : view->selectedItems())
                out << item->text();
            return QStringLiteral("selected %1, current %2").arg(out.join(QLatin1Char(' '))).arg(view->currentRow());
        };
        const QString before = rowsNow();
        const QPoint from = view->visualItemRect(view->item(2)).center();

        PointerDrag::Held drag(view->viewport(), from, byFinger);
        drag.moveTo(from + travel);
        QCOMPARE(rowsNow(), before);
        drag.release();
        QCoreApplication::processEvents();
        QCOMPARE(rowsNow(), before);
        QCOMPARE(chosen.size(), 0);
        QVERIFY(list->isPresented());

        PointerDrag::tap(view->viewport(), from, byFinger);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), 2);
    }

    // The first moves of a drag, before it has gone far enough to be one, select text under the finger; once a scroll
    // view takes the drag, none of it stays selected, in a label as in a line edit.
    void aScrollLeavesNoTextSelected_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byFinger");
        QTest::newRow("label, by mouse") << "label" << false;
        QTest::newRow("label, by finger") << "label" << true;
        QTest::newRow("line edit, by mouse") << "line edit" << false;
    }
    void aScrollLeavesNoTextSelected()
    {
        QFETCH(QString, kind);
        QFETCH(bool, byFinger);
        QWidget window;
        window.resize(400, 400);
        auto *scroll = new QScrollArea(&window);
        scroll->setGeometry(window.rect());
        auto *content = new QWidget;
        content->resize(380, 1200);
        const QString text = QStringLiteral("上海市浦东新区世纪大道一百号");
        QFont font = window.font();
        font.setPixelSize(12);
        QWidget *field = nullptr;
        if (kind == "label") {
            auto *label = new QLabel(text, content);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            field = label;
        } else {
            field = new QLineEdit(text, content);
        }
        field->setFont(font);
        field->setGeometry(10, 300, 360, 40);
        scroll->setWidget(content);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto selected = [field] {
            if (auto *label = qobject_cast<QLabel *>(field))
                return label->selectedText();
            return static_cast<QLineEdit *>(field)->selectedText();
        };

        // From a character's start past the middle of the next, short of the drag distance; then up.
        const int charWidth = QFontMetrics(font).horizontalAdvance(text.left(1));
        const int slack = QGuiApplication::styleHints()->startDragDistance() - 1;
        QVERIFY(charWidth / 2 < slack);
        const int start = field->contentsRect().left() + QFontMetrics(font).horizontalAdvance(text.left(4)) +
                          (kind == "line edit" ? 2 : 0);
        const QPoint from(start, 20);
        PointerDrag::Held drag(field, from, byFinger);
        drag.moveTo(from + QPoint(qMin(slack, charWidth * 3 / 4 + 1), 0), 1);
        QCOMPARE(selected(), text.mid(4, 1));
        drag.moveTo(from + QPoint(0, -200));
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        QCOMPARE(selected(), QString());
        drag.release();
        QCoreApplication::processEvents();
        QCOMPARE(selected(), QString());
    }

    // A swipe takes the press it began with whatever took it, however it ends: on the way and after it nothing is
    // selected or chosen, nothing the press set off still runs (a text box's scrolling while the pointer is outside
    // it), the views stay where they were, and the next swipe begins afresh. One that begins on selected text swipes
    // too, rather than dragging the text away. A tap still acts.
    void aSwipeLeavesNothingOfItsPress_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("onSelection");
        QTest::addColumn<bool>("byFinger");
        // The swipe's press comes right after a tap on the same spot, as a double click.
        QTest::addColumn<bool>("afterTap");
        const QStringList selectable = {"line edit", "label", "read-only text box", "editable text box", "text view"};
        for (const QString &kind : selectable + QStringList{"button", "list", "text view without interaction"}) {
            for (const bool byFinger : {false, true}) {
                const char *by = byFinger ? "finger" : "mouse";
                QTest::addRow("%s, ends outside it, by %s", qPrintable(kind), by) << kind << false << byFinger << false;
                if (selectable.contains(kind))
                    QTest::addRow("%s, begins on selected text, by %s", qPrintable(kind), by)
                        << kind << true << byFinger << false;
            }
        }
        // The test's mouse keeps its clicks apart; a finger's come as the platform delivers them.
        QTest::addRow("button, begins where a tap was, by finger") << "button" << false << true << true;
    }
    void aSwipeLeavesNothingOfItsPress()
    {
        QFETCH(QString, kind);
        QFETCH(bool, onSelection);
        QFETCH(bool, byFinger);
        QFETCH(bool, afterTap);
        SwipePlace s(kind);
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QWidget *on = s.under();
        // From the widget's second line (a list's second row), 130 to the left and 60 down, to below it.
        const QPoint from = on->mapFrom(s.pressed, QPoint(200, 25));
        const QPoint to = from + QPoint(-130, 60);
        if (onSelection)
            s.selectAll();
        if (afterTap) {
            PointerDrag::tap(on, from, byFinger);
            QCOMPARE(s.chosen, 1);
            s.chosen = 0;
        }
        const QString before = s.state();

        PointerDrag::Held drag(on, from, byFinger);
        drag.moveTo(to);
        QVERIFY2(onSelection || s.selectedText().isEmpty(), qPrintable(s.selectedText()));
        drag.release();
        QTRY_COMPARE(s.swiped, 1);
        QCOMPARE(s.chosen, 0);
        QCOMPARE(s.selectedText(), QString());
        QCOMPARE(s.state(), before);

        PointerDrag::drag(s.under(), from, from + QPoint(100, 5), byFinger);
        QTRY_COMPARE(s.swiped, 2);
        QCOMPARE(s.selectedText(), QString());
        QCOMPARE(s.state(), before);
        // Away from where the swipes began, so that the next row's first press is no double click.
        PointerDrag::tap(s.under(), from + QPoint(30, 0), byFinger);
        QCOMPARE(s.chosen, kind == "button" || kind == "list" ? 1 : 0);
        QCOMPARE(s.swiped, 2);
    }

    // A strip that scrolls only sideways follows a sideways drag by mouse or finger, there and back, and the
    // button the drag began on is not clicked; a tap still clicks. An up-or-down drag leaves it where it is.
    void stripFollowsSidewaysDrag_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::newRow("by mouse") << false;
        QTest::newRow("by finger") << true;
    }
    void stripFollowsSidewaysDrag()
    {
        QFETCH(bool, touch);
        Strip s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QPointingDevice *finger = touch ? QTest::createTouchDevice() : nullptr;
        QWidget *viewport = s.area->viewport();
        auto drag = [&](QPoint from, QPoint to) {
            QWidget *target = viewport->childAt(from);
            QVERIFY(target);
            if (finger)
                touchDrag(finger, target, target->mapFrom(viewport, from), target->mapFrom(viewport, to));
            else
                mouseDrag(target, target->mapFrom(viewport, from), target->mapFrom(viewport, to));
        };
        // From a button (the third) to the left: the content under the finger stays under it.
        drag(QPoint(150, 34), QPoint(20, 38));
        QCOMPARE(s.value(), 130);
        QVERIFY(!DragScroller::isDragging());
        drag(QPoint(30, 34), QPoint(160, 30));
        QCOMPARE(s.value(), 0);
        QCOMPARE(s.clicked, QList<int>{});
        drag(QPoint(150, 20), QPoint(140, 60));
        QCOMPARE(s.value(), 0);
        tap(finger, viewport->childAt(270, 34), QPoint(20, 20));
        QCOMPARE(s.clicked, QList<int>{4});
    }
};

QTEST_MAIN(TestDragScroller)
#include "tst_dragscroller.moc"
