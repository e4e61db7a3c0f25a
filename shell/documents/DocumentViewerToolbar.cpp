/*
 * Builds the viewer's top bar from buttons that share one translucent style and forwards each
 * click to the delegate. Clicks do nothing while no delegate is set. The e-mail and print buttons
 * are created only when the constructor asks for them. layoutButtons pins Done at the left, stacks
 * the buttons that exist from the right edge inwards, gives the title what remains, and runs again
 * on every resize. paintEvent draws the dark band with a faint line along its bottom.
 */
#include "shell/documents/DocumentViewerToolbar.h"

#include "platform/ui/UIButton.h"

#include <QLabel>
#include <QPainter>

namespace
{

const int kButtonTop = 8;
const int kButtonHeight = 30;
const int kButtonWidth = 40;
const int kSpace = 8;

// Gives every toolbar button the same white title, translucent background and rounded corners.
UIButton *toolbarButton(const QString &title, QWidget *parent)
{
    auto *b = new UIButton(parent);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setBackgroundColor(QColor(255, 255, 255, 40));
    b->setCornerRadius(5);
    return b;
}

} // namespace

DocumentViewerToolbar::DocumentViewerToolbar(const QRect &frame, const QString &title, bool showEmail, bool showPrint,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DocumentViewerToolbar"));
    setGeometry(frame);

    m_done = toolbarButton(QStringLiteral("Done"), this);
    m_done->setObjectName(QStringLiteral("doneButton"));
    connect(m_done, &QAbstractButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->tappedInToolbarDoneButton(this, m_done);
    });

    // The document list: an information button kept at the right edge.
    m_file = toolbarButton(QStringLiteral("ⓘ"), this);
    m_file->setObjectName(QStringLiteral("fileButton"));
    m_file->setTitleFont(QFont(QString(), 17, QFont::Bold));
    // The document-list click goes through the public fileButtonTapped, so callers can trigger the
    // same delegate call with any button.
    connect(m_file, &QAbstractButton::clicked, this, [this] { fileButtonTapped(m_file); });

    m_mark = toolbarButton(QStringLiteral("☆"), this);
    m_mark->setObjectName(QStringLiteral("markButton"));
    m_mark->setTitle(QStringLiteral("★"), UIButton::Selected);
    connect(m_mark, &QAbstractButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->tappedInToolbarMarkButton(this, m_mark);
    });

    if (showEmail) {
        m_email = toolbarButton(QStringLiteral("✉"), this);
        m_email->setObjectName(QStringLiteral("emailButton"));
        connect(m_email, &QAbstractButton::clicked, this, [this] {
            if (m_delegate)
                m_delegate->tappedInToolbarEmailButton(this, m_email);
        });
    }
    if (showPrint) {
        m_print = toolbarButton(QStringLiteral("⎙"), this);
        m_print->setObjectName(QStringLiteral("printButton"));
        connect(m_print, &QAbstractButton::clicked, this, [this] {
            if (m_delegate)
                m_delegate->tappedInToolbarPrintButton(this, m_print);
        });
    }

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color: white; font-size: 17px; font-weight: bold;"));
    layoutButtons();
}

void DocumentViewerToolbar::setBookmarkState(bool marked)
{
    // The mark button is always created, so this needs no null check.
    m_mark->setSelected(marked);
}

void DocumentViewerToolbar::fileButtonTapped(UIButton *button)
{
    if (m_delegate)
        m_delegate->tappedInToolbar(this, button);
}

void DocumentViewerToolbar::layoutButtons()
{
    m_done->setGeometry(8, kButtonTop, 56, kButtonHeight);
    int right = width() - kSpace;
    int count = 0;
    // The list order is the right-to-left order, and absent buttons are null and skipped. At a
    // width of 1024 the file button sits at x 976, mark at 928, e-mail at 880 and print at 832.
    for (UIButton *b : {m_file.data(), m_mark.data(), m_email.data(), m_print.data()}) {
        if (!b)
            continue;
        b->setGeometry(right - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
        right -= kButtonWidth + kSpace;
        ++count;
    }
    // With 1024 and four buttons the title spans 1024 - 80 - 192 = 752 from x 72, ending just
    // before the print button. qMax stops a narrow bar from producing a negative width.
    m_title->setGeometry(72, kButtonTop, qMax(0, width() - 16 - 64 - 48 * count), 28);
}

void DocumentViewerToolbar::resizeEvent(QResizeEvent *)
{
    layoutButtons();
}

void DocumentViewerToolbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(20, 24, 32, 220));
    p.setPen(QColor(255, 255, 255, 60));
    p.drawLine(0, height() - 1, width(), height() - 1);
}
