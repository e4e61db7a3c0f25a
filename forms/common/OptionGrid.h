#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariantList>

#include <functional>

class QScrollArea;
class QWidget;

// The grid of option buttons the preference and service-event forms show in a popover: two columns of
// 150 x 50 buttons, 65 points per row. Each button carries the index of its entry among the options.
struct OptionGridLayout {
    struct Button {
        int tag = 0;
        QRect frame;
        QString title;
    };
    QSize size;        // the grid's own size
    QSize contentSize; // what it scrolls
    bool paging = false;
    QList<Button> buttons;
};

namespace OptionGrid
{
// Codes the preference grid shows no button for (headings and catch-alls of the code table).
bool isHiddenCode(const QString &code);
// Preference form: hidden codes get no button but still count in the height; rows x 65 + 20 high,
// 85 when there are no options, never more than 405 (the rest scrolls).
OptionGridLayout preferenceLayout(const QVariantList &options);
// Service-event form: every option gets a button; rows x 65 + 30 high, no limit.
OptionGridLayout eventLayout(const QVariantList &options);

// The grid as a widget: picking a button calls picked with the button's tag and title.
QScrollArea *makeView(const OptionGridLayout &layout, const std::function<void(int, const QString &)> &picked);
} // namespace OptionGrid
