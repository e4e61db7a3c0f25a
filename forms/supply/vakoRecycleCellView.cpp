/*
 * Builds one item of the recycling sheet as a row or a tile with fixed child geometry, and keeps
 * the quantity to take back the same in a hidden spin box (stepped by two buttons), a slider and a
 * text field. A move of the stepper or slider goes through stepDidChange, which copies the value
 * to the other control with its signals blocked and writes the field. Typed text goes through
 * valueDidChange, which parses it and pushes it into the stepper and slider. Both paths end in
 * quantityChanged. The ✕ only asks for 移除 through removeShownRequested, and the owner decides by
 * calling setRemoveShown.
 */
#include "forms/supply/vakoRecycleCellView.h"

#include "forms/supply/RecycleSheet.h"
#include "platform/ui/UIButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace
{
// Upper limit of the spin box. A typed number above it is clamped only in the stepper; the field
// and the signal keep what was typed. For example, "123456" gives stepper 9999, slider maximum
// 19998, and quantityChanged("123456").
constexpr int kStepperMaximum = 9999;

// Only the exact sign "+" gets the name stepUp; the "−" passed in below gets stepDown. With
// NoFocus, a press leaves keyboard focus where it was.
QPushButton *makeStepButton(const QString &sign, QWidget *parent)
{
    auto *b = new QPushButton(sign, parent);
    b->setObjectName(sign == QLatin1String("+") ? QStringLiteral("stepUp") : QStringLiteral("stepDown"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { font-size: 22px; font-weight: bold; color: #007aff; background: white;"
                                    " border: 1px solid #007aff; border-radius: 4px; padding: 0; }"
                                    "QPushButton:pressed { background: #d6e8ff; }"));
    return b;
}
} // namespace

QSize vakoRecycleCellView::sizeFor(Kind kind)
{
    return kind == Kind::Row ? QSize(576, 90) : QSize(175, 175);
}

vakoRecycleCellView::vakoRecycleCellView(Kind kind, QWidget *parent) : QFrame(parent), m_kind(kind)
{
    // The background rule is keyed to this name because QLabel is itself a QFrame, so a bare
    // QFrame selector would also paint every label.
    setObjectName(kind == Kind::Row ? QStringLiteral("editCellItem") : QStringLiteral("blockCellItem"));
    setAttribute(Qt::WA_StyledBackground);
    const bool row = kind == Kind::Row;
    setStyleSheet(QStringLiteral("QFrame#%1 { background: rgba(255, 255, 255, 235); border-radius: %2px; }"
                                 "QLabel { color: #222; }")
                      .arg(objectName())
                      .arg(row ? 0 : 12));
    resize(sizeFor(kind));

    m_lblNbr = new QLabel(this);
    m_lblNbr->setStyleSheet(QStringLiteral("color: #888; font-size: 14px;"));
    m_lblMatName = new QLabel(this);
    m_lblMatName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblMatName->setWordWrap(true);
    m_lblMatName->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));
    m_lblProNum = new QLabel(this);
    m_lblProNum->setStyleSheet(QStringLiteral("color: #555; font-size: 14px;"));
    m_stepper = new QSpinBox(this);
    // The step buttons call stepUp and stepDown, so these limits also stop the two halves at 0 and
    // 9999.
    m_stepper->setRange(0, kStepperMaximum);
    m_stepper->setButtonSymbols(QAbstractSpinBox::PlusMinus);
    // The stepper shows as two halves, minus and plus, each a finger wide with a sign of the labels' size,
    // over the spin box that keeps the value and its limits: the platform's stacked arrows are too small to
    // hit or read on a tablet, and the quantity itself shows in the field beside it.
    m_stepper->hide();
    m_stepDown = makeStepButton(QStringLiteral("−"), this);
    m_stepUp = makeStepButton(QStringLiteral("+"), this);
    connect(m_stepDown, &QAbstractButton::clicked, m_stepper, &QSpinBox::stepDown);
    connect(m_stepUp, &QAbstractButton::clicked, m_stepper, &QSpinBox::stepUp);
    m_tfNumberOfMatReturn = new QLineEdit(this);
    m_tfNumberOfMatReturn->setAlignment(Qt::AlignCenter);
    // Only whole numbers in ASCII digits can be typed.
    m_tfNumberOfMatReturn->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_tfNumberOfMatReturn));
    m_tfNumberOfMatReturn->setStyleSheet(QStringLiteral("font-size: 16px; border: 1px solid #aaa; border-radius: 4px;"));
    m_lblUnitOfMatReturn = new QLabel(this);
    m_lblUnitOfMatReturn->setStyleSheet(QStringLiteral("font-size: 14px;"));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_btnRemove = new UIButton(this);
    m_btnRemove->setTitle(QStringLiteral("✕"));
    m_btnRemove->setTitleColor(Qt::white);
    m_btnRemove->setBackgroundColor(QColor(210, 60, 50));
    m_btnRemove->setCornerRadius(row ? 12 : 0);
    m_btnConfirmRemove = new UIButton(this);
    m_btnConfirmRemove->setObjectName(QStringLiteral("confirmRemove"));
    m_btnConfirmRemove->setTitle(QStringLiteral("移除"));
    m_btnConfirmRemove->setTitleColor(Qt::white);
    QFont confirmFont = m_btnConfirmRemove->font();
    confirmFont.setPixelSize(16);
    m_btnConfirmRemove->setTitleFont(confirmFont);
    m_btnConfirmRemove->setBackgroundColor(QColor(210, 60, 50));
    m_btnConfirmRemove->setCornerRadius(6);
    // Starts hidden, and isRemoveShown reads exactly this hidden flag.
    m_btnConfirmRemove->hide();

    if (row) {
        m_lblNbr->setGeometry(10, 0, 34, 90);
        m_lblMatName->setGeometry(48, 10, 200, 44);
        m_lblProNum->setGeometry(48, 56, 200, 26);
        m_stepper->setGeometry(256, 14, 104, 34);
        // The two halves exactly cover the hidden spin box's rectangle (256 to 360 in a row, 10 to
        // 94 in a tile).
        m_stepDown->setGeometry(256, 14, 52, 34);
        m_stepUp->setGeometry(308, 14, 52, 34);
        m_tfNumberOfMatReturn->setGeometry(366, 14, 70, 34);
        m_lblUnitOfMatReturn->setGeometry(442, 14, 50, 34);
        m_slider->setGeometry(256, 56, 236, 24);
        m_btnRemove->setGeometry(526, 28, 34, 34);
        // Beside the ✕, never under it, and over no control: it covers only the unit while it is out.
        m_btnConfirmRemove->setGeometry(442, 14, 78, 34);
    } else {
        m_lblNbr->setGeometry(10, 6, 40, 20);
        m_btnRemove->setGeometry(139, 8, 28, 28);
        m_btnConfirmRemove->setGeometry(57, 6, 76, 32);
        m_lblMatName->setGeometry(10, 30, 155, 40);
        m_lblProNum->setGeometry(10, 70, 155, 20);
        m_stepper->setGeometry(10, 96, 84, 32);
        m_stepDown->setGeometry(10, 96, 42, 32);
        m_stepUp->setGeometry(52, 96, 42, 32);
        m_tfNumberOfMatReturn->setGeometry(98, 96, 44, 32);
        m_lblUnitOfMatReturn->setGeometry(146, 96, 26, 32);
        m_slider->setGeometry(10, 138, 155, 24);
    }

    // The sender is passed so that stepDidChange knows which of the two controls to update.
    connect(m_stepper, &QSpinBox::valueChanged, this, [this](int v) { stepDidChange(v, m_stepper); });
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) { stepDidChange(v, m_slider); });
    // A typed quantity counts as it is typed: the sheet may rebuild or leave this cell (方块, 列表, 关闭, 移除 of
    // another item) while the field still has the keyboard, and a field that goes that way never ends its editing.
    connect(m_tfNumberOfMatReturn, &QLineEdit::textEdited, this, [this] { valueDidChange(); });
    connect(m_tfNumberOfMatReturn, &QLineEdit::editingFinished, this, [this] { valueDidChange(); });
    // The cell does not change its own state here; it asks for the opposite of its current state,
    // and the sheet answers through setRemoveShown.
    connect(m_btnRemove, &QAbstractButton::clicked, this, [this] { Q_EMIT removeShownRequested(!isRemoveShown()); });
    connect(m_btnConfirmRemove, &QAbstractButton::clicked, this, &vakoRecycleCellView::removeTapped);
}

