#pragma once

#include "shell/settings/ActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTextEdit>

#include <array>

class MainFrameServices;
class UserDefaults;

// The settings popup: background picture, crew portal account, connection test, store reset and the
// version with the update offer. Every change goes to the user defaults at once.
class vakoSettingsVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoSettingsVC(const QString &nibName = QStringLiteral("Settings"), QObject *parent = nullptr);
    ~vakoSettingsVC() override;

    // The main frame that opened the popup; it outlives the popup.
    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }

    // The folder of the settings page ("Root.plist" inside); the resource ":/Settings.bundle" unless set.
    static QString settingsBundlePath();
    static void setSettingsBundlePath(const QString &path);

    void loadView() override;
    void viewDidLoad() override;

    // Actions.
    void changeBackground(QObject *sender = nullptr);
    void saveOrbiskAccount(QObject *sender = nullptr);
    void serverTest(QObject *sender = nullptr);
    void resetDatabaseConfirm(QObject *sender = nullptr);
    void downLoadNewApp(QObject *sender = nullptr);
    void quit(QObject *sender = nullptr);
    void appVersionSet();

    // Outlets.
    UISegmentedControl *bgSwitchSegment() const { return m_bgSwitchSegment; }
    QLabel *connStatusText() const { return m_connStatusText; }
    QTextEdit *txtNotice() const { return m_txtNotice; }
    ActivityIndicatorView *loadingIcon() const { return m_loadingIcon; }
    QLineEdit *orbiskUser() const { return m_orbiskUser; }
    QLineEdit *orbiskPass() const { return m_orbiskPass; }
    UIButton *btnSaveAccount() const { return m_btnSaveAccount; }
    UISwitch *swtRememberAccount() const { return m_swtRememberAccount; }
    UIButton *btnConnTest() const { return m_btnConnTest; }
    UIButton *btnResetDatabase() const { return m_btnResetDatabase; }
    UIButton *btnResetPasscode() const { return m_btnResetPasscode; }
    UIImageView *imgConn() const { return m_marks[0]; }
    UIImageView *imgServer() const { return m_marks[1]; }
    UIImageView *imgPax() const { return m_marks[2]; }
    QLabel *currVersionLb() const { return m_currVersionLb; }
    UIButton *downLoadAppBt() const { return m_downLoadAppBt; }
    QLabel *versionTip() const { return m_versionTip; }
    // The picture name a mark shows ("cancel.png", "check_icon.png"; empty before the first test).
    QString markName(int index) const;

private:
    void showMarks(int code);
    void setMark(int index, const QString &name);

    UserDefaults *m_defaults = nullptr;
    MainFrameServices *m_delegate = nullptr;
    QPointer<UISegmentedControl> m_bgSwitchSegment;
    QPointer<QLabel> m_connStatusText;
    QPointer<QTextEdit> m_txtNotice;
    QPointer<ActivityIndicatorView> m_loadingIcon;
    QPointer<QLineEdit> m_orbiskUser;
    QPointer<QLineEdit> m_orbiskPass;
    QPointer<UIButton> m_btnSaveAccount;
    QPointer<UISwitch> m_swtRememberAccount;
    QPointer<UIButton> m_btnConnTest;
    QPointer<UIButton> m_btnResetDatabase;
    QPointer<UIButton> m_btnResetPasscode;
    std::array<QPointer<UIImageView>, 3> m_marks;
    std::array<QString, 3> m_markNames;
    QPointer<QLabel> m_currVersionLb;
    QPointer<UIButton> m_downLoadAppBt;
    QPointer<QLabel> m_versionTip;
};

// The names as callers written against an earlier namespace spell them.
namespace infoscreens
{
using ::vakoSettingsVC;
} // namespace infoscreens
