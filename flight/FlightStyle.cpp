/*
 * Builds white light-face labels and read-only text views for the flight screens, and shrinks a
 * label's font until its text fits on one line.
 */
#include "flight/FlightStyle.h"
#include "platform/ui/SelectionDragEnds.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextEdit>

namespace FlightStyle
{

QLabel *label(const QString &text, QWidget *parent, const QRect &frame, int pixelSize)
{
    auto *l = new QLabel(text, parent);
    l->setFont(lightFont(pixelSize));
    l->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 230); background: transparent;"));
    l->setGeometry(frame);
    return l;
}

void fitWidth(QLabel *label, int largest)
{
    const int room = label->contentsRect().width();
    int size = largest;
    // Steps down one pixel at a time from largest and stops at 8 even if the text still overflows;
    // e.g. largest 24 with text that fits only at 19 tries 24 down to 19 and sets 19. The room is
    // the contents width, so margins count against the text.
    while (size > 8 && QFontMetrics(lightFont(size)).horizontalAdvance(label->text()) > room)
        --size;
    label->setFont(lightFont(size));
}

QTextEdit *textView(QWidget *parent, const QString &name, const QRect &frame, int pixelSize)
{
    auto *t = new SelectionDragEnds<QTextEdit>(parent);
    t->setObjectName(name);
    t->setGeometry(frame);
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setFont(lightFont(pixelSize));
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setTextInteractionFlags(Qt::NoTextInteraction);
    t->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: white; }"));
    t->viewport()->setAutoFillBackground(false);
    return t;
}

} // namespace FlightStyle