void vakoRecycleCellView::setRemoveShown(bool shown)
{
    m_btnConfirmRemove->setVisible(shown);
    // Raised so that it draws over the unit label, which was created earlier and shares its place
    // in a row.
    if (shown)
        m_btnConfirmRemove->raise();
}

bool vakoRecycleCellView::isRemoveShown() const
{
    // Uses isHidden rather than isVisible, so the answer holds even while the cell itself is off
    // screen.
    return !m_btnConfirmRemove->isHidden();
}

void vakoRecycleCellView::setSliderShown(bool shown)
{
    m_slider->setVisible(shown);
    // Also disabled, so a hidden slider takes no input.
    m_slider->setEnabled(shown);
}

// The signal blockers keep the mirrored control from calling back into this method. setText does
// not emit textEdited, so valueDidChange is not triggered. The slider saturates at its own maximum
// if the stepper goes past it.
void vakoRecycleCellView::stepDidChange(int value, QObject *sender)
{
    const QString text = QString::number(value);
    if (sender == m_stepper) {
        const QSignalBlocker block(m_slider);
        m_slider->setValue(value);
    } else {
        const QSignalBlocker block(m_stepper);
        m_stepper->setValue(value);
    }
    m_tfNumberOfMatReturn->setText(text);
    Q_EMIT quantityChanged(text);
}

void vakoRecycleCellView::valueDidChange()
{
    // A nullopt result means the text was not accepted, and nothing changes. An empty result
    // counts as 0.
    const std::optional<QString> recNum = RecycleSheet::recNumFromField(m_tfNumberOfMatReturn->text());
    if (!recNum)
        return;
    {
        const QSignalBlocker blockStepper(m_stepper);
        const QSignalBlocker blockSlider(m_slider);
        m_stepper->setValue(recNum->isEmpty() ? 0 : int(qMin<qint64>(recNum->toLongLong(), kStepperMaximum)));
        // The slider's maximum is set to twice the value, so the thumb sits in the middle. For
        // example, typing 7 gives a range up to 14 with the thumb at 7; typing 0 collapses the
        // range to 0.
        m_slider->setMaximum(2 * m_stepper->value());
        m_slider->setValue(m_stepper->value());
    }
    // Emits the parsed text, not the clamped stepper value.
    Q_EMIT quantityChanged(*recNum);
}
