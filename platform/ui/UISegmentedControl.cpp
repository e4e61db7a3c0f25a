/*
 * A row of checkable push buttons, one per title, standing for segments with at most one selected.
 * Every change to titles, or to the tint, rebuilds all the buttons, while refreshChecks() makes
 * the checked button match m_selected. m_selected is -1 when nothing is selected and is otherwise
 * a valid title index.
 */
#include "platform/ui/UISegmentedControl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

UISegmentedControl::UISegmentedControl(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QFont f = font();
    f.setPixelSize(15);
    setFont(f);
}

UISegmentedControl::UISegmentedControl(const QStringList &items, QWidget *parent) : UISegmentedControl(parent)
{
    m_titles = items;
    rebuild();
}

void UISegmentedControl::insertSegmentWithTitle(const QString &title, int index, bool animated)
{
    Q_UNUSED(animated);
    // An index out of range goes to the nearest end, so -1 inserts first and a large index
    // appends.
    index = qBound(0, index, int(m_titles.size()));
    m_titles.insert(index, title);
    // Keeps the same segment selected: with segment 2 selected, inserting at 1 makes it 3; with
    // none selected (-1) nothing moves.
    if (m_selected >= index)
        ++m_selected;
    rebuild();
}

void UISegmentedControl::removeAllSegments()
{
    m_titles.clear();
    m_selected = -1;
    rebuild();
}

void UISegmentedControl::setTitle(const QString &title, int index)
{
    if (index < 0 || index >= m_titles.size())
        return;
    m_titles[index] = title;
    m_buttons.at(index)->setText(title);
}

void UISegmentedControl::setSelectedSegmentIndex(int index)
{
    // -1 clears the selection; any other index outside the titles is ignored without a signal.
    if (index == m_selected || index < -1 || index >= m_titles.size())
        return;
    m_selected = index;
    refreshChecks();
    Q_EMIT valueChanged();
}

void UISegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    // The tint lives in each button's style sheet, so the buttons are made again to carry the new
    // colour.
    rebuild();
}

QSize UISegmentedControl::sizeHint() const
{
    // 90 px per segment and 30 high, at least one segment wide: three segments give 270 x 30.
    return QSize(qMax(1, int(m_titles.size())) * 90, 30);
}

void UISegmentedControl::rebuild()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    const QString tint = m_tint.name();
    for (int i = 0; i < m_titles.size(); ++i) {
        auto *b = new QPushButton(m_titles.at(i), this);
        b->setCheckable(true);
        b->setObjectName(QStringLiteral("segment%1").arg(i));
        b->setMinimumHeight(28);
        b->setFont(font());
        // Only the first segment rounds its left corners and only the last its right ones; a
        // single segment gets both.
        const QString radius = i == 0 ? QStringLiteral("border-top-left-radius: 4px; border-bottom-left-radius: 4px;")
                               : QString();
        const QString radiusEnd = i == m_titles.size() - 1
                                      ? QStringLiteral("border-top-right-radius: 4px; border-bottom-right-radius: 4px;")
                                      : QString();
        b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %1; background: transparent;"
                                        " padding: 2px 10px; %2 %3 }"
                                        "QPushButton:checked { background: %1; color: #202020; }")
                             .arg(tint, radius, radiusEnd));
        // A touch asks for the segment; the selection itself follows setSelectedSegmentIndex().
        connect(b, &QPushButton::clicked, this, [this, i] {
            setSelectedSegmentIndex(i);
            // A click has already toggled the button, so when the segment was already selected, or
            // the selection was not taken, this puts the checks back to match m_selected.
            refreshChecks();
        });
        layout()->addWidget(b);
        m_buttons.append(b);
    }
    refreshChecks();
}

void UISegmentedControl::changeEvent(QEvent *event)
{
    // The segment buttons carry a style sheet of their own, which keeps them from taking the control's font.
    if (event->type() == QEvent::FontChange) {
        for (QPushButton *b : std::as_const(m_buttons))
            b->setFont(font());
    }
    QWidget::changeEvent(event);
}

void UISegmentedControl::refreshChecks()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == m_selected);
}
