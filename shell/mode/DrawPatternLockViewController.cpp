/*
 * Builds the pattern lock and follows a drawing. viewDidLoad makes the nine dot images and the
 * title band, viewDidLayoutSubviews places the dots on a 3 x 3 grid below the title, and the
 * view's touch events arrive at touchesBegan, touchesMoved and touchesEnded. A drawing's path is
 * the list of dot tags reached; touchesEnded clears the highlights and hands the key built from
 * the path to the action.
 */
#include "shell/mode/DrawPatternLockViewController.h"

#include "shell/mode/DrawPatternLockView.h"
#include "platform/ui/Images.h"

#include <QLabel>

namespace {
const int kTitleHeight = 50;
}

DrawPatternLockViewController::DrawPatternLockViewController(QObject *parent) : ViewController(QString(), parent) {}

void DrawPatternLockViewController::setTarget(QObject *target, const Action &action)
{
    _target = target;
    _action = action;
}

void DrawPatternLockViewController::loadView()
{
    auto *v = new DrawPatternLockView(this);
    // The view is 320 x 370: a 50 pixel title band over a 320 x 320 grid.
    v->setGeometry(QRect(QPoint(0, 0), lockSize()));
    setView(v);
}

DrawPatternLockView *DrawPatternLockViewController::lockView() const
{
    return qobject_cast<DrawPatternLockView *>(const_cast<DrawPatternLockViewController *>(this)->view());
}

void DrawPatternLockViewController::viewDidLoad()
{
    QWidget *v = view();
    const QImage off = Images::imageNamed(QStringLiteral("dot_off.png"));
    const QImage on = Images::imageNamed(QStringLiteral("dot_on.png"));
    // Created column by column, so the layout below puts 1 2 3 on the top row.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            auto *dot = new UIImageView(off, v);
            dot->setHighlightedImage(on);
            dot->setUserInteractionEnabled(true);
            // Here k = column * 3 + row, so the dot at column 1, row 0 gets tag 2 and the one at
            // column 0, row 1 gets tag 4.
            dot->setTag(column + 1 + row * 3);
            dot->setObjectName(QStringLiteral("dot%1").arg(dot->tag()));
            // When the image is missing, the dot still gets a 64 x 64 area to hit.
            if (off.isNull())
                dot->resize(64, 64);
            m_dots.append(dot);
        }
    }
    auto *title = new QLabel(v);
    title->setObjectName(QStringLiteral("lockTitle"));
    title->setGeometry(0, 0, lockSize().width(), kTitleHeight);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 51); color: white;"));
    QFont f = title->font();
    f.setBold(true);
    f.setPixelSize(24);
    title->setFont(f);
    // Presses on the title pass through to the view beneath it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DrawPatternLockViewController::viewDidLayoutSubviews()
{
    if (!isViewLoaded() || m_dots.isEmpty())
        return;
    const QWidget *v = view();
    const double cellWidth = v->width() / 3.0;
    // Cells of the 320 x 370 lock are 320 / 3 wide and (370 - 50) / 3 high, both about 106.7.
    const double cellHeight = (v->height() - kTitleHeight) / 3.0;
    for (int k = 0; k < m_dots.size(); ++k) {
        UIImageView *dot = m_dots.at(k);
        // k / 3 is the column and k % 3 the row, matching the order the dots were made; k = 4 (tag
        // 5) centres at about (160, 210).
        const QPointF centre(cellWidth * (k / 3) + cellWidth / 2, cellHeight * (k % 3) + cellHeight / 2 + kTitleHeight);
        dot->move(int(centre.x() - dot->width() / 2.0), int(centre.y() - dot->height() / 2.0));
    }
}

void DrawPatternLockViewController::setLockTitle(const QString &title)
{
    // Every QLabel under the view takes the title, which includes the band made in viewDidLoad.
    const auto labels = view()->findChildren<QLabel *>();
    for (QLabel *label : labels)
        label->setText(title);
}

QString DrawPatternLockViewController::getKey() const
{
    QString key;
    // The path 5, 1, 9 gives "050109"; an empty path gives an empty key.
    for (int n : _paths)
        key += QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return key;
}

UIImageView *DrawPatternLockViewController::dotWithTag(int tag) const
{
    for (UIImageView *dot : m_dots) {
        if (dot->tag() == tag)
            return dot;
    }
    return nullptr;
}

UIImageView *DrawPatternLockViewController::hitDot(const QPointF &point) const
{
    // Only views that take touches count: the dots, not the title.
    for (UIImageView *dot : m_dots) {
        // The first dot whose rectangle holds the point wins.
        if (dot->isUserInteractionEnabled() && dot->isVisible() && QRectF(dot->geometry()).contains(point))
            return dot;
    }
    return nullptr;
}

void DrawPatternLockViewController::touchesBegan(const QList<QPointF> &touches)
{
    Q_UNUSED(touches);
    // Only the path restarts here, so the previous drawing's key stays available until a new touch
    // begins.
    _paths.clear();
}

void DrawPatternLockViewController::touchesMoved(const QList<QPointF> &touches)
{
    if (touches.isEmpty())
        return;
    // Only the first touch point draws.
    const QPointF point = touches.first();
    DrawPatternLockView *v = lockView();
    UIImageView *dot = hitDot(point);
    // A dot already reached is skipped, so each dot counts once.
    if (dot && !_paths.contains(dot->tag())) {
        _paths.append(dot->tag());
        v->addDotView(dot);
        dot->setHighlighted(true);
    }
    v->drawLineFromLastDotTo(point);
}

void DrawPatternLockViewController::touchesEnded(const QList<QPointF> &touches)
{
    Q_UNUSED(touches);
    DrawPatternLockView *v = lockView();
    // The line and the highlights go, and the repaint draws the bare backdrop; _paths is kept, so
    // getKey still gives this drawing's key.
    v->clearDotViews();
    for (UIImageView *dot : std::as_const(m_dots))
        dot->setHighlighted(false);
    v->update();
    // The key goes out only while the target still exists.
    if (_target && _action)
        _action(getKey());
}
