#pragma once

#include "platform/ui/UISwitch.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QTimer>

class QLabel;
class SlideshowView;
class UIButton;
class UIImageView;
class UIOverlay;
class DrawPatternLockViewController;

// The first screen of every run: the crew chooses connected or offline mode (offline preselected) over a
// slow slideshow, and confirming pops the screen to reveal the main frame. The lock button covers it with
// the pattern lock, which only the unlock pattern removes.
class vakoFlightModeVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoFlightModeVC(const QString &nibName = QStringLiteral("ConnectionModes_iPad"), QObject *parent = nullptr);

    void loadView() override;
    void viewDidLoad() override;

    void switchMode(UISwitch *sender);
    void confirmMode(QObject *sender = nullptr);
    void lockScreen(QObject *sender);
    void lockScreen();
    void lockEntered(const QString &key);
    void changeLogo();

    // The user default holding the SHA-256 (hex) of the unlock pattern's key; absent means the default.
    static QString unlockPatternDefaultsKey();
    static QString defaultUnlockPatternHash();
    static bool isUnlockPattern(const QString &key);

    // The switch made at load (not kept by the screen itself; exposed for tests and screenshots).
    UISwitch *modeSwitch() const { return m_switch; }
    DrawPatternLockViewController *presentedLock() const;

    int changeCount = 0;
    QTimer timer;
    SlideshowView *backgoundImageView = nullptr;
    UIImageView *logoImageView = nullptr;
    UIImageView *statusIconImgView = nullptr;
    UIButton *lockIconImgView = nullptr;
    UIButton *confirmButton = nullptr;
    QLabel *lblVersion = nullptr;
    UIOverlay *overlay = nullptr;

private:
    void setVersionColour(const QColor &text, const QColor &shadow);

    QPointer<UISwitch> m_switch;
};
