#pragma once

#include "platform/widgets/ImageResources.h"

#include <QWidget>

class QLabel;
class UIButton;
class UIImageView;

// The status strip at the top of the main frame: time, date, battery and connection state.
class topBarView : public QWidget
{
    Q_OBJECT

public:
    explicit topBarView(QWidget *parent = nullptr);

    UIImageView *bgImgView() const { return m_bgImgView; }
    QLabel *lblDate() const { return m_lblDate; }
    QLabel *lblTime() const { return m_lblTime; }
    QLabel *lblPowerPercent() const { return m_lblPowerPercent; }
    UIImageView *imgvPowerIcon() const { return m_imgvPowerIcon; }
    UIImageView *imgvSignalLevelIcon() const { return m_imgvSignalLevelIcon; }
    UIButton *btnNtfIcon1() const { return m_btnNtfIcon1; }
    UIButton *btnNtfIcon2() const { return m_btnNtfIcon2; }
    // The way to the upload queue from every screen.
    UIButton *btnUpload() const { return m_btnUpload; }
    // The way to the document library (manuals and the portal pages saved as PDF).
    UIButton *btnDocuments() const { return m_btnDocuments; }
    // The way to the sibling crew application, signed in with the portal account.
    UIButton *btnQVA() const { return m_btnQVA; }
    const TopBarIcons &topbarIcons() const { return m_topbarIcons; }

    // Icons of the top-bar sheet; the number shown is kept so it can be read back.
    void setPowerIcon(int index);
    int powerIcon() const { return m_powerIcon; }
    void setSignalIcon(int index);
    int signalIcon() const { return m_signalIcon; }

Q_SIGNALS:
    void tapped(int tapCount);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TopBarIcons m_topbarIcons;
    UIImageView *m_bgImgView;
    QLabel *m_lblDate;
    QLabel *m_lblTime;
    QLabel *m_lblPowerPercent;
    UIImageView *m_imgvPowerIcon;
    UIImageView *m_imgvSignalLevelIcon;
    UIButton *m_btnNtfIcon1;
    UIButton *m_btnNtfIcon2;
    UIButton *m_btnUpload;
    UIButton *m_btnDocuments;
    UIButton *m_btnQVA;
    int m_powerIcon = -1;
    int m_signalIcon = -1;
};
