#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>

// A screen with one view for portrait and one for landscape, swapped when the device turns.
class UIMultiViewController : public ViewController
{
    Q_OBJECT

public:
    // Orientations as the platform numbers them: 1 portrait, 2 upside down, 3 and 4 landscape.
    enum Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

    explicit UIMultiViewController(const QString &nibName = QString(), QObject *parent = nullptr);

    QWidget *portraitView() const { return m_portraitView; }
    void setPortraitView(QWidget *view) { m_portraitView = view; }
    QWidget *landscapeView() const { return m_landscapeView; }
    void setLandscapeView(QWidget *view) { m_landscapeView = view; }

    void willRotateToInterfaceOrientation(int orientation, double duration);
    void viewWillAppear(bool animated) override;
    void syncViews(int orientation) { Q_UNUSED(orientation); }

    // The screen is always landscape on this platform.
    static int currentOrientation() { return LandscapeLeft; }

private:
    void showFor(int orientation);

    QPointer<QWidget> m_portraitView;
    QPointer<QWidget> m_landscapeView;
};
