#pragma once

#include "forms/common/FormCheck.h"
#include "forms/member/ORVMembership.h"
#include "platform/frame/RecordEditor.h"
#include "platform/frame/ScrollingForm.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ViewController.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

#include <memory>

class _PassengerEntity;
class MainFrameServices;
class MemberPageStack;
class PagingScrollView;
class QLabel;
class UITextView;
class UISegmentedControl;
class UIImageView;

// The loyalty enrolment form: three pages stacked in a vertically paging scroll view (personal data,
// documents, crew number and card preview). Leaving a page checks it; saving checks all three and queues
// one enrolment record. It enrols the selected passenger, takes a blank enrolment, or edits a stored one.
class vakoMemberSubVC : public ViewController, public RecordEditor, public ScrollingForm
{
    Q_OBJECT

public:
    explicit vakoMemberSubVC(const QString &nibName = QStringLiteral("Member_iPad"), QObject *parent = nullptr);
    ~vakoMemberSubVC() override;

    void loadView() override;
    void viewDidLoad() override;
    PagingScrollView *scrollView() override;
    void touchesBegan(const QList<QPointF> &touches) override;

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    // A stored enrolment record (with its "_PKEY") to edit.
    void setRawData(const QVariant &record) override { m_rawData = record; }
    QVariant rawData() const override { return m_rawData; }
    void reloadData() override { loadKnown(); }

    void btnSaveClicked(QObject *sender = nullptr);
    // Asks whether to leave; leaving returns to the upload queue for a stored record, else goes back.
    void btnBackTouched(QObject *sender = nullptr) override;
    void pastePassengerID(QObject *sender = nullptr);
    void reverseName(QObject *sender = nullptr);
    void rebuildMemberName(QObject *sender = nullptr);

    // The page the scroll view came to rest on is tested against the page left.
    void scrollViewDidEndDecelerating();
    bool checkValidation(int page);
    void resetTextFields();
    void loadKnown();

    // A picker field was touched (tags 1 to 7): opens its date picker or list.
    void textFieldShouldBeginEditing(QLineEdit *field);
    // Chooses a row of the open list, as a tap would.
    void chooseOption(int row);
    void dateUpdatedWith(const QDate &date);
    void nationAutoComplete();
    void titleAutoComplete();
    void SPAutoComplete();

    QLineEdit *field(const QString &outlet) const;
    QString text(const char *outlet) const;
    UITextView *txtAddress() const { return m_txtAddress; }
    UISegmentedControl *segSex() const { return m_segSex; }
    UISegmentedControl *cardLook() const { return m_cardLook; }
    QLabel *label(const QString &outlet) const;
    const ORVMembership &memberInfo() const { return m_memberInfo; }
    int page() const { return m_page; }
    int previousPage() const { return m_previousPage; }
    QString errorMsg() const { return m_errorMsg; }
    QList<QWidget *> inValidList() const { return m_inValidList; }
    QVariantList keyOptions() const { return m_keyOptions; }
    Popover *optionPopUp() const { return m_optionPopUp; }
    QLineEdit *currentField() const { return m_currentField; }

private:
    QWidget *content() const;
    QWidget *pageView(int page) const;
    // A captioned text field on a page; tags 1 to 7 make it a picker field.
    QLineEdit *addField(int page, const QString &outlet, int tag, const QString &caption, const QRect &frame);
    void buildPage0();
    void buildPage1();
    void buildPage2();
    void loadFromPassenger();
    void loadFromRecord(const QVariantMap &record);
    void closePopUp(bool animated);
    void showCardLook(int index);
    void refuse(const QString &message);
    bool isEdit() const { return m_rawData.isValid() && !m_rawData.isNull(); }

    MainFrameServices *m_delegate = nullptr;
    QVariant m_rawData;
    std::shared_ptr<const _PassengerEntity> m_passengerEntity;
    ORVMembership m_memberInfo;
    int m_page = 0;
    int m_previousPage = 0;
    QString m_errorMsg;
    QList<QWidget *> m_inValidList;
    QPointer<QLineEdit> m_currentField;
    QVariantList m_keyOptions;
    QPointer<Popover> m_optionPopUp;
    QString m_psgPYName;
    QPointer<PagingScrollView> m_scroll;
    UITextView *m_txtAddress = nullptr;
    UISegmentedControl *m_segSex = nullptr;
    UISegmentedControl *m_cardLook = nullptr;
    MemberPageStack *m_pageStack = nullptr;
    UIImageView *m_cardPic = nullptr;
    UIImageView *m_seatPic = nullptr;
};
