#include "platform/ui/UIAlertView.h"

#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/KeyStrokes.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/SecondTapGuard.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const int kPanelWidth = 300;

// Alerts raised before any window was made key, oldest first.
QList<QPointer<UIAlertView>> &waitingAlerts()
{
    static QList<QPointer<UIAlertView>> list;
    return list;
}

// The dimmed layer under an alert; it takes every touch of the window while the alert is up. Return and Escape
// pressed anywhere in the alert reach it (its buttons leave them alone) and answer the alert, but only when
// pressed while the alert is the one on show: a key already held down when it came (such as the one that
// answered the alert before it) never answers it, however its repeats arrive, and neither does a key that went
// down while another alert stood over it (such as the one that answered that alert).
class AlertLayer : public OverlayLayer
{
public:
    AlertLayer(QWidget *parent, UIAlertView *alert)
        : OverlayLayer(parent, QColor(0, 0, 0, 100), true), alert(alert), strokesBefore(KeyStrokes::count())
    {
        setObjectName(QStringLiteral("vakoAlertLayer"));
        layers().append(this);
    }
    ~AlertLayer() override { layers().removeAll(this); }

    // The alert has gone: those it stood over come on show, and answer only keys pressed from now on.
    void leave()
    {
        const qsizetype at = layers().indexOf(this);
        for (qsizetype i = 0; i < at; ++i)
            layers().at(i)->strokesBefore = qMax(layers().at(i)->strokesBefore, KeyStrokes::count());
        layers().removeAll(this);
    }

    QPointer<QWidget> panel;
    QPointer<UIAlertView> alert;
    // Strokes numbered up to this one began before this alert was on show.
    quint64 strokesBefore;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int key = event->key();
        if (!plain || !(key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
            OverlayLayer::keyPressEvent(event);
            return;
        }
        event->accept();
        if (!alert || KeyStrokes::strokeOf(event) <= strokesBefore)
            return;
        const int index = key == Qt::Key_Escape ? alert->escapeButtonIndex() : alert->returnButtonIndex();
        if (index >= 0)
            alert->dismissWithClickedButtonIndex(index, true);
    }

    void layoutContent() override
    {
        if (panel)
            panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    }

private:
    // The alerts up, in the order they came: each stands over those before it.
    static QList<AlertLayer *> &layers()
    {
        static QList<AlertLayer *> list;
        return list;
    }
};

class AlertPanel : public QFrame
{
public:
    explicit AlertPanel(QWidget *parent) : QFrame(parent)
    {
        setObjectName(QStringLiteral("vakoAlertPanel"));
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(248, 248, 248, 248));
        p.drawRoundedRect(rect(), 12, 12);
    }
};

QString buttonStyle(bool bold)
{
    return QStringLiteral("QPushButton { border: none; border-top: 1px solid #d0d0d4; background: transparent;"
                          " color: #1a73d9; font-size: 17px; %1 padding: 0px; }"
                          "QPushButton:pressed { background: #e4e4e8; }")
        .arg(bold ? QStringLiteral("font-weight: bold;") : QString());
}
} // namespace

UIAlertView::UIAlertView(const QString &title, const QString &message, UIAlertViewDelegate *delegate,
                         const QString &cancelButtonTitle, const QStringList &otherButtonTitles, QObject *parent)
    : QObject(parent), m_title(title), m_message(message), m_delegate(delegate)
{
    if (!cancelButtonTitle.isNull()) {
        m_cancelIndex = 0;
        m_buttons.append(cancelButtonTitle);
    }
    for (const QString &t : otherButtonTitles)
        m_buttons.append(t);
}

UIAlertView::~UIAlertView()
{
    AlertHook::alertGone(this);
    removePanel();
}

UIAlertView *UIAlertView::showAlert(const QString &title, const QString &message, const QString &buttonTitle)
{
    auto *alert = new UIAlertView(title, message, nullptr, buttonTitle);
    alert->show();
    return alert;
}

int UIAlertView::addButtonWithTitle(const QString &title)
{
    m_buttons.append(title);
    return int(m_buttons.size()) - 1;
}

int UIAlertView::firstOtherButtonIndex() const
{
    const int first = m_cancelIndex == 0 ? 1 : 0;
    return first < m_buttons.size() ? first : -1;
}

void UIAlertView::setKeyButtonIndexes(int returnIndex, int escapeIndex)
{
    m_returnIndex = returnIndex;
    m_escapeIndex = escapeIndex;
}

int UIAlertView::returnButtonIndex() const
{
    const int index = m_returnIndex.value_or(numberOfButtons() == 1 ? 0 : firstOtherButtonIndex());
    return index >= 0 && index < numberOfButtons() ? index : -1;
}

