#pragma once

#include "forms/common/FormCheck.h"
#include "forms/common/OptionGrid.h"
#include "platform/ui/Popover.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QScrollArea>

class MainFrameServices;
class QLabel;
class QLineEdit;

// What the preference and service-event forms share: a scrolling form view, the passenger header, category
// buttons that open an option grid in a popover next to them, the marks of a failed check and leaving
// through the main frame.
class OptionGridForm : public ViewController
{
    Q_OBJECT

public:
    explicit OptionGridForm(const QString &nibName, QObject *parent = nullptr);

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }

    void loadView() override;

    // The category button whose grid is open or was opened last, and the open grid (none when closed).
    UIButton *currentTrigger() const { return m_currentTrigger; }
    QScrollArea *selectionView() const { return m_selectionView; }
    Popover *popover() const { return m_popover; }
    // Closes the open grid; the grid leaves on the next turn of the event loop.
    void btnCloseView(QObject *sender = nullptr);
    // Opens the grid of the sender's category.
    void btnSelectPref(UIButton *sender);
    // Records the pick of the option with that tag, as an option button would.
    void btnOptionPress(int tag, const QString &title);
    // The content widget the inputs sit in directly.
    QWidget *formView() const { return m_content; }
    QString errorMsg() const { return m_errorMsg; }
    QList<QWidget *> inValidList() const { return m_inValidList; }
    void resetTextFields();

protected:
    // Options of a category tag (called when its grid opens) and the grid laid out for them.
    virtual QVariantList optionsForTag(int tag) = 0;
    virtual OptionGridLayout layoutFor(const QVariantList &options) const = 0;
    // A pick of the entry code for the tag; the button's title has changed already.
    virtual void picked(int tag, const QString &code) = 0;
    // Taking the keyboard focus away, before closing a grid or leaving.
    virtual void closeKeyboard() {}

    // Builds the content: title, header labels and the action buttons at the given places.
    QLabel *addLabel(const QString &text, const QRect &frame, int pixelSize = 17, bool bold = false);
    UIButton *addCategoryButton(const QString &outlet, int tag, const QString &title, const QRect &frame);
    QLineEdit *addTextField(const QString &outlet, const QRect &frame);
    UITextView *addTextView(const QString &outlet, const QRect &frame);
    UIButton *addActionButton(const QString &outlet, const QString &title, const QRect &frame, const QColor &colour);
    void setContentHeight(int height);
    void loadHeader();
    // Shows a failed check: the overlay error for 3 s and orange borders on the failed inputs. The borders of
    // every input are plain again first.
    bool applyCheck(const FormCheck &check);
    void goBack(QObject *sender);

    QLabel *m_lblPassengerName = nullptr;
    QLabel *m_lblSeatNo = nullptr;

private:
    MainFrameServices *m_delegate = nullptr;
    QPointer<QScrollArea> m_root;
    QPointer<QWidget> m_content;
    QPointer<UIButton> m_currentTrigger;
    QPointer<QScrollArea> m_selectionView;
    QPointer<Popover> m_popover;
    QVariantList m_options;
    QList<QWidget *> m_inValidList;
    QString m_errorMsg;
};
