#pragma once

#include "PlaceholderScreen.h"

#include <QVariant>

class MainFrameServices;
class PagingScrollView;

// The loyalty enrolment form. Its view is a scroll view that the main frame sets up before showing it.
class vakoMemberSubVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoMemberSubVC(const QString &nibName = QStringLiteral("Member_iPad"), QObject *parent = nullptr);

    void loadView() override;
    PagingScrollView *scrollView();

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    // A stored enrolment record (with its "_PKEY") to edit.
    void setRawData(const QVariant &record) { m_rawData = record; }
    QVariant rawData() const { return m_rawData; }

    void btnSaveClicked(QObject *sender = nullptr);
    // Asks whether to leave; leaving returns to the upload queue for a stored record, else goes back.
    void btnBackTouched(QObject *sender = nullptr);

private:
    MainFrameServices *m_delegate = nullptr;
    QVariant m_rawData;
};