int UIAlertView::escapeButtonIndex() const
{
    const int index = m_escapeIndex.value_or(m_cancelIndex);
    return index >= 0 && index < numberOfButtons() ? index : -1;
}

void UIAlertView::show()
{
    if (m_visible)
        return;
    m_visible = true;
    buildPanel();
    AlertHook::alertShown(this);
}

void UIAlertView::buildPanel()
{
    // Where the application has no window of its own yet, the keys are watched from the first alert on.
    KeyStrokes::install();
    QWidget *host = AppWindow::overlayHost();
    auto *layer = new AlertLayer(host, this);
    m_layer = layer;
    auto *panel = new AlertPanel(layer);
    m_panel = panel;
    layer->panel = panel;

    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 18, 0, 0);
    box->setSpacing(6);
    auto addLabel = [&](const QString &text, int px, bool bold) {
        if (text.isEmpty())
            return;
        auto *label = new QLabel(text, panel);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(16, 0, 16, 0);
        label->setStyleSheet(QStringLiteral("color: #111; font-size: %1px; %2")
                                 .arg(px)
                                 .arg(bold ? QStringLiteral("font-weight: bold;") : QString()));
        box->addWidget(label);
    };
    addLabel(m_title, 17, true);
    addLabel(m_message, 14, false);
    box->addSpacing(12);

    // Two buttons sit side by side, cancel on the left; other counts stack.
    const bool sideBySide = m_buttons.size() == 2;
    QBoxLayout *buttons =
        sideBySide ? static_cast<QBoxLayout *>(new QHBoxLayout) : static_cast<QBoxLayout *>(new QVBoxLayout);
    buttons->setSpacing(0);
    for (int i = 0; i < m_buttons.size(); ++i) {
        auto *b = new QPushButton(m_buttons.at(i), panel);
        b->setObjectName(QStringLiteral("alertButton%1").arg(i));
        b->setFixedHeight(44);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(buttonStyle(i == m_cancelIndex));
        QObject::connect(b, &QPushButton::clicked, this, [this, i] { dismissWithClickedButtonIndex(i, true); });
        buttons->addWidget(b);
    }
    box->addLayout(buttons);
    panel->setFixedWidth(kPanelWidth);
    panel->adjustSize();
    if (host) {
        placeOver(host);
        return;
    }
    // No window yet. An alert raised while the application starts waits for the window and shows over it once
    // the window is made key (see AppWindow::makeKeyAndVisible); one that finds no window on the next pass of
    // the event loop (headless tools) stands alone.
    layer->resize(panel->size());
    panel->move(0, 0);
    layer->setWindowTitle(m_title);
    waitingAlerts().append(this);
    QPointer<UIAlertView> self(this);
    QTimer::singleShot(0, layer, [self] {
        if (self && waitingAlerts().removeAll(self.data()) && self->m_layer)
            self->m_layer->show();
    });
}

void UIAlertView::placeOver(QWidget *host)
{
    QWidget *layer = m_layer;
    if (layer->parentWidget() != host)
        layer->setParent(host);
    layer->setGeometry(host->rect());
    m_panel->move((layer->width() - m_panel->width()) / 2, (layer->height() - m_panel->height()) / 2);
    layer->raise();
    layer->show();
}

void UIAlertView::showWaitingAlertsIn(QWidget *window)
{
    if (!window)
        return;
    const QList<QPointer<UIAlertView>> waiting = waitingAlerts();
    waitingAlerts().clear();
    for (const QPointer<UIAlertView> &alert : waiting) {
        if (alert && alert->m_visible && alert->m_layer)
            alert->placeOver(window);
    }
}

void UIAlertView::removePanel()
{
    waitingAlerts().removeAll(this);
    if (m_layer) {
        static_cast<AlertLayer *>(m_layer.data())->leave();
        m_layer->hide();
        m_layer->deleteLater();
    }
    m_layer = nullptr;
    m_panel = nullptr;
}

void UIAlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated)
{
    Q_UNUSED(animated);
    if (!m_visible)
        return;
    // Answered by a tap, the rest of a quick double tap must not reach what lies beneath the alert (whatever the
    // answer does, this alert deleted with it included).
    SecondTapGuard::guardRestOfTap();
    QPointer<UIAlertView> self(this);
    if (m_delegate)
        m_delegate->alertViewClickedButtonAtIndex(this, buttonIndex);
    if (!self)
        return;
    Q_EMIT clicked(buttonIndex);
    if (!self)
        return;
    m_visible = false;
    removePanel();
    AlertHook::alertGone(this);
    if (m_delegate)
        m_delegate->alertViewDidDismissWithButtonIndex(this, buttonIndex);
    if (!self)
        return;
    Q_EMIT dismissed(buttonIndex);
    if (self && !parent())
        deleteLater();
}
