#pragma once

#include "platform/ui/ViewController.h"

class MainFrameServices;

// A hosted screen that is not built yet: it shows its title and nothing more.
class PlaceholderScreen : public ViewController
{
    Q_OBJECT

public:
    PlaceholderScreen(const QString &nibName, const QString &title, QObject *parent = nullptr);

    void loadView() override;
};
