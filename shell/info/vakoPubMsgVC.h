#pragma once

#include "platform/ui/Transition.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/ViewController.h"
#include "platform/widgets/PageControl.h"
#include "store/records/ProductEntity.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTextEdit>

#include <optional>

// The published information: the product notices of the store, one page each, paged by swiping; with the
// edit switch on the crew corrects a notice's text, which is stored at each change.
class vakoPubMsgVC : public ViewController
{
    Q_OBJECT

public:
    // Swipe directions as the recogniser reports them.
    enum SwipeDirection { SwipeRight = 1, SwipeLeft = 2, SwipeUp = 4, SwipeDown = 8 };

    explicit vakoPubMsgVC(const QString &nibName = QStringLiteral("PubMsg_iPad"), QObject *parent = nullptr);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Reloads the notices and shows the page control's current page.
    void refresh();
    // Turns the overlay like a cube: from the left for 1 or more, from the right otherwise.
    void flipPage(int direction);
    void handleSwipeFrom(int direction);
    void toggleEditMode(QObject *sender = nullptr);
    // The crew changed the notice text.
    void textViewDidChange(UITextView *textView);

    QList<_ProductEntity> msgStack() const { return m_msgStack; }
    // The notice shown; nullopt before any notice was shown.
    std::optional<_ProductEntity> msg() const;

    QLabel *lblTitle() const { return m_lblTitle; }
    QLabel *lblDate() const { return m_lblDate; }
    UITextView *txtContent() const { return m_txtContent; }
    QTextEdit *txtOtherMessage() const { return m_txtOtherMessage; }
    QWidget *overlay() const { return m_overlay; }
    PageControl *pageCtl() const { return m_pageCtl; }
    UISwitch *swEdit() const { return m_swEdit; }
    UIImageView *backgoundImageView() const { return m_backgoundImageView; }

    // The transition of the last page turn (for the look of paging).
    struct Turn {
        Transition::Type type = Transition::Type::Cube;
        Transition::Subtype subtype = Transition::Subtype::FromLeft;
        double seconds = 0;
    };
    std::optional<Turn> lastTurn() const { return m_lastTurn; }

private:
    // The cube turn of flipPage, moving the page control to the given page inside it, so that the old look still
    // shows the page control as it stood.
    void turnPage(int direction, std::optional<int> page);

    QList<_ProductEntity> m_msgStack;
    std::optional<int> m_msg;
    std::optional<Turn> m_lastTurn;
    QPointer<QLabel> m_lblTitle;
    QPointer<QLabel> m_lblDate;
    QPointer<UITextView> m_txtContent;
    QPointer<QTextEdit> m_txtOtherMessage;
    QPointer<QWidget> m_overlay;
    QPointer<UIImageView> m_backgoundImageView;
    QPointer<PageControl> m_pageCtl;
    QPointer<UISwitch> m_swEdit;
};

// The names as callers written against an earlier namespace spell them.
namespace infoscreens
{
using ::vakoPubMsgVC;
} // namespace infoscreens
