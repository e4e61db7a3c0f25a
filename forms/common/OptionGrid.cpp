/*
 * Turns option lists into grid layouts and grid layouts into widgets. The two layout functions
 * build an OptionGridLayout of sizes, button frames, titles and tags. They differ in hidden codes,
 * height and paging. makeView builds a scroll area from any such layout, and each button click
 * reports its tag and title to a callback.
 */
#include "forms/common/OptionGrid.h"

#include "platform/frame/PagingScrollView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UIButton.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVariantMap>

namespace
{
constexpr int kWidth = 350;
constexpr int kRow = 65;

// Buttons fill left to right, then down: even k goes in the left column at x 20, odd k in the
// right at x 180. For k = 3: x 180, y 65 × 1 + 15 = 80.
QRect buttonFrame(int k)
{
    return QRect(k % 2 == 0 ? 20 : 180, kRow * (k / 2) + 15, 150, 50);
}

// An entry that is not a map, or that lacks the key, gives an empty text.
QString field(const QVariant &entry, const char *key)
{
    return entry.toMap().value(QString::fromLatin1(key)).toString();
}
} // namespace

namespace OptionGrid
{

bool isHiddenCode(const QString &code)
{
    return code.endsWith(QLatin1String("000000")) || code.endsWith(QLatin1String("999998")) ||
           code.endsWith(QLatin1String("999999"));
}

OptionGridLayout preferenceLayout(const QVariantList &options)
{
    OptionGridLayout layout;
    const int n = int(options.size());
    // Rows count every option, hidden ones included, while k below counts only the shown ones, so
    // shown buttons pack without gaps. For 14 options: 7 rows, content 475, grid capped at 405, so
    // the rest scrolls.
    const int rows = (n + 1) / 2;
    const int content = rows * kRow + 20;
    layout.contentSize = QSize(kWidth, content);
    layout.size = QSize(kWidth, n == 0 ? 85 : qMin(content, 405));
    layout.paging = true;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (isHiddenCode(field(options.at(i), "code")))
            continue;
        // The tag stays the option's index i, not k, so a pick still finds its entry in the full
        // list.
        layout.buttons.append({i, buttonFrame(k++), field(options.at(i), "chn")});
    }
    return layout;
}

OptionGridLayout eventLayout(const QVariantList &options)
{
    OptionGridLayout layout;
    const int n = int(options.size());
    const int rows = (n + 1) / 2;
    // For 3 options: 2 rows, 2 × 65 + 30 = 160 high; content and grid are the same size, so
    // nothing scrolls.
    layout.size = QSize(kWidth, rows * kRow + 30);
    layout.contentSize = layout.size;
    for (int i = 0; i < n; ++i)
        layout.buttons.append({i, buttonFrame(i), field(options.at(i), "chn")});
    return layout;
}

QScrollArea *makeView(const OptionGridLayout &layout, const std::function<void(int, const QString &)> &picked)
{
    // A grid taller than its popover turns its pages under the finger as well as by the wheel.
    auto *scroll = new PagingScrollView;
    scroll->setPagingEnabled(layout.paging);
    scroll->setObjectName(QStringLiteral("optionGrid"));
    scroll->setFixedSize(layout.size);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QWidget#optionGridContent { background: rgba(50, 50, 50, 128); }"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("optionGridContent"));
    content->setFixedSize(layout.contentSize);
    const QImage back = Images::imageNamed(QStringLiteral("btn_back_gray.png"));
    QFont font(QStringLiteral("HelveticaNeue-Light"));
    font.setPixelSize(18);
    for (const OptionGridLayout::Button &b : layout.buttons) {
        auto *button = new UIButton(content);
        button->setObjectName(QStringLiteral("option%1").arg(b.tag));
        button->setGeometry(b.frame);
        button->setBackgroundColor(Qt::transparent);
        button->setBackgroundImage(back);
        button->setTitle(b.title);
        button->setTitleColor(Qt::black);
        button->setTitleFont(font);
        button->setTitleEdgeInsets(QMargins(5, 0, 5, 0));
        button->setTag(b.tag);
        const int tag = b.tag;
        const QString title = b.title;
        // picked, tag and title are captured by value, so the layout and callback passed in need
        // not outlive the grid; the connection ends with the scroll area.
        QObject::connect(button, &QAbstractButton::clicked, scroll, [picked, tag, title] {
            if (picked)
                picked(tag, title);
        });
    }
    scroll->setWidget(content);
    // One page step then moves by exactly the visible height of the grid.
    if (layout.paging)
        scroll->verticalScrollBar()->setPageStep(layout.size.height());
    return scroll;
}

} // namespace OptionGrid
