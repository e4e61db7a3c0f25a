#pragma once

#include "platform/frame/PlaceholderScreen.h"

#include "platform/frame/RecordEditor.h"
#include "platform/frame/ScrollingForm.h"

#include <QVariant>

class MainFrameServices;
class PagingScrollView;

// The loyalty enrolment form. Its view is a scroll view that the main frame sets up before showing it.
class vakoMemberSubVC : public PlaceholderScreen, public RecordEditor, public ScrollingForm
{
    Q_OBJECT

public:
    explicit vakoMemberSubVC(const QString &nibName = QStringLiteral("Member_iPad"), QObject *parent = nullptr);

    void loadView() override;
    PagingScrollView *scrollView() override;

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    // A stored enrolment record (with its "_PKEY") to edit.
    void setRawData(const QVariant &record) override { m_rawData = record; }
    QVariant rawData() const override { return m_rawData; }

    void btnSaveClicked(QObject *sender = nullptr);
    // Asks whether to leave; leaving returns to the upload queue for a stored record, else goes back.
    void btnBackTouched(QObject *sender = nullptr) override;

private:
    MainFrameServices *m_delegate = nullptr;
    QVariant m_rawData;
};
