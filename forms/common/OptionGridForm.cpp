/*
 * Holds what the option-grid forms share. loadView must run before the add helpers, because they
 * all parent to the content widget it creates. A category button click goes to btnSelectPref,
 * which asks the subclass for the options and layout, keeps the options in m_options and shows the
 * grid in a popover. A pick comes back through btnOptionPress, which retitles the trigger, passes
 * the entry's code to the subclass's picked and closes the grid.
 */
#include "forms/common/OptionGridForm.h"

#include "forms/common/FormWidgets.h"
#include "forms/common/InputBorders.h"
#include "forms/common/PassengerIndividual.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/ui/Images.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "store/AppGlobals.h"
#include "store/records/PassengerEntity.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>

OptionGridForm::OptionGridForm(const QString &nibName, QObject *parent) : ViewController(nibName, parent) {}

void OptionGridForm::loadView()
{
    QWidget *content = nullptr;
    // The root comes back as the return value and the inner content widget through the out
    // pointer; both are kept as guarded pointers.
    QScrollArea *root = FormWidgets::scrollingRoot(nibName(), QStringLiteral("formView"), QSize(768, 600), &content);
    m_root = root;
    m_content = content;
    setView(root);
}

void OptionGridForm::setContentHeight(int height)
{
    // Before loadView there is no content, and the call does nothing.
    if (m_content)
        m_content->setMinimumHeight(height);
}

QLabel *OptionGridForm::addLabel(const QString &text, const QRect &frame, int pixelSize, bool bold)
{
    return FormWidgets::label(m_content, text, frame, pixelSize, bold);
}

UIButton *OptionGridForm::addCategoryButton(const QString &outlet, int tag, const QString &title, const QRect &frame)
{
    auto *button = new UIButton(m_content);
    button->setObjectName(outlet);
    button->setGeometry(frame);
    button->setTag(tag);
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    button->setBackgroundColor(Qt::transparent);
    button->setBackgroundImage(Images::imageNamed(QStringLiteral("btn_back_gray.png")));
    QFont font(QStringLiteral("HelveticaNeue-Light"));
    font.setPixelSize(17);
    button->setTitleFont(font);
    button->setTitleEdgeInsets(QMargins(5, 0, 5, 0));
    // Every click rebuilds a grid from scratch through btnSelectPref, with this button as the
    // trigger.
    connect(button, &QAbstractButton::clicked, this, [this, button] { btnSelectPref(button); });
    return button;
}

QLineEdit *OptionGridForm::addTextField(const QString &outlet, const QRect &frame)
{
    auto *field = new QLineEdit(m_content);
    field->setObjectName(outlet);
    field->setGeometry(frame);
    QFont font = field->font();
    font.setPixelSize(17);
    field->setFont(font);
    return field;
}

UITextView *OptionGridForm::addTextView(const QString &outlet, const QRect &frame)
{
    auto *text = new UITextView(m_content);
    text->setObjectName(outlet);
    text->setGeometry(frame);
    QFont font = text->font();
    font.setPixelSize(17);
    text->setFont(font);
    return text;
}

UIButton *OptionGridForm::addActionButton(const QString &outlet, const QString &title, const QRect &frame,
                                          const QColor &colour)
{
    return FormWidgets::actionButton(m_content, outlet, title, frame, colour);
}

void OptionGridForm::loadHeader()
{
    const auto passenger = AppGlobals::instance().selectedPassenger();
    // Precondition: the subclass has created both header labels; with no selected passenger they
    // keep their text.
    if (!passenger)
        return;
    m_lblPassengerName->setText(PassengerIndividual::headerName(*passenger));
    m_lblSeatNo->setText(PassengerIndividual::headerSeat(*passenger));
}

void OptionGridForm::btnSelectPref(UIButton *sender)
{
    // Any grid still open is closed first, so at most one popover of this form is showing.
    btnCloseView();
    m_currentTrigger = sender;
    m_options = optionsForTag(sender ? sender->tag() : -1);
    const OptionGridLayout layout = layoutFor(m_options);
    QScrollArea *grid =
        OptionGrid::makeView(layout, [this](int tag, const QString &title) { btnOptionPress(tag, title); });
    m_selectionView = grid;
    // The popover lies over the visible part of the form, so it turns above the button when the room below
    // is scrolled out of sight.
    QWidget *host = m_root ? m_root->viewport() : m_content.data();
    auto *popover = new Popover(grid, layout.size, host);
    m_popover = popover;
    // Shown once the button's own click has finished, as the platform does.
    QTimer::singleShot(0, popover, [this, popover, host] {
        // By the time the timer fires, another grid may have replaced this one, this one may have
        // been dismissed, or its trigger may be gone; the checks keep such a popover hidden. The
        // rect is the trigger's frame mapped into host coordinates.
        if (m_popover == popover && m_currentTrigger && !popover->isDismissed())
            popover->presentFromRect(QRect(m_currentTrigger->mapTo(host, QPoint(0, 0)), m_currentTrigger->size()),
                                     Popover::Side::Below);
    });
}

void OptionGridForm::btnOptionPress(int tag, const QString &title)
{
    // Here tag is the option's index in m_options, as sent by the grid, not the category tag; an
    // out-of-range tag or a missing trigger drops the pick.
    if (!m_currentTrigger || tag < 0 || tag >= m_options.size())
        return;
    m_currentTrigger->setTitle(title);
    // The subclass gets the trigger's category tag and the chosen entry's code: category 1 with
    // option 4 gives picked(1, code of m_options[4]).
    picked(m_currentTrigger->tag(), m_options.at(tag).toMap().value(QStringLiteral("code")).toString());
    btnCloseView();
    closeKeyboard();
}

void OptionGridForm::btnCloseView(QObject *)
{
    closeKeyboard();
    if (m_popover)
        m_popover->dismiss();
    m_popover = nullptr;
    // Only the grid closed here goes: a grid opened meanwhile for another category stays.
    QPointer<QScrollArea> closed = m_selectionView;
    if (closed) {
        // Until this runs, selectionView() still reports the closed grid.
        QTimer::singleShot(0, this, [this, closed] {
            if (m_selectionView == closed)
                m_selectionView = nullptr;
        });
    }
}

void OptionGridForm::resetTextFields()
{
    InputBorders::resetTextFields(m_content);
}

bool OptionGridForm::applyCheck(const FormCheck &check)
{
    // The invalid list is replaced on every check, passed or not. The error message changes only
    // on a failure, so it keeps the last failure's text.
    m_inValidList = InputBorders::showCheck(check, {m_content});
    if (check.passed())
        return true;
    m_errorMsg = check.errorMsg();
    return false;
}

void OptionGridForm::goBack(QObject *sender)
{
    closeKeyboard();
    // Without a main frame, only the keyboard closes.
    if (m_delegate)
        m_delegate->switchBack(sender);
}
