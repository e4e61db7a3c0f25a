/*
 * Test support for main-frame tests. FrameFixture points process-wide state at an empty temporary
 * home and installs fake network, battery and URL-opener instances, while ShownFrame builds a
 * vakoMainFrameVC with a FakeFrameBackend, puts it at the bottom of a NavigationController and
 * shows that in an AppWindow. The tests declare a FrameFixture before a ShownFrame, so the window
 * and frame are torn down before the fakes are unregistered.
 */
#pragma once

#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "platform/seams/Battery.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/seams/UrlOpener.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewController.h"
#include "shell/frame/FrameBackend.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "store/AppGlobals.h"

#include <QPointer>
#include <QTemporaryDir>

#include <memory>

// Backend answers set by the test.
class FakeFrameBackend : public FrameBackend
{
public:
    // Until a test sets them, helloWorld answers this text, and the announcement and legs come
    // back empty.
    QString hello = QStringLiteral("Hello World");
    QString announcement;
    QList<FrameLeg> legs;
    QString helloWorld() override { return hello; }
    QString getAnnouncement() override { return announcement; }
    // The flight number and the int are ignored, so every call returns the same legs.
    QList<FrameLeg> legsOfFlight(const QString &, int) override { return legs; }
};

// A screen that counts the refresh calls it gets.
class ProbeScreen : public ViewController
{
public:
    using ViewController::ViewController;
    // Counts each viewWillAppear call and ignores the animated flag.
    int willAppear = 0;
    void viewWillAppear(bool) override { ++willAppear; }
};

// A fresh app home, process-wide state and outside effects for each test; transitions off.
struct FrameFixture {
    // Each fixture gets its own home, which QTemporaryDir deletes with the fixture, so no test
    // sees files from an earlier one.
    QTemporaryDir dir;
    FakeNetworkStatus network{NetworkStatus::ReachableViaWiFi};
    FakeBattery battery{0.5};
    FakeUrlOpener opener;

    FrameFixture()
    {
        AppPaths::setHome(dir.path());
        // The defaults are reloaded only after the home is moved, so they are read from the empty
        // new home.
        UserDefaults::standardUserDefaults().reload();
        AppGlobals::instance().reset();
        Transition::setDurationScale(0);
        // The seams keep pointers to members, so the fixture must outlive every use of them; the
        // destructor sets them back to null.
        NetworkStatus::setInstance(&network);
        Battery::setInstance(&battery);
        UrlOpener::setInstance(&opener);
        AlertHook::clearLog();
        // Answering button 0 until no alert is left dismisses any alerts an earlier test left
        // open.
        while (AlertHook::topAlert())
            AlertHook::answer(0);
    }
    ~FrameFixture()
    {
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        NetworkStatus::setInstance(nullptr);
        Battery::setInstance(nullptr);
        UrlOpener::setInstance(nullptr);
        AppGlobals::instance().reset();
    }
};

// The main frame at the bottom of a shown root stack, as at launch once the mode screen has gone.
struct ShownFrame {
    QPointer<vakoMainFrameVC> frame;
    FakeFrameBackend *backend = nullptr;
    QPointer<NavigationController> root;
    std::unique_ptr<AppWindow> window;

    ShownFrame() : frame(new vakoMainFrameVC)
    {
        // The frame owns the backend, and the raw pointer is kept so a test can change its answers
        // later.
        auto fake = std::make_unique<FakeFrameBackend>();
        backend = fake.get();
        frame->setBackend(std::move(fake));
        root = new NavigationController(frame);
        window = std::make_unique<AppWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    ~ShownFrame()
    {
        // The window goes first. If that already destroyed the stack, the QPointer is null and the
        // delete does nothing.
        window.reset();
        delete root;
    }
};
